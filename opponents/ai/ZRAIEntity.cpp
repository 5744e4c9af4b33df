/*
 * Runs a unit's behaviour script as a chain of nested routines that ends only with the hero
 * manager or a stop. Create stores the script and label table, then Begin starts RunFunction,
 * which walks the "AI" object through RunDirCor once per pass. A label is turned into a node name
 * by m_FuctionList and into a member function by FindNode. Nodes talk to the walk through the
 * single field m_bResult, so it has to be read right after a node ends, before another overwrites
 * it. The flow, timer and ownership nodes are defined here as well.
 */
#include "opponents/ai/ZRAIEntity.hpp"

#include <cmath>
#include <unordered_map>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAILabels.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

float Clock() { return engine::Time::now(); }

}  // namespace

// ---- Interpreter ----

void ZRAIEntity::Create(ZRObject* kUnit, std::shared_ptr<const engine::Json> jScript) {
  // Without a selected map nothing is set up: m_bCreated stays as it was, so on a fresh entity
  // onEnable starts no walk either.
  if (ZRMapManager::SelectMap() == nullptr) return;
  m_bMoved = false;
  m_gParent = kUnit;
  m_jData = std::move(jScript);
  m_vCenter = GetRandomCenterPos();
  // The labels have to be in place before Begin starts the walk, since RunDirCor skips a label it
  // cannot find.
  RegFunction();
  m_fBoomCooltime = static_cast<float>(engine::globalRandom().range(1, 4));
  Begin();
}

// Restarts the walk from the top with no enemy. Stopping the old routines first keeps two walks
// from sharing m_bResult. Timers, the once flag and the target cell are not reset.
void ZRAIEntity::Begin() {
  if (m_gParent) m_vPos = m_gParent->GetPosition();
  m_bCreated = true;
  m_gEnemy = nullptr;
  stopAllRoutines();
  if (m_jData) startRoutine(RunFunction(), "RunFunction");
}

void ZRAIEntity::onEnable() {
  // m_bCreated holds this back until Begin has run, so enabling the component before Create does
  // nothing.
  if (m_bCreated && m_jData) startRoutine(RunFunction(), "RunFunction");
}

// Targeting the player's ship also tells that ship that this unit is its enemy. With null the
// enemy is cleared, but m_vTarget keeps the last position.
void ZRAIEntity::SetEnemy(ZRObject* kEnemy) {
  ZRHero* hero = ZRHero::Instance();
  if (hero != nullptr && kEnemy == hero) hero->SetEnemy(m_gParent.get());
  m_gEnemy = kEnemy;
  if (kEnemy != nullptr) m_vTarget = kEnemy->GetPosition();
}

ZRObject* ZRAIEntity::GetEnemy() const { return m_gEnemy.get(); }

int ZRAIEntity::GetID() const { return m_gParent ? m_gParent->m_nID : 0; }

// Picks a point around the middle of the map. The two coordinates come from separate draws, so the
// points fill a square rather than a circle: for a width of 256, h is 128 and x and z lie between
// 96 and 160. The height is that of the unit's own scene object.
engine::Vec3 ZRAIEntity::GetRandomCenterPos() {
  ZRFaceMap* map = ZRMapManager::SelectMap();
  const int h = map != nullptr ? map->W() / 2 : 0;
  engine::Random& random = engine::globalRandom();
  const float a = random.insideUnitCircle().x;
  const float b = random.insideUnitCircle().y;
  return {32.0f * a + static_cast<float>(h), object().transform().position().y, 32.0f * b + static_cast<float>(h)};
}

// A timer that is polled instead of waited for. The first call starts it and answers false; a
// later call answers true once the time is up and clears it, so the next call starts it anew. With
// n = 0 (10 s) started at 100, calls before 110 give false and the first at 110 or later gives
// true. An index outside Delaytime answers false.
bool ZRAIEntity::CheckDelay(int n) {
  if (n < 0 || n >= static_cast<int>(Delaytime.size())) return false;
  const float now = Clock();
  // 0 marks a timer that is not running.
  if (m_fDelayStart[n] == 0) {
    m_fDelayStart[n] = now;
    return false;
  }
  if (now - m_fDelayStart[n] >= static_cast<float>(Delaytime[n])) {
    m_fDelayStart[n] = 0;
    return true;
  }
  return false;
}

