// The perception nodes: attitude tests, the enemy searches and the enemy, range, strength and
// height tests.
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRUserBuild.hpp"
#include "world/structures/ZRUserBuildManager.hpp"

namespace {

// Picks the unit's enemy and answers the script's questions about it. The searches write m_gEnemy,
// and some of them also m_vTarget, the point that the range tests here and several movement nodes
// measure against. That point is a stored position which the tests do not refresh, so they judge
// where the enemy was when it was last written. The yes/no tests are plain predicates that Check
// runs after a frame. Climbing to the topmost parent lets the search around home keep to objects
// under the same root as the unit.
const engine::SceneObject* Topmost(const engine::SceneObject* o) {
  while (o != nullptr && o->parent() != nullptr) o = o->parent();
  return o;
}

// The player's ship's position for the sight test; zero without a ship.
engine::Vec3 HeroCenter() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetPosition() : engine::Vec3{};
}

}  // namespace

bool ZRAIEntity::IsActiveType() { return m_AITYPE == ZREnum::AITYPE::ACTIVE; }
bool ZRAIEntity::IsPassiveType() { return m_AITYPE == ZREnum::AITYPE::PASSIVE; }
bool ZRAIEntity::IsFirstAttack() { return m_bFirstAttack; }
bool ZRAIEntity::HasEnemy() { return m_gEnemy.get() != nullptr; }
bool ZRAIEntity::HasNoEnemy() { return m_gEnemy.get() == nullptr; }

bool ZRAIEntity::IsAIUserEnemy() {
  const ZRObject* enemy = m_gEnemy.get();
  if (enemy == nullptr) return false;
  const ZREnum::USERTYPE type = enemy->UserType();
  // Of the user types only these two count; an enemy of another type gives false, as does having
  // no enemy.
  return type == ZREnum::USERTYPE::BATTLEAI || type == ZREnum::USERTYPE::COLLECTUSER;
}

// Without an enemy (or a unit) the answer is false.
bool ZRAIEntity::IsEnemyStronger() {
  const ZRObject* enemy = m_gEnemy.get();
  if (enemy == nullptr || !m_gParent) return false;
  // The lead must be more than five levels: 16 against 10 is stronger, 15 against 10 is not.
  return enemy->NLevel() - m_gParent->NLevel() > 5;
}

bool ZRAIEntity::IsTargetInRange() {
  // The comparison is strict, so an enemy at exactly m_Range is out of range. With an enemy set,
  // this and IsTargetOutOfRange are exact opposites.
  return m_gEnemy.get() != nullptr && (m_vTarget - GetPosition()).magnitude() < m_Range;
}

// No test for an enemy: without one the last target point (zero at first) is measured.
bool ZRAIEntity::IsTargetOutOfRange() { return (m_vTarget - GetPosition()).magnitude() >= m_Range; }

// Measured in three dimensions, so height counts here, unlike in the search around home.
bool ZRAIEntity::IsHeroInSight() { return (HeroCenter() - GetPosition()).magnitude() < m_fSightRange; }

// The circle is centred on the start position, not on the unit, so a unit that has strayed still
// picks enemies near its home. When nothing qualifies, m_gEnemy and m_vTarget keep their old
// values.
void ZRAIEntity::SearchAroundHome() {
  ZRObject* unit = m_gParent.get();
  if (unit == nullptr) return;
  const engine::Vec3 home = unit->VStartPos();
  const engine::SceneObject* top = Topmost(&unit->object());
  // Squared once so that the loop needs no square roots: a sight range of 51 gives 50 x 50 = 2500.
  const float reach = (m_fSightRange - 1.0f) * (m_fSightRange - 1.0f);
  // Also a squared distance, so it caps the search at about 316 units however large the sight
  // range is.
  float best = 100000.0f;
  // Creation order, active objects only; of two at the same distance the first listed stays.
  for (ZRObject* o : engine::Scene::findObjectsOfType<ZRObject>()) {
    if (o->object().isDestroyed() || Topmost(&o->object()) != top) continue;
    // Team 1 is left out whatever IsEnemy would say about it.
    if (o->NTeam == 1 || !unit->IsEnemy(o)) continue;
    const engine::Vec3 p = o->GetPosition();
    // Only x and z count, so an enemy high above home is as near as one on the ground there.
    const float d = (p.x - home.x) * (p.x - home.x) + (p.z - home.z) * (p.z - home.z);
    if (d <= reach && d < best) {
      m_gEnemy = o;
      m_vTarget = p;
      best = d;
    }
  }
}

