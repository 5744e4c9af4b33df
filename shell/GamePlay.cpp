#include "shell/GamePlay.hpp"

#include <algorithm>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

bool GamePlay::IsTutoMulti() {
  const GamePlay* page = Instance();
  return page != nullptr && page->m_bTutoMulti;
}

void GamePlay::SetDieDrone() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

void GamePlay::SetBossDie() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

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

const engine::Json& Member(const engine::Json& jData, const char* key) {
  static const engine::Json none;
  if (!jData.is_object()) return none;
  const auto it = jData.find(key);
  return it != jData.end() ? *it : none;
}

std::int32_t IntOf(const engine::Json& jData, const char* key) {
  const engine::Json& v = Member(jData, key);
  return v.is_null() ? 0 : ZRLib::ConvertIntbyJson(&v);
}

}  // namespace

void GamePlay::ShowMulti() {
  m_bTutoMulti = false;
  ZRGlobal::g_bSingleGame = false;
  if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->StartUDP();
  // The inventory dialog, the inventory hook and the bomb selection come with the in-stage
  // controls and the dialogs.
  ZRGlobal::g_bWarmode = false;
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link != nullptr && link->IsLogin()) {
    engine::Ref<GamePlay> self(this);
    link->AskRoomNumberWorld(
        1,
        [self](const engine::Json& jData) {
          if (GamePlay* page = self.get()) page->OnRoomNumber(jData);
        },
        "AskRoomNumberWorld");
  } else {
    // No room can be asked for, so no answer will come: the entry ends here.
    engine::log::info("GamePlay: not logged in; the multiplayer world is not entered");
    LeaveEntry();
  }
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = true;
  // A second entry restarts the invincible time.
  cancelCalls("Musuk");
  callLater([this] { Musuk(); }, kMusukTime, "Musuk");
}

void GamePlay::ShowMultibyTuto() {
  m_bTutoMulti = true;
  // Single play stays on: the tutorial world sends no positions.
  ZRGlobal::g_bWarmode = false;
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("GamePlay: no server link; the tutorial world is not entered");
    return;
  }
  engine::Ref<GamePlay> self(this);
  link->ConnectWoarldbyTuto([self](const engine::Json& jData) {
    if (GamePlay* page = self.get()) page->ReceiveTutoWorld(jData);
  });
}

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
      users->RegUser(IntOf(u, "Id"), IntOf(u, "Facker"), pos, IntOf(u, "HP"), 20);
    }
  }
  m_nWType = WTYPE::MULTI;
  LoadMap();
}

void GamePlay::OnRoomNumber(const engine::Json& jData) {
  if (Member(jData, "Result") != "ok") {
    // No room: the player stays where the space map left them, outside the world.
    engine::log::info("GamePlay: no room in the multiplayer world");
    LeaveEntry();
    return;
  }
  const std::int32_t nRoom = IntOf(jData, "roomnumber");
  if (nRoom < 1) {
    engine::log::warn("GamePlay: the room reply names no room (" +
                      Member(jData, "roomnumber").dump(-1, ' ', false, engine::Json::error_handler_t::replace) +
                      "); not joined");
    LeaveEntry();
    return;
  }
  ZRGlobal::m_nMultiRoomNumber = nRoom;
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return;
  engine::Ref<GamePlay> self(this);
  link->ConnectWorld(
      ZRGlobal::m_nMultiRoomNumber,
      [self](const engine::Json& jData) {
        if (GamePlay* page = self.get()) page->ReceiveWorldData(jData);
      },
      "ReceiveWorldData");
}

void GamePlay::LeaveEntry() {
  ZRGlobal::g_bSingleGame = true;
  if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->CloseUDP();
}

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
    const std::size_t n = std::min(list.size(), kMaxWorldUsers);
    for (std::size_t i = 0; i < n && users != nullptr; ++i) {
      const engine::Json& u = list[i];
      if (!u.is_object()) {
        engine::log::warn("GamePlay: a world reply player entry is not an object; skipped");
        continue;
      }
      const std::int32_t x = IntOf(u, "X"), y = IntOf(u, "Y"), z = IntOf(u, "Z");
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
      face->ServerBlock({});
    }
  }
  m_nWType = WTYPE::MULTI;
  LoadMap();
}

void GamePlay::Musuk() {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;
}

void GamePlay::MultiKill(int Count) {
  if (ZRSocketManager::g_kServices.CheckUpdate) {
    ZRSocketManager::g_kServices.CheckUpdate(static_cast<int>(ZREnum::DAYMTYPE::MULTI), 1);
  }
  m_nMultiCount(m_nMultiCount() + std::max(Count, 0));
  // The popup's close counts quest 10 once the quests take progress.
  if (ZRFakeUser::g_kServices.ShowMultiWin) ZRFakeUser::g_kServices.ShowMultiWin();
}

