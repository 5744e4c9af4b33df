// The cell edits over a tool face map: the height window, the checkerboard, lines, the surface
// fills against a plain recursive walk, the underground fill and re-roll, and undo.
#include "tools/mapedit/MapEdit.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <vector>

#include "foundation/lib/ZRLib.hpp"
#include "tests/tools/mapedit/MapEditFixture.hpp"

namespace {

using mapedittest::MapEditFixture;
using mapedittest::STONE;
using mapedittest::W;
using Box = MapEdit::SELECTBOX;

// The tests write through edit and read back through face or Cells(), a copy of all cells that
// makes it possible to show that nothing else changed.
class Edits : public MapEditFixture {};

TEST_F(Edits, FillWithTheHeightWindowTouchesOnlyTheLayersStrictlyInside) {
  edit.m_nDelDownHeight = 10;
  edit.m_nDelUpHeight = 20;
  // The box spans every layer, so only the window limits the fill. Both bounds are excluded: 10
  // and 20 leave layers 11 to 19.
  edit.FillBlock({0, 0, 0, W, 64, W}, 7);
  for (int y = 0; y < 64; ++y) {
    const bool inside = y >= 11 && y <= 19;
    EXPECT_EQ(CountInLayer(y, 7), inside ? W * W : 0) << "layer " << y;
    EXPECT_EQ(CountInLayer(y, -1), inside ? W * W : 0) << "layer " << y;
  }
}

// The block flips after each tile and once more at the end of a row. With four tiles the row 5 6 5
// 6 would be followed by 5, and the extra flip makes it 6. With three tiles 5 6 5 would be
// followed by 6, and the flip gives 5 again, so the second row equals the first.
TEST_F(Edits, ChessAlternatesTilesAndTheExtraTurnPerRowKeepsOddRowsInStep) {
  struct Case {
    int x1;  // four or three tiles of 4 per row
    std::vector<std::vector<int>> rows;
  };
  for (const Case& c : {Case{16, {{5, 6, 5, 6}, {6, 5, 6, 5}}}, Case{12, {{5, 6, 5}, {5, 6, 5}}}}) {
    SCOPED_TRACE(c.x1);
    // The stone is laid afresh for each case, 20 cells wide, so that it reaches past both box
    // widths and the cell at x1 can show that the box end is excluded.
    face->ClearBlock();
    Layer(20, 0);
    Layer(20, 1);
    ASSERT_TRUE(edit.Full1({0, 0, 0, c.x1, 2, 8}, 4, 4, 5, 6));
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      for (std::size_t t = 0; t < c.rows[r].size(); ++t)
        for (int dx = 0; dx < 4; ++dx)
          for (int dz = 0; dz < 4; ++dz)
            for (int y = 0; y < 2; ++y) {
              const int x = static_cast<int>(t) * 4 + dx, z = static_cast<int>(r) * 4 + dz;
              ASSERT_EQ(face->GetBlock(x, y, z), c.rows[r][t]) << x << "," << y << "," << z;
            }
    EXPECT_EQ(face->GetBlock(c.x1, 0, 0), STONE);  // past the last tile
    EXPECT_EQ(face->GetBlock(0, 2, 0), 0);         // empty cells stay empty
  }
}

TEST_F(Edits, ChessWithAGridBelowOneChangesNothing) {
  Layer(20, 0);
  const std::vector<std::uint8_t> before = Cells();
  // A grid of zero or less in either direction is refused with false before any cell is written.
  for (const std::array<int, 2> grid : {std::array<int, 2>{0, 4}, {4, 0}, {-2, 4}, {0, 0}}) {
    EXPECT_FALSE(edit.Full1({0, 0, 0, 16, 2, 16}, grid[0], grid[1], 5, 6));
    EXPECT_EQ(Cells(), before);
  }
}

TEST_F(Edits, LinesWriteACellEveryHalfStepUpToTheEndExcluded) {
  // The undo group is opened only to make the single writes countable: it records one entry per
  // write, even when a write repeats the block already there.
  edit.BeginUndo();
  edit.Line({0, 5, 0}, {3, 5, 0}, 9);
  edit.EndUndo();
  for (int x = 0; x < 3; ++x) EXPECT_EQ(face->GetBlock(x, 5, 0), 9) << x;
  EXPECT_EQ(face->GetBlock(3, 5, 0), 0);
  ASSERT_EQ(edit.m_kUndo.size(), 1u);
  EXPECT_EQ(edit.m_kUndo.back().size(), 6u);  // t = 0, 0.5, ..., 2.5: each cell twice

  // The three numbers before the block are reaches to each side in x, y and z. The steps at x 10
  // and 10.5 both land on cell 10, so a reach of 1 covers x 9 to 11, a reach of 0 keeps to one
  // layer, and a reach of 2 covers z 8 to 12.
  edit.LineEX({10, 10, 10}, {11, 10, 10}, 1, 0, 2, 8);
  for (int x = 9; x <= 11; ++x)
    for (int z = 8; z <= 12; ++z) EXPECT_EQ(face->GetBlock(x, 10, z), 8) << x << "," << z;
  EXPECT_EQ(face->GetBlock(12, 10, 10), 0);
  EXPECT_EQ(face->GetBlock(10, 11, 10), 0);

  const std::vector<std::uint8_t> before = Cells();
  // A line whose start is its end has no step before the excluded end, so it writes nothing,
  // whatever its reach.
  edit.Line({4, 4, 4}, {4, 4, 4}, 9);
  edit.LineEX({4, 4, 4}, {4, 4, 4}, 2, 2, 2, 9);
  EXPECT_EQ(Cells(), before);
}

// The surface fill as a plain recursion over a copy of the cells: the oracle for the walk.
struct Reference {
  std::vector<std::uint8_t> cells;
  std::set<std::array<int, 3>> seen;
  int plane;  // 0 XZ, 1 XY, 2 ZY
  int brush;
  int Get(int x, int y, int z) const {
    // Cells outside the face read as empty, so a block in the top layer or at the rim counts as
    // exposed there, and the index below stays in range.
    if (x < 0 || y < 0 || z < 0 || x >= W || z >= W || y >= 64) return 0;
    return cells[mapedittest::FileCell(W, x, y, z)];
  }
  void Visit(int x, int y, int z) {
    // The limit is tested before the insert, so the set can end one larger than kFillLimit.
    if (seen.size() > MapEdit::kFillLimit) return;
    // The cell is recorded before it is tested for a block, so an empty start still counts as one
    // visited cell.
    if (!seen.insert({x, y, z}).second) return;
    if (Get(x, y, z) <= 0) return;
    // The write comes before the neighbours are looked at. With brush 0 the cell then reads as
    // empty to every later test, so moving this line would change the walk.
    cells[mapedittest::FileCell(W, x, y, z)] = static_cast<std::uint8_t>(brush);
    // All eight neighbours in the plane are tried, diagonals included. The order of a and b
    // matters: once the limit cuts a walk short, another order would leave a different set of
    // cells painted.
    for (int a = -1; a <= 1; ++a)
      for (int b = -1; b <= 1; ++b) {
        if (a == 0 && b == 0) continue;
        // A top cell qualifies when it holds a block and the cell right above is empty. The two
        // wall planes below ask for empty cells on both sides of the wall instead.
        if (plane == 0 && Get(x + b, y, z + a) > 0 && Get(x + b, y + 1, z + a) == 0) Visit(x + b, y, z + a);
        if (plane == 1 && Get(x + b, y + a, z) > 0 && Get(x + b, y + a, z + 1) == 0 && Get(x + b, y + a, z - 1) == 0)
          Visit(x + b, y + a, z);
        if (plane == 2 && Get(x, y + b, z + a) > 0 && Get(x + 1, y + b, z + a) == 0 && Get(x - 1, y + b, z + a) == 0)
          Visit(x, y + b, z + a);
      }
  }
};

TEST_F(Edits, ASurfaceFillOnAFlatTopStopsAfterVisiting3001Cells) {
  Layer(100, 10);
  // The visited cells are kept in edit, so they are cleared before each fill and FillCount is read
  // after it.
  edit.ClearFill();
  edit.FillBlockXZ(50, 10, 50, 5);
  EXPECT_EQ(edit.FillCount(), 3001u);
  EXPECT_EQ(CountInLayer(10, 5), 3001);
  EXPECT_EQ(CountInLayer(10, STONE), 100 * 100 - 3001);
}

TEST_F(Edits, SurfaceFillsVisitCellsInTheOrderOfTheRecursiveWalk) {
  // A top with holes and steps, a wall with openings on both sides, and an erasing brush that
  // changes what later branches see.
  for (int x = 0; x < 90; ++x)
    for (int z = 0; z < 90; ++z) {
      if ((x * 7 + z * 13) % 11 == 0) continue;
      // The comparison adds 0 or 1 to the height. Each column has a single block, so where it sits
      // at 11 the walk along layer 10 finds an empty cell and has to go round.
      face->SetBlock(x, 10 + ((x / 9 + z / 13) % 3 == 0), z, STONE);
    }
  for (int x = 100; x < 160; ++x)
    for (int y = 0; y < 64; ++y) {
      if ((x + 3 * y) % 7 == 0) continue;
      face->SetBlock(x, y, 120, STONE);
      // A block in front covers the wall cell behind it, which then fails the test for two open
      // sides.
      if ((x * 5 + y * 3) % 17 == 0) face->SetBlock(x, y, 121, STONE);
    }
  for (int z = 100; z < 160; ++z)
    for (int y = 0; y < 64; ++y) {
      if ((z + y) % 9 == 0) continue;
      face->SetBlock(200, y, z, STONE);
    }
  struct Case {
    int plane, x, y, z, brush;
  };
  for (const Case& c : {Case{0, 45, 10, 45, 5}, Case{0, 45, 10, 45, 0}, Case{1, 130, 30, 120, 6},
                        Case{1, 130, 30, 120, 0}, Case{2, 200, 30, 130, 7}}) {
    SCOPED_TRACE(c.plane * 10 + c.brush);
    // The oracle copies the cells before the edit runs. The cases build on each other: the second
    // erases from the same start that the first has painted.
    Reference ref{Cells(), {}, c.plane, c.brush};
    ref.Visit(c.x, c.y, c.z);
    edit.ClearFill();
    if (c.plane == 0) edit.FillBlockXZ(c.x, c.y, c.z, c.brush);
    if (c.plane == 1) edit.FillBlockXY(c.x, c.y, c.z, c.brush);
    if (c.plane == 2) edit.FillBlockZY(c.x, c.y, c.z, c.brush);
    EXPECT_EQ(edit.FillCount(), ref.seen.size());
    // Guards against a start from which hardly anything is reachable, where any visiting order
    // would pass.
    EXPECT_GT(ref.seen.size(), 100u);
    ASSERT_EQ(Cells(), ref.cells);
  }
}

// The blocks a run of mine rolls gives, drawn again from the same seed.
std::vector<int> Rolls(int seed, int n, int nStone) {
  ZRVexalLib::ZRLib::RandomInit(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    const int r = ZRVexalLib::ZRLib::Random(1, 2000);
    // A draw of 2 gives 65, 11 to 500 gives 226, and anything else gives nStone, which may be 0
    // for no block.
    out.push_back(r == 2 ? 65 : (r >= 11 && r <= 500) ? 226 : nStone);
  }
  return out;
}

TEST_F(Edits, UnderFullWritesFromTheTopDownToLayerOneWithBlankForARollOfNoBlock) {
  struct Case {
    int nBlock, nStone;
  };
  for (const Case& c : {Case{0, 0}, Case{0, STONE}, Case{9, 0}}) {
    SCOPED_TRACE(c.nBlock * 100 + c.nStone);
    face->ClearBlock();
    Column(5, 5, 0, 20);
    face->SetBlock(5, 7, 5, 0);  // a hole is written too
    Column(6, 5, 0, 0);          // a column with no block above 0 is left
    const std::vector<int> rolls = Rolls(77, 20, c.nStone);
    // The seed is set again because drawing the expected rolls has used up the sequence.
    ZRVexalLib::ZRLib::RandomInit(77);
    edit.UpdateUnderFullBlock({0, 0, 0, W, 64, W}, c.nBlock, {20000, c.nStone});
    for (int y = 20; y >= 1; --y) {
      int expected = c.nBlock;
      // The top cell takes the first roll: y 20 reads rolls[0] and y 1 reads rolls[19]. A roll of
      // 0 is written as 218, so the column gets no new holes. A non-zero nBlock replaces the rolls
      // altogether.
      if (expected == 0)
        expected = rolls[static_cast<std::size_t>(20 - y)] == 0 ? 218 : rolls[static_cast<std::size_t>(20 - y)];
      EXPECT_EQ(face->GetBlock(5, y, 5), expected) << y;
    }
    EXPECT_EQ(face->GetBlock(5, 0, 5), STONE);
    EXPECT_EQ(face->GetBlock(5, 21, 5), 0);
    EXPECT_EQ(face->GetBlock(6, 0, 5), STONE);
    EXPECT_EQ(face->GetBlock(6, 1, 5), 0);
  }
}

TEST_F(Edits, UnderResKeepsTheTopAndTheCellBelowAndLeavesEmptyCellsEmpty) {
  Column(5, 5, 0, 20);
  // Unlike in the full fill above, a hole here has to stay a hole.
  face->SetBlock(5, 10, 5, 0);
  edit.UpdateUnderResBlock({0, 0, 0, W, 64, W}, {20000, 9});
  EXPECT_EQ(face->GetBlock(5, 20, 5), STONE);
  EXPECT_EQ(face->GetBlock(5, 19, 5), STONE);
  EXPECT_EQ(face->GetBlock(5, 10, 5), 0);
  EXPECT_EQ(face->GetBlock(5, 0, 5), STONE);  // the box's bottom layer is not rolled
  for (int y = 1; y <= 18; ++y) {
    if (y == 10) continue;
    const int b = face->GetBlock(5, y, 5);
    // No seed is set, so only the possible results can be checked: the given stone 9, 65 or 226.
    EXPECT_TRUE(b == 9 || b == 65 || b == 226) << y << ": " << b;
  }
}

TEST_F(Edits, UndoRestoresTheStateBeforeTheGroupEvenForACellEditedTwice) {
  Layer(40, 3);
  const std::vector<std::uint8_t> before = Cells();
  edit.BeginUndo();
  edit.SetBlock(1, 3, 1, 5);
  // The second write finds 5 in the cell. Undo has to end at the STONE that was there before the
  // first write, so the older entry must win.
  edit.SetBlock(1, 3, 1, 6);
  edit.FillBlock({10, 0, 10, 20, 8, 20}, 7);
  edit.EndUndo();
  ASSERT_NE(Cells(), before);
  // With this window an ordinary edit would not reach layer 3.
  edit.m_nDelDownHeight = 30;  // a replay writes whatever the window
  EXPECT_TRUE(edit.UndoPlay());
  EXPECT_EQ(Cells(), before);
  EXPECT_FALSE(edit.UndoPlay());
}

TEST_F(Edits, UndoKeepsTheLastGroupsOnly) {
  for (int i = 0; i < static_cast<int>(MapEdit::kUndoGroups) + 3; ++i) {
    edit.BeginUndo();
    edit.SetBlock(i, 5, 0, 8);
    edit.EndUndo();
  }
  edit.BeginUndo();
  edit.EndUndo();  // an empty group is no group
  int played = 0;
  while (edit.UndoPlay()) ++played;
  EXPECT_EQ(played, static_cast<int>(MapEdit::kUndoGroups));
  // Three groups more than the limit were made, so the oldest three are dropped and their cells at
  // x 0 to 2 can no longer be undone.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(face->GetBlock(i, 5, 0), 8) << i;
  EXPECT_EQ(CountInLayer(5, 8), 3);
}

TEST_F(Edits, BoxReplacementsTakeTheirCells) {
  Column(3, 3, 0, 9);
  Column(4, 3, 0, 5, 2);
  // Only the highest block of each column changes, whatever its kind: y 9 in the stone column and
  // y 5 in the column of block 2.
  edit.UpChangeMapBlock({0, 0, 0, W, 64, W}, 1);
  EXPECT_EQ(face->GetBlock(3, 9, 3), 1);
  EXPECT_EQ(face->GetBlock(3, 8, 3), STONE);
  EXPECT_EQ(face->GetBlock(4, 5, 3), 1);
  edit.ChangeMapBlock({0, 0, 0, W, 64, W}, STONE, 3);
  EXPECT_EQ(face->GetBlock(3, 0, 3), 3);
  EXPECT_EQ(face->GetBlock(4, 0, 3), 2);
  // The box ends at x 3 and column 3 is still replaced, so this edit counts the upper x as inside,
  // whereas Full1 leaves the cell at its box end alone. Empty cells stay empty.
  edit.ChangeAllMapBlock({0, 0, 0, 3, 64, W}, 6);
  EXPECT_EQ(face->GetBlock(3, 0, 3), 6);
  EXPECT_EQ(face->GetBlock(4, 0, 3), 2);  // outside the box
  EXPECT_EQ(face->GetBlock(3, 10, 3), 0);
}

}  // namespace
