/*
 * Moves, arms and kills the path mobs. Begin starts the volley routine, loads the ship and starts
 * a path object; onFixedUpdate then copies the path's position to the ship and turns it to the
 * player, while IAttack picks an aim point and Shoot spreads it over the weapons. CalPower turns
 * the data row of the mob's level into weapon damage, projectile speed, delays and HP. The event
 * mob reuses loading, path and death but starts no volley routine, and replaces the HP.
 */
#include "opponents/waves/ZRMobPath.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/path_tween.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"

using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRMath;

namespace {

constexpr float kFlightHeight = 70.0f;
constexpr int kMobLayer = 10;
constexpr int kSpreadDegrees = 10;  // a boss's random spread: -10..9 degrees
constexpr const char* kDieNotice = "적기를 파괴하였습니다!!";
constexpr float kDieNoticeHeight = 193.0f;
constexpr float kDieNoticeTime = 3.0f;

// A sheet cell that names a file: one plain name, else refused with a log line.
bool PlainCell(const std::string& szName, const char* what) {
  if (engine::platform::files::isPlainName(szName)) return true;
  engine::log::error(std::string("ZRMobPath: the ") + what + " name \"" + szName + "\" is refused");
  return false;
}

// Looked up afresh on each call, because the hero can be absent; callers handle null.
ZRObject* PlayerShip() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetHero() : nullptr;
}

}  // namespace

void ZRMobPath::Begin(std::int32_t nLevel, std::int32_t nMob, bool bBoss, const std::string& szPath, float fSpeed) {
  m_bBoss = bBoss;
  // The boss flag, level and type are inputs of CalPower, so they are set before the ship is
  // loaded.
  NLevel(nLevel);
  m_nMob = nMob;
  // The volley routine starts before the ship is loaded: its first volley finds no weapon.
  startRoutine(IAttack(), "IAttack");
  const ZRArrayManager* data = ZRArrayManager::Instance();
  LoadShip(data != nullptr ? data->GetMobFile(bBoss, nMob) : std::string());
  // The offset is a whole number drawn once, so a mob keeps its lane beside the path for its whole
  // flight.
  m_vStartPos.x = static_cast<float>(engine::globalRandom().range(-10, 10));
  MakePath(szPath, fSpeed);
  object().setLayer(kMobLayer);
  NTeam = 1;
  SetTag("AI");
  m_ObjectType = ZREnum::ZROBJECTTYPE::DRONE;
  MissileType = bBoss ? 2 : 1;
}

bool ZRMobPath::LoadShip(const std::string& szFile) {
  if (!PlainCell(szFile, "ship")) return false;
  Load(szFile);
  return true;
}

bool ZRMobPath::MakePath(const std::string& szPath, float fSpeed) {
  if (!PlainCell(szPath, "path")) return false;
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (resources == nullptr) return false;
  // A speed of zero or less is replaced by 1. The path object is kept even when it carries no
  // tween; the result is then false, but onFixedUpdate still places the mob at it.
  m_gPath = resources->GetPath(szPath, fSpeed > 0.0f ? fSpeed : 1.0f).get();
  engine::tween::PathTween* path = GetPathTween();
  if (path == nullptr) return false;
  path->play();
  return true;
}

engine::tween::PathTween* ZRMobPath::GetPathTween() const {
  SceneObject* path = m_gPath.get();
  return path != nullptr ? path->getComponent<engine::tween::PathTween>() : nullptr;
}

void ZRMobPath::onFixedUpdate() {
  engine::tween::PathTween* path = GetPathTween();
  if (ZRGlobal::g_GameStop) {
    if (path != nullptr) path->pause();
    m_bStopFlag = true;
    return;
  }
  // Resumes only a path that this method paused itself, so the tween is not restarted on each
  // step.
  if (m_bStopFlag) {
    if (path != nullptr) path->resume();
    m_bStopFlag = false;
  }
  if (m_gPath.get() != nullptr) {
    // A path point (100, 5, 40) with an x offset of -3 gives (97, 70, 40): the path's own height
    // is discarded. SetPos may then lower the ship further.
    Vec3 pos = m_gPath->transform().position() + m_vStartPos;
    pos.y = kFlightHeight;
    SetPos(pos);
  }
  // The heading is taken after the move, so it fits the new position; without a player ship the
  // old yaw stays.
  if (ZRObject* ship = PlayerShip()) SetYaw(ZRMath::GetLookYaw(GetPosition(), ship->GetPosition()));
}

