/*
 * Exercises the cell map of ZRBuildObject and what depends on it: the body mesh, the shared mesh
 * count, and damage up to death. The Build fixture supplies one 32-wide object, whose cells the
 * tests write through its setters and read back through the getters or CellsOf. A changed cell
 * marks the object, Run turns the cells into a mesh on the body made by BodyCreate, and teardown
 * must take that mesh off the count again.
 */
#include "world/object/ZRBuildObject.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/world/WorldFixture.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/core/log.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/object/ZRPower.hpp"

namespace {

using engine::Vec3;
using worldtest::World;

// (x, y, z) -> (item, shape, colour) of every stored cell.
using Cells = std::map<std::array<int, 3>, std::array<int, 3>>;

// Turns each stored key back into coordinates, so a write under a wrong key shows up as a cell in
// the wrong place.
Cells CellsOf(const ZRBuildObject& b) {
  Cells out;
  for (const auto& [key, c] : b.GetData()) {
    out[{b.GetSellX(key), b.GetSellY(key), b.GetSellZ(key)}] = {c.nBlock, c.nShape, c.nColor};
  }
  return out;
}

engine::render::MeshPtr BodyMesh(const ZRObject& o) {
  const engine::SceneObject* body = o.m_gBody.get();
  const auto* holder = body != nullptr ? body->getComponent<engine::render::MeshHolder>() : nullptr;
  return holder != nullptr ? holder->mesh : nullptr;
}

struct Build : World {
  ZRBuildObject& b = Make<ZRBuildObject>("Ship");
  // The width is part of the key, x + 32 * (y + 32 * z) here, so it has to be set before the first
  // cell is written.
  Build() { b.SELLWIDTH = 32; }
};

TEST_F(Build, CellOperationsStayInsideTheMap) {
  // Two cells whose keys an unchecked write at x = 32 or x = -1 would land on.
  const Cells sentinels = {{{0, 1, 0}, {5, 0, 0}}, {{31, 0, 0}, {6, 0, 0}}};
  struct Case {
    const char* what;
    std::function<void(ZRBuildObject&)> op;
    Cells added;  // besides the sentinels
    bool dirty;
    int warnings;
  };
  // Unchecked, (32, 0, 0) gives key 32, which is (0, 1, 0), and (-1, 1, 0) gives 31, which is (31,
  // 0, 0). AddBlock drops such a cell silently, while SetBlock, UpdateBlock and UpdateShape warn.
  // _AddBlock takes low byte, shape, high byte, colour: 44 + 256 * 1 = 300. SetBlock cuts the item
  // to 16 bits, shape and colour to 8. Recolouring an empty cell stores nothing yet still marks
  // the object.
  const Case cases[] = {
      {"AddBlock at x = W", [](ZRBuildObject& o) { o.AddBlock(32, 0, 0, 9, 1, 1); }, {}, false, 0},
      {"AddBlock at x = -1", [](ZRBuildObject& o) { o.AddBlock(-1, 1, 0, 9, 1, 1); }, {}, false, 0},
      {"AddBlock of item 300", [](ZRBuildObject& o) { o.AddBlock(1, 2, 3, 300, 5, 7); }, {{{1, 2, 3}, {300, 5, 7}}}, true, 0},
      {"_AddBlock joins the item bytes", [](ZRBuildObject& o) { o._AddBlock(4, 4, 4, 44, 2, 1, 3); },
       {{{4, 4, 4}, {300, 2, 3}}}, true, 0},
      {"SetBlock keeps the low bits", [](ZRBuildObject& o) { o.SetBlock(2, 2, 2, 0x12345, 0x1FF, 0x102); },
       {{{2, 2, 2}, {0x2345, 0xFF, 0x02}}}, true, 0},
      {"SetBlock at x = W", [](ZRBuildObject& o) { o.SetBlock(32, 0, 0, 9, 0, 0); }, {}, false, 1},
      {"SetBlock at x = -1", [](ZRBuildObject& o) { o.SetBlock(-1, 1, 0, 9, 0, 0); }, {}, false, 1},
      {"UpdateBlock on an empty cell", [](ZRBuildObject& o) { o.UpdateBlock(3, 1, 2, 9); }, {{{3, 1, 2}, {9, 0, 0}}}, true, 0},
      {"UpdateBlock by key", [](ZRBuildObject& o) { o.UpdateBlock(3 + 32 * (1 + 32 * 2), 9); }, {{{3, 1, 2}, {9, 0, 0}}}, true, 0},
      {"UpdateBlock by a key past the map", [](ZRBuildObject& o) { o.UpdateBlock(32 * 32 * 32, 9); }, {}, false, 1},
      {"UpdateColor on an empty cell", [](ZRBuildObject& o) { o.UpdateColor(7, 7, 7, 4); }, {}, true, 0},
      {"UpdateShape at y = W", [](ZRBuildObject& o) { o.UpdateShape(0, 32, 0, 4); }, {}, false, 1},
  };
  for (const Case& c : cases) {
    b.Clear();
    b.SetBlock(0, 1, 0, 5, 0, 0);
    b.SetBlock(31, 0, 0, 6, 0, 0);
    // The sentinel writes mark the object too, so the flag is lowered before the operation under
    // test.
    b.m_bUpdated(false);
    // The log runs on across the cases, so only the difference counts.
    const int before = h.log().countContaining(engine::log::Level::Warning, "outside the 32-wide map");
    c.op(b);
    Cells want = sentinels;
    want.insert(c.added.begin(), c.added.end());
    EXPECT_EQ(CellsOf(b), want) << c.what;
    EXPECT_EQ(b.m_bUpdated(), c.dirty) << c.what;
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside the 32-wide map") - before, c.warnings)
        << c.what;
  }
}

TEST_F(Build, ReadsAnswerTheEmptyCellOutsideTheMapAndCentredPointsFindTheirCell) {
  b.SetBlock(0, 3, 16, 7, 2, 9);
  b.SetBlock(0, 1, 0, 5, 0, 0);  // key 32, where an unchecked (32, 0, 0) would read
  EXPECT_EQ(b.GetBlock(Vec3(-16.5f, 3.9f, 0.0f)), 7);  // -16.5 + 16 = -0.5 truncates to 0
  EXPECT_EQ(b.GetShape(0, 3, 16), 2);
  EXPECT_EQ(b.GetColor(0, 3, 16), 9);
  EXPECT_EQ(b.GetBlock(32, 0, 0), 0);
  EXPECT_EQ(b.GetBlock(Vec3(16.0f, 0.0f, -16.0f)), 0);  // cell (32, 0, 0)
  // Comparing addresses shows that a missing cell is answered with the one shared Zero cell, not
  // with a copy.
  EXPECT_EQ(&b.GetBlockData(1, 1, 1), &ZRBuildObject::Zero);
  EXPECT_EQ(b._GetColor(1, 1, 1), engine::Color::white());
}

TEST_F(Build, RunRebuildsOnceAfterAChangeAndTheOldMeshIsCountedDown) {
  b.BodyCreate();
  b.SetBlock(1, 1, 1, 3, 0, 0);
  EXPECT_TRUE(b.Run());
  // Kept so that the test can still ask this mesh whether it was destroyed once the body has
  // another.
  const engine::render::MeshPtr first = BodyMesh(b);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(b.Run());
  EXPECT_EQ(BodyMesh(b), first);  // nothing changed: no rebuild
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);

