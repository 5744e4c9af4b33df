#pragma once
// AskBuydlg: the small purchase box of the in-stage helps (WindowUI), reached through
// Instance(). Its first button pays 1 ticket, its second 5 gems; either closes the box at once
// and the kept action runs only when the server accepts the spend. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class AskBuydlg : public WindowUI<AskBuydlg> {
 public:
  static constexpr int kTicketPrice = 1;
  static constexpr int kGemPrice = 5;

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_ktitle;
  engine::Ref<engine::ui::Text> m_kMessage;
  CBFunction m_Func;  // the help, run after an accepted spend

  // The texts set, fuc kept, the box opened.
  void Show(const std::string& szTitle, const std::string& szMessage, CBFunction fuc);
  // The ticket button and the gem button.
  void OnADBuy();
  void OnGemBuy();

 private:
  void Buy(int nType, int nCoin);
};
