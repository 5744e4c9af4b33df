// The map tools' surface walk: each step records the nearest surface ahead, with the colour of
// the latest coloured hit, and every record is one callback.
#include "tools/voxel/BlockConverter.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/scene/destroy.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/tools/voxel/VoxelFixture.hpp"

namespace {

using voxeltest::Vec3;
using voxeltest::WallMesh;
using Call = std::tuple<int, int, int, int>;

class BlockConverterTest : public voxeltest::Voxel {};

TEST_F(BlockConverterTest, ASecondSurfaceIsRecordedOnEveryStepUntilAStartPassesIt) {
  const int red = ZRGlobal::ConvertColorBlock(engine::Color::red());
  const int blue = ZRGlobal::ConvertColorBlock(engine::Color::blue());
  ASSERT_NE(red, blue);
  struct Case {
    const char* what;
    float first, second;
    std::vector<float> depths;  // recorded z of the one sample that meets the walls
    std::vector<Call> calls;
  } cases[] = {
      {"3.5 units on",
       0.25f,
       3.75f,
       {0.25f, 3.75f, 3.75f, 3.75f},
       {{0, 0, 0, red}, {0, 0, 3, blue}, {0, 0, 3, blue}, {0, 0, 3, blue}}},
      {"a first hit at the origin counts",
       0.0f,
       3.5f,
       {0.0f, 3.5f, 3.5f, 3.5f},
       {{0, 0, 0, red}, {0, 0, 3, blue}, {0, 0, 3, blue}, {0, 0, 3, blue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& root = Root("walls");
    // Both walls face the rays of face 0 and cover only the sample (0, 0) of a 2-wide map.
    Model(root, "near", WallMesh(c.first, -0.5f, 0.5f), engine::Color::red());
    Model(root, "far", WallMesh(c.second, -0.5f, 0.5f), engine::Color::blue());
    BlockConverter converter;
    converter.m_gTarget = &root;
    converter.m_fMultiValues = 1.0f;
    std::vector<Call> calls;
    converter.Converter(2, nullptr, [&](int x, int y, int z, int b) { calls.emplace_back(x, y, z, b); });
    ASSERT_EQ(converter.m_kData.size(), c.depths.size());
    for (std::size_t n = 0; n < c.depths.size(); ++n) {
      EXPECT_NEAR(converter.m_kData[n].m_vPos.z, c.depths[n], 1e-4f) << n;
      EXPECT_EQ(converter.m_kData[n].m_kColor, n == 0 ? engine::Color::red() : engine::Color::blue()) << n;
    }
    EXPECT_EQ(calls, c.calls);
    engine::destroy(&root);
    h.step();
  }
}

TEST_F(BlockConverterTest, TheTextureGivesTheTexelAtTheHitAndNoModelGivesNoCalls) {
  engine::SceneObject& root = Root("wall");
  // u runs along y over [-0.25, 3.75): texel 0 below y = 1.75, texel 1 above.
  Model(root, "wall", WallMesh(1.25f, -0.25f, 3.75f), engine::Color::white());
  auto texture = std::make_shared<engine::render::Texture>(2, 1);
  texture->setPixel(0, 0, engine::Color::red());
  texture->setPixel(1, 0, engine::Color::blue());
  BlockConverter converter;
  converter.m_gTarget = &root;
  int calls = 0;
  converter.Converter(4, texture, [&](int, int, int, int) { ++calls; });
  ASSERT_EQ(converter.m_kData.size(), 64u);  // face 0 only, 8 x 8 samples, one surface each
  EXPECT_EQ(calls, 64);
  for (const BlockConverter::BLockData& d : converter.m_kData) {
    EXPECT_EQ(d.m_kColor, d.m_vPos.y < 2.0f ? engine::Color::red() : engine::Color::blue()) << d.m_vPos.y;
  }
  EXPECT_EQ(converter.GetTexture({0.75f, 0.0f}), engine::Color::blue());
  converter.m_kTexture = nullptr;
  EXPECT_EQ(converter.GetTexture({0.75f, 0.0f}), engine::Color::green());

  // With the wall gone every ray misses.
  engine::destroy(&root);
  BlockConverter empty;
  calls = 0;
  empty.Converter(4, nullptr, [&](int, int, int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(empty.m_kData.empty());
}

}  // namespace
