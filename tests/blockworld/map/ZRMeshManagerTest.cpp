// The coarse face meshes: the choice between baked and built meshes by clearance and device
// class, the cache and the release of the finer meshes, the sampled cubes, and the answers of
// none that every caller takes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../MeshCompare.hpp"
#include "MapFixture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/destroy.hpp"

namespace {

using facetest::Cell;
using maptest::StageMap;
using State = ZRGlobal::SYSTEMSTATE;

constexpr int kMap = 12, kReplacement = 20, kClearedStage = 3, kOpenStage = 4;

class CoarseMeshes : public StageMap {
 protected:
  void SetUp() override {
    StageMap::SetUp();
    ZRFaceMap::g_kServices.IsClearStage = [](int stage) { return stage == kClearedStage; };
    data->MAPLODARRAY[kMap] = kReplacement;
    baked = std::make_shared<engine::render::Mesh>("12");
    cleared = std::make_shared<engine::render::Mesh>("T_20");
    h.rt.resources().add("MeshAsset/12", baked);
    h.rt.resources().add("MeshAsset/T_20", cleared);
    PutMap(kMap);
  }
  // A 256-wide map with the given cells of block b.
  void PutCells(int id, std::initializer_list<std::tuple<int, int, int>> cells) {
    ZRMapFile f = maptest::EmptyMap(256);
    for (const auto& [x, y, z] : cells) f.Blockdata[Cell(256, x, y, z)] = facetest::STONE;
    Put(id, f);
  }
  engine::render::MeshPtr baked, cleared;
};

TEST_F(CoarseMeshes, TheChoiceFollowsClearanceAndDeviceClass) {
  enum Kind { Cleared, Baked, Built8, Built4, Built2 };
  struct Case {
    bool fine;  // GetMeshLOD2
    int stage;
    State state;
    Kind kind;
  };
  const Case cases[] = {
      {false, kClearedStage, State::BEST, Cleared}, {false, kClearedStage, State::BAD, Cleared},
      {false, kOpenStage, State::BEST, Built8},     {false, kOpenStage, State::GOOD, Baked},
      {false, kOpenStage, State::BAD, Baked},       {true, kClearedStage, State::BEST, Cleared},
      {true, kClearedStage, State::GOOD, Cleared},  {true, kOpenStage, State::BEST, Built2},
      {true, kOpenStage, State::GOOD, Built4},      {true, kOpenStage, State::BAD, Baked},
  };
  for (const Case& c : cases) {
    meshes->m_kMeshList.clear();
    meshes->m_kHighMesh.clear();
    ZRGlobal::g_SystemState = c.state;
    const engine::render::MeshPtr got = c.fine ? meshes->GetMeshLOD2(kMap, c.stage) : meshes->GetMesh(kMap, c.stage);
    ASSERT_NE(got, nullptr);
    const int level = c.kind == Built8 ? 8 : c.kind == Built4 ? 4 : c.kind == Built2 ? 2 : 0;
    const std::string key = ZRMeshManager::Key(kMap, level);
    const std::string what = std::to_string(c.fine) + " " + std::to_string(c.stage) + " " + std::to_string(static_cast<int>(c.state));
    switch (c.kind) {
      case Cleared: EXPECT_EQ(got, cleared) << what; break;
      case Baked: EXPECT_EQ(got, baked) << what; break;
      default: EXPECT_EQ(got, meshes->m_kMeshList[key]) << what;
    }
    // Only a built mesh is cached, and only a finer one is listed for release.
    EXPECT_EQ(meshes->m_kMeshList.size(), level > 0 ? 1u : 0u) << what;
    EXPECT_EQ(meshes->m_kHighMesh, (level > 0 && c.fine ? std::vector<std::string>{key} : std::vector<std::string>{})) << what;
  }
}

TEST_F(CoarseMeshes, ClearHighMeshFreesOnlyTheFinerMeshesOnce) {
  const engine::render::MeshPtr view = meshes->GetMesh(kMap, kOpenStage);
  const engine::render::MeshPtr fine = meshes->GetMeshLOD2(kMap, kOpenStage);
  EXPECT_EQ(meshes->GetMeshLOD2(kMap, kOpenStage), fine);  // cached, but listed again
  EXPECT_EQ(meshes->GetMesh(kMap, kOpenStage), view);
  EXPECT_NE(view, fine);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 2);
  EXPECT_EQ(meshes->m_kHighMesh.size(), 2u);
  meshes->ClearHighMesh();
  EXPECT_TRUE(fine->destroyed());
  EXPECT_FALSE(view->destroyed());
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
  EXPECT_TRUE(meshes->m_kHighMesh.empty());
  EXPECT_EQ(meshes->m_kMeshList.size(), 1u);
  meshes->DeleteMesh("nothing");
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
}

