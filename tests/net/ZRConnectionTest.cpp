// The game-server connection over a fake TCP client on the stepped clock: the greeting, frame
// cutting and dispatch, the lost-connection path, the reply time-out, the ping cycle, pausing
// and reconnecting.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LinkFixture.hpp"
#include "engine/core/random.hpp"
#include "engine/net/fake_tcp_client.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "blockworld/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "tests/support/loopback/frame.hpp"
#include "world/register_types.hpp"

namespace {

using namespace linktest;
namespace lb = testsupport::loopback;

// The first greeting starts the session: it drops whatever was queued, asks for the tables and
// calls the login once. The table manager is created first because the table request comes from
// it; without one the first request number goes to a test's own request.
TEST_F(Connection, TheGreetingConnectsClearsTheQueueAsksForTheTablesAndStartsTheLogin) {
  auto tables = SceneObject::create("ZRTableManager");
  tables->addComponent<ZRTableManager>();
  link->UpdateUser("Old", "1");  // not logged in: nothing
  link->CoinData();              // no guard: queued, then dropped by the greeting
  link->Connect("game.example");
  ASSERT_EQ(tcp->connectCalls().size(), 1u);
  EXPECT_EQ(tcp->connectCalls()[0].host, "game.example");
  EXPECT_EQ(tcp->connectCalls()[0].port, 7700);
  tcp->deliverConnect(true);
  h.step(3);
  // The report may leave before the greeting or still be waiting, and both are accepted. The empty
  // check comes first, so Sent()[0] is read only when there is a packet.
  EXPECT_TRUE(tcp->sent().empty() || FileOf(Sent()[0]) == "./file/CoinData");
  tcp->clearSent();
  // Queued right before the greeting, so that there is surely something for it to drop.
  link->CoinData();
  tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step();
  EXPECT_TRUE(link->m_bConnected);
  EXPECT_EQ(logins, 1);
  // One packet leaves per frame, so three frames would also bring out a report that had wrongly
  // stayed in the queue.
  h.step(3);
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);  // the queued report went with the greeting
  EXPECT_EQ(sent[0], (Json{{"File", "./file/updatecsv"}, {"Func", "ReceiveCSV2"}}));
}

// A greeting after ReConectFunction takes another way than the first: it sets the logged-in flag
// and runs the callback, with no login and no new count of request names.
TEST_F(Connection, AReconnectKeepsCountingAndMarksTheConnectionLoggedInWithoutALogin) {
  auto tables = SceneObject::create("ZRTableManager");
  tables->addComponent<ZRTableManager>();
  Greet();  // the table request takes ReceiveCSV2
  link->m_bLogined = true;
  const int counter = link->m_Uniqe;
  int callbacks = 0;
  // Drops the logged-in state at once, before the old connection is replaced, so nothing is sent
  // for the user in between.
  link->ReConectFunction([&] { ++callbacks; });
  EXPECT_FALSE(link->m_bLogined);
  // The routine waits before it makes the second client; 0.6 s is past that wait.
  h.stepSeconds(0.6f);
  ASSERT_EQ(made, 2);
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step();
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(logins, 1);  // no second login
  link->AskServerFile(3, [](const Json&) {}, "Face");
  h.step(2);
  const std::vector<Json> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(counter, 2);
  // The counter is raised before it is added to the name: it stood at 2 after ReceiveCSV2, so this
  // request becomes Face3. Starting over would hand out names already used.
  EXPECT_EQ(sent.back()["Func"], "Face3");
  for (const Json& j : sent) EXPECT_NE(FileOf(j), "./file/login");
}

