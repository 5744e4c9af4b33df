// Captures of a filled render target, the end-of-frame capture, resampling and image files.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/media/CaptrueObject.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::Color;
using engine::Color32;
using engine::render::RenderTarget;
using engine::render::Texture;
using ZRVexalLib::ZRLib;

engine::test::HarnessOptions Options() {
  engine::test::HarnessOptions o;
  o.registrations.push_back(foundation::registerTypes);
  return o;
}

class Capture : public ::testing::Test {
 protected:
  // A w x h target filled with the key, drawn by a camera that clears to the key.
  engine::render::Camera& MakeCamera(int w, int h, const Color& key) {
    rt = std::make_shared<RenderTarget>(w, h);
    rt->fill(key.toColor32());
    auto o = engine::SceneObject::create("CaptureCam");
    auto& cam = o->addComponent<engine::render::Camera>();
    cam.target = rt;
    cam.clear = engine::render::CameraClear::SolidColor;
    cam.background = key;
    return cam;
  }
  void Put(int x, int y, Color32 c) { rt->cpuPixels()[static_cast<std::size_t>(y) * rt->width() + x] = c; }

  engine::test::Harness h{Options()};
  std::shared_ptr<RenderTarget> rt;
};

const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color32 kRed{255, 0, 0, 255};

TEST_F(Capture, CropsToTheDrawnPixels) {
  struct Case {
    const char* name;
    int w, h;
    Color key;
    std::vector<std::pair<int, int>> red;  // pixels drawn red
    int outW, outH;                        // 0: nothing
  };
  const Case cases[] = {
      {"one differing pixel", 8, 8, kBlue, {{3, 5}}, 1, 1},
      {"a box", 8, 8, kBlue, {{1, 2}, {4, 6}}, 4, 5},
      {"nothing drawn", 8, 8, kBlue, {}, 0, 0},
      // The square has rows 4..7 that the target lacks: they count as key, not as drawn.
      {"wider than tall", 8, 4, kBlue, {{2, 3}}, 1, 1},
      // A non-square target is read as a square of its width: row 6 is outside it.
      {"taller than wide", 4, 8, kBlue, {{1, 1}, {2, 6}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cam = MakeCamera(c.w, c.h, c.key);
    for (auto [x, y] : c.red) Put(x, y, kRed);
    const auto tex = ZRLib::MakeTexture(&cam, c.key);
    if (c.outW == 0) {
      EXPECT_EQ(tex, nullptr);
      EXPECT_FALSE(ZRLib::MakeImageBuffer(&cam, c.key));
      continue;
    }
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), c.outW);
    EXPECT_EQ(tex->height(), c.outH);
    EXPECT_EQ(tex->pixel32(0, 0), kRed);
  }
}

TEST_F(Capture, OnlyTheExactKeyBecomesTransparent) {
  const Color key{0.0f, 0.0f, 0.0f, 0.0f};
  auto& cam = MakeCamera(8, 8, key);
  Put(1, 1, kRed);
  Put(2, 1, Color32(0, 0, 0, 128));  // anti-aliased edge: key colour, other alpha
  Put(3, 1, kRed);
  const auto tex = ZRLib::MakeTexture(&cam, key);
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(tex->width(), 3);
  ASSERT_EQ(tex->height(), 1);
  EXPECT_EQ(tex->pixel32(1, 0), Color32(0, 0, 0, 255)) << "near the key: inside and opaque";

  // Inside the box, an exact key pixel is cleared.
  Put(2, 1, Color32(0, 0, 0, 0));
  Put(2, 3, kRed);
  const auto box = ZRLib::MakeTexture(&cam, key);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->pixel32(1, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(box->pixel32(0, 0), kRed);
}

TEST_F(Capture, EndOfFrameCaptureNeedsTwoPixelsWidth) {
  struct Case {
    std::vector<std::pair<int, int>> red;
    bool callback;
  };
  const Case cases[] = {{{{3, 3}}, false}, {{{3, 3}, {4, 3}}, true}};
  for (const Case& c : cases) {
    auto& cam = MakeCamera(8, 8, kBlue);
    h.rt.render().nullBackend()->paintHook = [&](const engine::render::Camera&, RenderTarget* target) {
      if (target != rt.get()) return;
      for (auto [x, y] : c.red) Put(x, y, kRed);
    };
    int calls = 0;
    std::shared_ptr<Texture> got;
    ZRCapture::MakeTexture(&cam, [&](std::shared_ptr<Texture> t) {
      ++calls;
      got = t;
    });
    h.step(3);
    EXPECT_EQ(calls, c.callback ? 1 : 0);
    if (c.callback) {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->width(), 2);
    }
    EXPECT_EQ(engine::Scene::find("CaptrueObject"), nullptr) << "the helper removes itself";
  }
}

// A 4 x 1 source, red ramp 0, 0.2, 0.6, 1.
std::shared_ptr<Texture> Ramp() {
  auto t = std::make_shared<Texture>(4, 1);
  const float r[] = {0.0f, 0.2f, 0.6f, 1.0f};
  for (int x = 0; x < 4; ++x) t->setPixel(x, 0, Color(r[x], 0, 0, 1));
  // A read past the edge would wrap to the other side instead of clamping.
  t->wrap = engine::render::WrapMode::Repeat;
  return t;
}

TEST(Resize, FiltersSampleInsideTheSource) {
  using Mode = ZRLib::ImageFilterMode;
  struct Case {
    Mode mode;
    int w;
    std::vector<int> red;  // expected red bytes per output column
  };
  const Case cases[] = {
      {Mode::Nearest, 2, {0, 153}},
      {Mode::Biliner, 2, {0, 153}},
      {Mode::Average, 2, {0, 102}},
      // Up-scaling: the last column's right neighbour would be past the edge.
      {Mode::Biliner, 8, {0, 26, 51, 102, 153, 204, 255, 255}},
  };
  engine::test::Harness h(Options());
  const auto src = Ramp();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.w);
    const auto out = ZRLib::ResizeTexture(*src, engine::Vec2(static_cast<float>(c.w), 1.0f), c.mode);
    ASSERT_EQ(out->width(), c.w);
    ASSERT_EQ(out->height(), 1);
    for (int x = 0; x < c.w; ++x) EXPECT_NEAR(out->pixel32(x, 0).r, c.red[static_cast<std::size_t>(x)], 1) << x;
  }
}

TEST(ImageFiles, SaveLoadAndRefusedNames) {
  engine::test::Harness h(Options());
  ZRLib::SetAppFolders(h.dataPath(), h.persistentPath());
  Texture face(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) face.setPixel32(x, y, Color32(200, 200, 200, 255));
  ZRLib::SaveImage(face, "1234");
  const auto back = ZRLib::LoadImage("1234", 32, 32);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 4) << "the image's own size";
  EXPECT_NEAR(back->pixel32(1, 1).g, 200, 3);

  EXPECT_EQ(ZRLib::LoadImage("missing", 32, 32), nullptr);
  ZRLib::SaveImage(face, "../escape");
  EXPECT_FALSE(std::filesystem::exists(h.persistentPath().parent_path() / "escape"));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "image file name refused"), 1);
  ZRLib::SetAppFolders({}, {});
}

}  // namespace
