/*
 * Connects the shell's classes to the rest of the program in two ways. It registers components
 * with the type registry, giving the names of their fields, messages and routines, and it fills
 * the service tables of lower modules with small functions that reach the play page, the space
 * map, the hub and the title. Those functions capture nothing and look their target up when
 * called, so they can be installed before any page exists and must answer sensibly while there is
 * none. registerTypes is the single entry point and calls the helpers above it. Several tables are
 * filled from more than one place, so entries are assigned one by one.
 */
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
#include "shell/AskBuydlg.hpp"
#include "shell/GamePlay.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "shell/GameTitle.hpp"
#include "ui/buttons/ZRText.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/canvas.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/Space_Map.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "shell/tutorial/TutoHelpDlg.hpp"
#include "shell/edit/register_edit.hpp"
#include "shell/tutorial/register_tutorial.hpp"
#include "shell/spacemap/PlanetCtrl.hpp"
#include "shell/spacemap/PlanetWidgets.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "shell/spacemap/SpaceMapCtrl.hpp"
#include "shell/galaxy/GenerateGalaxy.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/galaxy/ZRPlanet.hpp"
#include "shell/galaxy/ZRSolaSystem.hpp"
#include "shell/ZRMainGame.hpp"
#include "shell/production/Pd_BeginerTalk.hpp"
#include "shell/production/Pd_CheckPlay.hpp"
#include "shell/production/Pd_LoadMap.hpp"
#include "shell/production/Pd_MapRotate.hpp"
#include "shell/production/Pd_Timer.hpp"
#include "shell/production/ZRGameObjectLink.hpp"
#include "shell/production/ZRProductionPage.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/resources/template.hpp"
#include "shell/movers/FollowMove.hpp"
#include "shell/movers/MoveObject.hpp"
#include "shell/movers/RotateObject.hpp"
#include "ui/framework/register_window.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace shell {

namespace {

// The wave manager's and path mobs' links to the play page, the hub and the popups.
void installMobServices() {
  // A reference, not a copy: the assignments must reach the shared table. registerProduction later
  // adds PlayProduction to the same table, so single entries are set here and the table is never
  // replaced as a whole.
  ZRMobManager::Services& s = ZRMobManager::g_kServices;
  // Without a play page the target view counts as off.
  s.IsTargetViewON = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->m_bTargetViewON;
  };
  // Without a play page the value is dropped; nothing keeps it for a page that appears later.
  s.SetTargetViewON = [](bool bOn) {
    if (GamePlay* page = GamePlay::Instance()) page->m_bTargetViewON = bOn;
  };
  s.StartWarMessage = [] {
    if (GamePlay* page = GamePlay::Instance()) page->StartWarMessage();
  };
  // The group controller gets the same two links, SetDieDrone and SetBossDie, in registerTypes, so
  // kills from waves and from groups reach the same play page. Change both places together.
  s.SetDieDrone = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetDieDrone();
  };
  s.SetBossDie = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetBossDie();
  };
  // Null has two causes: there is no hub, or the hub's m_gMobDir reference is empty. Callers have
  // to expect it in either case.
  s.GetMobDir = []() -> engine::SceneObject* {
    const Game_App* app = Game_App::instance();
    return app != nullptr ? app->m_gMobDir.get() : nullptr;
  };
  // A tip without a dialog to show it is dropped silently, and the same holds for the notice
  // below.
  s.ShowTip = [](const std::string& szMessage) {
    if (TipMessageDlg* tip = TipMessageDlg::Instance()) tip->Show(szMessage, nullptr);
  };
  s.ShowNotice = [](float fHeight, const std::string& szMessage, float fTime) {
    if (NoticeMessage* notice = NoticeMessage::Instance()) notice->Show(fHeight, szMessage, fTime);
  };
  // This entry belongs to the path tool's table, not to the wave manager's. Every call adds a new
  // link component without looking for an existing one, so a second call for the same object gives
  // it two.
  MobPathTool::g_kServices.AddPositionLink = [](engine::SceneObject& gObject, engine::SceneObject& gLink,
                                                bool bRotate) {
    PostionLink& link = gObject.addComponent<PostionLink>();
    // Held as a Ref and not as a bare pointer, so the link can notice that the linked object has
    // been destroyed.
    link.m_LinkPostion = engine::Ref<engine::SceneObject>(&gLink);
    link.m_bRotate = bRotate;
  };
}

