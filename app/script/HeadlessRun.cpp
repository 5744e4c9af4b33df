/*
 * Gives a scripted run its clocks, frame hooks, a fake web transport and a search for active scene
 * objects. FrameBegin and FrameEnd share g_kFrameStart, and FrameMs reads 0 until the first
 * FrameEnd. InstallLocalWeb has to run before AnswerCountry, which does nothing without the fake
 * transport.
 */
#include "app/script/HeadlessRun.hpp"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/fake_http.hpp"
#include "engine/net/http_transport.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace script {

namespace {

using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point g_kBoot = SteadyClock::now();
SteadyClock::time_point g_kFrameStart;
double g_fFrameMs = 0.0;
std::shared_ptr<engine::net::FakeHttp> g_kHttp;
std::shared_ptr<engine::net::HttpTransport> g_kPrevious;
// What the country lookup answers.
constexpr const char* kCountryReply = "1;KR;KOR;Korea (Republic of)";

}  // namespace

double WallSeconds() { return std::chrono::duration<double>(SteadyClock::now() - g_kBoot).count(); }

void FrameBegin() { g_kFrameStart = SteadyClock::now(); }

void FrameEnd() { g_fFrameMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - g_kFrameStart).count(); }

double FrameMs() { return g_fFrameMs; }

std::function<void(engine::Runtime&)> WallPacing() {
  // The due time sits behind a shared pointer because std::function may copy its callable, and the
  // copies must move one schedule. With a 20 ms step, a frame due at 100 that comes at 95 sleeps 5
  // ms; one that comes at 130 starts at once and the next is due at 150.
  auto next = std::make_shared<SteadyClock::time_point>(SteadyClock::now());
  return [next](engine::Runtime& rt) {
    const auto step =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(rt.config().frameDelta));
    const auto now = SteadyClock::now();
    *next += step;
    if (now < *next) {
      std::this_thread::sleep_until(*next);
    } else {
      *next = now;
    }
  };
}

void IdleWhileReplyPending() {
  engine::Runtime::current().setIdleWait(4, [] {
    const ZRSocketManager* link = ZRSocketManager::Instance();
    return link != nullptr && (!link->IsLogin() || !link->m_FuctionList.empty());
  });
}

void InstallLocalWeb() {
  // A second call has to stop here, or the fake would be stored as its own predecessor.
  if (g_kHttp) return;
  g_kHttp = std::make_shared<engine::net::FakeHttp>();
  g_kPrevious = engine::net::setHttpTransport(g_kHttp);
}

void AnswerCountry(std::string_view szUrl) {
  if (g_kHttp) g_kHttp->respond(std::string(szUrl), std::string_view(kCountryReply));
}

void RemoveLocalWeb() {
  if (!g_kHttp) return;
  engine::net::setHttpTransport(std::move(g_kPrevious));
  g_kHttp.reset();
}

engine::SceneObject* FindActive(engine::SceneObject& root, const std::string& szName) {
  int skip = 0;
  return FindActive(root, szName, skip);
}

engine::SceneObject* FindActive(engine::SceneObject& root, const std::string& szName, int& nSkip) {
  // nSkip drops only on an active match of the name and is shared through the recursion: with 2,
  // two matches pass and the third is returned.
  if (root.name() == szName && root.activeInHierarchy() && nSkip-- == 0) return &root;
  for (int i = 0; i < root.childCount(); ++i) {
    if (engine::SceneObject* child = root.child(i)) {
      if (engine::SceneObject* found = FindActive(*child, szName, nSkip)) return found;
    }
  }
  return nullptr;
}

}  // namespace script
