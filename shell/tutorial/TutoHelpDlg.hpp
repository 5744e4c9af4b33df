#pragma once
// TutoHelpDlg: one tutorial help bubble, a copy of the scene hub's bubble template made under the
// hub's bubble parent (Game_App::Show, ShowCursor, ShowSimpleCursor), which destroys it when the
// next one is made. What stands so far is choosing the view (0 talk, 1 cursor, 2 simple cursor),
// the target and the close: the close action runs once and the bubble destroys itself. The
// typing of the text, the cursor placement and the lifting of the highlighted control come with
// the tutorial. Main thread only.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/BaseUI.hpp"

class TutoHelpDlg : public BaseUI {
 public:
  // Fields, in declared order (the ones standing so far).
  bool m_bClickButton = false;                 // the bubble waits for the highlighted control to be pressed
  engine::Ref<engine::SceneObject> m_tTarget;  // the highlighted control
  bool m_bClick = false;                       // the player tapped the bubble
  std::vector<engine::Ref<engine::SceneObject>> m_visible;  // the views: 0 talk, 1 cursor, 2 simple cursor
  int m_nSelectMode = 0;                                    // the view shown
  std::string szTemp;                                       // the last text key

  // The talk bubble in view nSelect; cbfuc runs when it closes.
  void Show(bool bBkimage, const std::string& szTitle, int nSelect, CBClose cbfuc);
  // The cursor view over tTarget.
  void ShowCursor(bool bBkimage, int ndir, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                  const std::string& szTitle, CBClose cbfuc);
  // The simple-cursor view over tTarget.
  void ShowSimpleCursor(bool bRight, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                        const std::string& szTitle, CBClose cbfuc);
  // Hides every view and shows view m_nSelectMode.
  void Open() override;
  void OnClick() { m_bClick = true; }
  // Runs the close action once and destroys the bubble.
  void Close() override;
};
