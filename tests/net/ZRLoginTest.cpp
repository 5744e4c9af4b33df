// The login exchange: the request, the refusals, the day count, the notice rule, the tutorial
// override, the operator login, and that the password shows nowhere.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "LinkFixture.hpp"
#include "engine/core/datetime.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/secret_store.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "tests/support/loopback/fixture_user.hpp"
#include "tests/support/loopback/game_server.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using namespace linktest;
namespace lb = testsupport::loopback;

// A new account's user record as the loopback server sends it, registered `days` ago.
Json UserRecord(int grade, int days, bool tutorial = false) {
  lb::Account account;
  account.id = 1001;
  account.type = "Guest";
  account.name = "Guest_7";
  // The age is counted in spans of 24 hours back from the current time, so 30 days is exactly 720
  // hours at the moment of the call.
  account.regdate = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
  Json user = lb::fixtureUserData(account, lb::placeholderShip());
  user["Grade"] = grade;
  // The record's flag runs opposite to the parameter: tutorial = true is written as 0.
  user["IsTuto"] = tutorial ? 0 : 1;  // 1: the tutorial is done
  // Set after the fixture has built the record, so this spelling of the date is the one the client
  // reads.
  user["Regdate"] = lb::isoUtc(account.regdate);
  return user;
}

Json Config() { return lb::defaultConfig(std::chrono::system_clock::now()); }

// Keeps a message box that was asked for. The action is stored and not run, so a test presses the
// button when it chooses.
struct Box {
  std::string title, text;
  ZRSocketManager::CBFunction action;
};

// Builds on a connection and adds the managers that a login reply fills in. The service hooks
// record boxes, notices, quits and restarts instead of acting on them, and LogIn runs one whole
// exchange: request, check, reply, and a frame to handle it.
struct Login : Connection {
  Ref<SceneObject> managers = SceneObject::create("Managers");
  ZRPrefsManager& prefs = SceneObject::create("ZRPrefsManager", managers.get())->addComponent<ZRPrefsManager>();
  ZRHeroManager& hero = SceneObject::create("ZRHeroManager", managers.get())->addComponent<ZRHeroManager>();
  ZRCoinManager& wallet = SceneObject::create("ZRCoinManager", managers.get())->addComponent<ZRCoinManager>();
  ZRObject& ship = SceneObject::create("Hero")->addComponent<ZRObject>();
  std::vector<Box> boxes;
  int quits = 0;
  int restarts = 0;
  struct Notice {
    int type;
    std::string title, text, date;
    int reward;
  };
  std::vector<Notice> notices;

  Login() {
    // The same id as the account in UserRecord, so the ship and the user data describe one player.
    ship.m_nID = 1001;
    hero.m_gHero = &ship;
    hero.m_szCountryURL = "http://127.0.0.1:9/";
    prefs.LoadPrefs();
    auto& s = ZRSocketManager::g_kServices;
    s.ShowMessageOneBox = [this](ZRSocketManager::CBFunction action, const std::string& title, const std::string& text) {
      boxes.push_back({title, text, std::move(action)});
    };
    s.Quit = [this](int) { ++quits; };
    s.Restart = [this] { ++restarts; };
    // The version and device id are fixed so that the request and its log line can be compared as
    // literal text.
    s.GetVersion = [] { return 123; };
    s.GetDeviceID = [] { return std::string("Random_42"); };
    s.ShowTitleNotice = [this](int type, const std::string& title, const std::string& text, const std::string& date,
                               int reward) { notices.push_back({type, title, text, date, reward}); };
  }

  // Sends the login and answers it with `reply` (its "Func" added).
  void LogIn(Json reply, const std::string& pass = "pw") {
    // The login type is not passed here. It comes from the preferences, so tests that look at
    // "Type" set it there first.
    link->Login("Guest_7", pass, false);
    h.step();
    const Json sent = Sent().back();
    // A failed assertion leaves just this helper, and the calling test goes on with no reply
    // delivered.
    ASSERT_EQ(FileOf(sent), "./file/login");
    // The reply has to name the request's own "Func", which is how it finds its way back to the
    // handler of that request.
    reply["Func"] = sent["Func"];
    tcp->deliverReceive(Frame(reply));
    h.step();
  }
  // With the defaults the account is 40 days old, beyond the 30-day limit used in the notice
  // cases.
  Json Success(int grade = 1, int days = 40) {
    return Json{{"Result", "ok"}, {"Ranking", 7}, {"Todaycheck", 1}, {"UserData", UserRecord(grade, days)},
                {"Config", Config()}};
  }
};

