// The play page in the multiplayer world without a server: the world reply's owners, players,
// bots and removed blocks, the face load and the set-up that follows it, the invincible start,
// the kill counter and the end of the play.
#include "shell/GamePlay.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/codec/bson.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "WorldFace.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/register_types.hpp"
#include "shell/register_types.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/register_types.hpp"
#include "world/object/ZRPower.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"
#include "engine/ui/text.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "shell/Space_Map.hpp"
#include "ui/popups/NoticeMessage.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Fixture for the page with its managers built by hand and no server. Member order matters: the
// harness comes first, so it is constructed before anything that needs a runtime and destroyed
// only after `root` has been released. The raw pointers merely observe components whose objects
// the scene holds.
struct WorldPage : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes}}};
  engine::Ref<SceneObject> root;
  ZRMapManager* map = nullptr;
  ZRFaceMap* face = nullptr;
  ZRUserManager* users = nullptr;
  ZRAIOwnerManager* owners = nullptr;
  ZRDebugManager* debug = nullptr;
  GamePlay* page = nullptr;

  // Each manager is an object of its own under `root`. The face has to be the map's selected one
  // before a reply is handed over, and the two templates are what remote players and bots are made
  // from.
  WorldPage() {
    root = SceneObject::create("ZRMainGame");
    SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    debug = &SceneObject::create("ZRDebugManager", root.get())->addComponent<ZRDebugManager>();
    map = &SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
    face = &SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
    map->m_kSelectMap = face;
    users = &SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
    owners = &SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
    users->m_gUserTemplate = Prototype<ZRUser>("User");
    users->m_gFakeUserTemplate = Prototype<ZRFakeUser>("FakeUser");
    page = &SceneObject::create("GamePlay")->addComponent<GamePlay>();
  }
  // These are statics shared by the whole process, so whatever a test switched or hooked would
  // carry over into the next one. The replaced hooks capture locals of the test body, which are
  // already gone here, so the saved ones have to go back in.
  ~WorldPage() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bWarmode = false;
    ZRSocketManager::g_kServices.CheckUpdate = savedMission;
    ZRFakeUser::g_kServices = savedPopup;
  }
  // Members initialise in declaration order, so both copies are taken after the harness has run
  // the registrations and before the constructor body or a test can replace a hook.
  const decltype(ZRSocketManager::g_kServices.CheckUpdate) savedMission = ZRSocketManager::g_kServices.CheckUpdate;
  const ZRFakeUser::Services savedPopup = ZRFakeUser::g_kServices;

  template <class T>
  std::shared_ptr<engine::Template> Prototype(const char* name) {
    return shelltest::Prototype<T>(*root, name);
  }

  // Writes the face under the id the page itself reports for the multiplayer world. Call it before
  // handing over a reply, since the reply starts the load that needs the face.
  void PutWorldFace() { shelltest::WriteWorldFace(h.content, GamePlay::GetMultiID()); }
  // Looks at the condition before each frame, so one that already holds steps nothing. It is asked
  // once more for the result, so it must have no side effects. After `maxFrames` frames it gives
  // up and returns false, which turns a load that never ends into a failed test instead of a hang.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !pred(); ++i) h.step();
    return pred();
  }
};

