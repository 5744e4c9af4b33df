/*
 * Acts out a social login from scripted answers. logIn() and graphGet() fix their result at the
 * moment of the call, and later_ delivers it afterwards. initialized_ and userId_ change only in
 * that later step, so a test has to drain the queue between init(), logIn() and graphGet() for
 * each to see the one before.
 */
#include "engine/services/social_login.hpp"

#include <utility>

#include <nlohmann/json.hpp>

namespace engine::services {

void FakeSocialLogin::succeedLogIn(std::string userId) {
  scriptedLogin_ = {};
  // The id must not be empty, because loggedIn() recognises a login by a non-empty userId_.
  scriptedUserId_ = userId.empty() ? std::string("fake-user") : std::move(userId);
}

void FakeSocialLogin::failLogIn(std::string error) {
  // An empty error would read as success, so a default text replaces it.
  scriptedLogin_ = {error.empty() ? std::string("login failed") : std::move(error), false};
}

void FakeSocialLogin::cancelLogIn() { scriptedLogin_ = {{}, true}; }

// The table holds one answer per path: a later respond() or failGraph() for the same path replaces
// the earlier one.
void FakeSocialLogin::respond(std::string_view path, const Json& result) {
  // Strings that are not UTF-8 (BSON keeps them as they came) are kept with U+FFFD.
  graph_.insert_or_assign(std::string(path), GraphAnswer{result.dump(-1, ' ', false, Json::error_handler_t::replace), {}});
}

void FakeSocialLogin::failGraph(std::string_view path, std::string error) {
  graph_.insert_or_assign(std::string(path), GraphAnswer{{}, error.empty() ? std::string("graph error") : std::move(error)});
}

void FakeSocialLogin::simulateVisibility(bool gameShown) {
  later_.post([this, gameShown]() {
    // The callback is looked up at delivery, and a copy is run, so a listener that calls init()
    // cannot replace the function while it executes.
    if (auto cb = onVisibility_) callGuarded("FakeSocialLogin onVisibility", [&] { cb(gameShown); });
  });
}

void FakeSocialLogin::init(std::function<void()> onDone, std::function<void(bool gameShown)> onVisibility) {
  onVisibility_ = std::move(onVisibility);
  later_.post([this, onDone = std::move(onDone)]() {
    initialized_ = true;
    if (onDone) callGuarded("FakeSocialLogin init", onDone);
  });
}

void FakeSocialLogin::logIn(std::vector<std::string> permissions, std::function<void(const LoginResult&)> done) {
  logInRequests_.push_back(std::move(permissions));
  LoginResult result = initialized_ ? scriptedLogin_ : LoginResult{"not initialized", false};
  // Stays empty on failure or cancel, and the posted step then leaves the id of an earlier login
  // in place.
  std::string userId = result.error.empty() && !result.cancelled ? scriptedUserId_ : std::string();
  later_.post([this, done = std::move(done), result = std::move(result), userId = std::move(userId)]() {
    if (!userId.empty()) userId_ = userId;
    if (done) callGuarded("FakeSocialLogin logIn", [&] { done(result); });
  });
}

void FakeSocialLogin::graphGet(std::string_view path, GraphDone done) {
  graphRequests_.emplace_back(path);
  std::string error;
  std::string resultText;
  if (!loggedIn()) {
    error = "not logged in";
  } else if (auto it = graph_.find(path); it == graph_.end()) {
    error = "no answer scripted for this path";
  } else {
    error = it->second.error;
    resultText = it->second.resultText;
  }
  later_.post([done = std::move(done), error = std::move(error), resultText = std::move(resultText)]() {
    if (!done) return;
    // With exceptions turned off, text that does not parse gives a discarded value instead of
    // throwing.
    Json result = error.empty() ? Json::parse(resultText, nullptr, false) : Json();
    callGuarded("FakeSocialLogin graphGet", [&] { done(result, error); });
  });
}

}  // namespace engine::services
