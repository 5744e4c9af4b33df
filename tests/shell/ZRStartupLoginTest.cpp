// The start-up's configuration, device id and connect steps, and the login flow, over a fake
// TCP client.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ShellFixture.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/services/game_services.hpp"
#include "engine/services/social_login.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "engine/resources/resources.hpp"
#include "net/link/ZRSocket.hpp"

namespace {

using namespace shelltest;

TEST(ZRMainGameVersion, ThreeDotSeparatedPartsGiveMajorTimesHundredPlusMinor) {
  struct Case {
    const char* text;
    int version;
  };
  // "1.23.4" gives 1 * 100 + 23 = 123, and the third part does not count. Two parts, four parts or
  // an empty text give 0 and not a partial result.
  const Case cases[] = {{"1.23.4", 123}, {"2.5", 0}, {"1.0.3.7", 0}, {"0.9.1", 9}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(ZRMainGame::GetVersion(c.text), c.version) << c.text;
}

TEST_F(Shell, ReleaseOneTakesTheAddressServerAndOtherValuesConnectDirectly) {
  struct Case {
    int release;
    bool address;
  };
  // The 2 shows that the test is for exactly 1 and not for any value other than zero.
  const Case cases[] = {{1, true}, {0, false}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    // The size check and Last() below must see only the client of this round.
    clients.clear();
    WriteConfig(Json{{"ServerIP", "10.1.2.3"}, {"Release", c.release}});
    // Loaded resources are kept, so without this the second round would still read the first
    // round's Release value.
    h.rt.resources().forget("Gamedata/Config");
    Build(false);
    h.step();
    ASSERT_EQ(clients.size(), 1u);
    const auto& call = Last().connectCalls().at(0);
    if (c.address) {
      EXPECT_EQ(call.host, "10.1.2.3");
      EXPECT_EQ(call.port, 7701);
      ASSERT_NE(ZRSocket::Instance(), nullptr);
      EXPECT_FALSE(game->m_bGuestLogin);
    } else {
      // A direct connection does not use the configured 10.1.2.3.
      EXPECT_EQ(call.host, "127.0.0.1");
      EXPECT_EQ(call.port, 7700);
      EXPECT_TRUE(game->m_bGuestLogin);
      EXPECT_TRUE(game->m_bTestmode);
      EXPECT_EQ(ZRUdpManager::Instance()->m_szUDPIP, "127.0.0.1");
    }
    TearDownScene();
  }
}

TEST_F(Shell, TheDeviceIdStaysTheSameAcrossTwoStarts) {
  Build();
  h.step();
  const std::string first = game->GetdeviceUniqueIdentifier();
  ASSERT_EQ(first.rfind("Random_", 0), 0u);
  // "Random_" is seven characters long; the rest must be a number from 1 to 99999999.
  const int n = std::stoi(first.substr(7));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 99999999);
  // Only the scene goes. The harness and its preferences stay, which is what makes the next Build
  // a second start on the same device.
  TearDownScene();
  Build();
  h.step();
  EXPECT_EQ(game->GetdeviceUniqueIdentifier(), first);
  EXPECT_EQ(h.rt.preferences().getString("GUESTUNIQ"), first);
}

// A first start in Korean: the consent box, then the game-services sign-in fails, the social
// login cancels, and a guest account is made and logged in.
TEST_F(Shell, AFirstStartInKoreanAsksForConsentThenFallsThroughToAGuestAccount) {
  h.rt.preferences().setInt("Language", 0);
  Build();
  h.step();
  Greet();
  ASSERT_TRUE(ConsentShown());
  EXPECT_TRUE(Requests("./file/login").empty());
  // Ticking, unticking and ticking the first while the second is ticked closes at the last tick.
  ASSERT_TRUE(Press("ServiceDialogBox", "Agree1"));
  h.step();
  EXPECT_TRUE(ServiceDialogBox::Instance()->m_bFlag1());
  EXPECT_TRUE(ServiceDialogBox::Instance()->m_gCheck1->activeSelf());  // its tick mark
  ASSERT_TRUE(Press("ServiceDialogBox", "Agree1"));
  h.step();
  EXPECT_FALSE(ServiceDialogBox::Instance()->m_bFlag1());
  // The second box alone is not enough, as the first was unticked again.
  ASSERT_TRUE(Press("ServiceDialogBox", "Agree2"));
  h.step();
  EXPECT_TRUE(ConsentShown());
  EXPECT_TRUE(Requests("./file/login").empty());
  ASSERT_TRUE(Press("ServiceDialogBox", "Agree1"));
  h.step();
  EXPECT_FALSE(ConsentShown());
  // The failed sign-in, the cancelled social login and the new account follow one another over
  // several frames, so the request is not out right after the box closes.
  h.step(6);
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);
  const Json& login = logins[0];
  std::vector<std::string> keys;
  for (const auto& [k, v] : login.items()) keys.push_back(k);
  // The order is compared as well as the names. It is not alphabetical, so it holds only while
  // Json keeps its keys in the order of insertion.
  EXPECT_EQ(keys, (std::vector<std::string>{"File", "Version", "UUID", "Type", "ID", "Name", "Pass", "ReConnect", "Func"}));
  EXPECT_EQ(login["Type"], "Guest");
  EXPECT_EQ(login["UUID"], game->GetdeviceUniqueIdentifier());
  const std::string name = login["Name"];
  const std::string pass = login["Pass"];
  EXPECT_EQ(name.rfind("Guest_", 0), 0u);
  // "pass_" has 5 characters, followed by 32 hexadecimal digits.
  ASSERT_EQ(pass.size(), 5u + 32u);
  EXPECT_EQ(pass.rfind("pass_", 0), 0u);
  // The cast is needed because isxdigit is undefined for negative values, which a plain char may
  // hold.
  for (char ch : pass.substr(5)) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)));
  EXPECT_EQ(ZRMainGame::GetLoginType(), "Guest");
  EXPECT_EQ(h.rt.secrets().get("Pass"), pass);
  // Sending the request does not log in; only the server's "ok" does.
  EXPECT_FALSE(link->m_bLogined);
  // The reply names the Func of the request, which leads it back to the waiting login.
  Last().deliverReceive(Frame(Json{{"Func", login["Func"]}, {"Result", "ok"}, {"Todaycheck", 1}}));
  h.step();
  EXPECT_TRUE(link->m_bLogined);

  // The second start reuses the stored account without the box.
  TearDownScene();
  Build();
  h.step();
  Greet();
  EXPECT_FALSE(ConsentShown());
  const std::vector<Json> again = Requests("./file/login");
  // One request and not two: the login of the first start is not among them.
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["Name"], name);
  EXPECT_EQ(again[0]["Pass"], pass);
  EXPECT_EQ(again[0]["Type"], "Guest");
}

