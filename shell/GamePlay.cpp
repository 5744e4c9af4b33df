/*
 * Runs a play from entry to exit: it picks one of four modes in m_nWType, waits for the block
 * face, sets up the page, runs the clock and win checks, and hands over to the result or back to
 * the space map. Most entries go through LoadMap, PlayIntro and IWaitFace to BeginOpen, which
 * starts the IPlay routine; EndRun and GoStage lead out again, and _Close undoes what the play
 * set. The globals g_bSingleGame and g_bWarmode, the stage record m_kStage and the kill count are
 * shared by these steps, so each entry has to set them before the run reads them. The multiplayer
 * entry adds two server replies, a room number and then the room's contents, and LeaveEntry takes
 * back its half-made state when either step cannot go on. Deferred callbacks hold a Ref to the
 * page and check it, since a reply, popup or tween can end after the page is gone.
 */
#include "shell/GamePlay.hpp"

#include <algorithm>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "shell/Analytics.hpp"
#include "shell/Game_App.hpp"
#include "shell/Space_Map.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"

using ZRVexalLib::ZRLib;

// Without a page the answer is false, so callers need no check of their own. The flag is set by
// ShowMultibyTuto and cleared by the next ShowMulti.
bool GamePlay::IsTutoMulti() {
  const GamePlay* page = Instance();
  return page != nullptr && page->m_bTutoMulti;
}

// Drones and the boss add to one count, and that count is what IPlay compares with the stage
// total. Raising it here is therefore what brings the boss out or wins a war stage.
void GamePlay::SetDieDrone() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

// The boss is the last kill KillsToWin asks for: with a total of 13, the drones bring the count to
// 12 and this call makes it 13.
void GamePlay::SetBossDie() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

// The message counter goes up even when there is no banner. The banner shrinks from four times its
// size to normal in one second, then slides to its resting place at the upper left in half a
// second. Every step looks the banner up again, as it may be destroyed between two tweens.
void GamePlay::StartWarMessage() {
  ++_WarMessageCount;
  engine::SceneObject* banner = m_gMission.get();
  if (banner == nullptr) return;
  engine::Transform& t = banner->transform();
  t.setLocalPosition({0.0f, 159.0f, 0.0f});
  t.setLocalScale({4.0f, 4.0f, 4.0f});
  engine::Ref<engine::SceneObject> ref(banner);
  engine::tween::scale(t, 1.0f, 1.0f)->onComplete([ref] {
    engine::SceneObject* b = ref.get();
    if (b == nullptr) return;
    engine::tween::moveLocal(b->transform(), {-727.0f, 253.2f, 0.0f}, 0.5f)->onComplete([ref] {
      engine::SceneObject* c = ref.get();
      if (c != nullptr) engine::tween::moveLocal(c->transform(), {-727.0f, 253.2f, 0.0f}, 4.0f);
    });
  });
}

// --- The multiplayer world ---

namespace {

// A dialog slot left empty: one warning, and the continuation it was to run runs now.
void Missing(const char* szWhat, const GamePlay::CBFunction& next = nullptr) {
  // The warning mentions a continuation only when one was passed. Running it at once keeps the
  // flow moving: a caller waiting for a popup's close would otherwise wait for good.
  engine::log::warn(std::string("GamePlay: no ") + szWhat + (next ? "; going on without it" : ""));
  if (next) next();
}

// For slots whose absence may simply be skipped with a warning. A slot that carries a continuation
// is tested by hand instead, so that Missing can run the continuation in its place.
template <class Slot, class... Args>
void Call(const Slot& slot, const char* szWhat, Args&&... args) {
  if (slot) {
    slot(std::forward<Args>(args)...);
  } else {
    Missing(szWhat);
  }
}

// The toast of a world entry that got no room.
constexpr const char* kNoRoomText = "멀티행성에 입장하지 못했습니다.";
// The quest that counts the players destroyed in the world.
constexpr int kMultiKillQuest = 10;

// Returns a reference into jData, or to one shared null value when jData is no object or lacks the
// key. The result is valid only as long as jData lives, and lookups can be nested or compared
// without a check.
const engine::Json& Member(const engine::Json& jData, const char* key) {
  static const engine::Json none;
  if (!jData.is_object()) return none;
  const auto it = jData.find(key);
  return it != jData.end() ? *it : none;
}

// An absent or null field reads as 0, so 0 cannot be told from "not sent". OnRoomNumber relies on
// this: a reply without a room number gives 0 and fails its test for at least 1.
std::int32_t IntOf(const engine::Json& jData, const char* key) {
  const engine::Json& v = Member(jData, key);
  return v.is_null() ? 0 : ZRLib::ConvertIntbyJson(&v);
}

}  // namespace

// First step of the multiplayer entry: it asks for a room and ends; OnRoomNumber, ReceiveWorldData
// and LoadMap carry on as the answers arrive. Single play is switched off and UDP started before
// the login check, which is why every way out from here on has to pass through LeaveEntry.
void GamePlay::ShowMulti() {
  m_bTutoMulti = false;
  ZRGlobal::g_bSingleGame = false;
  if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->StartUDP();
  Call(g_kServices.CloseInventory, "inventory dialog to close");
  ZRGlobal::g_bWarmode = false;
  HookInven();
  NSelectBomb(-1);
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || !link->IsLogin()) {
    // No room can be asked for, so no answer will come: the entry ends here.
    engine::log::info("GamePlay: not logged in; the multiplayer world is not entered");
    LeaveEntry();
    return;
  }
  // The reply comes later, so the callback keeps a Ref and drops the answer if the page no longer
  // exists.
  engine::Ref<GamePlay> self(this);
  link->AskRoomNumberWorld(
      1,
      [self](const engine::Json& jData) {
        if (GamePlay* page = self.get()) page->OnRoomNumber(jData);
      },
      "AskRoomNumberWorld");
  // The invincible flag stays on until the "Musuk" call fires, LeaveEntry ends it early, or
  // BeginOpen clears it during set-up, whichever comes first.
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = true;
  // A second entry restarts the invincible time.
  cancelCalls("Musuk");
  callLater([this] { Musuk(); }, kMusukTime, "Musuk");
}