TEST_F(Login, TheRequestCarriesItsFieldsInOrderAndTheLogLineLeavesThePasswordOut) {
  Greet();
  prefs.SetLoginType("Guest");
  prefs.SetLoginID("");
  link->Login("Guest_7", "pass_secret_1", false);
  h.step();
  const Json sent = Sent().back();
  std::vector<std::string> keys;
  // The expected list is not alphabetical: the document keeps its insertion order, so this
  // comparison pins the order of the fields as well as their names.
  for (const auto& [k, v] : sent.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"File", "Version", "UUID", "Type", "ID", "Name", "Pass", "ReConnect", "Func"}));
  EXPECT_EQ(sent["Version"], 123);
  EXPECT_EQ(sent["UUID"], "Random_42");
  EXPECT_EQ(sent["Type"], "Guest");
  EXPECT_EQ(sent["Pass"], "pass_secret_1");
  EXPECT_EQ(sent["ReConnect"], 0);
  // Finding this line first shows that the login was logged at all. Without it the search below
  // would also pass on a log with no login line.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "Login~~~ 123,Random_42,Guest,"), 1);
  for (const auto& e : h.log().entries()) EXPECT_EQ(e.text.find("pass_secret_1"), std::string::npos) << e.text;
}

TEST_F(Login, EachRefusalShowsItsBoxLeavesTheConnectionLoggedOutAndSendsNoPing) {
  struct Case {
    const char* result;
    const char* title;
    const char* text;
    int quits;     // what the button does
    int restarts;
    bool store;    // opens the store page
  };
  // The first four results end in a quit, and "vision" opens the store page as well. "Overlap" is
  // the one that restarts instead.
  const Case cases[] = {
      {"system", "서버 점검", "죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.", 1, 0, false},
      {"vision", "업데이트", "새버전이 있습니다. 업데이트 해주세요", 1, 0, true},
      {"fail", "서버 점검", "접속 에라입니다", 1, 0, false},
      {"block", "차단유저", "차단된 유저입니다!", 1, 0, false},
      {"Overlap", "재시작", "중복이 있습니다.", 0, 1, false},
  };
  Greet();
  prefs.SetLoginType("Guest");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    boxes.clear();
    quits = restarts = 0;
    // The list of opened pages keeps growing across the cases, so each case compares against its
    // length at the start.
    const std::size_t urls = h.rt.application().openedUrls().size();
    LogIn(Json{{"Result", c.result}});
    EXPECT_FALSE(link->m_bLogined);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].text, c.text);
    // Frames before this index include the login request itself. Only those sent after the refusal
    // are searched for pings.
    const std::size_t before = tcp->sent().size();
    // 720 frames leave time for a ping to show up if the refused connection were still treated as
    // logged in.
    StepAnswering(60 * 12);
    for (std::size_t i = before; i < tcp->sent().size(); ++i) EXPECT_NE(FileOf(Unframe(tcp->sent()[i])), "./file/PingLog");
    // The button is pressed here, and the quit, restart and store page of the row are compared
    // after it.
    boxes[0].action();
    EXPECT_EQ(quits, c.quits);
    EXPECT_EQ(restarts, c.restarts);
    EXPECT_EQ(h.rt.application().openedUrls().size() - urls, c.store ? 1u : 0u);
  }
  // The type was set to "Guest" once, before the loop, and no row sets it again, so the value
  // stored by "Overlap" is still there.
  EXPECT_EQ(prefs.GetLoginType(), "None");  // the duplicate login stored "None"
}

TEST_F(Login, ASuccessLogsInLoadsTheProfileAndTheConfigurationAndChecksMail) {
  Greet();
  Json reply = Success();
  // A value picked by the test shows that the figure came from this reply and not from a default.
  reply["Config"]["WAR_TIME"] = 77;
  reply["Config"].erase("PVP_TICKET");
  LogIn(reply);
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_EQ(hero.m_nRanking, 7);
  EXPECT_EQ(hero.m_nGrade, 1);
  EXPECT_EQ(ZRGlobal::WAR_TIME, 77);
  EXPECT_EQ(ZRGlobal::PVP_TICKET, 0);  // a missing key sets 0
  // The mail check is not part of the login reply's own frame, so it gets further steps before the
  // newest message is read.
  h.step(2);
  EXPECT_EQ(FileOf(Sent().back()), "./file/CheckMail");
}

