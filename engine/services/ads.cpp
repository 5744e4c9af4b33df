/*
 * Simulates advert shows from per-placement scripts. show() settles the result at once, records it
 * and posts the callback through later_, so the caller is not re-entered. Scripts set before
 * initialize() are kept, but nothing is ready until it has run.
 */
#include "engine/services/ads.hpp"

#include <utility>

namespace engine::services {

std::string_view showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Finished: return "Finished";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Failed: return "Failed";
  }
  return "Failed";
}

void FakeAds::setReady(std::string_view placement, bool ready) { ready_.insert_or_assign(std::string(placement), ready); }

void FakeAds::setOutcome(std::string_view placement, ShowResult result) {
  outcomes_.insert_or_assign(std::string(placement), result);
}

void FakeAds::initialize(std::string_view gameId, bool testMode) {
  if (gameId.empty()) log::warn("FakeAds::initialize: empty game id; the settings file should give one");
  gameId_ = std::string(gameId);
  testMode_ = testMode;
  initialized_ = true;
}

bool FakeAds::isReady(std::string_view placement) const {
  if (!initialized_) return false;
  auto it = ready_.find(placement);
  // A placement with no entry counts as ready, so only exceptions need scripting.
  return it == ready_.end() || it->second;
}

void FakeAds::show(std::string_view placement, std::function<void(ShowResult)> done) {
  // Failed stands when the placement is not ready, even if another outcome is scripted.
  ShowResult result = ShowResult::Failed;
  if (isReady(placement)) {
    auto it = outcomes_.find(placement);
    result = it == outcomes_.end() ? ShowResult::Finished : it->second;
  }
  shows_.push_back({std::string(placement), result});
  // The result is captured by value, so rescripting the placement before the callback runs does
  // not change it.
  later_.post([done = std::move(done), result]() {
    if (done) callGuarded("FakeAds show", [&] { done(result); });
  });
}

}  // namespace engine::services
