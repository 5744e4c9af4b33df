// Game-services sign-in and social login stand-ins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/services/game_services.hpp"
#include "engine/services/social_login.hpp"
#include "tests/engine/services/services_test_util.hpp"

namespace {

using engine::Json;
using engine::services::FakeGameServices;
using engine::services::FakeSocialLogin;
using engine::services::LoginResult;
using servicestest::ScopedLogCapture;

// The fakes deliver their answers through the main-thread queue, so a callback runs inside frame()
// and not inside the call that asked for it. Tests check the state before and after frame() to pin
// that delay.
class AccountsTest : public servicestest::FrameTest {};

TEST_F(AccountsTest, GameServicesSignInFailsByDefaultOneFrameLater) {
  FakeGameServices gs;
  gs.activate();
  // Optional, so that "no answer yet" can be told apart from an answer of false.
  std::optional<bool> answer;
  gs.authenticate([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  frame();
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(gs.signedIn());
  EXPECT_EQ(gs.userId(), "");
}

TEST_F(AccountsTest, GameServicesScriptedSignIn) {
  FakeGameServices gs;
  gs.succeedSignIn("g-123", "Pilot");
  {
    ScopedLogCapture log;
    std::optional<bool> answer;
    // The scripted success does not help here: without activate() the request is answered with
    // false and leaves a warning.
    gs.authenticate([&](bool ok) { answer = ok; });  // not activated
    frame();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
  }
  gs.activate();
  std::optional<bool> answer;
  gs.authenticate([&](bool ok) { answer = ok; });
  // The signed-in state changes together with the answer, not when the request is made.
  EXPECT_FALSE(gs.signedIn());
  frame();
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(gs.signedIn());
  EXPECT_EQ(gs.userId(), "g-123");
  EXPECT_EQ(gs.userName(), "Pilot");
  // Unlike signing in, signing out takes effect at once and clears the name without a frame.
  gs.signOut();
  EXPECT_FALSE(gs.signedIn());
  EXPECT_EQ(gs.userName(), "");
}

TEST_F(AccountsTest, SocialLoginCancelsByDefaultOneFrameLater) {
  FakeSocialLogin social;
  bool ready = false;
  social.init([&] { ready = true; }, nullptr);
  EXPECT_FALSE(ready);
  EXPECT_FALSE(social.initialized());
  frame();
  EXPECT_TRUE(ready);
  EXPECT_TRUE(social.initialized());

  std::optional<LoginResult> result;
  social.logIn({"public_profile"}, [&](const LoginResult& r) { result = r; });
  EXPECT_FALSE(result);
  frame();
  ASSERT_TRUE(result);
  // A cancelled login is not an error: the flag is set and the error text stays empty, so callers
  // have to check both.
  EXPECT_TRUE(result->cancelled);
  EXPECT_EQ(result->error, "");
  EXPECT_FALSE(social.loggedIn());
  EXPECT_EQ(social.tokenUserId(), "");
  EXPECT_EQ(social.logInRequests(), (std::vector<std::vector<std::string>>{{"public_profile"}}));
}

TEST_F(AccountsTest, SocialLoginScriptedSuccessAndGraph) {
  FakeSocialLogin social;
  std::vector<bool> visibility;
  // The ready callback may be null; initialisation still completes in the next frame.
  social.init(nullptr, [&](bool shown) { visibility.push_back(shown); });
  frame();
  social.succeedLogIn("fb-42");
  // Answers are scripted per path, query string included, and can be set before the login.
  social.respond("/me?fields=name", Json{{"name", "Pilot"}, {"id", "fb-42"}});
  social.failGraph("/me/friends", "permission missing");

  std::optional<LoginResult> login;
  social.logIn({"public_profile", "user_friends"}, [&](const LoginResult& r) { login = r; });
  frame();
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->cancelled);
  EXPECT_EQ(login->error, "");
  EXPECT_TRUE(social.loggedIn());
  EXPECT_EQ(social.tokenUserId(), "fb-42");

  // One list for all three requests, so that their order is checked as well as their content.
  std::vector<std::pair<Json, std::string>> answers;
  auto record = [&](const Json& r, const std::string& e) { answers.emplace_back(r, e); };
  social.graphGet("/me?fields=name", record);
  social.graphGet("/me/friends", record);
  social.graphGet("/unscripted", record);
  // Visibility changes are queued like the answers, which is why the list is still empty until the
  // frame.
  social.simulateVisibility(false);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(visibility.empty());
  frame();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].first["name"], "Pilot");
  EXPECT_EQ(answers[0].second, "");
  // A failed request passes a null result along with its error text.
  EXPECT_TRUE(answers[1].first.is_null());
  EXPECT_EQ(answers[1].second, "permission missing");
  // A path with no script is answered with an error and is not left hanging.
  EXPECT_FALSE(answers[2].second.empty());
  EXPECT_EQ(visibility, std::vector<bool>{false});
}

TEST_F(AccountsTest, SocialLoginBeforeInitAndGraphBeforeLoginFail) {
  FakeSocialLogin social;
  // Scripting a success does not replace init(): the login below still fails, and the graph
  // request fails because nobody is logged in.
  social.succeedLogIn("fb-42");
  std::optional<LoginResult> login;
  social.logIn({}, [&](const LoginResult& r) { login = r; });
  std::string graphError;
  social.graphGet("/me", [&](const Json&, const std::string& e) { graphError = e; });
  frame();
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->error.empty());
  EXPECT_FALSE(social.loggedIn());
  EXPECT_FALSE(graphError.empty());
}

}  // namespace

// The byte 0xFF can't occur in valid UTF-8, so the fake must swap it for U+FFFD, whose UTF-8 form
// is EF BF BD, before the callback sees the result. The rest of the document arrives unchanged.
TEST_F(AccountsTest, AGraphAnswerWithAStringThatIsNotUtf8IsDeliveredWithReplacementCharacters) {
  FakeSocialLogin social;
  social.init(nullptr, nullptr);
  frame();
  social.succeedLogIn("7");
  // A null callback is accepted, and the login still takes effect in the next frame.
  social.logIn({"public_profile"}, nullptr);
  frame();
  // A decoded BSON document keeps such strings as they came.
  social.respond("/me", engine::Json{{"name", std::string("A\xFF" "B")}, {"id", "7"}});
  engine::Json got;
  // Starts as a non-empty text, so the empty error checked below proves that the callback ran.
  std::string error = "none";
  social.graphGet("/me", [&](const engine::Json& result, const std::string& e) {
    got = result;
    error = e;
  });
  frame();
  EXPECT_EQ(error, "");
  EXPECT_EQ(got, (engine::Json{{"name", "A\xEF\xBF\xBD" "B"}, {"id", "7"}}));
}
