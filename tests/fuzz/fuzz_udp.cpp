// UDP replies: each input is one datagram sent over loopback to a bound socket, whose receiver
// must hand over exactly those bytes, from the sender's port.
#include <chrono>
#include <condition_variable>
#include <cstdint>

#include <nlohmann/json.hpp>
#include <mutex>
#include <string>

#include "engine/net/udp_socket.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

struct Pair {
  Pair() {
    receiver.bind(0, "127.0.0.1");
    sender.bind(0, "127.0.0.1");
    receiver.startReceiving([this](engine::Bytes bytes, std::string from, std::uint16_t port) {
      std::lock_guard<std::mutex> lock(mutex);
      got = std::move(bytes);
      fromPort = port;
      (void)from;
      arrived = true;
      cv.notify_all();
    });
  }
  engine::net::UdpSocket receiver;
  engine::net::UdpSocket sender;
  std::mutex mutex;
  std::condition_variable cv;
  engine::Bytes got;
  std::uint16_t fromPort = 0;
  bool arrived = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static Pair* pair = new Pair();
  const std::size_t n = std::min<std::size_t>(size, 65507);
  {
    std::lock_guard<std::mutex> lock(pair->mutex);
    pair->arrived = false;
  }
  if (!pair->sender.sendTo("127.0.0.1", pair->receiver.localPort(), engine::ByteView(data, n))) return 0;
  std::unique_lock<std::mutex> lock(pair->mutex);
  if (!pair->cv.wait_for(lock, std::chrono::seconds(2), [] { return pair->arrived; })) return 0;  // loopback may drop
  if (pair->got.size() != n || !std::equal(pair->got.begin(), pair->got.end(), data)) __builtin_trap();
  if (pair->fromPort != pair->sender.localPort()) __builtin_trap();
  return 0;
}