  b.SetBlock(2, 1, 1, 3, 0, 0);
  b.Run();
  EXPECT_NE(BodyMesh(b), first);
  EXPECT_TRUE(first->destroyed());
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
}

TEST_F(Build, DestroyingTheObjectBalancesTheMeshCount) {
  ZRBuildObject& other = Make<ZRBuildObject>("Other");
  other.SELLWIDTH = 32;
  for (ZRBuildObject* o : {&b, &other}) {
    o->BodyCreate();
    o->SetBlock(1, 1, 1, 3, 0, 0);
    o->Run();
  }
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 2);
  // engine::destroy takes effect at the end of the frame, so this mesh is the 1 still counted
  // below, while Close gives up its own at once. The step then brings the count to 0.
  engine::destroy(&b.object());
  other.Close();  // an owner's teardown
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
  EXPECT_EQ(other.GetBlockCount(), 0);
  EXPECT_EQ(other.m_gBody.get(), nullptr);
  h.step();
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
}

TEST_F(Build, CopyBlockMapPassesTheLowCellsInZYXOrderCentredOnThePoint) {
  // With width 64 the point is shifted by 32 in x and z but not in y: (9, 0, 5) around (100, 10,
  // 200) becomes (77, 10, 173). The cell at y = 60 is passed on, the one at y = 61 is not.
  b.SELLWIDTH = 64;
  // Written out of order; the walk is z, then y, then x.
  b.SetBlock(63, 63, 63, 4, 0, 0);
  b.SetBlock(10, 60, 5, 2, 0, 0);
  b.SetBlock(3, 61, 2, 5, 0, 0);
  b.SetBlock(9, 0, 5, 6, 0, 0);
  b.SetBlock(0, 0, 0, 1, 0, 0);
  std::vector<std::array<int, 4>> got;
  b.CopyBlockMap(100, 10, 200, [&](int x, int y, int z, int n) { got.push_back({x, y, z, n}); });
  const std::vector<std::array<int, 4>> want = {{68, 10, 168, 1}, {77, 10, 173, 6}, {78, 70, 173, 2}};
  EXPECT_EQ(got, want);
}

