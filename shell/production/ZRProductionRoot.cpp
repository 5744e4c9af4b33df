/*
 * Plays scripted productions: Play loads one by name, Begin registers it and starts a routine, and
 * the routine walks the page tree until Close takes the whole object down. Productions share the
 * static list g_kLists, in which Push pauses the others and Pop resumes the last one left. Close
 * and onDestroy both lead to Release, with m_bClosing letting just the first of them act. The many
 * small On... methods are called from the pages' call lists and change the ship, the map, the play
 * page or global switches that Release clears again.
 */
#include "shell/production/ZRProductionRoot.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/production/ZRProductionPage.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/covers/FadeInOutDlg.hpp"
#include "ui/framework/BaseUI.hpp"
#include "world/ship/Buster.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

// Returns nothing, so an event target can write "return Missing(...)" and leave in one statement.
// Called with "FadeFunc" and "the fade window", it logs "ZRProductionRoot: FadeFunc without the
// fade window".
void Missing(const char* step, const char* what) {
  engine::log::warn(std::string("ZRProductionRoot: ") + step + " without " + what);
}

}  // namespace

// ---- Playing and closing ----

void ZRProductionRoot::onWake() {
  // The newest root replaces the previous one, so with stacked productions Instance answers the
  // last one created, not necessarily the one that advances.
  _instance = engine::Ref<ZRProductionRoot>(this);
  if (ZRProductionPage* first = FirstPage()) {
    if (engine::SceneObject* visual = first->m_visable.get()) visual->setActive(false);
  }
}

// Searched again at each call and null for a production without pages; IStart then goes straight
// to Close.
ZRProductionPage* ZRProductionRoot::FirstPage() const { return object().getComponentInChildren<ZRProductionPage>(); }

// Both callbacks may be empty. They are stored before the activity check, because the early Close
// below has to find CloseFunction and run it.
void ZRProductionRoot::Begin(CBFunction _Closefunction, CBFunction _Startfunction) {
  CloseFunction = std::move(_Closefunction);
  StartFunction = std::move(_Startfunction);
  if (!canRunRoutines()) {
    // Its routine would never run, and the productions below would stay paused.
    engine::log::warn("ZRProductionRoot: '" + object().name() + "' is inactive; closed without playing");
    // Nothing was pushed and the currency bar was not asked about yet, so m_bCoinKnown is still
    // false and Release leaves the bar alone. StartFunction never runs on this path.
    Close();
    return;
  }
  // Pushed before the routine starts, so the productions below are already paused when the first
  // page runs.
  Push(this);
  startRoutine(IStart(), "IStart");
  // The old visibility has to be read before ShowCoinInfo changes it. An empty answer means there
  // is no bar to restore, and m_bCoinKnown keeps that apart from a bar that was hidden.
  const std::optional<bool> shown = BaseUI::Ask(BaseUI::g_kServices.IsCoinInfoShow);
  m_bCoinKnown = shown.has_value();
  m_bCoin = shown.value_or(false);
  if (m_bCoinKnown && BaseUI::g_kServices.ShowCoinInfo) BaseUI::g_kServices.ShowCoinInfo(m_bCoinView);
}

engine::Routine ZRProductionRoot::IStart() {
  if (StartFunction) {
    // A copy is called, so the function stays alive even if the callback replaces or clears
    // StartFunction while it runs.
    CBFunction start = StartFunction;
    start();
  }
  if (ZRProductionPage* first = FirstPage()) {
    engine::Routine pages = IRunPage(engine::Ref<ZRProductionPage>(first));
    co_await pages;
  }
  // Reached after the last page, and also when there was no page. If something closed the
  // production earlier, m_bClosing makes this call do nothing.
  Close();
}

// Runs one page and then, by calling itself, its children. With page A holding B and D, and B
// holding C, the order is A, B, C, D. A is closed only after D has ended, so what A opened stays
// open while its children run.
engine::Routine ZRProductionRoot::IRunPage(engine::Ref<ZRProductionPage> page) {
  co_await engine::nextFrame();
  // From here on taps go to this page. A child sets itself after its own frame of waiting, so
  // until then the parent stays selected for its first child.
  m_kSelectPage = page;
  if (ZRProductionPage* p = page.get()) {
    engine::Routine run = p->IRun();
    co_await run;
  }
  // The page may be destroyed by anything it ran, so it is looked up again after every wait.
  ZRProductionPage* p = page.get();
  // A failed page skips its whole branch. The visual object is needed as well, because the child
  // pages are found among its direct children.
  if (p != nullptr && p->Result() && p->m_visable.get() != nullptr) {
    // The child count is read again at every step: a child page may add or remove children.
    for (int i = 0;; ++i) {
      p = page.get();
      engine::SceneObject* visual = p != nullptr ? p->m_visable.get() : nullptr;
      if (visual == nullptr || i >= visual->childCount()) break;
      engine::SceneObject* c = visual->child(i);
      // The active flag is tested when the child's turn comes, so an earlier page can still switch
      // a later sibling on or off.
      ZRProductionPage* child = c != nullptr && c->activeSelf() ? c->getComponent<ZRProductionPage>() : nullptr;
      if (child == nullptr) continue;
      engine::Routine sub = IRunPage(engine::Ref<ZRProductionPage>(child));
      co_await sub;
    }
  }
  if (ZRProductionPage* done = page.get()) done->_Close();
  // Empty until the next page selects itself; a tap in between is ignored by OnClick.
  m_kSelectPage = {};
}