TEST_F(Login, ThreeLoginsInOneDaySendTheDayCountsZeroOneAndTwo) {
  Greet();
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    Json reply = Success();
    // 1 marks the first login of the day and gives count 0. The two later replies carry 0, and
    // each raises the count by one, to 1 and then 2.
    reply["Todaycheck"] = i == 0 ? 1 : 0;
    LogIn(reply);
    counts.push_back(link->m_nTodayCount);
    // The ping is called directly rather than waited for, so that it is the newest message when it
    // is read back.
    link->PingFuc();
    h.step();
    const Json ping = Sent().back();
    ASSERT_EQ(FileOf(ping), "./file/PingLog");
    EXPECT_EQ(ping["Todaycount"], i);
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
  // The count is also kept in the preferences.
  EXPECT_EQ(h.rt.preferences().getInt("TodayCount"), 2);
}

TEST_F(Login, TheNoticeRule) {
  // The notice's "Regdate" that many days and an hour ago.
  const auto ago = [](int days) {
    // The extra hour keeps the age clear of the day boundary: ago(1) is 25 hours, which is one
    // whole day however long the test takes to reach the check.
    return Json(lb::isoUtc(std::chrono::system_clock::now() - std::chrono::hours(24 * days + 1)));
  };
  // A null value is a marker for the loop below, which then leaves the member out altogether.
  const Json kNoDate;  // no "Regdate" member
  struct Case {
    const char* name;
    int grade;
    int limit;
    int age;  // days since the account's registration
    int usedate;
    Json regdate;  // the notice's
    bool userDated;  // the user record has its "Regdate"
    bool shown;
  };
  // Two tests have to pass. A limit of 0 lets every dated or undated account through, while limit
  // 30 needs an age above it: 31 passes, 30 and 29 do not. The notice's age in whole days may be
  // at most its usedate, so ten days pass with 10 and fail with 9. A missing date is no very old
  // date either: one in year 1 would be about 740,000 days back and pass with 1000000.
  const Case cases[] = {
      {"grade 0 never", 0, 0, 40, 3, ago(1), true, false},
      {"no limit", 1, 0, 1, 3, ago(1), true, true},
      {"no limit, registered today", 1, 0, 0, 3, ago(1), true, true},
      {"limit 30, 31 days old", 2, 30, 31, 3, ago(1), true, true},
      {"limit 30, 29 days old", 2, 30, 29, 3, ago(1), true, false},
      {"limit 30, 30 days old", 2, 30, 30, 3, ago(1), true, false},
      {"a day old, usedate 1", 1, 0, 40, 1, ago(1), true, true},
      {"a day old, usedate 0", 1, 0, 40, 0, ago(1), true, false},
      {"10 days old, usedate 9", 1, 0, 40, 9, ago(10), true, false},
      {"10 days old, usedate 10", 1, 0, 40, 10, ago(10), true, true},
      {"no notice date", 1, 0, 40, 3, kNoDate, true, false},
      {"no notice date, usedate 1000000", 1, 0, 40, 1000000, kNoDate, true, false},
      {"unreadable notice date", 1, 0, 40, 3, Json("어제"), true, false},
      {"account without a date, limit 30", 2, 30, 0, 3, ago(1), false, false},
      {"account without a date, no limit", 2, 0, 0, 3, ago(1), false, true},
  };
  Greet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices.clear();
    Json reply = Success(c.grade, c.age);
    // Success has already written a date, so an undated account is made by taking it out again.
    if (!c.userDated) reply["UserData"].erase("Regdate");
    reply["Notice"] = Json{{"Limitdate", c.limit}, {"reward", 5},    {"Type", 2},
                           {"Usedate", c.usedate}, {"Title", "공지"}, {"Maintext", "본문"}};
    if (!c.regdate.is_null()) reply["Notice"]["Regdate"] = c.regdate;
    LogIn(reply);
    // The size is asserted before notices[0] is read, which would be out of range if nothing was
    // shown.
    ASSERT_EQ(notices.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(notices[0].type, 2);
      EXPECT_EQ(notices[0].title, "공지");
      EXPECT_EQ(notices[0].text, "본문");
      EXPECT_EQ(notices[0].reward, 5);
      // 19 characters is the length of a date with a time, such as 2026-03-14 12:00:00.
      EXPECT_EQ(notices[0].date.size(), 19u);
    }
  }
}