// Enters the tutorial's world with one request instead of two: no room is asked for and the reply
// goes straight to ReceiveTutoWorld. Neither UDP nor g_bSingleGame is touched, so its early
// returns have nothing to take back and do not need LeaveEntry.
void GamePlay::ShowMultibyTuto() {
  m_bTutoMulti = true;
  // Single play stays on: the tutorial world sends no positions.
  Call(g_kServices.CloseInventory, "inventory dialog to close");
  ZRGlobal::g_bWarmode = false;
  HookInven();
  NSelectBomb(-1);
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("GamePlay: no server link; the tutorial world is not entered");
    return;
  }
  if (!link->IsLogin()) {
    // The request is not sent, so no reply will come.
    engine::log::info("GamePlay: not logged in; the tutorial world is not entered");
    return;
  }
  engine::Ref<GamePlay> self(this);
  link->ConnectWoarldbyTuto([self](const engine::Json& jData) {
    if (GamePlay* page = self.get()) page->ReceiveTutoWorld(jData);
  });
}

// Registers at most kMaxWorldUsers players, each with kTutoUserHP as the last health argument
// where ReceiveWorldData reads "NHP" from the reply. The mode becomes MULTI although g_bSingleGame
// is still true, so BeginOpen shows the single-play parts under the multiplayer sky.
void GamePlay::ReceiveTutoWorld(const engine::Json& jData) {
  const engine::Json& list = Member(jData, "UserList");
  ZRUserManager* users = ZRUserManager::Instance();
  if (list.is_array() && users != nullptr) {
    const std::size_t n = std::min(list.size(), kMaxWorldUsers);
    for (std::size_t i = 0; i < n; ++i) {
      const engine::Json& u = list[i];
      if (!u.is_object()) continue;
      const engine::Vec3 pos{static_cast<float>(IntOf(u, "X")), static_cast<float>(IntOf(u, "Y")),
                             static_cast<float>(IntOf(u, "Z"))};
      users->RegUser(IntOf(u, "Id"), IntOf(u, "Facker"), pos, IntOf(u, "HP"), kTutoUserHP);
    }
  }
  m_nWType = WTYPE::MULTI;
  LoadMap();
}

// Second step of the entry. A missing "Result" reads as null, which differs from "ok", so an
// incomplete reply is handled like a refusal.
void GamePlay::OnRoomNumber(const engine::Json& jData) {
  if (Member(jData, "Result") != "ok") {
    // No room: the player stays where the space map left them, outside the world.
    engine::log::info("GamePlay: no room in the multiplayer world");
    LeaveEntry();
    return;
  }
  const std::int32_t nRoom = IntOf(jData, "roomnumber");
  if (nRoom < 1) {
    // The value is dumped as it came, since it may be text or an object rather than a number. The
    // replace handler keeps invalid UTF-8 in it from throwing out of the log line.
    engine::log::warn("GamePlay: the room reply names no room (" +
                      Member(jData, "roomnumber").dump(-1, ' ', false, engine::Json::error_handler_t::replace) +
                      "); not joined");
    LeaveEntry();
    return;
  }
  ZRGlobal::m_nMultiRoomNumber = nRoom;
  // The login is tested again because time has passed since ShowMulti checked it. Without a login
  // the join would bring no answer, and the player would be left with the space map closed.
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || !link->IsLogin()) {
    engine::log::info("GamePlay: logged out before joining room " + std::to_string(nRoom));
    LeaveEntry();
    return;
  }
  engine::Ref<GamePlay> self(this);
  link->ConnectWorld(
      ZRGlobal::m_nMultiRoomNumber,
      [self](const engine::Json& jData) {
        if (GamePlay* page = self.get()) page->ReceiveWorldData(jData);
      },
      "ReceiveWorldData");
}

// Undoes ShowMulti when the world cannot be entered: single play back on, UDP closed, the
// invincible time ended. The page has not been opened at this point, so _Close does not run and
// cannot do this work.
void GamePlay::LeaveEntry() {
  ZRGlobal::g_bSingleGame = true;
  if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->CloseUDP();
  // The space map closed itself for the entry: the player gets it back, and a word why.
  if (NoticeMessage* toast = NoticeMessage::Instance()) toast->Show(ZRLib::Localize(kNoRoomText));
  // The pending call is cancelled first and its work done now; left alone, it could switch the
  // flag off in the middle of a later play.
  cancelCalls("Musuk");
  Musuk();
  if (Space_Map* map = Space_Map::Instance()) {
    map->Show(-1);
  } else {
    engine::log::warn("GamePlay: no space map to return to from the multiplayer entry");
  }
}

