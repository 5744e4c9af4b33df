/*
 * Settles each GET on the main thread, whichever way it ends. httpGet either refuses the URL or
 * hands it to the routed transport; refusals, transport results and cancel() all go through
 * postFinish, which queues finish on the main-thread queue. The first finish to run fixes the
 * outcome, runs the callbacks and then wakes awaiting routines. The choice of transport lives in
 * one mutex-guarded slot shared by the process.
 */
#include "engine/net/http_request.hpp"

#include <cctype>
#include <exception>
#include <mutex>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_queue.hpp"

namespace engine::net {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

struct TransportSlot {
  std::mutex mutex;
  std::shared_ptr<HttpTransport> routed;   // set by setHttpTransport
  std::shared_ptr<HttpTransport> libcurl;  // made on first use
};

TransportSlot& transportSlot() {
  static TransportSlot slot;
  return slot;
}

}  // namespace

// With nothing routed and no libcurl transport made yet this returns null; passing that null back
// later restores the default.
std::shared_ptr<HttpTransport> setHttpTransport(std::shared_ptr<HttpTransport> transport) {
  TransportSlot& slot = transportSlot();
  std::lock_guard lock(slot.mutex);
  std::shared_ptr<HttpTransport> previous = slot.routed ? slot.routed : slot.libcurl;
  slot.routed = std::move(transport);
  return previous;
}

std::shared_ptr<HttpTransport> httpTransport() {
  TransportSlot& slot = transportSlot();
  std::lock_guard lock(slot.mutex);
  if (slot.routed) return slot.routed;
  if (!slot.libcurl) slot.libcurl = makeCurlHttpTransport();
  return slot.libcurl;
}

void HttpRequest::onDone(DoneCallback cb) {
  if (!cb) return;
  if (done_) {
    cb(result_);
    return;
  }
  callbacks_.push_back(std::move(cb));
}

CompletionWait HttpRequest::operator co_await() const {
  return completion_.wait([weak = self_] {
    if (auto request = weak.lock()) request->cancel();
  });
}

void HttpRequest::cancel() {
  if (done_ || cancelled_) return;
  cancelled_ = true;
  if (auto transport = transport_.lock()) transport->cancel(transferId_);
  HttpResult r;
  r.error = "cancelled";
  postFinish(std::move(r));
}

void HttpRequest::postFinish(HttpResult result) {
  mainThreadQueue().post([self = self_.lock(), result = std::move(result)]() mutable {
    if (self) self->finish(std::move(result));
  });
}

void HttpRequest::finish(HttpResult result) {
  if (done_) return;  // a late result after cancel(), or the cancel after a result
  // A 200 result queued just before cancel() arrives here first with cancelled_ set and is
  // replaced; the finish queued by cancel() then returns at the done_ test.
  if (cancelled_) {
    result = HttpResult{};
    result.error = "cancelled";
  }
  done_ = true;
  result_ = std::move(result);
  transport_.reset();
  // done_ and result_ are already set, so an onDone() made inside a callback runs at once instead
  // of growing the list being walked.
  std::vector<DoneCallback> callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (DoneCallback& cb : callbacks) {
    try {
      cb(result_);
    } catch (const std::exception& e) {
      log::error(std::string("httpGet: an onDone callback threw: ") + e.what());
    } catch (...) {
      log::error("httpGet: an onDone callback threw a non-standard exception");
    }
  }
  completion_.complete();
}

std::shared_ptr<HttpRequest> httpGet(std::string url, HttpOptions options) {
  auto request = std::make_shared<HttpRequest>(HttpRequest::Key{});
  // postFinish locks self_ to keep the request alive in the queue, so it must be set before any
  // path that can post.
  request->self_ = request;
  std::string problem;
  if (url.size() > kMaxUrlLength) {
    problem = "URL is longer than 8192 characters";
  } else if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
    problem = "only http:// and https:// URLs are fetched";
  }
  if (!problem.empty()) {
    log::warn("httpGet " + url.substr(0, 200) + ": " + problem);
    HttpResult r;
    r.error = std::move(problem);
    request->postFinish(std::move(r));
    return request;
  }
  std::shared_ptr<HttpTransport> transport = httpTransport();
  request->transport_ = transport;
  request->transferId_ = transport->start(url, options, [request](HttpResult r) {
    request->postFinish(std::move(r));
  });
  return request;
}

}  // namespace engine::net
