/*
 * Plays back a scripted sign-in: authenticate() settles the outcome when it is called, and a
 * posted step later applies it and tells the listener.
 */
#include "engine/services/game_services.hpp"

#include <utility>

namespace engine::services {

void FakeGameServices::succeedSignIn(std::string userId, std::string userName) {
  willSucceed_ = true;
  scriptedId_ = std::move(userId);
  scriptedName_ = std::move(userName);
}

void FakeGameServices::failSignIn() { willSucceed_ = false; }

void FakeGameServices::authenticate(std::function<void(bool success)> done) {
  ++authenticateCalls_;
  if (!activated_) log::warn("FakeGameServices::authenticate: called before activate(); sign-in fails");
  bool success = signedIn_ || (activated_ && willSucceed_);
  // The scripted id and name travel as copies, so a script changed before the drain affects only
  // later authenticate() calls.
  later_.post([this, done = std::move(done), success, id = scriptedId_, name = scriptedName_]() {
    if (success && !signedIn_) {
      signedIn_ = true;
      userId_ = id;
      userName_ = name;
    }
    if (done) callGuarded("FakeGameServices authenticate", [&] { done(success); });
  });
}

}  // namespace engine::services
