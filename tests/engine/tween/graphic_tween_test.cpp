/*
 * Checks tweens of an image's colour, alpha and fill: exact end values, overlapping writers, and
 * what happens when the image is destroyed or its tweens are killed.
 */
#include <gtest/gtest.h>

#include "engine/scene/destroy.hpp"
#include "engine/ui/image.hpp"
#include "tween_fixture.hpp"

namespace {

using engine::Color;
using namespace engine::tween;
using tweentest::TweenTest;

using Graphics = TweenTest;

TEST_F(Graphics, FadeColourAndFillEndExactlyAndTheLaterWritesWin) {
  auto obj = make("Icon", true);
  auto& img = obj->addComponent<engine::ui::Image>();
  img.fillAmount = 0.0f;
  auto tint = color(img, Color(0.5f, 0.25f, 1.0f, 1.0f), 0.25f);
  auto fadeOut = fade(img, 0.2f, 0.5f);
  auto filled = fill(img, 0.3f, 0.25f)->ease(Ease::OutBounce);
  // 0.5 s is 30 frames at 60 per second, plus a first frame at elapsed 0.
  EXPECT_EQ(framesUntilDone(fadeOut), 31);
  EXPECT_FALSE(tint->active() || filled->active());
  // The tint writes alpha 1 until it ends; the fade outlasts it and leaves 0.2.
  EXPECT_TRUE(Color::exactlyEqual(img.color, Color(0.5f, 0.25f, 1.0f, 0.2f)));
  EXPECT_EQ(img.fillAmount, 0.3f);
}

TEST_F(Graphics, ARemovedGraphicKillsItsTweenSilentlyAndKillTweensOfReachesGraphics) {
  auto obj = make("Icon", true);
  auto& img = obj->addComponent<engine::ui::Image>();
  int calls = 0;
  auto t = fade(img, 0.0f, 0.5f)->onComplete([&] { ++calls; });
  h.step(10);
  engine::destroy(&img);
  h.step(40);
  EXPECT_FALSE(t->active());
  EXPECT_EQ(calls, 0);

  auto& other = obj->addComponent<engine::ui::Image>();
  auto f = fill(other, 0.5f, 1.0f);
  // The true argument finishes the tween at its end value instead of stopping it midway.
  EXPECT_EQ(killTweensOf(*obj, true), 1);
  EXPECT_EQ(other.fillAmount, 0.5f);
}

}  // namespace
