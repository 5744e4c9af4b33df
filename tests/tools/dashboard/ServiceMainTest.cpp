// The operators' dashboard over the server link's in-memory transport: the poll after the
// operator login, the statistics reply, the value widgets on the page, and the reset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tools/dashboard/ServiceMain.hpp"
#include "tools/dashboard/ServiceValue.hpp"
#include "tools/dashboard/register_dashboard.hpp"
#include "ui/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using UITYPE = ServiceValue::UITYPE;

// A distinctive text, so that a test can search the log and the sent requests for it.
constexpr const char* kPassword = "op-dash-4711";

std::string FileOf(const Json& doc) { return doc.value("File", std::string()); }

// Connects the page, the link and the managers to a fake transport, and plays the server itself in
// Step.
class Dashboard : public ::testing::Test {
 protected:
  Dashboard() {
    // This flag is global and opening the page sets it, so it is cleared before and after each
    // test to keep one test from affecting the next.
    ZRGlobal::g_bGameStart = false;
    link.SetTransport(wire);
    profile.m_gHero = Ref<ZRObject>(&hero);
    ui->addComponent<engine::ui::Canvas>();
  }
  ~Dashboard() override { ZRGlobal::g_bGameStart = false; }

  // Steps frame by frame, answering every request that awaits a reply one frame later: the
  // statistics request with `stats`, anything else with "ok".
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      h.step();
      // The cursor persists between calls, so each request is handled once. The size is read again
      // on every pass, which also catches a request sent while a reply is being delivered.
      for (; answered < wire->sent.size(); ++answered) {
        const Json doc = Unframe(wire->sent[answered]);
        sent.push_back(doc);
        // A request without "Func" expects no reply, but it is already recorded for the tests to
        // count.
        if (!doc.contains("Func")) continue;
        Json reply = FileOf(doc) == "./file/ManagerTool" ? stats : Json{{"Result", "ok"}};
        // The reply is a copy, so adding the key leaves the prepared statistics as the test set
        // them.
        reply["Func"] = doc["Func"];
        link.OnReceive(Frame(reply));
      }
    }
  }
  // Converts at 60 frames a second, rounding to the nearest whole frame.
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  int Count(const std::string& file) const {
    int n = 0;
    for (const Json& doc : sent) n += FileOf(doc) == file ? 1 : 0;
    return n;
  }
  void LogIn() {
    // A failed ASSERT here leaves only this helper, not the calling test, though the test is still
    // marked as failed.
    ASSERT_TRUE(h.rt.secrets().put("OperatorPass", kPassword));
    link.ToolLogin();
    Step(4);
    ASSERT_TRUE(link.m_bLogined);
  }

  // A widget on a fresh UI element, set up before it wakes.
  template <class... C>
  ServiceValue& Widget(const std::string& label, UITYPE type, const std::string& max = "") {
    Ref<SceneObject> o = SceneObject::create(label, ui.get(), true);
    // Kept inactive while the components and fields are set, because the widget must find its
    // labels, kind and sibling component in place when it wakes.
    o->setActive(false);
    (o->addComponent<C>(), ...);
    ServiceValue& w = o->addComponent<ServiceValue>();
    w.m_szValues = label;
    w.m_szMaxValues = max;
    w.m_Type = type;
    o->setActive(true);
    return w;
  }
  static std::string TextOf(const ServiceValue& w) { return w.m_kText ? w.m_kText->text() : "<no text>"; }

  // Must stay the first member: members are built in declaration order and destroyed in reverse,
  // so the runtime exists before the scene objects below are created and outlives the references
  // to them.
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, tools::registerDashboardTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRHero& hero = SceneObject::create("Hero", root.get())->addComponent<ZRHero>();
  Ref<SceneObject> ui = SceneObject::create("UI", nullptr, true);
  ServiceMain& page = SceneObject::create("ServiceMain", ui.get(), true)->addComponent<ServiceMain>();
  Json stats = Json{{"NowCount", 1}, {"AllCount", 5}};
  std::size_t answered = 0;
  std::vector<Json> sent;
};

