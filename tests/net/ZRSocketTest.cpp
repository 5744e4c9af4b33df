// The address-server connection over a fake TCP client: the greeting in pieces, the callback
// once, the 3-s real-time limit, and the component removing itself.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "LinkFixture.hpp"
#include "engine/runtime/time.hpp"
#include "net/link/ZRSocket.hpp"

namespace {

using namespace linktest;

// The component makes its client through the static g_MakeClient hook, which the fixture replaces
// to keep a raw pointer to the fake. The pointer is null until Connect asks for a client, and the
// component side owns the object, so tcp must not be used once the component is gone.
struct Gateway : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, net::registerTypes}}};
  FakeTcpClient* tcp = nullptr;
  Ref<SceneObject> holder = SceneObject::create("ZRSocket");
  ZRSocket& gateway = holder->addComponent<ZRSocket>();
  std::vector<Json> answers;

  Gateway() {
    ZRSocketManager::g_MakeClient = [this] {
      auto c = std::make_unique<FakeTcpClient>();
      tcp = c.get();
      return c;
    };
    gateway.m_szIP = "addr.example";
  }
  // The hook captures this fixture, so it is cleared before the fixture dies.
  ~Gateway() override { ZRSocketManager::g_MakeClient = nullptr; }
};

TEST_F(Gateway, AGreetingInThreeReadsRunsTheCallbackOnceAndTheComponentGoes) {
  gateway.Connect([this](const Json& j) { answers.push_back(j); });
  ASSERT_EQ(tcp->connectCalls().at(0).host, "addr.example");
  EXPECT_EQ(tcp->connectCalls().at(0).port, 7701);
  tcp->deliverConnect(true);
  const engine::Bytes hello = Frame(Json{{"Func", "Connectok"}, {"IP", "10.0.0.9"}});
  // Integer division may leave a remainder, which the last piece takes: 50 bytes would arrive as
  // 16, 16 and 18.
  const std::size_t third = hello.size() / 3;
  tcp->deliverReceive(engine::ByteView(hello).first(third));
  h.step();
  tcp->deliverReceive(engine::ByteView(hello).subspan(third, third));
  h.step();
  EXPECT_TRUE(answers.empty());
  tcp->deliverReceive(engine::ByteView(hello).subspan(2 * third));
  h.step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["IP"], "10.0.0.9");
  EXPECT_FALSE(holder);  // destroyed, which closed the socket
  EXPECT_EQ(ZRSocket::Instance(), nullptr);
  // Five seconds is well past the 3-second limit, so a timer that outlived the component would
  // have quit the program by now.
  h.stepSeconds(5.0f);  // its time-out died with it
  EXPECT_FALSE(h.rt.quitPending());
  EXPECT_EQ(answers.size(), 1u);
}

// The parameter is the engine's time scale.
class SilentGateway : public Gateway, public ::testing::WithParamInterface<float> {};

TEST_P(SilentGateway, NoGreetingWithinThreeSecondsOfRealTimeQuits) {
  engine::Time::setTimeScale(GetParam());
  gateway.Connect([this](const Json& j) { answers.push_back(j); });
  tcp->deliverConnect(true);
  h.expectErrors(1);
  // At scale 10 these 2.9 seconds amount to 29 scaled seconds, so a limit counted in scaled time
  // would already have quit. The next 0.2 brings the real total to 3.1 and passes the limit.
  h.stepSeconds(2.9f);
  EXPECT_FALSE(h.rt.quitPending());
  h.stepSeconds(0.2f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitTimeOut);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "접속실패"), 1);
  EXPECT_TRUE(answers.empty());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SilentGateway, ::testing::Values(1.0f, 10.0f));

// The parameter is the value placed under "IP"; a discarded JSON value marks the case where the
// key is left out.
class NamelessGreeting : public Gateway, public ::testing::WithParamInterface<Json> {};

TEST_P(NamelessGreeting, QuitsAsTheTimeOutDoesWithoutRunningTheCallback) {
  Json greeting{{"Func", "Connectok"}};
  if (!GetParam().is_discarded()) greeting["IP"] = GetParam();
  gateway.Connect([this](const Json& j) { answers.push_back(j); });
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(greeting));
  h.expectErrors(2);
  // Two steps are far less than three seconds, so this quit comes from the greeting itself, though
  // it ends with the same exit code and message as the time-out.
  h.step(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), ZRSocketManager::kExitTimeOut);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "접속실패"), 1);
}

// No "IP" at all, then an "IP" that is no usable text.
INSTANTIATE_TEST_SUITE_P(Greetings, NamelessGreeting,
                         ::testing::Values(Json(Json::value_t::discarded), Json(167772169), Json(""),
                                           Json{{"host", "10.0.0.9"}}, Json(nullptr), Json::array({"10.0.0.9"})));

// A frame with another "Func" neither runs the callback nor stops the timer, so the program still
// quits once 3.1 seconds have passed.
TEST_F(Gateway, AFrameThatIsNoGreetingLeavesTheWaitRunning) {
  gateway.Connect([this](const Json& j) { answers.push_back(j); });
  tcp->deliverConnect(true);
  tcp->deliverReceive(Frame(Json{{"Func", "Other"}}));
  h.expectErrors(1);
  h.stepSeconds(3.1f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_TRUE(answers.empty());
}

}  // namespace
