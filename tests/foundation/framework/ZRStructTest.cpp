#include "foundation/framework/ZRStruct.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ZRStruct::Bit;
using ZRStruct::BUSTER;
using ZRStruct::SLOTITEM;
using ZRStruct::VERTEXBLOCK;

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
  BUSTER b;
  b.Speed = 3;
  b.P_Speed = 4;
  b.G_Speed = 5;
  b.S_Speed = 6;
  b.H_Ctrl = 7;
  b.UseEnergy = 8;
  b.Chargetime = 9;
  b.Weight = 10;
  EXPECT_FLOAT_EQ(b.SpeedRate(), 1.5f);
  EXPECT_FLOAT_EQ(b.P_SpeedRate(), 2.0f);
  EXPECT_FLOAT_EQ(b.G_SpeedRate(), 2.5f);
  EXPECT_FLOAT_EQ(b.S_SpeedRate(), 3.0f);
  EXPECT_FLOAT_EQ(b.H_CtrlRate(), 3.5f);
  EXPECT_FLOAT_EQ(b.UseEnergyRate(), 4.0f);
  EXPECT_FLOAT_EQ(b.ChargetimeRate(), 4.5f);
  EXPECT_FLOAT_EQ(b.WeightRate(), 5.0f);
}

TEST(ZRStructTest, FaceCellShadingIsClearedByANewBlockAndComparedAsSixteenBits) {
  VERTEXBLOCK v;
  v.NBlock(4);
  EXPECT_FALSE(v.IsLight());
  v.m_nFace4_1(1);
  v.m_nFace3(1);
  v.m_nFace3(0);  // writing 0 never clears
  EXPECT_EQ(v.m_kFace.m_bValues, 0x82);
  EXPECT_TRUE(v.IsLight());
  EXPECT_TRUE(v.IsEqual(0x8204));
  EXPECT_FALSE(v.IsEqual(0x0204));
  EXPECT_FALSE(v.IsEqual(0x8205));
  v.NBlock(5);
  EXPECT_EQ(v.m_kFace.m_bValues, 0);
  EXPECT_EQ(v.m_nFace3(), 0);
}

}  // namespace
