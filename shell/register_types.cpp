#include "foundation/data/ZRLocalization.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/register_types.hpp"

#include <optional>
#include <string>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRFightUser.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/group/ZRGroupAI.hpp"
#include "opponents/authoring/MobPathTool.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "shell/Game_App.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/widgets/PostionLink.hpp"
#include "ui/widgets/ChangeText.hpp"
#include "shell/GamePlay.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "shell/GameTitle.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ShowHelp.hpp"
#include "shell/TutoWarPlayCount.hpp"
#include "shell/ZRGalaxy.hpp"
#include "shell/ZRMainGame.hpp"
#include "ui/framework/register_window.hpp"
#include "world/ship/ZRHero.hpp"

namespace shell {

namespace {

// The wave manager's and path mobs' links to the play page, the hub and the popups.
void installMobServices() {
  ZRMobManager::Services& s = ZRMobManager::g_kServices;
  s.IsTargetViewON = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->m_bTargetViewON;
  };
  s.SetTargetViewON = [](bool bOn) {
    if (GamePlay* page = GamePlay::Instance()) page->m_bTargetViewON = bOn;
  };
  s.StartWarMessage = [] {
    if (GamePlay* page = GamePlay::Instance()) page->StartWarMessage();
  };
  s.SetDieDrone = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetDieDrone();
  };
  s.SetBossDie = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetBossDie();
  };
  s.GetMobDir = []() -> engine::SceneObject* {
    const Game_App* app = Game_App::instance();
    return app != nullptr ? app->m_gMobDir.get() : nullptr;
  };
  s.ShowTip = [](const std::string& szMessage) {
    if (TipMessageDlg* tip = TipMessageDlg::Instance()) tip->Show(szMessage, nullptr);
  };
  s.ShowNotice = [](float fHeight, const std::string& szMessage, float fTime) {
    if (NoticeMessage* notice = NoticeMessage::Instance()) notice->Show(fHeight, szMessage, fTime);
  };
  MobPathTool::g_kServices.AddPositionLink = [](engine::SceneObject& gObject, engine::SceneObject& gLink,
                                                bool bRotate) {
    PostionLink& link = gObject.addComponent<PostionLink>();
    link.m_LinkPostion = engine::Ref<engine::SceneObject>(&gLink);
    link.m_bRotate = bRotate;
  };
}

// The galaxy selection, the tutorial steps and what the value widgets and condition switches
// read of the space map, the play page, the hub and the tutorial.
void registerWidgetReads(engine::TypeRegistry& r) {
  r.component<ZRStar>("ZRStar").field("m_nSolaID", &ZRStar::m_nSolaID);
  r.component<ZRGalaxy>("ZRGalaxy");
  r.component<TutoWarPlayCount>("TutoWarPlayCount");
  r.component<ShowHelp>("ShowHelp").field("m_gVisible", &ShowHelp::m_gVisible);

  BaseUI::Services& s = BaseUI::g_kServices;
  s.GetPlanetID = []() -> std::optional<int> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->GetPlanetID();
  };
  s.GetStageID = []() -> std::optional<int> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->GetStageID();
  };
  s.GetSpaceMapType = []() -> std::optional<int> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->m_nType();
  };
  // The face's rolls and the profile read the same selection.
  ZRFaceMap::g_kServices.GetStageID = []() -> std::optional<int> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->GetStageID();
  };
  ZRFaceMap::g_kServices.IsMulti = [] {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr && map->IsMulti();
  };
  ZRFaceMap::g_kServices.GetSpaceMapPlanetID = [] {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr ? map->GetPlanetID() : 0;
  };
  ZRHeroManager::g_kServices.GetSpaceMapType = [] {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr ? map->m_nType() : -1;
  };
  s.CurrentAreaName = []() -> std::optional<std::string> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->CurrentAreaName();
  };
  s.CurrentPlanetName = []() -> std::optional<std::string> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->CurrentPlanetName();
  };
  s.IsLeftPlanet = []() -> std::optional<bool> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->IsLeftPlanet();
  };
  s.IsRightPlanet = []() -> std::optional<bool> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->IsRightPlanet();
  };
  s.GetWType = []() -> std::optional<int> {
    const GamePlay* page = GamePlay::Instance();
    if (page == nullptr) return std::nullopt;
    return static_cast<int>(page->m_nWType);
  };
  s.IsMoveGalaxy = []() -> std::optional<bool> {
    const Game_App* app = Game_App::instance();
    if (app == nullptr) return std::nullopt;
    return app->g_bMoveGalaxy();
  };
  s.GetTutoWarPlayCount = []() -> std::optional<int> { return TutoWarPlayCount::g_Count; };
  s.HasShowHelp = [](engine::SceneObject& gObject) { return gObject.getComponent<ShowHelp>() != nullptr; };
  s.ShowHelp = [](engine::SceneObject& gObject) {
    if (ShowHelp* step = gObject.getComponent<ShowHelp>()) step->Show();
  };
  // The page authoring aid hides every tutorial step's objects.
  ChangeText::g_kServices.HideShowHelp = [](engine::SceneObject& gObject) {
    for (ShowHelp* step : gObject.getComponents<ShowHelp>()) {
      if (engine::SceneObject* shown = step->m_gVisible.get()) shown->setActive(false);
    }
  };
}