TEST_F(WorldPage, TheWorldReplyRegistersOwnersPlayersAndBotsThatOutlastTheFaceLoad) {
  PutWorldFace();
  ZRGlobal::g_bSingleGame = false;
  // "Ai" and "Owner" are paired by position, and ids may come as numbers or as strings. Here
  // 10000001 goes with 2002 and 10000003 with the string "2003", which is read as 2003.
  const Json reply{
      {"Ai", Json::array({10000001, "10000002", 10000003, 10000004})},
      // Unit 2 has owner 0 (none); unit 4 has no owner entry at all.
      {"Owner", Json::array({2002, 0, "2003"})},
      {"UserList", Json::array({Json{{"Id", 2002}, {"NHP", 80}, {"HP", 100}, {"X", 40}, {"Y", 60}, {"Z", 50}, {"Facker", 0}},
                                Json{{"Id", 2003}, {"NHP", 300}, {"HP", 300}, {"X", 70}, {"Y", 60}, {"Z", 90}, {"Facker", 1}},
                                Json("not a player")})},
  };
  page->ReceiveWorldData(reply);
  EXPECT_EQ(page->m_nWType, GamePlay::WTYPE::MULTI);

  // Of four units two remain: an owner of 0 and a missing owner both leave the unit out of the
  // list instead of storing a zero.
  EXPECT_EQ(owners->m_kOwnerList, (std::map<std::int32_t, std::int32_t>{{10000001, 2002}, {10000003, 2003}}));
  ZRObject* remote = users->GetUser(2002);
  ZRObject* bot = users->GetUser(2003);
  ASSERT_NE(remote, nullptr);
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(dynamic_cast<ZRFakeUser*>(remote), nullptr);  // Facker 0: a remote player
  EXPECT_NE(dynamic_cast<ZRFakeUser*>(bot), nullptr);     // Facker 1: a bot
  // The third entry of the user list is a string, not an object; it is passed over without
  // spoiling the two valid ones.
  EXPECT_EQ(users->m_kList.size(), 2u);

  // The set-up waits for the face; the registrations stay through its load.
  EXPECT_FALSE(page->m_bStarted);
  EXPECT_FALSE(OptionDlg::g_kServices.IsGamePlay());  // the page exists but is not open
  ASSERT_TRUE(StepUntil([&] { return page->m_bStarted; }));
  EXPECT_TRUE(OptionDlg::g_kServices.IsGamePlay());
  EXPECT_TRUE(face->IsLoadEndTask());
  EXPECT_FALSE(face->IsLoadFailed());
  // Compares with the pointers taken before the load: the very same ship objects must survive, not
  // new ones made under the same ids.
  EXPECT_EQ(users->GetUser(2002), remote);
  EXPECT_EQ(users->GetUser(2003), bot);
  EXPECT_EQ(owners->m_kOwnerList.size(), 2u);
  EXPECT_EQ(page->m_nMaxTime, ZRGlobal::MULTI_TIME);
  EXPECT_TRUE(page->IsShow());
  EXPECT_TRUE(page->IsMultiPlay());
  EXPECT_TRUE(ZRSocketManager::g_kServices.IsMultiPlay());

  // Leaving: single play again, the remote ships gone, and the shared world's removed cells are
  // not saved as the current stage's.
  page->GoStage();
  EXPECT_FALSE(page->IsShow());
  EXPECT_FALSE(page->m_bStarted);
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);
  EXPECT_TRUE(users->m_kList.empty());
  EXPECT_FALSE(std::filesystem::exists(face->GetDelFilePath()));
}

