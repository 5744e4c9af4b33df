// The multiplayer entry countdown: the period query, the time left against UTC now, the reset
// requests at the end of the period and the paid reset's question.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/core/datetime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::DateTime;
using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::TimeSpan;

// A fixed instant makes each expected label exact, with no tolerance for the time the test takes.
const DateTime kNow = DateTime::fromFields(2026, 3, 14, 12, 0, 0);

// Runs the countdown on a clock set by hand and a fake wire. The constructor puts clock,
// transport, login and ship in place, and the timer itself is created later by Start, so that a
// test can change any of them beforehand. Sent steps frames and returns the requests, and Answer
// feeds a reply straight into the connection.
struct Countdown : ::testing::Test {
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRBuildObject& ship = SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  Ref<SceneObject> panel = SceneObject::create("MultiPanel");
  engine::ui::Text& label = SceneObject::create("Timer", panel.get())->addComponent<engine::ui::Text>();
  MultiCheckTimer* timer = nullptr;

  Countdown() {
    clock->set(kNow);
    clock->setLocalOffsetMinutes(540);  // local time is nine hours ahead; the countdown ignores it
    engine::setWallClock(clock);
    link.SetTransport(wire);
    link.m_bLogined = true;
    ship.m_nID = 7;
    profile.m_gHero = &ship;
  }
  ~Countdown() override {
    // The clock, the services and the reset period are shared by the whole process, so each is put
    // back for the next test.
    engine::setWallClock(nullptr);
    MultiCheckTimer::g_kServices = {};
    ZRGlobal::MULTI_RESETTIMER = 3600000;
  }
  void Start() {
    // Adds a new timer to the same panel at each call. A loop that starts again has to destroy the
    // old one first, or two countdowns would run.
    timer = &panel->addComponent<MultiCheckTimer>();
    // The label is attached after the component is added but before the next frame is stepped.
    timer->m_kTimer = Ref<engine::ui::Text>(&label);
  }
  // The requests sent over `frames` frames, pings left out.
  std::vector<Json> Sent(int frames = 5) {
    h.step(frames);
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) {
      Json doc = Unframe(f);
      // Pings go out on the connection's own schedule and would upset the exact request counts.
      if (doc["File"] != "./file/PingLog") got.push_back(std::move(doc));
    }
    wire->sent.clear();
    return got;
  }
  void Answer(const Json& request, Json reply) {
    // The request's "Func" is copied so that the reply reaches the handler waiting for it.
    reply["Func"] = request["Func"];
    link.OnReceive(Frame(reply));
  }
  static Json Period(const std::string& start, int count = 0) {
    return Json{{"Result", "ok"}, {"MultiCount", count}, {"MultiStartdate", start}};
  }
  static std::string Iso(DateTime at) { return at.format("yyyy-MM-dd'T'HH:mm:ss'Z'"); }
};

TEST_F(Countdown, APeriodStartedEarlierShowsTheTimeLeftAgainstUtcNow) {
  struct Case {
    const char* name;
    Json start;
  };
  const DateTime started = kNow - TimeSpan::fromSeconds(100);
  // Three spellings of one instant. In the second, nine hours are added to the time and "+09:00"
  // takes them off again, so all three have to give the same label.
  for (const Case& c : {Case{"ISO 8601 UTC", Iso(started)},
                        Case{"ISO 8601 with an offset", (started + TimeSpan::fromHours(9)).format("yyyy-MM-dd'T'HH:mm:ss") + "+09:00"},
                        Case{"BSON date-time", Json{{"$date", started.toUnixMillis()}}}}) {
    SCOPED_TRACE(c.name);
    Start();
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["File"], "./file/MultiCheckTime");
    // 0 is sent by the period query, while the resets in the tests below carry 2.
    EXPECT_EQ(sent[0]["CT"], 0);
    Json reply = Period("", 4);
    // Replaced after the fact because the third spelling is an object, which Period's string
    // parameter cannot take.
    reply["MultiStartdate"] = c.start;
    Answer(sent[0], reply);
    h.step(2);
    EXPECT_TRUE(timer->m_bflag);
    // 3600 - 100 = 3500 seconds are left, which is 58 minutes and 20 seconds. m_nRemaintime holds
    // the whole minutes.
    EXPECT_EQ(label.text(), "00:58:20");
    EXPECT_EQ(timer->m_nRemaintime, 58);
    EXPECT_EQ(profile.MultiCount, 4);
    // Moves on by 3439 seconds, leaving 61: one minute and one second, still above zero, so no
    // reset is sent.
    clock->advance(TimeSpan::fromSeconds(3500 - 61));
    h.step();
    EXPECT_EQ(label.text(), "00:01:01");
    EXPECT_EQ(timer->m_nRemaintime, 1);
    EXPECT_TRUE(Sent().empty());
    engine::destroyNow(timer);
    h.step();
    // The next case measures from kNow again. The timer is already destroyed, so it does not see
    // the clock jump back.
    clock->set(kNow);
  }
}

TEST_F(Countdown, ARefusedOrDatelessAnswerLeavesTheCountdownWaiting) {
  // The first reply has a good date but a refused result, the second no date, the third one that
  // cannot be read.
  for (const Json& reply : {Json{{"Result", "fail"}, {"MultiCount", 2}, {"MultiStartdate", Iso(kNow)}},
                            Json{{"Result", "ok"}, {"MultiCount", 2}}, Period("tomorrow", 2)}) {
    SCOPED_TRACE(reply.dump());
    Start();
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    Answer(sent[0], reply);
    // After a rejected answer the query is not repeated, nor is a reset sent, during 120 frames.
    EXPECT_TRUE(Sent(120).empty());
    EXPECT_FALSE(timer->m_bflag);
    EXPECT_EQ(label.text(), "");
    // The count of 2 in the reply is not taken over, so a rejected answer changes nothing in the
    // profile.
    EXPECT_EQ(profile.MultiCount, 0);
    engine::destroyNow(timer);
    h.step();
  }
  // The two replies with result "ok" give the warning. The refused one is turned away without it.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "has no \"MultiStartdate\""), 2);
}

