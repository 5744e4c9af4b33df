#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 that gives one canned response per request.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/bytes.hpp"
#include "tests/support/posix_socket.hpp"

namespace testsupport {

// What LoopbackHttpResponder answers to every request.
struct CannedHttpResponse {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  engine::Bytes body;
  bool contentLength = true;  // false: no Content-Length, the body ends when the connection does
  bool stall = false;         // read the request, never answer (until the client goes)
};

// Serves connections one at a time, up to `maxRequests`, each with the current canned response,
// then closes the connection. Reading a request head and writing a response are each capped in
// time. The destructor stops and joins the thread.
class LoopbackHttpResponder {
 public:
  static constexpr std::chrono::milliseconds kDefaultCap{3000};

  using Response = CannedHttpResponse;

  explicit LoopbackHttpResponder(Response response = {}, std::size_t maxRequests = 64);
  ~LoopbackHttpResponder();
  LoopbackHttpResponder(const LoopbackHttpResponder&) = delete;
  LoopbackHttpResponder& operator=(const LoopbackHttpResponder&) = delete;

  bool listening() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string url(std::string_view path = "/") const;

  void setResponse(Response response);
  // Each request head as received (request line and headers), in order.
  std::vector<std::string> requests() const;
  bool waitForRequests(std::size_t count, std::chrono::milliseconds cap = kDefaultCap);

 private:
  void run();
  void serve(int fd);

  Fd listener_;
  std::uint16_t port_ = 0;
  const std::size_t maxRequests_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Response response_;                // guarded by mutex_
  std::vector<std::string> requests_;  // guarded by mutex_
  bool stop_ = false;                // guarded by mutex_
  std::thread thread_;
};

// A body of `n` bytes of a repeating pattern.
engine::Bytes patternBytes(std::size_t n);

}  // namespace testsupport
