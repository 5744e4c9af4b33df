/*
 * Downloads the store page, cuts a version text out of it and compares that with the running app's
 * version. onStart or an explicit call starts the routine, which sets isSamePlayStoreVersion on a
 * match or makes the popup on a difference. Failures along the way end the routine with a log line
 * and leave the flag as it was.
 */
#include "net/link/CheckVersion.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene.hpp"

namespace {

std::string AppVersion() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->application().version() : std::string();
}

}  // namespace

CheckVersion* CheckVersion::GetInstance() {
  if (instance == nullptr) {
    instance = engine::Scene::findObjectOfType<CheckVersion>();
    if (instance == nullptr) {
      engine::log::warn(
          "There needs to be one active CheckVersion script on a VersionCheckManager in your scene.");
    }
  }
  return instance;
}

void CheckVersion::onStart() {
  if (instance == nullptr) instance = this;
  if (isTestMode) {
    // Test mode counts as a match and downloads nothing.
    isSamePlayStoreVersion = true;
    return;
  }
  startRoutine(PlayStoreVersionCheck(), "PlayStoreVersionCheck");
}

void CheckVersion::onDestroy() {
  // Just the registered component clears the pointer, so destroying a second one does not
  // unregister the first.
  if (instance == this) instance = nullptr;
}

void CheckVersion::Call_PlayStoreVersionCheck() { startRoutine(PlayStoreVersionCheck(), "PlayStoreVersionCheck"); }

std::string CheckVersion::ScrapeVersion(std::string_view szPage, std::string_view szApp) {
  constexpr std::string_view kMarker = "softwareVersion";
  constexpr std::size_t kWindow = 30;
  const std::size_t at = szPage.find(kMarker);
  if (at == std::string_view::npos || szPage.size() - at < kWindow) return {};
  const std::string_view window = szPage.substr(at, kWindow);
  const std::size_t gt = window.find('>');
  if (gt == std::string_view::npos) return {};
  // The extra character leaves room for a space before the version. For app 1.0.5 this is 6, so a
  // window of softwareVersion"> 1.0.6 </div> yields " 1.0.6", trimmed to 1.0.6.
  const std::size_t want = szApp.size() + 1;
  // gt lies inside the window, so the subtraction cannot wrap; too little text after it counts as
  // no version.
  if (window.size() - (gt + 1) < want) return {};
  std::string_view version = window.substr(gt + 1, want);
  while (!version.empty() && version.front() == ' ') version.remove_prefix(1);
  while (!version.empty() && version.back() == ' ') version.remove_suffix(1);
  return std::string(version);
}

engine::Routine CheckVersion::PlayStoreVersionCheck() {
  if (url.rfind("https://", 0) != 0) {
    engine::log::warn("CheckVersion: the store page address is not https; the store version is unknown");
    co_return;
  }
  // The routine keeps this shared pointer across the wait, which also keeps the result reference
  // below valid.
  std::shared_ptr<engine::net::HttpRequest> request = engine::net::httpGet(url);
  co_await *request;
  const engine::net::HttpResult& result = request->result();
  if (!result.ok) {
    engine::log::warn("CheckVersion: the store page was not read: " + result.error);
    co_return;
  }
  const std::string page(result.body.begin(), result.body.end());
  const std::string app = AppVersion();
  const std::string store = ScrapeVersion(page, app);
  if (store.empty()) {
    engine::log::warn("CheckVersion: the store page shows no version; the store version is unknown");
    co_return;
  }
  if (store == app) {
    engine::log::info("true : " + store + " " + app);
    isSamePlayStoreVersion = true;
  } else {
    engine::log::info("false : " + store + " " + app);
    // Without a popup template a difference is just logged.
    if (m_gPopupTemplate) engine::instantiate(m_gPopupTemplate.get(), m_gPopupParent.get());
  }
}