TEST_F(Shell, AFirstStartInAnotherLanguageSkipsTheBox) {
  h.rt.preferences().setInt("Language", 1);
  Build();
  h.step();
  Greet();
  // The same six frames as after the consent box, but here no button has to be pressed.
  h.step(6);
  EXPECT_FALSE(ConsentShown());
  ASSERT_EQ(Requests("./file/login").size(), 1u);
  EXPECT_EQ(Requests("./file/login")[0]["Type"], "Guest");
}

TEST_F(Shell, TheAccountChoiceOpensAndItsGuestButtonLogsInAsAGuest) {
  h.rt.preferences().setInt("Language", 1);
  Build();
  h.step();
  Greet();
  h.step(6);
  ASSERT_EQ(Requests("./file/login").size(), 1u);
  // The first login has stored a guest account by now, so the choice opened here finds one to
  // reuse.
  game->FirstLogin();
  FirstLoginDlg* choice = FirstLoginDlg::Instance();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->IsShow());
  ASSERT_TRUE(Press("FirstLoginDlg", "Guest"));
  h.step(2);
  EXPECT_FALSE(choice->IsShow());
  const std::vector<Json> logins = Requests("./file/login");
  // Both logins went over the same connection, so the earlier one is counted too.
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[1]["Type"], "Guest");
  EXPECT_EQ(logins[1]["Name"], logins[0]["Name"]) << "the stored guest account";
}