// The galaxy model, its camera control and its preview tools; the profile selects the player's
// solar system on it when the login fills the profile.
void registerGalaxy(engine::TypeRegistry& r) {
  // The strings are the names under which the data finds the members. They have to keep their
  // exact spelling, odd ones included, even if the C++ member is renamed.
  r.component<SpaceMapCtrl>("SpaceMapCtrl")
      .field("TouchZoomSpeed", &SpaceMapCtrl::TouchZoomSpeed)
      .field("MouseZoomSpeed", &SpaceMapCtrl::MouseZoomSpeed)
      .field("m_fSpeed", &SpaceMapCtrl::m_fSpeed)
      .field("m_vCamStart", &SpaceMapCtrl::m_vCamStart);
  // Here and in the types below, only members named in the chain are known to the registry. A new
  // member that a template should set needs its own line.
  r.component<ZRGalaxy>("ZRGalaxy")
      .field("m_kCtrl", &ZRGalaxy::m_kCtrl)
      .field("m_kStarList", &ZRGalaxy::m_kStarList)
      .field("m_kSelectStar", &ZRGalaxy::m_kSelectStar);
  r.component<ZRStar>("ZRStar")
      .field("m_kPtMaterial", &ZRStar::m_kPtMaterial)
      .field("m_fTrailTime", &ZRStar::m_fTrailTime)
      .field("m_fWidth", &ZRStar::m_fWidth)
      .field("m_nLevel", &ZRStar::m_nLevel)
      .field("m_nSolaID", &ZRStar::m_nSolaID)
      .field("m_nSelectPlanet", &ZRStar::m_nSelectPlanet);
  r.component<ZRPlanet>("ZRPlanet")
      .field("m_nNumber", &ZRPlanet::m_nNumber)
      .field("m_visible", &ZRPlanet::m_visible)
      .field("m_kAxisRotate", &ZRPlanet::m_kAxisRotate)
      .field("m_kMeshs", &ZRPlanet::m_kMeshs)
      .field("m_gMapCameraPos", &ZRPlanet::m_gMapCameraPos)
      .field("m_nPlanetID", &ZRPlanet::m_nPlanetID)
      .field("m_nLevel", &ZRPlanet::m_nLevel);
  r.component<MultiPlanet>("MultiPlanet")
      .field("m_kFilter", &MultiPlanet::m_kFilter)
      .field("m_gMapCameraPos", &MultiPlanet::m_gMapCameraPos);
  // MAXDIST, COUNT and SOLADIST look like constants but are registered as fields, so their values
  // can come from the template. The methods are registered as messages, which lets call lists
  // reach them by name.
  r.component<GenerateGalaxy>("GenerateGalaxy")
      .field("m_kSelectStar", &GenerateGalaxy::m_kSelectStar)
      .field("m_gTitlePos", &GenerateGalaxy::m_gTitlePos)
      .field("m_gGalxyPos", &GenerateGalaxy::m_gGalxyPos)
      .field("m_gStar", &GenerateGalaxy::m_gStar)
      .field("m_gSunParticle", &GenerateGalaxy::m_gSunParticle)
      .field("m_gGalaxy", &GenerateGalaxy::m_gGalaxy)
      .field("m_gDir", &GenerateGalaxy::m_gDir)
      .field("MAXDIST", &GenerateGalaxy::MAXDIST)
      .field("COUNT", &GenerateGalaxy::COUNT)
      .field("SOLADIST", &GenerateGalaxy::SOLADIST)
      .message("OnTest", &GenerateGalaxy::OnTest)
      .message("OnTitleMap", &GenerateGalaxy::OnTitleMap)
      .message("OnPlanetMap", &GenerateGalaxy::OnPlanetMap)
      .message("OnSolaMap", &GenerateGalaxy::OnSolaMap)
      .message("OnGalaxyMap", &GenerateGalaxy::OnGalaxyMap)
      .message("OnLeft", &GenerateGalaxy::OnLeft)
      .message("OnRight", &GenerateGalaxy::OnRight);
  // Create is a message too, so it can be triggered by name without a C++ caller.
  r.component<SolaPos>("SolaPos")
      .field("m_vStart", &SolaPos::m_vStart)
      .field("m_fRadius", &SolaPos::m_fRadius)
      .message("Create", &SolaPos::Create);
  r.component<ZRSolaSystem>("ZRSolaSystem")
      .field("m_nSola", &ZRSolaSystem::m_nSola)
      .field("m_nLayer", &ZRSolaSystem::m_nLayer)
      .field("m_tdir", &ZRSolaSystem::m_tdir)
      .field("m_gPlanet", &ZRSolaSystem::m_gPlanet)
      .field("RObject", &ZRSolaSystem::RObject)
      .field("PObject", &ZRSolaSystem::PObject);
  // The profile module does not need to know the galaxy class this way. When no galaxy exists, the
  // selection is not remembered here and the call has no effect.
  ZRHeroManager::g_kServices.SelectSola = [](int nSolaID) {
    if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->SelectSola(nSolaID);
  };
}

// The space map's face picker and planet widgets; the pan control is the galaxy's.
void registerSpaceMapWidgets(engine::TypeRegistry& r) {
  // The three messages belong to one gesture of press, drag and release, and the drag state is
  // registered beside them.
  r.component<PlanetCtrl>("PlanetCtrl")
      .field("m_nFace", &PlanetCtrl::m_nFace)
      .field("m_nFaceDown", &PlanetCtrl::m_nFaceDown)
      .field("m_bDrag", &PlanetCtrl::m_bDrag)
      .message("OnMDown", &PlanetCtrl::OnMDown)
      .message("OnDrag", &PlanetCtrl::OnDrag)
      .message("OnMUp", &PlanetCtrl::OnMUp);
  // The base class is named explicitly, unlike for the other widgets in this function. IRefresh is
  // registered with routine and not with message because it runs over time and has to be started
  // as a routine.
  r.component<PlanetCheckslot>("PlanetCheckslot")
      .base<ZRVexalLib::ZRBehaviour>()
      .field("m_fEffect", &PlanetCheckslot::m_fEffect)
      .field("m_gSelect", &PlanetCheckslot::m_gSelect)
      .field("m_gP1", &PlanetCheckslot::m_gP1)
      .field("m_gP2", &PlanetCheckslot::m_gP2)
      .field("m_nNumber", &PlanetCheckslot::m_nNumber)
      .routine("IRefresh", &PlanetCheckslot::IRefresh);
  r.component<MapFaceInfo>("MapFaceInfo")
      .field("m_gItemInfo", &MapFaceInfo::m_gItemInfo)
      .field("m_kEndtask", &MapFaceInfo::m_kEndtask)
      .field("m_gConquerd", &MapFaceInfo::m_gConquerd)
      .field("m_gUnConquerd", &MapFaceInfo::m_gUnConquerd)
      .field("m_bConquer", &MapFaceInfo::m_bConquer);
  // Rotate is a message, so a button or call list can trigger it, while VRotate supplies the
  // template's value.
  r.component<RotatePlanet>("RotatePlanet")
      .field("VRotate", &RotatePlanet::VRotate)
      .message("Rotate", &RotatePlanet::Rotate);
}

