// Terrain chunks on a real face map: the mesh they build (compared quad by quad), their scene
// object, mesh and collider over rebuilds and close, the shape emitters, and the chunk groups.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/blockworld/FaceMapFixture.hpp"
#include "tests/blockworld/MeshCompare.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_drawer.hpp"

namespace {

using blocktest::AddBox;
using blocktest::QuadCount;
using blocktest::SameQuads;
using blocktest::Without;
using facetest::STONE;

constexpr int STAIRS = 20, STAIRS3 = 22, STAIRS4 = 23, FENCE = 24, QURTF = 25, HALFB = 26;

class MapSell : public facetest::FaceMap {
 protected:
  void SetUp() override {
    facetest::FaceMap::SetUp();
    ZRMakeMesh::G_MeshCount(0);
    auto shape = [&](int b, ZREnum::BLOCKSHAPE s) { data->m_kBlock[static_cast<std::size_t>(b)].nShape = s; };
    shape(STAIRS, ZREnum::BLOCKSHAPE::STAIRS_1);
    shape(STAIRS3, ZREnum::BLOCKSHAPE::STAIRS_3);
    shape(STAIRS4, ZREnum::BLOCKSHAPE::STAIRS_4);
    shape(FENCE, ZREnum::BLOCKSHAPE::FANCE);
    shape(QURTF, ZREnum::BLOCKSHAPE::QURT_F);
    shape(HALFB, ZREnum::BLOCKSHAPE::HALF);
    face->CreateMap(1, 256);
  }
  void TearDown() override { ZRMakeMesh::G_MeshCount(0); }

  ZRMapSell* Sell(int cx, int cz) { return face->GetMapSell(32 * cx, 32 * cz); }
  static void Rebuild(ZRMapSell* s) {
    for (int d = 0; d < 5; ++d) s->MakeList(d);
    s->MakeMeshObject(true);
  }
  // Quads that emitter calls draw into a fresh builder.
  template <class F>
  int Quads(F&& draw) {
    ZRMakeMesh builder;
    draw(builder);
    return builder.m_dwIndexCount / 6;
  }
};

TEST_F(MapSell, OneCubeShowsFiveFacesAndTouchingCubesLoseTheSharedOnes) {
  face->SetBlock(40, 10, 70, STONE);  // chunk (1, 2), local (8, 10, 6)
  ZRMapSell* s = Sell(1, 2);
  Rebuild(s);
  std::vector<blocktest::Quad> one;
  AddBox(one, {8, 10, 6}, {1, 1, 1}, Without({5}));
  EXPECT_TRUE(SameQuads(s->GetMesh(), one));

  face->SetBlock(41, 10, 70, STONE);
  Rebuild(s);
  std::vector<blocktest::Quad> two;
  AddBox(two, {8, 10, 6}, {1, 1, 1}, Without({2, 5}));
  AddBox(two, {9, 10, 6}, {1, 1, 1}, Without({3, 5}));
  EXPECT_TRUE(SameQuads(s->GetMesh(), two));
}

TEST_F(MapSell, MeshObjectSitsAtTheChunkCornerAndIsReplacedWhole) {
  const int start = ZRMakeMesh::G_MeshCount();
  face->SetBlock(160 + 3, 20, 64 + 4, STONE);  // chunk (5, 2) in group (1, 0)
  ZRMapSell* s = Sell(5, 2);
  Rebuild(s);
  ASSERT_TRUE(s->m_gObject);
  EXPECT_EQ(s->m_gObject->transform().position(), engine::Vec3(160, 0, 64));
  EXPECT_EQ(s->m_gObject->transform().localPosition(), engine::Vec3(32, 0, 64));
  engine::render::MeshPtr first = s->GetMesh();
  ASSERT_TRUE(first);
  auto* collider = s->m_gObject->getComponent<engine::physics::MeshShape>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->triangleCount(), 10);
  EXPECT_FALSE(s->m_bWorking);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), start + 1);

  face->SetBlock(160 + 3, 21, 64 + 4, STONE);
  Rebuild(s);
  EXPECT_TRUE(first->destroyed());
  EXPECT_NE(s->GetMesh(), first);
  EXPECT_EQ(collider->triangleCount(), 18);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), start + 1);

  // A ray down onto the column hits the top face of the upper cube.
  engine::physics::RayHit hit;
  ASSERT_TRUE(engine::physics::Physics::rayCast({{163.5f, 100, 68.5f}, {0, -1, 0}}, hit, 200.0f, 2048));
  EXPECT_NEAR(hit.point.y, 22.0f, 1e-4);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4);
  EXPECT_EQ(s->m_gObject->layer(), 11);

  face->Close();
  h.step();
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), start);
}