TEST_F(CoarseMeshes, TheBuiltMeshesGoWithTheManagerAndAreCountedDown) {
  const engine::render::MeshPtr view = meshes->GetMesh(kMap, kOpenStage);
  const engine::render::MeshPtr fine = meshes->GetMeshLOD2(kMap, kOpenStage);
  const engine::render::MeshPtr asset = meshes->GetAssetMesh(kMap);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 2);
  engine::destroy(&meshes->object());
  h.step();
  EXPECT_TRUE(view->destroyed());
  EXPECT_TRUE(fine->destroyed());
  EXPECT_FALSE(asset->destroyed()) << "a baked mesh is the resources'";
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
}

TEST_F(CoarseMeshes, EachSampleIsACubeOfLCellsWithItsOpenFaces) {
  using blocktest::AddBox;
  using blocktest::Without;
  const engine::Vec3 L{8, 8, 8};
  struct Case {
    int id;
    std::vector<std::tuple<int, int, int>> cells;
    std::vector<blocktest::Quad> quads;
  };
  std::vector<Case> cases;
  // One sample alone; a cell between samples is not looked at.
  cases.push_back({31, {{8, 8, 8}, {9, 9, 9}}, {}});
  AddBox(cases.back().quads, {8, 8, 8}, L);
  // Two samples side by side lose the faces between them.
  cases.push_back({32, {{8, 8, 8}, {16, 8, 8}}, {}});
  AddBox(cases.back().quads, {8, 8, 8}, L, Without({2}));
  AddBox(cases.back().quads, {16, 8, 8}, L, Without({3}));
  // A column up to the top row shows the top face of its top sample (above reads empty).
  cases.push_back({33, {}, {}});
  for (int y = 0; y < 64; ++y) cases.back().cells.emplace_back(0, y, 0);
  for (int y = 0; y < 64; y += 8) {
    int faces = blocktest::kAllFaces;
    if (y != 56) faces &= ~(1 << 4);  // the sample above hides the top
    if (y != 0) faces &= ~(1 << 5);   // the sample below hides the bottom
    AddBox(cases.back().quads, {0, static_cast<float>(y), 0}, L, faces);
  }
  // A sample at x 248 shows its +X face (x 256 reads empty).
  cases.push_back({34, {{248, 0, 0}}, {}});
  AddBox(cases.back().quads, {248, 0, 0}, L);
  for (const Case& c : cases) {
    ZRMapFile f = maptest::EmptyMap(256);
    for (const auto& [x, y, z] : c.cells) f.Blockdata[Cell(256, x, y, z)] = facetest::STONE;
    Put(c.id, f);
    EXPECT_TRUE(blocktest::SameQuads(meshes->GetMesh(c.id, 0), c.quads)) << c.id;
  }
}

TEST_F(CoarseMeshes, NoMeshIsAnAnswerAndNothingIsCachedForIt) {
  EXPECT_EQ(meshes->GetMesh(0, 0), nullptr);   // map id 0
  EXPECT_EQ(meshes->GetMesh(77, 0), nullptr);  // no such map file
  PutCells(78, {});
  EXPECT_EQ(meshes->GetMesh(78, 0), nullptr);  // a map without blocks
  EXPECT_TRUE(meshes->m_kMeshList.empty());
  // A later call tries again.
  PutCells(78, {{40, 8, 40}});
  EXPECT_NE(meshes->GetMesh(78, 0), nullptr);
  // A missing baked mesh is none as well.
  ZRGlobal::g_SystemState = State::GOOD;
  EXPECT_EQ(meshes->GetMesh(79, 0), nullptr);
  EXPECT_EQ(meshes->GetAssetMesh(kMap), baked);
}

TEST_F(CoarseMeshes, TheFaceShowsItsCoarseMeshInsteadOfItsChunks) {
  engine::Ref<engine::SceneObject> whole = engine::SceneObject::create("WholeFace");
  whole->setActive(false);
  face->m_gMeshObject = whole;
  ASSERT_TRUE(face->Load(kMap));
  face->ShowLOD(kMap);
  EXPECT_FALSE(face->m_bLoad);  // unloaded: no chunks
  EXPECT_TRUE(face->m_kSellGroup.empty());
  EXPECT_TRUE(whole->activeSelf());
  auto* holder = whole->getComponent<engine::render::MeshHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->mesh, meshes->m_kMeshList[ZRMeshManager::Key(kMap, 8)]);
  face->ShowLOD(77);  // no such map: the object shows nothing
  EXPECT_EQ(holder->mesh, nullptr);
  EXPECT_EQ(face->m_nMapID, 77);
}

}  // namespace