TEST_F(Shell, ASignedInPlayerIsReportedAtOnceAndLogsInWithGoogle) {
  h.rt.preferences().setInt("Language", 1);
  auto gs = std::make_shared<engine::services::FakeGameServices>();
  h.rt.services().gameServices = gs;
  // The sign-in is completed before Build, so the start finds a player who is already signed in.
  // The callback only runs in the step below.
  gs->activate();
  gs->succeedSignIn("g-77", "Pilot");
  bool done = false;
  gs->authenticate([&](bool) { done = true; });
  h.step();
  ASSERT_TRUE(done && gs->signedIn());
  Build();
  h.step();
  Greet();
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);  // in the greeting's frame: no wait for an answer
  EXPECT_EQ(logins[0]["Type"], "Google");
  EXPECT_EQ(logins[0]["ID"], "g-77");
  EXPECT_EQ(logins[0]["Name"], "Pilot");
  // A Google player is identified by the id; no password is made up for it.
  EXPECT_EQ(logins[0]["Pass"], "");
  EXPECT_EQ(game->m_GoogleID, "g-77");
}

TEST_F(Shell, ATestBuildOpensTheLoginFormWithTheStoredNameAndAMaskedPassword) {
  WriteConfig(Json{{"ServerIP", "127.0.0.1"}, {"Release", 0}});
  Build(false);
  h.step();
  // Stored after the start step but before the greeting, since the greeting opens the form and the
  // form takes its text from here.
  ZRPrefsManager::Instance()->SetName("Tester");
  ZRPrefsManager::Instance()->SetPass("s3cret");
  Greet();
  LoginDlg* form = LoginDlg::Instance();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsShow());
  EXPECT_FALSE(ConsentShown());
  EXPECT_EQ(form->m_kInput1->text(), "Tester");
  EXPECT_EQ(form->m_kInput2->text(), "s3cret");
  // Only the display is masked, with one star for each of the six characters; text() still returns
  // the real password.
  EXPECT_EQ(form->m_kInput2->displayText(), "******");
  EXPECT_EQ(form->m_kInput2->textComponent->text(), "******");
  // Only the name is edited. The request must then carry the untouched "s3cret" and not the stars
  // on display.
  form->m_kInput1->setText("Other");
  ASSERT_TRUE(Press("LoginDlg", "OK"));
  h.step(2);
  EXPECT_FALSE(form->IsShow());
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["Type"], "Guest");
  EXPECT_EQ(logins[0]["Name"], "Other");
  EXPECT_EQ(logins[0]["Pass"], "s3cret");
  // Confirming the form also stores the edited name.
  EXPECT_EQ(ZRPrefsManager::Instance()->GetName(), "Other");
}

TEST_F(Shell, TheOperatorModeLogsInWithTheOperatorAccount) {
  ASSERT_TRUE(h.rt.secrets().put("OperatorPass", "op-7"));
  Build(false);
  // Set between Build and the first step, because that step already chooses the host and connects.
  game->m_bManagerTool = true;
  h.step();
  EXPECT_EQ(Last().connectCalls().at(0).host, "127.0.0.1");
  Greet();
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["Name"], "ToolManager");
}

