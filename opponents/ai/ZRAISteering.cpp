// The steering of ZRAIEntity: every move and turn a script makes on its unit.
#include <algorithm>
#include <cmath>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

// Face height at a world x/z, or 0 without a selected map, so callers can add their clearance
// without a check of their own.
float GroundHeight(float x, float z) {
  ZRFaceMap* map = ZRMapManager::SelectMap();
  return map != nullptr ? static_cast<float>(map->GetHeight(engine::Vec3{x, 0, z})) : 0.0f;
}

}  // namespace

// A single game reads the parent's live position. Otherwise the position is the one SendMove
// stored last, so the next step builds on the last ordered pose even when nothing was sent for it.
engine::Vec3 ZRAIEntity::GetPosition() const {
  if (ZRGlobal::g_bSingleGame) return m_gParent ? m_gParent->GetPosition() : engine::Vec3{};
  return m_vPos;
}

void ZRAIEntity::SendMove(const engine::Vec3& vPos, float fYaw) {
  m_vPos = vPos;
  if (ZRGlobal::g_bSingleGame) {
    if (m_gParent) {
      m_gParent->SetPos(vPos);
      m_gParent->SetYaw(fYaw);
    }
    return;
  }
  if (!g_kServices.SendMoveData) return;
  ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance();
  // Only the side that owns this id reports its moves; elsewhere the new position stays in m_vPos.
  if (owners == nullptr || !owners->IsMyOwner(GetID())) return;
  // Plain yaw difference, no wrap at 360: a crossing of north only sends one datagram more.
  if ((vPos - m_vCheckPos).magnitude() >= 3.0f || std::fabs(fYaw - m_fCheckYaw) > 10.0f) {
    // The check values change only after an accepted send. A refused one is therefore tried again
    // on the next call, and small steps add up against the last sent pose: straight steps of 1
    // unit send on the third.
    if (!g_kServices.SendMoveData(GetID(), vPos, fYaw)) return;  // no UDP manager
    m_vCheckPos = vPos;
    m_fCheckYaw = fYaw;
  }
}

// With an enemy the goal is a stand-off point on the line to it, at the whole part of 70 % of
// m_Range. A range of 128 gives 89: from 200 away the goal lies 111 ahead, from 50 away it lies 39
// behind and the unit backs off. Without an enemy the last m_vMove stands.
engine::Vec3 ZRAIEntity::GetMoveVector() {
  ZRObject* enemy = m_gEnemy.get();
  if (enemy == nullptr) return m_vMove;
  m_vTarget = enemy->GetPosition();
  const engine::Vec3 p = GetPosition();
  const engine::Vec3 d = (m_vTarget - p).normalized();
  const float l = (m_vTarget - p).magnitude();
  const float k = static_cast<float>(static_cast<int>(m_Range * 0.7f));
  m_vMove = p + d * (l - k);
  return m_vMove;
}

bool ZRAIEntity::MoveObject() {
  const engine::Vec3 p = GetPosition();
  const engine::Vec3 t = GetMoveVector();
  const float l = (t - p).magnitude();
  const float s = engine::Time::delta() * m_Speed;
  // The walk ends once the rest is no longer than one frame's step, so the goal is not overshot
  // but may be missed by up to that step.
  if (l <= s) return false;
  const engine::Vec3 d = (t - p).normalized();
  // Without a direction no step would make progress, and the loop in MoveRun would not end.
  if (d == engine::Vec3{}) return false;
  ZRObject* enemy = m_gEnemy.get();
  const float yaw = enemy != nullptr ? ZRVexalLib::ZRMath::GetLookYaw(GetPosition(), enemy->GetPosition())
                                     : ZRVexalLib::ZRMath::GetLookYaw(GetPosition(), m_vMove);
  SendMove(p + d * s, yaw);
  return true;
}

