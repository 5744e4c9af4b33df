#pragma once
// ZRButton: the general button. Its group number against its siblings' decides what a press does:
// 0 a plain button, a number shared with a sibling a tab of that group, a number of its own a
// toggle. It paints a selected, unselected or disabled look, scales on the press and plays
// "button1", shows or hides objects and opens or closes windows when it runs, repeats its click
// while held, and shows a message when tapped while disabled. A scene component on a UI object.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

namespace engine {
class SceneObject;
namespace render {
class Sprite;
}
}  // namespace engine

class ZRButton : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr bool kUiComponent = true;

  // NORMAL recolours by state, SIZE only animates the press, NONE does neither.
  enum class ShowType : int { NORMAL = 0, SIZE = 1, NONE = 2 };

  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressTime = 0.24f;
  static constexpr float kReleaseTime = 0.1f;
  static constexpr const char* kSound = "button1";

  // Fields, in declared order.
  ShowType m_ShowType = ShowType::NORMAL;
  bool m_bPressflag = false;  // repeat the click while held
  std::vector<engine::Ref<engine::SceneObject>> m_gShow;    // follow the state when it runs
  std::vector<engine::Ref<engine::SceneObject>> m_gHide;    // hidden or closed when it runs
  std::vector<engine::Ref<engine::SceneObject>> m_gToggle;  // active while a toggle is off
  bool m_bFirstSelect = false;  // select this tab on each enabling
  std::int32_t m_nLayer = 0;    // group number
  std::shared_ptr<engine::render::Sprite> m_kSelectImage;  // own sprite while selected
  std::shared_ptr<engine::render::Sprite> m_kImage;        // own sprite otherwise
  engine::Color m_kTextcolor{0.0f, 0.0f, 0.0f, 0.0f};     // the label's own colour; clear: not yet read
  bool m_bDisable = false;
  std::string m_szDisableMessage;
  engine::CallList ClickFunction;
  bool m_bClicked = false;  // ran since it was last enabled
  bool _bShow = true;       // selected, or on for a toggle
  bool m_bToggle = false;   // has acted as a toggle

  bool m_bShow() const { return _bShow; }
  void m_bShow(bool b) { _bShow = b; }

  void onWake() override;
  void onEnable() override;
  void onPointerDown(const engine::ui::PointerEvent&) override { OnPointerDown(); }
  void onPointerUp(const engine::ui::PointerEvent&) override { OnPointerUp(); }

  void OnPointerDown();
  void OnPointerUp();
  // A press and a release from code.
  void OnClickEvent();
  // Selects this button among all sibling buttons and repaints them.
  void SetTapSelect();
  // Another sibling button has the same group number.
  bool CheckTap() const;
  // Clear on every other sibling of the same group.
  void AllClear();
  // Unselects and hides or closes m_gHide.
  void Clear();
  // The click action; nothing while disabled.
  void OnRun();
  // Repaints by the state.
  void UpdateData();
  // The selected look (true) or the unselected one.
  void ShowType1(bool bfalse);
  void SetDisable(bool bflag, const std::string& szMessage);
  // Paints the look of bflag without changing m_bDisable.
  void SetDisableView(bool bflag, const std::string& szMessage);
  void ResetTogle();

  // Clicks every 0.1 s from 0.6 s after the press until stopped.
  engine::Routine IPress();

 private:
  std::vector<ZRButton*> Siblings() const;
  void Paint(bool bDisable);
  void HideObjects();
  void RememberTextColor();
};