// The device rating of the start step, before anything else, and the scene's sound and vibration
// switches copied into the globals.
TEST_F(Shell, TheStartStepRatesTheDeviceByBothMemoriesAndCopiesTheOptions) {
  struct Case {
    int graphics;
    int memory;
    ZRGlobal::SYSTEMSTATE state;
    int fps;
    int textureLimit;  // the profile starts at 2
    bool sound;
  };
  using S = ZRGlobal::SYSTEMSTATE;
  // Either memory alone can lift a device out of BAD: 2000 MB of graphics memory with 2999 MB is
  // BAD, but 3000 MB makes it GOOD, and so does 2001 MB of graphics memory with just 2048 MB. BEST
  // needs both: 4000 with 4096 is still GOOD, 2001 with 5001 is BEST.
  const Case cases[] = {{4000, 4096, S::GOOD, 60, 2, true},  {1500, 2048, S::BAD, 30, 1, false},
                        {2001, 5001, S::BEST, 60, 0, true},  {2000, 2999, S::BAD, 30, 1, true},
                        {2000, 3000, S::GOOD, 60, 2, false}, {2001, 2048, S::GOOD, 60, 2, false}};
  // The state is global and outlives the test, so it is put back at the end.
  const S before = ZRGlobal::g_SystemState;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.graphics) + " MB graphics, " + std::to_string(c.memory) + " MB");
    engine::platform::DeviceProfile profile;
    profile.graphicsMemoryMB = c.graphics;
    profile.systemMemoryMB = c.memory;
    profile.textureLimit = 2;
    h.rt.device().setProfile(profile);
    // 45 and 120 are values that no case expects, so a match below can only come from the start
    // step.
    h.rt.setTargetFrameRate(45);
    h.rt.application().setSleepTimeout(120);
    // Starts from a state other than the expected one, so a step that leaves it alone fails.
    ZRGlobal::g_SystemState = c.state == S::BEST ? S::BAD : S::BEST;
    // The log runs on through all rounds, and 2000 and 2001 each occur in two cases. Only the
    // difference to this count belongs to the current round.
    const int lines =
        h.log().countContaining(engine::log::Level::Info, "그래픽 메모리  :   " + std::to_string(c.graphics) + "\n");
    Build();
    game->m_bSoundOn = c.sound;
    // Always the opposite of the sound switch, so that mixing up the two copies would show.
    game->m_bVibration = !c.sound;
    h.step();
    EXPECT_EQ(ZRGlobal::g_SystemState, c.state);
    EXPECT_EQ(h.rt.targetFrameRate(), c.fps);
    EXPECT_EQ(h.rt.device().textureLimit(), c.textureLimit);
    EXPECT_EQ(h.rt.application().sleepTimeout(), engine::platform::Application::kNeverSleep);
    EXPECT_EQ(
        h.log().countContaining(engine::log::Level::Info, "그래픽 메모리  :   " + std::to_string(c.graphics) + "\n") -
            lines,
        1);
    EXPECT_EQ(ZRGlobal::g_bSoundOn, c.sound);
    EXPECT_EQ(ZRGlobal::g_bVibration, !c.sound);
    TearDownScene();
  }
  // Counted over the whole loop: two of the six cases are BAD and one is BEST.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "하위시스템"), 2);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "베스트시스템"), 1);
  EXPECT_EQ(ZRMainGame::GetText("메모리", "4096"), "메모리  :   4096\n");
  ZRGlobal::g_SystemState = before;
  ZRGlobal::g_bSoundOn = false;
  ZRGlobal::g_bVibration = false;
}

// "Overlap" resets the stored account type and asks for a restart; its button runs the login
// choice again on the open connection: the terms box in Korean, a new guest account otherwise.
TEST_F(Shell, AfterADuplicateLoginTheRestartButtonAsksForTheAccountAgain) {
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    // Both rounds start in language 1, so the first login goes out without the consent box. The
    // language under test is set later.
    h.rt.preferences().setInt("Language", 1);
    // Clears the account type that the previous round left in the preferences; this round would
    // otherwise reuse that account.
    h.rt.preferences().setString("L_Type", "None");
    clients.clear();
    Build();
    AddWindow("MessageOneBoxDlg");
    h.step();
    Greet();
    h.step(6);
    std::vector<Json> logins = Requests("./file/login");
    ASSERT_EQ(logins.size(), 1u);
    Last().deliverReceive(Frame(Json{{"Func", logins[0]["Func"]}, {"Result", "Overlap"}}));
    h.step();
    EXPECT_FALSE(link->m_bLogined);
    EXPECT_EQ(ZRMainGame::GetLoginType(), "None");
    MessageOneBoxDlg* box = MessageOneBoxDlg::Instance();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_Message->text(), "중복이 있습니다.");
    // Set before the button is pressed, because the login choice behind the button decides by it
    // whether the consent box is shown.
    ZRPrefsManager::Instance()->SetLanguage(language);
    ASSERT_TRUE(Press("MessageOneBoxDlg", "Close"));
    h.step(6);
    EXPECT_FALSE(box->IsShow());
    logins = Requests("./file/login");
    if (language == 0) {
      EXPECT_TRUE(ConsentShown());
      // Still the first login only: the second has to wait for the consent.
      EXPECT_EQ(logins.size(), 1u);
    } else {
      EXPECT_FALSE(ConsentShown());
      ASSERT_EQ(logins.size(), 2u);
      EXPECT_EQ(logins[1]["Type"], "Guest");
      // The stored type was reset to "None", so the guest login makes a new account where it would
      // otherwise reuse the stored one.
      EXPECT_NE(logins[1]["Name"], logins[0]["Name"]) << "a new account, not the duplicate";
    }
    TearDownScene();
  }
}

