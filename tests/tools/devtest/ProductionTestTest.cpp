// The production test scene's time scale: imposed every frame, with the fixed step scaled alike.
#include "tools/devtest/ProductionTest.hpp"

#include <gtest/gtest.h>

#include "app/game_types.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "tools/register_types.hpp"

namespace {

TEST(ProductionTestScene, AScaleOfAHalfSetsTheFixedStepTo10MsAndHoldsAgainstOtherCode) {
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  ProductionTest& test = engine::SceneObject::create("ProductionTest")->addComponent<ProductionTest>();
  test.m_fTimeSale = 0.5f;
  h.step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), 0.01f);

  // Another component's change lasts until the next frame.
  engine::Time::setTimeScale(1.0f);
  engine::Time::setFixedDelta(0.02f);
  h.step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), 0.01f);

  test.m_fTimeSale = 2.0f;
  h.step();
  EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), 0.04f);

  // A frozen clock keeps the last step, without a refusal every frame.
  test.m_fTimeSale = 0.0f;
  h.step(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDelta(), 0.04f);
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
}

}  // namespace
