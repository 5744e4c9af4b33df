// HTTP replies: a loopback server answers every GET with the input's bytes as they are (status
// line, headers and body) and closes; httpGet through the libcurl transport must finish, keep
// the body within its cap and report ok only for a 2xx status.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include <nlohmann/json.hpp>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/http_request.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

constexpr std::size_t kCap = 4096;

struct Server {
  Server() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    std::thread([this] { Run(); }).detach();
  }
  void Run() {
    for (;;) {
      const int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) continue;
      timeval tv{1, 0};
      ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      std::string head;
      char buf[1024];
      while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
      }
      engine::Bytes out;
      {
        std::lock_guard<std::mutex> lock(mutex);
        out = reply;
      }
      std::size_t at = 0;
      while (at < out.size()) {
        const ssize_t n = ::send(c, out.data() + at, out.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      ::close(c);
    }
  }
  int fd = -1;
  std::uint16_t port = 0;
  std::mutex mutex;
  engine::Bytes reply;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Runtime& rt = fuzz::Rt();
  static Server* server = new Server();
  {
    std::lock_guard<std::mutex> lock(server->mutex);
    server->reply.assign(data, data + size);
  }
  engine::net::HttpOptions options;
  options.timeout = std::chrono::seconds(5);
  options.maxBytes = kCap;
  auto request = engine::net::httpGet("http://127.0.0.1:" + std::to_string(server->port) + "/s", options);
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->done() && std::chrono::steady_clock::now() < cap) {
    rt.stepFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!request->done()) __builtin_trap();  // the transfer's own time-out did not end it
  const engine::net::HttpResult& r = request->result();
  if (r.body.size() > kCap) __builtin_trap();
  if (r.ok && (r.status < 200 || r.status > 299)) __builtin_trap();
  return 0;
}