TEST_F(MapSell, EmptyChunkHasNoMeshAndNoColliderShape) {
  ZRMapSell* s = Sell(0, 0);
  face->SetBlock(5, 5, 5, STONE);
  Rebuild(s);
  face->SetBlock(5, 5, 5, 0);
  Rebuild(s);
  EXPECT_FALSE(s->GetMesh());
  EXPECT_FALSE(s->m_gObject->getComponent<engine::physics::MeshShape>()->hasMesh());
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
}

TEST_F(MapSell, AnOpenBuildAppendsTheNextOne) {
  ZRMapSell* s = Sell(0, 0);
  face->SetBlock(5, 5, 5, STONE);
  for (int d = 0; d < 5; ++d) s->MakeList(d);
  s->MakeMeshObject(false);
  EXPECT_TRUE(s->m_bWorking);
  for (int d = 0; d < 5; ++d) s->MakeList(d);
  s->MakeMeshObject(true);
  EXPECT_EQ(QuadCount(s->GetMesh()), 10);
  EXPECT_FALSE(s->m_bWorking);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
}

TEST_F(MapSell, StairsDrawTheirCornerPiecesFromTheNeighbours) {
  ZRMapSell* s = Sell(1, 1);
  // Local (4, 10, 4) of chunk (1, 1).
  // Six quads per box: the tall half and the step alone (24 triangles), then with the slab and
  // the three cubes of variant 7.
  face->SetBlock(36, 10, 36, STAIRS);
  EXPECT_EQ(Quads([&](ZRMakeMesh& b) { s->BlockAddStairs(b, 4, 10, 4, STAIRS, 0); }), 12);
  face->SetBlock(36, 10, 37, STAIRS4);  // z + 1
  face->SetBlock(35, 10, 36, STAIRS3);  // x - 1
  EXPECT_EQ(Quads([&](ZRMakeMesh& b) { s->BlockAddStairs(b, 4, 10, 4, STAIRS, 0); }), 12 + 6 + 18);
  // A neighbour across the chunk border counts the same: local z = 31, neighbour in chunk (1, 2).
  face->SetBlock(36, 10, 63, STAIRS);
  face->SetBlock(36, 10, 64, STAIRS4);
  face->SetBlock(35, 10, 63, STAIRS3);
  EXPECT_EQ(Quads([&](ZRMakeMesh& b) { s->BlockAddStairs(b, 4, 10, 31, STAIRS, 0); }), 36);
  // A stair in open air has five open faces and draws whole for each record: the lone one, the
  // cornered one and its plain STAIRS_3 neighbour.
  face->SetBlock(36, 10, 37, 0);
  face->SetBlock(35, 10, 36, 0);
  Rebuild(s);
  EXPECT_EQ(QuadCount(s->GetMesh()), 5 * 12 + 5 * 36 + 5 * 12);
}

TEST_F(MapSell, FenceRailsReachFenceNeighboursAcrossChunks) {
  ZRMapSell* s = Sell(0, 0);
  face->SetBlock(30, 10, 5, FENCE);
  face->SetBlock(31, 10, 5, FENCE);
  face->SetBlock(32, 10, 5, FENCE);  // next chunk
  EXPECT_EQ(Quads([&](ZRMakeMesh& b) { s->BlockAddFance(b, 31, 10, 5, FENCE); }), 18);
  EXPECT_EQ(Quads([&](ZRMakeMesh& b) { s->BlockAddFance(b, 30, 10, 5, FENCE); }), 12);
}

