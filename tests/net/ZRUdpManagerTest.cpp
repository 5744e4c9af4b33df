// The position link: the datagram bytes, the receive port, what the receiver takes from whom,
// the per-frame apply, the send rate of the player's ship, closing, and a round trip through
// the loopback relay with a simulated player.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/udp_socket.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "net/register_types.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/udp/ZRUserData.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/register_types.hpp"
#include "blockworld/register_types.hpp"
#include "tests/net/DatagramSink.hpp"
#include "tests/support/loopback/loopback_servers.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"
#include "tests/support/loopback/simulated_peer.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Bytes;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// A ship or unit that remembers the positions handed to it.
class Receiver : public ZRObject {
 public:
  // One entry per applied datagram, in order, so tests can count deliveries as well as compare
  // positions.
  std::vector<std::pair<Vec3, float>> got;
  // Notes the call and then passes it on, so the base class still moves the object and its
  // transform can be checked too.
  void CopyTransPos(const Vec3& vPos, float fYaw) override {
    got.emplace_back(vPos, fYaw);
    ZRObject::CopyTransPos(vPos, fYaw);
  }
};

// Returns a resizable buffer so that tests can lengthen or shorten it. The room byte comes from
// ZRGlobal::m_nMultiRoomNumber at the time of the call, so set the room first.
Bytes Datagram(std::int32_t nID, const Vec3& at = {10, 20, 30}, float yaw = 90) {
  const std::array<std::uint8_t, 11> d = ZRUdpManager::MakeMoveData(nID, at, yaw);
  return Bytes(d.begin(), d.end());
}

// Builds the managers a position datagram passes through, with one target of each kind: the
// player's own ship, a remote player in the user list and a unit in the turret list. The game
// mode, room and service hooks are static, so the destructor restores them.
struct UdpLink : ::testing::Test {
  static constexpr std::int32_t kMe = 7;
  static constexpr std::int32_t kRemote = 2001;
  // Lies outside the range of players' ids, so it normally names a unit.
  static constexpr std::int32_t kUnit = 10000001;

  // Declared first so that the component types are registered before the members below create
  // their objects, and so that the harness is destroyed after them.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRTurretManager& units = SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
  ZRUserManager& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  ZRUdpManager& udp = SceneObject::create("ZRUdpManager", root.get())->addComponent<ZRUdpManager>();
  ZRHero& hero = SceneObject::create("Hero")->addComponent<ZRHero>();
  Receiver& remote = SceneObject::create("Remote")->addComponent<Receiver>();
  Receiver& unit = SceneObject::create("Unit")->addComponent<Receiver>();

  UdpLink() {
    hero.m_nID = kMe;
    profile.m_gHero = &hero;
    remote.m_nID = kRemote;
    users.m_kList[kRemote] = &remote;
    unit.m_nID = kUnit;
    ZRTurretManager::TURRETINFO info;
    info.m_nNumber = kUnit;
    info.kTurret = &unit.object();
    units.m_kTurretlist.tryAdd(kUnit, info);
    // In single play StartUDP() does nothing, and no datagram would be applied.
    ZRGlobal::g_bSingleGame = false;
    udp.m_nReceivePort = 0;  // any free port, not the settings' one
  }
  ~UdpLink() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::m_nMultiRoomNumber = 1;
    ZRUdpManager::g_kServices = {};
  }
  // The relay as the receiver sees it, without a socket.
  void FakeRelay() { udp.m_kUDP.serverEndpoint = {"127.0.0.1", 40000}; }
  // Uses the same host and port as FakeRelay(), because the receiver drops whatever comes from
  // another source. The queue is filled directly, so no socket or thread is involved.
  void FromRelay(Bytes d) { udp.m_kUDP.QueueMessage(std::move(d), "127.0.0.1", 40000); }
};

