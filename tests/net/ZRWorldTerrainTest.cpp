// The multiplayer terrain through the connection: the face's edits become "UserBlockDBManager"
// requests once logged in, the terrain pushes reach the face in play, and a mined face's counts
// reach the profile and the server.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeSocketTransport.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// Exercises the multiplayer terrain in both directions over a fake transport: local removals leave
// as batched requests, and framed pushes fed to the link change the face. The tests set the global
// mode and login state, edit the face or call OnReceive, step the clock, and then read the wire,
// the cells or the collected notices. Edits wait in the face while the link is not in a world, so
// the order of login, leaving and re-entry decides what is sent. The last test follows a mined
// face's counts into the profile and out to the server.
constexpr int STONE = 4;

// Members initialise in order, so the harness registers the component types before any object is
// created. The manager objects hang under one root, where the profile points at the ship and the
// map at the face.
struct Terrain : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();
  std::vector<std::string> toasts;

  Terrain() {
    link.SetTransport(wire);
    hero.m_nID = 7;
    profile.m_gHero = &hero;
    map.m_kSelectMap = &face;
    face.CreateMap(1, 256);
    // The callback captures this fixture, so the destructor has to clear it before the toast list
    // is gone.
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { toasts.push_back(s); };
  }
  ~Terrain() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::m_nMultiRoomNumber = 1;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }
  // Does not step the clock, so a test must advance enough frames itself before reading; the
  // record is emptied on each call.
  std::vector<Json> Sent() {
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) got.push_back(Unframe(f));
    wire->sent.clear();
    return got;
  }
};

TEST_F(Terrain, EditsGoOutAsOneRequestPerTenthOfASecondOnceLoggedIn) {
  ZRGlobal::g_bSingleGame = false;
  ZRGlobal::m_nMultiRoomNumber = 12;
  // The cells are filled first so that the removals below act on existing blocks.
  face.SetBlock(5, 6, 7, STONE);
  face.SetBlock(5, 6, 8, STONE);
  face.Select();
  face.AddDelBlock(5, 6, 7);
  h.stepSeconds(0.3f);
  EXPECT_TRUE(Sent().empty());  // not logged in: kept
  EXPECT_FALSE(link.SendUserBlock({}));

  link.m_bLogined = true;
  face.AddDelBlock(5, 6, 8);
  h.stepSeconds(0.2f);
  const std::vector<Json> got = Sent();
  // The edit kept from before the login and the new one share a single request, in the order they
  // were made.
  ASSERT_EQ(got.size(), 1u);
  const Json expected = {{"CT", 1},
                         {"File", "./file/UserBlockDBManager"},
                         {"BlockArray", Json::array({Json{{"x", 5}, {"y", 6}, {"z", 7}, {"block", 128}},
                                                     Json{{"x", 5}, {"y", 6}, {"z", 8}, {"block", 128}}})},
                         {"roomnumber", 12}};
  EXPECT_EQ(got[0], expected);
  // With sorted keys BlockArray would come first, so this holds only if insertion order is kept.
  EXPECT_EQ(got[0].begin().key(), "CT");  // fields in the order the server script reads them

  // Once the ship has left the world (it died, or the play ended) the server takes no edit: the
  // face keeps them until the next entry.
  link.SendWorldClose();
  h.step(2);
  // Draining here keeps the leave message out of the emptiness check below.
  const std::vector<Json> leave = Sent();
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0]["CT"], 2);
  face.SetBlock(5, 6, 9, STONE);
  face.AddDelBlock(5, 6, 9);
  h.stepSeconds(0.3f);
  EXPECT_TRUE(Sent().empty());
  // A non-empty list is refused as well, although the link is still logged in.
  EXPECT_FALSE(link.SendUserBlock({ZRStruct::MAPBLOCK{}}));
  link.ConnectWorld(12, nullptr, "");
  h.stepSeconds(0.2f);
  std::vector<Json> edits;
  // Entering the world may send messages of its own, so only the block requests are picked out.
  for (const Json& j : Sent()) {
    if (j.value("File", "") == "./file/UserBlockDBManager") edits.push_back(j);
  }
  ASSERT_EQ(edits.size(), 1u);
  // Only the edit made while away arrives; the two sent earlier are not repeated.
  EXPECT_EQ(edits[0]["BlockArray"], Json::array({Json{{"x", 5}, {"y", 6}, {"z", 9}, {"block", 128}}}));
}