TEST_F(Build, DamageThatReachesZeroKillsOnce) {
  int deaths = 0;
  ZRObject::g_kServices.ReleaseAIOwner = [&](int) { ++deaths; };
  struct Case {
    int damage;
    bool dies;
  };
  for (const Case c : {Case{99, false}, Case{100, true}, Case{250, true}}) {
    // Each case needs a fresh target, since a dead one ignores later hits. The reference stays
    // usable after the death because no frame is stepped in this loop.
    ZRBuildObject& o = Make<ZRBuildObject>("Target");
    o.CreatePower();
    o.KPower()->m_nHp = 100;
    deaths = 0;
    o.OnHit(c.damage);
    EXPECT_EQ(o.IsDie(), c.dies) << c.damage;
    EXPECT_EQ(o.object().isDestroyed(), c.dies) << c.damage;
    EXPECT_EQ(deaths, c.dies ? 1 : 0) << c.damage;
    o.OnHit(1000);  // kills the survivor; a dead object takes nothing and does not die again
    EXPECT_EQ(deaths, 1) << c.damage;
  }
}

TEST_F(Build, AHitRemembersTheKillerAndTurnsTheWalkerOnItBeforeAndAfterTheDamage) {
  ZRBuildObject& shooter = Make<ZRBuildObject>("Shooter");
  std::vector<std::pair<float, ZRObject*>> enemies;  // (HP at the call, enemy)
  // SetEnemy is called on both sides of the damage, so it sees 50 HP first and 50 - 20 = 30 the
  // second time.
  ZRObject::g_kServices.SetEnemy = [&](ZRObject& o, ZRObject* e) { enemies.emplace_back(o.GetHP(), e); };
  b.CreatePower();
  b.KPower()->m_nHp = 50;
  EXPECT_TRUE(b.Hit(&shooter, {}, {}, {}, 4, 1.0f, 2.0f, 0.5f, 20, "Hero"));
  EXPECT_EQ(b.m_gKiller.get(), &shooter);
  const std::vector<std::pair<float, ZRObject*>> want = {{50.0f, &shooter}, {30.0f, &shooter}};
  EXPECT_EQ(enemies, want);

  ZRBuildObject& unarmed = Make<ZRBuildObject>("NoStats");
  unarmed.OnHit(10);  // nothing to take from
  EXPECT_FALSE(unarmed.IsDie());
}

}  // namespace
