// The profile's requests through the connection, and the inventory the user record fills.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/register_types.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// Fixture on WireLink's connection. The base is built before the members, so root already exists
// when the profile is created under it.
struct ProfileLink : WireLink {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();

  ProfileLink() {
    hero.m_nID = 7;
    hero.m_nPrice = 4000;  // scaled price 10
    profile.m_gHero = &hero;
    profile.m_nGrade = 3;
  }

  // Every frame sent so far, one per step, decoded.
  std::vector<Json> Sent() {
    h.step(10);
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) got.push_back(Unframe(f));
    wire->sent.clear();
    return got;
  }
};

TEST_F(ProfileLink, TheProfileRequestsCarryTheirFieldsAndOnlyGoOutWhenLoggedIn) {
  profile.SendAddLike(12);
  profile.SaveMapData(5);
  profile.UpdatePrice();
  EXPECT_FALSE(link.SaveMapData(5, 1, 2, 3));
  EXPECT_TRUE(Sent().empty());

  link.m_bLogined = true;
  // SaveMapData(5) is given the stage alone, so 1000, 850 and 2 have to come from what the profile
  // holds for stage 5.
  profile.SetTotal(5, 1000);
  profile.SetAdd(5, 850);
  profile.SetRes(5, 2);
  // The like of the first call was kept on the device although nothing went out.
  profile.SendAddLike(12);  // taken back
  // Each call toggles user 12: listed while logged out, removed by the first call after login
  // (Value -1, empty list), listed again here (Value 1, list [12]).
  profile.SendAddLike(12);  // a new like
  profile.SaveMapData(5);
  profile.UpdatePrice();
  profile.AskFriendList();
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 5u);
  // The likes and the friend list wait for a reply and carry a Func whose text is not fixed, so it
  // is removed once found. Documents 2 and 3 are compared as they are, which shows they have none.
  for (int i : {0, 1, 4}) {
    ASSERT_TRUE(got[static_cast<std::size_t>(i)].contains("Func"));
    got[static_cast<std::size_t>(i)].erase("Func");
  }
  EXPECT_EQ(got[0], (Json{{"File", "./file/AddLike"}, {"IDX", 7}, {"LikeUser", 12}, {"Grade", 3}, {"Value", -1},
                          {"LikeList", Json::array()}}));
  EXPECT_EQ(got[1], (Json{{"File", "./file/AddLike"}, {"IDX", 7}, {"LikeUser", 12}, {"Grade", 3}, {"Value", 1},
                          {"LikeList", Json::array({12})}}));
  EXPECT_EQ(got[2], (Json{{"File", "./file/SaveMapData"}, {"IDX", 7}, {"stage", 5}, {"total", 1000}, {"add", 850}, {"res", 2}}));
  EXPECT_EQ(got[3], (Json{{"File", "./file/UpdatePrice"}, {"IDX", 7}, {"Grade", 3}, {"Price", 10}}));
  // Empty select, sort, limit and start stay out of the player list request.
  EXPECT_EQ(got[4], (Json{{"File", "./file/UserList"}, {"find", "{\"_id\":7}"}, {"select", "Friend"}}));
}

// UpdateShape(2) sends Number 1, one less than its argument. In the reply the position is the
// shape's index and "1" marks it: entries 1 and 4 become true, and the two places beyond the five
// entries stay false.
TEST_F(ProfileLink, TheShapeReplyMarksTheShapesItNames) {
  link.m_bLogined = true;
  profile.UpdateShape(2);
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["File"], "./file/ShapeUpdate");
  EXPECT_EQ(got[0]["Number"], 1);
  link.OnReceive(Frame(Json{{"Func", got[0]["Func"]}, {"Shape", Json::array({"", "1", "", "", "1"})}}));
  h.step();
  EXPECT_EQ(profile.m_kShape, (std::array<bool, 7>{false, true, false, false, true, false, false}));
}

// CallFriend picks a friend that is not yet in m_kUseFriend and adds it there. With friends 3 and
// 4, in either order, two calls use up both and the third returns 0.
TEST_F(ProfileLink, TheFriendListKeepsAsAvailableTheFriendsNotUsedToday) {
  link.m_bLogined = true;
  profile.m_kUseFriend = {};
  profile.AskFriendList();
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  link.OnReceive(Frame(Json{{"Func", got[0]["Func"]}, {"Result", "ok"},
                            {"List", Json::array({Json{{"Friend", Json::array({3, 4})}}})}}));
  h.step();
  EXPECT_EQ(profile.m_kFriend, (std::vector<int>{3, 4}));
  EXPECT_TRUE(profile.IsFriend(4));
  const int called = profile.CallFriend();
  EXPECT_TRUE(called == 3 || called == 4);
  EXPECT_EQ(profile.m_kUseFriend, (std::vector<int>{called}));
  EXPECT_NE(profile.CallFriend(), called);
  EXPECT_EQ(profile.CallFriend(), 0);
}

