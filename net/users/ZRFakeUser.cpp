/*
 * Flies a bot on ZRUser's remote-ship path: creation asks for the server's record and sets up the
 * interpreter in the same call. SetFakePower only stores the announced strength, which reaches the
 * ship when PowerSetting or MakeFakeHP next runs. The glide inherited from ZRUser moves the bot
 * through SetPos, so each glide step also gets the height rule.
 */
#include "net/users/ZRFakeUser.hpp"

#include <algorithm>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr int kPathCycle = 15;

bool InTutorial() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && profile->m_bTuto;
}

}  // namespace

void ZRFakeUser::Create(int nID) {
  ZRUser::Create(nID);
  UserType(ZREnum::USERTYPE::FAKEUSER);
  m_fHeight = static_cast<float>(ZRLib::Random(32, 50));
  g_PathCount = (g_PathCount + 1) % kPathCycle;
  BeginAI();
}

void ZRFakeUser::BeginAI() {
  ZRAIEntity* ai = object().getComponent<ZRAIEntity>();
  if (ai == nullptr) ai = &object().addComponent<ZRAIEntity>();
  ai->m_fCooltime = 1.0f;
  ai->m_fThinktime = 0.5f;
  ai->m_fSightRange = 64.0f;
  ai->m_Range = 64.0f;
  ai->m_Speed = 32.0f;
  ai->m_bFirstAttack = true;
  ai->m_szEnmeyTag = "Hero";
  ai->m_AITYPE = ZREnum::AITYPE::ACTIVE;
  SetTag("AI");
  ZRHeroManager* profile = ZRHeroManager::Instance();
  // The settings and the tag are already applied here, so a bot without a script keeps them and
  // only the interpreter's Create is skipped.
  if (profile == nullptr || !profile->m_kFakeUserAI.IsLoad()) {
    engine::log::warn("ZRFakeUser: no bot script (\"Gamedata/FakeUser\"); bot " + std::to_string(m_nID) + " stays still");
    return;
  }
  ai->Create(this, profile->m_kFakeUserAI.GetObject());
}

void ZRFakeUser::SetPos(const engine::Vec3& vPos) {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  if (face == nullptr) {
    transform().setPosition(vPos);
    return;
  }
  const float G = face->CalHeightByAI(vPos);
  // At 4 s t is 0.4: with y 10, G 5 and m_MinHeight 20 the ship is placed at 10 + (25 - 10) * 0.4
  // = 16. From 10 s on, the given y no longer matters.
  const float t = std::clamp(engine::Time::now() / kHeightRampTime, 0.0f, 1.0f);
  transform().setPosition({vPos.x, vPos.y + (G + m_MinHeight - vPos.y) * t, vPos.z});
}

// --- Strength -------------------------------------------------------------------------------------

void ZRFakeUser::SetFakePower(int hp, int damage) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  m_FakeDamage = profile != nullptr && profile->m_nGrade == 0 ? damage / 2 : damage;
  m_FakeHP = hp;
  m_bFakeFlag = true;
}

void ZRFakeUser::PowerSetting() {
  ZRUser::PowerSetting();
  MakeFakeHP();
}

void ZRFakeUser::MakeFakeHP() {
  // Set before CalPower, which copies m_nHP into the power as the maximum; ChangeBlock then reads
  // that maximum to choose the hull.
  m_nHP = m_FakeHP;
  ZRPower* power = KPower();
  if (power == nullptr) return;
  power->m_nHp = m_FakeHP;
  CalPower();
  ChangeBlock();
  power->m_nDamage = m_FakeDamage;
  if (m_kWeapon.empty()) return;
  // Empty entries count in the divisor and the remainder is dropped: 100 over 3 weapons gives 33
  // each.
  const int share = m_FakeDamage / static_cast<int>(m_kWeapon.size());
  for (const auto& ref : m_kWeapon) {
    if (ZRItemObject* part = ref.get()) part->m_nDamage = share;
  }
}

// --- The tutorial's steps -------------------------------------------------------------------------

bool ZRFakeUser::Hit(ZRObject* kKiller, const engine::Vec3& vPos, const engine::Vec3& vNormal,
                     const engine::Vec3& vExPos, int fBlockCount, float fPower, float fRadius, float fUpPower,
                     int nDamage, const std::string& szTag) {
  if (InTutorial()) PVPStart();
  return ZRUser::Hit(kKiller, vPos, vNormal, vExPos, fBlockCount, fPower, fRadius, fUpPower, nDamage, szTag);
}

void ZRFakeUser::SetDie() {
  // Opened before the base step, which closes this user.
  if (InTutorial() && g_kServices.ShowMultiWin) g_kServices.ShowMultiWin(nullptr);
  ZRUser::SetDie();
}
