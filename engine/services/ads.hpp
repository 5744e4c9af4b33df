#pragma once
// Video adverts: the interface the game shows them through, and a scripted stand-in.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/later.hpp"

namespace engine::services {

enum class ShowResult { Finished, Skipped, Failed };

std::string_view showResultName(ShowResult result);

// An advert network. One on the runtime; main thread only. The game id and test mode come
// from the game's settings. Placements are network names such as "rewardedVideo" or "video".
class Ads {
 public:
  virtual ~Ads() = default;
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool isReady(std::string_view placement) const = 0;
  // `done` runs on the main thread when the advert closes, never inside show().
  virtual void show(std::string_view placement, std::function<void(ShowResult)> done) = 0;
};

// A scripted Ads. After initialize every placement is ready and shows to Finished unless
// scripted otherwise; a show of a placement that is not ready answers Failed. Answers come one
// drain of mainThreadQueue() after show(). Owned by whoever made it; answers still queued
// when it dies are dropped.
class FakeAds : public Ads {
 public:
  // One show() call; a plain value.
  struct Shown {
    std::string placement;
    ShowResult result = ShowResult::Finished;
  };

  void setReady(std::string_view placement, bool ready);
  void setOutcome(std::string_view placement, ShowResult result);

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  // Every show() call with the result it was given, in call order.
  const std::vector<Shown>& shows() const { return shows_; }

  void initialize(std::string_view gameId, bool testMode) override;
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement, std::function<void(ShowResult)> done) override;

 private:
  Later later_;
  std::map<std::string, bool, std::less<>> ready_;
  std::map<std::string, ShowResult, std::less<>> outcomes_;
  std::vector<Shown> shows_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
};

}  // namespace engine::services
