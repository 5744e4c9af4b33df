#pragma once
// An HttpTransport that answers from a table, for tests.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_transport.hpp"

namespace engine::net {

// Owned through shared_ptr by the test, which routes httpGet to it with setHttpTransport() and
// restores the default (setHttpTransport(nullptr)) when done. Each URL maps to a body (with a
// status) or a transfer error; unknown URLs fail. Answers are given inside start(), so results
// still arrive on the main-thread queue like real ones; held URLs wait for release().
class FakeHttp : public HttpTransport {
 public:
  struct Call {
    std::string url;
    HttpOptions options;
  };

  void respond(const std::string& url, Bytes body, long status = 200);
  void respond(const std::string& url, std::string_view body, long status = 200);
  void fail(const std::string& url, std::string error);
  // Requests for `url` wait until release(url) answers them (or they are cancelled).
  void hold(const std::string& url);
  // Answers every held request for `url` from the table; returns how many were answered.
  int release(const std::string& url);

  std::vector<Call> calls() const;
  int cancelled() const;
  int pending() const;

  std::uint64_t start(const std::string& url, const HttpOptions& options, Finish finish) override;
  void cancel(std::uint64_t id) override;

 private:
  struct Answer {
    bool transferError = false;
    std::string error;
    long status = 200;
    Bytes body;
  };
  struct Pending {
    std::uint64_t id;
    std::string url;
    HttpOptions options;
    Finish finish;
  };
  HttpResult answer(const std::string& url, const HttpOptions& options) const;

  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, bool> held_;
  std::vector<Pending> pending_;
  std::vector<Call> calls_;
  std::uint64_t lastId_ = 0;
  int cancelled_ = 0;
};

}  // namespace engine::net
