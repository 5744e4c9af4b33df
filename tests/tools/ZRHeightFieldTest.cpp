// The height field's cones and the plane mesh's quads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/noise.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "tools/authoring/HeightAlgorithm.hpp"
#include "tools/authoring/ZRPlanMesh.hpp"

namespace {

using engine::Color;

// A square test picture filled with a bluish colour that is no key, so only pixels placed with Set
// can raise anything.
struct Picture {
  int w;
  std::vector<Color> pixels;
  explicit Picture(int w_) : w(w_), pixels(static_cast<std::size_t>(w_ * w_), Color{0.2f, 0.3f, 0.9f, 1.0f}) {}
  void Set(int x, int y, Color c) { pixels[static_cast<std::size_t>(x + y * w)] = c; }
  // The amplitude is set before SetArray, because that call fills the heights and green cones need
  // the amplitude for their noise.
  HeightAlgorithm Field(float amp = 0.0f) const {
    HeightAlgorithm field;
    field.m_fAmp = amp;
    field.SetArray(pixels, w, w);
    return field;
  }
};

// A full red key has radius 20 and height 1, so each whole ring costs 0.05: ten cells away leaves
// 0.5, and at 20 cells the cone has reached zero.
TEST(HeightField, ARedKeyRaisesAConeFallingInWholeRings) {
  Picture pic(64);
  pic.Set(30, 30, Color{1, 0, 0, 1});
  const HeightAlgorithm field = pic.Field();
  EXPECT_FLOAT_EQ(field.GetHeight(30, 30), 1.0f);
  EXPECT_FLOAT_EQ(field.GetHeight(31, 30), 0.95f);
  EXPECT_FLOAT_EQ(field.GetHeight(30, 20), 0.5f);
  EXPECT_FLOAT_EQ(field.GetHeight(37, 37), 0.55f);  // distance 9.9 counts as 9
  EXPECT_FLOAT_EQ(field.GetHeight(50, 30), 0.0f);
  EXPECT_FLOAT_EQ(field.GetHeight(30, 51), 0.0f);
  EXPECT_FLOAT_EQ(field.GetHeight(-1, 30), 0.0f);  // outside the field
}

// Red or green picks the radius. Red keys take their height from alpha, while green keys multiply
// noise, green and alpha: green 0.25 with alpha 0.5 gives n * 0.125. With red and green both full,
// the red rule wins.
TEST(HeightField, KeyColoursPickRadiusAndHeight) {
  HeightAlgorithm field;
  struct Case {
    Color colour;
    int radius;
    float height;
  };
  // The field's amplitude is left untouched, and the heights for pixel (7, 9) are still expected
  // to use the noise at the origin.
  const float n = engine::math::perlin(0.0f, 0.0f);
  const std::vector<Case> cases{
      {{1, 0, 0, 1}, 20, 1.0f},
      {{0.5f, 0, 0, 0.5f}, 10, 0.5f},
      {{0.25f, 0, 0, 0.8f}, 1, 0.8f},
      {{1, 1, 0, 0.3f}, 20, 0.3f},
      {{0, 1, 0, 1}, 20, n},
      {{0, 0.5f, 0, 1}, 10, n * 0.5f},
      {{0, 0.25f, 0, 0.5f}, 1, n * 0.125f},
      {{1.005f, 0, 0.005f, 1}, 20, 1.0f},  // within 0.01
      {{0.98f, 0, 0, 1}, 0, 0.0f},
      {{0, 0, 1, 1}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field.GetRaidus(c.colour), c.radius) << c.colour.r << "," << c.colour.g;
    EXPECT_FLOAT_EQ(field.GetHeight(7, 9, c.colour), c.height) << c.colour.r << "," << c.colour.g;
  }
}

TEST(HeightField, ConesCombineByMaximumAndGreenConesTakeTheNoise) {
  Picture pic(64);
  pic.Set(20, 20, Color{0.5f, 0, 0, 0.5f});  // radius 10, height 0.5
  pic.Set(24, 20, Color{1, 0, 0, 0.2f});     // radius 20, height 0.2: lower at the first's centre
  const HeightAlgorithm field = pic.Field();
  // The second cone is four rings down here, 0.2 * 0.8 = 0.16, and loses to 0.5.
  EXPECT_FLOAT_EQ(field.GetHeight(20, 20), 0.5f);
  EXPECT_FLOAT_EQ(field.GetHeight(24, 20), 0.3f);  // the first cone's ring beats the second's top
  // Eight cells out the first cone is down to 0.1, so the second takes over with 0.16.
  EXPECT_FLOAT_EQ(field.GetHeight(28, 20), 0.2f * (1.0f - 4.0f / 20.0f));
  EXPECT_FLOAT_EQ(field.GetHeight(40, 20), 0.2f * (1.0f - 16.0f / 20.0f));

  // The lambda runs on the spot so that the scan can stop at the first raised cell; the size check
  // expects 16 * 16 heights.
  EXPECT_TRUE([&] {
    const HeightAlgorithm none = Picture(16).Field();
    for (float v : none.m_fHeights)
      if (v != 0.0f) return false;
    return none.m_fHeights.size() == 256u;
  }());

  // m_fAmp 0: every green cone samples the noise at (0, 0); otherwise at m_fAmp times the pixel.
  Picture green(64);
  // The two green keys lie 50 cells apart with radius 20 each, so neither cone affects the other's
  // centre. Negative noise leaves the ground at 0, hence the maximum in the expectations.
  green.Set(10, 10, Color{0, 1, 0, 1});
  green.Set(50, 40, Color{0, 1, 0, 1});
  const float n0 = engine::math::perlin(0, 0);
  const HeightAlgorithm flat = green.Field(0.0f);
  EXPECT_FLOAT_EQ(flat.GetHeight(10, 10), std::max(n0, 0.0f));
  EXPECT_FLOAT_EQ(flat.GetHeight(50, 40), std::max(n0, 0.0f));
  const HeightAlgorithm varied = green.Field(0.37f);
  EXPECT_FLOAT_EQ(varied.GetHeight(50, 40), std::max(engine::math::perlin(0.37f * 50, 0.37f * 40), 0.0f));
}

// Ten pixels cannot fill 8 x 8. All are red keys, so any cone would show, yet the heights must be
// ten zeros, one per pixel given, with a single warning.
TEST(HeightField, APictureSmallerThanItsWidthRaisesNothing) {
  engine::test::Harness h;
  std::vector<Color> pixels(10, Color{1, 0, 0, 1});
  HeightAlgorithm field;
  field.SetArray(pixels, 8, 8);
  EXPECT_EQ(field.m_fHeights, std::vector<float>(10, 0.0f));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "HeightAlgorithm"), 1);
}

