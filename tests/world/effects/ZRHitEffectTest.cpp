/*
 * Covers what the player sees on a hit: the overlay flash with its camera shake, the floating
 * damage and HP texts, and the screen broken into tiles. The flash takes its strength from the
 * ship's HP fraction as 1 - rate and fades over 5 s, while the shake lasts 0.4 s whatever the HP.
 * Texts are instances of templates that live for 2 s; HP texts go below the UI root and damage
 * texts below the slot they are given. The fixtures install and remove static callbacks, so no
 * test leaves one behind.
 */
#include "world/effects/ZRHitEffect.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRPower.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/effects/ZRScreenEffect.hpp"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using worldtest::World;

// The members build on one another in the order they are declared: MakeFlash uses the canvas, the
// overlay and the image, so flash has to come last.
struct Flash : World {
  Flash() { ZRHitEffect::g_kServices = {}; }
  ~Flash() override { ZRHitEffect::g_kServices = {}; }

  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  SceneObject& camera = MakeCamera();
  SceneObject& canvas = *SceneObject::create("Canvas", nullptr, true);
  SceneObject& overlay = *SceneObject::create("Overlay", &canvas, true);
  engine::ui::TextureImage& image = overlay.addComponent<engine::ui::TextureImage>();
  ZRHitEffect& flash = MakeFlash();

  // The camera is not handed to the flash, which has to find it by itself in order to shake it.
  SceneObject& MakeCamera() {
    SceneObject& o = *SceneObject::create("Main Camera");
    o.setTag("MainCamera");
    o.addComponent<engine::render::Camera>();
    return o;
  }
  ZRHitEffect& MakeFlash() {
    SceneObject& o = *SceneObject::create("HitEffect", &canvas, true);
    auto& e = o.addComponent<ZRHitEffect>();
    e.m_bvisible = &overlay;
    e.m_kHitImage = &image;
    // The component was first enabled when it was added, before it had an overlay, so it is
    // enabled again now that the fields are set.
    o.setActive(false);
    o.setActive(true);  // enabling hides the overlay
    return e;
  }
  // The player's ship at that HP fraction.
  void Hero(float rate) {
    ZRObject& hero = Make<ZRObject>("Hero");
    // Creates the object that KPower returns, so it has to come before the HP values are set.
    hero.CreatePower();
    hero.KPower()->m_nHp = 100;
    hero.KPower()->fhpRate = rate;
    profile.m_gHero = &hero;
  }
};