// The order matters: the pages restore their changes while the object still exists, the production
// below resumes, and then the close callback runs with this root already off the list.
void ZRProductionRoot::Close() {
  if (m_bClosing) return;
  m_bClosing = true;
  // _Close only hides and restores, so the list taken first stays valid.
  for (ZRProductionPage* page : object().getComponentsInChildren<ZRProductionPage>()) page->_Close();
  Pop(this);
  // CloseFunction and the saved currency bar state are still read below, so this relies on destroy
  // not freeing the object at once.
  engine::destroy(&object());
  if (CloseFunction) {
    // Moved into a local first, so the callback cannot be run a second time through the member.
    CBFunction close = std::move(CloseFunction);
    CloseFunction = nullptr;
    close();
  }
  Release();
}

void ZRProductionRoot::onDestroy() {
  if (m_bClosing) return;
  m_bClosing = true;
  // Destroyed without Close: its pages undo their own changes as they go (their onDestroy);
  // the close callback does not run.
  Pop(this);
  Release();
}

void ZRProductionRoot::Release() {
  // These switches are global and not counted per production, so the end of one production clears
  // them for one still running below it as well.
  ZRGlobal::g_bStopHeroCamera = false;
  ZRGlobal::g_bStopAIAttack = false;
  ZRGlobal::g_bDontSave = false;
  ZRMapManager::m_bMapDontChange = false;
  if (m_bCoinKnown && BaseUI::g_kServices.ShowCoinInfo) BaseUI::g_kServices.ShowCoinInfo(m_bCoin);
}

// The close callback also runs when the production is missing, so a caller may let its next step
// depend on it. An inactive production is closed inside Begin, and its callback has then already
// run when the root is returned.
ZRProductionRoot* ZRProductionRoot::Play(const std::string& szName, CBFunction close) {
  ZRResourceManager* resources = ZRResourceManager::Instance();
  engine::Ref<engine::SceneObject> production = resources != nullptr ? resources->GetProduction(szName) : nullptr;
  ZRProductionRoot* root = production ? production->getComponent<ZRProductionRoot>() : nullptr;
  if (root == nullptr) {
    engine::log::warn("ZRProductionRoot: no production '" + szName + "' to play");
    // The object was loaded but carries no root component, so nothing else here would ever remove
    // it.
    if (production) engine::destroy(production.get());
    if (close) close();
    return nullptr;
  }
  root->Begin(std::move(close), nullptr);
  return root;
}

void ZRProductionRoot::Push(ZRProductionRoot* root) {
  // Must come before the loop below, which uses every entry without a null check.
  std::erase_if(g_kLists, [](const engine::Ref<ZRProductionRoot>& r) { return r.get() == nullptr; });
  for (const engine::Ref<ZRProductionRoot>& r : g_kLists) r->m_bPause = true;
  if (root != nullptr) g_kLists.emplace_back(root);
}

void ZRProductionRoot::Pop(ZRProductionRoot* root) {
  // A destroyed root reads empty here, so it leaves with the entries of roots already gone.
  std::erase_if(g_kLists, [root](const engine::Ref<ZRProductionRoot>& r) {
    ZRProductionRoot* p = r.get();
    return p == nullptr || p == root;
  });
  // Closing one in the middle is allowed: with A, B and C running, removing B leaves C active and
  // A still paused.
  if (!g_kLists.empty()) g_kLists.back()->m_bPause = false;
}

void ZRProductionRoot::OnClick() {
  if (ZRProductionPage* page = m_kSelectPage.get()) page->OnClick();
}

void ZRProductionRoot::FadeFunc(int nType, float fTime, const std::string& szText) {
  const auto type = static_cast<ZRProductionPage::FADETYPE>(nType);
  // NODE and unknown numbers leave before the fade window is looked up, so they cause no warning.
  // FADEOUT (1) then passes true to Show, and FADEIN (2) passes false.
  if (type != ZRProductionPage::FADETYPE::FADEOUT && type != ZRProductionPage::FADETYPE::FADEIN) return;
  FadeInOutDlg* fade = FadeInOutDlg::Instance();
  if (fade == nullptr) return Missing("FadeFunc", "the fade window");
  fade->Show(type == ZRProductionPage::FADETYPE::FADEOUT, fTime, szText);
}

// ---- Event targets ----

