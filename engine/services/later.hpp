#pragma once
// What the service stand-ins share: answers posted to the main-thread queue, and listener calls
// that cannot break the service.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_queue.hpp"

namespace engine::services {

// Posts calls to mainThreadQueue() on behalf of an owner; calls still queued when the owner
// (and with it this object) dies are dropped instead of run. A member of each stand-in.
class Later {
 public:
  Later() = default;
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  void post(std::function<void()> fn) {
    mainThreadQueue().post([alive = std::weak_ptr<int>(token_), fn = std::move(fn)]() {
      if (!alive.expired()) fn();
    });
  }

  // Expires when the owner dies: an answer checks it after calling out, before touching the
  // owner again, in case the listener destroyed it.
  std::weak_ptr<int> watch() const { return token_; }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// Calls a listener; an exception it throws is logged as an error naming `what` and swallowed,
// giving `fallback`, so the service keeps working.
template <typename R, typename F>
R callGuarded(std::string_view what, R fallback, F&& fn) {
  try {
    return std::forward<F>(fn)();
  } catch (const std::exception& e) {
    log::error(std::string(what) + ": the listener threw: " + e.what());
  } catch (...) {
    log::error(std::string(what) + ": the listener threw an exception of unknown type");
  }
  return fallback;
}

template <typename F>
void callGuarded(std::string_view what, F&& fn) {
  try {
    std::forward<F>(fn)();
  } catch (const std::exception& e) {
    log::error(std::string(what) + ": the listener threw: " + e.what());
  } catch (...) {
    log::error(std::string(what) + ": the listener threw an exception of unknown type");
  }
}

}  // namespace engine::services