TEST_F(Flash, AtFullHPTheFlashIsClearButTheCameraStillShakesForFourTenths) {
  Hero(1.0f);
  h.step();  // the component starts: tint white, clear
  EXPECT_FALSE(overlay.activeSelf());
  int tweenRestarts = 0;
  // Counts calls for the overlay and no others, so a tween restarted on a different object would
  // leave the count at 0.
  ZRHitEffect::g_kServices.BeginTweenColor = [&](SceneObject& o) { tweenRestarts += &o == &overlay ? 1 : 0; };
  flash.Begin();
  EXPECT_TRUE(overlay.activeSelf());
  // The strength is 1 - 1.0 = 0: the overlay is switched on but fully transparent.
  EXPECT_EQ(image.color, Color(1, 1, 1, 0));
  EXPECT_EQ(tweenRestarts, 1);
  Vec3 last = camera.transform().localPosition();
  int moves = 0;
  // 22 frames of 1/60 s end just inside the 0.4 s shake. Two frames may repeat a position, hence
  // at least 20 moves.
  for (int i = 0; i < 22; ++i) {  // 0.37 s
    h.step();
    moves += camera.transform().localPosition() == last ? 0 : 1;
    last = camera.transform().localPosition();
  }
  EXPECT_GE(moves, 20);
  // 0.47 s after the hit the shake is over, and the camera must then hold still for a whole
  // second.
  h.stepSeconds(0.1f);
  last = camera.transform().localPosition();
  h.stepSeconds(1.0f);
  EXPECT_EQ(camera.transform().localPosition(), last);
  EXPECT_TRUE(overlay.activeSelf());
  // 5.47 s after the hit, past the 5 s fade, the overlay is hidden even though it was transparent
  // all along.
  h.stepSeconds(4.0f);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(Flash, AWeakShipFlashesStrongerAndASecondHitRestartsAtTheNewStrength) {
  Hero(0.1f);
  h.step();
  flash.Begin();
  // An HP fraction of 0.1 gives a strength of 1 - 0.1 = 0.9.
  EXPECT_NEAR(image.color.a, 0.9f, 1e-5f);
  h.stepSeconds(2.5f);
  EXPECT_NEAR(image.color.a, 0.45f, 0.02f);  // linear over 5 s
  profile.m_gHero->KPower()->fhpRate = 0.5f;
  // The second hit replaces the 0.45 still showing by 1 - 0.5 = 0.5; the two are not added.
  flash.Begin();
  EXPECT_NEAR(image.color.a, 0.5f, 1e-5f);
  // 7.4 s after the first hit, whose fade would have ended at 5 s, so the second hit has started
  // the full time again.
  h.stepSeconds(4.9f);
  EXPECT_TRUE(overlay.activeSelf());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(overlay.activeSelf());
}

// Supplies the parent for HP texts through a static callback. The callback captures this fixture,
// so the destructor has to remove it.
struct Texts : World {
  Texts() {
    ZRGlobal::g_kServices.GetUIRoot = [this] { return uiRoot.get(); };
  }
  ~Texts() override { ZRGlobal::g_kServices.GetUIRoot = nullptr; }

  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRDemageManager& texts = SceneObject::create("ZRDemageManager", root.get())->addComponent<ZRDemageManager>();
  engine::Ref<SceneObject> uiRoot = SceneObject::create("UIDir", nullptr, true);

  // A text template in grey with a scale tween that has already run to its end.
  static std::shared_ptr<engine::Template> TextTemplate() {
    auto o = SceneObject::create("Text", nullptr, true);
    o->transform().setLocalScale({3, 3, 3});
    auto& text = SceneObject::create("Label", o.get(), true)->addComponent<engine::ui::Text>();
    // Differs from every colour the tests pass in, so it shows when the template's own colour was
    // kept.
    text.color = {0.5f, 0.5f, 0.5f, 1.0f};
    auto& tween = o->addComponent<engine::ui::kit2::ScaleTween>();
    tween.from = Vec3::zero();
    tween.to = Vec3::one();
    // Left at its end and disabled, so an instance that did not restart the tween would show
    // factor 1 and stay disabled.
    tween.sample(1.0f);
    tween.setEnabled(false);
    auto t = engine::Template::fromObject(*o);
    engine::destroy(o.get());
    return t;
  }
};

TEST_F(Texts, WithoutATemplateNothingShowsAndOneWarningSaysSo) {
  SceneObject& slot = *SceneObject::create("Slot", nullptr, true);
  // The log may already hold warnings, so the difference is what counts.
  const int before = h.log().count(engine::log::Level::Warning);
  for (int i = 0; i < 5; ++i) texts.ShowDamage(&slot, "-5", 0.0f);
  // The sixth request uses the other kind of text, and still the warning appears once for all of
  // them.
  texts.ShowHpText("+40", ZRDemageManager::kClear, 0.0f);
  EXPECT_EQ(slot.childCount(), 0);
  EXPECT_EQ(uiRoot->childCount(), 0);
  EXPECT_EQ(h.log().count(engine::log::Level::Warning) - before, 1);
}

TEST_F(Texts, FloatingTextsTakeTheirColourOrTheTemplatesAndLiveTwoSeconds) {
  texts.m_gHPTextInfo = TextTemplate();
  texts.m_gDamageInfo = TextTemplate();
  SceneObject& slot = *SceneObject::create("Slot", nullptr, true);
  struct Case {
    const char* text;
    Color colour;
    Color shown;
  };
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  const Color cyan{0, 1, 1, 1};
  // kClear asks for the template's own colour, and any other colour replaces it.
  for (const Case& c : {Case{"+40", ZRDemageManager::kClear, grey}, Case{"+40", cyan, cyan}}) {
    texts.ShowHpText(c.text, c.colour, 0.0f);
  }
  texts.ShowDamage(&slot, "-12", 0.0f);
  texts.ShowHpText("", Color(0, 1, 1, 1), 0.0f);  // empty: nothing
  // Two HP texts from three calls, as the empty one made no object.
  ASSERT_EQ(uiRoot->childCount(), 2);
  ASSERT_EQ(slot.childCount(), 1);
  for (int i = 0; i < 2; ++i) {
    const auto* text = uiRoot->child(i)->getComponentInChildren<engine::ui::Text>(true);
    EXPECT_EQ(text->text(), "+40");
    EXPECT_EQ(text->color, i == 0 ? grey : cyan);
  }
  SceneObject& damage = *slot.child(0);
  EXPECT_EQ(damage.getComponentInChildren<engine::ui::Text>(true)->text(), "-12");
  EXPECT_EQ(damage.getComponentInChildren<engine::ui::Text>(true)->color, grey);
  // Placed at the parent's origin with scale one; the tween plays from its beginning.
  auto* tween = damage.getComponent<engine::ui::kit2::ScaleTween>();
  EXPECT_TRUE(tween->enabled());
  EXPECT_FLOAT_EQ(tween->factor(), 0.0f);
  EXPECT_EQ(damage.transform().localPosition(), Vec3::zero());

  // Goes empty when the text is destroyed, so the end of its life can be seen without touching a
  // dead object.
  engine::Ref<SceneObject> kept(&damage);
  h.stepSeconds(1.9f);
  EXPECT_TRUE(kept);
  h.stepSeconds(0.2f);
  EXPECT_FALSE(kept);
  EXPECT_EQ(uiRoot->childCount(), 0);
}

// Uses a harness of its own instead of the World fixture, so it registers the component types
// itself. A tenth of each side gives tiles of 1080 / 10 = 108 by 1920 / 10 = 192, ten by ten.
TEST(ScreenEffect, TenColumnsOnAPortraitScreenMakeTilesOf108By192OnceAndClearRemovesThem) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes}}};
  engine::render::Screen::setSize(1080, 1920);
  h.step();  // a frame to capture
  auto tile = SceneObject::create("Tile", nullptr, true);
  tile->addComponent<engine::ui::TextureImage>();
  SceneObject& root = *SceneObject::create("Shatter", nullptr, true);
  auto& shatter = root.addComponent<ZRScreenEffect>();
  shatter.m_gTile = engine::Template::fromObject(*tile);
  engine::destroy(tile.get());
  shatter.CaptrueScreen(0);
  EXPECT_EQ(shatter.m_nWidth, 108);
  EXPECT_EQ(shatter.m_nHeight, 192);
  ASSERT_EQ(shatter.m_kScreenArray.at(0).size(), 100u);
  const ZRScreenEffect::SObject& corner = shatter.m_kScreenArray.at(0).front();
  EXPECT_EQ(corner.m_gObject->name(), "0_0");
  // Start positions are tile centres measured from the middle of the screen: half the screen to
  // the left and down, then half a tile back, which gives (-486, -864).
  EXPECT_EQ(corner.m_vStart, Vec3(-540 + 54, -960 + 96, 0));
  auto* piece = corner.m_gObject->getComponent<engine::ui::TextureImage>();
  ASSERT_TRUE(piece->texture);
  // Each piece has a texture of its own size and not the whole capture.
  EXPECT_EQ(piece->texture->width(), 108);
  EXPECT_EQ(piece->texture->height(), 192);
  // Ten tiles make one run of the list, so index 11 is the second tile of the second run.
  EXPECT_EQ(shatter.m_kScreenArray.at(0)[11].m_gObject->name(), "1_1");

  shatter.CaptrueScreen(0);  // made already
  EXPECT_EQ(root.childCount(), 100);
  shatter.Clear();
  EXPECT_TRUE(shatter.m_kScreenArray.empty());
  EXPECT_EQ(root.childCount(), 0);
  // The screen size is static, so the landscape size is put back for the tests that follow.
  engine::render::Screen::setSize(1280, 720);
}

}  // namespace
