/*
 * Fills four drone groups from a stage row and moves them as formations. Begin sets up the hit
 * points, script, groups and sway style that the other methods rely on. Rearrange starts one tween
 * per living member and counts it in m_MoveCount; IsReady is then polled until none runs and marks
 * the formation placed. Swaying moves only the controller and its slots, so drones take up the new
 * place with the next Group_Move or Rearrange. Destroyed members leave empty references, which
 * each walk over a group has to skip.
 */
#include "opponents/group/ZRGroupAI.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/units/ZRDrone.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr const char* kGroupTable = "스테이지 - 그룹AI";
constexpr float kSpawnHeight = 1000.0f;

}  // namespace

void ZRGroupAI::Begin(const ZRArrayManager::StageData& kStage) {
  m_kStage = kStage;
  CreatePower();
  if (ZRPower* power = KPower()) {
    power->m_nHp = 10000;
    power->FhpRate(1.0f);
  }
  ZRAIEntity& ai = object().addComponent<ZRAIEntity>();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ai.Create(this, profile != nullptr ? profile->m_kAIGroup.GetObject() : nullptr);
  ai.m_fCooltime = 0.3f;
  ai.m_Range = 128;
  ai.m_Speed = 200;

  m_kGroup.assign(kGroups, {});
  const int counts[kGroups] = {m_kStage.m_nCount1, m_kStage.m_nCount2, m_kStage.m_nCount3, m_kStage.m_nCount4};
  for (int g = 0; g < kGroups; ++g) {
    for (int i = 0; i < counts[g]; ++i) {
      // A drone that could not be made is left out, so the group gets shorter instead of holding
      // an empty entry.
      if (ZRObject* drone = MakeDrone(g + 1)) m_kGroup[static_cast<std::size_t>(g)].emplace_back(drone);
    }
  }

  const ZRTableManager* tables = ZRTableManager::Instance();
  // Without the table the sway style keeps its value, RIGHTLEFT by default.
  if (tables == nullptr || !tables->IsTable(kGroupTable)) return;
  const std::string style = tables->GetTable(kGroupTable, "MoveStyle", m_kStage.m_nGroupAI);
  // The table words mean left-right, wide left-right, narrow left-right, straight and user
  // straight; any other word leaves the style unchanged.
  if (style == "좌우") m_MoveStyle = MOVESTYLE::RIGHTLEFT;
  else if (style == "넓은좌우") m_MoveStyle = MOVESTYLE::WIDE_RIGHTLEFT;
  else if (style == "좁은좌우") m_MoveStyle = MOVESTYLE::SMALL_RIGHTLEFT;
  else if (style == "직진") m_MoveStyle = MOVESTYLE::FORWARD;
  else if (style == "유저직진") m_MoveStyle = MOVESTYLE::USERORWARD;
}

ZRObject* ZRGroupAI::MakeDrone(int nClass) {
  if (nClass < 1 || nClass > kGroups) {
    engine::log::warn("ZRGroupAI::MakeDrone: no drone class " + std::to_string(nClass));
    return nullptr;
  }
  ZRTurretManager* units = ZRTurretManager::Instance();
  if (units == nullptr) return nullptr;
  // m_nType counts from 0 and the name from 1: type 0 with class 3 gives "NPC_S_1_3".
  const std::string name = engine::text::format("NPC_S_{0}_{1}", {m_kStage.m_nType + 1, nClass});
  ZREnum::AIOBJECTTYPE type = ZREnum::AIOBJECTTYPE::GROUPAI;
  // Added to the stage level for the registry: class 2 at level 4 asks for 5. A boss adds 3 below
  // level 5 and a random 5 to 7 from there on, so level 5 gives 10 to 12.
  int offset = nClass - 1;
  if (nClass == 3) type = ZREnum::AIOBJECTTYPE::MIDDLEBOSS;
  if (nClass == 4) {
    type = ZREnum::AIOBJECTTYPE::BOSS;
    if (m_kStage.m_nLevel >= 5) offset = 5 + engine::globalRandom().range(0, 3);
  }
  ZRObject* made = units->CreateDrone({0.0f, kSpawnHeight, 0.0f}, name, offset + m_kStage.m_nLevel, type);
  if (auto* drone = dynamic_cast<ZRDrone*>(made)) {
    drone->m_bBoss = nClass == 4;
    if (nClass == 4) {
      // The reports capture nothing and test the slot when the drone dies, so they depend neither
      // on this controller nor on a play page still being there.
      drone->m_DieEvent = [] {
        if (g_kServices.SetBossDie) g_kServices.SetBossDie();
      };
    } else {
      drone->m_DieEvent = [] {
        if (g_kServices.SetDieDrone) g_kServices.SetDieDrone();
      };
    }
  }
  return made;
}

// The counter rises first, so k runs 1, 2, 0. RIGHTLEFT then yields 0, +32, -32: the steps add up
// to zero over three calls and the formation does not drift away.
Vec3 ZRGroupAI::GetMove() {
  m_nMoveCount += 1;
  const float k = static_cast<float>(m_nMoveCount % 3);
  switch (m_MoveStyle) {
    case MOVESTYLE::RIGHTLEFT:
      return {32.0f * k - 32.0f, 0.0f, 0.0f};
    case MOVESTYLE::WIDE_RIGHTLEFT:
      return {64.0f * k - 64.0f, 0.0f, 0.0f};
    case MOVESTYLE::SMALL_RIGHTLEFT:
      return {16.0f * k - 16.0f, 0.0f, 0.0f};
    case MOVESTYLE::FORWARD:
      return {0.0f, 0.0f, 16.0f * k - 16.0f};
    case MOVESTYLE::USERORWARD:
      return {0.0f, 0.0f, 8.0f * k - 8.0f};
  }
  return Vec3::zero();
}

