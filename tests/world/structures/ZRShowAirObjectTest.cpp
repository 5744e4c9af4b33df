/*
 * Feeds hand-made server replies to a showcase and checks which ship it displays, how it is scaled
 * and when a reply is ignored. Ships are encoded as byte documents, wrapped in a JSON reply and
 * passed to ReceiveUserData, after which a few frames let the load finish. The request goes
 * through the static g_kServices table, which the fixture empties on destruction so that no
 * callback reaches the next test.
 */
#include "world/structures/ZRShowAirObject.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/world/ShipFixture.hpp"

namespace {

using engine::Json;
using shiptest::Block;
using shiptest::DocBytes;
using shiptest::HULL;

// Each cell is x, y, z followed by the block type and two further values.
engine::Bytes ShipDoc(std::initializer_list<std::array<int, 6>> cells) {
  return DocBytes({{"SELLWIDTH", 32}, {"Colorversion", 1}, {"block", Json::binary(Block(32, 4, cells))}, {"ObjectArray", Json::array()}});
}

struct Showcase : shiptest::Ship {
  ZRShowAirObject& show = NewShowcase();

  Showcase() {
    // The fallback ship has three cells and the ship in the replies one, so the block count alone
    // tells which was loaded.
    EXPECT_TRUE(h.content.writeBytes("AirCraft/Firstship.bytes", ShipDoc({{1, 0, 1, HULL, 0, 0}, {2, 0, 1, HULL, 0, 0}, {3, 0, 1, HULL, 0, 0}})));
  }
  ~Showcase() override { ZRShowAirObject::g_kServices = {}; }

  ZRShowAirObject& NewShowcase() {
    ZRShowAirObject& s = Make<ZRShowAirObject>("Showcase");
    s.SELLWIDTH = 32;
    s.CreatePower();
    s.BodyCreate();
    return s;
  }
  static Json Reply(const engine::Bytes& block) {
    return Json{{"Result", "ok"}, {"Name", "Pilot"}, {"BlockData", Json::binary(block)}, {"UserID", 3}};
  }
};

TEST_F(Showcase, AReplyWithoutAUsableShipShowsTheFirstShip) {
  struct Case {
    const char* what;
    Json reply;
    int cells;
  };
  Json noBlock = Reply({});
  noBlock.erase("BlockData");
  for (const Case& c : {Case{"9 bytes", Reply(engine::Bytes(9, 1)), 3}, Case{"no BlockData", noBlock, 3},
                        Case{"a ship", Reply(ShipDoc({{4, 0, 4, HULL, 0, 0}})), 1}}) {
    // A new showcase for each case keeps cells from an earlier load out of the count.
    ZRShowAirObject& s = NewShowcase();
    s.object().setActive(true);
    s.ReceiveUserData(c.reply);
    h.step(3);
    EXPECT_TRUE(s.IsLoad()) << c.what;
    EXPECT_EQ(s.object().name(), "Pilot") << c.what;
    EXPECT_EQ(s.GetBlockCount(), c.cells) << c.what;
  }
}

TEST_F(Showcase, AReplyAfterHidingOrARefusalLeavesTheShowcaseAsItWas) {
  show.object().setActive(false);
  show.ReceiveUserData(Reply(ShipDoc({{4, 0, 4, HULL, 0, 0}})));
  EXPECT_FALSE(show.object().activeSelf());
  EXPECT_EQ(show.object().name(), "Showcase");

  show.object().setActive(true);
  Json refused = Reply(ShipDoc({{4, 0, 4, HULL, 0, 0}}));
  // The block data stays usable, so only the refusal can stop the load. The count of 0 also shows
  // that a refusal does not bring up the first ship.
  refused["Result"] = "fail";
  show.ReceiveUserData(refused);
  h.step(3);
  EXPECT_EQ(show.object().name(), "Showcase");
  EXPECT_EQ(show.GetBlockCount(), 0);
}

TEST_F(Showcase, ShowUserAsksByIdAndAReplyForADestroyedShowcaseIsDropped) {
  int asked = 0;
  std::string name;
  ZRShowAirObject::RECEIVEFUCION handler;
  ZRShowAirObject::g_kServices.AskUserData = [&](int nID, ZRShowAirObject::RECEIVEFUCION fuc, const std::string& fucname) {
    asked = nID;
    name = fucname;
    handler = std::move(fuc);
  };
  show.ShowUser(42);
  EXPECT_EQ(asked, 42);
  EXPECT_EQ(name, "ReceiveUserData");
  EXPECT_EQ(show.m_nTypeAir, 1);
  EXPECT_EQ(show.m_nLayer, ZREnum::GameLayer::Edit);
  // The saved handler outlives its showcase, as a late network reply would, and must notice that
  // the object is gone.
  engine::destroy(&show.object());
  h.step();
  ASSERT_TRUE(handler);
  handler(Reply(engine::Bytes(9, 1)));  // nothing left to show it on
}

TEST_F(Showcase, FixPosFitsTheShipIntoTheView) {
  struct Case {
    engine::Vec3 size;
    float scale;
  };
  // The largest ship shrinks to 20/30, while small and zero sizes keep scale 1, so nothing is
  // enlarged or divided by zero. The offset shrinks with the scale: -2 * 0.667 = -1.333 for the
  // first case.
  for (const Case& c : {Case{{10, 5, 10}, 20.0f / 30.0f}, Case{{0, 0, 0}, 1.0f}, Case{{4, 1, 4}, 1.0f}}) {
    show.m_vSize = c.size;
    show.m_vStart = {0, 3, 0};
    show.FixPos();
    const engine::SceneObject& center = *show.m_gCenterObject.get();
    EXPECT_NEAR(center.transform().localScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(center.transform().localPosition().y, -2.0f * c.scale, 1e-4f);
  }
  EXPECT_NEAR(ZRShowAirObject::FitScale({10, 5, 10}), 0.667f, 1e-3f);
}

}  // namespace
