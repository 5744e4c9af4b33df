// Computer units in the multiplayer world through the connection and the position link: the
// ownership pushes, the reset giving a unit up to the server, and the owned units' datagrams.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/net/udp_socket.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/register_types.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "tests/net/DatagramSink.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRLib;

// Connects the ownership list of computer units with the two ways out to the server: requests over
// the socket link and position datagrams over UDP. Pushes handed to the link change the list in
// owners; the unit's interpreter then asks that list whether the local player, id 7, owns the unit
// before it gives it up or reports its steps. The fixture wires one unit with 100 HP on a face and
// logs the link in. Its destructor restores the static game mode and room number, which would
// otherwise carry over into later tests.
struct WorldUnits : WireLink {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();
  SceneObject* unitObject = SceneObject::create("Unit", root.get()).get();
  ZRObject& unit = unitObject->addComponent<ZRObject>();
  ZRPower& power = unitObject->addComponent<ZRPower>();
  ZRAIEntity& ai = unitObject->addComponent<ZRAIEntity>();

  WorldUnits() {
    link.m_bLogined = true;
    hero.m_nID = 7;
    profile.m_gHero = &hero;
    map.m_kSelectMap = &face;
    face.CreateMap(1, 256);
    power.m_nHp = 100;
    power.SetHP(100);
    unit.KPower(&power);
    unit.m_nID = 10000001;
    ZRGlobal::g_bSingleGame = false;
  }
  ~WorldUnits() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::m_nMultiRoomNumber = 1;
  }
  // Unframes what the fake transport collected and empties it, so a call returns only the requests
  // sent since the call before.
  std::vector<Json> Sent() {
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) got.push_back(Unframe(f));
    wire->sent.clear();
    return got;
  }
};

TEST_F(WorldUnits, OwnershipPushesFirstOwnerWinsAndAPlayerLeavingTakesExactlyHisUnits) {
  // The ids may arrive as numbers or as text. Unit 10000001 is offered to 8 and then to 9 and
  // stays with 8, as a unit that has an owner is not handed on.
  for (const Json& push : {Json{{"Msg", "AddOwner"}, {"AiId", 10000001}, {"id", 8}},
                           Json{{"Msg", "AddOwner"}, {"AiId", 10000001}, {"id", 9}},  // later: ignored
                           Json{{"Msg", "AddOwner"}, {"AiId", 10000002}, {"id", 8}},
                           Json{{"Msg", "AddOwner"}, {"AiId", "10000003"}, {"id", "8"}},  // as text
                           Json{{"Msg", "AddOwner"}, {"AiId", 10000004}, {"id", 9}},
                           Json{{"Msg", "AddOwner"}, {"AiId", 10000005}, {"id", 7}},
                           Json{{"Msg", "AddOwner"}, {"id", 7}}}) {  // no unit: dropped
    link.OnReceive(Frame(push));
  }
  // One frame for each of the seven pushes.
  h.step(7);
  EXPECT_EQ(owners.m_kOwnerList, (std::map<std::int32_t, std::int32_t>{
                                     {10000001, 8}, {10000002, 8}, {10000003, 8}, {10000004, 9}, {10000005, 7}}));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "\"AddOwner\" names no unit"), 1);

  link.OnReceive(Frame(Json{{"Msg", "WorldOut"}, {"id", 8}}));
  h.step();
  // User 8 held units 10000001 to 10000003, and exactly these are gone; the units of 9 and 7 are
  // untouched.
  EXPECT_EQ(owners.m_kOwnerList, (std::map<std::int32_t, std::int32_t>{{10000004, 9}, {10000005, 7}}));

  // The release has to come first: while 9 still owns the unit, the AddOwner for 7 would be
  // ignored.
  link.OnReceive(Frame(Json{{"Msg", "DelOwner"}, {"AiId", 10000004}}));
  link.OnReceive(Frame(Json{{"Msg", "AddOwner"}, {"AiId", 10000004}, {"id", 7}}));  // free again
  h.step(2);
  EXPECT_TRUE(owners.IsMyOwner(10000004));
}

TEST_F(WorldUnits, TheResetOfAnOwnedUnitQueuesTheGiveUpRequest) {
  struct Case {
    bool single;
    int owner;
    bool sent;
  };
  // The request leaves only when the unit is the player's own and the game is multiplayer. The
  // second case fails on the owner, the third on the mode.
  for (const Case c : {Case{false, 7, true}, Case{false, 8, false}, Case{true, 7, false}}) {
    ZRGlobal::g_bSingleGame = c.single;
    // Without this the unit could still have an owner from the case before, and the new owner
    // would be ignored.
    owners.Clear();
    owners.AddOwnerList(unit.m_nID, c.owner);
    ai.Create(&unit, std::make_shared<const Json>(Json::parse(R"({"AI": {"AI리셋": {}}})")));
    // An enemy is set so that the check for null below shows that the reset clears it, whether or
    // not a request is sent.
    ai.SetEnemy(&hero);
    h.step(3);  // the node decides on its second frame; the request leaves on the next
    ai.Stop();
    std::vector<Json> want;
    if (c.sent) want.push_back(Json{{"File", "./file/WorldManager"}, {"IDX", 7}, {"AiID", unit.m_nID}, {"CT", 4}});
    EXPECT_EQ(Sent(), want) << c.single << " " << c.owner;
    // The local entry is released together with the request; in the two silent cases the unit
    // keeps its owner.
    EXPECT_EQ(owners.IsEmpty(unit.m_nID), c.owner == 7 && !c.single) << c.single << " " << c.owner;
    EXPECT_EQ(ai.GetEnemy(), nullptr);
  }
}