void ZRGroupAI::NextMove() {
  engine::Transform& tr = transform();
  tr.setLocalPosition(tr.localPosition() + GetMove());
}

void ZRGroupAI::SetMove(const Vec3& vPos, int g) {
  if (g < 0 || g >= static_cast<int>(m_kGroup.size())) return;
  const std::vector<engine::Ref<ZRObject>>& group = m_kGroup[static_cast<std::size_t>(g)];
  const int n = static_cast<int>(group.size());
  // Member h stands on vPos.x itself: five members span -12 to +12, four span -12 to +6.
  const int h = n / 2;
  for (int i = 0; i < n; ++i) {
    ZRObject* member = group[static_cast<std::size_t>(i)].get();
    // A gone member's index still counts, so its place in the chevron stays open.
    if (member == nullptr) continue;
    const int r = ZRVexalLib::ZRMath::GetLoof(i + 1, h + 1);
    const Vec3 to{vPos.x + static_cast<float>((i - h) * 6), vPos.y, vPos.z + static_cast<float>(r * 4)};
    // m_fSpeed is a duration here: a larger value makes the move slower.
    engine::tween::move(member->transform(), to, m_kStage.m_fSpeed);
  }
}

SceneObject* ZRGroupAI::Slot(int g) {
  const std::string name = kSlotPrefix + std::to_string(g + 1);
  SceneObject* slot = ZRVexalLib::ZRLib::FindChild(&object(), name);
  if (slot == nullptr) engine::log::warn("ZRGroupAI: no slot \"" + name + "\"; group " + std::to_string(g) + " stays");
  return slot;
}

bool ZRGroupAI::Group_Move(int g) {
  if (SceneObject* slot = Slot(g)) SetMove(slot->transform().position(), g);
  return true;
}

void ZRGroupAI::Rearrange() {
  for (int g = 0; g < static_cast<int>(m_kGroup.size()) && g < kGroups; ++g) {
    SceneObject* slot = Slot(g);
    if (slot == nullptr) continue;
    const Vec3 p = slot->transform().position();
    const std::vector<engine::Ref<ZRObject>>& group = m_kGroup[static_cast<std::size_t>(g)];
    const int h = static_cast<int>(group.size()) / 2;
    // Counts living members only, so the row closes its gaps. Five members with one gone stand at
    // -12, -6, 0 and +6, since h still comes from the full list.
    int c = 0;
    for (const engine::Ref<ZRObject>& m : group) {
      ZRObject* member = m.get();
      if (member == nullptr) continue;
      m_MoveCount += 1;
      engine::tween::TweenPtr tween =
          engine::tween::move(member->transform(), {p.x + static_cast<float>((c - h) * 6), p.y, p.z}, 1.0f);
      // The callback holds a reference it can test, so a completion after the controller is gone
      // changes nothing.
      engine::Ref<ZRGroupAI> self(this);
      tween->onComplete([self] {
        if (ZRGroupAI* group = self.get()) group->m_MoveCount -= 1;
      });
      // Kept for IsReady, because a tween that ends without completing does not lower m_MoveCount.
      m_kMoveTweens.push_back(std::move(tween));
      c += 1;
    }
  }
}

bool ZRGroupAI::IsReady() {
  // A member destroyed on its way ends its tween without completing it: it is no longer waited
  // for.
  std::erase_if(m_kMoveTweens, [](const engine::tween::TweenPtr& t) { return !t->active(); });
  // Four tweens start, three complete and one member is destroyed: the counter is stuck at 1, but
  // no active tween is left, so the cap brings it to 0.
  m_MoveCount = std::min(m_MoveCount, static_cast<std::int32_t>(m_kMoveTweens.size()));
  if (m_MoveCount > 0) return false;
  m_bBatch = true;
  return true;
}

bool ZRGroupAI::IsWait() {
  NextMove();
  return true;
}

bool ZRGroupAI::GetAttackState() {
  // A rate of 0.5 gives 50, met by draws 0 to 49; 0 never attacks and 1 or more always does.
  const int rate = static_cast<int>(m_kStage.m_fAttackRate * 100.0f);
  return engine::globalRandom().range(0, 100) < rate;
}

bool ZRGroupAI::IsBoss() const {
  if (g_kServices.GetPastTime) {
    const std::optional<float> left = g_kServices.GetPastTime();
    // The clock comes first, so the boss is due near the end even while drones live. Without a
    // clock only the groups decide.
    if (left && *left < 0.2f) return true;
  }
  // Group 3 holds the bosses themselves and is left out, or a living boss would keep this false.
  // Empty groups count as cleared.
  for (int g = 0; g < 3 && g < static_cast<int>(m_kGroup.size()); ++g) {
    for (const engine::Ref<ZRObject>& m : m_kGroup[static_cast<std::size_t>(g)]) {
      if (m.get() != nullptr) return false;
    }
  }
  return true;
}
