// Ship editing: adding and removing cells with their parts and picking boxes, the rule that a
// removal must not split the ship, mirroring, and the editors' checks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;
using namespace shiptest;

struct Editor : Ship {
  ZRAirObject& s = NewShip("Edited");

  // Cells of the given item along x from x0 to x1 at (y, z).
  void Row(int x0, int x1, int y, int z, int item = HULL) {
    for (int x = x0; x <= x1; ++x) s.SetBlock(x, y, z, item, 0, 0);
  }
  std::set<std::string> Boxes() const {
    std::set<std::string> out;
    const SceneObject* dir = s.m_gEditDir.get();
    for (int i = 0; dir != nullptr && i < dir->childCount(); ++i) {
      if (!dir->child(i)->isDestroyed()) out.insert(dir->child(i)->name());
    }
    return out;
  }
  int PartsOn(int key) const {
    int n = 0;
    const SceneObject* body = s.m_gItemBody.get();
    for (int i = 0; body != nullptr && i < body->childCount(); ++i) {
      const auto* p = body->child(i)->getComponent<ZRItemObject>();
      n += p != nullptr && !body->child(i)->isDestroyed() && p->m_nPosNumber == key ? 1 : 0;
    }
    return n;
  }
};

TEST_F(Editor, RemovingTheOnlyBridgeIsRefusedAndTheCellStays) {
  // Two blocks of hull joined by one cell at (5, 0, 0).
  Row(0, 4, 0, 0);
  Row(6, 10, 0, 0);
  s.SetBlock(5, 0, 0, HULL2, 3, 9);
  s.SetBlock(20, 0, 0, HULL, 0, 0);  // far away: never a candidate
  EXPECT_FALSE(s.DelBlock_AirEdit(5, 0, 0));
  EXPECT_EQ(s.GetBlockData(5, 0, 0).nBlock, HULL2);
  EXPECT_EQ(s.GetBlockData(5, 0, 0).nShape, 3);
  EXPECT_EQ(s.GetBlockData(5, 0, 0).nColor, 9);

  // The end of a one-wide line goes.
  s.m_bUpdated(false);
  EXPECT_TRUE(s.DelBlock_AirEdit(10, 0, 0));
  EXPECT_EQ(s.GetBlock(10, 0, 0), 0);
  EXPECT_TRUE(s.m_bUpdated());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "delay "), 1);
  EXPECT_FALSE(s.DelBlock_AirEdit(10, 0, 0));  // nothing left to remove
  EXPECT_FALSE(s.DelBlock_AirEdit(-1, 0, 0));
}

TEST_F(Editor, ASplitShipRefusesOnlyWhenBothPiecesAreNearTheCell) {
  // Piece A along z = 0, piece B along z = 6: apart already. The end of A at z = 0 has only A
  // within 4 cells, so it goes.
  Row(0, 10, 0, 0);
  Row(0, 10, 0, 6);
  EXPECT_TRUE(s.DelBlock_AirEdit(10, 0, 0));
  // A spur of A reaching z = 2 has B within 4 cells, so it stays, although it splits nothing.
  s.SetBlock(3, 0, 1, HULL, 0, 0);
  s.SetBlock(3, 0, 2, HULL, 0, 0);
  EXPECT_FALSE(s.DelBlock_AirEdit(3, 0, 2));  // candidates on both pieces
  EXPECT_EQ(s.GetBlock(3, 0, 2), HULL);
}

