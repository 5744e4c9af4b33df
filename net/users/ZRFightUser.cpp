/*
 * Prepares a stored ship for a duel and hands it to a pilot that lives on a separate scene object.
 * SetPos has to run before BeginAI, because the pilot begins from the stored start position.
 * PowerSetting rewrites the power's HP and damage from the local player's grade and ranking, then
 * derives the hull and the weapon stats from them. LevelBonus and GetHPByHero supply its
 * projectile levels and its caps.
 */
#include "net/users/ZRFightUser.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "opponents/pvp/ZRPVPAI.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

namespace {

// A random whole number in [min, max); min when the bounds meet.
int Draw(int min, int max) { return max > min ? ZRLib::Random(min, max) : min; }

}  // namespace

void ZRFightUser::Create(int nID) {
  ZRUser::Create(nID);
  UserType(ZREnum::USERTYPE::FIGHTUSER);
}

void ZRFightUser::SetPos(const engine::Vec3& vPos) {
  m_vStartPos = {vPos.x, kDuelHeight, vPos.z};
  transform().setPosition(m_vStartPos);
  // The pilot is on its own object, so it has to be moved along with the ship.
  if (ZRPVPAI* pilot = m_vPVPAI.get()) pilot->SetPos(m_vStartPos);
}

void ZRFightUser::BeginAI() {
  if (m_gTemplatePVPAI == nullptr) {
    engine::log::error("ZRFightUser: no pilot template (field m_gTemplatePVPAI); opponent " + std::to_string(m_nID) +
                       " is not flown");
    return;
  }
  engine::SceneObject* dir = g_kServices.GetGameEnvDir ? g_kServices.GetGameEnvDir() : nullptr;
  engine::SceneObject* made = engine::instantiate(*m_gTemplatePVPAI, dir).get();
  ZRPVPAI* pilot = made != nullptr ? made->getComponent<ZRPVPAI>() : nullptr;
  if (pilot == nullptr) {
    engine::log::error("ZRFightUser: the pilot template has no ZRPVPAI; opponent " + std::to_string(m_nID) + " is not flown");
    if (made != nullptr) engine::destroy(made);
    return;
  }
  made->setActive(true);
  // Kept so that SetPos can move the pilot and onDestroy can remove it.
  m_vPVPAI = pilot;
  pilot->Begin(m_vStartPos, ZRHero::Instance(), this);
  SetTag("AI");
}

void ZRFightUser::onDestroy() {
  if (ZRPVPAI* pilot = m_vPVPAI.get()) engine::destroy(&pilot->object());
  m_vPVPAI = nullptr;
  ZRUser::onDestroy();
}

void ZRFightUser::ReceiveEnd() {
  engine::log::info("유저데이타 완료!!");
  m_bReceiveEnd = true;
  ZRUser::ReceiveEnd();
}

void ZRFightUser::CalPower() {
  ZRUser::CalPower();
  // Replaces the health fraction ZRUser::CalPower took from the announced hit points.
  if (ZRPower* power = KPower()) power->FhpRate(1.0f);
}

// --- Strength tuning ------------------------------------------------------------------------------

int ZRFightUser::LevelBonus(int G, int R) {
  // Rows are grades 0 to 6, columns rankings up to 4, 5 to 9 and 10 to 19. Grade 2 with ranking 7
  // gives 72; a grade above 6 uses the last row.
  static constexpr int kBonus[7][3] = {
      {40, 30, 10}, {90, 60, 30}, {108, 72, 36}, {120, 80, 40}, {150, 100, 50}, {156, 104, 52}, {180, 120, 60},
  };
  if (R >= 20) return 10;
  const int row = std::clamp(G, 0, 6);
  const int col = R <= 4 ? 0 : (R <= 9 ? 1 : 2);
  return kBonus[row][col];
}

void ZRFightUser::PowerSetting() {
  if (m_bFlag || m_nBlockCount == 0) return;
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRPower* power = KPower();
  if (profile == nullptr || power == nullptr) return;
  const int G = profile->m_nGrade;
  if (m_nFakeUser == 0 && G >= 2) {
    ZRUser::PowerSetting();
    return;
  }
  // A ranking of 0 counts as 100, which LevelBonus answers with 10.
  const int R = profile->m_nRanking == 0 ? 100 : profile->m_nRanking;
  m_nRanking = R;
  const int B = LevelBonus(G, R);

  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int A = data != nullptr ? data->GetGradeHP(R, G) : 0;
  // The table value gains up to about 5%: 1000 becomes 1000 to 1049. The ship's own value stays if
  // it is higher.
  power->m_nHp = std::max(power->m_nHp, A + Draw(0, A / 20));
  const int D = data != nullptr ? data->GetGradeDamage(R, G) : 0;
  power->m_nDamage = std::max(power->m_nDamage, D + Draw(0, D / 20));

  // Grade 0 discards the table values and uses fixed ranges; Draw excludes its upper bound, so the
  // weakest opponent has 3 to 9 damage and 10 to 29 HP.
  if (G == 0) {
    if (profile->m_nRankPoint < 20) {
      power->m_nDamage = Draw(3, 10);
      power->m_nHp = Draw(10, 30);
    } else {
      power->m_nDamage = Draw(200, 450);
      power->m_nHp = Draw(400, 600);
    }
  } else if (R > 5) {
    int h = 0;
    int d = 0;
    // Reads the power values stored just above, so it must follow them. Rankings 1 to 5 skip this
    // cap.
    GetHPByHero(h, d);
    power->m_nDamage = std::min(power->m_nDamage, d);
    power->m_nHp = std::min(power->m_nHp, h);
  }

  // Runs once the HP is final, since the hull is chosen from it.
  ChangeBlock();

  if (m_kWeapon.empty()) return;
  const int share = power->m_nDamage / static_cast<int>(m_kWeapon.size());
  for (std::size_t i = 0; i < m_kWeapon.size(); ++i) {
    ZRItemObject* part = m_kWeapon[i].get();
    if (part == nullptr) continue;
    const int slot = static_cast<int>(i) + 1;
    part->m_nSlot = slot;
    part->m_nDamage = share;
    // The bonus is added to the slot's own upgrade level: 72 and level 3 ask for level 75.
    part->m_fSpeed = profile->GetWeaponSpeed(B + GetWeaponSpeedLevel(slot));
    part->m_szMissile = profile->GetWeaponmissile(B + GetWeaponDamageLevel(slot));
  }
}

void ZRFightUser::GetHPByHero(int& hp, int& damage) {
  hp = 0;
  damage = 0;
  ZRHero* hero = ZRHero::Instance();
  ZRPower* mine = hero != nullptr ? hero->KPower() : nullptr;
  ZRPower* own = KPower();
  if (mine == nullptr || own == nullptr) return;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const int G = profile != nullptr ? profile->m_nGrade : 0;
  const int a = mine->m_nDamage;
  const int c = g_kServices.GetPVPCount ? g_kServices.GetPVPCount() : 0;
  int p = mine->GetHP();
  if (G == 0) p /= 2;
  const int r = Draw(p / 3, p);
  // With a = 100, 4 duels won and p = 300, this is 100 + 200 + (100 to 299), so 400 to 599.
  hp = static_cast<int>(static_cast<float>(c) * 0.25f * static_cast<float>(a)) + 2 * a + r;
  // An opponent with low damage for its HP is limited to a fifth of that HP: 110 damage and 500 HP
  // give 100. Otherwise the limit is the hero's damage plus a third or more of it.
  if (4 * own->m_nDamage < own->m_nHp) {
    damage = own->m_nHp / 5;
  } else {
    damage = a + Draw(a / 3, a);
  }
}