// What the value widgets and condition switches read of the space map, the play page and the
// hub.
void registerWidgetReads(engine::TypeRegistry& r) {
  // Both calls register types, and registerGalaxy also sets the profile's SelectSola link. The
  // rest of this function only fills service tables.
  registerGalaxy(r);
  registerSpaceMapWidgets(r);

  // OpenSpaceMap is set on this same table in registerTypes, so entries are added singly here as
  // well.
  BaseUI::Services& s = BaseUI::g_kServices;
  // An empty optional means that there is no space map, which a widget can tell apart from a real
  // planet id of 0.
  s.GetPlanetID = []() -> std::optional<int> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->GetPlanetID();
  };
  // The same rule as for the planet id: empty without a map, never a made-up stage number.
  s.GetStageID = []() -> std::optional<int> {
    const Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return std::nullopt;
    return map->GetStageID();
  };
  // m_nType is called like a function in spite of its field-like name.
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
  // Without a space map the answer is false, so the face map treats the stage as not multiplayer.
  ZRFaceMap::g_kServices.IsMulti = [] {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr && map->IsMulti();
  };
  // This table's entry returns a plain int, so a missing map reads as planet 0. The GetPlanetID
  // entry above answers empty in the same situation.
  ZRFaceMap::g_kServices.GetSpaceMapPlanetID = [] {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr ? map->GetPlanetID() : 0;
  };
  // A missing map reads as -1 here, where the widgets' GetSpaceMapType answers empty. Whoever
  // changes one of them should keep the two conventions apart.
  ZRHeroManager::g_kServices.GetSpaceMapType = [] {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr ? map->m_nType() : -1;
  };
  // The optional holds its own string, so the text stays valid even if the map goes away after the
  // call.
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
  // There are three answers: empty for no map, otherwise true or false. An optional that holds
  // false still counts as true in a plain condition, so a caller must test the contained value and
  // not just the optional.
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
  // The mode is passed as an int, so the widget code does not depend on the play page's enum.
  // Empty means that there is no play page, in contrast to the face map's GetWType, which falls
  // back to WAR.
  s.GetWType = []() -> std::optional<int> {
    const GamePlay* page = GamePlay::Instance();
    if (page == nullptr) return std::nullopt;
    return static_cast<int>(page->m_nWType);
  };
  // This one asks the hub, not the space map, so it can have an answer even where the map queries
  // above are empty.
  s.IsMoveGalaxy = []() -> std::optional<bool> {
    const Game_App* app = Game_App::instance();
    if (app == nullptr) return std::nullopt;
    return app->g_bMoveGalaxy();
  };
}

// The server link's and the face map's links to the play page in the multiplayer world.
void installWorldServices() {
  // Without a play page the server link is told that no multiplayer game is running.
  ZRSocketManager::g_kServices.IsMultiPlay = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->IsMultiPlay();
  };
  ZRSocketManager::g_kServices.GoStage = [] {
    if (GamePlay* page = GamePlay::Instance()) page->GoStage();
  };
  // The socket manager has two service tables. This entry goes into g_kWorldServices, while
  // IsMultiPlay and GoStage go into g_kServices.
  ZRSocketManager::g_kWorldServices.MultiKill = [](int nCount) {
    if (GamePlay* page = GamePlay::Instance()) page->MultiKill(nCount);
  };
  // The face map needs a definite mode, so a missing page reads as WAR. The conditional picks the
  // enum value first and the cast to int is applied to the result.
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
    // Both parts are needed: an existing but hidden page also stops the movement.
    return page != nullptr && page->IsShow();
  };
  // Projectiles hit and the face takes mining only while a stage clock or a duel runs.
  ZRMissile::g_kServices.IsGamePlay = [] {
    const GamePlay* page = GamePlay::Instance();
    // IsGamePlay is a narrower question than IsShow, which the ship's movement asks above: a page
    // can be on screen without a running clock or duel.
    return page != nullptr && page->IsGamePlay();
  };
  // The same test as for the projectiles. The two should change together, or hits and mining would
  // be allowed at different times.
  ZRFaceMap::g_kServices.IsGamePlay = [] {
    const GamePlay* page = GamePlay::Instance();
    return page != nullptr && page->IsGamePlay();
  };
  // The slot hands over only its number, and the play page decides what the selection does.
  // Without a page the tap has no effect.
  BombSlot::g_kServices.NSelectBomb = [](int nNumber) {
    if (GamePlay* page = GamePlay::Instance()) page->NSelectBomb(nNumber);
  };
  // The target is passed by reference for the length of the call; this link stores nothing.
  ZRRotateCtrl::g_kServices.ShootClickTarget = [](const engine::Vec3& vTarget) {
    if (GamePlay* page = GamePlay::Instance()) page->ShootClickTarget(vTarget);
  };
}

