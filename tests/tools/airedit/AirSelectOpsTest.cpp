/*
 * Checks operations that select, turn, move, lift, flip, replace and copy cells of a ship held as
 * a sparse map, in which an empty cell has no entry. The map tests place a few hand-made cells or
 * a seeded random ship, run an operation that edits the map in place, and read cells back by
 * coordinates. The returned counters separate cells carried past the grid from cells lost to a
 * collision or to the selection; with the final map size they account for whatever vanished. The
 * grid runs from 0 to 31 on each axis, and a box includes its start but not its end.
 */
#include "tools/airedit/AirSelectOps.hpp"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "tools/authoring/ZRAirBlockCopy.hpp"

namespace {

using AirSelectOps::BlockMap;
using AirSelectOps::BOX;
using AirSelectOps::W;
using ZRStruct::BlockData;

int Key(int x, int y, int z) { return AirPlaceOps::Key(x, y, z); }

void Put(BlockMap& m, int x, int y, int z, int item, int shape = 0, int color = 0) {
  m[Key(x, y, z)] =
      BlockData{static_cast<std::uint16_t>(item), static_cast<std::uint8_t>(shape), static_cast<std::uint8_t>(color)};
}

// An absent cell reads as item 0, the same as a stored cell with item 0, so tests that must tell
// the two apart also check the map's size.
BlockData At(const BlockMap& m, int x, int y, int z) {
  const auto it = m.find(Key(x, y, z));
  return it != m.end() ? it->second : BlockData{};
}

// With equal sizes, finding every key of one map in the other proves both hold the same keys, so
// one pass is enough.
bool Same(const BlockMap& a, const BlockMap& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [k, c] : a) {
    const auto it = b.find(k);
    if (it == b.end() || it->second.nBlock != c.nBlock || it->second.nShape != c.nShape ||
        it->second.nColor != c.nColor)
      return false;
  }
  return true;
}

// A seeded ship of every rotating shape family and some that do not turn.
BlockMap RandomShip(unsigned seed, int n = 300) {
  static constexpr int kShapes[] = {0, 3, 7, 8, 9, 10, 12, 13, 16, 22, 25, 26, 27, 28, 29, 30, 33, 47, 50, 53, 56};
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> pos(0, W - 1), item(1, 100), shape(0, std::size(kShapes) - 1), color(0, 15);
  BlockMap m;
  // Two draws may hit the same position and the later one overwrites, so the ship can hold fewer
  // than n cells. Items start at 1 because 0 means empty.
  for (int i = 0; i < n; ++i) Put(m, pos(rng), pos(rng), pos(rng), item(rng), kShapes[shape(rng)], color(rng));
  return m;
}

TEST(AirSelectOps, SelectBoxTruncatesTowardZeroAndCentresXAndZ) {
  struct Case {
    engine::Vec3 p, s;
    BOX want;
  };
  // Start is position minus half the size, truncated, and only then shifted by 16 on x and z. In
  // the second case z is -0.7 - 0.5 = -1.2, which truncates to -1 and gives 15; shifting first
  // would give 14.8 and so 14. End is start plus size, and the third case shows that nothing is
  // clamped to the grid.
  const Case cases[] = {
      {{1, 6, 1}, {2, 2, 2}, {16, 5, 16, 18, 7, 18}},
      {{-1.5f, 0.5f, -0.7f}, {1, 1, 1}, {14, 0, 15, 15, 1, 16}},
      {{0, 0, 0}, {64, 64, 64}, {-16, -32, -16, 48, 32, 48}},
  };
  for (const Case& c : cases) {
    const BOX b = AirSelectOps::SelectBox(c.p, c.s);
    EXPECT_EQ(std::tie(b.sx, b.sy, b.sz, b.ex, b.ey, b.ez),
              std::tie(c.want.sx, c.want.sy, c.want.sz, c.want.ex, c.want.ey, c.want.ez))
        << c.p.x << " " << c.p.y << " " << c.p.z;
  }
}

