/*
 * Mirrors the panel's switches into its label and holds two hooks on the hero ship, one choosing
 * whom it follows and one driving it at random.
 */
#include "tools/devtest/DebugTest.hpp"

#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/kit2/label.hpp"
#include "net/users/ZRUserManager.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

std::string DebugTest::LabelText() {
  return engine::text::format("{0} {1} {2} {3}", {g_bTest1, g_bTest2, g_bTest3, g_bTest4});
}

void DebugTest::onUpdate() {
  if (engine::ui::kit2::Label* label = m_kLabel.get()) label->setText(LabelText());
}

void DebugTest::OnButton6() {
  const ZRUserManager* users = ZRUserManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  // The empty check must come before begin() is dereferenced below.
  if (users == nullptr || hero == nullptr || users->m_kList.empty()) return;
  hero->m_gFollowObject = users->m_kList.begin()->second;
}

engine::Routine DebugTest::Run() {
  for (;;) {
    engine::Random& random = engine::globalRandom();
    const float x = random.range(-1.0f, 1.0f);
    const float z = random.range(-1.0f, 1.0f);
    // The action is looked up anew in each round, so a round without one skips its move and the
    // loop goes on.
    if (ZRAction* action = ZRStick::HeroAction()) action->StartMove({x, 0.0f, z});
    co_await engine::seconds(5.0f);
  }
}
