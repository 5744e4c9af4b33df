/*
 * Runs a per-frame countdown routine that writes the whole seconds left and closes the page at 0.
 */
#include "shell/production/Pd_Timer.hpp"

#include <string>

#include "engine/runtime/time.hpp"
#include "shell/production/ZRProductionPage.hpp"

void Pd_Timer::onStart() { startRoutine(IRun(), "IRun"); }

engine::Routine Pd_Timer::IRun() {
  const double fStart = engine::Time::nowPrecise();
  while (true) {
    // Truncated toward zero; the game clock's 1e-6 s tolerance keeps whole seconds whole.
    const double left = static_cast<double>(Lifttime) - (engine::Time::nowPrecise() - fStart) + 1e-6;
    // With Lifttime 3, 2.5 s left shows 2; once less than 1 s is left the count is 0 and the page
    // closes.
    const int n = static_cast<int>(left);
    if (n <= 0) {
      if (ZRProductionPage* page = ZRProductionPage::PageOf(object())) page->OnClose();
      co_return;
    }
    if (engine::ui::Text* number = m_kNumber.get()) number->setText(std::to_string(n));
    co_await engine::nextFrame();
  }
}