TEST(PlanMesh, QuadsFollowTheColumnsWithTheirBlocksTiles) {
  engine::test::Harness h;
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
  ZRArrayManager& data = engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
  // The x and y of a block are its tile's column and row in the atlas; the uv checks below
  // multiply them by FRate.
  data.m_kBlock[4].x = 3;
  data.m_kBlock[4].y = 5;
  data.m_kBlock[9].x = 63;
  data.m_kBlock[9].y = 1;

  // Block 4 everywhere but column (4, 0), block 260 (low byte 4) and block 9 at (8, 4).
  auto block = [](int x, int z) { return x == 8 && z == 4 ? 9 : (x == 4 && z == 0 ? 260 : 4); };
  auto height = [](int x, int z) { return x + 2 * z; };
  ZRPlanMesh plan;
  // Quads start at 0, 4, ..., 256 with the end included, which makes 65 a side, each with four
  // vertices and six indices of its own.
  plan.Make(256, 4, block, height);
  ASSERT_EQ(plan.m_dwVertexCount, 65 * 65 * 4);
  ASSERT_EQ(plan.m_dwIndexCount, 65 * 65 * 6);
  const std::shared_ptr<engine::render::Mesh> mesh = plan.GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 65 * 65 * 4);
  EXPECT_EQ(mesh->indices.size(), 65u * 65u * 6u);

  // The first quad, on (0, 0): corners (4, 4), (4, 0), (0, 4), (0, 0).
  const float t = ZRPlanMesh::FRate;
  // Heights follow x + 2 * z at each corner, so (4, 4) gives 4 + 8 = 12.
  EXPECT_EQ(mesh->vertices[0], (engine::Vec3{4, 12, 4}));
  EXPECT_EQ(mesh->vertices[1], (engine::Vec3{4, 4, 0}));
  EXPECT_EQ(mesh->vertices[2], (engine::Vec3{0, 8, 4}));
  EXPECT_EQ(mesh->vertices[3], (engine::Vec3{0, 0, 0}));
  // Each corner takes the tile of the block under it and its own side of that tile, with the
  // larger x on the tile's left.
  EXPECT_EQ(mesh->uv[0], (engine::Vec2{3 * t, 5 * t}));
  EXPECT_EQ(mesh->uv[1], (engine::Vec2{3 * t, 5 * t + t}));  // block 260 reads as 4
  EXPECT_EQ(mesh->uv[2], (engine::Vec2{3 * t + t, 5 * t}));
  EXPECT_EQ(mesh->uv[3], (engine::Vec2{3 * t + t, 5 * t + t}));
  EXPECT_EQ(std::vector<std::uint32_t>(mesh->indices.begin(), mesh->indices.begin() + 12),
            (std::vector<std::uint32_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
  // The quad on (4, 4) takes block 9's tile at its corner (8, 4) (corner 1).
  const int q = 1 * 65 + 1;
  // Quad 66 starts at vertex 264, and its corner 1 is vertex 265.
  EXPECT_EQ(mesh->uv[4 * q + 1], (engine::Vec2{63 * t, 1 * t + t}));
  EXPECT_EQ(mesh->vertices[4 * q + 1], (engine::Vec3{8, 16, 4}));
  // The last quad lies on (256, 256) and reaches beyond the map, asking the callbacks.
  EXPECT_EQ(mesh->vertices[4 * 65 * 65 - 4], (engine::Vec3{260, 260 + 520, 260}));
  // Faces point up.
  EXPECT_GT(mesh->normals[3].y, 0.0f);
}

// Step 0 is refused with the one warning. A size of 64 with step 16 gives 5 quads a side, and the
// size of -1 after it must drop that mesh instead of keeping it.
TEST(PlanMesh, NoQuadOrABadStepGivesNoMesh) {
  engine::test::Harness h;
  auto zero = [](int, int) { return 0; };
  ZRPlanMesh plan;
  EXPECT_EQ(plan.GetMesh(), nullptr);
  plan.Make(64, 0, zero, zero);
  EXPECT_EQ(plan.GetMesh(), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRPlanMesh"), 1);
  plan.Make(64, 16, zero, zero);
  EXPECT_EQ(plan.m_dwVertexCount, 5 * 5 * 4);
  plan.Make(-1, 16, zero, zero);
  EXPECT_EQ(plan.GetMesh(), nullptr);
}

}  // namespace