TEST(AirSelectOps, RotateShapeTurnsEachFamilyOneStepBack) {
  // A turning family is four consecutive numbers: each shape steps down by one and the first wraps
  // to the last, as 27 to 26 and 26 to 29. Shapes outside such a family come back unchanged.
  const std::pair<int, int> cases[] = {{26, 29}, {27, 26}, {29, 28}, {47, 50}, {48, 47}, {30, 33},
                                       {33, 32}, {7, 10},  {8, 7},   {22, 25}, {25, 24}, {12, 12},
                                       {16, 16}, {53, 53}, {56, 56}, {0, 0},   {3, 3}};
  for (const auto& [from, to] : cases) EXPECT_EQ(AirSelectOps::RotateShape(from), to) << from;
}

TEST(AirSelectOps, FourQuarterTurnsOfTheWholeGridAreTheIdentity) {
  const BlockMap ship = RandomShip(7);
  BlockMap m = ship;
  for (int i = 0; i < 4; ++i) {
    const AirSelectOps::RESULT r = AirSelectOps::Rotate(m, AirSelectOps::WholeGrid());
    // Turning the whole grid maps its cells one to one, so nothing may fall outside or collide.
    EXPECT_EQ(r.nOutside + r.nLost, 0);
    EXPECT_EQ(m.size(), ship.size());
    if (i == 0) {
      // (x, z) -> (z, W - x) wrapped.
      BlockMap one;
      // x = 3, z = 5 lands on x = 5, z = 32 - 3 = 29. The cell below has x = 0, whose 32 - 0 must
      // wrap to 0 or it would leave the grid.
      Put(one, 3, 1, 5, 9, 27, 4);
      Put(one, 0, 2, 0, 9, 12, 4);
      AirSelectOps::Rotate(one, AirSelectOps::WholeGrid());
      EXPECT_EQ(At(one, 5, 1, 29).nShape, 26);
      EXPECT_EQ(At(one, 5, 1, 29).nColor, 4);
      EXPECT_EQ(At(one, 0, 2, 0).nShape, 12);
    }
  }
  EXPECT_TRUE(Same(m, ship));
}

TEST(AirSelectOps, ATurnedBoxLosesTheCellsOutsideIt) {
  BlockMap m;
  Put(m, 1, 0, 1, 5);
  Put(m, 20, 0, 20, 5);
  Put(m, 21, 3, 20, 5);
  // The turn goes by the whole grid, not the box: (1, 0, 1) lands at z = 32 - 1 = 31, well outside
  // the selection, and is still kept. The two unselected cells are dropped and counted as lost.
  const AirSelectOps::RESULT r = AirSelectOps::Rotate(m, {0, 0, 0, 4, 4, 4});
  EXPECT_EQ(r.nLost, 2);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(At(m, 1, 0, 31).nBlock, 5);
}

TEST(AirSelectOps, MoveKeepsTheCoreAndDropsCellsCarriedPastTheGrid) {
  BlockMap m;
  Put(m, 15, 5, 16, 7);
  Put(m, 16, 5, 16, 2);  // the core, where the cell beside it moves
  Put(m, 31, 5, 16, 7, 3, 2);
  Put(m, 4, 0, 0, 8, 26, 1);
  // The core lies inside the selection yet neither moves nor gives way. The cell from x = 31 would
  // reach 32 and counts as outside.
  const AirSelectOps::RESULT r = AirSelectOps::Move(m, AirSelectOps::WholeGrid(), 1, 0, 0);
  EXPECT_EQ(r.nOutside, 1);
  EXPECT_EQ(r.nLost, 1);  // the cell that met the core
  EXPECT_EQ(At(m, 16, 5, 16).nBlock, 2);
  EXPECT_EQ(At(m, 5, 0, 0).nBlock, 8);
  EXPECT_EQ(At(m, 5, 0, 0).nShape, 26);
  EXPECT_EQ(At(m, 5, 0, 0).nColor, 1);
  EXPECT_EQ(m.size(), 2u);
}

