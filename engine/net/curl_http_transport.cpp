// HttpTransport on a libcurl multi handle driven by one worker thread. Only the worker touches the
// multi handle and the easy handles it holds; other threads hand work over under the mutex and
// wake it with curl_multi_wakeup.
#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/net/http_transport.hpp"

namespace engine::net {

namespace {

constexpr long kMaxRedirects = 5;
constexpr std::size_t kMaxHeaders = 64;
constexpr std::size_t kMaxHeaderLength = 8192;
constexpr int kPollMilliseconds = 1000;  // the worker also wakes on curl_multi_wakeup

// curl keeps raw pointers to this object and to errorText, so it must not move in memory. It is
// passed around by unique_ptr for that reason.
struct Transfer {
  std::uint64_t id = 0;
  std::string url;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Bytes body;
  std::size_t maxBytes = 0;
  bool overflow = false;
  char errorText[CURL_ERROR_SIZE] = {};
  HttpTransport::Finish finish;

  ~Transfer() {
    // The easy handle goes first because it refers to the header list without copying it.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Testing n first keeps maxBytes - n from wrapping below zero. With a limit of 100 and 90 bytes
  // held, 10 more are accepted (90 > 90 is false) and 20 more are refused (90 > 80).
  if (n > t->maxBytes || t->body.size() > t->maxBytes - n) {
    t->overflow = true;
    return 0;  // any count other than n aborts the transfer
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

// A line break in a name or value would end the header early and let the rest pass as another
// header. A colon or blank is refused only in names, and an empty value is accepted.
bool headerTextIsSafe(const std::string& text, bool isName) {
  if (text.size() > kMaxHeaderLength) return false;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
    if (isName && (c == ':' || c == ' ' || c == '\t')) return false;
  }
  return !isName || !text.empty();
}

std::string sizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlHttpTransport final : public HttpTransport {
 public:
  CurlHttpTransport() {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) log::error("httpGet: curl_multi_init failed; every transfer will fail");
  }

  // The worker is woken so that it need not sit out its poll, then joined before active_ is
  // touched, as that map has no lock. Easy handles leave the multi handle before either is cleaned
  // up. Transfers still waiting or running are dropped without calling their finish.
  ~CurlHttpTransport() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    if (multi_ != nullptr) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    for (auto& [easy, t] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    incoming_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
  }

  // On a problem, finish runs on the caller's thread before the id is returned; otherwise it runs
  // on the worker. Callers must cope with a result that arrives before they know the id.
  std::uint64_t start(const std::string& url, const HttpOptions& options, Finish finish) override {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->maxBytes = options.maxBytes;
    t->finish = std::move(finish);
    std::string problem = configure(*t, options);
    if (multi_ == nullptr) problem = "the HTTP worker could not start";
    std::uint64_t id = 0;
    {
      std::lock_guard lock(mutex_);
      id = ++lastId_;
      t->id = id;
      if (problem.empty() && !stopping_) {
        incoming_.push_back(std::move(t));
        // The thread starts with the first transfer that is accepted, so a transport that is never
        // used has none.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
      } else if (problem.empty()) {
        problem = "the HTTP worker is shutting down";
      }
    }
    // `t` was moved away only when no problem was found, so it is still valid here. The lock is
    // already released, which lets finish call start() or cancel().
    if (!problem.empty()) {
      log::warn("httpGet " + url + ": " + problem);
      HttpResult failed;
      failed.error = problem;
      Finish done = std::move(t->finish);
      if (done) done(std::move(failed));
      return id;
    }
    curl_multi_wakeup(multi_);
    return id;
  }

  // Only queues the request. A transfer that completes before the worker takes the id still
  // delivers its result, and an id that matches nothing is ignored.
  void cancel(std::uint64_t id) override {
    {
      std::lock_guard lock(mutex_);
      cancels_.push_back(id);
    }
    if (multi_ != nullptr) curl_multi_wakeup(multi_);
  }

 private:
  // Sets every option; returns a problem, or "" when the transfer can start.
  static std::string configure(Transfer& t, const HttpOptions& options) {
    t.easy = curl_easy_init();
    if (t.easy == nullptr) return "curl_easy_init failed";
    CURL* e = t.easy;
    long timeoutMs = static_cast<long>(options.timeout.count()) * 1000;
    // A time-out of 86,400 s is kept as 86,400,000 ms, while 0, negative values and 86,401 s
    // become 30,000 ms.
    if (options.timeout.count() <= 0 || options.timeout.count() > 24 * 3600) {
      log::warn("httpGet: time-out of " + std::to_string(options.timeout.count()) +
                " s is out of range; using 30 s");
      timeoutMs = 30'000;
    }
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85 takes protocol names
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited separately, so a server cannot send the transfer on to another scheme
    // such as file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
    // Lets curl give up early when the server announces a larger size. onBody still counts the
    // bytes that arrive, for responses that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

    std::size_t count = 0;
    for (const auto& [name, value] : options.headers) {
      // Headers that are left out count as well: of 70 headers with the third one bad, 63 are
      // sent.
      if (++count > kMaxHeaders) {
        log::warn("httpGet: more than 64 extra headers; the rest are left out");
        break;
      }
      if (!headerTextIsSafe(name, true) || !headerTextIsSafe(value, false)) {
        log::warn("httpGet: extra header " + std::to_string(count) +
                  " has an empty or bad name, a line break or is over 8192 bytes; left out");
        continue;
      }
      // On failure curl returns null and leaves the old list intact, so it is kept in t.headers
      // for the destructor to free.
      curl_slist* grown = curl_slist_append(t.headers, (name + ": " + value).c_str());
      if (grown == nullptr) return "out of memory building headers";
      t.headers = grown;
    }
    if (t.headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return {};
  }

  static HttpResult resultOf(Transfer& t, CURLcode code) {
    HttpResult r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested first because a stop by onBody reaches here as a general write error, whose text
    // would hide the real cause.
    if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "response body is larger than the " + sizeText(t.maxBytes) + " allowed";
    } else if (code != CURLE_OK) {
      r.error = t.errorText[0] != '\0' ? std::string(t.errorText) : curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
      r.error = "HTTP status " + std::to_string(r.status);
      // The body is kept for a status such as 404, so the caller can read the server's
      // explanation. Oversized and broken transfers give no body.
      r.body = std::move(t.body);
    } else {
      r.ok = true;
      r.body = std::move(t.body);
    }
    return r;
  }

  void run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> added;
      std::vector<std::uint64_t> cancels;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Swapping keeps the lock short. The curl calls and finish callbacks below run without it,
        // so a callback may start or cancel transfers.
        added.swap(incoming_);
        cancels.swap(cancels_);
      }
      // New transfers are added before cancels are handled, so one that was started and cancelled
      // within the same pass is found in active_.
      for (auto& t : added) {
        CURL* easy = t->easy;
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
          finishWith(*t, "curl_multi_add_handle failed");
          continue;
        }
        active_.emplace(easy, std::move(t));
      }
      for (std::uint64_t id : cancels) {
        for (auto it = active_.begin(); it != active_.end(); ++it) {
          if (it->second->id != id) continue;
          curl_multi_remove_handle(multi_, it->first);
          active_.erase(it);  // finish is dropped: the request already knows
          break;
        }
      }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        // Copied now because removing the easy handle from the multi handle invalidates msg.
        const CURLcode code = msg->data.result;
        // Ownership moves to a local, so erasing the entry does not free the transfer while its
        // result is still being built.
        std::unique_ptr<Transfer> t = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, t->easy);
        HttpResult result = resultOf(*t, code);
        if (!result.ok) log::warn("httpGet " + t->url + ": " + result.error);
        deliver(*t, std::move(result));
      }
      // Sleeps until a socket is ready, a wakeup comes or the time is up. A wakeup sent before the
      // poll begins makes it return at once, so work queued during this pass does not wait.
      curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
  }

  static void finishWith(Transfer& t, std::string error) {
    log::warn("httpGet " + t.url + ": " + error);
    HttpResult r;
    r.error = std::move(error);
    deliver(t, std::move(r));
  }

  // An exception leaving the worker's thread function would end the process, so it is logged here
  // and the loop goes on.
  static void deliver(Transfer& t, HttpResult result) {
    if (!t.finish) return;
    try {
      t.finish(std::move(result));
    } catch (const std::exception& e) {
      log::error(std::string("httpGet: delivering a result threw: ") + e.what());
    } catch (...) {
      log::error("httpGet: delivering a result threw a non-standard exception");
    }
  }

  CURLM* multi_ = nullptr;
  std::mutex mutex_;  // guards incoming_, cancels_, stopping_, lastId_ and worker_
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::vector<std::uint64_t> cancels_;
  bool stopping_ = false;
  std::uint64_t lastId_ = 0;
  std::thread worker_;
  // Keyed by easy handle because that is what curl reports on completion; a cancel has to search
  // by id.
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker only
};

}  // namespace

std::shared_ptr<HttpTransport> makeCurlHttpTransport() { return std::make_shared<CurlHttpTransport>(); }

}  // namespace engine::net