// A social login sends the social user id with an empty password, stores both and reuses them.
TEST_F(Shell, ASocialLoginStoresItsUserIdAndAnEmptyPassword) {
  h.rt.preferences().setInt("Language", 1);
  auto social = std::make_shared<engine::services::FakeSocialLogin>();
  social->succeedLogIn("fb-4242");
  social->respond("/me?fields=name", Json{{"name", "Flyer"}});
  // The fake has to be in place before the start reaches the social login; its id and the answer
  // to the name request are prepared above.
  h.rt.services().socialLogin = social;
  Build();
  h.step();
  Greet();
  ASSERT_TRUE(h.stepUntil([&] { return !Requests("./file/login").empty(); }, 30));
  // Copied on purpose: Requests returns a temporary, and a reference to its element would dangle
  // after this line.
  const Json login = Requests("./file/login").at(0);
  EXPECT_EQ(login["Type"], "Facebook");
  EXPECT_EQ(login["ID"], "fb-4242");
  EXPECT_EQ(login["Name"], "Flyer");
  EXPECT_EQ(login["Pass"], "");
  EXPECT_EQ(game->m_FacebookID, "fb-4242");
  EXPECT_EQ(ZRMainGame::GetLoginType(), "Facebook");
  EXPECT_EQ(ZRMainGame::GetLoginID(), "fb-4242");
  EXPECT_EQ(h.rt.secrets().get("Pass"), "");

  TearDownScene();
  Build();
  h.step();
  Greet();
  // No waiting this time: the stored id is sent as soon as the greeting arrives, without asking
  // the social service again.
  const std::vector<Json> again = Requests("./file/login");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["Type"], "Facebook");
  EXPECT_EQ(again[0]["ID"], "fb-4242");
  EXPECT_EQ(again[0]["Pass"], "");
}

// The guard looks for the profile manager at its start: standing before the managers it keeps
// a complete game scene up; in a game scene opened without them it loads the boot scene, once.
TEST(CheckReadyGuard, KeepsACompleteGameSceneAndSendsALoneOneToTheBootSceneOnce) {
  for (const bool withManagers : {true, false}) {
    SCOPED_TRACE(withManagers ? "guard before the managers" : "guard alone");
    // A new harness for each round, so no manager or scene of the first round can satisfy the
    // guard in the second.
    engine::test::Harness h{{{foundation::registerTypes, world::registerTypes, shell::registerTypes}}};
    int boots = 0;
    // This boot scene only counts. It does not lead on to "Game", so a second load would come from
    // the guard itself.
    h.rt.scenes().registerScene("Start", [&](engine::Scene&) { ++boots; });
    h.rt.scenes().registerScene("Game", [&](engine::Scene&) {
      // Created first, so the guard starts before the managers, the order in which it could miss
      // them.
      SceneObject::create("CheckReady")->addComponent<CheckReady>();
      if (withManagers) {
        SceneObject::create("ZRMainGame")->addComponent<ZRHeroManager>();
      }
    });
    ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
    // Ten frames leave room for a repeated load to show up in the count.
    h.step(10);
    EXPECT_EQ(boots, withManagers ? 0 : 1);
    EXPECT_EQ(h.rt.scenes().active().name(), withManagers ? "Game" : "Start");
  }
}

TEST_F(Shell, TheBootSceneStartsTheGameUnlessAQuitIsOnItsWay) {
  int games = 0;
  h.rt.scenes().registerScene("Game", [&](engine::Scene&) { ++games; });
  h.rt.scenes().registerScene("Boot", [](engine::Scene&) { SceneObject::create("StartGame")->addComponent<StartGame>(); });
  h.rt.scenes().load("Boot");
  // A scene load is carried out while stepping, and the boot scene in turn asks for the next one,
  // so a few frames are needed.
  h.step(3);
  EXPECT_EQ(games, 1);
  h.rt.scheduleQuit(2.0, 11);
  h.rt.scenes().load("Boot");
  h.step(3);
  // The boot scene was loaded again, but with the quit pending it did not start the game a second
  // time.
  EXPECT_EQ(games, 1);
  // Together with the three frames above this passes the two seconds of the scheduled quit, which
  // then ends the run with its own code, 11.
  h.stepSeconds(2.0f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), 11);
}

}  // namespace
