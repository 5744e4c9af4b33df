/*
 * Drives the server link through a fake transport, checking what it sends, how it reads incoming
 * bytes, and when it gives up the connection. Requests made on the link or through the global
 * service hooks leave as length-prefixed frames collected in wire->sent; replies are fed in with
 * OnReceive and take effect on a later h.step(). A reply finds its handler by the numbered "Func"
 * name sent with the request. Several tests set static hooks and the single-game flag, which
 * outlive the fixture, so they put them back before ending. The last test checks the reply test
 * function alone, without a link.
 */
#include "net/link/ZRSocketManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/codec/image.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// A whole frame: the 4-byte little-endian total length, then the compressed BSON.
engine::Bytes Frame(const Json& doc) {
  // Int64 is the integer width passed to the BSON encoder, so small ids such as 7 are encoded at
  // that width too.
  engine::Bytes body = *ZRLib::ConvertBin(&doc, engine::bson::IntWidth::Int64);
  // The length counts its own four bytes: a 300-byte body gives 304, written low byte first as
  // 0x30, 0x01, 0, 0.
  const auto total = static_cast<std::uint32_t>(body.size() + 4);
  engine::Bytes frame(body.size() + 4);
  for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
  std::copy(body.begin(), body.end(), frame.begin() + 4);
  return frame;
}

// Reverses Frame and checks that the prefix equals the real size, so a packet with bytes missing
// or left over fails here. A body that cannot be decoded becomes null JSON, which then differs
// from the document a test expects.
Json Unframe(const engine::Bytes& frame) {
  EXPECT_GE(frame.size(), 4u);
  // Only the top byte needs the cast: the others promote to int and fit, but a byte of 128 or more
  // shifted by 24 would reach the sign bit.
  const std::uint32_t total = frame[0] | frame[1] << 8 | frame[2] << 16 | static_cast<std::uint32_t>(frame[3]) << 24;
  EXPECT_EQ(total, frame.size());
  return ZRLib::ConvertJSon(engine::ByteView(frame).subspan(4)).value_or(Json());
}

// The harness is declared first because the types must be registered before the holder and its
// component are created; members are also destroyed in reverse, so the harness goes last. The
// transport is shared, which lets a test read what was sent and alter the connection state while
// the link uses it.
struct Socket : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> holder = SceneObject::create("ZRSocketManager");
  ZRSocketManager& link = holder->addComponent<ZRSocketManager>();

  Socket() { link.SetTransport(wire); }
};

TEST_F(Socket, TheFacePictureRequestIsSentOnlyWhileLoggedIn) {
  int replies = 0;
  // A request made while logged out is dropped, not queued: its handler is not kept, and it uses
  // up no number, since the next request still goes out as "FaceReceiveData2".
  link.AskServerFile(7, [&](const Json&) { ++replies; }, "FaceReceiveData");
  h.step(2);
  EXPECT_TRUE(wire->sent.empty());
  EXPECT_TRUE(link.m_FuctionList.empty());

  link.m_bLogined = true;
  link.AskServerFile(7, [&](const Json&) { ++replies; }, "FaceReceiveData");
  link.AskServerFile(8, [&](const Json&) { ++replies; }, "FaceReceiveData");
  h.step();
  ASSERT_EQ(wire->sent.size(), 1u);  // one packet per frame
  h.step();
  ASSERT_EQ(wire->sent.size(), 2u);
  const Json first = Unframe(wire->sent[0]);
  EXPECT_EQ(first, (Json{{"File", "./file/ServerFile"}, {"Id", 7}, {"Func", "FaceReceiveData2"}}));
  // The number added to the name rises with each accepted request, so two requests under one name
  // still reach separate handlers.
  EXPECT_EQ(Unframe(wire->sent[1])["Func"], "FaceReceiveData3");
  EXPECT_EQ(replies, 0);
}

TEST_F(Socket, ARepliedFrameRunsItsHandlerOnceWhenWholeAndFramesAreTakenOnePerFrame) {
  link.m_bLogined = true;
  std::vector<Json> got;
  link.AskServerFile(5, [&](const Json& j) { got.push_back(j); }, "Face");
  h.step();
  const engine::Bytes reply = Frame(Json{{"Func", "Face2"}, {"Result", "ok"}, {"_id", 5}});
  // Cutting at half the size leaves the first read short of the announced length, so the link has
  // to hold the bytes until the rest arrives.
  const std::size_t half = reply.size() / 2;
  link.OnReceive(engine::ByteView(reply).first(half));
  h.step(2);
  EXPECT_TRUE(got.empty());  // incomplete
  engine::Bytes rest(reply.begin() + static_cast<std::ptrdiff_t>(half), reply.end());
  // This frame reuses the name "Face2" after its handler has been used, so it must be consumed
  // without a second call.
  const engine::Bytes again = Frame(Json{{"Func", "Face2"}, {"Result", "late"}});
  rest.insert(rest.end(), again.begin(), again.end());
  link.OnReceive(rest);  // the rest of the first frame and a second one in one read
  h.step();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["_id"], 5);
  h.step(3);
  EXPECT_EQ(got.size(), 1u);  // the handler was forgotten after its reply
}

