#include "app/netsession/NetSession.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script/HeadlessRun.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRMainGame.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "world/controls/ZRKeyboard.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace netsession {

namespace {

using script::FindActive;
using script::WallSeconds;
std::function<bool(const std::vector<ZRStruct::MAPBLOCK>&)> g_kSendUserBlock;
// How far the ship may stray from its start in the later passes of the path before it turns back.
constexpr float kHomeRadius = 40.0f;
// The share of the play time at which the bomb slot is pressed, and how far ahead of the ship
// the bomb is dropped on the ground.
constexpr double kBombAt = 0.15;
constexpr float kBombAhead = 12.0f;

engine::input::InputInjector& Inject() { return engine::Runtime::current().input().injector(); }

std::string F1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// The play page is open in the multiplayer world.
bool InWorld() {
  const GamePlay* play = GamePlay::Instance();
  return play != nullptr && play->IsMultiPlay();
}

ZRObject* Bot(int nID) {
  const ZRUserManager* users = ZRUserManager::Instance();
  return users != nullptr ? users->GetUser(nID) : nullptr;
}

int HeldCount(int nItem) {
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  return inven != nullptr ? inven->GetItemTotalCount(nItem) : 0;
}

// The inventory slot the stage run binds to the bomb slot: of the slots holding a "폭탄" item,
// the one with the highest item id (the first of equals in inventory order); none without one.
std::shared_ptr<ZRStruct::SLOTITEM> FirstBomb() {
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (inven == nullptr || data == nullptr) return nullptr;
  std::shared_ptr<ZRStruct::SLOTITEM> first;
  for (const auto& slot : inven->m_nInvenDB) {
    if (slot == nullptr || slot->NItem() == 0 || data->GetItemData(slot->NItem()).type != "폭탄") continue;
    if (first == nullptr || slot->NItem() > first->NItem()) first = slot;
  }
  return first;
}

// The count the bomb slot shows; -1 without its text.
int ShownCount(const BombSlot& slot) {
  const engine::ui::Text* count = slot.m_kBombCount.get();
  return count != nullptr ? std::atoi(count->text().c_str()) : -1;
}

// The ground kBombAhead cells ahead of the ship, inside the face: where the player taps.
Vec3 GroundAhead(const ZRHero& hero) {
  Vec3 at = hero.transform().position() + hero.transform().forward() * kBombAhead;
  at.x = std::clamp(at.x, 1.0f, 254.0f);
  at.z = std::clamp(at.z, 1.0f, 254.0f);
  ZRFaceMap* face = ZRMapManager::SelectMap();
  at.y = face != nullptr ? static_cast<float>(face->GetHeight(static_cast<int>(at.x), static_cast<int>(at.z))) : 0.0f;
  return at;
}

}  // namespace

engine::Json NetSessionReport::ToJson(int nErrorLines) const {
  engine::Json j = engine::Json::object();
  j["connectSeconds"] = fConnectSeconds;
  j["loginSeconds"] = fLoginSeconds;
  j["consentBox"] = bConsentBox;
  j["storedAccount"] = bStoredAccount;
  j["loginType"] = szLoginType;
  engine::Json sheets = engine::Json::array();
  for (const auto& [name, version] : kSheets) sheets.push_back({{"name", name}, {"version", version}});
  j["sheetsTakenOver"] = sheets;
  engine::Json cells = engine::Json::object();
  for (const auto& [key, value] : kCells) cells[key] = value;
  j["cells"] = cells;
  j["worldEntered"] = bWorldEntered;
  j["worldSeconds"] = fWorldSeconds;
  j["remoteShips"] = std::vector<int>(kRemoteShips.begin(), kRemoteShips.end());
  j["bots"] = std::vector<int>(kBots.begin(), kBots.end());
  j["ownedUnits"] = std::vector<int>(kOwners.begin(), kOwners.end());
  j["ownerEntries"] = nOwnerEntries;
  j["datagramsSent"] = nDatagramsSent;
  j["datagramsApplied"] = nDatagramsApplied;
  j["remoteMoves"] = nRemoteMoves;
  j["botMoves"] = nBotMoves;
  j["shots"] = nShots;
  j["botTarget"] = nBotTarget;
  j["botHPBefore"] = fBotHPBefore;
  j["botHPAfter"] = fBotHPAfter;
  j["damagePushes"] = nDamagePushes;
  j["bombItem"] = nBombItem;
  j["bombsBefore"] = nBombsBefore;
  j["bombsAfter"] = nBombsAfter;
  j["bombsUsed"] = nBombsUsed;
  j["blocksSent"] = nBlocksSent;
  j["blockMapCells"] = nBlockMapCells;
  j["paused"] = bPaused;
  j["reconnected"] = bReconnected;
  j["leftWorld"] = bLeftWorld;
  j["finished"] = bFinished;
  j["playFrames"] = nPlayFrames;
  j["playSeconds"] = fPlaySeconds;
  j["meanFrameMs"] = fMeanFrameMs;
  j["worstFrameMs"] = fWorstFrameMs;
  j["errors"] = kErrors;
  j["errorLines"] = nErrorLines;
  return j;
}

