/*
 * Answers HTTP requests from a table keyed by exact URL, without any network. start() records each
 * call, then either looks up the result and finishes on the caller's thread or, for a held URL,
 * parks the request until release() or cancel(). One mutex guards all the state, and finish
 * callbacks run after it is released, so they can call back into the object.
 */
#include "engine/net/fake_http.hpp"

#include <utility>

namespace engine::net {

void FakeHttp::respond(const std::string& url, Bytes body, long status) {
  std::lock_guard lock(mutex_);
  answers_[url] = Answer{false, {}, status, std::move(body)};
}

void FakeHttp::respond(const std::string& url, std::string_view body, long status) {
  respond(url, toBytes(body), status);
}

void FakeHttp::fail(const std::string& url, std::string error) {
  std::lock_guard lock(mutex_);
  answers_[url] = Answer{true, std::move(error), 0, {}};
}

void FakeHttp::hold(const std::string& url) {
  std::lock_guard lock(mutex_);
  held_[url] = true;
}

int FakeHttp::release(const std::string& url) {
  std::vector<std::pair<Finish, HttpResult>> ready;
  {
    std::lock_guard lock(mutex_);
    held_.erase(url);
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->url != url) {
        ++it;
        continue;
      }
      // The table is read now, not when the request was made, so a respond() or fail() during the
      // hold decides the result.
      ready.emplace_back(std::move(it->finish), answer(it->url, it->options));
      it = pending_.erase(it);
    }
  }
  for (auto& [finish, result] : ready) {
    if (finish) finish(std::move(result));
  }
  return static_cast<int>(ready.size());
}

std::vector<FakeHttp::Call> FakeHttp::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int FakeHttp::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

int FakeHttp::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(pending_.size());
}

// Takes no lock itself; start() and release() call it with mutex_ held.
HttpResult FakeHttp::answer(const std::string& url, const HttpOptions& options) const {
  HttpResult r;
  const auto it = answers_.find(url);
  if (it == answers_.end()) {
    r.error = "no fake answer for " + url;
    return r;
  }
  const Answer& a = it->second;
  if (a.transferError) {
    r.error = a.error;
    return r;
  }
  r.status = a.status;
  // Size is judged before status, so an oversized 500 reports the size. A body of exactly maxBytes
  // passes.
  if (a.body.size() > options.maxBytes) {
    r.error = "response body is larger than the " + std::to_string(options.maxBytes) +
              " bytes allowed";
    return r;
  }
  r.body = a.body;
  r.ok = a.status >= 200 && a.status <= 299;
  if (!r.ok) r.error = "HTTP status " + std::to_string(a.status);
  return r;
}

std::uint64_t FakeHttp::start(const std::string& url, const HttpOptions& options, Finish finish) {
  HttpResult result;
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = ++lastId_;
    calls_.push_back({url, options});
    if (held_.count(url) != 0) {
      pending_.push_back({id, url, options, std::move(finish)});
      return id;
    }
    result = answer(url, options);
  }
  if (finish) finish(std::move(result));
  return id;
}

// Only parked requests can be cancelled. An id already answered or unknown changes nothing,
// including the count.
void FakeHttp::cancel(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->id != id) continue;
    pending_.erase(it);
    ++cancelled_;
    return;
  }
}

}  // namespace engine::net