TEST(UdpDatagram, BytesAndTheirReadingFollowTheLayout) {
  struct Case {
    Vec3 at;
    float yaw;
    std::array<std::uint8_t, 6> bytes5to10;
    Vec3 readAt;
    float readYaw;
  };
  // After room and id come x, z, y and yaw. x and z take a whole byte and a fraction in 255ths:
  // 12.5 gives 12 and 127, read back as 12.498. y is scaled so that 100 is 255; 101 gives 257,
  // which wraps to 1 and reads as 0.392. Yaw spreads 360 degrees over 255 steps: -90 is taken as
  // 270, stored as 191 and read as 269.65.
  const std::vector<Case> cases = {
      {{12.5f, 0, 0}, 0, {12, 127, 0, 0, 0, 0}, {12.498f, 0, 0}, 0},
      {{0, 101, 0}, 0, {0, 0, 0, 0, 1, 0}, {0, 0.392f, 0}, 0},  // 257 wraps to 1
      {{0, 0, 0}, -90, {0, 0, 0, 0, 0, 191}, {0, 0, 0}, 269.65f},
      {{0, 0, 0}, 359.9f, {0, 0, 0, 0, 0, 254}, {0, 0, 0}, 358.59f},
      {{255.996f, 100, 17.5f}, 0, {255, 253, 17, 127, 255, 0}, {255.992f, 100, 17.498f}, 0},
  };
  // 258 is 256 + 2, so only the 2 fits into the room byte.
  ZRGlobal::m_nMultiRoomNumber = 258;
  for (const Case& c : cases) {
    const Bytes d = Datagram(0x01020304, c.at, c.yaw);
    EXPECT_EQ(d[0], 2) << "the room's low 8 bits";
    EXPECT_EQ((std::vector<std::uint8_t>(d.begin() + 1, d.begin() + 5)), (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ((std::vector<std::uint8_t>(d.begin() + 5, d.end())),
              (std::vector<std::uint8_t>(c.bytes5to10.begin(), c.bytes5to10.end())));
    ZRUdpManager::MoveData read;
    ASSERT_TRUE(ZRUdpManager::ReadMoveData(d, read));
    EXPECT_EQ(read.m_nID, 0x01020304);
    EXPECT_NEAR(read.m_vPos.x, c.readAt.x, 0.001);
    EXPECT_NEAR(read.m_vPos.y, c.readAt.y, 0.001);
    EXPECT_NEAR(read.m_vPos.z, c.readAt.z, 0.001);
    EXPECT_NEAR(read.m_fYaw, c.readYaw, 0.01);
  }
  // These plain tests have no fixture to restore the room, so it is put back by hand.
  ZRGlobal::m_nMultiRoomNumber = 1;
  // A negative id has to keep its sign through the four id bytes.
  Bytes d = Datagram(-2);
  ZRUdpManager::MoveData read;
  ASSERT_TRUE(ZRUdpManager::ReadMoveData(d, read));
  EXPECT_EQ(read.m_nID, -2);
  // The length must match exactly: first 12 bytes are refused, then 10.
  d.push_back(0);
  EXPECT_FALSE(ZRUdpManager::ReadMoveData(d, read));
  d.resize(10);
  EXPECT_FALSE(ZRUdpManager::ReadMoveData(d, read));
}

TEST(UdpDatagram, TheStateRecordRoundTripsIn24LittleEndianBytes) {
  ZRUserData a;
  a.m_nID = 0x01020304;
  a.m_fX = 12.5f;
  a.m_fY = -3;
  a.m_fZ = 255.75f;
  a.m_fYaw = 90;
  a.m_fHP = 1;
  const Bytes bytes = a.Write();
  ASSERT_EQ(bytes.size(), ZRUserData::kSize);
  // The id comes first, low byte first, followed by x: 12.5 as a float is 0x41480000, hence 00 00
  // 48 41.
  EXPECT_EQ((Bytes(bytes.begin(), bytes.begin() + 8)), (Bytes{4, 3, 2, 1, 0x00, 0x00, 0x48, 0x41}));
  ZRUserData b;
  ASSERT_TRUE(b.Read(bytes));
  EXPECT_EQ(b.Write(), bytes);
  ZRUserData c;
  c.Copy(b);
  EXPECT_EQ(c.m_fZ, 255.75f);
  // One byte short of the 24. The length has to be checked before a field is written, or the id
  // below would already have changed.
  EXPECT_FALSE(c.Read(engine::ByteView(bytes).first(23)));
  EXPECT_EQ(c.m_nID, a.m_nID) << "a short record changes nothing";
}

TEST_F(UdpLink, TestModeListensOnThePortOfThePlayersId) {
  EXPECT_EQ(udp.m_nSendPort, ZRNetSettings{}.m_nUdpSendPort) << "a port left at 0 takes the settings' one";
  hero.m_nID = 123456;
  udp.m_szUDPIP = "127.0.0.1";
  udp.m_nSendPort = 40000;
  udp.Connect();  // not a test build: the scene's port (any free one)
  EXPECT_EQ(udp.m_nReceivePort, 0);
  ASSERT_NE(udp.m_kUDP.m_kudpClient, nullptr);

  // Set only after the first Connect(), so the same manager shows both choices of port.
  ZRUdpManager::g_kServices.IsTestmode = [] { return true; };
  udp.Connect();
  // 10000 plus the last four digits of the id 123456, which are 3456.
  EXPECT_EQ(udp.m_nReceivePort, 13456);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "UDP 테스트모드 !"), 1);
  // The port is fixed by the id and may be in use on the machine running the test; then there is
  // no client to ask, and the port number chosen above is check enough.
  if (udp.m_kUDP.m_kudpClient != nullptr) {
    EXPECT_EQ(udp.m_kUDP.m_kudpClient->localPort(), 13456);
  }

  // A port already taken: the failure text, and no client.
  engine::net::UdpSocket taken;
  // Port 0 lets the system pick a free one. The socket keeps it for the rest of the test, so the
  // manager's own bind must fail.
  ASSERT_TRUE(taken.bind(0));
  const std::string text = udp.m_kUDP.StartConnection("127.0.0.1", 40000, taken.localPort());
  EXPECT_EQ(text.rfind("Failed to listen for UDP at port " + std::to_string(taken.localPort()) + ": ", 0), 0u) << text;
  // With a five-digit port the fixed part of the text is exactly 40 characters long, so a longer
  // text must carry the reason.
  EXPECT_GT(text.size(), 40u) << "the failure's message follows";
  EXPECT_EQ(udp.m_kUDP.m_kudpClient, nullptr);
  // Above 65535, the highest port. It has to be refused and not cut to 16 bits, which would listen
  // on 4464.
  EXPECT_EQ(udp.m_kUDP.StartConnection("127.0.0.1", 40000, 70000).rfind("Failed to listen", 0), 0u);
}