TEST_F(MapSell, HangingAndStandingBoxesFillTheirPartOfTheCell) {
  struct Case {
    int block;
    float lo, hi;
  } cases[] = {{QURTF, 10.75f, 11.0f}, {HALFB, 10.0f, 10.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    face->SetBlock(5, 10, 5, c.block);
    ZRMapSell* s = Sell(0, 0);
    Rebuild(s);
    engine::render::MeshPtr m = s->GetMesh();
    ASSERT_TRUE(m);
    // Five records (no bottom), one face each.
    EXPECT_EQ(QuadCount(m), 5);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : m->vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    EXPECT_FLOAT_EQ(lo, c.lo);
    EXPECT_FLOAT_EQ(hi, c.hi);
  }
}

TEST_F(MapSell, GroupsHoldSixteenChunksAtTheirFaceCoordinates) {
  ASSERT_EQ(face->m_kSellGroup.size(), 4u);
  ZRSellGroup* g = face->m_kSellGroup[1].get();  // group (1, 0)
  ZRMapSell* s = g->GetSell(5, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s, g->m_kMapSell[1 + 4 * 2].get());
  EXPECT_EQ(s->m_nSellX, 5);
  EXPECT_EQ(s->m_nSellZ, 2);
  EXPECT_EQ(g->GetSell(-1, 0), nullptr);
  EXPECT_EQ(g->m_DistType, ZRSellGroup::DISTTYPE::LOD_4);
  // A group rebuild meshes every chunk of the square at once.
  for (int x = 128; x < 256; x += 32) face->SetBlock(x, 3, 3, STONE);
  for (int d = 0; d < 5; ++d) g->MakeList(d);
  g->MakeMeshVertex(true);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 4);
  EXPECT_TRUE(g->GetSell(4, 0)->GetMesh());
  EXPECT_FALSE(g->GetSell(4, 1)->GetMesh());
}

// Passes of neighbouring chunks taking turns, as a group rebuild runs them, with edits between
// passes (one inside a chunk, one on the border the other reads): every chunk's records are
// those of its passes run alone over the same cells at each step.
TEST_F(MapSell, InterleavedPassesReadTheCellsAsTheyAreThen) {
  for (int x = 20; x < 44; ++x)
    for (int z = 0; z < 12; ++z) face->SetBlock(x, 5 + (x + z) % 3, z, (x + z) % 4 == 0 ? HALFB : STONE);
  ZRMapSell* a = Sell(0, 0);
  ZRMapSell* b = Sell(1, 0);
  // An edit before pass d.
  auto edit = [&](int d) {
    if (d == 2) face->SetBlock(31, 9, 4, STONE);  // in a, beside b
    if (d == 3) face->SetBlock(33, 6, 5, 0);      // in b
  };
  std::vector<ZRChunkRecord> expectA, expectB;
  {
    // Alone: a's pass d, then b's pass d, each on a fresh chunk object of the same place.
    ZRMapSell loneA(face), loneB(face);
    loneA.Create(a->m_kSellGroup, 1, 0, 0);
    loneB.Create(b->m_kSellGroup, 1, 1, 0);
    const auto before = face->m_bBlockBuffer;
    for (auto [lone, expect] : {std::pair{&loneA, &expectA}, std::pair{&loneB, &expectB}}) {
      face->m_bBlockBuffer = before;
      for (int d = 0; d < 5; ++d) {
        edit(d);
        lone->MakeList(d);
        expect->insert(expect->end(), lone->m_kList.begin(), lone->m_kList.end());
        lone->EndTaskMeshVertex();  // gives its copy back: the next pass starts cold
      }
    }
    face->m_bBlockBuffer = before;
  }
  for (int d = 0; d < 5; ++d) {
    edit(d);
    a->MakeList(d);
    b->MakeList(d);
  }
  EXPECT_EQ(a->m_kList, expectA);
  EXPECT_EQ(b->m_kList, expectB);
  EXPECT_GT(expectA.size(), 50u);
}