engine::Routine ZRAIEntity::MoveRun() {
  // Turns toward m_vMove as it stands before MoveObject recomputes it for an enemy.
  if (m_gParent) m_gParent->TurntoEnmey(m_vMove, nullptr);
  m_bMoved = true;
  while (MoveObject()) co_await engine::nextFrame();
  m_bMoved = false;
}

// The side and the total angle are fixed at the start and the turn counts degrees at 100 per
// second, so 90 degrees take about 0.9 s and a target that moves meanwhile is not followed.
engine::Routine ZRAIEntity::TurnFucntion(engine::Vec3 vTarget, CallBackFunction callback) {
  engine::Vec3 r = object().transform().euler();
  const engine::Vec3 p = GetPosition();
  // atan2 takes x first, so the angle is a yaw measured from the z axis: a target straight along
  // +x gives 90.
  const float a = std::atan2(vTarget.x - p.x, vTarget.z - p.z) * 57.29578f;
  const float dist = ZRVexalLib::ZRMath::GetAngleDist(r.y, a);
  const float sign = static_cast<float>(ZRVexalLib::ZRMath::GetAngleDir(r.y, a));
  float turned = 0;
  while (true) {
    const float step = engine::Time::delta() * 100.0f;
    turned += step;
    r.y += step * sign;
    // The step that would pass the total is not applied; the callback runs in that same frame, and
    // also when the parent is gone.
    if (turned > dist) {
      if (callback) callback();
      co_return;
    }
    if (m_gParent) m_gParent->Rotate(r);
    co_await engine::nextFrame();
  }
}

engine::Routine ZRAIEntity::HeightRun() {
  while (true) {
    ZRObject* enemy = m_gEnemy.get();
    if (enemy == nullptr || !enemy->IsDrone() || enemy->GetHP() <= 0 || !m_gParent) co_return;
    const engine::Vec3 pos = m_gParent->GetPosition();
    const float enemyY = enemy->GetPosition().y;
    if (std::fabs(pos.y - enemyY) < 5.0f) co_return;
    // The goal lies 8 under the enemy, but at 10 or higher and at least 10 above the face. An
    // enemy at 50 gives 42; over a face of 40 that becomes 50.
    float goal = std::max(enemyY - 8.0f, 10.0f);
    goal = std::max(goal, GroundHeight(pos.x, pos.z) + 10.0f);
    const float y = engine::math::lerp(pos.y, goal, engine::Time::delta() * 5.0f);
    SendMove({pos.x, y, pos.z}, m_gParent->GetYaw());
    co_await engine::nextFrame();
  }
}

// Sidesteps to a random point on the level. The random vector is not normalised, so its flat
// length shortens the distance l, and the speed is two to four times m_Speed.
engine::Routine ZRAIEntity::AvoidMoveRun() {
  engine::Random& random = engine::globalRandom();
  const engine::Vec3 r = random.insideUnitSphere();
  const float l = static_cast<float>(random.range(15, 24));
  const float v = random.range(2.0f * m_Speed, 4.0f * m_Speed);
  m_vMove = GetPosition() + engine::Vec3{r.x, 0, r.z} * l;
  const engine::Vec3 start = GetPosition();
  const float dist = (m_vMove - start).magnitude();
  const engine::Vec3 d = (m_vMove - start).normalized();
  ZRAirObject* air = object().getComponentInParent<ZRAirObject>(true);
  m_bMoved = true;
  float flown = 0;
  // Leaves before the roll starts, so each RollRate below is matched by the RollRateStop after the
  // loop.
  if (dist <= 0) {
    m_bMoved = false;
    co_return;
  }
  if (air != nullptr) air->RollRoate(r.x);
  while (d != engine::Vec3{} && m_gParent) {
    // x and z come from the start point and the distance flown, which overrides other sideways
    // moves. The height is read anew each frame, so a climb made meanwhile is kept.
    const engine::Vec3 at = start + d * flown;
    SendMove({at.x, m_gParent->GetPosition().y, at.z}, m_gParent->GetYaw());
    flown += engine::Time::delta() * v;
    if (flown >= dist) break;
    co_await engine::nextFrame();
  }
  if (air != nullptr) air->RollRoateStop();
  m_bMoved = false;
}