TEST_F(Editor, AWorstCaseShipIsSearchedWithoutRecursion) {
  // A single path through the whole 32-cube: rows along x on even z, joined at alternate ends,
  // layers on even y joined at alternate corners. Cutting it in the middle splits it in two
  // halves of thousands of cells each.
  std::vector<std::array<int, 3>> path;
  bool xUp = true;
  bool zUp = true;
  for (int y = 0; y < 32; y += 2) {
    for (int k = 0; k < 16; ++k) {
      const int z = zUp ? 2 * k : 30 - 2 * k;
      for (int i = 0; i < 32; ++i) path.push_back({xUp ? i : 31 - i, y, z});
      xUp = !xUp;
      if (k < 15) path.push_back({xUp ? 0 : 31, y, zUp ? z + 1 : z - 1});
    }
    zUp = !zUp;
    if (y < 30) path.push_back({path.back()[0], y + 1, path.back()[2]});
  }
  for (const auto& c : path) s.SetBlock(c[0], c[1], c[2], HULL, 0, 0);
  ASSERT_EQ(s.GetBlockCount(), static_cast<int>(path.size()));
  const auto& mid = path[path.size() / 2];
  EXPECT_FALSE(s.DelBlock_AirEdit(mid[0], mid[1], mid[2]));
  EXPECT_TRUE(s.DelBlock_AirEdit(path.back()[0], path.back()[1], path.back()[2]));

  // A full cube keeps together without its middle cell.
  ZRAirObject& cube = NewShip("Cube");
  for (int z = 0; z < 32; ++z) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) cube.SetBlock(x, y, z, HULL, 0, 0);
    }
  }
  EXPECT_TRUE(cube.DelBlock_AirEdit(16, 16, 16));
  EXPECT_EQ(cube.GetBlockCount(), 32 * 32 * 32 - 1);
}

TEST_F(Editor, FlipMirrorsAlongXAndTwiceGivesTheShipBack) {
  engine::Random rnd(7);
  const int shapes[] = {0, 8, 10, 23, 25, 27, 29, 31, 33, 48, 50, 26};
  for (int i = 0; i < 200; ++i) {
    s.SetBlock(rnd.range(0, 32), rnd.range(0, 32), rnd.range(0, 32), rnd.range(1, 60), shapes[rnd.range(0, 12)], rnd.range(0, 40));
  }
  s.SetBlock(0, 5, 6, HULL, 8, 4);
  const Cells before = CellsOf(s);
  s.m_bUpdated(false);
  s.Flip();
  EXPECT_TRUE(s.m_bUpdated());
  EXPECT_EQ(CellsOf(s).size(), before.size());
  EXPECT_EQ(s.GetBlockData(31, 5, 6).nShape, 10);
  EXPECT_EQ(s.GetBlockData(31, 5, 6).nColor, 4);
  s.Flip();
  EXPECT_EQ(CellsOf(s), before);
}

TEST_F(Editor, DeleteAllowBlockNeedsASecondHullCellOrTheEngine) {
  struct Case {
    std::vector<int> items;
    bool allowed;
  };
  const Case cases[] = {
      {{}, false},
      {{HULL}, false},
      {{HULL, BLASTER, BUSTER, PAINT}, false},
      {{HULL, HULL2}, true},
      {{ENGINE}, true},
      {{BLASTER, ENGINE}, true},
  };
  for (const Case& c : cases) {
    s.Clear();
    int x = 0;
    for (int item : c.items) s.SetBlock(x++, 0, 0, item, 0, 0);
    EXPECT_EQ(s.DeleteAllowBlock(), c.allowed) << c.items.size();
  }
}