// Last reply of the entry. It fills the owners, the players and the removed blocks, and only then
// sets MULTI and calls LoadMap, whose MULTI branch leaves the user list alone while WAR and
// PARMING clear it.
void GamePlay::ReceiveWorldData(const engine::Json& jData) {
  // Unit owners, pairwise by index; owner 0 is none.
  if (ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) {
    owners->AddWorldOwners(Member(jData, "Ai"), Member(jData, "Owner"));
  }
  // The room's players: "Facker" 1 is a server bot.
  const engine::Json& list = Member(jData, "UserList");
  if (list.is_array()) {
    ZRUserManager* users = ZRUserManager::Instance();
    if (list.size() > kMaxWorldUsers) {
      engine::log::warn("GamePlay: the world reply lists " + std::to_string(list.size()) + " players; the first " +
                        std::to_string(kMaxWorldUsers) + " are taken");
    }
    // The count comes from the network, so it is capped: with a cap of 50, a list of 80 would
    // register the first 50 entries. Entries skipped further down still use up their place in the
    // cap.
    const std::size_t n = std::min(list.size(), kMaxWorldUsers);
    for (std::size_t i = 0; i < n && users != nullptr; ++i) {
      const engine::Json& u = list[i];
      if (!u.is_object()) {
        engine::log::warn("GamePlay: a world reply player entry is not an object; skipped");
        continue;
      }
      const std::int32_t x = IntOf(u, "X"), y = IntOf(u, "Y"), z = IntOf(u, "Z");
      // The position is tested as whole numbers before it becomes a Vec3, so a player far from
      // every face is not registered at all.
      if (!ZRFaceMap::NearAnyFace(x, y, z)) {
        engine::log::warn("GamePlay: a world reply player stands at (" + std::to_string(x) + ", " + std::to_string(y) +
                          ", " + std::to_string(z) + "), outside every face; skipped");
        continue;
      }
      const engine::Vec3 pos{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
      users->RegUser(IntOf(u, "Id"), IntOf(u, "Facker"), pos, IntOf(u, "HP"), IntOf(u, "NHP"));
    }
  }
  // The room's removed blocks; none without a block map.
  if (ZRFaceMap* face = ZRMapManager::SelectMap()) {
    const engine::Json& map = Member(jData, "BlockMap");
    if (map.is_binary()) {
      face->ServerBlock(map.get_binary());
    } else {
      // A reply without a binary block map still passes an empty one, so the face is told about
      // the room in either case.
      face->ServerBlock({});
    }
  }
  m_nWType = WTYPE::MULTI;
  LoadMap();
}

// Ends the invincible time. Called by the timer from ShowMulti and directly by LeaveEntry; a
// second call changes nothing.
void GamePlay::Musuk() {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;
}

// Count goes only into the kill counter. With Count 3 the counter rises by 3 while the daily
// progress and quest 10 each advance by 1; a negative Count adds 0.
void GamePlay::MultiKill(int Count) {
  if (ZRSocketManager::g_kServices.CheckUpdate) {
    ZRSocketManager::g_kServices.CheckUpdate(static_cast<int>(ZREnum::DAYMTYPE::MULTI), 1);
  }
  m_nMultiCount(m_nMultiCount() + std::max(Count, 0));
  // Each popup's own close counts one kill for quest 10.
  CBFunction quest = [] {
    if (g_kServices.CheckUpdateData) g_kServices.CheckUpdateData(kMultiKillQuest, 1);
  };
  // The quest callback is moved only inside the branch that has a popup, so the other branch still
  // holds it and can run it at once.
  if (ZRFakeUser::g_kServices.ShowMultiWin) {
    ZRFakeUser::g_kServices.ShowMultiWin(std::move(quest));
  } else {
    Missing("kill reward popup", quest);
  }
}

int GamePlay::GetMultiID() { return ZRGlobal::MULTIMAPID_1; }

// --- Stage set-up ---

namespace {

void ShowParts(const std::vector<engine::Ref<engine::SceneObject>>& parts, bool bShow) {
  for (const auto& part : parts) {
    if (engine::SceneObject* o = part.get()) o->setActive(bShow);
  }
}

void SetFill(const engine::Ref<engine::ui::Image>& image, float f) {
  if (engine::ui::Image* i = image.get()) i->fillAmount = f;
}

void SetFieldOfView() {
  if (engine::render::Camera* camera = engine::render::Camera::main()) camera->fieldOfView = 60.0f;
}

void ClearTurrets() {
  if (ZRTurretManager* turrets = ZRTurretManager::Instance()) turrets->Clear();
}

}  // namespace

// One kill for each of m_nCount1, plus one for the boss if m_nCount4 is above zero, whatever its
// size. With 12 and 1 the total is 13, with 12 and 3 it is still 13, and negative counts add
// nothing. IPlay and the kill display both use this, so they agree on the goal.
int GamePlay::KillsToWin(const ZRArrayManager::StageData& kStage) {
  return std::max(kStage.m_nCount1, 0) + (kStage.m_nCount4 > 0 ? 1 : 0);
}

// The part shared by the war, mining and PVP entries. It always means single play; the multiplayer
// entries set their own globals. No bomb is left selected from the play before.
void GamePlay::EnterStage(bool bWar) {
  ZRGlobal::g_bSingleGame = true;
  Call(g_kServices.CloseInventory, "inventory dialog to close");
  ZRGlobal::g_bWarmode = bWar;
  HookInven();
  NSelectBomb(-1);
}

// Assigning CBUpdateEvent replaces the handler that was there, so calling this at every entry does
// not stack up refreshes.
void GamePlay::HookInven() {
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) {
    engine::Ref<GamePlay> self(this);
    inven->CBUpdateEvent = [self] {
      if (GamePlay* page = self.get()) page->UpdateInven();
    };
  }
}

// m_nWType must be set before LoadMap, which branches on it. EnterStage comes after LoadMap, and
// the frame that IWaitFace lets pass first gives it time to set g_bWarmode before IPlay hands that
// value to the unit waves.
void GamePlay::Show(bool bWar) {
  if (engine::ui::Text* text = m_kMissionText.get()) text->setText(ZRLib::Localize("적 전투기를 모두 파괴하세요!"));
  m_nWType = bWar ? WTYPE::WAR : WTYPE::PARMING;
  ZRGlobal::g_bSingleGame = true;
  Call(g_kServices.CloseInventory, "inventory dialog to close");
  LoadMap();
  EnterStage(bWar);
}