TEST_F(Connection, FramesAreCutWholeAndHandledOnePerFrameAndOnePacketLeavesPerFrame) {
  Greet();
  link->m_bLogined = true;
  std::vector<std::string> got;
  // The counter starts at 1, so requests 0, 1 and 2 are named F2, F3 and F4. Each callback puts
  // its own number before the result, which shows that a reply reached the right one.
  for (int i = 0; i < 3; ++i) {
    link->AskServerFile(i, [&, i](const Json& j) { got.push_back(std::to_string(i) + j.value("Result", "")); }, "F");
  }
  h.step();
  EXPECT_EQ(tcp->sent().size(), 1u);
  h.step();
  EXPECT_EQ(tcp->sent().size(), 2u);
  h.step();
  EXPECT_EQ(tcp->sent().size(), 3u);

  // Split over three reads: handled once, when whole.
  const engine::Bytes a = Frame(Json{{"Func", "F2"}, {"Result", "a"}});
  // The division rounds down and the last read takes the rest: 50 bytes would arrive as 16, 16 and
  // 18.
  const std::size_t third = a.size() / 3;
  tcp->deliverReceive(engine::ByteView(a).first(third));
  h.step();
  tcp->deliverReceive(engine::ByteView(a).subspan(third, third));
  h.step();
  // Two thirds of a frame must stay buffered without running the handler or counting as an error.
  EXPECT_TRUE(got.empty());
  tcp->deliverReceive(engine::ByteView(a).subspan(2 * third));
  h.step();
  EXPECT_EQ(got, (std::vector<std::string>{"0a"}));

  // Two in one read: two successive frames.
  engine::Bytes two = Frame(Json{{"Func", "F3"}, {"Result", "b"}});
  const engine::Bytes c = Frame(Json{{"Func", "F4"}, {"Result", "c"}});
  two.insert(two.end(), c.begin(), c.end());
  tcp->deliverReceive(two, 7);
  // Both frames are already in the buffer, but a step handles only one; the second waits for the
  // next step.
  h.step();
  EXPECT_EQ(got.size(), 2u);
  h.step();
  EXPECT_EQ(got, (std::vector<std::string>{"0a", "1b", "2c"}));

  // Five pushes in a burst take five frames.
  int homes = 0;
  ZRSocketManager::g_kServices.IsMultiPlay = [] { return true; };
  ZRSocketManager::g_kServices.ShowSpaceMap = [&](int) { ++homes; };
  engine::Bytes burst;
  for (int i = 0; i < 5; ++i) {
    // A push carries "Msg" and no "Func", so it uses up no waiting handler and may come any number
    // of times.
    const engine::Bytes p = Frame(Json{{"Msg", "GoHome"}});
    burst.insert(burst.end(), p.begin(), p.end());
  }
  tcp->deliverReceive(burst);
  for (int i = 1; i <= 5; ++i) {
    h.step();
    EXPECT_EQ(homes, i);
  }
  // One more frame shows that the buffer is empty and that no push is handled twice.
  h.step();
  EXPECT_EQ(homes, 5);
}

// A frame may carry both a reply and a push. The reply's callback runs first, so a push can rely
// on what the reply changed, and both run in the same step.
TEST_F(Connection, AReplyRunsBeforeItsPushAndUnknownOrInternalNamesAreLoggedOnceAndIgnored) {
  Greet();
  link->m_bLogined = true;
  std::vector<std::string> order;
  ZRSocketManager::g_kServices.IsMultiPlay = [] { return true; };
  ZRSocketManager::g_kServices.ShowSpaceMap = [&](int mode) { order.push_back("home " + std::to_string(mode)); };
  link->AskServerFile(1, [&](const Json&) { order.push_back("reply"); }, "F");
  // Built after the request, which has already raised the counter to the number in its name.
  const std::string name = "F" + std::to_string(link->m_Uniqe);
  h.step();
  tcp->deliverReceive(Frame(Json{{"Func", name}, {"Msg", "GoHome"}}));
  h.step();
  EXPECT_EQ(order, (std::vector<std::string>{"reply", "home -1"}));

  const int before = link->m_bLogined ? 1 : 0;
  // Some of these are names of the link's own methods. A message from the server must not be able
  // to run them, which the two flags still being true confirms.
  for (const char* name : {"DisConnect", "ExitGame", "Login", "Connect", "NoSuch", "DisConnect"}) {
    tcp->deliverReceive(Frame(Json{{"Msg", name}}));
    h.step();
  }
  // A "Msg" that is not text must be passed over like an unknown name, not throw.
  tcp->deliverReceive(Frame(Json{{"Msg", 5}}));
  h.step();
  EXPECT_EQ(before, 1);
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_TRUE(link->m_bConnected);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "has no handler"), 6);  // five names, "DisConnect" once, and the number
}