std::string NetSessionReport::ToText(int nErrorLines) const {
  // Sheet names, cells and the server's texts may hold anything.
  return ToJson(nErrorLines).dump(2, ' ', false, engine::Json::error_handler_t::replace);
}

void NetSession::onWake() {
  m_fPhaseWall = WallSeconds();
  script::IdleWhileReplyPending();
  // The country lookup of a new player's profile answers from here.
  script::InstallLocalWeb();
  // The face's terrain edits are counted as the link takes them.
  g_kSendUserBlock = ZRFaceMap::g_kServices.SendUserBlock;
  ZRFaceMap::g_kServices.SendUserBlock = [this](const std::vector<ZRStruct::MAPBLOCK>& kList) {
    const bool taken = g_kSendUserBlock && g_kSendUserBlock(kList);
    if (taken && m_pReport != nullptr) m_pReport->nBlocksSent += kList.size();
    return taken;
  };
}

void NetSession::onDestroy() {
  ZRFaceMap::g_kServices.SendUserBlock = std::move(g_kSendUserBlock);
  g_kSendUserBlock = nullptr;
  script::RemoveLocalWeb();
}

double NetSession::PhaseWall() const { return WallSeconds() - m_fPhaseWall; }

void NetSession::Next(Phase e) {
  m_ePhase = e;
  m_fPhaseWall = WallSeconds();
}

void NetSession::Fail(const std::string& szWhy) {
  engine::log::error("net session: " + szWhy);
  if (m_pReport != nullptr) m_pReport->kErrors.push_back(szWhy);
  m_ePhase = Phase::Done;
  ZRMainGame::Quit(1);
}

void NetSession::onUpdate() {
  if (m_pReport == nullptr) return;
  if (!m_bStarted) {
    // The start step has loaded the preferences; the login starts once the server greets.
    m_bStarted = true;
    m_pReport->szLoginType = ZRMainGame::GetLoginType();
    m_pReport->bStoredAccount = m_pReport->szLoginType != "None";
    if (const ZRHeroManager* profile = ZRHeroManager::Instance()) {
      script::AnswerCountry(profile->m_szCountryURL);
    }
  }
  if (m_ePhase != Phase::Done) Observe();
  switch (m_ePhase) {
    case Phase::Connect: ConnectFrame(); break;
    case Phase::Login: LoginFrame(); break;
    case Phase::Enter: EnterFrame(); break;
    case Phase::Spawn: SpawnFrame(); break;
    case Phase::Play: PlayFrame(); break;
    case Phase::Leave: LeaveFrame(); break;
    case Phase::Done: break;
  }
}

void NetSession::ConnectFrame() {
  const ZRSocketManager* link = ZRSocketManager::Instance();
  if (link != nullptr && link->m_bConnected) {
    m_pReport->fConnectSeconds = WallSeconds();
    engine::log::info("net session: connected after " + F1(m_pReport->fConnectSeconds) + " s");
    Next(Phase::Login);
    return;
  }
  if (PhaseWall() > m_kSettings.fWaitLimit) Fail("the game server did not greet within " + F1(m_kSettings.fWaitLimit) + " s");
}

