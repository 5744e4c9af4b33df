/*
 * Checks textures, their PNG and JPG round trips, and copies from render targets and the screen,
 * using the null backend for the screen. Copy tests paint a target, make it active, read a region
 * and then reset the active target, which is shared static state. Screen tests place cameras, step
 * a frame and read what the clears and paint hook left behind.
 */
#include "engine/render/texture.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/codec/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "render_fixture.hpp"

namespace {

using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::SceneObject;
using engine::log::Level;
using namespace engine::render;

// Differs from what paintCoordinates writes, whose blue is 77, so a pixel still holding it was not
// overwritten.
Color32 marker() { return {9, 9, 9, 9}; }

// Paints every target pixel with its own coordinates.
void paintCoordinates(std::span<Color32> px, int w, int h) {
  // Red holds the column and green the row, so a copied pixel tells where it came from. The casts
  // keep this true for coordinates up to 255.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<std::size_t>(y) * w + x] =
          Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77, 255);
}

TEST(Texture, OriginIsBottomLeftAndOutsideReadsClampOrWrap) {
  Texture t(3, 2);
  EXPECT_EQ(t.pixel32(0, 0), Color32(0, 0, 0, 0));
  t.setPixel32(0, 0, {1, 0, 0, 255});
  t.setPixel32(2, 1, {2, 0, 0, 255});
  t.setPixel32(3, 0, {99, 0, 0, 255});   // outside: ignored
  t.setPixel32(-1, 5, {99, 0, 0, 255});  // outside: ignored
  // Pixels are stored as y * width + x, so (2, 1) is at 1 * 3 + 2 = 5.
  const auto px = t.pixels32();
  EXPECT_EQ(px[0].r, 1);  // first stored pixel is the bottom-left one
  EXPECT_EQ(px[5].r, 2);  // last is the top-right one
  for (const Color32& p : px) EXPECT_NE(p.r, 99);

  EXPECT_EQ(t.pixel32(-5, -5).r, 1);  // clamped to (0, 0)
  EXPECT_EQ(t.pixel32(10, 10).r, 2);  // clamped to (2, 1)
  // Wrapping has to handle negatives: -1 becomes 2 at width 3 and 1 at height 2, where the plain %
  // operator would leave -1.
  t.wrap = WrapMode::Repeat;
  EXPECT_EQ(t.pixel32(-1, -1).r, 2);  // wraps to (2, 1)
  EXPECT_EQ(t.pixel32(3, 2).r, 1);    // wraps to (0, 0)
}

TEST(Texture, PngRoundTripThroughLoadImageKeepsTheOrigin) {
  // Two opposite corners with different colours make a flip on just one side of the round trip
  // show up. The alpha of 128 also has to survive.
  Texture t(3, 2);
  t.setPixel32(0, 0, {255, 0, 0, 255});   // bottom-left
  t.setPixel32(2, 1, {0, 0, 255, 128});   // top-right
  const engine::Bytes png = t.encodePng();

  Texture back(1, 1);
  const auto version = back.version();
  ASSERT_TRUE(back.loadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_GT(back.version(), version);
  EXPECT_EQ(back.pixels32(), t.pixels32());

  // A JPG takes its own size too.
  Texture big(40, 24);
  // JPG is lossy, so only the size is compared.
  ASSERT_TRUE(back.loadImage(big.encodeJpg()));
  EXPECT_EQ(back.width(), 40);
  EXPECT_EQ(back.height(), 24);
}

TEST(Texture, FailedLoadKeepsContentAndBadSizesClamp) {
  // Present for its log, which collects the warnings counted at the end.
  engine::test::Harness h;
  Texture t(2, 2);
  t.setPixel32(1, 1, marker());
  EXPECT_FALSE(t.loadImage(engine::toBytes("garbage")));
  EXPECT_EQ(t.width(), 2);
  EXPECT_EQ(t.pixel32(1, 1), marker());

  Texture bad(0, 100000);
  EXPECT_EQ(bad.width(), 1);
  EXPECT_EQ(bad.height(), Texture::kMaxSize);
  std::vector<Color32> wrong(3);
  t.setPixels32(wrong);  // wrong length: ignored
  EXPECT_EQ(t.pixel32(1, 1), marker());
  EXPECT_EQ(h.log().count(Level::Warning), 4);
}

TEST(Texture, ReadPixelsFromAShortTargetFillsOnlyItsRows) {
  RenderFixture f;
  const int w = 8, h = 4;
  auto target = std::make_shared<RenderTarget>(w, h);
  paintCoordinates(target->cpuPixels(), w, h);

  Texture dest(w, w);
  dest.setPixels32(std::vector<Color32>(static_cast<std::size_t>(w * w), marker()));
  RenderTarget::setActive(target.get());
  // Asks for 8 rows from a target that has 4: rows 0 to 3 are copied and rows 4 to 7 must keep the
  // marker.
  dest.readPixels(RectInt(0, 0, w, w), 0, 0);
  // The active target was set from a raw pointer, so it is reset before the shared pointer
  // releases the target.
  RenderTarget::setActive(nullptr);

  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < w; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      if (y < h) {
        EXPECT_EQ(dest.pixel32(x, y), Color32(static_cast<std::uint8_t>(x),
                                              static_cast<std::uint8_t>(y), 77, 255));
      } else {
        EXPECT_EQ(dest.pixel32(x, y), marker());
      }
    }
  }
}