// Each malformed stream: one error line, the lost path loads "Start", and the app quits 2 s
// later with the lost-connection status.
TEST(ConnectionStream, EachMalformedStreamTakesTheLostConnectionPath) {
  struct Case {
    const char* name;
    engine::Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"length 2", lb::malformedFrame(lb::Malformed::Length2)});
  cases.push_back({"length -1", lb::malformedFrame(lb::Malformed::LengthMinus1)});
  cases.push_back({"over the cap", lb::malformedFrame(lb::Malformed::OverCap)});
  cases.push_back({"bad zlib", lb::malformedFrame(lb::Malformed::BadZlib)});
  cases.push_back({"not BSON", lb::malformedFrame(lb::Malformed::NotBson)});
  engine::Bytes pile;
  // Each of these frames is valid by itself. The stream fails because one frame is handled per
  // step while about 6000 bytes wait, more than the cap of 4096 set below.
  while (pile.size() < 6000) {
    const engine::Bytes p = Frame(Json{{"Msg", "DelOwner"}, {"AiId", 1}});
    pile.insert(pile.end(), p.begin(), p.end());
  }
  cases.push_back({"piling up", pile});
  // Points to the newest client without owning it; the link owns it through the unique_ptr that
  // the hook returns.
  FakeTcpClient* tcp = nullptr;
  ZRSocketManager::g_MakeClient = [&tcp] {
    auto c = std::make_unique<FakeTcpClient>();
    tcp = c.get();
    return c;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends with the app finished, so each needs a runtime of its own.
    engine::test::Harness run{{{foundation::registerTypes, net::registerTypes}}};
    // The lost path loads this scene by name, so it has to be registered first.
    run.rt.scenes().registerScene("Start", [](engine::Scene&) {});
    auto obj = SceneObject::create("ZRSocketManager");
    auto& m = obj->addComponent<ZRSocketManager>();
    // Lowered so that the pile of 6000 bytes is already too much.
    m.m_nFrameCap = 4096;
    m.Connect("game.example");
    tcp->deliverConnect(true);
    tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
    run.step();
    m.m_bLogined = true;
    // The last use of the link: loading "Start" takes its object away, so the checks below read
    // only the runtime.
    tcp->deliverReceive(c.bytes);
    // Announced before the step that logs it, so that the harness accepts this one error.
    run.expectErrors(1);
    run.step(3);
    EXPECT_EQ(run.errorLines(), 1);
    EXPECT_EQ(run.rt.scenes().active().name(), "Start");
    EXPECT_FALSE(run.rt.finished());
    // Passes the 2 s between loading "Start" and quitting. The check before it shows that the app
    // was still running.
    run.stepSeconds(2.1f);
    EXPECT_TRUE(run.rt.finished());
    EXPECT_EQ(run.rt.exitCode(), ZRSocketManager::kExitLost);
  }
  // The hook is static and refers to a local variable of this test, so it must not outlive it.
  ZRSocketManager::g_MakeClient = nullptr;
}

// A close by the server ends like a broken stream: the flags fall, the queue is emptied, "Start"
// is loaded and the app quits 2 s later.
TEST_F(Connection, APeerCloseTakesTheLostPath) {
  holder->keepAcrossLoads();  // so its state can be read after "Start" is loaded
  Greet();
  link->m_bLogined = true;
  // Puts a report in the queue, so that the empty list below shows it was cleared.
  link->CoinData();
  tcp->deliverClose();
  h.expectErrors(1);
  h.step();
  EXPECT_TRUE(StartLoaded());
  ASSERT_TRUE(holder);
  EXPECT_FALSE(link->m_bLogined);
  EXPECT_FALSE(link->m_bConnected);
  EXPECT_TRUE(link->m_DataList.empty());
  EXPECT_FALSE(link->IsConnected());
  h.stepSeconds(2.1f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitLost);
}

// The parameter is the time scale.
class SilentServer : public Connection, public ::testing::WithParamInterface<float> {};

// At scale 10, ten seconds of game time pass in one real second. A deadline counted in game time
// would bring the cover long before the 9.9 s checked first.
TEST_P(SilentServer, BringsTheCoverAtTenSecondsAndEndsAtTwelveOfRealTime) {
  engine::Time::setTimeScale(GetParam());
  link->Connect("game.example");
  tcp->deliverConnect(true);
  h.expectErrors(1);
  h.stepSeconds(9.9f);
  EXPECT_TRUE(cover.empty());
  // The steps add up to 10.1, 11.9 and 12.1 s, just past or just short of each limit.
  h.stepSeconds(0.2f);
  EXPECT_EQ(cover, (std::vector<bool>{true}));
  h.stepSeconds(1.8f);
  EXPECT_FALSE(StartLoaded());
  h.stepSeconds(0.2f);
  // The cover is shown once and taken away when the wait ends, not left over the "Start" scene.
  EXPECT_EQ(cover, (std::vector<bool>{true, false}));
  EXPECT_TRUE(StartLoaded());
  h.stepSeconds(2.1f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitTimeOut);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SilentServer, ::testing::Values(1.0f, 10.0f));

