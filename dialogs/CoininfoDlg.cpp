/*
 * Compares the wallet's balances with those last seen and pulses the icons of the ones that
 * differ, and leads the icon buttons to the shop or the ticket advert. The buttons share one
 * check, IsInert, which keeps them idle while the play page or the upgrade page is shown.
 */
#include "dialogs/CoininfoDlg.hpp"

#include "dialogs/ADShowDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "shell/GamePlay.hpp"

void CoininfoDlg::UpdateReAction() {
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  for (std::size_t i = 0; i < m_gCoin.size(); ++i) {
    // The index is at once the icon, the recorded balance and the COIN value, so the icons must
    // stay in enum order; without a wallet a balance reads as 0.
    const std::int32_t now = wallet != nullptr ? wallet->GetCoin(static_cast<ZREnum::COIN>(i)) : 0;
    if (m_bOnce && now != m_nCoin[i]) {
      if (engine::SceneObject* icon = m_gCoin[i].get()) {
        engine::Ref<CoininfoDlg> self(this);
        engine::tween::scale(icon->transform(), 2.0f, 0.2f)->onComplete([self] {
          if (CoininfoDlg* bar = self.get()) bar->ResetAction();
        });
      }
    }
    m_nCoin[i] = now;
  }
  m_bOnce = true;
}

void CoininfoDlg::ResetAction() {
  for (const auto& icon : m_gCoin) {
    if (engine::SceneObject* o = icon.get()) engine::tween::scale(o->transform(), 1.0f, 0.3f);
  }
}

bool CoininfoDlg::IsInert() {
  const UpgradeDlg* upgrade = UpgradeDlg::Instance();
  const GamePlay* play = GamePlay::Instance();
  return (upgrade != nullptr && upgrade->IsShow()) || (play != nullptr && play->IsShow());
}

void CoininfoDlg::OnGold() {
  if (IsInert()) return;
  if (NewShopDlg* shop = NewShopDlg::Instance()) shop->Show(4);
}

void CoininfoDlg::OnGem() {
  if (IsInert()) return;
  if (NewShopDlg* shop = NewShopDlg::Instance()) shop->Show(3);
}

void CoininfoDlg::OnTicket() {
  if (IsInert()) return;
  if (ADTicketDlg* ad = ADTicketDlg::Instance()) ad->Open();
}