TEST_F(Editor, AddingAndRemovingCellsKeepsPartsBoxesAndValuesInStep) {
  s.CreateColliderBox();
  ASSERT_NE(s.m_gEditDir.get(), nullptr);
  EXPECT_TRUE(Boxes().empty());
  s.AddBlock(16, 0, 16, HULL, 0, 0);
  s.AddBlock(17, 0, 16, BLASTER, 0, 0);
  s.AddBlock(40, 0, 16, BLASTER, 0, 0);  // outside: nothing
  EXPECT_EQ(Boxes(), (std::set<std::string>{"16,0,16,10", "17,0,16,20"}));
  EXPECT_EQ(PartsOn(s.GetKey(17, 0, 16)), 1);
  EXPECT_EQ(s.m_kWeapon.size(), 1u);
  EXPECT_EQ(s.NWeaponCount(), 1);
  EXPECT_EQ(s.m_nPrice, 330);
  EXPECT_EQ(s.m_vSize, Vec3(1, 0, 0));
  EXPECT_TRUE(s.CheckWeaponItem());
  EXPECT_FALSE(s.CheckBusterItem());

  // A weapon cell painted over with hull loses its part.
  s.AddBlock(17, 0, 16, HULL, 0, 0);
  EXPECT_EQ(PartsOn(s.GetKey(17, 0, 16)), 0);
  EXPECT_TRUE(s.m_kWeapon.empty());
  s.AddBlock(18, 0, 16, BUSTER, 0, 0);
  EXPECT_TRUE(s.CheckBusterItem());
  EXPECT_EQ(s.GetBusterItemCount(), 1);
  EXPECT_EQ(s.GetWeaponItemCount(), 0);

  // The picking boxes sit at the cells' centres on the Edit layer.
  const SceneObject* box = ZRVexalLib::ZRLib::FindChild(s.m_gEditDir.get(), "18,0,16,30");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->transform().localPosition(), Vec3(2.5f, 0.5f, 0.5f));
  EXPECT_EQ(box->layer(), 14);
  EXPECT_NE(box->getComponent<engine::physics::BoxShape>(), nullptr);

  EXPECT_TRUE(s.DelBlock_AirEdit(18, 0, 16));
  EXPECT_EQ(PartsOn(s.GetKey(18, 0, 16)), 0);
  EXPECT_FALSE(Boxes().contains("18,0,16,30"));
  EXPECT_EQ(s.NSpeedCount(), 0);
  EXPECT_EQ(s.m_nPrice, 60);

  // A full set of boxes for a loaded ship, and none once the folder goes.
  s.SetBlock(3, 4, 5, HULL, 0, 0);
  s.CreateColliderBox();
  EXPECT_EQ(Boxes(), (std::set<std::string>{"16,0,16,10", "17,0,16,10", "3,4,5,10"}));
  s.DelEditBox(3, 4, 5);
  EXPECT_EQ(Boxes().size(), 2u);
  s.DeleteEditDir();
  EXPECT_EQ(s.m_gEditDir.get(), nullptr);
  s.AddEditBox(1, 1, 1, HULL);  // no folder: nothing
}

TEST_F(Editor, UnguardedRemovalClearingCopyingAndTheInventory) {
  s.AddBlock(16, 0, 16, HULL, 0, 0);
  s.AddBlock(17, 0, 16, BLASTER, 0, 0);
  s.AddBlock(18, 0, 16, ROCKET, 0, 0);
  s.DelBlock(s.GetKey(16, 0, 16));  // the rest falls apart: no guard
  EXPECT_EQ(s.GetBlock(16, 0, 16), 0);
  EXPECT_EQ(s.m_kWeapon.size(), 2u);
  EXPECT_EQ(s.NBlockCount(), 0);

  std::map<int, int> inventory;
  ZRObject::g_kServices.AddInvenItem = [&](int item, int count, int) { inventory[item] += count; };
  s.AllMoveInven();
  EXPECT_EQ(inventory, (std::map<int, int>{{BLASTER, 1}, {ROCKET, 1}}));
  EXPECT_EQ(s.GetBlockCount(), 2);

  ZRBuildObject& target = Make<ZRBuildObject>("Target");
  target.SELLWIDTH = 32;
  s.AddBlock(target);
  EXPECT_EQ(CellsOf(target), CellsOf(s));

  s.ClearBlock();
  h.step();
  EXPECT_EQ(s.GetBlockCount(), 0);
  EXPECT_TRUE(s.m_bUpdated());
  EXPECT_EQ(s.m_gItemBody->childCount(), 0);
  EXPECT_TRUE(s.m_kWeapon.empty());
  EXPECT_FALSE(s.CheckShipblockItem());
}

}  // namespace