void NetSession::LoginFrame() {
  // The first start asks for the terms consent; the player ticks both agreements.
  if (ServiceDialogBox* box = ServiceDialogBox::Instance(); box != nullptr && box->IsShow()) {
    m_pReport->bConsentBox = true;
    engine::ui::EventRouter& router = engine::Runtime::current().ui().router();
    for (auto [name, pressed] : {std::pair{"Agree1", &m_bPressed1}, std::pair{"Agree2", &m_bPressed2}}) {
      if (*pressed) continue;
      if (SceneObject* button = FindActive(box->object(), name)) {
        *pressed = router.click(*button);
        if (*pressed) engine::log::info(std::string("net session: the consent box's \"") + name + "\" pressed");
        break;  // one press a frame
      }
    }
  }
  const ZRSocketManager* link = ZRSocketManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  if (link != nullptr && link->IsLogin() && hero != nullptr && hero->IsLoad() && hero->m_nID != 0) {
    m_pReport->fLoginSeconds = WallSeconds();
    m_pReport->szLoginType = ZRMainGame::GetLoginType();
    engine::log::info("net session: logged in as user " + std::to_string(hero->m_nID) + " (" +
                      m_pReport->szLoginType + ") after " + F1(m_pReport->fLoginSeconds) + " s");
    ReadCells();
    GamePlay* play = GamePlay::Instance();
    if (play == nullptr) {
      Fail("the game scene has no play page");
      return;
    }
    Next(Phase::Enter);
    play->ShowMulti();
    return;
  }
  if (PhaseWall() > m_kSettings.fWaitLimit) Fail("the login did not end within " + F1(m_kSettings.fWaitLimit) + " s");
}

void NetSession::ReadCells() {
  const ZRTableManager* tables = ZRTableManager::Instance();
  if (tables == nullptr) return;
  for (const auto& [name, version] : tables->ServerVersions()) m_pReport->kSheets.emplace_back(name, version);
  std::sort(m_pReport->kSheets.begin(), m_pReport->kSheets.end());
  for (const CellProbe& c : m_kSettings.kCells) {
    m_pReport->kCells[c.szSheet + ":" + std::to_string(c.nKey) + ":" + c.szColumn] =
        tables->GetTable(c.szSheet, c.szColumn, c.nKey);
  }
}

void NetSession::EnterFrame() {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  const GamePlay* play = GamePlay::Instance();
  if (InWorld() && play->m_bStarted && face != nullptr && face->IsLoadEndTask()) {
    m_pReport->bWorldEntered = true;
    m_pReport->fWorldSeconds = PhaseWall();
    m_pReport->nBlockMapCells =
        face->m_bServerBlock ? static_cast<int>(std::count_if(face->m_bServerBlock->begin(), face->m_bServerBlock->end(),
                                                              [](std::uint8_t b) { return b != 0; }))
                             : 0;
    engine::log::info("net session: in the world after " + F1(m_pReport->fWorldSeconds) + " s");
    Next(Phase::Spawn);
    return;
  }
  if (face != nullptr && face->IsLoadFailed()) {
    Fail("the world's face did not load");
    return;
  }
  if (PhaseWall() > m_kSettings.fWaitLimit) Fail("the world was not entered within " + F1(m_kSettings.fWaitLimit) + " s");
}

void NetSession::SpawnFrame() {
  // The set-up has put the ship at its spawn point.
  const ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) {
    Fail("the ship went away before play");
    return;
  }
  const Vec3 start = hero->transform().position();
  m_vStart = start;
  // The play page's keyboard controls and bomb slot, until its head-up parts bring them.
  if (object().getComponent<ZRKeyboard>() == nullptr) object().addComponent<ZRKeyboard>();
  PlaceBombSlot();
  m_fPlayStart = engine::Time::now();
  engine::log::info("net session: the ship starts at (" + F1(start.x) + ", " + F1(start.y) + ", " + F1(start.z) +
                    ") for " + F1(m_kSettings.fGameSeconds) + " s of game time");
  Next(Phase::Play);
}