// The production player, its steps, and the hooks through which the world, the waves and the
// resource manager play and close productions.
void registerProduction(engine::TypeRegistry& r) {
  using Page = ZRProductionPage;
  using Root = ZRProductionRoot;
  // Registered ahead of the page component, whose m_FadeType field has this type. The pairs are
  // written by hand, so a new FADETYPE value also needs an entry here before data can name it.
  r.enumeration<Page::FADETYPE>(
      "ZRProductionPage.FADETYPE",
      {{"NODE", Page::FADETYPE::NODE}, {"FADEOUT", Page::FADETYPE::FADEOUT}, {"FADEIN", Page::FADETYPE::FADEIN}});
  // Just two members are template fields; the rest of the root's public members are state of the
  // run. Close and OnClose differ: Close ends the production at once, while OnClose sets the skip
  // switch, so the remaining pages still run, each with a lifetime of 0. The targets with empty
  // bodies are registered too, so call lists naming them still find a method.
  r.component<Root>("ZRProductionRoot")
      .field("m_bDebug", &Root::m_bDebug)
      .field("m_bCoinView", &Root::m_bCoinView)
      .message("Close", &Root::Close)
      .message("OnClick", &Root::OnClick)
      .message("OnStopHeroCameraON", &Root::OnStopHeroCameraON)
      .message("OnStopHeroCameraOFF", &Root::OnStopHeroCameraOFF)
      .message("OnDontChangeMap", &Root::OnDontChangeMap)
      .message("OnAllowChangeMap", &Root::OnAllowChangeMap)
      .message("OnDontSave", &Root::OnDontSave)
      .message("OnAllowSave", &Root::OnAllowSave)
      .message("OnStopAIAttackON", &Root::OnStopAIAttackON)
      .message("OnStopAIAttackOFF", &Root::OnStopAIAttackOFF)
      .message("OnHeroShow", &Root::OnHeroShow)
      .message("OnHeroHide", &Root::OnHeroHide)
      .message("OnHeroBusterON", &Root::OnHeroBusterON)
      .message("OnHeroBusterOFF", &Root::OnHeroBusterOFF)
      .message("OnAIStart", &Root::OnAIStart)
      .message("OnClearMask", &Root::OnClearMask)
      .message("OnReStartMask", &Root::OnReStartMask)
      .message("OnResetHero", &Root::OnResetHero)
      .message("OnRotatePlanet", &Root::OnRotatePlanet)
      .message("OnRotateStopPlanet", &Root::OnRotateStopPlanet)
      .message("OnGamePlayUI_OFF", &Root::OnGamePlayUI_OFF)
      .message("OnGamePlayUI_ON", &Root::OnGamePlayUI_ON)
      .message("OnGameCloud_ON", &Root::OnGameCloud_ON)
      .message("OnGameCloud_OFF", &Root::OnGameCloud_OFF)
      .message("OnClose", &Root::OnClose)
      .message("OnShowPlanet", &Root::OnShowPlanet)
      .message("OnShowStory", &Root::OnShowStory)
      .message("OnMissionSuccess", &Root::OnMissionSuccess)
      .message("OnMissionFail", &Root::OnMissionFail)
      .message("OnCloseStageProduction", &Root::OnCloseStageProduction)
      .message("CreateData", &Root::CreateData);
  // The members that describe the current run, such as m_bPlay or the lists of opened windows, are
  // left out on purpose of the data: they are filled while the page plays. A call list can end a
  // page with OnClose, after which its child pages run, or with OnFail, which skips them.
  r.component<Page>("ZRProductionPage")
      .field("EventFunction", &Page::EventFunction)
      .field("ClickEventFunction", &Page::ClickEventFunction)
      .field("m_FadeType", &Page::m_FadeType)
      .field("_result", &Page::_result)
      .field("m_fLifetime", &Page::m_fLifetime)
      .field("m_fMoveSpeed", &Page::m_fMoveSpeed)
      .field("m_szStartObj", &Page::m_szStartObj)
      .field("m_szEndObj", &Page::m_szEndObj)
      .field("m_szTargetObject", &Page::m_szTargetObject)
      .field("m_szLookAtObject", &Page::m_szLookAtObject)
      .field("m_bHeroLookAt", &Page::m_bHeroLookAt)
      .field("m_bRotateFlag", &Page::m_bRotateFlag)
      .field("m_bMoveFlag", &Page::m_bMoveFlag)
      .field("m_fCameraPitch", &Page::m_fCameraPitch)
      .field("m_visable", &Page::m_visable)
      .field("m_szOpenList", &Page::m_szOpenList)
      .field("m_szCloseList", &Page::m_szCloseList)
      .field("m_gPrefab", &Page::m_gPrefab)
      .field("m_nTalkBoxType", &Page::m_nTalkBoxType)
      .field("m_szTalk", &Page::m_szTalk)
      .field("m_TextType", &Page::m_TextType)
      .field("m_vTalkPos", &Page::m_vTalkPos)
      .field("m_vTalkUI", &Page::m_vTalkUI)
      .field("m_fTalkDist", &Page::m_fTalkDist)
      .field("m_bClickHelp", &Page::m_bClickHelp)
      .message("OnClose", &Page::OnClose)
      .message("OnFail", &Page::OnFail)
      .message("OnClick", &Page::OnClick)
      .message("CloseAll", &Page::CloseAll);
  // The step scripts below are carried by production templates. ChangeText is a message, so a
  // page's call list can trigger it.
  r.component<Pd_BeginerTalk>("Pd_BeginerTalk")
      .field("TALKS", &Pd_BeginerTalk::TALKS)
      .message("ChangeText", &Pd_BeginerTalk::ChangeText);
  // No fields and no messages: the registration only makes the type available by its name.
  r.component<Pd_CheckPlay>("Pd_CheckPlay");
  r.component<Pd_LoadMap>("Pd_LoadMap").message("LoadMap", &Pd_LoadMap::LoadMap);
  r.component<Pd_MapRotate>("Pd_MapRotate");
  // Lifttime is a field on this type, while ZRProductionPage has a method with the same spelling.
  r.component<Pd_Timer>("Pd_Timer")
      .field("Lifttime", &Pd_Timer::Lifttime)
      .field("m_kNumber", &Pd_Timer::m_kNumber)
      .routine("IRun", &Pd_Timer::IRun);
  // The link can be triggered in two ways, by the message Run or by starting the routine IRun, so
  // both names are registered.
  r.component<ZRGameObjectLink>("ZRGameObjectLink")
      .field("m_gActive", &ZRGameObjectLink::m_gActive)
      .field("m_gDactive", &ZRGameObjectLink::m_gDactive)
      .field("m_gDactiveToggle", &ZRGameObjectLink::m_gDactiveToggle)
      .field("m_gActiveToggle", &ZRGameObjectLink::m_gActiveToggle)
      .message("Run", &ZRGameObjectLink::Run)
      .routine("IRun", &ZRGameObjectLink::IRun);

  ZRResourceManager::Services& res = ZRResourceManager::g_kServices;
  // For a production object that already exists. Play, in contrast, loads the object itself by
  // name.
  res.BeginProduction = [](engine::SceneObject& production) {
    if (Root* root = production.getComponent<Root>()) {
      // Both callbacks are empty, so nobody is told when this production starts or ends. The root
      // tests each callback before calling it.
      root->Begin(nullptr, nullptr);
    } else {
      // The object is only reported and stays in the scene. The caller still owns the decision of
      // what to do with it.
      engine::log::warn("ZRProductionRoot: '" + production.name() + "' carries no production root");
    }
  };
  res.CloseProduction = [](engine::SceneObject& production) {
    if (Root* root = production.getComponent<Root>()) {
      // Close destroys the object itself, after the pages have undone their changes and the
      // production below has resumed. Destroying the object directly would skip the close
      // callback.
      root->Close();
    } else {
      // Without a root there is nothing to undo, so the object is simply removed.
      engine::destroy(&production);
    }
  };
  // The close action runs when the production closes, or at once when none of that name can be
  // played. It does not run if the root is destroyed without Close, so a wave that waits for it
  // depends on a regular end.
  ZRMobManager::g_kServices.PlayProduction = [](const std::string& szName, std::function<void()> close) {
    // The returned root is ignored: the wave manager learns of the end only through the callback,
    // which is moved on because this function has no further use for it.
    Root::Play(szName, std::move(close));
  };
}

}  // namespace