void ZRMobPath::SetPos(const Vec3& vPos) {
  ZRBuildObject::SetPos(vPos);
  ZRItemObject* first = m_kWeapon.empty() ? nullptr : m_kWeapon.front().get();
  if (first == nullptr) return;
  // With the first weapon at local height 2 and its parent at 3, the ship is lowered by 5. A ship
  // without weapons keeps the height the base placement gave it.
  float drop = first->transform().localPosition().y;
  if (SceneObject* parent = first->object().parent()) drop += parent->transform().localPosition().y;
  Vec3 p = transform().position();
  p.y -= drop;
  transform().setPosition(p);
}

void ZRMobPath::DeleteFile() {
  // The path is a scene object apart from the ship, so it has to be destroyed here. Clearing the
  // ref makes GetPathTween and onFixedUpdate skip it from then on.
  if (SceneObject* path = m_gPath.get()) engine::destroy(path);
  m_gPath = nullptr;
  ZRAirObject::DeleteFile();
}

void ZRMobPath::SetDie() {
  // A mob dies once: two hits in one frame must not report two kills.
  if (m_bDieFlag) return;
  if (ZRMobManager::g_kServices.ShowNotice) {
    ZRMobManager::g_kServices.ShowNotice(kDieNoticeHeight, kDieNotice, kDieNoticeTime);
  }
  if (m_DieEvent) {
    // Called through a copy, so the function object stays alive if the callback itself replaces or
    // clears m_DieEvent.
    const ZRDIEFUC event = m_DieEvent;
    event();
  }
  ZRAirObject::SetDie();
}

void ZRMobPath::CalPower() {
  ZRAirObject::CalPower();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int lv = NLevel();
  const ZRArrayManager::MOBDATA row = data != nullptr ? data->GetMOBData(lv) : ZRArrayManager::MOBDATA{};
  // The boss factor grows by 0.4 per level and is capped: level 5 gives 3, and from level 10 on it
  // stays 5.
  const float f = std::min(static_cast<float>(lv) / 10.0f * 4.0f + 1.0f, 5.0f);
  // At least 1, so a ship without weapons does not divide by zero below.
  const int weapons = std::max(static_cast<int>(m_kWeapon.size()), 1);
  // A boss gives the full scaled damage to each weapon, an ordinary mob shares its damage out.
  // With row damage 20 and three weapons, a level 5 boss has 60 per weapon and a mob 6, the
  // remainder being dropped.
  const int damage = m_bBoss ? static_cast<int>(f * static_cast<float>(row.nDamage)) : row.nDamage / weapons;
  // Integer division makes two steps for a boss: rate 1 below level 15, rate 2 from there on.
  const float speedRate = m_bBoss ? static_cast<float>(lv < 30 ? lv / 15 + 1 : 2) : 1.0f;
  std::string missile = data != nullptr ? data->GetMobMissile(m_bBoss, m_nMob) : std::string();
  if (!missile.empty() && !PlainCell(missile, "projectile")) missile.clear();
  for (const engine::Ref<ZRItemObject>& w : m_kWeapon) {
    ZRItemObject* part = w.get();
    if (part == nullptr) continue;
    part->m_bAIflag = true;
    part->m_nBlockCount = 1;
    part->m_nDamage = damage;
    part->m_szMissile = missile;
    part->m_fSpeed = row.fSpeed * speedRate;
  }
  m_fMaxDelaySec = row.fMaxDelay;
  m_fMinDelaySec = row.fMinDelay;
  if (ZRPower* power = KPower()) {
    power->m_nHp = m_bBoss ? static_cast<int>(f * static_cast<float>(row.nHp)) : row.nHp;
  }
}

