#pragma once
// A platform game-services account (sign-in, player id): the interface and a scripted stand-in.

#include <functional>
#include <string>

#include "engine/services/later.hpp"

namespace engine::services {

// One on the runtime; main thread only. activate() comes before authenticate().
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void activate() = 0;
  // `done(signedIn)` runs on the main thread, never inside the call.
  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual bool signedIn() const = 0;
  virtual std::string userId() const = 0;
  virtual std::string userName() const = 0;
  virtual void signOut() = 0;
};

// A scripted GameServices: sign-in fails unless succeedSignIn() was called, so a headless run
// takes the signed-out path. Authenticating before activate() fails with a warning. Answers
// come one drain of mainThreadQueue() later; those still queued when it dies are dropped.
class FakeGameServices : public GameServices {
 public:
  void succeedSignIn(std::string userId, std::string userName);
  void failSignIn();

  bool activated() const { return activated_; }
  int authenticateCalls() const { return authenticateCalls_; }

  void activate() override { activated_ = true; }
  void authenticate(std::function<void(bool success)> done) override;
  bool signedIn() const override { return signedIn_; }
  std::string userId() const override { return signedIn_ ? userId_ : std::string(); }
  std::string userName() const override { return signedIn_ ? userName_ : std::string(); }
  void signOut() override { signedIn_ = false; }

 private:
  Later later_;
  bool activated_ = false;
  bool willSucceed_ = false;
  bool signedIn_ = false;
  std::string scriptedId_, scriptedName_;
  std::string userId_, userName_;
  int authenticateCalls_ = 0;
};

}  // namespace engine::services
