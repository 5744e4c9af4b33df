/*
 * Serves canned HTTP answers on a loopback socket from one background thread, while the test looks
 * on from its own. The constructor binds and starts run(), which accepts a connection and hands it
 * to serve(); serve() reads up to the blank line, records the head, copies the current response
 * and writes it. Recorded heads, response and stop flag are shared under one mutex, and a
 * condition variable wakes waiters at each new head. Waits for input are cut into short polls so
 * that the stop flag is noticed soon.
 */
#include "tests/support/loopback_http_responder.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace testsupport {

namespace {
constexpr std::chrono::milliseconds kPoll{20};
// Tested before each read, so a head can pass it by up to one 4096-byte buffer before serve()
// gives up.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::chrono::seconds kWriteCap{10};
}  // namespace

engine::Bytes patternBytes(std::size_t n) {
  engine::Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>('a' + i % 26);
  return b;
}

LoopbackHttpResponder::LoopbackHttpResponder(Response response, std::size_t maxRequests)
    : listener_(bindLoopback(SOCK_STREAM)), maxRequests_(maxRequests), response_(std::move(response)) {
  // After a failed bind port_ stays 0 and no thread exists, so listening() is false and the
  // destructor has nothing to join.
  if (!listener_) return;
  port_ = localPort(listener_.get());
  thread_ = std::thread([this] { run(); });
}

LoopbackHttpResponder::~LoopbackHttpResponder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Joined with mutex_ free: run() needs it to read stop_, so joining under the lock would
  // deadlock.
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpResponder::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpResponder::setResponse(Response response) {
  std::lock_guard lock(mutex_);
  response_ = std::move(response);
}

std::vector<std::string> LoopbackHttpResponder::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackHttpResponder::waitForRequests(std::size_t count, std::chrono::milliseconds cap) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, cap, [&] { return requests_.size() >= count; });
}

void LoopbackHttpResponder::run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      // The limit counts recorded heads, not connections: a client that closes before its blank
      // line uses none up.
      if (stop_ || requests_.size() >= maxRequests_) return;
    }
    if (!waitReady(listener_.get(), POLLIN, kPoll)) continue;
    Fd conn(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (conn) serve(conn.get());
  }
}

void LoopbackHttpResponder::serve(int fd) {
  auto stopping = [this] {
    std::lock_guard lock(mutex_);
    return stop_;
  };
  std::string head;
  std::array<char, 4096> buffer{};
  const auto readDeadline = Clock::now() + kDefaultCap;
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (stopping() || Clock::now() > readDeadline || head.size() > kMaxHead) return;
    if (!waitReady(fd, POLLIN, kPoll)) continue;
    const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return;
    }
    head.append(buffer.data(), static_cast<std::size_t>(n));
  }
  // Cuts the blank line and whatever followed it: "GET / HTTP/1.1\r\nHost: x\r\n\r\n" is recorded
  // as "GET / HTTP/1.1\r\nHost: x".
  head.resize(head.find("\r\n\r\n"));
  Response r;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(head);
    // Copied under the lock that records the head, so a setResponse() made after waitForRequests()
    // returns cannot change this answer.
    r = response_;
    changed_.notify_all();
  }
  if (r.stall) {
    // Hold the connection until the client gives up or the responder stops.
    while (!stopping()) {
      if (waitReady(fd, POLLIN, kPoll)) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return;
      }
    }
    return;
  }
  std::string text = "HTTP/1.1 " + std::to_string(r.status) + " " + r.reason + "\r\n";
  for (const auto& [name, value] : r.headers) text += name + ": " + value + "\r\n";
  if (r.contentLength) text += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  text += "Connection: close\r\n\r\n";
  const auto deadline = Clock::now() + kWriteCap;
  if (!sendAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), deadline)) return;
  sendAll(fd, r.body.data(), r.body.size(), deadline);
  ::shutdown(fd, SHUT_WR);
  // Let the client read to the end before the socket closes (a close with unread input resets).
  const auto drainDeadline = Clock::now() + std::chrono::milliseconds(500);
  // A client that keeps its end open holds this loop for the full 500 ms, and the next connection
  // waits meanwhile.
  while (Clock::now() < drainDeadline && !stopping()) {
    if (!waitReady(fd, POLLIN, kPoll)) continue;
    const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return;
  }
}

}  // namespace testsupport
