/*
 * Registers the scene hub, raises two flags that lower themselves through a named delayed call,
 * and turns help requests into bubbles. The public Show and cursor methods go through MakeBubble,
 * which hands back a fresh copy of the template or null; on null the request is dropped together
 * with its close callback. _instance and the library's window canvas are shared with the rest of
 * the game, so the hub gives them up only while they are still its own.
 */
#include "shell/Game_App.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/tutorial/TutoHelpDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

void Game_App::onWake() {
  _instance = this;
  if (engine::SceneObject* shown = m_gvisible.get()) shown->setActive(true);
  if (engine::ui::Canvas* canvas = Canvas_Window.get()) ZRVexalLib::ZRLib::SetWindowCanvas(canvas);
}

void Game_App::onDestroy() {
  // If another hub has woken since, _instance is already that one's, and clearing it or the canvas
  // here would cut off the live scene.
  if (_instance.get() != this) return;
  _instance = nullptr;
  if (Canvas_Window.get() != nullptr && ZRVexalLib::ZRLib::GetWindowCanvas() == Canvas_Window.get()) {
    ZRVexalLib::ZRLib::SetWindowCanvas(nullptr);
  }
}

void Game_App::g_bMoveGalaxy(bool value) {
  _MoveGalaxy = value;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Without a profile the shorter 1.4 s applies.
  const float delay = profile != nullptr && profile->m_bTuto ? 3.0f : 1.4f;
  callLater([this] { _MoveGalaxy = false; }, delay, "_Function");
}

void Game_App::g_ADSTOP(bool value) {
  _ADStop = value;
  callLater([this] { _ADStop = false; }, kADStopTime, "_Function2");
}

TutoHelpDlg* Game_App::LastBubble() const {
  engine::SceneObject* last = m_gLastBubble.get();
  return last != nullptr ? last->getComponent<TutoHelpDlg>() : nullptr;
}

TutoHelpDlg* Game_App::MakeBubble() {
  const TutoHelpDlg* templ = m_gTutoHlep.get();
  if (templ == nullptr) {
    engine::log::warn("Game_App: no help-bubble template; the help text is not shown");
    return nullptr;
  }
  // The bubble before stays up while the new one comes in.
  if (engine::SceneObject* last = m_gLastBubble.get()) engine::destroy(last, kBubbleOverlap);
  engine::Ref<engine::SceneObject> bubble = engine::instantiate(&templ->object(), m_tTutoDir.get());
  if (!bubble) return nullptr;
  // Position and scale are set after parenting, so the bubble sits at the origin of m_tTutoDir
  // whatever offset or scale the template carries.
  bubble->transform().setLocalPosition(engine::Vec3::zero());
  bubble->transform().setLocalScale(engine::Vec3::one());
  m_gLastBubble = bubble;
  return bubble->getComponent<TutoHelpDlg>();
}

void Game_App::Show(const std::string& szTitle, BaseUI::CBClose cbfuc) { Show(false, szTitle, 0, std::move(cbfuc)); }

void Game_App::Show(bool bBkimage, const std::string& szTitle, int nSelect, BaseUI::CBClose cbfuc) {
  if (TutoHelpDlg* bubble = MakeBubble()) bubble->Show(bBkimage, szTitle, nSelect, std::move(cbfuc));
}

void Game_App::ShowCursor(bool bBkimage, int ndir, engine::SceneObject* tTarget, bool bClickBtn,
                          const engine::Vec3& pos, const std::string& szTitle, BaseUI::CBClose cbfuc) {
  if (TutoHelpDlg* bubble = MakeBubble()) {
    bubble->ShowCursor(bBkimage, ndir, tTarget, bClickBtn, pos, szTitle, std::move(cbfuc));
  }
}

void Game_App::ShowSimpleCursor(bool bRight, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                                const std::string& szTitle, BaseUI::CBClose cbfuc) {
  if (TutoHelpDlg* bubble = MakeBubble()) {
    bubble->ShowSimpleCursor(bRight, tTarget, bClickBtn, pos, szTitle, std::move(cbfuc));
  }
}