void ZRProductionRoot::OnStopHeroCameraON() { ZRGlobal::g_bStopHeroCamera = true; }
// A plain switch without a count: one OFF ends the hold however many ON calls came before.
void ZRProductionRoot::OnStopHeroCameraOFF() { ZRGlobal::g_bStopHeroCamera = false; }
void ZRProductionRoot::OnDontChangeMap() { ZRMapManager::m_bMapDontChange = true; }
void ZRProductionRoot::OnAllowChangeMap() { ZRMapManager::m_bMapDontChange = false; }
void ZRProductionRoot::OnDontSave() { ZRGlobal::g_bDontSave = true; }
void ZRProductionRoot::OnAllowSave() { ZRGlobal::g_bDontSave = false; }
void ZRProductionRoot::OnStopAIAttackON() { ZRGlobal::g_bStopAIAttack = true; }
void ZRProductionRoot::OnStopAIAttackOFF() { ZRGlobal::g_bStopAIAttack = false; }

void ZRProductionRoot::OnHeroShow() {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return Missing("OnHeroShow", "the player's ship");
  hero->object().setActive(true);
}

void ZRProductionRoot::OnHeroHide() {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return Missing("OnHeroHide", "the player's ship");
  hero->object().setActive(false);
}

void ZRProductionRoot::OnHeroBusterON() {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return Missing("OnHeroBusterON", "the player's ship");
  // The argument true takes in boosters on inactive objects too, so the call also reaches parts
  // that are hidden at the moment.
  for (Buster* b : hero->object().getComponentsInChildren<Buster>(true)) b->Begin(1.0f);
}

void ZRProductionRoot::OnHeroBusterOFF() {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return Missing("OnHeroBusterOFF", "the player's ship");
  for (Buster* b : hero->object().getComponentsInChildren<Buster>(true)) b->Stop();
}

void ZRProductionRoot::OnAIStart() {
  // Unlike most targets here, this one stays silent when its manager is absent.
  if (ZRTurretManager* turrets = ZRTurretManager::Instance()) turrets->Begin();
}

void ZRProductionRoot::OnClearMask() {
  ZRMapManager* map = ZRMapManager::Instance();
  if (map == nullptr) return Missing("OnClearMask", "the stage map");
  map->ClearMask();
}

void ZRProductionRoot::OnReStartMask() {
  ZRMapManager* map = ZRMapManager::Instance();
  if (map == nullptr) return Missing("OnReStartMask", "the stage map");
  map->ReStartMask();
}

void ZRProductionRoot::OnResetHero() {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return Missing("OnResetHero", "the player's ship");
  hero->ResetHP();
}

void ZRProductionRoot::OnRotatePlanet() {
  ZRMapManager* map = ZRMapManager::Instance();
  engine::SceneObject* planet = map != nullptr ? map->m_gVisable.get() : nullptr;
  if (planet == nullptr) return Missing("OnRotatePlanet", "the map planet");
  AxisRotate* spin = planet->getComponent<AxisRotate>();
  // An existing spinner is reused, so repeated calls set the same values again and do not stack
  // several spinners on the planet.
  if (spin == nullptr) spin = &planet->addComponent<AxisRotate>();
  spin->m_vAxis = kPlanetAxis;
  spin->m_fSpeed = kPlanetSpeed;
}

void ZRProductionRoot::OnRotateStopPlanet() {
  ZRMapManager* map = ZRMapManager::Instance();
  engine::SceneObject* planet = map != nullptr ? map->m_gVisable.get() : nullptr;
  if (planet == nullptr) return Missing("OnRotateStopPlanet", "the map planet");
  if (AxisRotate* spin = planet->getComponent<AxisRotate>()) engine::destroy(spin);
  // Done even when no spinner was found, so the planet ends in its default local rotation in
  // either case.
  planet->transform().setLocalRotation(engine::Quat{});
}

void ZRProductionRoot::OnGamePlayUI_OFF() {
  GamePlay* page = GamePlay::Instance();
  if (page == nullptr) return Missing("OnGamePlayUI_OFF", "the play page");
  // Call this once before OnGamePlayUI_ON. A second call would save the already hidden state, and
  // the page would then stay hidden.
  m_bGamePlayUI = page->IsShow();
  page->SetShow(false);
}

void ZRProductionRoot::OnGamePlayUI_ON() {
  GamePlay* page = GamePlay::Instance();
  if (page == nullptr) return Missing("OnGamePlayUI_ON", "the play page");
  // Restores the saved state and does not force the page visible: a page that was hidden before
  // OnGamePlayUI_OFF stays hidden. Without an earlier save the value is false.
  page->SetShow(m_bGamePlayUI);
}

void ZRProductionRoot::OnGameCloud_ON() {
  ZRMapManager* map = ZRMapManager::Instance();
  if (map == nullptr) return Missing("OnGameCloud_ON", "the stage map");
  map->SetCloud(true);
}

void ZRProductionRoot::OnGameCloud_OFF() {
  ZRMapManager* map = ZRMapManager::Instance();
  if (map == nullptr) return Missing("OnGameCloud_OFF", "the stage map");
  map->SetCloud(false);
}