TEST_F(Dashboard, PollsEveryTenSecondsOnlyAfterTheOperatorLoginAndAReopenKeepsOnePoll) {
  page.Open();
  EXPECT_TRUE(ZRGlobal::g_bGameStart);
  // Longer than one poll interval, so a poll that ignored the missing login would show up.
  StepSeconds(15.0f);
  EXPECT_EQ(Count("./file/ManagerTool"), 0);  // waiting for the login

  LogIn();
  Step(2);
  ASSERT_EQ(Count("./file/ManagerTool"), 1);
  // Polls fall at about 0, 10 and 20 seconds, which makes three.
  StepSeconds(25.0f);
  EXPECT_EQ(Count("./file/ManagerTool"), 3);
  for (const Json& doc : sent) {
    if (FileOf(doc) != "./file/ManagerTool") continue;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the name may carry a suffix.
    EXPECT_EQ(doc["Func"].get<std::string>().rfind("ReceiveData", 0), 0u) << doc.dump();
    EXPECT_EQ(doc.size(), 2u) << doc.dump();  // "File" and "Func" only
  }

  page.Open();
  StepSeconds(25.0f);
  // Had the first poll kept running beside the new one, its requests due at about 30 and 40
  // seconds would raise this count.
  EXPECT_EQ(Count("./file/ManagerTool"), 6);  // the poll restarted: one at once, two more
  EXPECT_TRUE(page.bShow);

  // The password may appear in the login request alone, neither in the log nor in another request.
  for (const auto& e : h.log().entries()) EXPECT_EQ(e.text.find(kPassword), std::string::npos) << e.text;
  for (const Json& doc : sent) {
    if (FileOf(doc) != "./file/login") {
      EXPECT_EQ(doc.dump().find(kPassword), std::string::npos) << doc.dump();
    }
  }
}

TEST_F(Dashboard, AReplyOverwritesEveryStatisticAndAMissingKeyReadsZero) {
  // Filled with a nonzero value first, so that a later 0 can only come from the reply.
  for (std::int32_t ServiceMain::*f :
       {&ServiceMain::NowCount, &ServiceMain::AllCount, &ServiceMain::TodayRegUser, &ServiceMain::TodayPlayUser,
        &ServiceMain::AllBuiling, &ServiceMain::TodayBuiling, &ServiceMain::AllAD, &ServiceMain::TodayAD,
        &ServiceMain::Day10, &ServiceMain::Day2, &ServiceMain::Day3}) {
    page.*f = 7;
  }
  page.Open();
  LogIn();
  Step(4);
  ASSERT_EQ(Count("./file/ManagerTool"), 1);
  // The page shows one less than the reported count: 1 becomes 0.
  EXPECT_EQ(page.NowCount, 0);
  EXPECT_EQ(page.AllCount, 5);
  for (std::int32_t ServiceMain::*f :
       {&ServiceMain::TodayRegUser, &ServiceMain::TodayPlayUser, &ServiceMain::AllBuiling, &ServiceMain::TodayBuiling,
        &ServiceMain::AllAD, &ServiceMain::TodayAD, &ServiceMain::Day10, &ServiceMain::Day2, &ServiceMain::Day3}) {
    EXPECT_EQ(page.*f, 0);
  }

  // What the widgets show, label by label; unlisted labels show nothing.
  ServiceValue& w = Widget<engine::ui::Text>("현재접속유저", UITYPE::TEXT);
  EXPECT_EQ(w.GetValueString("현재접속유저"), "0");
  EXPECT_EQ(w.GetValueString("누적 유저 수"), "5");
  // An unknown label gives an empty string, so "0" also proves that the label is recognized.
  for (const char* label :
       {"오늘 접속 수", "오늘 광고 수", "누적 광고수", "오늘 현금 상점", "10이상 출석", "2일 출석", "3일 출석"}) {
    EXPECT_EQ(w.GetValueString(label), "0") << label;
  }
  for (const char* label :
       {"오늘 최대 소비 품목", "오늘 평균 게임 시간", "누적 최대 소비 품목", "TodayRegUser", "Gold", ""}) {
    EXPECT_EQ(w.GetValueString(label), "") << label;
  }
  StepSeconds(0.5f);  // the refresh loop runs: play was started by the page
  EXPECT_EQ(TextOf(w), "0");

  // Step answers the next poll with this. NowCount 0 becomes -1, as the subtraction is not
  // clamped, the absent AllCount falls to 0, and the text "4" is read as a number.
  stats = Json{{"NowCount", 0}, {"Day3", "4"}};
  StepSeconds(10.0f);
  EXPECT_EQ(page.NowCount, -1);
  EXPECT_EQ(page.AllCount, 0);
  EXPECT_EQ(page.Day3, 4);
}

