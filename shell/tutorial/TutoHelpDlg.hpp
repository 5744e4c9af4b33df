#pragma once
// TutoHelpDlg: one tutorial help bubble, a copy of the scene hub's bubble template made under the
// hub's bubble parent (Game_App::Show, ShowCursor, ShowSimpleCursor), which destroys it when the
// next one is made. It shows one of three views (0 talk, 1 cursor, 2 simple cursor), types its
// pages a character at a time, and closes at the tap after the last page or, when it waits for
// the highlighted control, once that control's button was pressed. A highlighted control may be
// lifted into one of the bubble's layers; the close puts it back. The close action runs once
// and the bubble destroys itself. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/BaseUI.hpp"

namespace engine::ui {
class Text;
}

class ZRButton;

class TutoHelpDlg : public BaseUI {
 public:
  // Seconds per typed character; a voice plays every kVoiceEvery characters.
  static constexpr float kCharTime = 0.05f;
  static constexpr int kVoiceEvery = 10;

  // Fields, in declared order (scene values, then state).
  std::vector<engine::Ref<engine::ui::Text>> m_kText;  // one text widget per view
  std::vector<std::string> m_kList;                    // the pages of the text
  bool m_bClickButton = false;                         // the bubble waits for the highlighted control to be pressed
  engine::Ref<engine::SceneObject> m_tParentDir;       // layer above the backdrop for a pressable control
  engine::Ref<engine::SceneObject> m_tDontClick;       // layer for a shown but not pressable control
  engine::Ref<engine::SceneObject> m_gCursor;          // the cursor
  engine::Ref<engine::SceneObject> m_gCursor1;         // its press look
  engine::Ref<engine::SceneObject> m_gCursor2;         // its look-only look
  engine::Ref<engine::SceneObject> m_gNormalTalkDir;   // the talk part of every view
  engine::Ref<engine::SceneObject> m_gBkImage;         // the dark backdrop
  engine::Ref<engine::SceneObject> m_gTalkDir;         // the talk part of the cursor view
  engine::Ref<engine::SceneObject> m_gSimpleTalkDir;   // the talk part of the simple-cursor view
  engine::Ref<engine::SceneObject> m_gSimpleCursor;    // the simple cursor
  engine::Ref<engine::SceneObject> m_gSimpleCursor1;   // its press look
  engine::Ref<engine::SceneObject> m_gSimpleCursor2;   // its look-only look
  engine::Ref<engine::SceneObject> m_tTarget;  // the highlighted control
  engine::Ref<engine::SceneObject> m_tParent;  // the control's own parent, restored on close
  bool m_bClick = false;                       // the player tapped the bubble
  std::vector<engine::Ref<engine::SceneObject>> m_visible;  // the views: 0 talk, 1 cursor, 2 simple cursor
  int m_nSelectMode = 0;                                    // the view shown
  std::string szTemp;                                       // the last text key

  // The bubble in view nSelect with the localised pages of szTitle; cbfuc runs when it closes.
  void Show(bool bBkimage, const std::string& szTitle, int nSelect, CBClose cbfuc);
  // The cursor view at world position pos over tTarget, which is lifted above the backdrop when
  // pressable (bClickBtn) and into the look-only layer otherwise. ndir places the talk part:
  // 0 left-bottom, 1 right, 2 top, 3 right-top.
  void ShowCursor(bool bBkimage, int ndir, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                  const std::string& szTitle, CBClose cbfuc);
  // The simple-cursor view without backdrop; tTarget stays where it is.
  void ShowSimpleCursor(bool bRight, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                        const std::string& szTitle, CBClose cbfuc);
  // Hides every view and shows view m_nSelectMode.
  void Open() override;
  // A tap on the bubble.
  void OnClick() { m_bClick = true; }
  // Puts a lifted control back, runs the close action once and destroys the bubble.
  void Close() override;

  // Types page nPage, then waits for the control or for a tap; later pages follow tap by tap.
  engine::Routine ITalk(int nPage);

 private:
  engine::ui::Text* ViewText() const;
  void SetText(const std::string& sz) const;
  // True once the highlighted control's button reports a press, or when it has none.
  static bool TargetPressed(const engine::Ref<ZRButton>& button);

  std::size_t _nPage = 0;  // the page typed next
  int _nSiblingIndex = 0;  // the lifted control's place among its siblings
};