void GamePlay::ReShow() {
  m_nWType = WTYPE::WAR;
  ZRGlobal::g_bSingleGame = true;
  Call(g_kServices.CloseInventory, "inventory dialog to close");
  // The face is still loaded: no intro.
  BeginOpen();
  EnterStage(true);
}

// Opens the page directly, without BeginOpen: no intro, no clock and no IPlay run belong to this
// entry.
void GamePlay::ShowPVP() {
  m_nWType = WTYPE::PVP;
  EnterStage(true);
  if (!IsShow()) Open();
}

// Offered by the result dialog after a won stage. The face just fought on is mined next, so there
// is no load and no intro, only the start popup.
void GamePlay::GoParming() {
  m_nWType = WTYPE::PARMING;
  ZRGlobal::g_bWarmode = false;
  ParmingStart();
}

// The old page is closed before the next stage is chosen. The stage number has to be stored before
// the intro, because BeginOpen reads it from the profile to fetch m_kStage.
void GamePlay::NextStage() {
  Call(g_kServices.CloseGard, "boost dialog to close");
  SetFieldOfView();
  m_bStarted = false;
  ClearTurrets();
  PageUI<GamePlay>::Close();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  // A missing profile gives 0 as well, so the return below also guards the use of profile after
  // it.
  const int nNext = profile != nullptr ? profile->GetNextStage() : 0;
  if (nNext == 0) return;  // every face of the planet is finished
  profile->m_nStageNumber = nNext;
  engine::Ref<GamePlay> self(this);
  PlayIntro("NextMap", [self] {
    if (GamePlay* page = self.get()) page->BeginOpen();
  });
}

// Runs on each inventory change while the hook is in place. The refresh slot is tested without a
// warning, as an absent dialog would otherwise fill the log.
void GamePlay::UpdateInven() {
  if (g_kServices.RefreshInventory) g_kServices.RefreshInventory();
  UpdateBomb();
}

// Shows the bomb that sorts first by CompareItem among the valid stacks; the stable sort keeps
// inventory order between equals. With no bombs the slot gets null, so it does not go on showing a
// stack that has been used up.
void GamePlay::UpdateBomb() {
  BombSlot* slot = m_gBomb.get();
  if (slot == nullptr) return;
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  std::vector<std::shared_ptr<ZRStruct::SLOTITEM>> bombs;
  if (inven != nullptr && data != nullptr) {
    for (const auto& item : inven->m_nInvenDB) {
      if (item && item->NItem() > 0 && data->GetItemData(item->NItem()).type == "폭탄") bombs.push_back(item);
    }
  }
  std::stable_sort(bombs.begin(), bombs.end(), [](const auto& a, const auto& b) { return CompareItem(*a, *b) < 0; });
  slot->UpdateData(bombs.empty() ? nullptr : bombs.front());
}

// Leads each mode to its intro and from there to BeginOpen, mining by way of its start popup. PVP
// does nothing here because ShowPVP opens the page itself.
void GamePlay::LoadMap() {
  engine::Ref<GamePlay> self(this);
  switch (m_nWType) {
    case WTYPE::WAR:
      if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
      PlayIntro("GamePlay", [self] {
        if (GamePlay* page = self.get()) page->BeginOpen();
      });
      break;
    case WTYPE::PARMING:
      if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
      PlayIntro("ParmingPlay", [self] {
        if (GamePlay* page = self.get()) page->ParmingStart();
      });
      break;
    case WTYPE::MULTI:
      // The world's face loads here, so the players the world reply registered outlast its load.
      if (ZRMapManager* map = ZRMapManager::Instance()) map->LoadMap(GetMultiID());
      PlayIntro("MultiPlay", [self] {
        if (GamePlay* page = self.get()) page->BeginOpen();
      });
      break;
    case WTYPE::PVP: break;
  }
}

// The continuation does not run straight from the intro's close: it goes through AfterFaceLoad, so
// that set-up starts on a face that has finished loading.
void GamePlay::PlayIntro(const char* szName, CBFunction next) {
  engine::Ref<GamePlay> self(this);
  CBFunction close = [self, next = std::move(next)] {
    if (GamePlay* page = self.get()) page->AfterFaceLoad(next);
  };
  ZRProductionRoot::Play(szName, std::move(close));
}

// An earlier wait is stopped first, so only the latest continuation runs and one page is not set
// up twice. If the page cannot run routines, the continuation runs now without waiting for the
// face.
void GamePlay::AfterFaceLoad(CBFunction next) {
  if (canRunRoutines()) {
    stopRoutine("IWaitFace");
    startRoutine(IWaitFace(std::move(next)), "IWaitFace");
  } else if (next) {
    next();
  }
}

// The callback is taken by value so that it lives in the coroutine across the waits.
engine::Routine GamePlay::IWaitFace(CBFunction next) {
  // A frame first: the entry that played the intro finishes its own steps before the set-up.
  co_await engine::nextFrame();
  for (;;) {
    // The face is looked up anew each frame, since the selected map can change during the load. A
    // missing face and a failed load also end the wait; otherwise the player would be stuck after
    // the intro.
    const ZRFaceMap* face = ZRMapManager::SelectMap();
    if (face == nullptr || face->IsLoadEndTask() || face->IsLoadFailed()) break;
    co_await engine::nextFrame();
  }
  if (next) next();
}

