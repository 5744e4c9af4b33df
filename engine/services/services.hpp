#pragma once
// The set of outside services the game talks to.

#include <memory>

#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/game_services.hpp"
#include "engine/services/social_login.hpp"
#include "engine/services/store.hpp"

namespace engine::services {

// One of each service. The runtime owns one bundle for its lifetime; tests swap members for
// scripted fakes. Members are shared so a test can keep a typed handle to the fake it put in.
struct Services {
  std::shared_ptr<Store> store;
  std::shared_ptr<Ads> ads;
  std::shared_ptr<GameServices> gameServices;
  std::shared_ptr<SocialLogin> socialLogin;
  std::shared_ptr<Analytics> analytics;

  // FakeStore, FakeAds, FakeGameServices (sign-in fails), FakeSocialLogin (login cancels),
  // RecordingAnalytics, each with its defaults.
  static Services standIns();
};

}  // namespace engine::services