TEST(Texture, ReadPixelsClipsAnOffsetSourceAndDestination) {
  RenderFixture f;
  auto target = std::make_shared<RenderTarget>(4, 4);
  paintCoordinates(target->cpuPixels(), 4, 4);
  RenderTarget::setActive(target.get());

  // Source starts one pixel left of the target: its first column is not read.
  Texture dest(4, 4);
  // Destination (x, y) takes source (x - 2, y + 2), so (2, 0) gets (0, 2) and (3, 1) gets (1, 3).
  // Clipping the left column must move the destination start as well, or the copied pixels would
  // slide one to the left.
  dest.readPixels(RectInt(-1, 2, 3, 3), 1, 0);
  EXPECT_EQ(dest.pixel32(1, 0), Color32(0, 0, 0, 0));  // the unread column
  EXPECT_EQ(dest.pixel32(2, 0), Color32(0, 2, 77, 255));
  EXPECT_EQ(dest.pixel32(3, 1), Color32(1, 3, 77, 255));
  EXPECT_EQ(dest.pixel32(2, 2), Color32(0, 0, 0, 0));  // row 4 of the target does not exist
  RenderTarget::setActive(nullptr);
}

TEST(Texture, CaptureScreenShowsTheMainCameraBackgroundAndThePaint) {
  RenderFixture f;
  Screen::setSize(32, 16);
  auto cam = SceneObject::create("cam");
  cam->setTag("MainCamera");
  auto& camera = cam->addComponent<Camera>();
  camera.clear = CameraClear::SolidColor;
  camera.background = Color(0, 0, 1, 0);  // transparent blue
  // A null target stands for the screen. The red pixel shows up in the capture only if the hook
  // paints after the camera's clear.
  f.backend().paintHook = [&f](const Camera&, RenderTarget* target) {
    if (!target) f.backend().screenPixels()[0] = Color32(255, 0, 0, 255);
  };
  f.h.step();
  auto shot = f.render.captureScreen();
  EXPECT_EQ(shot->width(), 32);
  EXPECT_EQ(shot->height(), 16);
  EXPECT_EQ(shot->pixel32(0, 0), Color32(255, 0, 0, 255));
  // The background's zero alpha is kept, not forced to opaque.
  EXPECT_EQ(shot->pixel32(31, 15), Color32(0, 0, 255, 0));

  // The capture crops and encodes like any texture.
  Texture icon(8, 8);
  // With no active target set, the pixels come from the screen.
  icon.readPixels(RectInt(0, 0, 8, 8), 0, 0);
  const auto png = engine::image::decodeImage(icon.encodePng());
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->pixels[0], Color32(255, 0, 0, 255));
  // Index 9 in a picture 8 wide is pixel (1, 1), plain background, so its zero alpha came through
  // the PNG.
  EXPECT_EQ(png->pixels[9].a, 0);
}

TEST(Texture, ScreenClearsWithoutAPaintHookShowInCameraOrderWhenTheScreenIsRead) {
  RenderFixture f;
  Screen::setSize(8, 4);
  auto whole = SceneObject::create("whole");
  auto& back = whole->addComponent<Camera>();
  back.clear = CameraClear::SolidColor;
  back.background = Color(1, 0, 0, 1);
  back.depth = 0;
  auto half = SceneObject::create("half");
  auto& left = half->addComponent<Camera>();
  left.clear = CameraClear::SolidColor;
  left.background = Color(0, 1, 0, 1);
  left.viewport = engine::Rect(0, 0, 0.5f, 1);
  left.depth = 1;
  f.h.step();
  std::vector<Color32> row(8);
  // The half viewport covers columns 0 to 3 of 8. Its camera has the greater depth and clears
  // last, so green lies over red there and red stays in columns 4 to 7.
  f.backend().readTarget(nullptr, RectInt(0, 1, 8, 1), row);
  EXPECT_EQ(row[0], Color32(0, 255, 0, 255));
  EXPECT_EQ(row[3], Color32(0, 255, 0, 255));
  EXPECT_EQ(row[4], Color32(255, 0, 0, 255));
  EXPECT_EQ(row[7], Color32(255, 0, 0, 255));

  // Frames nobody reads pile up no work; the next read shows the last frame's clears.
  left.background = Color(0, 0, 1, 1);
  f.h.step(3);
  EXPECT_EQ(f.backend().screenPixels()[0], Color32(0, 0, 255, 255));
  EXPECT_EQ(f.backend().screenPixels()[7], Color32(255, 0, 0, 255));
  // A resize starts from a blank screen.
  half->setActive(false);
  whole->setActive(false);
  Screen::setSize(4, 4);
  f.h.step();
  EXPECT_EQ(f.backend().screenPixels()[0], Color32(0, 0, 0, 0));
}

}  // namespace