// BeginOpen is handed to the start popup as its callback; without a popup it runs immediately and
// mining begins.
void GamePlay::ParmingStart() {
  engine::Ref<GamePlay> self(this);
  CBFunction begin = [self] {
    if (GamePlay* page = self.get()) page->BeginOpen();
  };
  if (g_kServices.ShowParmingStart) {
    g_kServices.ShowParmingStart(std::move(begin));
  } else {
    Missing("mining start popup", begin);
  }
}

// Sets the page up for the mode in m_nWType and starts the run. It can be entered again while the
// page is shown, as after a won stage, so it resets everything the last play may have left:
// multipliers, automatic play, cooldown fills, kill count and panels.
void GamePlay::BeginOpen() {
  m_nTimeExtend = 0;
  ZRHero* hero = ZRHero::Instance();
  if (hero != nullptr) hero->m_bYudotan = ZRGlobal::g_bGameBegin() && m_nWType == WTYPE::WAR;
  if (engine::SceneObject* button = m_gAutoObject.get()) button->setActive(true);
  m_bAutoPlay = false;
  ZRGlobal::g_nBombMul = 1;
  ZRGlobal::g_nSpeedMul = 1;
  SetLogDB();
  if (ZRBgmManager* music = ZRBgmManager::Instance()) music->PlayWar();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Without a profile or the data tables the stage is an empty record rather than the one from the
  // last play.
  m_kStage =
      profile != nullptr && data != nullptr ? data->GetStageData(profile->m_nStageNumber) : ZRArrayManager::StageData{};
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;
  // All four groups are hidden before any is shown, because the page may still show those of the
  // previous mode.
  ShowParts(m_gWar, false);
  ShowParts(m_gParming, false);
  ShowParts(m_gMulti, false);
  ShowParts(m_gSingle, false);
  switch (m_nWType) {
    case WTYPE::MULTI:
      m_nMaxTime = ZRGlobal::MULTI_TIME;
      // _Close subtracts this time to report how long a mining play lasted.
      m_fStartUseTime = engine::Time::now();
      Call(g_kServices.ShowTempInven, "mining bag to show");
      engine::render::SceneLook::current().sky = m_kMultiSkyMat;
      break;
    case WTYPE::PARMING:
      ShowParts(m_gParming, true);
      m_nMaxTime = ZRGlobal::PARMING_TIME;
      m_fStartUseTime = engine::Time::now();
      Call(g_kServices.ShowTempInven, "mining bag to show");
      break;
    case WTYPE::WAR:
      ShowParts(m_gWar, true);
      m_nMaxTime = ZRGlobal::WAR_TIME;
      break;
    case WTYPE::PVP:
      break;
  }
  // Chosen by g_bSingleGame, not by the mode: the tutorial world is MULTI but keeps single play
  // on, so it gets m_gSingle and skips the quest step and the tip below.
  ShowParts(ZRGlobal::g_bSingleGame ? m_gSingle : m_gMulti, true);
  m_nKillCount(0);
  if (engine::ui::Text* text = m_kPercent.get()) text->setText("");
  SetFill(m_CoolTime, 0.0f);
  SetFill(m_MusukTime, 0.0f);
  if (engine::SceneObject* bar = m_gMusukbar.get()) bar->setActive(false);
  SetFill(m_BombCoolTime, 0.0f);
  UpdateBomb();
  if (!IsShow()) Open();
  if (hero != nullptr) {
    if (ZRAction* mover = hero->object().getComponent<ZRAction>()) mover->setEnabled(true);
  }
  // The ship is placed after the page is open and its mover enabled; IPlay then stops the mover so
  // that the run begins at rest.
  StartPlay();
  if (!ZRGlobal::g_bSingleGame) {
    Call(g_kServices.CheckUpdateData, "quest progress", 9, 1);
    if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
      tip->Show(ZRLib::Localize("멀티에서는 유도 타격이 안됩니다"), nullptr);
    } else {
      engine::log::warn("GamePlay: no tip banner for the multiplayer world's tip");
    }
  }
  if (m_nWType == WTYPE::PVP) return;
  // A run still going is stopped before the new one starts, as two clocks would both end the
  // stage.
  stopRoutine("IPlay");
  if (canRunRoutines()) {
    startRoutine(IPlay(), "IPlay");
  } else {
    engine::log::warn("GamePlay: the page cannot run routines; no stage run");
  }
  InitHeroBodyPos();
}

// Adds one usage code for each set-up: 101 war, 102 mining, 103 multiplayer, 104 PVP.
void GamePlay::SetLogDB() {
  int nCode = 0;
  switch (m_nWType) {
    case WTYPE::WAR:
      nCode = 101;
      break;
    case WTYPE::PARMING:
      nCode = 102;
      break;
    case WTYPE::MULTI:
      nCode = 103;
      break;
    case WTYPE::PVP:
      nCode = 104;
      break;
  }
  BaseUI::g_kOpenList.push_back(nCode);
}

// Restores the stored camera setting. The slider is set without notifying, so its change handler
// does not run. The target first glides to z 0 in two seconds, then to its share of m_fMax in one:
// a stored 0.5 ends halfway to m_fMax.
void GamePlay::InitHeroBodyPos() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  const float fValue = rt != nullptr ? rt->preferences().getFloat("CameraCtrl", 0.0f) : 0.0f;
  if (engine::ui::Slider* slider = m_kSlier.get()) slider->setValueWithoutNotify(fValue);
  engine::SceneObject* target = m_gTarget.get();
  if (target == nullptr) return;
  // Tweens from an earlier set-up would pull the same object elsewhere while the new sequence
  // runs.
  engine::tween::killTweensOf(*target);
  engine::tween::sequence()
      ->append(engine::tween::moveLocalZ(target->transform(), 0.0f, 2.0f))
      ->append(engine::tween::moveLocalZ(target->transform(), m_fMax * fValue, 1.0f));
}

