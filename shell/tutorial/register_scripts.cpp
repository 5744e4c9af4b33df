/*
 * Binds the scene scripts to text names, so that their fields, routines and messages can be
 * reached by string instead of by C++ type. The strings are separate from the identifiers:
 * renaming a member leaves its registered name as it was. The same function also hands the
 * war-play count to the UI base through a service slot.
 */
#include <optional>

#include "engine/scene/type_registry.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "shell/tutorial/TutoScripts.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "shell/tutorial/Tuto_Enemy_1.hpp"
#include "shell/tutorial/register_tutorial.hpp"
#include "ui/framework/BaseUI.hpp"

namespace shell {

void registerTutorialScripts(engine::TypeRegistry& r) {
  r.component<TutoWarPlayCount>("TutoWarPlayCount");
  // The lambda reads the counter at each call, so the UI sees plays counted after registration;
  // the optional it returns here is never empty.
  BaseUI::g_kServices.GetTutoWarPlayCount = []() -> std::optional<int> { return TutoWarPlayCount::g_Count; };

  r.component<TutoValue>("TutoValue")
      .field("m_fLifetime", &TutoValue::m_fLifetime)
      .field("m_nNumber", &TutoValue::m_nNumber)
      .routine("IRun", &TutoValue::IRun);
  r.component<TutoSetValue>("TutoSetValue")
      .field("m_nNumber", &TutoSetValue::m_nNumber)
      .field("m_bFlag", &TutoSetValue::m_bFlag);
  r.component<TutoGamePlayTime>("TutoGamePlayTime").field("m_PlayTime", &TutoGamePlayTime::m_PlayTime);
  r.component<TutoHeroPos>("TutoHeroPos").field("fYaw", &TutoHeroPos::fYaw).field("m_vPos", &TutoHeroPos::m_vPos);
  r.component<TutoEndTask>("TutoEndTask");
  r.component<Tuto_EnemyTalk>("Tuto_EnemyTalk")
      .field("m_szText", &Tuto_EnemyTalk::m_szText)
      .field("m_vPos", &Tuto_EnemyTalk::m_vPos)
      .field("m_vUI", &Tuto_EnemyTalk::m_vUI)
      .field("m_fDist", &Tuto_EnemyTalk::m_fDist);
  r.component<Tuto_HitMap>("Tuto_HitMap").field("m_vPos", &Tuto_HitMap::m_vPos).routine("IRun", &Tuto_HitMap::IRun);
  // The private _gGroup and _bFighting stay unregistered, being state that IStart sets and
  // EndFight clears.
  r.component<Tuto_Enemy_1>("Tuto_Enemy_1")
      .field("m_bProduction", &Tuto_Enemy_1::m_bProduction)
      .field("m_nLevel", &Tuto_Enemy_1::m_nLevel)
      .field("m_nCount", &Tuto_Enemy_1::m_nCount)
      .field("m_kMobList", &Tuto_Enemy_1::m_kMobList)
      .field("m_pt", &Tuto_Enemy_1::m_pt)
      .field("m_gTarget", &Tuto_Enemy_1::m_gTarget)
      .message("MakeEvent", &Tuto_Enemy_1::MakeEvent)
      .routine("IStart", &Tuto_Enemy_1::IStart);
}

}  // namespace shell
