// The block and terrain nodes: the battle start, the resource-area walk of the mining ship, and
// the searches, presence and range tests on the target cell.
#include <climits>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRHero.hpp"

void ZRAIEntity::RangeBlock_YES() { m_bResult = (m_vTargetBlockPos - GetPosition()).magnitude() < m_Range; }

void ZRAIEntity::RangeBlock_NO() { m_bResult = !((m_vTargetBlockPos - GetPosition()).magnitude() < m_Range); }

// Answers the flag itself: true once "배틀시작" has run.
engine::Routine ZRAIEntity::Func_BattleStart_NO() {
  co_await engine::nextFrame();
  m_bResult = m_bBattleStart;
}

engine::Routine ZRAIEntity::Func_BattleStart() {
  co_await engine::nextFrame();
  m_bBattleStart = true;
  const engine::Vec3 p = FirstSearchBlock();
  m_vTargetBlockPos = p;
  m_vTarget = p;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Move_Block() {
  co_await engine::nextFrame();
  MoveBlock_();
  engine::Routine run = MoveRunToEnd();
  co_await run;
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_Search_NowResArea() {
  co_await engine::nextFrame();
  if (m_nNowArea < 0) {
    m_bNowFlag = false;
  } else {
    if (ZRHero* hero = ZRHero::Instance()) hero->BeginCheckBlock();
    ZRFaceMap* map = ZRMapManager::SelectMap();
    m_vTargetBlockPos = map != nullptr ? map->GetResAreaBlock(m_nNowArea, false, 0) : engine::Vec3{};
    m_bNowFlag = m_vTargetBlockPos != engine::Vec3{};
  }
  m_bResult = true;
}

// Two blocks taken or fewer leave the result as it was.
engine::Routine ZRAIEntity::Func_Search_NowResArea_YES() {
  co_await engine::nextFrame();
  const ZRHero* hero = ZRHero::Instance();
  if (!m_bNowFlag) {
    m_bResult = false;
  } else if (hero != nullptr && hero->CheckBlock(2)) {
    m_bResult = true;
  }
}

engine::Routine ZRAIEntity::Func_Search_NowResArea_NO() {
  co_await engine::nextFrame();
  const ZRHero* hero = ZRHero::Instance();
  if (!m_bNowFlag) {
    m_bResult = true;
  } else if (hero != nullptr && hero->CheckBlock(2)) {
    m_bResult = false;
  }
}

engine::Routine ZRAIEntity::Func_Res_Height() {
  co_await engine::nextFrame();
  m_bResult = true;
  while (Res_Height()) co_await engine::nextFrame();
}

// One try per frame until an area answers; on a face without any cell it tries until stopped.
engine::Routine ZRAIEntity::Func_Move_NextArea() {
  co_await engine::nextFrame();
  int tries = 0;
  while (!Move_NextArea(tries)) {
    if (tries < INT_MAX) ++tries;
    co_await engine::nextFrame();
  }
  engine::Routine run = MoveRunToEnd();
  co_await run;
}

engine::Routine ZRAIEntity::Func_Block_YES() {
  co_await engine::nextFrame();
  const ZRFaceMap* map = ZRMapManager::SelectMap();
  if (map == nullptr || map->GetBlock(m_vTargetBlockPos) == 0) m_vTargetBlockPos = engine::Vec3{};
  m_bResult = m_vTargetBlockPos != engine::Vec3{};
}

// No map lookup: a mined cell stays the target until "블록이 있다" clears it.
engine::Routine ZRAIEntity::Func_Block_NO() {
  co_await engine::nextFrame();
  m_bResult = m_vTargetBlockPos == engine::Vec3{};
}

engine::Routine ZRAIEntity::Func_RangeBlock_YES() {
  co_await engine::nextFrame();
  RangeBlock_YES();
}

engine::Routine ZRAIEntity::Func_RangeBlock_NO() {
  co_await engine::nextFrame();
  RangeBlock_NO();
}

engine::Routine ZRAIEntity::Func_CenterSearchBlock() {
  co_await engine::nextFrame();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_AllSearchBlock() {
  co_await engine::nextFrame();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_WORLD_FINDBLOCK() {
  m_bResult = true;
  if (ZRFaceMap* map = ZRMapManager::SelectMap(); map != nullptr && m_gParent) {
    m_vTargetBlockPos = map->FindNearResBlock(m_gParent->GetPosition());
  }
  co_await engine::nextFrame();
}

engine::Routine ZRAIEntity::Func_WORLD_CENTERFINDBLOCK() {
  m_bResult = true;
  if (ZRFaceMap* map = ZRMapManager::SelectMap()) m_vTargetBlockPos = map->FindCenterResBlock();
  co_await engine::nextFrame();
}