std::vector<Vec3> ZRMobPath::ShotAims(const Vec3& t, int a) const {
  const Vec3 pos = transform().position();
  const Vec3 d = (t - pos).normalized();
  // The distance is kept apart from the direction, so a turned aim lies as far away as the target.
  const float length = (t - pos).magnitude();
  std::vector<Vec3> aims;
  aims.reserve(m_kWeapon.size());
  engine::Random& random = engine::globalRandom();
  for (std::size_t i = 0; i < m_kWeapon.size(); ++i) {
    // With a spread of 3 the weapons aim at -3, 0, 3, 6 and so on: the fan is centred on the
    // target for three weapons and leans to one side for more.
    const int o = -a + static_cast<int>(i) * a;
    if (MissileType == 1) {
      aims.push_back(pos + ZRMath::CalYaw(static_cast<float>(o), d) * length);
    } else if (MissileType == 2) {
      const int spread = random.range(-kSpreadDegrees, kSpreadDegrees);
      aims.push_back(pos + ZRMath::CalYaw(static_cast<float>(spread), d) * length);
    } else {
      aims.push_back(t);
    }
  }
  return aims;
}

void ZRMobPath::Shoot(bool bDeteted, const Vec3& vTarget, SceneObject* gTarget) {
  // A blocked volley is dropped, not postponed; IAttack goes on to its next pause.
  if (ZRGlobal::g_GameStop || ZRGlobal::g_bStopAIAttack) return;
  const int a = engine::globalRandom().range(1, 5);
  const std::vector<Vec3> aims = ShotAims(vTarget, a);
  // A shot may end parts (and this mob): fire from a snapshot, skipping parts that are gone.
  const std::vector<engine::Ref<ZRItemObject>> weapons = m_kWeapon;
  for (std::size_t i = 0; i < weapons.size() && i < aims.size(); ++i) {
    if (ZRItemObject* part = weapons[i].get()) part->Shoot(this, bDeteted, aims[i], gTarget);
  }
}

engine::Routine ZRMobPath::IAttack() {
  for (;;) {
    engine::Random& random = engine::globalRandom();
    const float pause = random.range(m_fMinDelaySec, m_fMaxDelaySec);
    ZRMobManager* manager = ZRMobManager::Instance();
    // Without a manager there is no aim dummy, so the routine polls once per frame and does not
    // fire.
    if (manager == nullptr) {
      co_await engine::nextFrame();
      continue;
    }
    ZRObject* ship = PlayerShip();
    const Vec3 hit = ship != nullptr ? ship->GetHitPos() : Vec3::zero();
    Vec3 aim = manager->GetTarget();
    if (m_bBoss) aim = hit;
    // One of the four possible draws sends an ordinary mob's volley at the ship's hit point;
    // otherwise it goes for the dummy. A boss has the hit point already.
    if (random.range(1, 5) == 2) aim = hit;
    // Both aim points are brought to the height of the hit point.
    aim.y = hit.y;
    Shoot(true, aim, nullptr);
    co_await engine::seconds(pause);
  }
}

// --- The event mob --------------------------------------------------------------------------

std::pair<std::int32_t, std::string> ZREventMob::RollItem(int nRoll) {
  // For rolls 1 to 99 the bands hold 9, 20, 40, 20 and 10 values, so item 65 is the most frequent.
  // A roll of 10 already belongs to item 64.
  if (nRoll < 10) return {63, "Event_1"};
  if (nRoll < 30) return {64, "Event_2"};
  if (nRoll < 70) return {65, "Event_3"};
  if (nRoll < 90) return {66, "Event_4"};
  return {67, "Event_5"};
}

void ZREventMob::Begin() {
  const auto [item, name] = RollItem(engine::globalRandom().range(1, 100));
  m_nItem = item;
  // The rolled name serves as both the ship file and the path template, so the two must exist
  // under the same name.
  LoadShip(name);
  MakePath(name, 1.0f);
  NTeam = 1;
  SetTag("AI");
  m_ObjectType = ZREnum::ZROBJECTTYPE::EVENT;
}

void ZREventMob::SetDie() {
  // The base method tests the same flag but does not report that it stopped, so without this test
  // a second hit would show the reward again.
  if (m_bDieFlag) return;
  ZRMobPath::SetDie();
  if (ZRMobManager::g_kServices.ShowRewardKill) ZRMobManager::g_kServices.ShowRewardKill(m_nItem, 1);
}

void ZREventMob::CalPower() {
  ZRMobPath::CalPower();
  const int n = engine::globalRandom().range(1, 10);
  ZRObject* ship = PlayerShip();
  const int damage = ship != nullptr ? ship->GetDamage() : 0;
  // Has to follow the base call, which writes the row's HP. A draw of 4 with ship damage 30 gives
  // 120.
  if (ZRPower* power = KPower()) power->m_nHp = n * damage;
}