// Registers the types and installs the links in one pass. The links are assignments, so where an
// entry is set twice the later one wins. They only store functions and call no page here, which is
// why they can stand between registrations in any order.
void registerTypes(engine::TypeRegistry& r) {
  // The base class is named so that the registry knows the relation. m_bTestmode, which the
  // IsTestmode link below reads, is not among the fields registered here.
  r.component<ZRMainGame>("ZRMainGame")
      .base<ZRBaseManager>()
      .message("OnExit", &ZRMainGame::OnExit)
      .field("m_bVibration", &ZRMainGame::m_bVibration)
      .field("m_bSoundOn", &ZRMainGame::m_bSoundOn)
      .field("m_bManagerTool", &ZRMainGame::m_bManagerTool)
      .field("m_bGuestLogin", &ZRMainGame::m_bGuestLogin)
      .field("m_bSelectIP", &ZRMainGame::m_bSelectIP)
      .field("m_szLocalIP", &ZRMainGame::m_szLocalIP);
  // Registered by name only, without members that data could set.
  r.component<StartGame>("StartGame");
  // registerPage and registerWindow return a builder like component does, so the page's own
  // members are chained on in the same way.
  registerPage<GameTitle>(r, "GameTitle")
      .field("m_gButton", &GameTitle::m_gButton)
      .field("m_kClickBtn", &GameTitle::m_kClickBtn)
      .field("m_kColor", &GameTitle::m_kColor)
      .field("m_kEndColor", &GameTitle::m_kEndColor)
      .field("fspeed", &GameTitle::fspeed)
      .field("m_gMyPlanet", &GameTitle::m_gMyPlanet)
      .message("OnPlay", &GameTitle::OnPlay)
      .message("play", &GameTitle::play)
      .routine("IRun", &GameTitle::IRun);
  registerWindow<NoticeBox>(r, "NoticeBox")
      .field("m_kTitle", &NoticeBox::m_kTitle)
      .field("m_kTitle2", &NoticeBox::m_kTitle2)
      .field("m_kText", &NoticeBox::m_kText)
      .field("m_kText2", &NoticeBox::m_kText2)
      .field("m_kDate", &NoticeBox::m_kDate)
      .field("m_kDate2", &NoticeBox::m_kDate2)
      .field("m_kGem", &NoticeBox::m_kGem)
      .field("m_View", &NoticeBox::m_View);
  // The login reply hands a due notice to the title page, whenever one exists.
  ZRSocketManager::g_kServices.ShowTitleNotice = [](int nType, const std::string& szTitle, const std::string& sztext,
                                                    const std::string& szDate, int Reward) {
    // If the title page does not exist when the reply comes, the notice is dropped; it is not kept
    // for later.
    if (GameTitle* title = GameTitle::Instance()) title->ShowNotice(nType, szTitle, sztext, szDate, Reward);
  };
  // The options' Google button comes back to the title.
  OptionDlg::g_kServices.OpenGameTitle = [] {
    // The missing page is logged here, unlike in most links, because the player pressed a button
    // and would otherwise see nothing happen without a trace.
    if (GameTitle* title = GameTitle::Instance()) {
      title->Open();
    } else {
      engine::log::warn("GameTitle: no title page in the scene");
    }
  };
  r.component<CheckReady>("CheckReady");
  // Some of these fields change during play and are also read through the links: m_fPastTime by
  // the group script's clock, m_bTargetViewON by the wave manager, which also writes it. Renaming
  // one therefore touches both the data and the service functions.
  registerPage<GamePlay>(r, "GamePlay")
      .field("m_bTutoMulti", &GamePlay::m_bTutoMulti)
      .field("m_kMultiSkyMat", &GamePlay::m_kMultiSkyMat)
      .field("m_gWar", &GamePlay::m_gWar)
      .field("m_gParming", &GamePlay::m_gParming)
      .field("m_gMulti", &GamePlay::m_gMulti)
      .field("m_gSingle", &GamePlay::m_gSingle)
      .field("m_gMission", &GamePlay::m_gMission)
      .field("m_kMissionText", &GamePlay::m_kMissionText)
      .field("m_CoolTime", &GamePlay::m_CoolTime)
      .field("m_gMusukbar", &GamePlay::m_gMusukbar)
      .field("m_MusukTime", &GamePlay::m_MusukTime)
      .field("m_kTimerPro", &GamePlay::m_kTimerPro)
      .field("m_bStarted", &GamePlay::m_bStarted)
      .field("m_nMaxTime", &GamePlay::m_nMaxTime)
      .field("m_bTargetViewON", &GamePlay::m_bTargetViewON)
      .field("m_kPercent", &GamePlay::m_kPercent)
      .field("m_bGamePlay", &GamePlay::m_bGamePlay)
      .field("m_fPastTime", &GamePlay::m_fPastTime)
      .field("m_gBomb", &GamePlay::m_gBomb)
      .field("m_BombCoolTime", &GamePlay::m_BombCoolTime)
      .field("m_fMax", &GamePlay::m_fMax)
      .field("m_kSlier", &GamePlay::m_kSlier)
      .field("m_gTarget", &GamePlay::m_gTarget)
      .field("m_gAutoObject", &GamePlay::m_gAutoObject)
      .field("m_gShoot", &GamePlay::m_gShoot)
      .field("m_kShootImage", &GamePlay::m_kShootImage)
      .field("m_gSelectShoot", &GamePlay::m_gSelectShoot)
      .message("OnShootClick", &GamePlay::OnShootClick)
      .message("OnCtrlValue", &GamePlay::OnCtrlValue)
      .message("OnTimeExtend", &GamePlay::OnTimeExtend)
      .message("OnRepair", &GamePlay::OnRepair)
      .message("OnMusuk", &GamePlay::OnMusuk)
      .message("OnYudotan", &GamePlay::OnYudotan)
      .message("OnAuto", &GamePlay::OnAuto)
      .message("ReShow", &GamePlay::ReShow)
      .message("ShowPVP", &GamePlay::ShowPVP)
      .message("GoParming", &GamePlay::GoParming)
      .message("NextStage", &GamePlay::NextStage)
      .message("GoStage", &GamePlay::GoStage)
      .message("GoStage2", &GamePlay::GoStage2)
      .message("BeginOpen", &GamePlay::BeginOpen)
      .message("OnReleaseAuto", &GamePlay::OnReleaseAuto)
      .message("ShowMultibyTuto", &GamePlay::ShowMultibyTuto)
      .message("TutoShow", &GamePlay::TutoShow)
      .message("TutoBeginOpen", &GamePlay::TutoBeginOpen)
      .message("TutoGameStart", &GamePlay::TutoGameStart)
      .message("GoStageByTuto", &GamePlay::GoStageByTuto)
      .routine("IPlay", &GamePlay::IPlay);
  // The in-stage helps' purchase box.
  registerWindow<AskBuydlg>(r, "AskBuydlg")
      .field("m_ktitle", &AskBuydlg::m_ktitle)
      .field("m_kMessage", &AskBuydlg::m_kMessage)
      .message("OnADBuy", &AskBuydlg::OnADBuy)
      .message("OnGemBuy", &AskBuydlg::OnGemBuy);
  // Several of these references are what the links hand out: m_gMobDir, m_gUIDir, m_gEUIDir and
  // m_gGameEnvDir. If the data leaves one empty, the matching link answers null, or skips that
  // root, although the hub itself exists.
  r.component<Game_App>("Game_App")
      .field("m_kInfoTest", &Game_App::m_kInfoTest)
      .field("m_gvisible", &Game_App::m_gvisible)
      .field("m_gUIDir", &Game_App::m_gUIDir)
      .field("m_gEUIDir", &Game_App::m_gEUIDir)
      .field("m_gGameEnvDir", &Game_App::m_gGameEnvDir)
      .field("m_gSelect", &Game_App::m_gSelect)
      .field("m_gMobDir", &Game_App::m_gMobDir)
      .field("m_gEffectCam", &Game_App::m_gEffectCam)
      .field("m_gCaptureCamera", &Game_App::m_gCaptureCamera)
      .field("Canvas_Window", &Game_App::Canvas_Window)
      .field("m_gMyCharacter", &Game_App::m_gMyCharacter)
      .field("m_gEnemyCharacter", &Game_App::m_gEnemyCharacter)
      .field("Test1", &Game_App::Test1)
      .field("Test2", &Game_App::Test2)
      .field("Test3", &Game_App::Test3)
      .field("FlagTime", &Game_App::FlagTime)
      .field("m_tTutoDir", &Game_App::m_tTutoDir)
      .field("m_gTutoHlep", &Game_App::m_gTutoHlep);
  // The tutorial's types are registered by functions of their own, so additions there do not touch
  // this list.
  registerTutorialSteps(r);
  registerTutorialScripts(r);
  // The scene hub's own object and its main UI root, and whether one is up.
  ZRGlobal::g_kServices.GetAppObject = []() -> engine::SceneObject* {
    Game_App* app = Game_App::instance();
    return app != nullptr ? &app->object() : nullptr;
  };
  // Null when there is no hub, and also when the hub is up but its UI root is not set.
  ZRGlobal::g_kServices.GetUIRoot = []() -> engine::SceneObject* {
    const Game_App* app = Game_App::instance();
    return app != nullptr ? app->m_gUIDir.get() : nullptr;
  };
  // Tests only whether the hub exists. It can be true while GetUIRoot still answers null.
  ZRLocalization::g_kServices.HasHub = [] { return Game_App::instance() != nullptr; };
  // A language change: the active labels under the main UI root, then under the second one,
  // translate their keys again; inactive ones do when they are next enabled. The tutorial steps
  // under them, inactive ones too, hide their objects until they run again.
  ZRLocalization::g_kServices.RefreshTexts = [] {
    // Without a hub there are no UI roots to search, so a language change then leaves this step
    // out.
    const Game_App* app = Game_App::instance();
    if (app == nullptr) return;
    for (engine::SceneObject* root : {app->m_gUIDir.get(), app->m_gEUIDir.get()}) {
      // One missing root must not stop the other from being refreshed, hence continue and not
      // return.
      if (root == nullptr) continue;
      // A label changes only its own text: the list is walked as taken.
      for (ZRText* text : root->getComponentsInChildren<ZRText>()) text->OnChange();
      // Hiding objects destroys none: the list is walked as taken.
      for (ShowHelp* step : root->getComponentsInChildren<ShowHelp>(true)) step->AllFalse();
    }
  };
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
  // The group counterpart of the wave manager's SetBossDie, with the same target and the same
  // silence when no page exists.
  ZRGroupAI::g_kServices.SetBossDie = [] {
    if (GamePlay* page = GamePlay::Instance()) page->SetBossDie();
  };
  // These two are handed over directly, without a function around them and without a null check at
  // this place. Any handling of a missing page has to be inside them.
  ZRGroupAI::g_kServices.Boss_OK = &GamePlay::Boss_OK;
  ZRGroupAI::g_kServices.MiddleBoss_OK = &GamePlay::MiddleBoss_OK;
  // The options refuse to open while the play page is open.
  OptionDlg::g_kServices.IsGamePlay = [] {
    const GamePlay* page = GamePlay::Instance();
    // The options ask whether the page is shown. The projectiles' and the face map's links of the
    // same name ask page->IsGamePlay() instead, so the options stay shut even when the page is
    // visible but no clock runs.
    return page != nullptr && page->IsShow();
  };
  // Empty means that there is no play page, which the script can tell apart from a clock standing
  // at 0 seconds.
  ZRGroupAI::g_kServices.GetPastTime = []() -> std::optional<float> {
    const GamePlay* page = GamePlay::Instance();
    if (page == nullptr) return std::nullopt;
    return page->m_fPastTime;
  };
  // This and the next call only fill service tables, so they do not depend on the types registered
  // before or after them.
  installMobServices();
  installWorldServices();
  // The map's selection is read through methods such as GetPlanetID and GetStageID in
  // registerWidgetReads, not through these fields.
  registerPage<Space_Map>(r, "Space_Map")
      .field("m_gTicket", &Space_Map::m_gTicket)
      .field("m_gPlanetCtrl", &Space_Map::m_gPlanetCtrl)
      .field("m_kButtons", &Space_Map::m_kButtons)
      .field("m_nMiriType", &Space_Map::m_nMiriType)
      .field("m_kInfoText", &Space_Map::m_kInfoText)
      .field("m_gMainUI", &Space_Map::m_gMainUI)
      .field("m_gMapUI", &Space_Map::m_gMapUI)
      .field("m_gUIPos", &Space_Map::m_gUIPos)
      .field("m_tPlanetInfo", &Space_Map::m_tPlanetInfo)
      .field("m_gTarget", &Space_Map::m_gTarget)
      .field("m_sztip", &Space_Map::m_sztip)
      .message("OnNowPlanet", &Space_Map::OnNowPlanet)
      .message("OnPlanet", &Space_Map::OnPlanet)
      .message("OnSola", &Space_Map::OnSola)
      .message("OnGalaxy", &Space_Map::OnGalaxy)
      .message("OnMultiPlanet", &Space_Map::OnMultiPlanet)
      .message("OnLeft", &Space_Map::OnLeft)
      .message("OnRight", &Space_Map::OnRight)
      .message("OnLeftPlanet", &Space_Map::OnLeftPlanet)
      .message("OnRightPlanet", &Space_Map::OnRightPlanet)
      .message("OnEnter", &Space_Map::OnEnter)
      .message("ReSetEnter", &Space_Map::ReSetEnter)
      .message("ShowAD", &Space_Map::ShowAD)
      .message("OnADDel", &Space_Map::OnADDel)
      .message("OnADReward", &Space_Map::OnADReward)
      .message("ClearMap", &Space_Map::ClearMap)
      .message("OnInfo", &Space_Map::OnInfo)
      .message("OnHideFaceInfo", &Space_Map::OnHideFaceInfo)
      .message("OnMove", &Space_Map::OnMove)
      .routine("ILoading", &Space_Map::ILoading);
  // The link's "GoHome" push and every return to the map reopen it.
  ZRSocketManager::g_kServices.ShowSpaceMap = [](int nMode) {
    // The mode is passed on unchanged. When the page is missing, the return is skipped with a
    // warning, because the player would otherwise be left where he was without any hint in the
    // log.
    if (Space_Map* map = Space_Map::Instance()) {
      map->Show(nMode);
    } else {
      engine::log::warn("Space_Map: no space map page in the scene; the return home is skipped");
    }
  };
  // The edit page is registered in three parts: the page, its controls and its palette.
  registerEditPage(r);
  registerEditControls(r);
  registerEditPalette(r);

  // A page with m_bCloseMainPage opens the space map when it closes.
  BaseUI::g_kServices.OpenSpaceMap = [] {
    // The result tells the closing page whether a map was really opened. False means that nothing
    // happened, and no warning is logged here.
    Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return false;
    // Open takes no mode, unlike the Show(nMode) used by the server link above.
    map->Open();
    return true;
  };

  // The position link takes its receive port from the player's id in a test build.
  ZRUdpManager::g_kServices.IsTestmode = [] {
    // Without the main game object the answer is false, so the link behaves as in a normal build.
    const ZRMainGame* game = ZRMainGame::Instance();
    return game != nullptr && game->m_bTestmode;
  };

  // The object movers that productions and scene objects carry.
  r.component<MoveObject>("MoveObject")
      .field("m_fLifetime", &MoveObject::m_fLifetime)
      .field("m_gStartObject", &MoveObject::m_gStartObject)
      .field("m_gEndObject", &MoveObject::m_gEndObject)
      .field("m_gTargetObject", &MoveObject::m_gTargetObject)
      .field("m_szStartObject", &MoveObject::m_szStartObject)
      .field("m_szEndObject", &MoveObject::m_szEndObject)
      .field("m_szTargetObject", &MoveObject::m_szTargetObject)
      .field("m_bLookTarget", &MoveObject::m_bLookTarget)
      .field("m_fSpeed", &MoveObject::m_fSpeed)
      .field("m_bRealtime", &MoveObject::m_bRealtime)
      .field("m_fRestDist", &MoveObject::m_fRestDist)
      .field("m_bHeroStop", &MoveObject::m_bHeroStop);
  // The followed object and the moved target each have two fields, a reference (m_g...) and a name
  // (m_sz...). Both forms are registered, so a template can use either.
  r.component<FollowMove>("FollowMove")
      .field("m_gFollowObject", &FollowMove::m_gFollowObject)
      .field("m_gTargetObject", &FollowMove::m_gTargetObject)
      .field("m_szFollowObject", &FollowMove::m_szFollowObject)
      .field("m_szTargetObject", &FollowMove::m_szTargetObject)
      .field("m_fSec", &FollowMove::m_fSec)
      .field("m_fMindist", &FollowMove::m_fMindist)
      .field("m_fSpeed", &FollowMove::m_fSpeed);
  // The start, end and target fields are named as in MoveObject, but each type has its own
  // registration, so a change to one does not reach the other.
  r.component<RotateObject>("RotateObject")
      .field("m_fLifetime", &RotateObject::m_fLifetime)
      .field("m_gStartObject", &RotateObject::m_gStartObject)
      .field("m_gEndObject", &RotateObject::m_gEndObject)
      .field("m_gTargetObject", &RotateObject::m_gTargetObject)
      .field("m_szStartObject", &RotateObject::m_szStartObject)
      .field("m_szEndObject", &RotateObject::m_szEndObject)
      .field("m_szTargetObject", &RotateObject::m_szTargetObject)
      .field("m_fSpeed", &RotateObject::m_fSpeed);

  // Adds the read links to the BaseUI table that already holds OpenSpaceMap from above. Because
  // entries are assigned singly, the earlier one survives.
  registerWidgetReads(r);
  // Also completes the wave manager's table with PlayProduction, which installMobServices leaves
  // unset, and gives the resource manager its begin and close hooks.
  registerProduction(r);
}

}  // namespace shell