TEST_F(Login, TheTutorialOverrideGivesItsMapAndAdvertPacingAndKeepsTheServersDelay) {
  Greet();
  Json reply = Success();
  // 0 means that the tutorial is still to be done, which is what switches the override on.
  reply["UserData"]["IsTuto"] = 0;
  reply["Config"]["ADD_DELAY"] = 45;
  reply["Config"]["MULTIMAPID_1"] = 82;
  LogIn(reply);
  ASSERT_TRUE(hero.m_bTuto);
  // The server's 82 gives way to 69 and its delay of 45 to 360. The 45 is not lost but stays in
  // ADD_DELAY_DB.
  EXPECT_EQ(ZRGlobal::MULTIMAPID_1, 69);
  EXPECT_EQ(ZRGlobal::ADD_DELAY, 360);
  EXPECT_EQ(ZRGlobal::ADD_DELAY_DB, 45);
}

TEST_F(Login, TheOperatorLoginSendsTheStoredPasswordOrNothing) {
  Greet();
  // Announces to the harness the one error line that the login without a stored password writes.
  h.expectErrors(1);
  link->ToolLogin();
  h.step(2);
  // Without a stored password no login request leaves at all, not even one with an empty "Pass".
  for (const Json& j : Sent()) EXPECT_NE(FileOf(j), "./file/login");
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "operator password not set"), 1);

  ASSERT_TRUE(h.rt.secrets().put("OperatorPass", "op-secret-9"));
  link->ToolLogin();
  h.step();
  const Json sent = Sent().back();
  EXPECT_EQ(sent["Name"], "ToolManager");
  EXPECT_EQ(sent["Pass"], "op-secret-9");
  // The handler's name ends in the connection's running number, so the expected text is built from
  // the same member.
  EXPECT_EQ(sent["Func"], "ToolLoginResult" + std::to_string(link->m_Uniqe));
  // A refused password leaves the operator logged out.
  tcp->deliverReceive(Frame(Json{{"Func", sent["Func"]}, {"Result", "fail"}}));
  h.step(2);
  EXPECT_FALSE(link->m_bLogined);
  link->ToolLogin();
  h.step();
  // The second request is read anew, because the reply has to carry its "Func" and not that of the
  // refused one.
  const Json again = Sent().back();
  tcp->deliverReceive(Frame(Json{{"Func", again["Func"]}, {"Result", "ok"}}));
  h.step(2);
  EXPECT_TRUE(link->m_bLogined);
  EXPECT_EQ(FileOf(Sent().back()), "./file/PingLog");  // one ping at once
  // By now the log covers the missing password, the refusal and the success, so one search covers
  // all three paths.
  for (const auto& e : h.log().entries()) EXPECT_EQ(e.text.find("op-secret-9"), std::string::npos) << e.text;
}

TEST_F(Login, ThePasswordIsInNoLogLineAndNoPreferenceFile) {
  Greet();
  prefs.SetPass("pass_0123456789abcdef");
  LogIn(Success(), "pass_0123456789abcdef");
  // Writes the preferences out, so that the file read next holds the current values.
  h.rt.preferences().save();
  const auto file = engine::platform::files::readAll(h.rt.preferences().file());
  // The read can fail, and the result is dereferenced right below.
  ASSERT_TRUE(file);
  const std::string text(file->begin(), file->end());
  EXPECT_EQ(text.find("pass_0123456789abcdef"), std::string::npos);
  for (const auto& e : h.log().entries()) EXPECT_EQ(e.text.find("pass_0123456789abcdef"), std::string::npos) << e.text;
  // Reading the password back shows that it was really stored. The search of the preference file
  // would mean little for a password that had been dropped.
  EXPECT_EQ(prefs.GetPass(), "pass_0123456789abcdef");
}

TEST_F(Login, TheAccountChangeIsSentOnlyWhileLoggedIn) {
  Greet();
  prefs.SetLoginType("Guest");
  prefs.SetName("Guest_7");
  // While logged out the call is dropped and not queued: the loop below finds no such request
  // after two frames.
  link->ChangeLogin([](const Json&) {}, "ChangeLogin");
  h.step(2);
  for (const Json& j : Sent()) EXPECT_NE(FileOf(j), "./file/ChangeLogin");
  // The flag is set by hand, as the login exchange itself does not matter here.
  link->m_bLogined = true;
  link->ChangeLogin([](const Json&) {}, "ChangeLogin");
  h.step();
  const Json sent = Sent().back();
  EXPECT_EQ(FileOf(sent), "./file/ChangeLogin");
  EXPECT_EQ(sent["Type"], "Guest");
  EXPECT_EQ(sent["Name"], "Guest_7");
  // The account is named by "Type" and "Name", and no player id goes with the request.
  EXPECT_FALSE(sent.contains("IDX"));
}

}  // namespace