TEST(AirSelectOps, MoveOfABoxLeavesTheRestAndTheFirstClaimWins) {
  BlockMap m;
  Put(m, 5, 0, 0, 10);  // in the box; walks first and claims (6, 0, 0)
  Put(m, 6, 0, 0, 11);  // outside the box, stays, but its cell is taken
  Put(m, 5, 0, 9, 12);  // outside the box
  // The end is exclusive, so this box holds just x = 5.
  const AirSelectOps::RESULT r = AirSelectOps::Move(m, {5, 0, 0, 6, 1, 1}, 1, 0, 0);
  EXPECT_EQ(r.nLost, 1);
  EXPECT_EQ(At(m, 6, 0, 0).nBlock, 10);
  EXPECT_EQ(At(m, 5, 0, 9).nBlock, 12);
  EXPECT_EQ(At(m, 5, 0, 0).nBlock, 0);
  EXPECT_EQ(m.size(), 2u);
}

TEST(AirSelectOps, LiftDoublesTheBottomLayerAndLoweringDropsIt) {
  BlockMap m;
  Put(m, 1, 0, 1, 3);
  Put(m, 1, 4, 1, 4);
  Put(m, 1, 31, 1, 5);
  BlockMap up = m;
  // Lifting keeps a copy of layer 0 as well as moving it to layer 1, while the cell on layer 31
  // leaves the grid: three cells become four and one drops out.
  const AirSelectOps::RESULT ru = AirSelectOps::MoveUp(up, true);
  EXPECT_EQ(ru.nOutside, 1);
  EXPECT_EQ(At(up, 1, 0, 1).nBlock, 3);
  EXPECT_EQ(At(up, 1, 1, 1).nBlock, 3);
  EXPECT_EQ(At(up, 1, 5, 1).nBlock, 4);
  EXPECT_EQ(up.size(), 3u);
  BlockMap down = m;
  const AirSelectOps::RESULT rd = AirSelectOps::MoveUp(down, false);
  EXPECT_EQ(rd.nOutside, 1);
  EXPECT_EQ(At(down, 1, 3, 1).nBlock, 4);
  EXPECT_EQ(At(down, 1, 30, 1).nBlock, 5);
  EXPECT_EQ(down.size(), 2u);
}