engine::Routine ZRAIEntity::WaitTimeFunc(float fSeconds) {
  // Time::delta() is already the unscaled frame time times the time scale.
  float sum = 0;
  // Whole frames are added up, so the wait runs over by up to one frame: 0.1 s at 0.04 s per frame
  // ends after the third, at 0.12. A wait of 0 ends without giving up a frame.
  while (sum < fSeconds) {
    co_await engine::nextFrame();
    sum += engine::Time::delta();
  }
}

void ZRAIEntity::RegFunction() {
  if (!m_FuctionList.empty()) return;
  // emplace keeps the first entry when a label occurs twice.
  for (const ZRAILabel& e : ZRAILabels()) m_FuctionList.emplace(std::string(e.m_szLabel), std::string(e.m_szNode));
}

engine::Routine ZRAIEntity::RunFunction() {
  while (ZRHeroManager::Instance() != nullptr) {
    // A stopped AI or a unit without HP skips the pass but keeps the loop alive, so the walk
    // resumes by itself once the condition clears.
    if (!ZRGlobal::g_bStopAI && m_gParent && m_gParent->GetHP() > 0) {
      // Drawn once per pass, so the YES and NO forms of a random node agree with each other within
      // that pass.
      m_nRandomValue = engine::globalRandom().range(0, 100);
      const engine::Json* root = m_jData ? ZRJSon::GetJson(m_jData.get(), "AI") : nullptr;
      if (root != nullptr && root->is_object()) {
        engine::Routine walk = RunDirCor(*root);
        co_await walk;
      }
    }
    // Needed even after a skipped pass; without it the loop would spin forever inside one frame.
    co_await engine::nextFrame();
  }
}

// Walks one level of the tree: each key is a label, its value the object holding the children.
// kList is a reference into m_jData, which therefore has to stay alive as long as a walk can
// resume.
engine::Routine ZRAIEntity::RunDirCor(const engine::Json& kList) {
  for (auto it = kList.begin(); it != kList.end(); ++it) {
    const std::string& label = it.key();
    if (m_bDebug) DebugPrint(engine::text::format("-{0}-", {label}));
    // Checked for each entry, because the unit may die while an earlier node is waiting.
    if (m_gParent && m_gParent->GetHP() > 0 && it.value().is_object()) {
      const auto entry = m_FuctionList.find(label);
      // An unknown label, or a name with no routine, gives null; the entry and its children are
      // then passed over without a message.
      const Node node = entry != m_FuctionList.end() ? FindNode(entry->second) : nullptr;
      if (node != nullptr) {
        engine::Routine run = (this->*node)();
        co_await run;
        // A node that does not write m_bResult leaves the answer of the node before it, and that
        // decides here.
        if (m_bResult) {
          if (m_bDebug) DebugPrint(engine::text::format("{0} 성공", {label}));
          engine::Routine children = RunDirCor(it.value());
          co_await children;
        } else if (m_bDebug) {
          DebugPrint(engine::text::format("{0} 실패", {label}));
        }
      }
    }
    // Every entry costs a frame of its own, even a skipped one, on top of the frames its node and
    // children use.
    co_await engine::nextFrame();
  }
}

void ZRAIEntity::DebugPrint(const std::string& szText) { engine::log::info(szText); }