int GamePlay::GetMultiID() { return ZRGlobal::MULTIMAPID_1; }

// --- Stage set-up ---

void GamePlay::Show(bool bWar) {
  // The mission text, the inventory dialog and hook and the bomb selection come with the
  // head-up parts and the dialogs.
  m_nWType = bWar ? WTYPE::WAR : WTYPE::PARMING;
  ZRGlobal::g_bSingleGame = true;
  LoadMap();
  ZRGlobal::g_bWarmode = bWar;
}

void GamePlay::LoadMap() {
  switch (m_nWType) {
    case WTYPE::WAR:
    case WTYPE::PARMING:
      // The "GamePlay" and "ParmingPlay" sequences come with the production player.
      if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
      break;
    case WTYPE::MULTI:
      // The "MultiPlay" sequence comes with the production player; the set-up follows the face.
      if (ZRMapManager* map = ZRMapManager::Instance()) map->LoadMap(GetMultiID());
      if (canRunRoutines()) {
        stopRoutine("IWaitFace");
        startRoutine(IWaitFace(), "IWaitFace");
      } else {
        BeginOpen();
      }
      break;
    case WTYPE::PVP: break;
  }
}

engine::Routine GamePlay::IWaitFace() {
  for (;;) {
    const ZRFaceMap* face = ZRMapManager::SelectMap();
    if (face == nullptr || face->IsLoadEndTask() || face->IsLoadFailed()) break;
    co_await engine::nextFrame();
  }
  BeginOpen();
}

void GamePlay::BeginOpen() {
  m_nTimeExtend = 0;
  ZRGlobal::g_nBombMul = 1;
  ZRGlobal::g_nSpeedMul = 1;
  // Music, the stage record, the head-up parts, the fills, the tip and the stage run come with
  // the stage set-up and run.
  if (m_nWType == WTYPE::MULTI) {
    m_nMaxTime = ZRGlobal::MULTI_TIME;
    m_fStartUseTime = engine::Time::now();
  }
  if (!IsShow()) Open();
  StartPlay();
  m_bStarted = true;
}

void GamePlay::StartPlay() {
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->SetPos(kStartPos);
    hero->SetEnemy(nullptr);
    ZRGlobal::g_bStopHeroCamera = false;
    ZRGlobal::g_bStopAI = false;
    hero->object().setActive(true);
    hero->Show(true);
    hero->SetBlockDeteting(true);
    hero->transform().lookAt(kStartLook);
  } else {
    engine::log::warn("GamePlay: no player ship to place");
  }
  if (ZRMapManager* map = ZRMapManager::Instance()) map->ReStartMask();
}

void GamePlay::GoStage() {
  // The space map's reset and the boost dialog come with the space map and the dialogs.
  if (engine::render::Camera* camera = engine::render::Camera::main()) camera->fieldOfView = 60.0f;
  m_bStarted = false;
  if (ZRTurretManager* turrets = ZRTurretManager::Instance()) turrets->Clear();
  ZRHero* hero = ZRHero::Instance();
  if (hero != nullptr) hero->Show(false);
  BaseUI::CloseTempInven();
  const WTYPE mode = m_nWType;
  Close();
  OnReleaseAuto();
  if (ZRGlobal::g_bWarmode) {
    BaseUI::OpenSpaceMap();
    return;
  }
  // The mining-end dialog comes with the dialogs. Only a mining face keeps its removed cells:
  // the shared world's are the server's and must not replace the stage's own.
  if (mode == WTYPE::PARMING) {
    if (ZRFaceMap* face = ZRMapManager::SelectMap()) face->SaveDelData();
  }
}

void GamePlay::OnReleaseAuto() {
  // The automatic-mining button comes with the in-stage controls.
  m_bAutoPlay = false;
  if (ZRHero* hero = ZRHero::Instance()) hero->StopAIParming();
}

// --- The end of a play ---

void GamePlay::_Close() {
  ZRGlobal::g_nBombMul = 1;
  ZRGlobal::g_nSpeedMul = 1;
  m_nMultiCount(0);
  // The unit group object and the mining-start dialog come with the stage run and the dialogs.
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) resources->CloseTempDir();
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (!ZRGlobal::g_bSingleGame) {
    if (link != nullptr) link->SendWorldClose();
    ZRGlobal::g_bSingleGame = true;
    if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->CloseUDP();
  } else if (m_nWType == WTYPE::PARMING && link != nullptr) {
    link->SendUseGamePlay(static_cast<double>(engine::Time::now() - m_fStartUseTime));
  }
  if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
  if (ZRHero* hero = ZRHero::Instance()) hero->SetBlockDeteting(false);
  if (link != nullptr) link->SendFirstData(m_nWType == WTYPE::WAR ? 1 : 2);
  PageUI<GamePlay>::_Close();
}
