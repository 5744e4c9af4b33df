#pragma once
// Test fixture for the map authoring edits: a harness with the game's and the tools' types, the
// typed-data manager (its block table, whose shapes the shading reads), the resource manager,
// and an empty 256-wide tool face map with an edit object over it; helpers that build columns,
// read layers and put map files where the face loads them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tools/mapedit/MapEdit.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "tools/register_types.hpp"

namespace mapedittest {

inline constexpr int W = 256;
inline constexpr int STONE = 4;

class MapEditFixture : public ::testing::Test {
 protected:
  ~MapEditFixture() override {
    ZRGlobal::g_bEditmode = false;
    ZRGlobal::g_bGameStart = false;
    ZRGlobal::g_LODWORK = false;
    ZRFaceMap::g_kServices = {};
  }
  void SetUp() override {
    ZRGlobal::g_bEditmode = true;
    root = engine::SceneObject::create("Root");
    data = &engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    resources = &engine::SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    face = &engine::SceneObject::create("BlockMap", root.get())->addComponent<MapEditManager>();
    face->CreateMap(1, W);
    edit.m_kMap = face;
  }

  // Column (x, z) holds block b from y0 up to y1.
  void Column(int x, int z, int y0, int y1, int b = STONE) {
    for (int y = y0; y <= y1; ++y) face->SetBlock(x, y, z, b);
  }
  // A flat layer of block b at height y over x, z in [0, n).
  void Layer(int n, int y, int b = STONE) {
    for (int x = 0; x < n; ++x)
      for (int z = 0; z < n; ++z) face->SetBlock(x, y, z, b);
  }
  // Every cell's block id, in the face's storage order.
  std::vector<std::uint8_t> Cells() const {
    std::vector<std::uint8_t> out(face->m_bBlockBuffer.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = face->m_bBlockBuffer[i].nBlock;
    return out;
  }
  // Cells of block b (any block above 0 for b = -1) in layer y.
  int CountInLayer(int y, int b) const {
    int n = 0;
    for (int x = 0; x < W; ++x)
      for (int z = 0; z < W; ++z) {
        const int v = face->GetBlock(x, y, z);
        n += b < 0 ? v > 0 : v == b;
      }
    return n;
  }

  // Writes f as "MapData/Map_{id}".
  void Put(int id, const ZRMapFile& f) {
    std::string error;
    std::optional<engine::Bytes> bytes = f.Save(error);
    ASSERT_TRUE(bytes) << error;
    const std::string path = "MapData/Map_" + std::to_string(id);
    h.rt.resources().forget(path);
    ASSERT_TRUE(h.content.writeBytes(path + ".bytes", *bytes));
  }

  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  engine::Ref<engine::SceneObject> root;
  ZRArrayManager* data = nullptr;
  ZRResourceManager* resources = nullptr;
  MapEditManager* face = nullptr;
  MapEdit edit;
};

// A map file of width w, every cell empty, shading zero.
inline ZRMapFile EmptyMap(int w) {
  ZRMapFile f;
  f.Worldsize = w;
  f.Blockdata.assign(ZRMapFile::CellCount(w), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(w), 0);
  return f;
}

inline std::size_t FileCell(int w, int x, int y, int z) {
  return static_cast<std::size_t>(y) +
         64u * (static_cast<std::size_t>(z) + static_cast<std::size_t>(w) * static_cast<std::size_t>(x));
}

}  // namespace mapedittest