// The sky is set after the base step so that the multiplayer one is what remains.
void GamePlay::EnvironmaenON() {
  PageUI<GamePlay>::EnvironmaenON();
  if (m_nWType == WTYPE::MULTI) engine::render::SceneLook::current().sky = m_kMultiSkyMat;
}

// Shared by the normal and the tutorial start. The ship is moved before it is shown, so it does
// not appear at its old place, and it turns to kStartLook last because the direction depends on
// the new position.
void GamePlay::PlaceHero(ZRHero& hero, const engine::Vec3& vPos) {
  hero.SetPos(vPos);
  ZRGlobal::g_bStopHeroCamera = false;
  ZRGlobal::g_bStopAI = false;
  hero.object().setActive(true);
  hero.Show(true);
  hero.SetBlockDeteting(true);
  hero.transform().lookAt(kStartLook);
}

void GamePlay::StartPlay() {
  if (ZRHero* hero = ZRHero::Instance()) {
    // The ship is kept between stages, so its target from the last one has to be dropped.
    hero->SetEnemy(nullptr);
    PlaceHero(*hero, kStartPos);
  } else {
    engine::log::warn("GamePlay: no player ship to place");
  }
  if (ZRMapManager* map = ZRMapManager::Instance()) map->ReStartMask();
}

// --- The stage run ---

engine::Routine GamePlay::IPlay() {
  ZRHero* hero = ZRHero::Instance();
  if (hero != nullptr) {
    if (ZRAction* mover = hero->object().getComponent<ZRAction>()) mover->Stop();
  }
  int nTotal = 0;
  int nEventRange = kEventRange;
  // One of the possible draws replaces the usual event range with a random one, so some mining
  // runs see events more or less often. The range sets the odds tested on each frame: a smaller
  // range means more frequent events.
  const int r = ZRLib::Random(1, 4);
  if (r == 1) nEventRange = ZRLib::Random(kEventRangeMin, kEventRangeMax);
  _nEventRange = nEventRange;
  DevLog(engine::text::format("rand ={0} : {1}", {r, nEventRange}));
  // A run started over replaces its unit group.
  if (engine::SceneObject* old = m_gMobManager.get()) engine::destroy(old);
  m_gMobManager = {};
  // The multiplayer world gets no unit group here, and its total stays 0; the win check below is
  // made only for WAR, so that 0 cannot end it.
  if (m_nWType != WTYPE::MULTI) {
    const Game_App* app = Game_App::instance();
    engine::Ref<engine::SceneObject> group =
        engine::SceneObject::create("GroupAI", app != nullptr ? app->m_gMobDir.get() : nullptr);
    group->transform().setLocalPosition(engine::Vec3::zero());
    m_gMobManager = group;
    ZRMobManager& waves = group->addComponent<ZRMobManager>();
    kMobManager = engine::Ref<ZRMobManager>(&waves);
    waves.Begin(m_kStage, ZRGlobal::g_bWarmode);
    nTotal = KillsToWin(m_kStage);
  }
  float fStart = engine::Time::now();
  m_bStarted = true;
  if (ShootCursor* cursor = ShootCursor::Instance()) cursor->AutoStart();
  co_await engine::nextFrame();

  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Asked only outside the tutorial; a missing profile counts as outside.
  if (m_nWType == WTYPE::PARMING && !(profile != nullptr && profile->m_bTuto)) {
    Call(g_kServices.ShowAskAutoParming, "automatic-mining question");
  }
  float fLeft = static_cast<float>(m_nMaxTime);
  bool bWon = false;
  // The run ends in three ways: the ship's health reaches zero, the time is up, or a war stage
  // reaches its kill total. Only the last sets bWon. For mining and multiplayer, running out of
  // time is the normal end.
  for (;;) {
    ZRGlobal::g_bStopHeroCamera = false;
    m_bGamePlay = true;
    if (ZRGlobal::g_GameStop) {
      // The clock stands still and resumes from the whole second below.
      m_nMaxTime = static_cast<int>(fLeft);
      fStart = engine::Time::now();
      co_await engine::nextFrame();
      continue;
    }
    // Looked up again on each pass, since the ship may be replaced or go away across the wait.
    // With no ship there is no death check and the clock alone ends the run.
    hero = ZRHero::Instance();
    if (hero != nullptr && hero->GetHP() <= 0.0f) break;
    // Limit minus elapsed time: a start at 100, a present time of 130 and a limit of 180 leave
    // 150.
    fLeft = fStart - engine::Time::now() + static_cast<float>(m_nMaxTime);
    if (fLeft <= 0.0f) break;
    m_fPastTime = fLeft;
    ShowClock(fLeft);
    co_await engine::nextFrame();

    if (m_nWType == WTYPE::PARMING) {
      if (!m_bAutoPlay && ZRLib::Random(0, nEventRange) == 1) {
        if (ZRMobManager* waves = kMobManager.get()) waves->MakeEvent();
      }
    } else if (m_nWType == WTYPE::WAR) {
      ZRMobManager* waves = kMobManager.get();
      // With a total of 13 this holds while the count is 12, on every frame until the boss's death
      // moves it on. A stage without a boss skips this, and its last drone wins it.
      if (m_kStage.m_nCount4 > 0 && m_nKillCount() == nTotal - 1 && waves != nullptr) waves->MakeBoss();
      // At or past the total: a stray report cannot make the stage unwinnable.
      if (m_nKillCount() >= nTotal) {
        bWon = true;
        break;
      }
    }
  }
  if (bWon) {
    // Nothing can kill the ship between the last kill and the result; EndRun switches the flag off
    // again.
    if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = true;
    co_await engine::seconds(kWinWait);
  }
  m_bGamePlay = false;
  co_await engine::seconds(kEndWait);
  EndRun(bWon);
}

