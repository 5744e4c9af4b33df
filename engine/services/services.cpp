#include "engine/services/services.hpp"

namespace engine::services {

Services Services::standIns() {
  Services s;
  s.store = std::make_shared<FakeStore>();
  s.ads = std::make_shared<FakeAds>();
  s.gameServices = std::make_shared<FakeGameServices>();
  s.socialLogin = std::make_shared<FakeSocialLogin>();
  s.analytics = std::make_shared<RecordingAnalytics>();
  return s;
}

}  // namespace engine::services
