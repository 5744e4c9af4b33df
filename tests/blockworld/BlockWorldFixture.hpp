#pragma once
// Test fixture for the block mesh builders: a harness with the table and typed-data managers
// built from a handful of hand-written block, item and colour rows, and a small ship grid whose
// callbacks answer as a ship's do (item to block, the cell's own shape byte, palette colours).

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "blockworld/mesh/ZRMakeBlock.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"

namespace blocktest {

// Joins cells with TAB and lines with LF, the sheet text format.
inline std::string SheetText(std::initializer_list<std::vector<std::string>> lines) {
  std::string text;
  for (const auto& cells : lines) {
    if (!text.empty()) text += '\n';
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += '\t';
      text += cells[i];
    }
  }
  return text;
}

// Block ids of the fixture and their atlas tiles (one tile each, in sheet order from (0, 0)).
inline constexpr int STONE = 1;  // tile (0, 0), sides the same
inline constexpr int GRASS = 2;  // tile (1, 0), sides of DIRT
inline constexpr int DIRT = 3;   // tile (2, 0)
inline constexpr int GLASS = 4;  // tile (3, 0), sides of WOOD
inline constexpr int WOOD = 5;   // tile (4, 0)
// Item ids that place those blocks, and the colour numbers of the palette rows.
inline constexpr int ITEM_STONE = 73;
inline constexpr int ITEM_GRASS = 70;
inline constexpr int COLOR_RED = 1;   // colour item 41 (255, 0, 0)
inline constexpr int COLOR_BLUE = 5;  // colour item 42 (0, 0, 255)

inline int S(ZREnum::BLOCKSHAPE s) { return ZREnum::ToInt(s); }

class BlockWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    ZRMakeMesh::G_MeshCount(0);
    root = engine::SceneObject::create("ZRMainGame");
    store = &engine::SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    data = &engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    ZRArrayManager::g_kServices = {};
    Put("QRD_블록 - 시트1", SheetText({{"num", "Name", "sizex", "sizey", "Side", "gameitem"},
                                         {"1", "stone", "1", "1", "", "stone"},
                                         {"2", "grass", "1", "1", "dirt", "grass"},
                                         {"3", "dirt", "1", "1", "", ""},
                                         {"4", "glass", "1", "1", "wood", ""},
                                         {"5", "wood", "1", "1", "", ""}}));
    Put("QRD_아이템 - 아이템", SheetText({{"key", "ID", "name", "블록"},
                                           {"1", "70", "grass", "grass"},
                                           {"2", "73", "stone", "stone"},
                                           {"3", "41", "Red", ""},
                                           {"4", "42", "Blue", ""}}));
    Put("QRD_아이템 - 칼러", SheetText({{"key", "name", "R", "G", "B", "ItemID"},
                                          {"1", "Red", "255", "0", "0", "41"},
                                          {"2", "Blue", "0", "0", "255", "42"}}));
    store->ReceiveCSV(engine::Json::object());
    ASSERT_EQ(data->m_kBlock[GLASS].side_x, 4);
    ASSERT_EQ(data->GetBlockFromItem(ITEM_STONE), STONE);
  }
  void TearDown() override {
    ZRArrayManager::g_kServices = {};
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    // The tests drop every mesh they build without an owner to count it down.
    ZRMakeMesh::G_MeshCount(0);
  }

  void Put(const std::string& name, const std::string& text) {
    store->m_mkTable[engine::text::toUpperAscii(name)].Load(text);
  }
  int Warnings(std::string_view needle) {
    return h.log().countContaining(engine::log::Level::Warning, needle);
  }

  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> root;
  ZRTableManager* store = nullptr;
  ZRArrayManager* data = nullptr;
};

// A ship's cells (item, shape, colour number) in a W x W x W grid, answered the way a ship
// answers the mesher: cells outside the grid are empty.
class ShipGrid {
 public:
  struct Cell {
    int nItem = 0;
    int nShape = 0;
    int nColor = 0;
  };

  explicit ShipGrid(const ZRArrayManager& data, int w = 8) : m_kData(data), W(w) {}

  void Set(int x, int y, int z, int nShape, int nItem = ITEM_STONE, int nColor = COLOR_RED) {
    m_kCells[{x, y, z}] = {nItem, nShape, nColor};
  }

  int Block(int x, int y, int z) const {
    const Cell* c = At(x, y, z);
    return c == nullptr ? 0 : m_kData.GetBlockFromItem(c->nItem);
  }
  int Shape(int x, int y, int z, int) const {
    const Cell* c = At(x, y, z);
    return c == nullptr ? 0 : c->nShape;
  }
  engine::Color Color(int x, int y, int z) const {
    const Cell* c = At(x, y, z);
    return c == nullptr ? engine::Color::white() : m_kData.GetColor(m_kData.GetColorItemID(c->nColor));
  }

  ZRMakeMesh::dgGetBlock BlockCallback() const {
    return [this](int x, int y, int z) { return Block(x, y, z); };
  }
  ZRMakeBlock::dgGetShape ShapeCallback() const {
    return [this](int x, int y, int z, int n) { return Shape(x, y, z, n); };
  }
  ZRMakeMesh::dgGetColor ColorCallback() const {
    return [this](int x, int y, int z) { return Color(x, y, z); };
  }

  // The whole grid meshed as a ship is.
  engine::render::MeshPtr Mesh(int minheight = 0) const {
    ZRMakeBlock mesher;
    return mesher.Create(BlockCallback(), ShapeCallback(), ColorCallback(), W, W, W, minheight);
  }

 private:
  const Cell* At(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= W || y >= W || z >= W) return nullptr;
    auto it = m_kCells.find({x, y, z});
    return it == m_kCells.end() ? nullptr : &it->second;
  }

  const ZRArrayManager& m_kData;
  int W;
  std::map<std::tuple<int, int, int>, Cell> m_kCells;
};

}  // namespace blocktest