engine::Routine ZRAIEntity::Func_AITYPE_ACTIVE() { return Check(&ZRAIEntity::IsActiveType); }
engine::Routine ZRAIEntity::Func_AITYPE_PASSIVE() { return Check(&ZRAIEntity::IsPassiveType); }
engine::Routine ZRAIEntity::Func_FirstAttakAI_YES() { return Check(&ZRAIEntity::IsFirstAttack); }
engine::Routine ZRAIEntity::Func_Enemy_YES() { return Check(&ZRAIEntity::HasEnemy); }
engine::Routine ZRAIEntity::Func_Enemy_NO() { return Check(&ZRAIEntity::HasNoEnemy); }
engine::Routine ZRAIEntity::Func_AIUSER_YES() { return Check(&ZRAIEntity::IsAIUserEnemy); }
engine::Routine ZRAIEntity::Func_EnemyStrong() { return Check(&ZRAIEntity::IsEnemyStronger); }
engine::Routine ZRAIEntity::Func_Range_YES() { return Check(&ZRAIEntity::IsTargetInRange); }
engine::Routine ZRAIEntity::Func_Range_NO() { return Check(&ZRAIEntity::IsTargetOutOfRange); }
engine::Routine ZRAIEntity::Func_HeroDist_YES() { return Check(&ZRAIEntity::IsHeroInSight); }

engine::Routine ZRAIEntity::Func_Enemy_Height_EQ_NO() {
  m_bResult = false;
  co_await engine::nextFrame();
  ZRObject* enemy = m_gEnemy.get();
  // Only a drone more than 10 units above or below counts. Heights of 25 and 12 give true, 22 and
  // 12 give false.
  m_bResult = enemy != nullptr && enemy->IsDrone() && std::fabs(enemy->GetPosition().y - GetPosition().y) > 10.0f;
}

engine::Routine ZRAIEntity::Func_Search() {
  co_await engine::nextFrame();
  SearchAroundHome();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_SearchUser() {
  co_await engine::nextFrame();
  m_bResult = true;
  // An enemy already held is kept, and an unset service is skipped; the node reports true in each
  // case.
  if (m_gEnemy.get() == nullptr && m_gParent && g_kServices.SearchUser) {
    ZRObject* found = g_kServices.SearchUser(m_gParent->NTeam, GetPosition(), m_fSightRange);
    // A null answer is stored as well, but m_vTarget then keeps its last point.
    m_gEnemy = found;
    if (found != nullptr) m_vTarget = found->GetPosition();
  }
}

engine::Routine ZRAIEntity::Func_SearchHaijuk() {
  co_await engine::nextFrame();
  // Reports success after one frame and leaves the enemy and the target point as they are.
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_HeroEnemy() {
  co_await engine::nextFrame();
  ZRHero* hero = ZRHero::Instance();
  // Stored even when null, so without a hero the node drops the current enemy.
  m_gEnemy = hero;
  if (hero != nullptr) m_vTarget = hero->GetPosition();
  m_bResult = true;
}

engine::Routine ZRAIEntity::Func_HERO_TARGET() {
  // Only the enemy is set here; m_vTarget is not written, unlike in Func_HeroEnemy.
  m_gEnemy = ZRHero::Instance();
  m_bResult = true;
  co_await engine::nextFrame();
}

engine::Routine ZRAIEntity::Func_Story3Search() {
  m_bResult = true;
  ZRObject* enemy = m_gEnemy.get();
  if (enemy == nullptr) {
    m_gEnemy = ZRHero::Instance();
  } else {
    const ZRUserBuildManager* builds = ZRUserBuildManager::Instance();
    ZRUserBuild* stage = builds != nullptr ? builds->GetMyStage() : nullptr;
    // The conditions run left to right, so a random number is drawn only when there is a station
    // that is not already the enemy. The switch then needs a draw of 1 and a unit closer than 64
    // units to the station.
    if (stage != nullptr && stage != enemy && engine::globalRandom().range(1, 8) == 1 && m_gParent &&
        (m_gParent->GetPosition() - stage->GetPosition()).magnitude() < 64.0f) {
      m_gEnemy = stage;
    }
  }
  co_await engine::nextFrame();
}
