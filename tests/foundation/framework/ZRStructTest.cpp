/*
 * Pins how a few small value types store, compare and derive their data, by driving them through
 * their own setters and reading the result back. The checks with many variants run from tables
 * whose rows hold the input, the expected result or accessor, and in most cases a label for the
 * failure text. Each test builds its own objects and shares no state with the others, so the order
 * of the tests does not matter.
 */
#include "foundation/framework/ZRStruct.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ZRStruct::Bit;
using ZRStruct::BUSTER;
using ZRStruct::SLOTITEM;
using ZRStruct::VERTEXBLOCK;

// The mark is written last because SetItem leaves it false, as the "fill from server" row shows;
// written first, it would be lost.
SLOTITEM Slot(int nItem, int nCount, bool bUpdated) {
  SLOTITEM s;
  s.SetItem(0, nItem, nCount);
  s.m_bUpdated = bUpdated;
  return s;
}

TEST(ZRStructTest, SlotMarksOnlyRealChangesAndAnEmptyCountEmptiesTheItem) {
  struct Case {
    const char* what;
    SLOTITEM start;
    // Held as a function so that one table can mix rows that call different setters. The loop runs
    // it on a copy, which leaves the row itself const.
    std::function<void(SLOTITEM&)> change;
    int item, count;
    bool updated;
  };
  const Case cases[] = {
      {"count 0 empties", Slot(7, 3, false), [](SLOTITEM& s) { s.NCount(0); }, 0, 0, true},
      {"fill from server", Slot(5, 9, true), [](SLOTITEM& s) { s.SetItem(2, 7, 3); }, 7, 3, false},
      {"same item", Slot(7, 3, false), [](SLOTITEM& s) { s.NItem(7); }, 7, 3, false},
      {"same item keeps mark", Slot(7, 3, true), [](SLOTITEM& s) { s.NItem(7); }, 7, 3, true},
      {"new item", Slot(7, 3, false), [](SLOTITEM& s) { s.NItem(8); }, 8, 3, true},
      {"same count", Slot(7, 3, false), [](SLOTITEM& s) { s.NCount(3); }, 7, 3, false},
      {"new count", Slot(7, 3, false), [](SLOTITEM& s) { s.NCount(4); }, 7, 4, true},
  };
  for (const Case& c : cases) {
    SLOTITEM s = c.start;
    c.change(s);
    EXPECT_EQ(s.NItem(), c.item) << c.what;
    EXPECT_EQ(s.NCount(), c.count) << c.what;
    EXPECT_EQ(s.m_bUpdated, c.updated) << c.what;
  }
  SLOTITEM s;
  s.SetItem(2, 7, 3);
  EXPECT_EQ(s.m_nSlot, 2);
}

TEST(ZRStructTest, BitReadsOneFlagAndSetOnlyAddsBits) {
  Bit b{128};
  EXPECT_EQ(b.Get(7), 1);
  EXPECT_EQ(b.Get(6), 0);

  Bit c{8};
  // A value of 0 clears nothing, so bit 3 stays set. Adding bit 0 to the 8 already there then
  // gives 8 + 1 = 9.
  c.Set(3, 0);
  EXPECT_EQ(c.Get(3), 1);
  c.Set(3, 1);
  c.Set(0, 1);
  EXPECT_EQ(c.m_bValues, 9);

  // Positions outside the byte read nothing and change nothing.
  Bit d{255};
  EXPECT_EQ(d.Get(8), 0);
  EXPECT_EQ(d.Get(-1), 0);
  Bit e{0};
  e.Set(8, 1);
  e.Set(-1, 1);
  EXPECT_EQ(e.m_bValues, 0);
}

TEST(ZRStructTest, BoosterRatesAreHalfTheirStats) {
  struct Case {
    const char* name;
    float BUSTER::*stat;
    float (BUSTER::*rate)() const;
  };
  const Case cases[] = {
      {"Speed", &BUSTER::Speed, &BUSTER::SpeedRate},
      {"P_Speed", &BUSTER::P_Speed, &BUSTER::P_SpeedRate},
      {"G_Speed", &BUSTER::G_Speed, &BUSTER::G_SpeedRate},
      {"S_Speed", &BUSTER::S_Speed, &BUSTER::S_SpeedRate},
      {"H_Ctrl", &BUSTER::H_Ctrl, &BUSTER::H_CtrlRate},
      {"UseEnergy", &BUSTER::UseEnergy, &BUSTER::UseEnergyRate},
      {"Chargetime", &BUSTER::Chargetime, &BUSTER::ChargetimeRate},
      {"Weight", &BUSTER::Weight, &BUSTER::WeightRate},
  };
  // Every stat differs, so a rate that reads the wrong stat shows.
  BUSTER b;
  float value = 3.0f;
  for (const Case& c : cases) b.*c.stat = value++;
  // Starts the count over so that each rate meets the value its stat was given: Speed got 3 and
  // must give 1.5, Weight got 10 and must give 5.
  value = 3.0f;
  for (const Case& c : cases) EXPECT_FLOAT_EQ((b.*c.rate)(), 0.5f * value++) << c.name;
}

// Setting, clearing and lighting of the shading bits are covered with the face map; here the
// comparison of a cell against a packed 16-bit value.
TEST(ZRStructTest, FaceCellComparesBlockAndShadingBytes) {
  VERTEXBLOCK v;
  v.NBlock(4);
  v.m_nFace4_1(1);
  v.m_nFace3(1);  // shading 0x82
  struct Case {
    int packed;
    bool equal;
  };
  // The low byte of the packed value is the block and the high byte the shading, so 0x8204 means
  // shading 0x82 on block 4. The other rows drop one shading bit, change the block, or drop all
  // shading.
  for (const Case& c : {Case{0x8204, true}, Case{0x0204, false}, Case{0x8205, false}, Case{0x0004, false}}) {
    EXPECT_EQ(v.IsEqual(c.packed), c.equal) << std::hex << c.packed;
  }
  // Shading on air never lights it.
  VERTEXBLOCK air;
  air.m_nFace0(1);
  EXPECT_FALSE(air.IsLight());
}

}  // namespace