TEST_F(Socket, AThrowingReplyOrPushHandlerIsLoggedAndTheDispatchGoesOn) {
  link.m_bLogined = true;
  std::vector<std::string> notices;
  bool noticeThrows = false;
  // The hook captures noticeThrows by reference, so the same lambda records the first notice and
  // throws on the second once the flag is set.
  ZRGlobal::g_kServices.ShowNotice = [&](const std::string& text) {
    if (noticeThrows) throw std::runtime_error("notice refused");
    notices.push_back(text);
  };
  int replies = 0;
  link.AskServerFile(5, [&](const Json&) {
    ++replies;
    throw std::runtime_error("handler failed");
  }, "Face");
  h.step();
  ASSERT_EQ(wire->sent.size(), 1u);
  // The reply timer is running once the request has been sent; the checks below need this starting
  // state to show that a throwing handler still stops it.
  ASSERT_TRUE(link.IsTimeOutRunning());

  // The reply's handler throws; the push in the same frame still runs and the reply timer stops.
  link.OnReceive(Frame(Json{{"Func", "Face2"}, {"Msg", "ClanMessage"}, {"CT", 3}}));
  h.expectErrors(1);
  h.step();
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_FALSE(link.IsTimeOutRunning());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "reply handler \"Face2\": handler failed"), 1);

  // A throwing push handler ends the same way.
  noticeThrows = true;
  link.OnReceive(Frame(Json{{"Msg", "ClanMessage"}, {"CT", 4}}));
  h.expectErrors(2);
  h.step();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "push handler \"ClanMessage\": notice refused"), 1);

  // The connection carries on: the next reply reaches its handler; the thrown one stays forgotten.
  std::vector<Json> got;
  // Numbering continues after the failure: the first request was "Face2", so this one is answered
  // as "Face3".
  link.AskServerFile(6, [&](const Json& j) { got.push_back(j); }, "Face");
  h.step();
  link.OnReceive(Frame(Json{{"Func", "Face2"}, {"Result", "late"}}));
  link.OnReceive(Frame(Json{{"Func", "Face3"}, {"Result", "ok"}}));
  // Two frames are waiting and one is taken per step, so two steps are needed to reach the "Face3"
  // reply.
  h.step(2);
  EXPECT_EQ(replies, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["Result"], "ok");
  EXPECT_TRUE(link.IsLogin());
  EXPECT_FALSE(link.IsTimeOutRunning());
  // The hook refers to locals of this test, so it must be cleared before they go out of scope.
  ZRGlobal::g_kServices.ShowNotice = nullptr;
}

TEST_F(Socket, ABrokenStreamAndAnUnreadableBodyBothCloseTheConnection) {
  link.m_bLogined = true;
  // The announced length of 3 is smaller than the 4-byte prefix itself, so no valid frame can
  // start here.
  engine::Bytes junk{3, 0, 0, 0, 0xAA, 0xBB};
  // The length of 9 matches the nine bytes present, so the frame counts as whole and the failure
  // comes from decoding its five-byte body.
  engine::Bytes garbled{9, 0, 0, 0, 1, 2, 3, 4, 5};
  link.OnReceive(garbled);
  h.expectErrors(1);
  h.step();
  // A body that does not inflate leaves the stream in doubt: the connection goes.
  EXPECT_EQ(wire->closes, 1);
  EXPECT_FALSE(link.IsLogin());

  // Closing also ended the login, so both states are set again before the second bad stream;
  // otherwise the second close would prove nothing.
  wire->connected = true;
  link.m_bLogined = true;
  link.OnReceive(junk);
  h.expectErrors(2);
  h.step();
  EXPECT_EQ(wire->closes, 2);
  EXPECT_FALSE(link.IsLogin());
}

