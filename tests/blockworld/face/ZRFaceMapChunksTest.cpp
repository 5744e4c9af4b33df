// The face's meshing routines on a stepped clock: the load pass frame by frame, the rebuild
// queue's order and pace, and their end at Close; the authoring tools' full rebuild and the
// store of chunk meshes by name.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "tests/blockworld/MeshCompare.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/meshing/ZRSellQueue.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRFile.hpp"

namespace {

using facetest::STONE;

class FaceMapChunks : public facetest::FaceMap {
 protected:
  void SetUp() override {
    facetest::FaceMap::SetUp();
    ZRMakeMesh::G_MeshCount(0);
    face->CreateMap(1, 256);
    // One cube in every chunk.
    for (int cx = 0; cx < 8; ++cx)
      for (int cz = 0; cz < 8; ++cz) face->SetBlock(32 * cx + 3, 5, 32 * cz + 3, STONE);
  }
  void TearDown() override {
    ZRFaceMap::g_kServices = {};
    ZRMakeMesh::G_MeshCount(0);
  }
  int Meshed() {
    int n = 0;
    for (auto& g : face->m_kSellGroup)
      for (auto& s : g->m_kMapSell) n += s->GetMesh() != nullptr;
    return n;
  }
  ZRMapSell* Sell(int cx, int cz) { return face->GetMapSell(32 * cx, 32 * cz); }
};

TEST_F(FaceMapChunks, LoadPassMeshesAWideFaceInTwentyOneFrames) {
  face->MakeBlockMesh();  // frame 0 runs the first pass
  h.step(19);
  EXPECT_FALSE(face->m_bLoadEndTask);
  EXPECT_EQ(Meshed(), 48);  // three groups built, the fourth at its last pass
  h.step(1);
  EXPECT_TRUE(face->m_bLoadEndTask);
  EXPECT_EQ(Meshed(), 64);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 64);
  EXPECT_TRUE(face->m_bILoadRun);
  // A second start before an unload does nothing; the rebuild routine follows a frame later.
  face->MakeBlockMesh();
  h.step(1);
  EXPECT_TRUE(face->m_bIUpdateSell);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 64);
}

TEST_F(FaceMapChunks, InactiveFaceIsNotMeshed) {
  face->object().setActive(false);
  face->MakeBlockMesh();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "여긴 어디??"), 1);
  face->object().setActive(true);
  h.step(30);
  EXPECT_EQ(Meshed(), 0);
  EXPECT_FALSE(face->m_bILoadRun);
}

TEST_F(FaceMapChunks, QueueVisitsSlotsReusingTheLastFreedFirst) {
  ZRSellQueue q;
  ZRMapSell* a = Sell(0, 0);
  ZRMapSell* b = Sell(1, 0);
  ZRMapSell* c = Sell(2, 0);
  ZRMapSell* d = Sell(3, 0);
  ZRMapSell* e = Sell(4, 0);
  ZRMapSell* f = Sell(5, 0);
  EXPECT_TRUE(q.Add(1, a));
  EXPECT_TRUE(q.Add(2, b));
  EXPECT_TRUE(q.Add(3, c));
  EXPECT_FALSE(q.Add(2, b));
  q.Remove(1);
  q.Add(4, d);  // takes slot 0
  q.Remove(2);
  q.Remove(3);
  q.Add(5, e);  // slot 2, freed last
  q.Add(6, f);  // slot 1
  std::vector<int> order;
  for (const auto& entry : q) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<int>{4, 6, 5}));
  EXPECT_EQ(q.size(), 3u);
}

