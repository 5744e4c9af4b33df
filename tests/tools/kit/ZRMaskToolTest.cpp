// zrtool mask: a description painted into the picture the face generator reads, shape by shape,
// and malformed descriptions refused without a file.
#include "tools/kit/ZRMaskTool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/codec/image.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRTool.hpp"
#include "tools/mapedit/MapGenerator.hpp"

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

constexpr const char* kDescription = R"({
  "note": "a test mask",
  "size": 32,
  "shapes": [
    {"shape": "fill", "color": "Stone", "height": 0.5},
    {"shape": "rect", "from": [2, 2], "to": [5, 4], "color": "Sand", "height": 0.2},
    {"shape": "disc", "center": [20, 20], "radius": 3, "color": "TreeGrass"},
    {"shape": "ellipse", "center": [8, 20], "radii": [4, 2], "height": 1},
    {"shape": "polygon", "points": [[24, 2], [30, 2], [30, 8]], "color": "Bora", "height": 0.1},
    {"shape": "line", "points": [[0, 30], [31, 30]], "width": 2, "color": [255, 0, 0], "height": 1},
    {"shape": "disc", "center": [12, 10], "radius": 6, "height": 0.9, "soft": 4}
  ]
})";

TEST(ZRMaskTool, ShapesPaintTheirColourAndHeightWhereTheyLie) {
  ScratchFolder scratch;
  const std::filesystem::path source = scratch.path() / "mask.json";
  const std::filesystem::path target = scratch.path() / "out" / "mask.png";
  WriteText(source, kDescription);
  std::ostringstream out, err;
  ASSERT_EQ(ZRTool::Run({"mask", source.string(), target.string()}, out, err), 0) << err.str();
  const std::optional<engine::Bytes> png = engine::platform::files::readAll(target);
  ASSERT_TRUE(png);
  // Read the way the generator reads a mask: a texture, rows from the bottom.
  engine::render::Texture mask(1, 1);
  ASSERT_TRUE(mask.loadImage(*png));
  ASSERT_EQ(mask.width(), 32);
  ASSERT_EQ(mask.height(), 32);
  const MapGenerator generator;
  struct Case {
    int x, z;
    MapGenerator::PALETTE colour;
    int alpha;
  };
  const Case cases[] = {
      {0, 0, MapGenerator::Stone, 128},        // the fill
      {2, 2, MapGenerator::Sand, 51},          // a rect's corner is inside
      {5, 4, MapGenerator::Sand, 51},          // so is the far one
      {6, 4, MapGenerator::Stone, 128},        // one cell past it is not
      {20, 23, MapGenerator::TreeGrass, 128},  // on the radius, the height kept
      {20, 24, MapGenerator::Stone, 128},      // past it
      {12, 20, MapGenerator::Stone, 255},      // an ellipse's end on the long axis, height alone
      {8, 23, MapGenerator::Stone, 128},       // past its short axis
      {29, 5, MapGenerator::Bora, 26},         // inside the triangle
      {25, 5, MapGenerator::Stone, 128},       // outside it
      {15, 31, MapGenerator::Red, 255},        // within half the line's width
      {15, 28, MapGenerator::Stone, 128},      // beyond it
      {12, 10, MapGenerator::Stone, 230},      // the soft disc's centre reaches its height
      {12, 16, MapGenerator::Stone, 128},      // its edge keeps the old height
      {12, 14, MapGenerator::Stone, 179},      // half way in: half way up (128 + 0.5·(230 - 128))
  };
  for (const Case& c : cases) {
    const engine::Color32 p = mask.pixel32(c.x, c.z);
    EXPECT_TRUE(generator.Is(mask.pixel(c.x, c.z), c.colour))
        << c.x << "," << c.z << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
    EXPECT_EQ(p.a, c.alpha) << c.x << "," << c.z;
  }
  // Palette names paint the generator's own colours exactly.
  EXPECT_EQ(mask.pixel32(3, 3).r, 255);
  EXPECT_EQ(mask.pixel32(3, 3).g, 235);
  EXPECT_EQ(mask.pixel32(3, 3).b, 4);

  // The same description gives the same bytes.
  const std::filesystem::path again = scratch.path() / "again.png";
  ASSERT_EQ(ZRTool::Run({"mask", source.string(), again.string()}, out, err), 0) << err.str();
  EXPECT_EQ(engine::platform::files::readAll(again), png);
}

TEST(ZRMaskTool, MalformedDescriptionsAreRefusedAndWriteNothing) {
  ScratchFolder scratch;
  const std::filesystem::path target = scratch.path() / "mask.png";
  struct Case {
    const char* why;
    const char* text;
  };
  const Case cases[] = {
      {"not JSON", "{"},
      {"not an object", "[1]"},
      {"no size", R"({"shapes": []})"},
      {"size 0", R"({"size": 0})"},
      {"size too big", R"({"size": 2048})"},
      {"size not whole", R"({"size": 16.5})"},
      {"unknown member", R"({"size": 16, "colour": 1})"},
      {"unknown shape", R"({"size": 16, "shapes": [{"shape": "star", "color": "Sand"}]})"},
      {"a shape's stray member", R"({"size": 16, "shapes": [{"shape": "fill", "color": "Sand", "radius": 2}]})"},
      {"a disc without radius", R"({"size": 16, "shapes": [{"shape": "disc", "center": [1, 1], "color": "Sand"}]})"},
      {"unknown colour", R"({"size": 16, "shapes": [{"shape": "fill", "color": "Water"}]})"},
      {"colour out of range", R"({"size": 16, "shapes": [{"shape": "fill", "color": [0, 300, 0]}]})"},
      {"height out of range", R"({"size": 16, "shapes": [{"shape": "fill", "height": 1.5}]})"},
      {"nothing to set", R"({"size": 16, "shapes": [{"shape": "fill"}]})"},
      {"a polygon of two points",
       R"({"size": 16, "shapes": [{"shape": "polygon", "points": [[0, 0], [3, 3]], "color": "Sand"}]})"},
      {"a line of no width",
       R"({"size": 16, "shapes": [{"shape": "line", "points": [[0, 0], [3, 3]], "width": 0, "color": "Sand"}]})"},
      {"a point far off",
       R"({"size": 16, "shapes": [{"shape": "disc", "center": [1e9, 0], "radius": 1, "height": 1}]})"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path source = scratch.path() / "bad.json";
    WriteText(source, c.text);
    std::ostringstream out, err;
    EXPECT_EQ(ZRTool::Run({"mask", source.string(), target.string()}, out, err), 1) << c.why;
    EXPECT_NE(err.str().find("zrtool mask: "), std::string::npos) << c.why;
    EXPECT_FALSE(std::filesystem::exists(target)) << c.why;
  }
  // Too much painting: many big polygons.
  nlohmann::ordered_json many = {{"size", 1024}, {"shapes", nlohmann::ordered_json::array()}};
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (int i = 0; i < 1000; ++i) points.push_back({1023.0 * (i % 2), 1023.0 * (i / 500)});
  for (int i = 0; i < 10; ++i) many["shapes"].push_back({{"shape", "polygon"}, {"points", points}, {"height", 1}});
  std::string error;
  EXPECT_FALSE(ZRMaskTool::Rasterise(many, error));
  EXPECT_NE(error.find("bound"), std::string::npos) << error;
}

}  // namespace