// Below kRedClock seconds the text turns red, and white is set again otherwise, so a new run does
// not inherit the red.
void GamePlay::ShowClock(float fLeft) {
  engine::ui::Text* clock = m_kTimerPro.get();
  if (clock == nullptr) return;
  clock->setText(ZRLib::GetTimeString(fLeft));
  clock->color = fLeft < kRedClock ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

// Everything but war goes straight to GoStage. A won war stage is sent to the server and its
// result dialog waits for the reply in ReceiveData; a lost one shows the failure dialog, whose
// close leads to GoStage.
void GamePlay::EndRun(bool bSuccess) {
  // Destroying the group takes its ZRMobManager along, so no unit goes on fighting behind the
  // dialogs.
  if (engine::SceneObject* group = m_gMobManager.get()) engine::destroy(group);
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;
  m_gMobManager = {};
  if (m_nWType != WTYPE::WAR) {
    GoStage();
    return;
  }
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRHero* hero = ZRHero::Instance();
  const std::string szStage = std::to_string(profile != nullptr ? profile->m_nStageNumber : 0);
  const engine::services::AnalyticsParams params{
      {"Stage", szStage},
      {"HP", std::int64_t{hero != nullptr ? const_cast<ZRHero*>(hero)->GetMaxHP() : 0}},
      {"Result", std::string(bSuccess ? "Success" : "Fail")}};
  if (bSuccess) {
    ZRSocketManager* link = ZRSocketManager::Instance();
    engine::Ref<GamePlay> self(this);
    const bool bSent = link != nullptr && link->SendUpdateStage(
                                              m_kStage.m_nStage,
                                              [self](const engine::Json& jData) {
                                                if (GamePlay* page = self.get()) page->ReceiveData(jData);
                                              },
                                              "ReceiveData");
    if (!bSent) engine::log::warn("GamePlay: the won stage " + std::to_string(m_kStage.m_nStage) + " was not sent");
    if (engine::services::Analytics* a = ShellAnalytics()) a->levelEnd(szStage, params);
    return;
  }
  if (engine::services::Analytics* a = ShellAnalytics()) a->levelEnd(szStage, params);
  engine::Ref<GamePlay> self(this);
  CBFunction leave = [self] {
    if (GamePlay* page = self.get()) page->GoStage();
  };
  if (g_kServices.ShowFailStage) {
    g_kServices.ShowFailStage(std::move(leave));
  } else {
    Missing("failure dialog", leave);
  }
}

// The result dialog appears only after the server has accepted the stage. Its two callbacks choose
// what follows: mining on the same face, or the next stage.
void GamePlay::ReceiveData(const engine::Json& jData) {
  if (Member(jData, "Result") != "ok") {
    // The server kept the stage unconquered: back to the map rather than a finished page.
    engine::log::warn("GamePlay: the stage update was refused; back to the space map");
    if (NoticeMessage* toast = NoticeMessage::Instance())
      toast->Show(ZRLib::Localize("스테이지 결과를 저장하지 못했습니다."));
    GoStage();
    return;
  }
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
    const engine::Json& list = Member(jData, "StageList");
    // A reply without a list passes null rather than a pointer to a null value.
    profile->UpdateStageList(list.is_null() ? nullptr : &list);
  }
  engine::Ref<GamePlay> self(this);
  CBFunction mine = [self] {
    if (GamePlay* page = self.get()) page->GoParming();
  };
  CBFunction next = [self] {
    if (GamePlay* page = self.get()) page->NextStage();
  };
  if (g_kServices.ShowStageResult) {
    g_kServices.ShowStageResult(std::move(mine), std::move(next));
  } else {
    Missing("result dialog; back to the space map");
    GoStage();
  }
}

// Shows kills against the goal, for example "3/13", with a short punch of the text and its parent.
void GamePlay::UpdateWarInfo() {
  engine::ui::Text* text = m_kPercent.get();
  if (text == nullptr) return;
  text->setText(engine::text::format("{0}/{1}", {m_nKillCount(), KillsToWin(m_kStage)}));
  engine::Transform& t = text->transform();
  // Kills can come faster than the half-second punch. Stopping the old tween and resetting the
  // scale first keeps the new punch from starting at a swollen size and growing with each kill.
  engine::tween::killTweensOf(text->object());
  t.setLocalScale(engine::Vec3::one());
  engine::Ref<engine::SceneObject> ref(&text->object());
  engine::tween::punchScale(t, {1.5f, 1.5f, 1.5f}, 0.5f, 10, 1.0f)->onComplete([ref] {
    if (engine::SceneObject* o = ref.get()) o->transform().setLocalScale(engine::Vec3::one());
  });
  if (engine::SceneObject* parent = text->object().parent()) {
    engine::tween::killTweensOf(*parent);
    engine::tween::sequence()
        ->append(engine::tween::scale(parent->transform(), 3.0f, 0.24f))
        ->append(engine::tween::scale(parent->transform(), 1.0f, 0.1f));
  }
}

// --- The tutorial's stages ---

void GamePlay::TutoShow() {
  m_nWType = WTYPE::PARMING;
  ZRGlobal::g_bSingleGame = true;
  Call(g_kServices.CloseInventory, "inventory dialog to close");
  engine::Ref<GamePlay> self(this);
  PlayIntro("ParmingPlay", [self] {
    if (GamePlay* page = self.get()) page->TutoBeginOpen();
  });
  ZRGlobal::g_bWarmode = false;
  HookInven();
  NSelectBomb(-1);
}

