#pragma once
// HTTP GET with results on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_transport.hpp"
#include "engine/routine/routine.hpp"

namespace engine::net {

// One GET. Made by httpGet and shared by whoever holds it; the transfer holds it too until the
// result arrives, so dropping every pointer does not cancel it (cancel() does). Every member is
// main-thread only. The result always arrives through mainThreadQueue(): done() turns true there,
// the onDone callbacks run and awaiting routines resume, once.
class HttpRequest {
  struct Key {};

 public:
  using DoneCallback = std::function<void(const HttpResult&)>;

  explicit HttpRequest(Key) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool done() const { return done_; }
  // The outcome once done(); before that, a default result (ok false, empty error).
  const HttpResult& result() const { return result_; }
  // Runs `cb` with the result when it arrives, or at once if done().
  void onDone(DoneCallback cb);
  // Aborts the transfer. The request then finishes with ok false and error "cancelled" on the
  // next drain of the main-thread queue, even if a result was already on its way. No-op once done.
  void cancel();
  bool cancelled() const { return cancelled_; }

  // `co_await *request;` in a routine resumes on the main thread once done() (at once if it
  // already is); read result() then. A routine stopped while awaiting never resumes, and its
  // transfer is cancelled.
  CompletionWait operator co_await() const;

 private:
  friend std::shared_ptr<HttpRequest> httpGet(std::string url, HttpOptions options);
  void finish(HttpResult result);
  void postFinish(HttpResult result);

  bool done_ = false;
  bool cancelled_ = false;
  HttpResult result_;
  std::vector<DoneCallback> callbacks_;
  Completion completion_;
  std::weak_ptr<HttpRequest> self_;
  std::weak_ptr<HttpTransport> transport_;
  std::uint64_t transferId_ = 0;
};

// Starts a GET of `url` through the routed transport (libcurl unless setHttpTransport changed
// it). Only http:// and https:// URLs are fetched; anything else fails without a transfer, its
// result posted to the main thread like any other. Call on the main thread. Never throws.
std::shared_ptr<HttpRequest> httpGet(std::string url, HttpOptions options = {});

}  // namespace engine::net