TEST_F(Terrain, TerrainPushesReachTheFaceInPlay) {
  // The table must reach past index 73, because the restore looks its byte up as an item number.
  data.m_kGItemdata.resize(100);
  data.m_kGItemdata[73].nblock = STONE;
  face.SetBlock(0, 3, 1, STONE);
  // One byte per cell with 64 heights per column, so cell (0, y, z) lies at z * 64 + y, and (0, 3,
  // 1) at 67.
  engine::Bytes restore(64 * 2, 0);
  restore[3] = 73;           // cell (0, 3, 0) gets the block of item 73
  restore[64 + 3] = 0x80;    // cell (0, 3, 1) is emptied
  int handled = 0;
  // The restore push also carries a Func, so one message has to reach both this reply handler and
  // the terrain code.
  link.m_FuctionList["Reply5"] = [&](const Json&) { ++handled; };
  link.OnReceive(Frame(Json{{"Func", "Reply5"}, {"Msg", "RestoreBlockMap"}, {"BlockBuffer", Json::binary(restore)}}));
  link.OnReceive(Frame(Json{{"Msg", "ReceveDelBlock"}, {"blocks", Json::array({Json{{"x", 9}, {"y", 4}, {"z", 9}, {"block", 5}}})}}));
  link.OnReceive(Frame(Json{{"Msg", "NoSuchPush"}}));
  link.OnReceive(Frame(Json{{"Msg", "NoSuchPush"}}));
  h.step(4);  // one frame each
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(toasts, (std::vector<std::string>{"맵이 복원 중입니다!"}));
  EXPECT_EQ(face.GetBlock(0, 3, 0), STONE);
  EXPECT_EQ(face.GetBlock(0, 3, 1), 0);
  // The block number in this push is stored as it is, while the restored byte 73 became STONE
  // through the item table.
  EXPECT_EQ(face.GetBlock(9, 4, 9), 5);
  // Two unknown pushes give one warning, so a repeated name does not flood the log.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "\"NoSuchPush\" has no handler"), 1);
}

TEST_F(Terrain, AMinedFacesCountsReachTheProfileAndTheServer) {
  // The service hooks are static and shared by all faces, so they are copied here and put back at
  // the end.
  ZRFaceMap::Services saved = ZRFaceMap::g_kServices;
  ZRFaceMap::g_kServices.GetStageID = [] { return std::optional<int>(5); };
  ZRFaceMap::g_kServices.GetWType = [] { return 1; };
  link.m_bLogined = true;
  face.CreateDelBuffer();
  face.m_nTotalCount = 10;
  // Heights 2 to 9 make eight mined cells against the total of 10 set above.
  for (int y = 2; y < 10; ++y) {
    face.SetBlock(1, y, 1, STONE);
    face.DelGameData(1, y, 1);
  }
  profile.m_nStageNumber = 5;
  face.SaveDelData();
  EXPECT_EQ(profile.GetTotal(5), 10);
  EXPECT_EQ(profile.GetAdd(5), 8);
  // Eight of ten is enough to count as cleared, so the flag does not wait for the last block.
  EXPECT_TRUE(ZRGlobal::g_bMapClear);
  // The file name joins the ship's number 7 and the stage 5.
  EXPECT_EQ(face.GetDelFilePath(), (ZRLib::GetPersistentDataPath() / "7_5").string());
  h.step(2);
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["File"], "./file/SaveMapData");
  EXPECT_EQ(got[0]["add"], 8);
  ZRFaceMap::g_kServices = saved;
  // The fixture's destructor does not reset this global flag, so the test does.
  ZRGlobal::g_bMapClear = false;
}

}  // namespace