TEST_F(WorldPage, WorldReplyPlayersWhereNoFaceCanHoldThemAreSkipped) {
  PutWorldFace();
  ZRGlobal::g_bSingleGame = false;
  auto player = [](int id, int x, int z, int bot) {
    return Json{{"Id", id}, {"NHP", 80}, {"HP", 100}, {"X", x}, {"Y", 60}, {"Z", z}, {"Facker", bot}};
  };
  // Players 2002 and 2003 have one coordinate at the edge of the int range, one in X and one in Z.
  // 2004 at (1100, -200) is merely off this face and stays; 2005 is an ordinary position. A bot
  // and a remote player are among the skipped as well as among the kept, so both kinds go through
  // the check.
  page->ReceiveWorldData(Json{{"UserList", Json::array({player(2002, 2147483647, 50, 1), player(2003, 40, -2147483647, 0),
                                                        player(2004, 1100, -200, 1), player(2005, 40, 50, 0)})}});
  EXPECT_EQ(users->GetUser(2002), nullptr);
  EXPECT_EQ(users->GetUser(2003), nullptr);
  ASSERT_NE(users->GetUser(2004), nullptr);  // off this face, but not past every face
  EXPECT_EQ(users->GetUser(2004)->GetPosition().x, 1100.0f);
  EXPECT_NE(users->GetUser(2005), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside every face; skipped"), 2);
  // The warning must quote the number as it was received. Passed through a float, 2147483647 would
  // turn into 2147483648 and this text would not match.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "stands at (2147483647, 60, 50)"), 1);
}

TEST_F(WorldPage, TheBlockMapMarksRemovedCellsAndItsAbsenceClearsThem) {
  PutWorldFace();
  ZRGlobal::g_bSingleGame = false;
  const std::size_t cells = ZRFaceMap::ServerMapSize();
  engine::Bytes removed(cells, 0);
  // The index runs fastest over an axis of 64, then over one of 256: 7 + 256 * 9 = 2311, times 64
  // is 147904, plus 5 gives cell 147909.
  const std::size_t cell = 5 + 64u * (7u + 256u * 9u);
  removed[cell] = 3;
  // The map travels as one byte per cell, deflated and sent as a binary value. Its size before
  // packing is the face's own server map size.
  page->ReceiveWorldData(Json{{"BlockMap", Json::binary(engine::zlib::deflate(removed))}});
  ASSERT_TRUE(StepUntil([&] { return page->m_bStarted; }));
  EXPECT_TRUE(face->IsDelBlock(cell));
  EXPECT_FALSE(face->IsDelBlock(cell + 1));

  // A later entry without a block map leaves nothing removed.
  page->m_bStarted = false;
  page->ReceiveWorldData(Json{{"UserList", Json::array()}});
  ASSERT_TRUE(StepUntil([&] { return page->m_bStarted; }));
  EXPECT_FALSE(face->IsDelBlock(cell));
}

TEST_F(WorldPage, TwoKillsInOnePushAddTwoButCountTheDailyMissionOnce) {
  std::vector<std::pair<int, int>> missions;
  int popups = 0;
  // Both hooks only record. The fixture's destructor puts the real ones back.
  ZRSocketManager::g_kServices.CheckUpdate = [&](int nType, int nCount) { missions.emplace_back(nType, nCount); };
  ZRFakeUser::g_kServices.ShowMultiWin = [&](const std::function<void()>&) { ++popups; };
  // The first call comes in through the link's world hook with 2 kills, the second goes straight
  // to the page with 1, so the counter reads 2 + 1 = 3. The mission and the popup follow the
  // number of calls instead: two of each, with a mission count of 1 both times.
  ZRSocketManager::g_kWorldServices.MultiKill(2);
  page->MultiKill(1);
  EXPECT_EQ(page->m_nMultiCount(), 3);
  const std::pair<int, int> once{static_cast<int>(ZREnum::DAYMTYPE::MULTI), 1};
  EXPECT_EQ(missions, (std::vector<std::pair<int, int>>{once, once}));
  EXPECT_EQ(popups, 2);
  page->CloseMultiMap();
  EXPECT_EQ(page->m_nMultiCount(), 0);
}

// The page over a logged-in connection to a fake server.
struct WorldPageLinked : WorldPage {
  // Owned by whoever took the client from the factory; this pointer only watches the latest one
  // made.
  engine::net::FakeTcpClient* tcp = nullptr;
  ZRSocketManager* link = nullptr;

  WorldPageLinked() {
    // Has to be installed before Connect, because `tcp` is set only when the factory runs and the
    // next lines use it.
    ZRSocketManager::g_MakeClient = [this]() -> std::unique_ptr<engine::net::TcpClient> {
      auto c = std::make_unique<engine::net::FakeTcpClient>();
      tcp = c.get();
      return c;
    };
    link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
    link->Connect("game.example");
    // EXPECT instead of ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(tcp->deliverConnect(true));
    EXPECT_TRUE(tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}})));
    h.step();
    // Set by hand: no login is exchanged with the fake server, yet the page asks for a room only
    // when logged in.
    link->m_bLogined = true;
  }
  // The factory captures this fixture, so it must not outlive it.
  ~WorldPageLinked() override { ZRSocketManager::g_MakeClient = nullptr; }

  // The world requests sent so far.
  std::vector<Json> World() const {
    // Goes through all frames sent since the connection was made, oldest first, and keeps those
    // addressed to the world manager. The list is never reset, so the sizes the tests expect add
    // up over several entries.
    std::vector<Json> out;
    for (const engine::Bytes& f : tcp->sent()) {
      Json j = Unframe(f);
      if (j.value("File", std::string()) == "./file/WorldManager") out.push_back(std::move(j));
    }
    return out;
  }
  // Answers the last world request.
  void Reply(Json jData) {
    // The reply borrows "Func" from the latest request so that it is taken as that request's
    // answer. A request must therefore have gone out already, which is why the tests step two
    // frames after ShowMulti. A failed ASSERT here leaves only this helper, not the calling test.
    const std::vector<Json> sent = World();
    ASSERT_FALSE(sent.empty());
    jData["Func"] = sent.back()["Func"];
    ASSERT_TRUE(tcp->deliverReceive(Frame(jData)));
    h.step(2);
  }
  // Answers the last world request with bytes no encoder writes: the document's one "@@" swapped
  // for `bytes` (two, not UTF-8) after encoding.
  void ReplyRaw(Json jData, std::string_view bytes) {
    const std::vector<Json> sent = World();
    ASSERT_FALSE(sent.empty());
    jData["Func"] = sent.back()["Func"];
    // The swap happens between encoding and compression, on the plain BSON. Two bytes replace two,
    // so the length fields inside the document stay right.
    engine::Bytes bson = engine::bson::encode(jData, engine::bson::IntWidth::Int64);
    const std::string_view mark = "@@";
    const auto at = std::search(bson.begin(), bson.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bson.end());
    ASSERT_EQ(bytes.size(), 2u);
    std::copy(bytes.begin(), bytes.end(), at);
    const engine::Bytes body = ZRVexalLib::ZRLib::compressByte(bson);
    engine::Bytes frame;
    // Four-byte little-endian length that counts itself as well: a body of 300 bytes gives 304,
    // sent as 30 01 00 00 in hex.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>((body.size() + 4) >> (8 * i)));
    frame.insert(frame.end(), body.begin(), body.end());
    ASSERT_TRUE(tcp->deliverReceive(frame));
    h.step(2);
  }
};