// The server link's and the face map's links to the play page in the multiplayer world.
void installWorldServices() {
  ZRSocketManager::g_kServices.IsMultiPlay = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->IsMultiPlay();
  };
  ZRSocketManager::g_kServices.GoStage = [] {
    if (GamePlay* page = GamePlay::Instance()) page->GoStage();
  };
  ZRSocketManager::g_kWorldServices.MultiKill = [](int nCount) {
    if (GamePlay* page = GamePlay::Instance()) page->MultiKill(nCount);
  };
  ZRFaceMap::g_kServices.GetWType = [] {
    const GamePlay* page = GamePlay::Instance();
    return static_cast<int>(page != nullptr ? page->m_nWType : GamePlay::WTYPE::WAR);
  };
  // The ship's death resets the world visit's kill count.
  ZRHero::g_kServices.CloseMultiMap = [] {
    if (GamePlay* page = GamePlay::Instance()) page->CloseMultiMap();
  };
  // The ship moves while the play page is shown.
  ZRAction::g_kServices.IsPlayPageShown = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->IsShow();
  };
}

}  // namespace

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRMainGame>("ZRMainGame")
      .base<ZRBaseManager>()
      .message("OnExit", &ZRMainGame::OnExit)
      .field("m_bVibration", &ZRMainGame::m_bVibration)
      .field("m_bSoundOn", &ZRMainGame::m_bSoundOn)
      .field("m_bManagerTool", &ZRMainGame::m_bManagerTool)
      .field("m_bGuestLogin", &ZRMainGame::m_bGuestLogin)
      .field("m_bSelectIP", &ZRMainGame::m_bSelectIP)
      .field("m_szLocalIP", &ZRMainGame::m_szLocalIP);
  r.component<StartGame>("StartGame");
  r.component<GameTitle>("GameTitle");
  // The login reply hands a due notice to the title page, whenever one exists.
  ZRSocketManager::g_kServices.ShowTitleNotice = [](int nType, const std::string& szTitle, const std::string& sztext,
                                                    const std::string& szDate, int Reward) {
    if (GameTitle* title = GameTitle::Instance()) title->ShowNotice(nType, szTitle, sztext, szDate, Reward);
  };
  r.component<CheckReady>("CheckReady");
  registerPage<GamePlay>(r, "GamePlay")
      .field("m_bTutoMulti", &GamePlay::m_bTutoMulti)
      .field("m_bStarted", &GamePlay::m_bStarted)
      .field("m_nMaxTime", &GamePlay::m_nMaxTime)
      .field("m_fPastTime", &GamePlay::m_fPastTime)
      .field("m_bTargetViewON", &GamePlay::m_bTargetViewON)
      .field("m_gMission", &GamePlay::m_gMission);
  r.component<Game_App>("Game_App")
      .field("m_gGameEnvDir", &Game_App::m_gGameEnvDir)
      .field("m_gMobDir", &Game_App::m_gMobDir);
  // The scene hub's own object, and whether one is up.
  ZRGlobal::g_kServices.GetAppObject = []() -> engine::SceneObject* {
    Game_App* app = Game_App::instance();
    return app != nullptr ? &app->object() : nullptr;
  };
  ZRLocalization::g_kServices.HasHub = [] { return Game_App::instance() != nullptr; };
  // The duel opponent's pilot is made under the environment object.
  ZRFightUser::g_kServices.GetGameEnvDir = []() -> engine::SceneObject* {
    const Game_App* app = Game_App::instance();
    return app != nullptr ? app->m_gGameEnvDir.get() : nullptr;
  };
  // The path idle of the scripts places units at once in the tutorial's multiplayer world.
  ZRAIEntity::g_kServices.IsTutoMulti = &GamePlay::IsTutoMulti;
  // The group controller's drones report their kills to the play page, and its script asks it
  // about the clock and the bosses.
  ZRGroupAI::g_kServices.SetDieDrone = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetDieDrone();
  };
  ZRGroupAI::g_kServices.SetBossDie = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetBossDie();
  };
  ZRGroupAI::g_kServices.Boss_OK = &GamePlay::Boss_OK;
  ZRGroupAI::g_kServices.MiddleBoss_OK = &GamePlay::MiddleBoss_OK;
  // The options refuse to open while the play page is open.
  OptionDlg::g_kServices.IsGamePlay = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->IsShow();
  };
  ZRGroupAI::g_kServices.GetPastTime = []() -> std::optional<float> {
    const GamePlay* page = GamePlay::Instance();
    if (page == nullptr) return std::nullopt;
    return page->m_fPastTime;
  };
  installMobServices();
  installWorldServices();
  registerPage<Space_Map>(r, "Space_Map");
  registerPage<GameEdit>(r, "GameEdit");
  // The inventory holds its uploads while the ship editor is shown.
  ZRInvenManager::g_kServices.IsEditShow = [] {
    const GameEdit* edit = GameEdit::Instance();
    return edit != nullptr && edit->IsShow();
  };

  // A page with m_bCloseMainPage opens the space map when it closes.
  BaseUI::g_kServices.OpenSpaceMap = [] {
    Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return false;
    map->Open();
    return true;
  };

  // The position link takes its receive port from the player's id in a test build.
  ZRUdpManager::g_kServices.IsTestmode = [] {
    const ZRMainGame* game = ZRMainGame::Instance();
    return game != nullptr && game->m_bTestmode;
  };

  registerWidgetReads(r);
}

}  // namespace shell
