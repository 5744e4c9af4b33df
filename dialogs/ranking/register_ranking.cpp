/*
 * Binds the three ranking dialogs to the names the scene data uses and connects the profile to the
 * rankings page. Registration itself creates no dialog; the slot looks the page up when the
 * profile calls it.
 */
#include "dialogs/ranking/RankingDlg.hpp"
#include "dialogs/ranking/SeasonDlg.hpp"
#include "dialogs/ranking/TearInfoDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/register_window.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace dialogs {

// The rankings page, the season list and the grade chart; the profile asks the beginner data
// through its slot.
void registerRankings(engine::TypeRegistry& r) {
  // The strings must match the scene's names, whatever the C++ members are called. The selected
  // row and the beginner ranking are run-time state and are not bound. IDBRun is bound as a
  // routine, not as a message.
  registerPage<RankingDlg>(r, "RankingDlg")
      .field("m_gGroup", &RankingDlg::m_gGroup)
      .field("m_kSlider", &RankingDlg::m_kSlider)
      .message("Open", &RankingDlg::Open)
      .message("Close", &RankingDlg::Close)
      .message("OnRanking", &RankingDlg::OnRanking)
      .message("OnRank_bronze", &RankingDlg::OnRank_bronze)
      .message("OnRank_silver", &RankingDlg::OnRank_silver)
      .message("OnRank_gold", &RankingDlg::OnRank_gold)
      .message("OnRank_Platinum", &RankingDlg::OnRank_Platinum)
      .message("OnRank_Diamond", &RankingDlg::OnRank_Diamond)
      .message("OnRank_Master", &RankingDlg::OnRank_Master)
      .message("OnRank_GrandMaster", &RankingDlg::OnRank_GrandMaster)
      .message("OnPriceRanking", &RankingDlg::OnPriceRanking)
      .message("OnLikeRanking", &RankingDlg::OnLikeRanking)
      .message("OnSelect", &RankingDlg::OnSelect)
      .message("OnScaleChange", &RankingDlg::OnScaleChange)
      .message("OnAddLike", &RankingDlg::OnAddLike)
      .routine("IDBRun", &RankingDlg::IDBRun);
  // ReceiveDB has no entry here: it is a virtual override, reached through the base class and not
  // by name.
  registerWindow<SeasonDlg>(r, "SeasonDlg")
      .field("m_kPage", &SeasonDlg::m_kPage)
      .field("m_kSeason", &SeasonDlg::m_kSeason)
      .message("Open", &SeasonDlg::Open)
      .message("OnPrev", &SeasonDlg::OnPrev)
      .message("OnNext", &SeasonDlg::OnNext);
  registerWindow<TearInfoDlg>(r, "TearInfoDlg")
      .field("m_gPos", &TearInfoDlg::m_gPos)
      .field("m_gMyGrade", &TearInfoDlg::m_gMyGrade)
      .message("Open", &TearInfoDlg::Open);
  // Only this one slot is assigned, because registerTypes fills other slots of the same structure;
  // replacing the whole structure would lose them.
  ZRHeroManager::g_kServices.InitChoboData = [] {
    // Looked up at each call, so the page may be created after registration.
    if (RankingDlg* ranking = RankingDlg::Instance()) {
      ranking->InitChoboData();
    } else {
      engine::log::warn("RankingDlg: no rankings page to ask the beginner ranking");
    }
  };
}

}  // namespace dialogs