// What the connection does between a request that gets no reply and its deadline.
enum class Meanwhile { Nothing, ALaterRequest, ALaterRequestAnswered };

// The parameter says what else happens on the connection while the first request waits.
class UnansweredRequest : public Connection, public ::testing::WithParamInterface<Meanwhile> {};

// Later traffic must not put off the deadline of a request already waiting: the cover comes 10 s
// and the end 12 s after that request left, even when a later request was sent or answered.
TEST_P(UnansweredRequest, KeepsItsDeadlineFromWhenItWasSent) {
  Greet();
  link->m_bLogined = true;
  link->AskServerFile(1, [](const Json&) {}, "F");
  h.step();
  ASSERT_EQ(FileOf(Sent().back()), "./file/ServerFile");
  const double sent = engine::Time::realNow();
  // Steps to a time counted from the sending, whatever was stepped before. The extra frames of the
  // last case therefore do not move the checks at 9.9 and 10.1 s.
  auto stepTo = [&](double t) { h.stepSeconds(static_cast<float>(sent + t - engine::Time::realNow())); };
  // The ping cycle's next pass goes out meanwhile in every case.
  stepTo(5.0);
  if (GetParam() != Meanwhile::Nothing) {
    link->AskServerFile(2, [](const Json&) {}, "G");
    h.step();
    ASSERT_EQ(FileOf(Sent().back()), "./file/ServerFile");
  }
  if (GetParam() == Meanwhile::ALaterRequestAnswered) {
    h.step(10);
    // Answers the second request by its own name; the first stays open and its clock runs on.
    tcp->deliverReceive(Frame(Json{{"Func", Sent().back()["Func"]}, {"Result", "ok"}}));
    h.step();
  }
  h.expectErrors(1);
  stepTo(9.9);
  EXPECT_TRUE(cover.empty());
  stepTo(10.1);
  EXPECT_EQ(cover, (std::vector<bool>{true}));
  stepTo(11.9);
  EXPECT_FALSE(StartLoaded());
  stepTo(12.1);
  EXPECT_EQ(cover, (std::vector<bool>{true, false}));
  EXPECT_TRUE(StartLoaded());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "Time out 서버연결 실패!"), 1);
  h.stepSeconds(2.1f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitTimeOut);
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, UnansweredRequest,
                         ::testing::Values(Meanwhile::Nothing, Meanwhile::ALaterRequest,
                                           Meanwhile::ALaterRequestAnswered));

// A push shows that the server is alive and ends the wait, although the awaited reply never came.
// This differs from a reply to another request, which leaves the first deadline running.
TEST_F(Connection, APushDuringAnAwaitedReplyStopsTheTimeOut) {
  Greet();
  link->m_bLogined = true;
  link->AskServerFile(1, [](const Json&) {}, "F");
  h.step();
  ASSERT_TRUE(link->IsTimeOutRunning());
  h.stepSeconds(5.0f);
  tcp->deliverReceive(Frame(Json{{"Msg", "DelOwner"}, {"AiId", 3}}));
  h.step();
  EXPECT_FALSE(link->IsTimeOutRunning());
  // This ends 14 s after the request, past both the cover at 10 s and the end at 12 s.
  h.stepSeconds(9.0f);  // no more pings answer nothing: the ping is not due before 10 s
  EXPECT_TRUE(cover.empty());
}