void NetSession::Observe() {
  NetSessionReport& r = *m_pReport;
  if (const ZRUdpManager* udp = ZRUdpManager::Instance()) {
    r.nDatagramsSent = udp->m_nSentCount;
    r.nDatagramsApplied = udp->m_nAppliedCount;
  }
  if (const ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) {
    r.nOwnerEntries = std::max(r.nOwnerEntries, static_cast<int>(owners->m_kOwnerList.size()));
    for (const auto& [unit, owner] : owners->m_kOwnerList) {
      if (owners->IsMyOwner(unit)) r.kOwners.insert(unit);
    }
  }
  if (const ZRHero* hero = ZRHero::Instance()) r.nShots = hero->m_nShootCount;
  const ZRUserManager* users = ZRUserManager::Instance();
  if (users == nullptr) return;
  std::vector<std::pair<int, Vec3>> now;
  for (const auto& [id, ref] : users->m_kList) {
    ZRObject* o = ref.get();
    if (o == nullptr) continue;
    const bool bot = o->object().getComponent<ZRFakeUser>() != nullptr;
    (bot ? r.kBots : r.kRemoteShips).insert(id);
    const Vec3 p = o->transform().position();
    now.emplace_back(id, p);
    for (const auto& [was, at] : m_kLastPos) {
      if (was == id && (at - p).magnitude() > 1e-3f) {
        ++(bot ? r.nBotMoves : r.nRemoteMoves);
      }
    }
    if (bot && id == r.nBotTarget && m_bShot) {
      const int hp = static_cast<int>(o->GetHP());
      if (m_nLastBotHP >= 0 && hp < m_nLastBotHP) ++r.nDamagePushes;
      m_nLastBotHP = hp;
      r.fBotHPAfter = o->GetHP();
    }
  }
  m_kLastPos = std::move(now);
}

void NetSession::PlayFrame() {
  NetSessionReport& r = *m_pReport;
  const double t = engine::Time::now() - m_fPlayStart;
  if (r.nPlayFrames > 0) {
    r.fWorstFrameMs = std::max(r.fWorstFrameMs, script::FrameMs());
    r.fMeanFrameMs += (script::FrameMs() - r.fMeanFrameMs) / r.nPlayFrames;
  }
  ++r.nPlayFrames;
  r.fPlaySeconds = t;

  if (m_kSettings.fPauseAt >= 0.0 && !m_bPauseSent && t >= m_kSettings.fPauseAt) {
    m_bPauseSent = true;
    r.bPaused = true;
    engine::log::info("net session: the app pauses in the world");
    engine::Runtime::current().injectAppEvent(engine::Runtime::AppEvent::Pause);
    engine::Runtime::current().injectAppEvent(engine::Runtime::AppEvent::Resume);
    return;
  }
  if (m_bPauseSent) {
    // The reconnect leaves the world; the run ends once the link counts as logged in again.
    const ZRSocketManager* link = ZRSocketManager::Instance();
    if (!InWorld()) r.bLeftWorld = true;
    if (r.bLeftWorld && link != nullptr && link->IsLogin() && link->m_bReconnected && !r.bReconnected) {
      r.bReconnected = true;
      m_fReconnectedAt = t;
      engine::log::info("net session: logged in again after the pause, out of the world");
    }
    // The run stays until the ping cycle's next pass (10 s after the greeting) has sent the new
    // connection's first request, which takes the user by its id.
    if (r.bReconnected && t - m_fReconnectedAt >= 10.5) {
      r.bFinished = true;
      Next(Phase::Done);
      ZRMainGame::Quit(0);
      return;
    }
    if (!r.bReconnected && t - m_kSettings.fPauseAt > m_kSettings.fWaitLimit) Fail("the reconnect after the pause did not end");
    return;
  }

  Steer(t);
  const int second = static_cast<int>(t + 1e-6);
  if (second > m_nLastSecond) {
    m_nLastSecond = second;
    Progress(second);
  }
  BombFrame(t);
  if (m_ePhase != Phase::Play) return;
  // The play ends once the inventory's upload has taken the bomb's use to the server.
  if (t + 1e-6 >= m_kSettings.fGameSeconds && BombUploadPending()) {
    if (t - m_kSettings.fGameSeconds > m_kSettings.fWaitLimit) Fail("the bomb's use was not uploaded");
    return;
  }
  if (t + 1e-6 >= m_kSettings.fGameSeconds) {
    for (auto key : {engine::input::Key::W, engine::input::Key::A, engine::input::Key::D}) Inject().keyUp(key);
    r.bFinished = true;
    engine::log::info("net session: " + F1(t) + " s flown; the play ends");
    if (GamePlay* play = GamePlay::Instance()) play->GoStage();
    Next(Phase::Leave);
  }
}

// The scripted path, by the share f of the play time: forward until f 0.25 (over the peer's
// square toward the bot), a right turn to 0.4 and a left one to 0.5, then turning toward the bot
// and the shot at 0.6, forward again from 0.7 to 0.8 and a slow right turn to the end. The keys
// go through the input injector as a player's keyboard would press them.
int NetSession::CycleOf(double t) const {
  return m_kSettings.fCycleSeconds > 0.0 ? static_cast<int>(t / m_kSettings.fCycleSeconds) : 0;
}

