#pragma once
// A social network login (token, user id, graph queries): the interface and a scripted stand-in.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/services/later.hpp"

namespace engine::services {

// How a login ended; a plain value.
struct LoginResult {
  std::string error;       // empty on success and on cancel
  bool cancelled = false;  // the player closed the dialog
};

// One on the runtime; main thread only. init() comes first; every callback runs on the main
// thread, never inside the call that caused it.
class SocialLogin {
 public:
  using GraphDone = std::function<void(const Json& result, const std::string& error)>;

  virtual ~SocialLogin() = default;
  // `onDone` when ready; `onVisibility(gameShown)` when a login dialog covers or uncovers the game.
  virtual void init(std::function<void()> onDone, std::function<void(bool gameShown)> onVisibility) = 0;
  virtual bool initialized() const = 0;
  virtual bool loggedIn() const = 0;
  virtual void logIn(std::vector<std::string> permissions, std::function<void(const LoginResult&)> done) = 0;
  // The user id of the current token; empty when logged out.
  virtual std::string tokenUserId() const = 0;
  // A graph query such as "/me?fields=name"; `result` is null when `error` is set.
  virtual void graphGet(std::string_view path, GraphDone done) = 0;
};

// A scripted SocialLogin. init succeeds; logIn is cancelled unless succeedLogIn() or
// failLogIn() says otherwise, so a headless run lands on a guest account. Graph answers come
// from a table by exact path; others fail. Answers come one drain of mainThreadQueue() later;
// those still queued when it dies are dropped.
class FakeSocialLogin : public SocialLogin {
 public:
  void succeedLogIn(std::string userId);
  void failLogIn(std::string error);
  void cancelLogIn();
  void respond(std::string_view path, const Json& result);
  void failGraph(std::string_view path, std::string error);
  // Posts onVisibility(gameShown), as a dialog appearing or closing would.
  void simulateVisibility(bool gameShown);

  // Permission lists of every logIn call, in order.
  const std::vector<std::vector<std::string>>& logInRequests() const { return logInRequests_; }
  const std::vector<std::string>& graphRequests() const { return graphRequests_; }

  void init(std::function<void()> onDone, std::function<void(bool gameShown)> onVisibility) override;
  bool initialized() const override { return initialized_; }
  bool loggedIn() const override { return !userId_.empty(); }
  void logIn(std::vector<std::string> permissions, std::function<void(const LoginResult&)> done) override;
  std::string tokenUserId() const override { return userId_; }
  void graphGet(std::string_view path, GraphDone done) override;

 private:
  struct GraphAnswer {
    std::string resultText;  // kept as text so this header needs only the JSON declaration
    std::string error;
  };

  Later later_;
  std::function<void(bool)> onVisibility_;
  bool initialized_ = false;
  std::string userId_;
  LoginResult scriptedLogin_{{}, true};
  std::string scriptedUserId_;
  std::map<std::string, GraphAnswer, std::less<>> graph_;
  std::vector<std::vector<std::string>> logInRequests_;
  std::vector<std::string> graphRequests_;
};

}  // namespace engine::services