TEST_F(Socket, TheGlobalCoinAndProfileRequestsReachTheLinkUntilItGoes) {
  link.m_bLogined = true;
  ASSERT_TRUE(ZRGlobal::g_kServices.UseCoin && ZRGlobal::g_kServices.UpdateUser);
  EXPECT_TRUE(ZRGlobal::g_kServices.UseCoin(1, 5, [](const Json&) {}, "Earn"));  // gold earned: no wallet check
  ZRGlobal::g_kServices.UpdateUser("SafeUser", "1");
  // Packets leave one per frame, so the two requests need several steps; 30 is the upper limit on
  // the wait.
  ASSERT_TRUE(h.stepUntil([&] { return wire->sent.size() == 2; }, 30));
  EXPECT_EQ(Unframe(wire->sent[0])["File"], "./file/UseCoin");
  EXPECT_EQ(Unframe(wire->sent[1])["File"], "./file/updateUser");

  // The link installs these hooks itself and must empty them when destroyed, or later callers
  // would reach a dead component. The fixture's link reference is not used after this point.
  engine::destroy(&link);
  h.step();
  EXPECT_FALSE(ZRGlobal::g_kServices.UseCoin);
  EXPECT_FALSE(ZRGlobal::g_kServices.UpdateUser);
  EXPECT_FALSE(ZRResourceManager::g_kServices.AskServerFile);
}

TEST_F(Socket, AFacePictureTravelsFromTheServerToTheDeviceFile) {
  Ref<SceneObject> resources = SceneObject::create("ZRResourceManager");
  ZRResourceManager& mgr = resources->addComponent<ZRResourceManager>();
  mgr.Create();
  link.m_bLogined = true;

  // The first lookup finds no picture and returns null, but it also starts the server request that
  // the next lines wait for.
  EXPECT_EQ(mgr.GetFaceTexture(42), nullptr);
  ASSERT_TRUE(h.stepUntil([&] { return !wire->sent.empty(); }, 30));
  const Json request = Unframe(wire->sent[0]);
  EXPECT_EQ(request["Id"], 42);
  std::vector<engine::Color32> px(8 * 8, engine::Color32{10, 200, 10, 255});
  // The reply echoes the "Func" taken from the request instead of a fixed name, because the number
  // in it is what selects the handler.
  link.OnReceive(Frame(Json{{"Func", request["Func"]},
                            {"Result", "ok"},
                            {"_id", 42},
                            {"Filedata", Json::binary(engine::image::encodePng(8, 8, px))}}));
  ASSERT_TRUE(h.stepUntil([&] { return mgr.m_FaceImage.contains(42); }, 30));
  EXPECT_EQ(mgr.GetFaceTexture(42)->width(), 8);
  // The picture is also stored under the persistent path, in a file named after the bare id.
  EXPECT_TRUE(engine::platform::files::exists(h.persistentPath() / "42"));
  ZRResourceManager::g_kServices = {};
}

TEST_F(Socket, AUnitThatDiesWhileThisClientOwnsItIsGivenUpOnlyInTheMultiplayerWorld) {
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  auto& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  auto& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();
  hero.m_nID = 7;
  profile.m_gHero = &hero;
  // The owner of 7 in the cases below equals this id, which is what makes a unit count as owned by
  // this client; 8 belongs to someone else.
  ZRSocketManager::g_GetMyID = [] { return 7; };
  const bool single = ZRGlobal::g_bSingleGame;
  link.m_bLogined = true;

  struct Case {
    bool bSingle;
    int owner;
    bool sent;
  };
  int unitID = 10000003;
  // Own unit in multiplayer: packet sent and entry removed. Own unit in single game: entry removed
  // with no packet. Another's unit: neither. Each case takes a fresh unit id, so an entry left by
  // one cannot affect the next.
  for (const Case c : {Case{false, 7, true}, Case{true, 7, false}, Case{false, 8, false}}) {
    ZRGlobal::g_bSingleGame = c.bSingle;
    owners.AddOwnerList(unitID, c.owner);
    ZRObject& unit = SceneObject::create("Drone")->addComponent<ZRObject>();
    unit.m_nID = unitID;
    wire->sent.clear();
    unit.SetDie();
    // With one packet per frame, a second step would expose an unwanted extra packet.
    h.step(2);
    std::vector<Json> got;
    for (const engine::Bytes& frame : wire->sent) got.push_back(Unframe(frame));
    std::vector<Json> want;
    if (c.sent) want.push_back(Json{{"File", "./file/WorldManager"}, {"IDX", 7}, {"AiID", unitID}, {"CT", 4}});
    EXPECT_EQ(got, want) << c.bSingle << " " << c.owner;
    // The local entry goes whenever this client owned the unit, sent or not.
    EXPECT_EQ(owners.IsEmpty(unitID), c.owner == 7) << c.bSingle << " " << c.owner;
    ++unitID;
  }
  ZRGlobal::g_bSingleGame = single;
  ZRSocketManager::g_GetMyID = nullptr;
}