double NetSession::ShareOf(double t) const {
  if (m_kSettings.fCycleSeconds <= 0.0) return t / std::max(m_kSettings.fGameSeconds, 1e-3);
  return (t - CycleOf(t) * m_kSettings.fCycleSeconds) / m_kSettings.fCycleSeconds;
}

void NetSession::Steer(double t) {
  using engine::input::Key;
  const double f = ShareOf(t);
  const bool forward = f < 0.25 || (f >= 0.7 && f < 0.8);
  if (forward != m_bForward) {
    if (forward) {
      Inject().keyDown(Key::W);
    } else {
      Inject().keyUp(Key::W);
    }
    m_bForward = forward;
  }
  int want = -1;
  if (f >= 0.25 && f < 0.4) {
    want = static_cast<int>(Key::D);
  } else if (f >= 0.4 && f < 0.5) {
    want = static_cast<int>(Key::A);
  } else if (f >= 0.5 && !m_bShot) {
    if (m_pReport->nBotTarget == 0 && !m_pReport->kBots.empty()) m_pReport->nBotTarget = *m_pReport->kBots.begin();
    const ZRHero* hero = ZRHero::Instance();
    const ZRObject* bot = Bot(m_pReport->nBotTarget);
    if (hero != nullptr && bot != nullptr) {
      const Vec3 to = bot->transform().position() - hero->transform().position();
      const Vec3 ahead = hero->transform().forward();
      const float side = ahead.z * to.x - ahead.x * to.z;  // > 0: the bot is to the right
      const float along = ahead.x * to.x + ahead.z * to.z;
      const float flat = std::sqrt(to.x * to.x + to.z * to.z);
      if (along < 0.0f || std::abs(side) > 0.1f * flat) want = static_cast<int>(side > 0.0f ? Key::D : Key::A);
    }
    if (f >= 0.6) ShootBot();
  } else if (f >= 0.8) {
    want = std::fmod(t, 2.0) < 0.5 ? static_cast<int>(Key::D) : -1;
  }
  // The later passes turn back toward the start whenever the ship has strayed too far.
  if (const ZRHero* hero = ZRHero::Instance(); hero != nullptr && CycleOf(t) > 0) {
    const Vec3 to = m_vStart - hero->transform().position();
    const Vec3 ahead = hero->transform().forward();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float side = ahead.z * to.x - ahead.x * to.z;
    const float along = ahead.x * to.x + ahead.z * to.z;
    if (flat > kHomeRadius && (along < 0.0f || std::abs(side) > 0.2f * flat)) {
      want = static_cast<int>(side > 0.0f ? Key::D : Key::A);
    }
  }
  if (want != m_nHeldKey) {
    if (m_nHeldKey >= 0) Inject().keyUp(static_cast<Key>(m_nHeldKey));
    if (want >= 0) Inject().keyDown(static_cast<Key>(want));
    m_nHeldKey = want;
  }
}

void NetSession::ShootBot() {
  m_bShot = true;
  ZRObject* bot = Bot(m_pReport->nBotTarget);
  ZRHero* hero = ZRHero::Instance();
  if (bot == nullptr || hero == nullptr) {
    Fail("no bot to shoot at");
    return;
  }
  // The fire button selects shooting: the bomb slot is unselected.
  if (BombSlot* slot = m_gBomb.get()) slot->UnSelect();
  m_pReport->fBotHPBefore = bot->GetHP();
  m_nLastBotHP = static_cast<int>(bot->GetHP());
  engine::log::info("net session: one shot at bot " + std::to_string(m_pReport->nBotTarget) + " (hp " +
                    F1(bot->GetHP()) + ")");
  // The player's shot at the bot, as the fire button fires at the aimed object.
  hero->Shoot(true, bot->GetHitPos(), &bot->object());
}