// Eases the ground height toward the face and returns it without the clearance; the caller passes
// it back as fHeight next time. From 10 toward 20 in a 0.1 s frame gives 13, and the unit stands
// at 13 + fOverGround.
float ZRAIEntity::PathIdle(const engine::Vec3& vPoint, float fYaw, float fHeight, float fOverGround) {
  const float g = GroundHeight(vPoint.x, vPoint.z);
  if (g != fHeight) fHeight = engine::math::lerp(fHeight, g, engine::Time::delta() * 3.0f);
  const engine::Vec3 at{vPoint.x, fHeight + fOverGround, vPoint.z};
  if (g_kServices.IsTutoMulti && g_kServices.IsTutoMulti()) {
    // This branch poses the parent directly: m_vPos is not updated and nothing is sent.
    if (m_gParent) m_gParent->CopyTransPos(at, fYaw);
  } else {
    SendMove(at, fYaw);
  }
  return fHeight;
}

// Eases toward 10 above the target block. True needs all three: more than 24 off that goal, a
// height of 36 or more, and more than 5 above the face. With a goal of 20 and a face of 40, a
// height of 50 qualifies. Too far off and under 36, the unit eases toward 36 first.
bool ZRAIEntity::Res_Height() {
  if (!m_gParent) return false;
  const engine::Vec3 pos = m_gParent->GetPosition();
  const float goal = m_vTargetBlockPos.y + 10.0f;
  const float y = pos.y;
  const float t = engine::Time::delta() * 5.0f;
  float next = engine::math::lerp(y, goal, t);
  bool result = false;
  if (std::fabs(y - goal) <= 24.0f) {
  } else if (y < 36.0f) {
    next = engine::math::lerp(y, 36.0f, t);
  } else if (y > GroundHeight(pos.x, pos.z) + 5.0f) {
    result = true;
  }
  SendMove({pos.x, next, pos.z}, m_gParent->GetYaw());
  return result;
}

bool ZRAIEntity::Move_NextArea(int nCount) {
  m_bResult = true;
  // The area index advances before the map is looked up, so it has moved on even when no map is
  // selected.
  m_nNowArea += 1;
  ZRFaceMap* map = ZRMapManager::SelectMap();
  if (map == nullptr || !map->GetNextAreaNumber(m_nNowArea, nCount)) return false;
  const engine::Vec3 a = map->GetNextArea(m_nNowArea);
  const engine::Vec3 p = GetPosition();
  // Stops 10 short of the area: from 100 away the goal lies 90 ahead.
  m_vMove = p + (a - p).normalized() * ((a - p).magnitude() - 10.0f);
  return true;
}

engine::Vec3 ZRAIEntity::FirstSearchBlock() {
  engine::Random& random = engine::globalRandom();
  const engine::Vec3 r = random.insideUnitSphere();
  const engine::Vec3 p = GetPosition();
  const float y = m_gParent ? m_gParent->GetPosition().y : p.y;
  // A random point within 200 of (256, 256) gives only the heading; the returned point lies 50 to
  // 79 along it, so units far out are drawn inward.
  const engine::Vec3 c{256.0f + 200.0f * r.x, y, 256.0f + 200.0f * r.z};
  const float n = static_cast<float>(random.range(50, 80));
  return p + (c - p).normalized() * n;
}

void ZRAIEntity::MoveBlock_() {
  const engine::Vec3 p = GetPosition();
  const engine::Vec3 d = (m_vTargetBlockPos - p).normalized();
  const float l = (m_vTargetBlockPos - p).magnitude() - (m_Range - 2.0f);
  // The goal lies m_Range - 2 short of the block, yet at least m_Range ahead. With a range of 20,
  // a block 100 away gives 82 and one 30 away gives 20 instead of 12.
  m_vMove = p + d * std::max(l, m_Range);
}