TEST_F(Dashboard, TextSliderShowHideAndCountWidgetsShowTheStatistics) {
  // Without a login there is no poll to overwrite these values, so the test writes them to the
  // page and calls UpdateData by hand.
  page.TodayAD = 12;
  ServiceValue& text = Widget<engine::ui::Text>("오늘 광고 수", UITYPE::AUTO);
  EXPECT_EQ(text.m_Type, UITYPE::TEXT);
  text.m_szFormat = "광고 {0}회";
  text.UpdateData();
  EXPECT_EQ(TextOf(text), "광고 12회");
  page.AllCount = 30;
  // A second label switches the text to "value/maximum", and the format is then not used.
  ServiceValue& ratio = Widget<engine::ui::Text>("오늘 광고 수", UITYPE::TEXT, "누적 유저 수");
  ratio.m_szFormat = "ignored {0}";
  ratio.UpdateData();
  EXPECT_EQ(TextOf(ratio), "12/30");

  ServiceValue& slider = Widget<engine::ui::Slider>("2일 출석", UITYPE::AUTO, "10이상 출석");
  EXPECT_EQ(slider.m_Type, UITYPE::SLIDER);
  struct Case {
    int day2, day10;
    float want;
  };
  // The rate is value over maximum, capped at 1: 9/3 gives 1. A maximum of 0 must not divide; it
  // gives 1 for a positive value and 0 for 0.
  for (const Case c : {Case{3, 6, 0.5f}, Case{9, 3, 1.0f}, Case{2, 0, 1.0f}, Case{0, 0, 0.0f}}) {
    page.Day2 = c.day2;
    page.Day10 = c.day10;
    slider.UpdateData();
    EXPECT_FLOAT_EQ(slider.m_kSlider->value, c.want) << c.day2 << "/" << c.day10;
  }
  // No countdown is ever set: the remaining time's rate is 0.
  ServiceValue& left = Widget<engine::ui::Slider>("남은시간", UITYPE::SLIDER);
  h.stepSeconds(1.0f);
  // Moved off 0 first, so that the 0 checked below must come from UpdateData.
  left.m_kSlider->setValue(0.5f);
  left.UpdateData();
  EXPECT_EQ(left.GetValueRate("남은시간"), 0.0f);
  EXPECT_EQ(left.m_kSlider->value, 0.0f);

  // No text or slider is needed here: this kind switches the child named "visible" on for a
  // nonzero value and off for 0.
  ServiceValue& show = Widget<>("3일 출석", UITYPE::SHOWHIDE);
  Ref<SceneObject> child = SceneObject::create("visible", &show.object(), true);
  child->setActive(false);
  page.Day3 = 1;
  show.UpdateData();
  h.stepSeconds(0.3f);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.0f);
  EXPECT_FALSE(show.m_bDWTFlag);
  page.Day3 = 0;
  show.UpdateData();
  h.stepSeconds(0.3f);
  EXPECT_FALSE(child->activeSelf());
  // The hidden child must be back at full scale too, or it could reappear shrunken.
  EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.0f);
  EXPECT_FALSE(show.m_bDWTFlag);

  page.AllCount = 100;
  ServiceValue& count = Widget<engine::ui::Text>("누적 유저 수", UITYPE::INC_NUMBER);
  count.UpdateData();
  EXPECT_TRUE(count.m_bTempRun);
  // 15 frames are 0.25 seconds and show half of 100, so the count-up lasts about 0.5 seconds. The
  // further 0.3 seconds pass its end, where it must stop exactly on the target.
  h.step(15);  // 0.25 s
  EXPECT_EQ(TextOf(count), "50");
  h.stepSeconds(0.3f);
  EXPECT_EQ(TextOf(count), "100");
  EXPECT_FALSE(count.m_bTempRun);
  EXPECT_EQ(count.m_nTempValue, 100);
}

TEST_F(Dashboard, SceneDataSetsAWidgetsLabelsAndKindByName) {
  const engine::TypeRegistry& r = h.rt.registry();
  const engine::ClassInfo* info = r.find("ServiceValue");
  ASSERT_NE(info, nullptr);
  ServiceValue& w = Widget<engine::ui::Text>("x", UITYPE::AUTO);
  EXPECT_TRUE(info->readField(w, "m_szValues", Json("2일 출석")));
  EXPECT_TRUE(info->readField(w, "m_szMaxValues", Json("10이상 출석")));
  // Scene data gives the kind by its enumerator name, not by a number.
  EXPECT_TRUE(info->readField(w, "m_Type", Json("SLIDER")));
  EXPECT_EQ(w.m_szValues, "2일 출석");
  EXPECT_EQ(w.m_szMaxValues, "10이상 출석");
  EXPECT_EQ(w.m_Type, UITYPE::SLIDER);
  // True means that the method was found and called, not that a reset was sent.
  EXPECT_TRUE(r.callMethod(page, "OnResetFunction"));  // a scene button; refused before the login
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "reset refused"), 1);
}

TEST_F(Dashboard, TheResetGoesOutOnlyAfterTheOperatorLogin) {
  page.Open();
  page.OnResetFunction();
  Step(3);
  // A refused reset is dropped, not queued: after the login below just one request goes out, the
  // one from the second call.
  EXPECT_EQ(Count("./file/refresh"), 0);
  EXPECT_GE(h.log().countContaining(engine::log::Level::Warning, "reset refused"), 1);

  LogIn();
  page.OnResetFunction();
  Step(3);
  ASSERT_EQ(Count("./file/refresh"), 1);
  for (const Json& doc : sent) {
    if (FileOf(doc) == "./file/refresh") {
      // The request carries no "Func", so Step records it without replying.
      EXPECT_EQ(doc, (Json{{"File", "./file/refresh"}}));
    }
  }
}

}  // namespace