ZRAIEntity::Node ZRAIEntity::FindNode(std::string_view szName) {
  // Built once, on the first call, and shared by all units. The string_view keys are valid for
  // good because they point at literals. Names not listed go on to FindUnitNode.
  static const std::unordered_map<std::string_view, Node> kNodes = {
      {"Func_Random_50_YES", &ZRAIEntity::Func_Random_50_YES},
      {"Func_Random_50_NO", &ZRAIEntity::Func_Random_50_NO},
      {"Func_Random_80_YES", &ZRAIEntity::Func_Random_80_YES},
      {"Func_Random_80_NO", &ZRAIEntity::Func_Random_80_NO},
      {"Func_Random_99_YES", &ZRAIEntity::Func_Random_99_YES},
      {"Func_Random_99_NO", &ZRAIEntity::Func_Random_99_NO},
      {"Func_Reset", &ZRAIEntity::Func_Reset},
      {"Func_WAIT_01", &ZRAIEntity::Func_WAIT_01},
      {"Func_WAIT_03", &ZRAIEntity::Func_WAIT_03},
      {"Func_WAIT_05", &ZRAIEntity::Func_WAIT_05},
      {"Func_WAIT_1", &ZRAIEntity::Func_WAIT_1},
      {"Func_WAIT_3", &ZRAIEntity::Func_WAIT_3},
      {"Func_WAIT_5", &ZRAIEntity::Func_WAIT_5},
      {"Func_WAIT_10", &ZRAIEntity::Func_WAIT_10},
      {"Func_WAIT_20", &ZRAIEntity::Func_WAIT_20},
      {"Func_WAIT_30", &ZRAIEntity::Func_WAIT_30},
      {"Func_WAIT_60", &ZRAIEntity::Func_WAIT_60},
      {"Func_WAIT_120", &ZRAIEntity::Func_WAIT_120},
      {"Func_WAIT_300", &ZRAIEntity::Func_WAIT_300},
      {"Func_DELAY_10", &ZRAIEntity::Func_DELAY_10},
      {"Func_DELAY_30", &ZRAIEntity::Func_DELAY_30},
      {"Func_DELAY_60", &ZRAIEntity::Func_DELAY_60},
      {"Func_DELAY_120", &ZRAIEntity::Func_DELAY_120},
      {"Func_DELAY_180", &ZRAIEntity::Func_DELAY_180},
      {"Func_DELAY_300", &ZRAIEntity::Func_DELAY_300},
      {"Func_SUM_WAIT", &ZRAIEntity::Func_SUM_WAIT},
      {"Func_OnceRun", &ZRAIEntity::Func_OnceRun},
      {"Func_Start", &ZRAIEntity::Func_Start},
      {"Func_Connected", &ZRAIEntity::Func_Connected},
      {"Func_DontConnected", &ZRAIEntity::Func_DontConnected},
      {"Func_EmpytOwner", &ZRAIEntity::Func_EmpytOwner},
      {"Func_SendAskOwner", &ZRAIEntity::Func_SendAskOwner},
      {"Func_MyOwner", &ZRAIEntity::Func_MyOwner},
      {"Func_Not_MyOwner", &ZRAIEntity::Func_Not_MyOwner},
  };
  const auto it = kNodes.find(szName);
  return it != kNodes.end() ? it->second : FindUnitNode(szName);
}

// ---- Flow and timer nodes ----

engine::Routine ZRAIEntity::Random(int nBelow, bool bYes) {
  co_await engine::nextFrame();
  // One expression serves both forms: with nBelow 50 and a value of 30, YES is true and NO false;
  // with 70 it is the other way round.
  m_bResult = (m_nRandomValue < nBelow) == bYes;
}
engine::Routine ZRAIEntity::Func_Random_50_YES() { return Random(50, true); }
engine::Routine ZRAIEntity::Func_Random_50_NO() { return Random(50, false); }
engine::Routine ZRAIEntity::Func_Random_80_YES() { return Random(80, true); }
engine::Routine ZRAIEntity::Func_Random_80_NO() { return Random(80, false); }
engine::Routine ZRAIEntity::Func_Random_99_YES() { return Random(99, true); }
engine::Routine ZRAIEntity::Func_Random_99_NO() { return Random(99, false); }

engine::Routine ZRAIEntity::Func_Reset() {
  co_await engine::nextFrame();
  if (!ZRGlobal::g_bSingleGame) {
    // In multiplayer, ownership is given up only if this client holds it, so other clients' units
    // are left alone.
    ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance();
    if (owners != nullptr && owners->IsMyOwner(GetID())) owners->SendRemoveOwner(GetID());
  }
  m_gEnemy = nullptr;
  m_bMoved = false;
  m_bResult = true;
}