TEST_F(WorldPageLinked, InvincibilityEndsFiveSecondsAfterEnteringWhileTheFaceStillLoads) {
  PutWorldFace();
  // The face's object is inactive, so its meshing never ends and the set-up never comes.
  face->object().setActive(false);
  page->ShowMulti();  // the room request stays unanswered: the world reply is handed over below
  EXPECT_TRUE(debug->m_bMusuk);
  ZRGlobal::g_bSingleGame = false;
  h.stepSeconds(1.0f);
  page->ReceiveWorldData(Json::object());
  // 1.0 + 3.8 = 4.8 s since ShowMulti, still invincible; the next 0.4 s make it 5.2 and end it.
  // Counted from the world reply, only 4.2 s would have passed by then, so this also fixes where
  // the clock starts.
  h.stepSeconds(3.8f);
  EXPECT_TRUE(debug->m_bMusuk);
  EXPECT_FALSE(page->m_bStarted);
  h.stepSeconds(0.4f);
  EXPECT_FALSE(debug->m_bMusuk);
  EXPECT_FALSE(page->m_bStarted);
}

TEST_F(WorldPageLinked, OnlyAnOkRoomReplyJoinsTheRoom) {
  page->ShowMulti();
  h.step(2);
  ASSERT_EQ(World().size(), 1u);
  EXPECT_EQ(World()[0]["CT"], 13);
  EXPECT_EQ(World()[0]["Step"], 1);
  // The refusal carries a room number on purpose: "Result" decides, and the 4 must not be taken
  // over.
  Reply(Json{{"Result", "full"}, {"roomnumber", 4}});
  // Nothing follows: no join, single play again, the page closed.
  EXPECT_EQ(World().size(), 1u);
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);
  EXPECT_FALSE(page->IsShow());
  EXPECT_NE(ZRGlobal::m_nMultiRoomNumber, 4);

  // Not logged in: no room is asked for and the entry ends at once.
  link->m_bLogined = false;
  page->ShowMulti();
  h.step(2);
  EXPECT_EQ(World().size(), 1u);
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);

  link->m_bLogined = true;
  // An "ok" that names no room joins none.
  page->ShowMulti();
  h.step(2);
  Reply(Json{{"Result", "ok"}, {"roomnumber", "none"}});
  // The refused entry and this one asked for a room; the logged-out entry in between sent nothing.
  EXPECT_EQ(World().size(), 2u);
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);

  page->ShowMulti();
  h.step(2);
  Reply(Json{{"Result", "ok"}, {"roomnumber", 4}});
  const std::vector<Json> sent = World();
  // Three room requests, refused, unnamed and granted, and then the join as the fourth, the only
  // one that names a room.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3]["CT"], 1);
  EXPECT_EQ(sent[3]["roomnumber"], 4);
  EXPECT_EQ(ZRGlobal::m_nMultiRoomNumber, 4);
  EXPECT_FALSE(page->IsShow());  // until the world's data has come and its face loaded
}