// A rebuild keeps its copy of the cells from pass to pass while the face reports no write. A
// write through each of the face's writers (and a direct one that reports itself), before pass 2
// or before the mesh build, shows exactly as in a rebuild that copies the cells afresh at every
// step.
TEST_F(MapSell, CellWritesDuringAnOpenRebuildShowAsInAFreshCopy) {
  // Steps 8..11 high over chunk (1, 1) and its border, stone.
  auto height = [](int x, int z) { return 8 + (x / 3 + z / 5) % 4; };
  for (int x = 30; x < 66; ++x)
    for (int z = 30; z < 66; ++z)
      for (int y = 0; y <= height(x, z); ++y) face->SetBlock(x, y, z, STONE);
  const auto terrain = face->m_bBlockBuffer;
  auto cell = [&](int x, int y, int z) -> ZRStruct::VERTEXBLOCK& { return face->m_bBlockBuffer[face->Index(x, y, z)]; };
  struct Case {
    const char* name;
    std::function<void()> edit;
    bool meshSees;  // the write changes the mesh of records made before it
  };
  const Case cases[] = {
      {"SetBlock", [&] { face->SetBlock(42, height(42, 44) + 1, 44, STONE); }, true},
      {"UpdateBlock place", [&] { face->UpdateBlock(47, height(47, 40) + 1, 40, STONE, true); }, true},
      {"UpdateBlock remove", [&] { face->UpdateBlock(50, height(50, 52), 52, 0, true); }, true},
      {"MakeBox", [&] { face->MakeBox(44, height(44, 36), 36, cell(44, height(44, 36), 36)); }, false},
      {"MakeLight", [&] { face->MakeLight(); }, false},
      {"direct write", [&] {
         cell(33, height(33, 58), 58).m_kFace.m_bValues = 1;
         face->CellsChanged();
       }, false},
      {"ClearBlock", [&] { face->ClearBlock(); }, true},
  };
  struct Result {
    std::vector<ZRChunkRecord> records;
    engine::render::MeshPtr mesh;
  };
  // Passes 0..4 then the mesh build; the edit before step `at` (5: the build). Cold: the chunk
  // gives its copy back after every step, so each step copies the cells again.
  auto run = [&](const std::function<void()>& edit, int at, bool cold) {
    face->m_bBlockBuffer = terrain;
    face->CellsChanged();
    ZRMapSell lone(face);
    lone.Create(Sell(1, 1)->m_kSellGroup, 1, 1, 1);
    Result r;
    for (int d = 0; d < 5; ++d) {
      if (d == at && edit) edit();
      lone.MakeList(d);
      if (cold) {
        r.records.insert(r.records.end(), lone.m_kList.begin(), lone.m_kList.end());
        lone.EndTaskMeshVertex();
      }
    }
    if (cold) lone.m_kList = r.records;
    else r.records = lone.m_kList;
    if (at == 5 && edit) edit();
    r.mesh = lone.MakeMeshVertex();
    lone.EndTaskMeshVertex();
    face->m_kUpdateSell.clear();
    return r;
  };
  auto same = [](const Result& a, const Result& b) {
    if (a.records != b.records || !a.mesh || !b.mesh) return a.records == b.records && !a.mesh && !b.mesh;
    return a.mesh->vertices == b.mesh->vertices && a.mesh->uv == b.mesh->uv && a.mesh->colors == b.mesh->colors &&
           a.mesh->indices == b.mesh->indices;
  };
  for (const Case& c : cases) {
    for (int at : {2, 5}) {
      SCOPED_TRACE(std::string(c.name) + " before step " + std::to_string(at));
      // Before a pass the stone merges, so shading shows in the records; before the build it
      // stays single, so its faces take corner shading from the cells around.
      data->m_kBlock[static_cast<std::size_t>(STONE)].sizex = at == 2 ? 4 : 1;
      const Result open = run(c.edit, at, false);
      const Result fresh = run(c.edit, at, true);
      EXPECT_TRUE(same(open, fresh));
      // The write matters: without it the rebuild comes out otherwise.
      if (at == 2 || c.meshSees) {
        EXPECT_FALSE(same(fresh, run(nullptr, at, true)));
      }
    }
  }
  face->m_bBlockBuffer = terrain;
  face->CellsChanged();
}

}  // namespace