TEST_F(UdpLink, OnlyElevenByteDatagramsFromTheRelayReachTheObjectsTheyName) {
  FakeRelay();
  udp.StartUDP();
  FromRelay(Datagram(kRemote, {10, 20, 30}, 90));
  FromRelay(Datagram(kUnit, {40, 50, 60}, 180));
  FromRelay(Datagram(kMe));    // the own id
  FromRelay(Datagram(4242));   // nobody
  Bytes ten = Datagram(kRemote);
  ten.pop_back();
  Bytes twelve = Datagram(kRemote);
  twelve.push_back(0);
  FromRelay(ten);
  FromRelay(twelve);
  // Two from one wrong source and one from another: three foreign datagrams but only two sources.
  udp.m_kUDP.QueueMessage(Datagram(kRemote), "127.0.0.1", 40001);  // another port
  udp.m_kUDP.QueueMessage(Datagram(kRemote), "127.0.0.1", 40001);
  udp.m_kUDP.QueueMessage(Datagram(kRemote), "10.0.0.9", 40000);   // another host
  h.step();

  ASSERT_EQ(remote.got.size(), 1u);
  EXPECT_NEAR(remote.got[0].first.x, 10, 0.01);
  // Yaw is stored in steps of about 1.41 degrees and rounded down: 90 becomes 63 and reads as
  // 88.94, hence the wide tolerance.
  EXPECT_NEAR(remote.got[0].second, 90, 1.5);
  ASSERT_EQ(unit.got.size(), 1u);
  EXPECT_NEAR(unit.got[0].first.z, 60, 0.01);
  // Compared with the received height and not with 50, because the height loses precision on the
  // way: 50 is stored as 127 and reads as 49.8.
  EXPECT_EQ(unit.transform().position().y, unit.got[0].first.y) << "a unit is placed at once";
  EXPECT_EQ(hero.GetPosition(), Vec3::zero());
  // The own id and the unknown 4242. Both passed the checks on source and length and were dropped
  // only when their target was looked up.
  EXPECT_EQ(udp.m_nDroppedID, 2u);
  const ZRUDP::Counts counts = udp.m_kUDP.GetCounts();
  EXPECT_EQ(counts.m_nLength, 2u);
  EXPECT_EQ(counts.m_nForeign, 3u);
  // Five datagrams were refused but three lines logged: one for the relay's two wrong lengths and
  // one for each foreign source.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRUDP: dropped a datagram"), 3)
      << "one line per source";

  // A user is looked for before the units.
  Receiver& both = SceneObject::create("Both")->addComponent<Receiver>();
  // The same id now stands in both lists; the unit's count staying at 1 shows that the user list
  // wins.
  users.m_kList[kUnit] = &both;
  FromRelay(Datagram(kUnit));
  h.step();
  EXPECT_EQ(both.got.size(), 1u);
  EXPECT_EQ(unit.got.size(), 1u);
}

