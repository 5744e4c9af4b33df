/*
 * Shows an offer with a pending action and turns either price button into a spend request that
 * carries this action to the server link.
 */
#include "shell/AskBuydlg.hpp"

#include <utility>

#include "foundation/framework/ZREnum.hpp"
#include "net/link/ZRSocketManager.hpp"

void AskBuydlg::Show(const std::string& szTitle, const std::string& szMessage, CBFunction fuc) {
  if (engine::ui::Text* title = m_ktitle.get()) title->setText(szTitle);
  if (engine::ui::Text* message = m_kMessage.get()) message->setText(szMessage);
  m_Func = std::move(fuc);
  Open();
}

// Prices go out as negative amounts: -1 ticket here, -5 gems below.
void AskBuydlg::OnADBuy() { Buy(ZREnum::ToInt(ZREnum::COIN::TICKET), -kTicketPrice); }

void AskBuydlg::OnGemBuy() { Buy(ZREnum::ToInt(ZREnum::COIN::GEM), -kGemPrice); }

void AskBuydlg::Buy(int nType, int nCoin) {
  // The action is the one kept now: a later Show must not change what this spend buys.
  CBFunction action = m_Func;
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("AskBuydlg: no server link; nothing bought");
  } else {
    link->UseCoinEx(nType, nCoin, std::move(action), "AskBuydlg");
  }
  // Closes with or without a link, before any answer is known.
  Close();
}
