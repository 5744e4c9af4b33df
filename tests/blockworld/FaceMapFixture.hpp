#pragma once
// Test fixture for the face map: a harness with the typed-data manager (its block table, whose
// shapes the shading reads) and the resource manager (prop templates), a face map component,
// and helpers that build map files cell by cell and put them where Load finds them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include <nlohmann/json.hpp>

#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/register_types.hpp"

namespace facetest {

inline constexpr int STONE = 4;
inline constexpr int HALF = 7;  // a shaped block: it hides no neighbour's face

// A map file of width w, every cell empty, shading zero.
inline ZRMapFile EmptyMap(int w) {
  ZRMapFile f;
  f.Worldsize = w;
  f.Blockdata.assign(ZRMapFile::CellCount(w), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(w), 0);
  return f;
}

inline std::size_t Cell(int w, int x, int y, int z) {
  return static_cast<std::size_t>(y) + 64u * (static_cast<std::size_t>(z) + static_cast<std::size_t>(w) * static_cast<std::size_t>(x));
}

// Column (x, z) solid with block b from y0 up to y1.
inline void Column(ZRMapFile& f, int x, int z, int y0, int y1, int b = STONE) {
  for (int y = y0; y <= y1; ++y) f.Blockdata[Cell(f.Worldsize, x, y, z)] = static_cast<std::uint8_t>(b);
}

class FaceMap : public ::testing::Test {
 protected:
  // The play state the face reads is global; every test leaves it as a run starts.
  ~FaceMap() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bEditmode = false;
    ZRGlobal::g_bMapClear = false;
    ZRGlobal::g_nBombMul = 1;
    ZRGlobal::HIDENITEMCOUNT = 4;
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    ZRFaceMap::g_kServices = {};
  }
  void SetUp() override {
    root = engine::SceneObject::create("ZRMainGame");
    data = &engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    data->m_kBlock[HALF].nShape = ZREnum::BLOCKSHAPE::HALF;
    resources = &engine::SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    face = &engine::SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  }

  // Writes f as "MapData/Map_{id}".
  void Put(int id, const ZRMapFile& f) {
    std::string error;
    std::optional<engine::Bytes> bytes = f.Save(error);
    ASSERT_TRUE(bytes) << error;
    PutBytes(id, *bytes);
  }
  void PutBytes(int id, const engine::Bytes& bytes) {
    const std::string path = "MapData/Map_" + std::to_string(id);
    h.rt.resources().forget(path);
    ASSERT_TRUE(h.content.writeBytes(path + ".bytes", bytes));
  }

  // A face of width w made for editing, cells set by fill, shaded.
  void Flat(int w, int height) {
    face->CreateMap(1, w);
    for (int x = 0; x < w; ++x)
      for (int z = 0; z < w; ++z)
        for (int y = 0; y <= height; ++y) face->SetBlock(x, y, z, STONE);
    face->MakeHeight();
  }
  int Bits(int x, int y, int z) const { return face->GetVertexBlock(x, y, z) >> 8; }

  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> root;
  ZRArrayManager* data = nullptr;
  ZRResourceManager* resources = nullptr;
  ZRFaceMap* face = nullptr;
};

}  // namespace facetest