// Holds the whole walk at this node until the time is up; the entries after it do not run
// meanwhile.
engine::Routine ZRAIEntity::Wait(float fSeconds) {
  engine::Routine wait = WaitTimeFunc(fSeconds);
  co_await wait;
  m_bResult = true;
}
engine::Routine ZRAIEntity::Func_WAIT_01() { return Wait(0.1f); }
engine::Routine ZRAIEntity::Func_WAIT_03() { return Wait(0.3f); }
engine::Routine ZRAIEntity::Func_WAIT_05() { return Wait(0.5f); }
engine::Routine ZRAIEntity::Func_WAIT_1() { return Wait(11.0f); }  // the label says 1 s; it waits 11
engine::Routine ZRAIEntity::Func_WAIT_3() { return Wait(3.0f); }
engine::Routine ZRAIEntity::Func_WAIT_5() { return Wait(5.0f); }
engine::Routine ZRAIEntity::Func_WAIT_10() { return Wait(10.0f); }
engine::Routine ZRAIEntity::Func_WAIT_20() { return Wait(20.0f); }
engine::Routine ZRAIEntity::Func_WAIT_30() { return Wait(30.0f); }
engine::Routine ZRAIEntity::Func_WAIT_60() { return Wait(60.0f); }
engine::Routine ZRAIEntity::Func_WAIT_120() { return Wait(120.0f); }
engine::Routine ZRAIEntity::Func_WAIT_300() { return Wait(300.0f); }

// Unlike Wait this does not hold up the walk: it answers false until the timer is up. n is an
// index into Delaytime, from 0 for 10 s to 5 for 300 s, and nodes with the same index in a script
// share one timer.
engine::Routine ZRAIEntity::Delay(int n) {
  co_await engine::nextFrame();
  m_bResult = CheckDelay(n);
}
engine::Routine ZRAIEntity::Func_DELAY_10() { return Delay(0); }
engine::Routine ZRAIEntity::Func_DELAY_30() { return Delay(1); }
engine::Routine ZRAIEntity::Func_DELAY_60() { return Delay(2); }
engine::Routine ZRAIEntity::Func_DELAY_120() { return Delay(3); }
engine::Routine ZRAIEntity::Func_DELAY_180() { return Delay(4); }
engine::Routine ZRAIEntity::Func_DELAY_300() { return Delay(5); }

// Leaves m_bResult untouched, so whether its children run depends on the node before it.
engine::Routine ZRAIEntity::Func_SUM_WAIT() {
  engine::Routine wait = WaitTimeFunc(static_cast<float>(engine::globalRandom().range(0, 2)));
  co_await wait;
}

engine::Routine ZRAIEntity::Func_OnceRun() {
  // The old flag is read before it is set, so only the first run answers true. Begin does not
  // clear the flag, so a restart does not open the branch again.
  m_bResult = !m_bOnceFlag;
  m_bOnceFlag = true;
  co_await engine::nextFrame();
}

engine::Routine ZRAIEntity::Func_Start() {
  m_bResult = true;
  co_await engine::nextFrame();
}

// ---- Ownership nodes ----

engine::Routine ZRAIEntity::Func_Connected() {
  co_await engine::nextFrame();
  // An uninstalled service counts as not connected.
  m_bResult = g_kServices.IsUdpConnected && g_kServices.IsUdpConnected();
}

engine::Routine ZRAIEntity::Func_DontConnected() {
  co_await engine::nextFrame();
  m_bResult = !(g_kServices.IsUdpConnected && g_kServices.IsUdpConnected());
}

engine::Routine ZRAIEntity::Func_EmpytOwner() {
  co_await engine::nextFrame();
  ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance();
  // Single-player games and a missing owner manager both count as "no owner".
  m_bResult = ZRGlobal::g_bSingleGame || owners == nullptr || owners->IsEmpty(GetID());
}

engine::Routine ZRAIEntity::Func_SendAskOwner() {
  co_await engine::nextFrame();
  if (!ZRGlobal::g_bSingleGame && g_kServices.SendAskOwner) g_kServices.SendAskOwner(GetID());
  // True says only that this step is done, not that ownership was granted; Func_MyOwner answers
  // that later.
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_MyOwner() {
  m_bResult = true;
  co_await engine::nextFrame();
  ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance();
  // Here a missing manager means "not mine" in multiplayer, while a single-player game owns every
  // unit.
  m_bResult = ZRGlobal::g_bSingleGame || (owners != nullptr && owners->IsMyOwner(GetID()));
}

engine::Routine ZRAIEntity::Func_Not_MyOwner() {
  co_await engine::nextFrame();
  ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance();
  // The exact opposite of Func_MyOwner: false in single-player, true in multiplayer without a
  // manager.
  m_bResult = !ZRGlobal::g_bSingleGame && !(owners != nullptr && owners->IsMyOwner(GetID()));
}
