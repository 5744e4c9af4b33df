#pragma once
// Test fixture for the map tool's block groups and level-of-detail work: the map edit fixture
// with a tool over its face (the selection box hidden, the marker at the origin) and a seeded
// shared generator.

#include <string>

#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/tools/mapedit/MapEditFixture.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"
#include "tools/mapedit/MakeMapTool.hpp"

namespace maprestest {

class MapRes : public mapedittest::MapEditFixture {
 protected:
  ~MapRes() override { ZRGlobal::LOD = 16; }
  void SetUp() override {
    MapEditFixture::SetUp();
    ZRVexalLib::ZRLib::RandomInit(11);
    engine::Ref<engine::SceneObject> o = engine::SceneObject::create("MakeMapTool", root.get());
    tool = &o->addComponent<MakeMapTool>();
    tool->m_gBlockMap = engine::Ref<MapEditManager>(face);
    tool->m_gSelect = engine::SceneObject::create("Select", o.get());
    tool->m_gSelectBox = engine::SceneObject::create("SelectBox", o.get());
    tool->m_gSelectBox->setActive(false);
  }
  void ShowBox(engine::Vec3 p, engine::Vec3 s) {
    tool->m_gSelectBox->transform().setLocalPosition(p);
    tool->m_gSelectBox->transform().setLocalScale(s);
    tool->m_gSelectBox->setActive(true);
  }
  // A block group file of n x n columns whose cells x, z < n, y < nHeight all hold nBlock.
  static void SaveGroup(const std::string& szName, int n, int nHeight, int nBlock) {
    ZRBlockGroup g(n);
    for (int x = 0; x < n; ++x)
      for (int y = 0; y < nHeight; ++y)
        for (int z = 0; z < n; ++z) g.AddData(x, y, z, nBlock);
    g.Save(szName);
  }
  // Cells of the box [x0, x1) x [y0, y1) x [z0, z1) holding nBlock.
  int CountIn(int x0, int y0, int z0, int x1, int y1, int z1, int nBlock) const {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        for (int z = z0; z < z1; ++z) n += face->GetBlock(x, y, z) == nBlock;
    return n;
  }

  MakeMapTool* tool = nullptr;
};

}  // namespace maprestest