TEST_F(UdpLink, TheQueueKeepsTheNewest1024AndIdleDatagramsWaitForTheStart) {
  FakeRelay();
  // Six more than the queue holds. x carries the index modulo 200, which keeps it within its one
  // whole byte and shows later which datagrams survived.
  for (int i = 0; i < 1030; ++i) FromRelay(Datagram(kRemote, {static_cast<float>(i % 200), 20, 30}, 0));
  h.step(3);
  EXPECT_TRUE(remote.got.empty()) << "idle: nothing applied";
  ZRGlobal::g_bSingleGame = true;
  udp.StartUDP();
  h.step();
  EXPECT_TRUE(remote.got.empty()) << "single play starts nothing";

  ZRGlobal::g_bSingleGame = false;
  // The refused start in single play left the queue as it was, so this one finds all 1024 waiting
  // and applies them in one frame.
  udp.StartUDP();
  h.step();
  ASSERT_EQ(remote.got.size(), 1024u) << "applied at once after the start";
  EXPECT_NEAR(remote.got.front().first.x, 6, 0.01) << "the six oldest were dropped";
  // The last index, 1029, leaves 29 after the modulo.
  EXPECT_NEAR(remote.got.back().first.x, 1029 % 200, 0.01);
  EXPECT_EQ(udp.m_kUDP.GetCounts().m_nOverflow, 6u);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "6 older datagrams dropped"), 1);
}