// A shorter BeginOpen: same panels and resets, but no IPlay, so there is no clock and no unit
// wave. The stage goes on until GoStageByTuto ends it.
void GamePlay::TutoBeginOpen() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  m_kStage =
      profile != nullptr && data != nullptr ? data->GetStageData(profile->m_nStageNumber) : ZRArrayManager::StageData{};
  ShowParts(m_gWar, false);
  ShowParts(m_gParming, false);
  ShowParts(m_gMulti, false);
  ShowParts(m_gSingle, false);
  ShowParts(m_gParming, true);
  Call(g_kServices.ShowTempInven, "mining bag to show");
  ShowParts(m_gSingle, true);
  m_nKillCount(0);
  if (engine::ui::Text* text = m_kPercent.get()) text->setText("");
  SetFill(m_CoolTime, 0.0f);
  SetFill(m_BombCoolTime, 0.0f);
  UpdateBomb();
  if (!IsShow()) Open();
  if (ZRHero* hero = ZRHero::Instance()) {
    if (ZRAction* mover = hero->object().getComponent<ZRAction>()) mover->setEnabled(true);
    PlaceHero(*hero, kTutoStartPos);
  } else {
    engine::log::warn("GamePlay: no player ship to place in the tutorial stage");
  }
  // Cancelling first keeps a repeated set-up from starting the tutorial twice; _Close cancels the
  // call too if the player leaves early.
  cancelCalls("TutoGameStart");
  callLater([this] { TutoGameStart(); }, kTutoStartWait, "TutoGameStart");
}

// Clean-up common to both ways back to the map. It does not close the page, so callers follow it
// with Close.
void GamePlay::EndStage() {
  Call(g_kServices.CloseGard, "boost dialog to close");
  SetFieldOfView();
  m_bStarted = false;
  ClearTurrets();
  if (ZRHero* hero = ZRHero::Instance()) hero->Show(false);
  BaseUI::CloseTempInven();
}

void GamePlay::GoStageByTuto() {
  EndStage();
  Close();
  if (Space_Map* map = Space_Map::Instance()) {
    map->Show(0);
  } else {
    engine::log::warn("GamePlay: no space map page to return to from the tutorial stage");
  }
}

// --- Leaving ---

void GamePlay::GoStage() {
  if (Space_Map* map = Space_Map::Instance()) map->ResetUI();
  EndStage();
  // Kept before the page closes and the callbacks run, so the save at the end goes by the mode
  // that was actually played.
  const WTYPE mode = m_nWType;
  Close();
  OnReleaseAuto();
  if (ZRGlobal::g_bWarmode) {
    GoStage2();
    return;
  }
  engine::Ref<GamePlay> self(this);
  CBFunction back = [self] {
    if (GamePlay* page = self.get()) page->GoStage2();
  };
  if (g_kServices.ShowParmingEnd) {
    g_kServices.ShowParmingEnd(std::move(back));
  } else {
    Missing("mining-end window", back);
  }
  // Only a mining face keeps its removed cells: the shared world's are the server's and must not
  // replace the stage's own.
  if (mode == WTYPE::PARMING) {
    if (ZRFaceMap* face = ZRMapManager::SelectMap()) face->SaveDelData();
  }
}

// Second half of GoStage, split off so that the mining-end window can run it on its close.
void GamePlay::GoStage2() {
  Space_Map* map = Space_Map::Instance();
  if (map == nullptr) {
    engine::log::warn("GamePlay: no space map page to return to");
    return;
  }
  map->ResetUI();
  map->Show(-1);
}

// Ends automatic mining on both sides, the page's flag and the ship's own routine, and brings the
// button back for the next play.
void GamePlay::OnReleaseAuto() {
  if (engine::SceneObject* button = m_gAutoObject.get()) button->setActive(true);
  m_bAutoPlay = false;
  if (ZRHero* hero = ZRHero::Instance()) hero->StopAIParming();
}

// --- The end of a play ---

void GamePlay::_Close() {
  ZRGlobal::g_nBombMul = 1;
  ZRGlobal::g_nSpeedMul = 1;
  m_nMultiCount(0);
  // The run stops with the page: nothing is in play any more, not even a tutorial start due.
  m_bGamePlay = false;
  cancelCalls("TutoGameStart");
  if (engine::SceneObject* group = m_gMobManager.get()) engine::destroy(group);
  m_gMobManager = {};
  if (g_kServices.CloseParmingStart) g_kServices.CloseParmingStart();
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) resources->CloseTempDir();
  ZRSocketManager* link = ZRSocketManager::Instance();
  // The flag tells whether a world is being left, so it is read before it is set back. Leaving a
  // world tells the server and closes UDP; a mining play reports its seconds instead, and the
  // tutorial world does neither.
  if (!ZRGlobal::g_bSingleGame) {
    if (link != nullptr) link->SendWorldClose();
    ZRGlobal::g_bSingleGame = true;
    if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->CloseUDP();
  } else if (m_nWType == WTYPE::PARMING && link != nullptr) {
    link->SendUseGamePlay(static_cast<double>(engine::Time::now() - m_fStartUseTime));
  }
  // Players registered for the world must not remain for the next stage.
  if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
  if (ZRHero* hero = ZRHero::Instance()) hero->SetBlockDeteting(false);
  if (link != nullptr) link->SendFirstData(m_nWType == WTYPE::WAR ? 1 : 2);
  PageUI<GamePlay>::_Close();
}