TEST_F(Countdown, TheQueryWaitsForTheLoginAndTheShip) {
  link.m_bLogined = false;
  profile.m_gHero = nullptr;
  Start();
  EXPECT_TRUE(Sent(30).empty());
  link.m_bLogined = true;
  // Being logged in is not enough; the query also waits for the ship and then goes out once.
  EXPECT_TRUE(Sent(30).empty());
  profile.m_gHero = &ship;
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Countdown, OneResetIsInFlightAtZero) {
  link.m_fTimeOut = 100.0f;  // the connection's own reply time-out put off
  Start();
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // A start 3600 seconds back puts the time left at exactly zero, and a reset is already due
  // there.
  Answer(sent[0], Period(Iso(kNow - TimeSpan::fromSeconds(3600))));
  sent = Sent(60);
  ASSERT_EQ(sent.size(), 1u) << "one reset while the first awaits its reply";
  EXPECT_EQ(sent[0]["CT"], 2);
  EXPECT_EQ(label.text(), "00:00:00");
  EXPECT_TRUE(timer->IsResetWaiting());

  // A reply that does not move the period lets the next reset go at once.
  Answer(sent[0], Json{{"Result", "fail"}});
  sent = Sent(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["CT"], 2);

  // A silent server gets the next one 10 s later.
  EXPECT_TRUE(Sent(9 * 60).empty());
  // 540 quiet frames and these 70 make 610, just past ten seconds at 60 frames a second.
  sent = Sent(70);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["CT"], 2);

  // The new period stops the resets.
  Answer(sent[0], Period(Iso(kNow), 0));
  h.step(2);
  EXPECT_EQ(label.text(), "01:00:00");
  EXPECT_FALSE(timer->IsResetWaiting());
  // 700 frames are longer than the ten-second wait, so a retry left over from the old period would
  // show up here.
  EXPECT_TRUE(Sent(700).empty());
  EXPECT_TRUE(timer->m_bflag);
}

TEST_F(Countdown, ALatePeriodShowsNegativeTimeAndAFullPeriodUsesTheSetting) {
  // 7200000 ms is two hours. The start lies 7265 seconds back, so 65 seconds are overdue.
  ZRGlobal::MULTI_RESETTIMER = 7200000;
  Start();
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  Answer(sent[0], Period(Iso(kNow - TimeSpan::fromSeconds(7200 + 65))));
  h.step(2);
  // -65 seconds splits into -1 minute and -5 seconds, each with its own sign, and 0 hours.
  EXPECT_EQ(label.text(), "00:-01:-05");
  EXPECT_EQ(timer->m_nRemaintime, -1);
}

TEST_F(Countdown, TwoEnablesGiveOneCountdownAndAReEnableStartsAfresh) {
  Start();
  ASSERT_EQ(Sent(30).size(), 1u) << "the first activation starts one countdown";
  timer->setEnabled(false);
  timer->setEnabled(true);
  // The first query was never answered, yet enabling again sends a new one instead of waiting for
  // it.
  const std::vector<Json> sent = Sent(30);
  ASSERT_EQ(sent.size(), 1u) << "enabled again: a new period query";
  Answer(sent[0], Period(Iso(kNow - TimeSpan::fromSeconds(3600))));
  // Two countdowns running side by side would each send a reset at zero.
  EXPECT_EQ(Sent(60).size(), 1u) << "one countdown sends one reset";

  // Disabled without a connection, enabling starts nothing.
  timer->setEnabled(false);
  wire->connected = false;
  timer->setEnabled(true);
  // The connection is looked at when the timer is enabled. Coming back afterwards does not start
  // the countdown.
  wire->connected = true;
  EXPECT_TRUE(Sent(60).empty());
}

TEST_F(Countdown, TheResetButtonAsksTheGemQuestionAndItsConfirmResets) {
  Start();
  // This first query stays unanswered for the rest of the test, which the last check depends on.
  ASSERT_EQ(Sent().size(), 1u);
  // With no question hook set, the button logs a warning and sends nothing.
  timer->OnReset();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no coin question"), 1);

  std::function<void()> confirm;
  MultiCheckTimer::g_kServices.ShowCoinMessage = [&](int nCoin, int nPrice, const std::string& szMessage,
                                                     std::function<void()> cfunc) {
    EXPECT_EQ(nCoin, 2);
    EXPECT_EQ(nPrice, ZRGlobal::MULTIENTERPRICE);
    EXPECT_EQ(szMessage, "멀티행성 입장 횟수를 초기화 시키겠습니까?");
    // The confirm action is kept, not run, so the test can see that asking alone sends no request.
    confirm = std::move(cfunc);
  };
  timer->OnReset();
  ASSERT_TRUE(confirm);
  EXPECT_TRUE(Sent().empty());
  confirm();
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["CT"], 2);
  // The reset's answer moves the period but does not end the wait for the first query.
  Answer(sent[0], Period(Iso(kNow), 1));
  h.step(2);
  EXPECT_EQ(profile.MultiCount, 1);
  EXPECT_EQ(timer->m_Startime, kNow);
  EXPECT_FALSE(timer->m_bflag);
}

}  // namespace