TEST_F(WorldPageLinked, AnEntryThatGetsNoRoomToastsEndsTheInvincibilityAndShowsTheSpaceMap) {
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  NoticeMessage& toast = SceneObject::create("NoticeMessage", ui.get(), true)->addComponent<NoticeMessage>();
  // No scene content is loaded here, so the toast's label is made and wired by hand for its text
  // to be read back.
  toast.m_Message =
      Ref<engine::ui::Text>(&SceneObject::create("Text", &toast.object(), true)->addComponent<engine::ui::Text>());
  Space_Map& spaceMap = SceneObject::create("Space_Map", ui.get(), true)->addComponent<Space_Map>();
  ZRInvenManager& inven = SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  h.step();
  struct Case {
    const char* szWhy;
    bool bLogin;
    Json jReply;  // null: no reply is awaited
  };
  const Case cases[] = {
      {"refused", true, Json{{"Result", "full"}, {"roomnumber", 4}}},
      {"no room named", true, Json{{"Result", "ok"}, {"roomnumber", 0}}},
      {"logged out", false, Json()},
  };
  for (const Case& c : cases) {
    link->m_bLogined = c.bLogin;
    // Each case starts from the opposite of what it expects: both windows closed, a bomb selected
    // and no inventory callback. What is found afterwards is therefore this entry's doing and not
    // left over from the case before.
    spaceMap.Close();
    toast.Close();
    page->NSelectBomb(2);
    inven.CBUpdateEvent = nullptr;
    page->ShowMulti();
    // The entry's own steps come first, whatever the server says.
    EXPECT_EQ(page->NSelectBomb(), -1) << c.szWhy;
    EXPECT_TRUE(inven.CBUpdateEvent) << c.szWhy;
    EXPECT_FALSE(ZRGlobal::g_bWarmode) << c.szWhy;
    h.step(2);
    // Logged out, the entry has already ended within the two frames above, so the waiting state
    // exists only for the cases that get a reply.
    if (!c.jReply.is_null()) {
      EXPECT_TRUE(debug->m_bMusuk) << c.szWhy;
      EXPECT_FALSE(spaceMap.IsShow()) << c.szWhy;
      Reply(c.jReply);
    }
    EXPECT_TRUE(ZRGlobal::g_bSingleGame) << c.szWhy;
    EXPECT_FALSE(debug->m_bMusuk) << c.szWhy;
    EXPECT_TRUE(toast.IsShow()) << c.szWhy;
    EXPECT_EQ(toast.m_Message->text(), "멀티행성에 입장하지 못했습니다.") << c.szWhy;
    EXPECT_TRUE(spaceMap.IsShow()) << c.szWhy;
    EXPECT_FALSE(page->IsShow()) << c.szWhy;
  }
  link->m_bLogined = true;
}

TEST_F(WorldPage, TheShipsDeathInTheWorldResetsTheKillCount) {
  page->MultiKill(2);
  ASSERT_EQ(page->m_nMultiCount(), 2);
  // The route the ship's death takes, as the shell installs it.
  ASSERT_TRUE(ZRHero::g_kServices.CloseMultiMap);
  ZRHero::g_kServices.CloseMultiMap();
  EXPECT_EQ(page->m_nMultiCount(), 0);
}

TEST_F(WorldPageLinked, ARoomNumberThatIsNotUtf8JoinsNoRoomAndTheLinkGoesOn) {
  page->ShowMulti();
  h.step(2);
  ASSERT_EQ(World().size(), 1u);
  // 0xFF never occurs in UTF-8 and 0xC3 opens a sequence that nothing continues, so each byte
  // becomes one U+FFFD of its own. The decoder still warns only once for the string.
  ReplyRaw(Json{{"Result", "ok"}, {"roomnumber", "@@"}}, "\xFF\xC3");
  // Read as two U+FFFD: no room, the entry ends with its warning and the reply timer stops.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                    "names no room (\"\xEF\xBF\xBD\xEF\xBF\xBD\"); not joined"),
            1);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "bson::decode: invalid UTF-8"), 1);
  EXPECT_EQ(World().size(), 1u);
  EXPECT_TRUE(ZRGlobal::g_bSingleGame);
  EXPECT_FALSE(link->IsTimeOutRunning());

  // The next entry goes as usual.
  page->ShowMulti();
  h.step(2);
  Reply(Json{{"Result", "ok"}, {"roomnumber", 4}});
  // The unreadable entry's room request, then this entry's room request and its join.
  ASSERT_EQ(World().size(), 3u);
  EXPECT_EQ(World()[2]["roomnumber"], 4);
  EXPECT_EQ(ZRGlobal::m_nMultiRoomNumber, 4);
}

}  // namespace