// --- Inventory ------------------------------------------------------------------------------------

struct Inventory : ProfileLink {
  // The item table is indexed by item id, and its type text decides whether the inventory takes an
  // entry.
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRInvenManager& inven = SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  static constexpr int WEAPON = 20;
  static constexpr int BOOSTER = 30;
  static constexpr int A = 10;
  static constexpr int B = 11;

  Inventory() {
    data.m_kGItemdata.resize(40);
    data.m_kGItemdata[WEAPON].type = "weapon";
    data.m_kGItemdata[BOOSTER].type = "Buster";
    data.m_kGItemdata[A].type = "shipblock";
    data.m_kGItemdata[B].type = "폭탄";
    // The most units one slot may hold when stacks are joined.
    profile.m_nInvenCount = 99;
  }

  // (item, count, slot number) of every slot in list order.
  std::vector<std::array<int, 3>> Slots() const {
    std::vector<std::array<int, 3>> out;
    for (const auto& s : inven.m_nInvenDB) out.push_back({s->NItem(), s->NCount(), s->m_nSlot});
    return out;
  }
};

// The weapon at 0 and the booster at 2 are skipped. Item B keeps slot number 1, its index in the
// record, although it is first in the list, and its count given as the text "3" is read as 3.
TEST_F(Inventory, TheUserRecordLeavesOutWeaponsAndBoostersAndKeepsEachEntrysNumber) {
  int events = 0;
  inven.CBUpdateEvent = [&] { ++events; };
  const Json record = Json::array({Json{{"Item", WEAPON}, {"Count", 1}}, Json{{"Item", B}, {"Count", "3"}},
                                   Json{{"Item", BOOSTER}, {"Count", 1}}});
  // Goes through the profile's service hook; one event follows for the whole record, not one per
  // entry.
  ZRHeroManager::g_kServices.AddInven(&record);
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 3>>{{B, 3, 1}}));
  EXPECT_FALSE(inven.m_nInvenDB[0]->m_bUpdated);
  EXPECT_EQ(events, 1);

  // Not an array: kept. Missing: empty.
  const Json broken = "slots";
  inven.AddJObject(&broken);
  EXPECT_EQ(Slots().size(), 1u);
  inven.AddJObject(nullptr);
  EXPECT_TRUE(Slots().empty());
}

// AddJObject does the rearranging itself. Slots 0 and 2 hold 60 and 50 of A: slot 2 takes 49 to
// reach 99, which leaves 11 in slot 0. Item 0 means an empty slot, so its count 5 becomes 0.
// Sorting by falling count gives 99, 11, 10, 0, and the slot numbers move along.
TEST_F(Inventory, ReArrangeMovesUnitsTowardsLaterSlotsUpToTheStackThenSortsByCount) {
  const Json record = Json::array({Json{{"Item", A}, {"Count", 60}}, Json{{"Item", B}, {"Count", 10}},
                                   Json{{"Item", A}, {"Count", 50}}, Json{{"Item", 0}, {"Count", 5}}});
  inven.AddJObject(&record);
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 3>>{{A, 99, 2}, {A, 11, 0}, {B, 10, 1}, {0, 0, 3}}));

  // Together below the stack: the later slot takes every unit.
  const Json small = Json::array({Json{{"Item", A}, {"Count", 20}}, Json{{"Item", A}, {"Count", 30}}});
  // Loading replaces the former slots. 20 + 30 = 50 fits under 99, so slot 0 gives up everything
  // and loses its item id too.
  inven.AddJObject(&small);
  EXPECT_EQ(Slots(), (std::vector<std::array<int, 3>>{{A, 50, 1}, {0, 0, 0}}));
}

}  // namespace

namespace {

// A call made while logged out is dropped, not kept for later: after login two frames go out, not
// three.
TEST_F(ProfileLink, TheShowcaseAsksForShipRecordsByIdOnlyWhenLoggedIn) {
  ZRShowAirObject& show = SceneObject::create("Showcase")->addComponent<ZRShowAirObject>();
  show.ShowUser(42);
  EXPECT_TRUE(Sent().empty());

  link.m_bLogined = true;
  show.ShowUser(42);
  show.ShowUserGoods(9);
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 2u);
  for (Json& doc : got) {
    ASSERT_TRUE(doc.contains("Func"));
    doc.erase("Func");
  }
  EXPECT_EQ(got[0], (Json{{"File", "./file/ReceiveUserData"}, {"UserID", 42}}));
  EXPECT_EQ(got[1], (Json{{"File", "./file/ReceiveUserGoods"}, {"GoodId", 9}}));
}

}  // namespace
