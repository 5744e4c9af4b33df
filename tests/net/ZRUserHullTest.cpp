// The hull of a bot or duel opponent made to match its maximum HP.

#include <gtest/gtest.h>

#include <vector>

#include "tests/net/UserFixture.hpp"

namespace {

using shiptest::BLASTER;
using shiptest::HULL;

struct Hull : usertest::Users {
  Hull() {
    // Hull items by their hp: 1 plain, 11 and 16 of the first two bands, 30 the second walk's.
    data->m_kGItemdata.resize(80);
    for (auto [id, hp] : {std::pair{1, 5}, {11, 10}, {16, 50}, {30, 100}}) {
      data->m_kGItemdata[id].nID = id;
      data->m_kGItemdata[id].type = "shipblock";
      data->m_kGItemdata[id].hp = hp;
    }
  }

  // A ship of `hulls` hull cells (item 10, hp 8) along x, shape 3 and colour 4, and a weapon
  // cell after them; its maximum HP H.
  ZRUser& Ship(int hulls, int H) {
    ZRUser& u = Make<ZRUser>("Bot");
    u.SELLWIDTH = 32;
    u.CreatePower();
    u.BodyCreate();
    for (int x = 0; x < hulls; ++x) u.SetBlock(x, 0, 0, HULL, 3, 4);
    u.SetBlock(hulls, 0, 0, BLASTER, 0, 0);
    u.KPower()->m_nHp = H;
    return u;
  }
  static std::vector<int> Items(const ZRUser& u, int n) {
    std::vector<int> items;
    for (int x = 0; x <= n; ++x) items.push_back(u.GetBlock(x, 0, 0));
    return items;
  }
};

TEST_F(Hull, TheHullFollowsTheTargetHp) {
  struct Case {
    const char* what;
    int hulls;
    int H;
    std::vector<int> items;  // the hull cells then the weapon cell
  };
  const int B = BLASTER;
  for (const Case& c : {
           Case{"H 100 changes nothing", 3, 100, {HULL, HULL, HULL, B}},
           Case{"a hull worth more than H turns plain", 20, 150,
                {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, B}},
           Case{"the band's item fills until the total passes H", 8, 250, {16, 16, 16, 16, 16, 16, HULL, HULL, B}},
           Case{"a short fill walks again with item 30", 5, 150, {30, 30, 11, 11, 11, B}},
       }) {
    ZRUser& u = Ship(c.hulls, c.H);
    u.ChangeBlock();
    EXPECT_EQ(Items(u, c.hulls), c.items) << c.what;
    EXPECT_EQ(u.GetShape(0, 0, 0), 3) << c.what;
    EXPECT_EQ(u.GetColor(0, 0, 0), 4) << c.what;
  }
}

TEST_F(Hull, TheBandsOfTheHullItem) {
  struct Case {
    int H;
    int item;
  };
  for (const Case& c : {Case{100, 0}, Case{101, 11}, Case{200, 11}, Case{201, 16}, Case{400, 16}, Case{401, 74},
                        Case{1000, 74}, Case{1001, 18}, Case{2001, 19}, Case{3000, 19}, Case{3001, 23}, Case{5000, 23},
                        Case{5001, 22}}) {
    EXPECT_EQ(ZRUser::HullItem(c.H), c.item) << c.H;
  }
  ZRUser& empty = Make<ZRUser>("Empty");
  empty.ChangeBlock();
  EXPECT_EQ(empty.GetBlockCount(), 0);
}

}  // namespace