// The bomb slot with its selection mark and its count and level texts (a child of the session's
// object, which the slot hides while it has no bomb), bound as the stage run binds it.
void NetSession::PlaceBombSlot() {
  if (m_gBomb.get() != nullptr) return;
  engine::Ref<SceneObject> o = SceneObject::create("BombSlot", &object(), true);
  BombSlot& slot = o->addComponent<BombSlot>();
  engine::Ref<SceneObject> select = SceneObject::create("Select", o.get(), true);
  select->setActive(false);
  slot.m_gSelect = select;
  slot.m_kBombCount = &SceneObject::create("Count", o.get(), true)->addComponent<engine::ui::Text>();
  slot.m_kBombLevel = &SceneObject::create("Level", o.get(), true)->addComponent<engine::ui::Text>();
  m_gBomb = &slot;
  BindBomb();
  if (slot.m_kItem != nullptr) {
    m_pReport->nBombItem = slot.m_kItem->NItem();
    m_pReport->nBombsBefore = ShownCount(slot);
    engine::log::info("net session: the bomb slot holds " + std::to_string(m_pReport->nBombsBefore) + " of item " +
                      std::to_string(m_pReport->nBombItem));
  } else {
    engine::log::info("net session: no bomb in the inventory; the bomb slot stays hidden");
  }
}

void NetSession::BindBomb() {
  if (BombSlot* slot = m_gBomb.get()) slot->UpdateData(FirstBomb());
}

// At kBombAt of the play time the slot's button selects it (the stage run's selection); the next
// frame's tap on the ground ahead drops the bomb, as a tap on the world does while a bomb is
// selected, and the slot is bound again.
void NetSession::BombFrame(double t) {
  // Each pass of the path drops one.
  if (CycleOf(t) != m_nBombCycle) {
    m_nBombCycle = CycleOf(t);
    m_bBombDone = false;
    m_bBombSelected = false;
  }
  if (m_bBombDone || ShareOf(t) < kBombAt) return;
  BombSlot* slot = m_gBomb.get();
  const ZRHero* hero = ZRHero::Instance();
  if (slot == nullptr || slot->m_kItem == nullptr || hero == nullptr) {
    m_bBombDone = true;
    return;
  }
  if (!m_bBombSelected) {
    m_bBombSelected = true;
    slot->SelectBomb();
    return;
  }
  m_bBombDone = true;
  if (!slot->IsBomb()) {
    Fail("the selected bomb slot holds no bomb");
    return;
  }
  const int item = slot->m_kItem->NItem();
  const int held = HeldCount(item);
  m_kDroppedFrom = slot->m_kItem;
  const Vec3 at = GroundAhead(*hero);
  slot->OnBomb(at);
  BindBomb();
  NetSessionReport& r = *m_pReport;
  r.nBombsUsed += held - HeldCount(item);
  r.nBombsAfter = slot->m_kItem != nullptr && slot->m_kItem->NItem() == item ? ShownCount(*slot) : HeldCount(item);
  engine::log::info("net session: a bomb dropped at (" + F1(at.x) + ", " + F1(at.y) + ", " + F1(at.z) + "); " +
                    std::to_string(r.nBombsAfter) + " of item " + std::to_string(item) + " left");
}

bool NetSession::BombUploadPending() const { return m_kDroppedFrom != nullptr && m_kDroppedFrom->m_bUpdated; }

void NetSession::LeaveFrame() {
  if (!InWorld()) {
    m_pReport->bLeftWorld = true;
    engine::log::info("net session: out of the world; quitting");
    Next(Phase::Done);
    ZRMainGame::Quit(0);
    return;
  }
  if (PhaseWall() > m_kSettings.fWaitLimit) Fail("the world was not left within " + F1(m_kSettings.fWaitLimit) + " s");
}

void NetSession::Progress(int nSecond) {
  if (!m_kSettings.bProgress) return;
  const NetSessionReport& r = *m_pReport;
  const ZRHero* hero = ZRHero::Instance();
  const Vec3 p = hero != nullptr ? hero->transform().position() : Vec3::zero();
  std::printf(
      "net session %3ds frame %6lld ship (%6.1f, %5.1f, %6.1f) remote %zu bots %zu owned %zu sent %zu applied %zu "
      "shots %d frame %.3f ms\n",
      nSecond, static_cast<long long>(engine::Time::frameCount()), static_cast<double>(p.x), static_cast<double>(p.y),
      static_cast<double>(p.z), r.kRemoteShips.size(), r.kBots.size(), r.kOwners.size(), r.nDatagramsSent,
      r.nDatagramsApplied, r.nShots, script::FrameMs());
  std::fflush(stdout);
}

}  // namespace netsession