TEST_F(Socket, AnOwnershipRequestGoesOnlyInTheMultiplayerWorldWhileLoggedIn) {
  ZRSocketManager::g_GetMyID = [] { return 7; };
  const bool single = ZRGlobal::g_bSingleGame;
  // Logged out comes first on purpose: a request that was held instead of dropped would go out
  // after login and show up in a later combination. Of the four combinations only logged in with
  // multiplayer sends.
  for (const bool logged : {false, true}) {
    link.m_bLogined = logged;
    for (const bool bSingle : {true, false}) {
      ZRGlobal::g_bSingleGame = bSingle;
      wire->sent.clear();
      link.SendAskOwner(10000005);
      h.step(2);
      std::vector<Json> got;
      for (const engine::Bytes& frame : wire->sent) got.push_back(Unframe(frame));
      std::vector<Json> want;
      if (logged && !bSingle) want.push_back(Json{{"File", "./file/WorldManager"}, {"IDX", 7}, {"AskID", 10000005}, {"CT", 3}});
      EXPECT_EQ(got, want) << logged << bSingle;
    }
  }
  ZRGlobal::g_bSingleGame = single;
  ZRSocketManager::g_GetMyID = nullptr;
}

TEST_F(Socket, AHitInTheMultiplayerWorldIsReportedAndAnInvincibleTargetShowsAToast) {
  std::vector<std::string> toasts;
  ZRGlobal::g_kServices.ShowNotice = [&](const std::string& s) { toasts.push_back(s); };
  ZRSocketManager::g_GetMyID = [] { return 7; };
  ZRSocketManager::g_GetMyGrade = [] { return 3; };
  const bool single = ZRGlobal::g_bSingleGame;
  ZRGlobal::g_bSingleGame = false;
  link.m_bLogined = true;

  ZRObject& me = SceneObject::create("Hero")->addComponent<ZRObject>();
  me.m_nID = 7;
  ZRAirObject& target = SceneObject::create("User")->addComponent<ZRAirObject>();
  target.m_nID = 12;
  target.CreatePower();
  target.KPower()->m_nHp = 100;
  // Without a killer the report carries "Hitter" 0 and has no "Grade"; with the hero as killer it
  // carries the hero's id 7 and the grade 3 from the hook.
  target.OnHit(25);  // no killer known
  target.m_gKiller = &me;
  target.OnHit(30);
  ASSERT_TRUE(h.stepUntil([&] { return wire->sent.size() == 2; }, 30));
  EXPECT_EQ(Unframe(wire->sent[0]), (Json{{"File", "./file/WorldManager"}, {"Hitter", 0}, {"TargetId", 12}, {"Damage", 25},
                                          {"CT", 6}, {"Func", "SendUserDamage2"}}));
  const Json mine = Unframe(wire->sent[1]);
  EXPECT_EQ(mine, (Json{{"File", "./file/WorldManager"}, {"Hitter", 7}, {"Grade", 3}, {"TargetId", 12}, {"Damage", 30},
                        {"CT", 6}, {"Func", "SendUserDamage3"}}));
  // Hits of 25 and 30 would leave 45 if applied here; the value stays at 100 because in
  // multiplayer the hit is only reported.
  EXPECT_EQ(target.GetHP(), 100.0f);

  // Both replies reach their handlers, but only the one with "Musuk" 1 raises the toast, so
  // exactly one is expected.
  link.OnReceive(Frame(Json{{"Func", "SendUserDamage2"}, {"Musuk", 0}}));
  link.OnReceive(Frame(Json{{"Func", "SendUserDamage3"}, {"Musuk", 1}}));
  h.step(3);
  EXPECT_EQ(toasts, std::vector<std::string>{"상대는 현재 무적입니다!"});

  ZRGlobal::g_bSingleGame = single;
  ZRGlobal::g_kServices.ShowNotice = nullptr;
  ZRSocketManager::g_GetMyID = nullptr;
  ZRSocketManager::g_GetMyGrade = nullptr;
}

}  // namespace

// Only an object whose "Result" reads "ok" is an accepted reply; nothing else throws.
TEST(ZRSocketReply, OnlyAResultOfOkIsAccepted) {
  // The rows cover a wrong text, a wrong value type, a missing key and documents that are not
  // objects. An array holding "ok" is refused as well, since the value itself has to be the
  // string.
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {R"({"Result": "ok"})", true},
      {R"({"Result": "fail"})", false},
      {R"({"Result": 1})", false},
      {R"({"Result": ["ok"]})", false},
      {R"({})", false},
      {R"(["ok"])", false},
      {R"("ok")", false},
      {"null", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZRSocketManager::IsResultOk(nlohmann::json::parse(c.text)), c.ok) << c.text;
  }
}
