// The start-up's configuration, device id and connect steps, and the login flow, over a fake
// TCP client.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ShellFixture.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/services/game_services.hpp"
#include "engine/resources/resources.hpp"
#include "net/link/ZRSocket.hpp"

namespace {

using namespace shelltest;

TEST(ZRMainGameVersion, ThreeDotSeparatedPartsGiveMajorTimesHundredPlusMinor) {
  struct Case {
    const char* text;
    int version;
  };
  const Case cases[] = {{"1.23.4", 123}, {"2.5", 0}, {"1.0.3.7", 0}, {"0.9.1", 9}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(ZRMainGame::GetVersion(c.text), c.version) << c.text;
}

TEST_F(Shell, ReleaseOneTakesTheAddressServerAndOtherValuesConnectDirectly) {
  struct Case {
    int release;
    bool address;
  };
  const Case cases[] = {{1, true}, {0, false}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    clients.clear();
    WriteConfig(Json{{"ServerIP", "10.1.2.3"}, {"Release", c.release}});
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
  const int n = std::stoi(first.substr(7));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 99999999);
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
  ASSERT_TRUE(Press("ServiceDialogBox", "Agree2"));
  h.step();
  EXPECT_TRUE(ConsentShown());
  EXPECT_TRUE(Requests("./file/login").empty());
  ASSERT_TRUE(Press("ServiceDialogBox", "Agree1"));
  h.step();
  EXPECT_FALSE(ConsentShown());
  h.step(6);
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);
  const Json& login = logins[0];
  std::vector<std::string> keys;
  for (const auto& [k, v] : login.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"File", "Version", "UUID", "Type", "ID", "Name", "Pass", "ReConnect", "Func"}));
  EXPECT_EQ(login["Type"], "Guest");
  EXPECT_EQ(login["UUID"], game->GetdeviceUniqueIdentifier());
  const std::string name = login["Name"];
  const std::string pass = login["Pass"];
  EXPECT_EQ(name.rfind("Guest_", 0), 0u);
  ASSERT_EQ(pass.size(), 5u + 32u);
  EXPECT_EQ(pass.rfind("pass_", 0), 0u);
  for (char ch : pass.substr(5)) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)));
  EXPECT_EQ(ZRMainGame::GetLoginType(), "Guest");
  EXPECT_EQ(h.rt.secrets().get("Pass"), pass);
  EXPECT_FALSE(link->m_bLogined);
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
  game->FirstLogin();
  FirstLoginDlg* choice = FirstLoginDlg::Instance();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->IsShow());
  ASSERT_TRUE(Press("FirstLoginDlg", "Guest"));
  h.step(2);
  EXPECT_FALSE(choice->IsShow());
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[1]["Type"], "Guest");
  EXPECT_EQ(logins[1]["Name"], logins[0]["Name"]) << "the stored guest account";
}

TEST_F(Shell, ASignedInPlayerIsReportedAtOnceAndLogsInWithGoogle) {
  h.rt.preferences().setInt("Language", 1);
  auto gs = std::make_shared<engine::services::FakeGameServices>();
  h.rt.services().gameServices = gs;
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
  EXPECT_EQ(logins[0]["Pass"], "");
  EXPECT_EQ(game->m_GoogleID, "g-77");
}

TEST_F(Shell, ATestBuildOpensTheLoginFormWithTheStoredNameAndAMaskedPassword) {
  WriteConfig(Json{{"ServerIP", "127.0.0.1"}, {"Release", 0}});
  Build(false);
  h.step();
  ZRPrefsManager::Instance()->SetName("Tester");
  ZRPrefsManager::Instance()->SetPass("s3cret");
  Greet();
  LoginDlg* form = LoginDlg::Instance();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsShow());
  EXPECT_FALSE(ConsentShown());
  EXPECT_EQ(form->m_kInput1->text(), "Tester");
  EXPECT_EQ(form->m_kInput2->text(), "s3cret");
  EXPECT_EQ(form->m_kInput2->displayText(), "******");
  EXPECT_EQ(form->m_kInput2->textComponent->text(), "******");
  form->m_kInput1->setText("Other");
  ASSERT_TRUE(Press("LoginDlg", "OK"));
  h.step(2);
  EXPECT_FALSE(form->IsShow());
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["Type"], "Guest");
  EXPECT_EQ(logins[0]["Name"], "Other");
  EXPECT_EQ(logins[0]["Pass"], "s3cret");
  EXPECT_EQ(ZRPrefsManager::Instance()->GetName(), "Other");
}

TEST_F(Shell, TheOperatorModeLogsInWithTheOperatorAccount) {
  ASSERT_TRUE(h.rt.secrets().put("OperatorPass", "op-7"));
  Build(false);
  game->m_bManagerTool = true;
  h.step();
  EXPECT_EQ(Last().connectCalls().at(0).host, "127.0.0.1");
  Greet();
  const std::vector<Json> logins = Requests("./file/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["Name"], "ToolManager");
}

TEST_F(Shell, TheBootSceneStartsTheGameUnlessAQuitIsOnItsWay) {
  int games = 0;
  h.rt.scenes().registerScene("Game", [&](engine::Scene&) { ++games; });
  h.rt.scenes().registerScene("Boot", [](engine::Scene&) { SceneObject::create("StartGame")->addComponent<StartGame>(); });
  h.rt.scenes().load("Boot");
  h.step(3);
  EXPECT_EQ(games, 1);
  h.rt.scheduleQuit(2.0, 11);
  h.rt.scenes().load("Boot");
  h.step(3);
  EXPECT_EQ(games, 1);
  h.stepSeconds(2.0f);
  EXPECT_TRUE(h.rt.finished());
  EXPECT_EQ(h.rt.exitCode(), 11);
}

}  // namespace
