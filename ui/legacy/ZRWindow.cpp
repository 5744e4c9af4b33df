/*
 * Holds the base behaviour of windows and the helpers around them: a one-time close callback, the
 * remembered selection, the open and close animation, the game stop and the quit question. List
 * items drive Close and SelectItem when clicked. Effect is a routine that advances once per frame
 * and must outlive neither its window nor the objects it fades, so it checks them through Refs.
 */
#include "ui/legacy/ZRWindow.hpp"

#include <utility>

#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/kit2/sprite.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "world/weapons/ZRMissile.hpp"

void ZRWindow::Open(Returnfuction /*fuc*/) { NWinType = WINDOWTYPE::WINDOW; }

void ZRWindow::Close() {
  // The callback is taken out before it is called, so it runs once, and a callback that calls
  // Close again or sets a new CloseFuction does not disturb the running one. A moved-from function
  // has no defined content, hence the explicit null.
  CBClose fn = std::move(CloseFuction);
  CloseFuction = nullptr;
  if (fn) fn();
}

void ZRWindow::SelectItem(int num, engine::SceneObject* /*gSelectObject*/) { m_nSelect = num; }

namespace legacywindow {

void SetGroups(const std::vector<engine::Ref<engine::SceneObject>>& visible, bool bFlag) {
  for (const auto& group : visible) {
    if (engine::SceneObject* o = group.get()) o->setActive(bFlag);
  }
}

// Slides the window between two points and fades the sprite on the first visible object. The
// groups are passed by value because the routine needs them after the caller has returned.
engine::Routine Effect(ZRWindow& window, float fTime, engine::Vec3 vStart, engine::Vec3 vEnd,
                       std::vector<engine::Ref<engine::SceneObject>> visible, bool bOpen) {
  engine::Ref<ZRWindow> self(&window);
  engine::Ref<engine::ui::kit2::Sprite> picture;
  if (!visible.empty()) {
    if (engine::SceneObject* first = visible.front().get()) {
      picture = engine::Ref<engine::ui::kit2::Sprite>(first->getComponent<engine::ui::kit2::Sprite>());
      if (engine::ui::kit2::Sprite* s = picture.get()) s->color.a = 1.0f;
    }
  }
  if (bOpen) SetGroups(visible, true);
  // Closing plays the same path backwards.
  const engine::Vec3 from = bOpen ? vStart : vEnd;
  const engine::Vec3 to = bOpen ? vEnd : vStart;
  for (engine::ui::Button* b : window.object().getComponentsInChildren<engine::ui::Button>(true)) b->interactable = bOpen;
  engine::Transform& tr = window.transform();
  // A zero vector means that no position is given, so the window stays where it is.
  if (!(from == engine::Vec3::zero())) tr.setLocalPosition(from);
  const engine::Vec3 direction = (to - from).normalized();
  const float distance = (to - from).magnitude();
  float elapsed = 0.0f;
  while (elapsed <= fTime) {
    // With fTime 0.5 and 0.25 elapsed the window is halfway; with fTime 0 the first pass already
    // uses 1, avoiding a division by zero.
    const float progress = fTime > 0.0f ? elapsed / fTime : 1.0f;
    if (!(vStart == engine::Vec3::zero())) tr.setLocalPosition(from + direction * (progress * distance));
    if (engine::ui::kit2::Sprite* s = picture.get()) s->color.a = bOpen ? progress : 1.0f - progress;
    co_await engine::nextFrame();
    // The window may be destroyed during the wait, and tr would then dangle.
    if (!self) co_return;
    elapsed += engine::Time::delta();
  }
  // The last pass usually stops short of 1, so the end state is set exactly.
  if (engine::ui::kit2::Sprite* s = picture.get()) s->color.a = bOpen ? 1.0f : 0.0f;
  if (!(to == engine::Vec3::zero())) tr.setLocalPosition(to);
  if (!bOpen) {
    SetGroups(visible, false);
    // Comes last, since it stops the window's routines.
    window.stopAllRoutines();
  }
}

// Stopping also closes the turrets and deactivates the missiles; resuming only clears the flag and
// does not bring them back.
void GameStop(bool bStop) {
  if (!bStop) {
    ZRGlobal::g_GameStop = false;
    return;
  }
  engine::log::info("게임 스톱");
  ZRGlobal::g_GameStop = true;
  if (ZRTurretManager* turrets = ZRTurretManager::Instance()) turrets->Close();
  for (ZRMissile* missile : engine::Scene::findObjectsOfType<ZRMissile>()) missile->object().setActive(false);
}

void AskQuit() {
  MessageOneBoxDlg* box = MessageOneBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("MessageOneBoxDlg: no box for \"종료\"");
    return;
  }
  box->Show(
      [] {
        // Quit is looked up when the callback runs, not when the box opens, and may be unset.
        if (ZRSocketManager::g_kServices.Quit) ZRSocketManager::g_kServices.Quit(0);
      },
      "종료", "종료하시겠습니까?");
}

}  // namespace legacywindow