// The packets of a pass follow its ping, so counting pings tells the pass of each report. The
// count lags by one because the first pass sent none: mail on pass 11 is noted as 10, the wallet
// on pass 20 as 19.
TEST_F(Connection, ThePingCycleSendsItsFieldsAndMailAndWalletReportsOnTheirPasses) {
  Greet();
  link->m_bLogined = true;
  link->m_nTodayCount = 2;
  // Passes 1 to 31 run at 0, 10, ... 300 s of game time (the first at the greeting, before login).
  StepAnswering(60 * 301);
  std::vector<int> pingAt, mailAt, walletAt;
  int pass = 0;
  for (const Json& j : Sent()) {
    const std::string f = FileOf(j);
    if (f == "./file/PingLog") {
      ++pass;
      pingAt.push_back(pass);
      EXPECT_EQ(j["Todaycount"], 2);
      EXPECT_TRUE(j["Playtime"].is_number_float());
      EXPECT_TRUE(j["Log"].is_array());
    } else if (f == "./file/CheckMail") {
      mailAt.push_back(pass);
    } else if (f == "./file/CoinData") {
      walletAt.push_back(pass);
    }
  }
  // The first pass ran at the greeting, before the test logged in, so it sent nothing.
  ASSERT_EQ(pingAt.size(), 30u);
  EXPECT_EQ(mailAt, (std::vector<int>{10, 20, 30}));  // passes 11, 21, 31
  EXPECT_EQ(walletAt, (std::vector<int>{19, 29}));    // passes 20, 30
}

// The flag is set before the greeting, the reverse of the other tests, so the first pass may send.
// It is also a mail pass, like 11, 21 and 31.
TEST_F(Connection, TheFirstPassChecksMailOnceLoggedIn) {
  link->m_bLogined = true;
  Greet();
  h.step(2);
  std::vector<std::string> files;
  for (const Json& j : Sent()) files.push_back(FileOf(j));
  EXPECT_EQ(files, (std::vector<std::string>{"./file/PingLog", "./file/CheckMail"}));
}

// The long time-out covers stretches when the game cannot answer. The passes at 10 and 20 s fall
// within the 25 s stepped here and must stay silent, while the server is told of the delay.
TEST_F(Connection, NoPingGoesOutWhileTheLongTimeOutIsSet) {
  Greet();
  link->m_bLogined = true;
  link->TimeDelay(true);
  EXPECT_EQ(link->m_fTimeOut, 10000.0f);
  StepAnswering(60 * 25);
  for (const Json& j : Sent()) EXPECT_NE(FileOf(j), "./file/PingLog");
  bool told = false;
  for (const Json& j : Sent()) told = told || (FileOf(j) == "./file/Timedelay" && j["Delay"] == 3600000);
  EXPECT_TRUE(told);
}

// Two reconnects in a row: the first is asked for with a callback, the second comes from the
// pause. The callback has to be forgotten once run, or the pause would grant it again.
TEST_F(Connection, APauseWhileConnectedShowsTheToastAndReconnectsWithoutCallback) {
  Greet();
  link->m_bLogined = true;
  int callbacks = 0;
  link->ReConectFunction([&] { ++callbacks; });
  h.stepSeconds(0.6f);
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step();
  ASSERT_EQ(callbacks, 1);

  h.rt.injectAppEvent(engine::Runtime::AppEvent::Pause);
  h.step();
  EXPECT_EQ(toasts, (std::vector<std::string>{"재접속을 합니다!"}));
  EXPECT_FALSE(link->m_bLogined);
  h.stepSeconds(0.6f);
  // The third client: the first connection, the asked reconnect and the one after the pause.
  ASSERT_EQ(made, 3);
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step();
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_EQ(callbacks, 1);  // a later pause runs no callback
  EXPECT_EQ(logins, 1);
}

// A deliberate DisConnect drops the waiting handlers and the queue, and a pause afterwards neither
// toasts nor opens a new connection.
TEST_F(Connection, APauseAfterDisConnectStartsNothingAndALateReplyFindsNoHandler) {
  Greet();
  link->m_bLogined = true;
  int replies = 0;
  link->AskServerFile(1, [&](const Json&) { ++replies; }, "F");
  link->CoinData();
  h.step();
  link->DisConnect();
  EXPECT_TRUE(link->m_FuctionList.empty());
  EXPECT_TRUE(link->m_DataList.empty());
  h.rt.injectAppEvent(engine::Runtime::AppEvent::Pause);
  // Well past the 0.6 s in which a reconnect would have made its client.
  h.stepSeconds(2.0f);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(toasts.empty());
  link->OnReceive(Frame(Json{{"Func", "F3"}}));
  h.step();
  EXPECT_EQ(replies, 0);
}

