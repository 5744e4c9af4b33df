/*
 * Leads into a duel, directly or after a rewarded advert, and to the rankings page. Callbacks that
 * run later hold this window by Ref, since it may be gone by then.
 */
#include "dialogs/pvp/PVPStartDlg.hpp"

#include "dialogs/PVPDlg.hpp"
#include "dialogs/ranking/RankingDlg.hpp"
#include "engine/core/log.hpp"
#include "net/services/ZRADManager.hpp"

namespace {

void OpenDuel() {
  if (PVPDlg* duel = PVPDlg::Instance()) {
    duel->Open();
  } else {
    engine::log::warn("PVPStartDlg: no duel window to open");
  }
}

}  // namespace

void PVPStartDlg::OnTicket() {
  OpenDuel();
  Close();
}

void PVPStartDlg::OnAD() {
  ZRADManager* ads = ZRADManager::Instance();
  if (ads == nullptr) {
    engine::log::warn("PVPStartDlg: no advert manager");
    return;
  }
  engine::Ref<PVPStartDlg> self(this);
  ads->RewardShow([self] {
    // The duel opens even if this window no longer exists; only closing it depends on the Ref.
    OpenDuel();
    if (PVPStartDlg* start = self.get()) start->Close();
  });
}

void PVPStartDlg::OnRanking() {
  Close();
  RankingDlg* ranking = RankingDlg::Instance();
  if (ranking == nullptr) {
    engine::log::warn("PVPStartDlg: no rankings page to open");
    return;
  }
  engine::Ref<PVPStartDlg> self(this);
  ranking->CloseFuction = [self] {
    if (PVPStartDlg* start = self.get()) start->Open();
  };
  ranking->Open();
}