TEST_F(WorldUnits, AnOwnedUnitsStepsLeaveAsPositionDatagrams) {
  DatagramSink sink;
  ZRUdpManager& udp = SceneObject::create("ZRUdpManager", root.get())->addComponent<ZRUdpManager>();
  // The client socket takes any free local port, and the sink's port becomes the server endpoint,
  // so the datagrams stay on this machine and can be read back.
  udp.m_kUDP.m_kudpClient = std::make_shared<engine::net::UdpSocket>();
  ASSERT_TRUE(udp.m_kUDP.m_kudpClient->bind(0, "127.0.0.1"));
  udp.m_kUDP.serverEndpoint = {"127.0.0.1", sink.port()};
  // 258 is 256 + 2, so a room number above 255 shows that only the low byte, 2, opens each
  // datagram.
  ZRGlobal::m_nMultiRoomNumber = 258;  // low 8 bits: 2
  owners.AddOwnerList(unit.m_nID, 7);
  ai.m_gParent = &unit;

  // Not connected: the manager takes the step, sends nothing, and the check values move on.
  ai.SendMove({12.5f, 40, 20}, 90);
  EXPECT_EQ(ai.m_vCheckPos, (Vec3{12.5f, 40, 20}));
  EXPECT_TRUE(sink.Take(udp.m_kUDP).empty());

  udp.m_bConnected = true;
  ai.SendMove({15.3f, 40, 20}, 100);  // 2.8 and exactly 10: nothing
  // The distance is measured from the last step that passed, at 12.5, and not from the skipped
  // 15.3: 15.5 - 12.5 is 3.0. Had the skipped step moved the check values, only 0.2 would remain
  // and nothing would be sent.
  ai.SendMove({15.5f, 40, 20}, 95);   // 3.0: sent
  // The position is unchanged, so the turn from 95 to -90 alone causes this datagram.
  ai.SendMove({15.5f, 40, 20}, -90);  // a yaw difference of 185: sent
  ai.SendMove({100, 101, 200}, 0);
  const std::vector<engine::Bytes> got = sink.Take(udp.m_kUDP);
  // Four steps give three datagrams, because the first stays within both limits. The comparison
  // covers their order as well as their bytes.
  const std::vector<engine::Bytes> want = {
      {2, 0x81, 0x96, 0x98, 0x00, 15, 127, 20, 0, 102, 67},
      {2, 0x81, 0x96, 0x98, 0x00, 15, 127, 20, 0, 102, 191},
      {2, 0x81, 0x96, 0x98, 0x00, 100, 0, 200, 0, 1, 0},
  };
  EXPECT_EQ(got, want);

  // Without a UDP manager nothing is sent and the check values stay.
  engine::destroyNow(&udp);
  ai.SendMove({150, 40, 150}, 0);
  EXPECT_EQ(ai.m_vCheckPos, (Vec3{100, 101, 200}));
  // The unit's own position still follows the step; only the check values wait for a step the UDP
  // manager has taken.
  EXPECT_EQ(ai.m_vPos, (Vec3{150, 40, 150}));
}

TEST_F(WorldUnits, TheConnectionNodesReadTheLink) {
  ai.Create(&unit, std::make_shared<const Json>(Json::parse(R"({"AI": {}})")));
  // Runs one node as a routine for a single frame and returns its result. The result is cleared
  // first, so a true left by an earlier node cannot pass for this one.
  auto Run = [&](ZRAIEntity::Node node) {
    ai.m_bResult = false;
    ai.startRoutine((ai.*node)(), "node");
    h.step();
    return ai.m_bResult;
  };
  // A missing UDP manager counts as not connected, just like one that exists with m_bConnected
  // false, as checked below.
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Connected));  // no UDP manager
  EXPECT_TRUE(Run(&ZRAIEntity::Func_DontConnected));
  ZRUdpManager& udp = SceneObject::create("ZRUdpManager", root.get())->addComponent<ZRUdpManager>();
  EXPECT_FALSE(Run(&ZRAIEntity::Func_Connected));
  udp.m_bConnected = true;
  EXPECT_TRUE(Run(&ZRAIEntity::Func_Connected));
  EXPECT_FALSE(Run(&ZRAIEntity::Func_DontConnected));
}

}  // namespace