TEST_F(UdpLink, TheShipIsSentOnlyWhenItMovesAtMostTenTimesASecondUntilTheClose) {
  DatagramSink relay;
  udp.m_szUDPIP = "127.0.0.1";
  udp.m_nSendPort = relay.port();
  udp.Connect();
  ASSERT_NE(udp.m_kUDP.m_kudpClient, nullptr);
  ZRGlobal::m_nMultiRoomNumber = 3;
  hero.transform().setPosition({10, 20, 30});
  // Called for its side effect. The jump to the start position would otherwise count as a move and
  // be sent during the standing phase.
  hero.IsMoved();  // the check values as they stand

  udp.StartUDP();
  h.step(60);
  EXPECT_TRUE(relay.Take(udp.m_kUDP).empty()) << "standing still";

  // Moves a little in every frame, so the rate limit alone decides how many datagrams go out. The
  // bounds of 8 to 10 take these sixty frames as about one second.
  for (int i = 0; i < 60; ++i) {
    hero.transform().setPosition({10 + 0.05f * static_cast<float>(i), 20, 30});
    h.step();
  }
  const std::vector<Bytes> moving = relay.Take(udp.m_kUDP);
  EXPECT_GE(moving.size(), 8u);
  EXPECT_LE(moving.size(), 10u);
  ASSERT_FALSE(moving.empty());
  ZRUdpManager::MoveData first;
  ASSERT_TRUE(ZRUdpManager::ReadMoveData(moving[0], first));
  EXPECT_EQ(moving[0][0], 3);
  EXPECT_EQ(first.m_nID, kMe);

  // Turning alone counts as moving.
  hero.SetYaw(45);
  // Long enough for a second send to show up; the ship stands still after the turn, so exactly one
  // is due.
  h.step(12);
  EXPECT_EQ(relay.Take(udp.m_kUDP).size(), 1u);

  // The close stops the sender and forgets the units' owners.
  owners.AddOwnerList(kUnit, kMe);
  udp.CloseUDP();
  EXPECT_FALSE(udp.m_bConnected);
  EXPECT_TRUE(owners.m_kOwnerList.empty());
  for (int i = 0; i < 30; ++i) {
    hero.transform().setPosition({50, 20, static_cast<float>(i)});
    h.step();
  }
  EXPECT_TRUE(relay.Take(udp.m_kUDP).empty());
  // Units are sent by an explicit call and not by the ship's sender, so the close has to stop this
  // path separately.
  udp.SendMoveData(kUnit, {1, 2, 3}, 0);
  EXPECT_TRUE(relay.Take(udp.m_kUDP).empty()) << "a unit's step is not sent either";
}

TEST_F(UdpLink, TheCloseJoinsTheReceiverAndFreesThePort) {
  ASSERT_EQ(udp.m_kUDP.StartConnection("127.0.0.1", 40000, 0), "ok!");
  ASSERT_TRUE(udp.m_kUDP.m_bthreadRunning);
  // Read now, because the client is gone once Close() returns.
  const std::uint16_t port = udp.m_kUDP.m_kudpClient->localPort();
  // Closing on a second thread lets the test put a time limit on the join with the receiver.
  std::future<void> closed = std::async(std::launch::async, [&] { udp.m_kUDP.Close(); });
  ASSERT_EQ(closed.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the receiver did not stop";
  EXPECT_FALSE(udp.m_kUDP.m_bthreadRunning);
  EXPECT_EQ(udp.m_kUDP.m_kudpClient, nullptr);
  engine::net::UdpSocket again;
  EXPECT_TRUE(again.bind(port)) << "the socket was closed";
  udp.m_kUDP.Send(Datagram(kMe));  // no client: nothing
}

TEST_F(UdpLink, ARelayWithoutAnAddressIsLoggedOnceAndNothingIsSentOrTaken) {
  ASSERT_EQ(udp.m_kUDP.StartConnection("", 40000, 0), "ok!");
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "has no IPv4 endpoint"), 1);
  udp.StartUDP();
  // The ship moves in every frame, so the sender has something to send each time its turn comes;
  // only the missing endpoint holds it back.
  for (int i = 0; i < 30; ++i) {
    hero.transform().setPosition({1, 2, static_cast<float>(i)});
    h.step();
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "has no IPv4 endpoint"), 1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "UdpSocket"), 0) << "no send was tried";
  // While the relay has no endpoint, no source can count as the relay, so even a well-formed
  // datagram is left alone.
  udp.m_kUDP.QueueMessage(Datagram(kRemote), "", 0);
  h.step();
  EXPECT_TRUE(remote.got.empty());
}