namespace {

// FNV-1a over the bytes of an array.
template <class T>
std::uint64_t Fnv(const std::vector<T>& v, std::uint64_t h = 1469598103934665603ull) {
  const auto* p = reinterpret_cast<const unsigned char*>(v.data());
  for (std::size_t i = 0; i < v.size() * sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

// A chunk of uneven terrain with shaded cells, shaped blocks of every kind of emitter and faces
// at the chunk border: the built arrays hash to the values they have always had, and the
// normals are bit for bit those of the mesh's general pass over its triangles.
TEST_F(MapSell, BuiltArraysAndNormalsStayAsTheGeneralPassMakesThem) {
  constexpr int WEDGE = 27, SLANT = 28, PLANT = 29, STICK = 30, HSLANT = 31;
  auto shape = [&](int b, ZREnum::BLOCKSHAPE s) { data->m_kBlock[static_cast<std::size_t>(b)].nShape = s; };
  shape(WEDGE, ZREnum::BLOCKSHAPE::_WEDGE);
  shape(SLANT, ZREnum::BLOCKSHAPE::SLANT_2);
  shape(PLANT, ZREnum::BLOCKSHAPE::X_PLAN);
  shape(STICK, ZREnum::BLOCKSHAPE::STICK);
  shape(HSLANT, ZREnum::BLOCKSHAPE::HSLANT_3);
  for (int b : {1, 2, STONE}) data->m_kBlock[static_cast<std::size_t>(b)].sizex = 4;
  const int shaped[] = {STAIRS, FENCE, QURTF, HALFB, WEDGE, SLANT, PLANT, STICK, HSLANT};
  std::uint32_t r = 12345;
  auto next = [&] { return r = r * 1664525u + 1013904223u; };
  for (int x = 28; x < 68; ++x)
    for (int z = 28; z < 68; ++z) {
      const int top = 10 + static_cast<int>((x * 7 + z * 3) % 11) / 3;
      for (int y = 0; y <= top; ++y) face->SetBlock(x, y, z, y == top ? 1 : y > top - 2 ? 2 : STONE);
      if (next() % 7 == 0) face->m_bBlockBuffer[face->Index(x, top, z)].m_kFace.m_bValues = 1;
      if (next() % 9 == 0) face->SetBlock(x, top + 1, z, shaped[next() % 9]);
    }
  ZRMapSell* s = Sell(1, 1);
  Rebuild(s);
  engine::render::MeshPtr mesh = s->GetMesh();
  ASSERT_TRUE(mesh);
  engine::render::Mesh general = *mesh;
  general.recalculateNormals();
  ASSERT_EQ(mesh->normals.size(), general.normals.size());
  for (std::size_t i = 0; i < general.normals.size(); ++i) {
    ASSERT_TRUE(engine::Vec3::exactlyEqual(mesh->normals[i], general.normals[i]))
        << "vertex " << i << ": " << mesh->normals[i] << " against " << general.normals[i];
  }
  EXPECT_EQ(mesh->vertices.size(), 22600u);
  EXPECT_EQ(Fnv(mesh->vertices), 18320367445847641109ull);
  EXPECT_EQ(Fnv(mesh->uv), 15801581955024589419ull);
  EXPECT_EQ(Fnv(mesh->colors), 3359563833309612019ull);
  EXPECT_EQ(Fnv(mesh->indices), 11850846283696125531ull);
  EXPECT_EQ(Fnv(mesh->normals), 140683892697144490ull);
}

// Every chunk of a face of rolling hills (shaded tops, scattered shaped blocks, the face's own
// edges), rebuilt as the groups rebuild (each direction over all sixteen chunks, then the
// meshes) and chunk by chunk: both orders give the records and arrays they have always given,
// and the colliders hold the mesh's triangles.
TEST_F(MapSell, HillyFaceBuildsTheSameRecordsAndMeshesInEitherOrder) {
  const int sizes[4] = {0, 4, 4, 2};
  for (int b = 1; b < 4; ++b) data->m_kBlock[static_cast<std::size_t>(b)].sizex = sizes[b];
  data->m_kBlock[static_cast<std::size_t>(STONE)].sizex = 1;
  const int shaped[] = {STAIRS, FENCE, QURTF, HALFB, STAIRS3};
  for (int x = 0; x < 256; ++x)
    for (int z = 0; z < 256; ++z) {
      const int top =
          27 + static_cast<int>(9 * std::sin(x * 0.07) * std::cos(z * 0.05) + 4 * std::sin((x + 2 * z) * 0.13));
      for (int y = 0; y <= top; ++y) face->SetBlock(x, y, z, y == top ? 1 : y > top - 3 ? 2 : y % 9 == 0 ? STONE : 3);
      if ((x * 7 + z * 3) % 10 == 0) face->m_bBlockBuffer[face->Index(x, top, z)].m_kFace.m_bValues = 1;
      if ((x * 13 + z * 29) % 97 == 0) face->SetBlock(x, top + 1, z, shaped[(x + z) % 5]);
    }
  struct Hashes {
    std::uint64_t records = 1469598103934665603ull, vertices = 1469598103934665603ull, uv = 1469598103934665603ull,
                  colors = 1469598103934665603ull, indices = 1469598103934665603ull, normals = 1469598103934665603ull;
    std::size_t quads = 0;
  };
  auto meshes = [&](Hashes& h) {
    for (auto& g : face->m_kSellGroup)
      for (int k = 0; k < 16; ++k) {
        ZRMapSell* s = g->GetSell(k % 4, k / 4);
        engine::render::MeshPtr m = s->GetMesh();
        if (!m) continue;
        h.vertices = Fnv(m->vertices, h.vertices);
        h.uv = Fnv(m->uv, h.uv);
        h.colors = Fnv(m->colors, h.colors);
        h.indices = Fnv(m->indices, h.indices);
        h.normals = Fnv(m->normals, h.normals);
        h.quads += m->indices.size() / 6;
        auto* shape = s->m_gObject->getComponent<engine::physics::MeshShape>();
        EXPECT_EQ(static_cast<std::size_t>(shape->triangleCount()), m->indices.size() / 3);
      }
  };
  Hashes grouped;
  for (auto& g : face->m_kSellGroup) {
    for (int d = 0; d < 5; ++d) g->MakeList(d);
    for (int k = 0; k < 16; ++k) grouped.records = Fnv(g->GetSell(k % 4, k / 4)->m_kList, grouped.records);
    g->MakeMeshVertex(true);
  }
  meshes(grouped);
  Hashes chunked;
  for (auto& g : face->m_kSellGroup)
    for (int k = 0; k < 16; ++k) {
      ZRMapSell* s = g->GetSell(k % 4, k / 4);
      for (int d = 0; d < 5; ++d) s->MakeList(d);
      chunked.records = Fnv(s->m_kList, chunked.records);
      s->MakeMeshObject(true);
    }
  meshes(chunked);
  for (const Hashes* h : {&grouped, &chunked}) {
    EXPECT_EQ(h->records, 5084578952199891380ull);
    EXPECT_EQ(h->quads, 112413u);
    EXPECT_EQ(h->vertices, 12958680889955826895ull);
    EXPECT_EQ(h->uv, 13187123639327516067ull);
    EXPECT_EQ(h->colors, 17994811939093768527ull);
    EXPECT_EQ(h->indices, 18299421358025557968ull);
    EXPECT_EQ(h->normals, 5012869360008550883ull);
  }
}