TEST_F(FaceMapChunks, BestChunkIsTheUrgentOneElseTheLastInReach) {
  EXPECT_EQ(face->GetUpdateBestSell(), -1);
  face->UpdateBlock(32 + 1, 6, 1, STONE, false);       // chunk (1, 0)
  face->UpdateBlock(2 * 32 + 1, 6, 1, STONE, false);   // chunk (2, 0)
  EXPECT_EQ(face->GetUpdateBestSell(), 2);
  face->UpdateBlock(32 + 1, 7, 1, STONE, true);  // already queued; the flag turns urgent
  EXPECT_EQ(face->GetUpdateBestSell(), 1);
  // Ten edits of one chunk queue it once.
  for (int i = 0; i < 10; ++i) face->UpdateBlock(3 * 32 + i, 6, 1, STONE, false);
  EXPECT_EQ(face->m_kUpdateSell.size(), 3u);
  // A chunk whose rebuild is under way is not picked again.
  Sell(1, 0)->MakeList(0);
  EXPECT_EQ(face->GetUpdateBestSell(), 3);
  Sell(1, 0)->EndTaskMeshVertex();
  // Far from the player nothing in reach but the urgent one.
  ZRFaceMap::g_kServices.GetHeroPosition = [] { return engine::Vec3(1e6f, 0, 0); };
  Sell(1, 0)->m_bFast = false;
  EXPECT_EQ(face->GetUpdateBestSell(), -1);
  // The immediate step rebuilds the chosen chunk and dequeues it.
  ZRFaceMap::g_kServices = {};
  face->UpdateBlock();
  EXPECT_TRUE(Sell(3, 0)->GetMesh());
  EXPECT_EQ(face->m_kUpdateSell.size(), 2u);
}

TEST_F(FaceMapChunks, RebuildSpansSixFramesAndTheNextWaitsATenthOfASecond) {
  ASSERT_TRUE(face->m_bIUpdateSell);  // CreateMap started the rebuild routine
  ZRMapSell* a = Sell(1, 1);
  ZRMapSell* b = Sell(2, 2);
  face->UpdateBlock(32 + 5, 6, 32 + 5, STONE, false);
  face->UpdateBlock(64 + 5, 6, 64 + 5, STONE, true);  // urgent: goes first
  auto stepUntil = [&](auto pred) {
    for (int n = 1; n <= 300; ++n) {
      h.step();
      if (pred()) return n;
    }
    return -1;
  };
  const int started = stepUntil([&] { return b->m_bWorking; });
  ASSERT_GT(started, 0);
  EXPECT_FALSE(a->m_bWorking);
  const int built = stepUntil([&] { return b->GetMesh() != nullptr; });
  EXPECT_EQ(built, 5);  // passes in five frames, the build in the sixth
  EXPECT_FALSE(b->m_bWorking);
  const int next = stepUntil([&] { return a->m_bWorking; });
  EXPECT_GE(next, 7);  // a frame after the build, then 0.1 s (6 frames at 1/60)
  EXPECT_EQ(stepUntil([&] { return a->GetMesh() != nullptr; }), 5);
  EXPECT_TRUE(face->m_kUpdateSell.empty());
}

TEST_F(FaceMapChunks, CloseStopsBothRoutines) {
  face->MakeBlockMesh();
  h.step(3);
  face->Close();
  EXPECT_FALSE(face->m_bILoadRun);
  EXPECT_FALSE(face->m_bIUpdateSell);
  h.step(40);
  EXPECT_FALSE(face->m_bLoadEndTask);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);

  face->CreateMap(1, 256);
  EXPECT_TRUE(face->m_bIUpdateSell);
  face->UpdateBlock(5, 6, 5, STONE, true);
  face->Close();
  EXPECT_FALSE(face->m_bIUpdateSell);
  EXPECT_TRUE(face->m_kUpdateSell.empty());
  h.step(120);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
}

class FaceMapRebuild : public facetest::FaceMap {
 protected:
  void SetUp() override {
    facetest::FaceMap::SetUp();
    ZRMakeMesh::G_MeshCount(0);
  }
  void TearDown() override {
    ZRGlobal::g_LODWORK = false;
    ZRMakeMesh::G_MeshCount(0);
  }
};

