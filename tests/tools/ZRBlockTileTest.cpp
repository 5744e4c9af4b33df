/*
 * Checks how block tiles are painted and placed into the terrain atlas, first in memory and then
 * through the command-line tool. The small helpers build pictures whose pixels encode their own
 * coordinates, so an expected colour also tells which source pixel was copied. The early tests
 * call the atlas builder, the resampler and the tile painter directly with invented input. The
 * last test works on real files in order: it packs the sheets, paints the tiles, builds the atlas
 * from both, and then measures average colours in the decoded result.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/codec/image.hpp"
#include "engine/platform/files.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRBlockTile.hpp"
#include "tools/ZRTileTool.hpp"
#include "tools/ZRTool.hpp"

namespace {

using engine::Color32;

// A w x h picture whose pixel (x, y), counted from the lower left, is (x, y, tag).
engine::Image Coded(int w, int h, std::uint8_t tag) {
  // The pixel list starts empty and is filled row by row, so pixel (x, y) lands at index y * w +
  // x, the order Pixel relies on. Coordinates are cut to eight bits, so sides above 256 would
  // repeat codes; the largest used here is 64.
  engine::Image i{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      i.pixels.push_back(Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag, 255));
  return i;
}

// Coordinates are not checked: an x past the width reads from the next row, so callers must stay
// inside the picture.
Color32 Pixel(const engine::Image& i, int x, int y) { return i.pixels[static_cast<std::size_t>(y * i.width + x)]; }

ZRStruct::BLOCKINFO Block(int id, const std::string& name, int x, int y, int sizex = 1, int sizey = 1) {
  ZRStruct::BLOCKINFO b;
  b.nID = id;
  b.name = name;
  b.x = x;
  b.y = y;
  b.sizex = sizex;
  b.sizey = sizey;
  return b;
}

// Pixels of the atlas that are not (0, 0, 0, 0).
int Touched(const engine::Image& atlas) {
  // Each comparison adds 0 or 1. Coded pixels have alpha 255, so even their pixel (0, 0) counts as
  // touched.
  int n = 0;
  for (const Color32& p : atlas.pixels) n += p != Color32(0, 0, 0, 0);
  return n;
}

// Block positions count in cells of 32 pixels: "wide" at (3, 5) starts at pixel (96, 160), and
// "over" at (10, 10) starts at (320, 320).
TEST(MakeBlockTile, TilesFillTheirCellsFromTheLowerLeftAndLaterBlocksWin) {
  engine::test::Harness h;
  MakeBlockTile::BlockTable blocks{};
  blocks[3] = Block(3, "wide", 3, 5, 2, 1);
  // Has no entry in the tag map, so the loader returns nothing for it. It sits before "after" to
  // show that a missing tile does not end the loop.
  blocks[4] = Block(4, "missing", 0, 0);
  blocks[5] = Block(5, "after", 1, 0);
  blocks[6] = Block(6, "under", 10, 10);
  blocks[7] = Block(7, "over", 10, 10);
  // Its tile does exist in the tag map, so only the zero id keeps it out of the atlas; the final
  // pixel count would expose it.
  blocks[8] = Block(0, "unused", 20, 20);  // nID 0: no block
  const std::map<std::string, std::uint8_t> tags = {
      {"wide", 1}, {"after", 2}, {"under", 3}, {"over", 4}, {"unused", 5}};
  const MakeBlockTile maker;
  EXPECT_EQ(maker.m_szName, "terrain");
  const engine::Image atlas = maker.MakeTile(blocks, [&](const std::string& name) -> std::optional<engine::Image> {
    auto it = tags.find(name);
    if (it == tags.end()) return std::nullopt;
    return Coded(32, 32, it->second);
  });
  ASSERT_EQ(atlas.width, 2048);
  ASSERT_EQ(atlas.height, 2048);

  // "wide": both cells of 96..159 x 160..191 carry the tile, bottom row at y 160.
  for (int y = 160; y < 192; ++y)
    for (int x = 96; x < 160; ++x)
      ASSERT_EQ(Pixel(atlas, x, y), Color32((x - 96) % 32, y - 160, 1, 255)) << x << "," << y;
  // "missing" is logged and its cell stays empty; "after" is drawn all the same.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "file not found missing"), 1);
  EXPECT_EQ(Pixel(atlas, 0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(Pixel(atlas, 32, 0), Color32(0, 0, 2, 255));
  EXPECT_EQ(Pixel(atlas, 63, 31), Color32(31, 31, 2, 255));
  // "over" (id 7) covers "under" (id 6).
  EXPECT_EQ(Pixel(atlas, 320, 320), Color32(0, 0, 4, 255));
  EXPECT_EQ(Pixel(atlas, 351, 351), Color32(31, 31, 4, 255));
  // Nothing else: two cells of "wide", one of "after", one of "over".
  EXPECT_EQ(Touched(atlas), 4 * 32 * 32);
}

// The target is always 32 pixels wide, whatever the source side: target column 31 reads source
// column 62 of 64, 31 of 32, or 15 of 16.
TEST(MakeBlockTile, CopyPixelResamplesTheWholeSourceOntoThirtyTwoPixels) {
  struct Case {
    int side;
    int (*from)(int);  // source coordinate of target coordinate j
  };
  const Case cases[] = {
      {64, [](int j) { return 2 * j; }},
      {32, [](int j) { return j; }},
      {16, [](int j) { return j / 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const engine::Image source = Coded(c.side, c.side, 9);
    engine::Image target{40, 40, std::vector<Color32>(40 * 40)};
    // The copy covers x 8..39 and y 4..35, so it ends exactly at the right edge while leaving
    // margins on the left, below and above that must stay empty.
    MakeBlockTile::CopyPixel(target, 8, 4, 32, 32, source);
    for (int i = 0; i < 32; ++i)
      for (int j = 0; j < 32; ++j)
        ASSERT_EQ(Pixel(target, 8 + j, 4 + i), Pixel(source, c.from(j), c.from(i))) << j << "," << i;
    EXPECT_EQ(Touched(target), 32 * 32);
  }
  // Cells reaching past the target's edge draw only what lies inside.
  engine::Image target{40, 40, std::vector<Color32>(40 * 40)};
  // Of x 24..55 only 24..39 fits, which is 16 columns, and of y -8..23 only 0..23, which is 24
  // rows. The eight rows below the edge are skipped rather than shifted, so target row 0 shows
  // source row 8.
  MakeBlockTile::CopyPixel(target, 24, -8, 32, 32, Coded(32, 32, 9));
  EXPECT_EQ(Touched(target), 16 * 24);
  EXPECT_EQ(Pixel(target, 24, 0), Color32(0, 8, 9, 255));
}

TEST(ZRTileTool, RefusesBrokenDescriptions) {
  // Each broken description is paired with a fragment its error message must contain, so a refusal
  // for the wrong reason fails too.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"tiles": {"a": {"color": "#102030", "layers": [{"pattern": "plaid"}]}}})", "unknown pattern"},
      {R"({"tiles": {"a": {"color": "red"}}})", "colour"},
      {R"({"tiles": {"a": {"color": "#102030", "layers": [{"pattern": "noise", "cells": 5}]}}})", "divide 32"},
      {R"({"tiles": {"a": {"color": "#102030", "layers": [{"pattern": "speckle"}]}}})", "\"color\" is missing"},
      {R"({"tiles": {"a": {"color": "#102030", "layers": [{"pattern": "noise", "size": 2}]}}})", "unknown member"},
      {R"({"tiles": {"a": {"base": "b"}, "b": {"base": "a"}}})", "loop"},
      {R"({"tiles": {"a": {"base": "nothing"}}})", "no tile \"nothing\""},
      {R"({"tiles": {"../a": {"color": "#102030"}}})", "plain file name"},
  };
  for (const auto& [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(ZRTileTool::Paint(text, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
  }
}

// The shipped description and sheets through zrtool: tiles and atlas are pure functions of their
// sources, every block of the sheet has its tile, and the main hue groups read as designed.
TEST(ZRTileTool, SampleTilesAndAtlasRebuildByteForByteWithEveryBlockDrawn) {
  engine::test::Harness h;
  ScratchFolder scratch;
  ZRArrayManager::g_kServices = {};
  const std::filesystem::path pack = scratch.path() / "zrgame.bytes";
  const std::filesystem::path tiles = scratch.path() / "tile";
  const std::filesystem::path atlas = scratch.path() / "Texture" / "terrain.png";
  std::ostringstream out, err;
  // The atlas command reads the block table from this pack, so packing has to come first.
  ASSERT_EQ(ZRTool::Run({"pack", ZR_SAMPLE_SHEETS, pack.string()}, out, err), 0) << err.str();

  std::map<std::string, engine::Bytes> first;
  // The second run writes over the first one's files, and its bytes are compared with those kept
  // in memory.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(ZRTool::Run({"tiles", ZR_SAMPLE_TILES, tiles.string()}, out, err), 0) << err.str();
    ASSERT_EQ(ZRTool::Run({"atlas", pack.string(), tiles.string(), atlas.string()}, out, err), 0) << err.str();
    for (const std::string& name : engine::platform::files::listFiles(tiles)) {
      const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(tiles / name);
      ASSERT_TRUE(bytes);
      // A file that appeared only in the second run would be compared with the empty entry that
      // the lookup creates.
      if (run == 0)
        first[name] = *bytes;
      else
        EXPECT_EQ(first[name], *bytes) << name;
    }
    const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(atlas);
    ASSERT_TRUE(bytes);
    if (run == 0)
      first["atlas"] = *bytes;
    else
      EXPECT_EQ(first["atlas"], *bytes);
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "file not found"), 0);
  // One completion message for each of the two atlas runs.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "작업 완료!!!!"), 2);
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);

  // The cell of a block, averaged.
  std::string error;
  const std::optional<engine::Bytes> packBytes = engine::platform::files::readAll(pack);
  ASSERT_TRUE(packBytes);
  const std::optional<MakeBlockTile::BlockTable> blocks = ZRBlockTile::ReadBlockTable(*packBytes, error);
  ASSERT_TRUE(blocks) << error;
  const std::optional<engine::Image> picture = engine::image::decodeImage(first["atlas"]);
  ASSERT_TRUE(picture);
  // Takes the first block in use with the given name and averages its lower-left cell only, even
  // if the block spans several. A cell has 32 * 32 = 1024 pixels, and the division drops the
  // fraction.
  auto average = [&](const std::string& name) {
    for (const ZRStruct::BLOCKINFO& b : *blocks) {
      if (b.nID == 0 || b.name != name) continue;
      int sum[3] = {0, 0, 0};
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          const Color32 p = Pixel(*picture, b.x * 32 + x, b.y * 32 + y);
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
        }
      return std::array<int, 3>{sum[0] / 1024, sum[1] / 1024, sum[2] / 1024};
    }
    // An unknown name fails the test here and yields black, so the caller can go on to the next
    // hue.
    ADD_FAILURE() << "no block " << name;
    return std::array<int, 3>{};
  };
  struct Hue {
    const char* block;
    bool (*reads)(int r, int g, int b);
  };
  // The margins separate neighbouring looks without fixing exact colours. An average of (130, 95,
  // 70) reads as dirt: 130 > 120, 95 > 80 and 130 < 170. Stone and granite are both grey and
  // differ only in brightness, on either side of 110.
  const Hue hues[] = {
      {"grass", [](int r, int g, int b) { return g > r + 30 && g > b + 60; }},
      {"dirt", [](int r, int g, int b) { return r > g + 25 && g > b + 10 && r < 170; }},
      {"sand", [](int r, int g, int b) { return r > 190 && g > 170 && b < g - 40; }},
      {"stone", [](int r, int g, int b) { return std::abs(r - b) < 12 && g > 110 && g < 160; }},
      {"granite", [](int r, int g, int b) { return std::abs(r - b) < 12 && g < 110; }},
      {"marble", [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }},
      {"hull", [](int r, int g, int b) { return std::abs(r - b) < 12 && g > 200; }},
      {"Red", [](int r, int g, int b) { return r > 180 && g < 80 && b < 80; }},
  };
  for (const Hue& hue : hues) {
    const auto c = average(hue.block);
    EXPECT_TRUE(hue.reads(c[0], c[1], c[2])) << hue.block << " averages " << c[0] << "," << c[1] << "," << c[2];
  }
}

}  // namespace