TEST(AirSelectOps, ReplacementsMatchTheirCellsInsideTheBox) {
  const BOX box{0, 0, 0, 2, 2, 2};
  BlockMap base;
  Put(base, 0, 0, 0, 3, 7, 1);
  Put(base, 1, 0, 0, 3, 8, 2);
  Put(base, 1, 1, 1, 62, 0, 1);  // a part
  Put(base, 5, 5, 5, 3, 7, 1);   // outside the box
  const auto part = [](int item) { return item == 62; };
  struct Case {
    const char* name;
    std::function<AirSelectOps::RESULT(BlockMap&)> op;
    int changed;
    BlockData at000, at100, at111;
  };
  // Fields that an operation does not name must survive, such as the shape in "cg2". The color
  // change goes by color alone, so it reaches the part too, whereas "all" skips whatever the
  // predicate accepts.
  const Case cases[] = {
      {"all",
       [&](BlockMap& m) { return AirSelectOps::ChangeAll(m, box, 9, part); },
       2,
       {9, 7, 1},
       {9, 8, 2},
       {62, 0, 1}},
      {"change", [&](BlockMap& m) { return AirSelectOps::Change(m, box, 3, 4); }, 2, {4, 7, 1}, {4, 8, 2}, {62, 0, 1}},
      {"change to 0 empties", [&](BlockMap& m) { return AirSelectOps::Change(m, box, 3, 0); }, 2, {}, {}, {62, 0, 1}},
      {"color",
       [&](BlockMap& m) { return AirSelectOps::ChangeColor(m, box, 1, 6); },
       2,
       {3, 7, 6},
       {3, 8, 2},
       {62, 0, 6}},
      {"cg2",
       [&](BlockMap& m) { return AirSelectOps::Change2(m, box, 3, 2, 5, 9); },
       1,
       {3, 7, 1},
       {5, 8, 9},
       {62, 0, 1}},
      {"cg3",
       [&](BlockMap& m) { return AirSelectOps::Change3(m, box, 3, 1, 7, 5, 9, 26); },
       1,
       {5, 26, 9},
       {3, 8, 2},
       {62, 0, 1}},
      {"delete", [&](BlockMap& m) { return AirSelectOps::Delete(m, box); }, 3, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // Each case edits its own copy, so no result depends on the order of the cases.
    BlockMap m = base;
    EXPECT_EQ(c.op(m).nChanged, c.changed) << c.name;
    const BlockData want[] = {c.at000, c.at100, c.at111};
    const BlockData got[] = {At(m, 0, 0, 0), At(m, 1, 0, 0), At(m, 1, 1, 1)};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(std::tie(got[i].nBlock, got[i].nShape, got[i].nColor),
                std::tie(want[i].nBlock, want[i].nShape, want[i].nColor))
          << c.name << " cell " << i;
    EXPECT_EQ(At(m, 5, 5, 5).nBlock, 3) << c.name;
    // No replacement leaves an item-0 cell behind.
    for (const auto& [k, cell] : m) EXPECT_NE(cell.nBlock, 0) << c.name;
  }
}

TEST(AirSelectOps, FillingEmptyCellsCountsTheBoxCellsPastTheGrid) {
  BlockMap m;
  // The box spans 4 x 2 x 1 = 8 cells. Four lie past the edge, and of the four inside one is
  // already filled, leaving three to change.
  Put(m, 31, 0, 0, 2);
  // x 30..33: two columns inside, two past the edge, over 2 x 1 cells.
  const AirSelectOps::RESULT r = AirSelectOps::Change(m, {30, 0, 0, 34, 2, 1}, 0, 5);
  EXPECT_EQ(r.nChanged, 3);
  EXPECT_EQ(r.nOutside, 4);
  EXPECT_EQ(At(m, 31, 0, 0).nBlock, 2);
  EXPECT_EQ(At(m, 30, 1, 0).nBlock, 5);
  EXPECT_EQ(m.size(), 4u);
}

TEST(AirSelectOps, FlipMirrorsAlongXWithTheShapesMirrorPairs) {
  BlockMap m;
  // x becomes 31 - x, so 0 goes to 31 and 10 to 21.
  Put(m, 0, 3, 4, 6, 27, 5);
  Put(m, 10, 3, 4, 6, 0, 5);
  AirSelectOps::Flip(m);
  EXPECT_EQ(At(m, 31, 3, 4).nShape, 29);
  EXPECT_EQ(At(m, 21, 3, 4).nBlock, 6);
  EXPECT_EQ(m.size(), 2u);
}

TEST(AirSelectOps, CopyKeepsCoordinatesAndPasteShiftsByTheOffset) {
  BlockMap ship = RandomShip(3, 200);
  ZRAirBlockCopy clip;
  AirSelectOps::Copy(ship, AirSelectOps::WholeGrid(), clip);
  BlockMap same;
  AirSelectOps::Paste(clip, same, 0, 0, 0);
  EXPECT_TRUE(Same(same, ship));

  BlockMap part;
  Put(part, 2, 2, 2, 4, 26, 3);
  Put(part, 30, 2, 2, 4);
  Put(part, 9, 9, 9, 4);  // outside the copied box
  // Reusing the clipboard also shows that a copy replaces its earlier content: the paste below
  // yields none of the random ship's cells.
  AirSelectOps::Copy(part, {0, 0, 0, 31, 3, 3}, clip);
  BlockMap shifted;
  const AirSelectOps::RESULT r = AirSelectOps::Paste(clip, shifted, 5, 0, -1);
  EXPECT_EQ(r.nOutside, 1);  // 30 + 5 is past the grid
  ASSERT_EQ(shifted.size(), 1u);
  EXPECT_EQ(At(shifted, 7, 2, 1).nShape, 26);
}

}  // namespace