TEST_F(FaceMapRebuild, FullRebuildShadesThenMeshesEveryChunkInOneCall) {
  using Cube = std::tuple<int, int, int>;
  struct Case {
    const char* name;
    std::vector<Cube> cubes;
    bool lodwork;  // the authoring switch that skips the shading pass
    bool queued;   // a chunk waits in the rebuild queue
    int runs;
    int bits;  // the shading bits of the cube at (40, 10, 70) afterwards
  };
  const std::vector<Case> cases = {
      {"one cube", {{40, 10, 70}}, false, false, 1, 0},
      {"cubes in two chunks", {{40, 10, 70}, {100, 5, 3}}, false, false, 1, 0},
      {"a cube at the top's +x+z corner shades it", {{40, 10, 70}, {41, 11, 71}}, false, false, 1, 1 << 0},
      {"the authoring switch leaves the shading", {{40, 10, 70}, {41, 11, 71}}, true, false, 1, 0},
      {"the queue is emptied", {{40, 10, 70}}, false, true, 1, 0},
      {"a second rebuild replaces the meshes", {{40, 10, 70}, {100, 5, 3}}, false, false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    face->CreateMap(1, 128);
    for (const auto& [x, y, z] : c.cubes) face->SetBlock(x, y, z, STONE);
    if (c.queued) face->AddUpdateSell(face->GetMapSell(100, 100));
    ZRGlobal::g_LODWORK = c.lodwork;
    for (int n = 0; n < c.runs; ++n) face->MakeMesh();
    ZRGlobal::g_LODWORK = false;

    EXPECT_TRUE(face->m_kUpdateSell.empty());
    EXPECT_EQ(Bits(40, 10, 70), c.bits);
    // Every chunk with a cube shows it without its bottom face, in chunk-local cells; the rest
    // have no mesh.
    std::map<std::pair<int, int>, std::vector<blocktest::Quad>> expected;
    for (const auto& [x, y, z] : c.cubes) {
      blocktest::AddBox(expected[{x / 32, z / 32}], engine::Vec3(x % 32, y, z % 32), {1, 1, 1}, blocktest::Without({5}));
    }
    std::vector<std::pair<int, int>> meshed, want;
    for (int cx = 0; cx < 4; ++cx) {
      for (int cz = 0; cz < 4; ++cz) {
        if (face->GetMapSell(32 * cx, 32 * cz)->GetMesh()) meshed.emplace_back(cx, cz);
      }
    }
    for (const auto& entry : expected) want.push_back(entry.first);
    EXPECT_EQ(meshed, want);
    for (const auto& [chunk, quads] : expected) {
      const ZRMapSell* sell = face->GetMapSell(32 * chunk.first, 32 * chunk.second);
      EXPECT_TRUE(blocktest::SameQuads(sell->GetMesh(), quads)) << chunk.first << "," << chunk.second;
    }
    EXPECT_EQ(ZRMakeMesh::G_MeshCount(), static_cast<int>(expected.size()));
  }
}

TEST_F(FaceMapRebuild, ChunkMeshesAreStoredByName) {
  ZRFile cf;
  cf.PutInt32(24);
  cf.PutInt32(36);
  cf.PutBuffer(engine::Bytes{1, 2, 3, 4});
  face->SaveMeshSell(cf, "Sell_1_2_3");  // the whole stream, wherever its position stands
  std::optional<ZRFile> back = face->LoadMeshSell("Sell_1_2_3");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToArray(), cf.ToArray());
  EXPECT_EQ(back->GetInt32(), 24);
  EXPECT_EQ(back->GetInt32(), 36);
  EXPECT_EQ(back->GetBuffer(), (engine::Bytes{1, 2, 3, 4}));

  // Names are kept apart, and a second save under a name replaces the first.
  ZRFile other;
  other.PutString("ab");
  face->SaveMeshSell(other, "Sell_1_0_0");
  ZRFile again;
  again.PutInt32(7);
  face->SaveMeshSell(again, "Sell_1_2_3");
  EXPECT_EQ(face->LoadMeshSell("Sell_1_2_3")->ToArray(), again.ToArray());
  EXPECT_EQ(face->LoadMeshSell("Sell_1_0_0")->GetString(), "ab");

  // The store is a document: its binary form carries every mesh to another face.
  ZRFaceMap& copy = engine::SceneObject::create("Copy", root.get())->addComponent<ZRFaceMap>();
  copy.m_kMeshJson.SetData(*face->m_kMeshJson.ToArray());
  EXPECT_EQ(copy.LoadMeshSell("Sell_1_0_0")->ToArray(), other.ToArray());
  EXPECT_EQ(copy.LoadMeshSell("Sell_1_2_3")->ToArray(), again.ToArray());

  // Nothing stored, an empty stream, or a member that holds no bytes: none.
  face->SaveMeshSell(ZRFile(), "empty");
  face->m_kMeshJson.Add("note", engine::Json("text"));
  for (const char* name : {"Sell_9_9_9", "empty", "note"}) EXPECT_FALSE(face->LoadMeshSell(name)) << name;
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "\"note\" holds"), 1);
}

}  // namespace