TEST_F(UdpLink, ARoundTripThroughTheRelayWithASimulatedPlayer) {
  using namespace testsupport::loopback;
  const Doc file = Doc::parse(R"({"peers": [{"name": "Pilot", "id": 2001, "room": 5, "intervalMs": 20,
      "path": [{"x": 100.5, "y": 40, "z": 120, "yaw": 90}, {"x": 101, "y": 40, "z": 121, "yaw": 180}]}]})");
  std::string error;
  std::optional<Scenario> scenario = Scenario::parse(file, error);
  ASSERT_TRUE(scenario) << error;
  LoopbackOptions options;
  options.scenario = std::move(*scenario);
  // Makes the login below receive the hero's own id, so that the relay recognises the hero's
  // datagrams.
  options.firstUserId = kMe;
  std::unique_ptr<LoopbackServers> servers = LoopbackServers::create(std::move(options), error);
  ASSERT_TRUE(servers) << error;
  // The servers own the peer, so this reference must not be used after they are gone.
  SimulatedPeer& pilot = *servers->peers().at(0);
  // The relay passes the id of a player logged in on the game server only.
  RawFrameClient login(servers->ports().game);
  // The server speaks first; its opening document must be read off before the login's reply can
  // be.
  ASSERT_TRUE(login.readDoc());
  ASSERT_TRUE(login.sendDoc(Doc{{"File", "./file/login"}, {"Type", "Guest"}, {"Name", "Guest_me"}, {"Pass", "pass"},
                                {"Func", "LoginResult2"}}));
  const std::optional<Doc> reply = login.readDoc();
  ASSERT_TRUE(reply && (*reply)["UserData"]["_id"] == kMe) << (reply ? reply->dump() : "no login reply");
  ZRUser& ship = SceneObject::create("Pilot")->addComponent<ZRUser>();
  ship.m_nID = kRemote;
  // Replaces the fixture's recording receiver under this id with a real user ship, whose move
  // target the test watches.
  users.m_kList[kRemote] = &ship;

  // The same room as the peer's in the scenario, so the two can see each other's positions.
  ZRGlobal::m_nMultiRoomNumber = 5;
  udp.m_szUDPIP = "127.0.0.1";
  udp.m_nSendPort = servers->ports().udp;
  udp.Connect();
  udp.StartUDP();
  // Moves the hero in each pass so that there is something to send, and stops once the peer's
  // first position arrives or after 500 tries.
  for (int i = 0; i < 500 && ship.m_vMovePos == Vec3::zero(); ++i) {
    hero.transform().setPosition({50, 20, 10 + 0.1f * static_cast<float>(i)});
    h.step();
    // The peer and the relay run in real time while the harness steps its own clock, so they need
    // a real pause to get their datagrams through.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(ship.m_vMovePos, Vec3::zero()) << "no datagram of the peer arrived";
  const Vec3 at = ship.m_vMovePos;
  // The first datagram to arrive may hold either point of the path: 100.5 reads as 100.498, while
  // 101 has no fraction and reads exactly.
  EXPECT_TRUE(std::abs(at.x - 100.498f) < 0.01f || std::abs(at.x - 101) < 0.01f) << at.x;
  // One height step is 100/255, about 0.392, so this allows for a loss of one step.
  EXPECT_NEAR(at.y, 40, 0.4);

  ASSERT_TRUE(pilot.waitForReceived(1));
  const std::vector<DecodedPosition> seen = pilot.received();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].id, kMe);
  EXPECT_NEAR(seen[0].at.x, 50, 0.01);
  EXPECT_EQ(udp.m_kUDP.GetCounts().m_nForeign, 0u);
  // Stops the sender first, then joins the receiver, while the relay it talks to is still running.
  udp.CloseUDP();
  udp.m_kUDP.Close();
}

}  // namespace