// When the greeting fails to come, the same routine connects again. The callback must live through
// the failed attempt and still run only once.
TEST_F(Connection, ARetryKeepsTheWaitingGreetingHandlerAndStartsNoSecondRoutine) {
  Greet();
  link->m_bLogined = true;
  int callbacks = 0;
  link->ReConectFunction([&] { ++callbacks; });
  h.stepSeconds(0.6f);
  ASSERT_EQ(made, 2);
  // Taken while the routine runs, to compare with the count after the retry.
  const int running = link->runningRoutineCount();
  // No greeting: after 5 s and a second more the routine tries again.
  h.stepSeconds(6.2f);
  ASSERT_EQ(made, 2);  // the same client connects again
  ASSERT_EQ(tcp->connectCalls().size(), 2u);
  EXPECT_EQ(link->runningRoutineCount(), running);
  // The handler under this name holds the callback; without it the greeting would complete no
  // reconnect.
  EXPECT_TRUE(link->m_FuctionList.contains("Connectok"));
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step();
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_EQ(callbacks, 1);
  // The greeting also ends the wait begun by the attempt that went unanswered.
  EXPECT_FALSE(link->IsTimeOutRunning());
}

// The first ping of a reconnected connection tells whether the server took the stored user id.
class ReconnectPing : public Connection, public ::testing::WithParamInterface<Json> {
 protected:
  // Waits for the ping cycle's next pass and answers its ping with `result` (none: discarded).
  void AnswerPing(const Json& result) {
    // Cleared first, so that the ping is the only packet in the list after the wait.
    tcp->clearSent();
    // The passes are 10 s apart, so 10.1 s holds at least one.
    h.stepSeconds(10.1f);
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(FileOf(sent[0]), "./file/PingLog");
    EXPECT_EQ(sent[0]["IDX"], 1001);
    Json reply{{"Func", sent[0]["Func"]}};
    // A discarded value stands for a reply with no "Result" at all, which is not the same as an
    // empty one.
    if (!result.is_discarded()) reply["Result"] = result;
    tcp->deliverReceive(Frame(reply));
    h.step();
  }
};

// The connection counts as logged in from the greeting on, but the first ping's reply decides
// whether it stays so. Only the text "ok" keeps it; a missing or numeric result fails like a
// refusal.
TEST_P(ReconnectPing, AnythingButOkIsAFailedReconnectThatTakesTheLostPath) {
  Greet();
  link->m_bLogined = true;
  int callbacks = 0;
  link->ReConectFunction([&] { ++callbacks; });
  h.stepSeconds(0.6f);
  ASSERT_EQ(made, 2);
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step();
  ASSERT_TRUE(link->m_bLogined);
  // Compared as Json, so the number and the discarded value are simply unequal and need no case of
  // their own.
  const bool ok = GetParam() == "ok";
  if (!ok) h.expectErrors(1);
  AnswerPing(GetParam());
  EXPECT_EQ(link->m_bLogined, ok);
  EXPECT_EQ(StartLoaded(), !ok);
  if (ok) {
    // Once taken, a later ping's refusal is only logged.
    AnswerPing(Json("fail"));
    EXPECT_TRUE(link->m_bLogined);
    EXPECT_FALSE(StartLoaded());
  }
  h.stepSeconds(2.1f);
  EXPECT_EQ(h.rt.finished(), !ok);
  if (!ok) {
    EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitLost);
  }
  // The callback already ran at the greeting, before the ping was answered, so a refusal does not
  // take it back.
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(logins, 1);  // never a second login
}

// "ok", then refusals: "fail", another text, no "Result", a number.
INSTANTIATE_TEST_SUITE_P(Results, ReconnectPing,
                         ::testing::Values(Json("ok"), Json("fail"), Json("Overlap"), Json(Json::value_t::discarded),
                                           Json(1)));

TEST_F(Connection, AnOversizeRequestIsRefusedAndNotSent) {
  Greet();
  // Logged in, so that the size alone can be the reason for the refusal.
  link->m_bLogined = true;
  link->m_nFrameCap = 2048;
  std::string big;
  // Random digits, because a repeated text would shrink under compression and fit the cap.
  for (int i = 0; i < 500; ++i) big += std::to_string(engine::secureRandomU32());  // does not pack
  h.expectErrors(1);
  link->UpdateUser("Col", big);
  // Refused before it is queued, so it cannot hold up the packets behind it.
  EXPECT_TRUE(link->m_DataList.empty());
  h.step(3);
  for (const Json& j : Sent()) EXPECT_NE(FileOf(j), "./file/updateUser");
}

}  // namespace
