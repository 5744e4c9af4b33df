/*
 * Drives TcpClient against a loopback server over real sockets and checks what its callbacks
 * report. Events gives the client three callbacks that record results under a Signal's lock, while
 * the test thread waits on that Signal with a cap. Received bytes also go through FrameReader,
 * which cuts the stream back into messages. Tests that expect a connection wait for both the
 * client's result and the server's accepted connection, since the server is addressed by
 * connection index. Whatever the callbacks write to is declared before the client and so is
 * destroyed after it.
 */
#include "engine/net/tcp_client.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/io_service.hpp"
#include "net_test_util.hpp"
#include "tests/support/loopback_tcp_server.hpp"

namespace {

using engine::Bytes;
using engine::net::TcpClient;
using nettest::Signal;
using nettest::text;
using testsupport::LoopbackTcpServer;
using namespace std::chrono_literals;

// Splits a byte stream into frames of a 4-byte big-endian length and that many bytes.
struct FrameReader {
  Bytes pending;
  std::vector<Bytes> frames;
  int chunksSpanningFrames = 0;

  // Keeps an unfinished frame in `pending` until later calls complete it, and takes out as many
  // whole frames as are there. A call that finishes a frame and still has bytes left over counts
  // as a chunk spanning frames: 20 bytes holding a 14-byte frame leave 6 and add one to the count.
  void feed(const std::uint8_t* data, std::size_t n) {
    pending.insert(pending.end(), data, data + n);
    const std::size_t before = frames.size();
    for (;;) {
      if (pending.size() < 4) break;
      // Widening to size_t before the shift keeps a first byte of 128 or more from overflowing a
      // signed int. Bytes 0, 0, 11, 184 give 11 * 256 + 184 = 3000.
      const std::size_t length = (std::size_t{pending[0]} << 24) | (std::size_t{pending[1]} << 16) |
                                 (std::size_t{pending[2]} << 8) | pending[3];
      // The prefix stays in `pending` until its payload is complete, so the length is read again
      // on the next call.
      if (pending.size() < 4 + length) break;
      frames.emplace_back(pending.begin() + 4, pending.begin() + 4 + static_cast<long>(length));
      pending.erase(pending.begin(), pending.begin() + 4 + static_cast<long>(length));
    }
    if (frames.size() > before && !pending.empty()) ++chunksSpanningFrames;
  }
};

// The inverse of FrameReader::feed: the casts keep the low 8 bits of each shift, so 3000 becomes
// 0, 0, 11, 184 in front of the payload.
Bytes framed(const Bytes& payload) {
  const std::size_t n = payload.size();
  Bytes out = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
               static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Bytes step by 7 modulo 256, so pattern(3, 2) is 2, 9, 16. As 7 is odd, the values repeat only
// after 256 bytes, and lost or swapped bytes show up in a comparison.
Bytes pattern(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

// What one generation's callbacks saw. Written on the I/O thread, read by the test.
struct Events {
  Signal signal;
  std::vector<std::pair<bool, std::string>> connects;
  Bytes received;
  std::vector<std::size_t> chunkSizes;
  std::vector<std::string> closes;
  FrameReader frames;
  int offIoThread = 0;
  std::function<void()> afterReceive;  // runs on the I/O thread, outside the signal's lock

  // The total of callbacks so far. Tests take it twice and compare, to prove that nothing arrived
  // in between.
  int calls() {
    return signal.read([&] {
      return static_cast<int>(connects.size() + chunkSizes.size() + closes.size());
    });
  }
  void noteThread() {
    if (!engine::net::ioService().onIoThread()) ++offIoThread;
  }
  // The callbacks capture `this`, so the Events object must stay at its address for as long as the
  // client may call them. Returns the generation number that client.connect() gave this
  // connection.
  std::uint64_t connect(TcpClient& client, const std::string& host, std::uint16_t port) {
    return client.connect(
        host, port,
        [this](bool ok, std::string error) {
          signal.update([&] {
            noteThread();
            connects.emplace_back(ok, std::move(error));
          });
        },
        [this](const std::uint8_t* data, std::size_t n) {
          signal.update([&] {
            noteThread();
            received.insert(received.end(), data, data + n);
            chunkSizes.push_back(n);
            frames.feed(data, n);
          });
          // Called after update() has released the mutex, which is not recursive: a hook that used
          // `signal` while it was held would lock up. The hook is read without a lock, so set it
          // before connecting.
          if (afterReceive) afterReceive();
        },
        [this](std::string reason) {
          signal.update([&] {
            noteThread();
            closes.push_back(std::move(reason));
          });
        });
  }
  // False on a timeout and also when the first connect result is a failure. The && makes sure
  // front() is read only once there is an entry.
  bool waitConnected() {
    return signal.waitFor([&] { return !connects.empty(); }) &&
           signal.read([&] { return connects.front().first; });
  }
  // `n` counts from the start of the connection, not from this call.
  bool waitReceived(std::size_t n) {
    return signal.waitFor([&] { return received.size() >= n; });
  }
};

TEST(TcpClient, ConnectsSendsReceivesAndClosesOnTheIoThread) {
  LoopbackTcpServer server;
  ASSERT_TRUE(server.listening());
  Events ev;  // outlives the client, whose callbacks write to it
  Signal sent;
  std::vector<bool> sendResults;
  auto client = engine::net::makeTcpClient();
  const std::uint64_t gen = ev.connect(*client, "127.0.0.1", server.port());
  // The number returned by connect() is already the client's current generation, before the
  // connection is up.
  EXPECT_EQ(gen, client->generation());
  ASSERT_TRUE(ev.waitConnected());
  EXPECT_TRUE(client->connected());
  ASSERT_TRUE(server.waitForConnections(1));

  client->send(engine::toBytes("hello"), [&](bool ok) {
    sent.update([&] { sendResults.push_back(ok); });
  });
  ASSERT_TRUE(sent.waitFor([&] { return !sendResults.empty(); }));
  EXPECT_TRUE(sent.read([&] { return sendResults.front(); }));
  // A successful send result only means the bytes were written, so the server's side needs its own
  // wait.
  ASSERT_TRUE(server.waitForBytes(0, 5));
  EXPECT_EQ(text(server.received(0)), "hello");

  ASSERT_TRUE(server.send(0, engine::toBytes("world")));
  ASSERT_TRUE(ev.waitReceived(5));
  EXPECT_EQ(text(ev.received), "world");

  client->close();
  EXPECT_FALSE(client->connected());
  EXPECT_TRUE(server.waitForPeerClose(0));
  EXPECT_TRUE(ev.signal.read([&] { return ev.closes.empty(); }));  // our own close is not reported
  EXPECT_EQ(ev.signal.read([&] { return ev.offIoThread; }), 0);
}

TEST(TcpClient, ThreeFramesArriveWholeHoweverTheServerSplitsAndMergesThem) {
  // With their 4-byte prefixes the frames take 14, 3004 and 11 bytes: they start at stream offsets
  // 0, 14 and 3018, and the stream ends at 3029.
  const std::vector<Bytes> payloads = {pattern(10, 1), pattern(3000, 2), pattern(7, 3)};
  Bytes stream;
  for (const Bytes& p : payloads) {
    const Bytes f = framed(p);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  struct Chunking {
    const char* name;
    std::vector<std::size_t> cuts;  // stream offsets where the server pauses until they arrived
  };
  // Offsets 1 to 3, 15, 16 and 3019 fall inside the three length prefixes, and 3024 inside the
  // last payload. In the third list 14 is exactly a frame border, and the piece from 1031 to 2063
  // is 1032 bytes, more than one chunk of 1024 can carry.
  const Chunking chunkings[] = {
      {"one write", {}},
      {"cut inside length prefixes", {1, 2, 3, 15, 16, 3019, 3024}},
      {"odd sizes across frames", {13, 14, 18, 1031, 2063, 3020, 3027}},
  };
  for (const Chunking& c : chunkings) {
    SCOPED_TRACE(c.name);
    LoopbackTcpServer server;
    Events ev;
    auto client = engine::net::makeTcpClient();
    ev.connect(*client, "127.0.0.1", server.port());
    ASSERT_TRUE(ev.waitConnected());
    ASSERT_TRUE(server.waitForConnections(1));

    std::size_t at = 0;
    std::vector<std::size_t> ends = c.cuts;
    // The stream's end closes the last piece, so an empty cut list gives one write of 3029 bytes.
    ends.push_back(stream.size());
    for (std::size_t end : ends) {
      ASSERT_TRUE(server.send(0, engine::ByteView(stream.data() + at, end - at)));
      ASSERT_TRUE(ev.waitReceived(end));  // forces the next piece into a later read
      at = end;
    }
    ev.signal.read([&] {
      EXPECT_EQ(ev.received, stream);
      // Inside a lambda a failed ASSERT leaves only the lambda, which is enough to keep the loop
      // below from indexing missing frames.
      ASSERT_EQ(ev.frames.frames.size(), 3u);
      for (std::size_t i = 0; i < payloads.size(); ++i) EXPECT_EQ(ev.frames.frames[i], payloads[i]);
      EXPECT_TRUE(ev.frames.pending.empty());
      EXPECT_LE(*std::max_element(ev.chunkSizes.begin(), ev.chunkSizes.end()), 1024u);
      // Each piece was received before the next was sent, so no chunk can hold bytes of two
      // pieces: seven cuts need at least eight chunks.
      EXPECT_GE(ev.chunkSizes.size(), ends.size());
      if (c.cuts.empty()) {
        EXPECT_GE(ev.frames.chunksSpanningFrames, 1);  // merged in one read
      }
    });
    EXPECT_EQ(ev.signal.read([&] { return ev.offIoThread; }), 0);
  }
}

TEST(TcpClient, SendsWriteEveryByteInOrder) {
  LoopbackTcpServer server;
  Events ev;  // outlives the client, whose callbacks write to it
  Signal sent;
  std::vector<int> order;
  std::vector<bool> results;
  auto client = engine::net::makeTcpClient();
  ev.connect(*client, "127.0.0.1", server.port());
  ASSERT_TRUE(ev.waitConnected());
  ASSERT_TRUE(server.waitForConnections(1));
  // While the server is not reading, the sends pile up behind each other, which is when a mix-up
  // in their order would show.
  server.stall(0);  // the socket buffers fill, so writes complete in parts

  Bytes expected;
  const int count = 60;
  for (int i = 0; i < count; ++i) {
    // One large send among small ones: more than the socket buffers hold.
    const std::size_t size = i == 30 ? 8 * 1024 * 1024 : static_cast<std::size_t>(i * 37 % 3000 + 1);
    // The send's index is the seed, so neighbouring sends start with different bytes. The small
    // sizes run from 1 byte for i = 0 to 2184 for i = 59.
    Bytes b = pattern(size, static_cast<std::uint8_t>(i));
    // Copied before the send below moves `b` away.
    expected.insert(expected.end(), b.begin(), b.end());
    // `i` is captured by value because the loop has moved on by the time the completion runs; the
    // rest is shared and guarded by `sent`.
    client->send(std::move(b), [&, i](bool ok) {
      sent.update([&] {
        order.push_back(i);
        results.push_back(ok);
      });
    });
  }
  // Reading resumes only after the whole batch has been handed to the client.
  server.stall(0, false);
  ASSERT_TRUE(sent.waitFor([&] { return order.size() == count; }));
  ASSERT_TRUE(server.waitForBytes(0, expected.size()));
  EXPECT_EQ(server.received(0), expected);
  sent.read([&] {
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(order[i], i);
      EXPECT_TRUE(results[i]);
    }
  });
}

TEST(TcpClient, APeerDropIsReportedOnceAndLaterSendsFail) {
  LoopbackTcpServer server;
  Events ev;  // outlives the client, whose callbacks write to it
  Signal sent;
  std::vector<bool> results;
  auto client = engine::net::makeTcpClient();
  ev.connect(*client, "127.0.0.1", server.port());
  ASSERT_TRUE(ev.waitConnected());
  ASSERT_TRUE(server.waitForConnections(1));

  server.drop(0);
  ASSERT_TRUE(ev.signal.waitFor([&] { return !ev.closes.empty(); }));
  EXPECT_FALSE(client->connected());

  // A send on a dead connection still gets its callback, with false, so callers need no separate
  // error path.
  client->send(engine::toBytes("late"), [&](bool ok) { sent.update([&] { results.push_back(ok); }); });
  ASSERT_TRUE(sent.waitFor([&] { return !results.empty(); }));
  EXPECT_FALSE(sent.read([&] { return results.front(); }));
  const std::string reason = ev.signal.read([&] { return ev.closes.front(); });
  // Counted after the late send has completed, so a second report caused by that send would be
  // included.
  EXPECT_EQ(ev.signal.read([&] { return ev.closes.size(); }), 1u);
  EXPECT_NE(reason.find("closed"), std::string::npos) << reason;
}

TEST(TcpClient, CloseInsideACallbackStopsEveryLaterCallback) {
  LoopbackTcpServer server;
  Events ev;  // outlives the client, whose callbacks write to it
  auto client = engine::net::makeTcpClient();
  // Set before connecting, as the I/O thread may use it from the first chunk on. It closes the
  // client from within the client's own receive callback.
  ev.afterReceive = [&] { client->close(); };
  ev.connect(*client, "127.0.0.1", server.port());
  ASSERT_TRUE(ev.waitConnected());
  ASSERT_TRUE(server.waitForConnections(1));

  ASSERT_TRUE(server.send(0, engine::toBytes("first")));
  // The server seeing the close proves that the hook ran, so the counts below are taken after it.
  ASSERT_TRUE(server.waitForPeerClose(0));
  server.send(0, engine::toBytes("second"));  // may fail: the client has gone
  EXPECT_EQ(ev.signal.read([&] { return ev.chunkSizes.size(); }), 1u);
  EXPECT_TRUE(ev.signal.read([&] { return ev.closes.empty(); }));
  EXPECT_FALSE(client->connected());
}

TEST(TcpClient, CompletionsOfAnOlderGenerationAreDroppedAfterReconnect) {
  LoopbackTcpServer server;
  Events first;
  Events second;
  auto client = engine::net::makeTcpClient();
  const std::uint64_t g1 = first.connect(*client, "127.0.0.1", server.port());
  ASSERT_TRUE(first.waitConnected());
  ASSERT_TRUE(server.waitForConnections(1));

  // The server keeps streaming to the first connection while the client reconnects, so reads
  // of the old socket are in flight when the generation changes.
  std::atomic<bool> stopFlood{false};
  // At most 4000 chunks of 512 bytes, about 2 MB. A refused or timed-out send also ends the loop,
  // as happens when the old socket closes before the flag is set.
  std::thread flood([&] {
    const Bytes chunk(512, 'o');
    for (int i = 0; i < 4000 && !stopFlood; ++i) {
      if (!server.send(0, chunk, 1000ms)) break;
    }
  });
  // Sixteen chunks' worth of data shows that the stream is really flowing before the reconnect.
  ASSERT_TRUE(first.waitReceived(8 * 1024));

  const std::uint64_t g2 = second.connect(*client, "127.0.0.1", server.port());
  // Taken after connect() returns: the old callbacks may run until then, but not afterwards.
  const int firstCallsAtReconnect = first.calls();
  EXPECT_EQ(g2, g1 + 1);
  EXPECT_EQ(client->generation(), g2);
  ASSERT_TRUE(second.waitConnected());
  ASSERT_TRUE(server.waitForConnections(2));
  EXPECT_TRUE(server.waitForPeerClose(0));  // the old socket was closed

  ASSERT_TRUE(server.send(1, engine::toBytes("fresh")));
  stopFlood = true;
  flood.join();
  // Completions run in order per client, so once this arrives every stale one has been seen.
  ASSERT_TRUE(server.send(1, engine::toBytes("again")));
  // "fresh" and "again" make 10 bytes on the second connection.
  ASSERT_TRUE(second.waitReceived(10));

  EXPECT_EQ(first.calls(), firstCallsAtReconnect);
  EXPECT_TRUE(first.signal.read([&] { return first.closes.empty(); }));
  second.signal.read([&] {
    EXPECT_EQ(text(second.received), "freshagain");
    EXPECT_EQ(second.connects.size(), 1u);
    EXPECT_TRUE(second.closes.empty());
  });
}

TEST(TcpClient, DestroyingAClientWithCompletionsInFlightIsSafe) {
  LoopbackTcpServer server;
  Events ev;  // outlives the client, whose callbacks write to it
  Signal sent;
  int sendCallbacks = 0;
  auto client = engine::net::makeTcpClient();
  ev.connect(*client, "127.0.0.1", server.port());
  ASSERT_TRUE(ev.waitConnected());
  ASSERT_TRUE(server.waitForConnections(1));

  std::atomic<bool> stopFlood{false};
  std::thread flood([&] {
    const Bytes chunk(4096, 'x');
    for (int i = 0; i < 2000 && !stopFlood; ++i) {
      if (!server.send(0, chunk, 1000ms)) break;
    }
  });
  // 50 sends of 16 KiB, 800 KiB in total, so that write completions as well as reads can be
  // outstanding when the client goes.
  for (int i = 0; i < 50; ++i) {
    client->send(Bytes(16 * 1024, 'y'), [&](bool) { sent.update([&] { ++sendCallbacks; }); });
  }
  ASSERT_TRUE(ev.waitReceived(16 * 1024));

  client.reset();
  // Both totals are read after reset() has returned. How many callbacks ran before does not
  // matter, only that none runs later.
  const int callsAtDestruction = ev.calls();
  const int sendsAtDestruction = sent.read([&] { return sendCallbacks; });
  EXPECT_TRUE(server.waitForPeerClose(0));
  stopFlood = true;
  flood.join();
  // Checked last, after the server has seen the close and the flood has ended, to give a stray
  // callback time to appear.
  EXPECT_EQ(ev.calls(), callsAtDestruction);
  EXPECT_EQ(sent.read([&] { return sendCallbacks; }), sendsAtDestruction);
}

TEST(TcpClient, FailedConnectsAreReportedNeverThrown) {
  std::uint16_t closedPort = 0;
  {
    // Opens a listener only to learn its port and then closes it, which leaves a local port where
    // a connection is refused.
    LoopbackTcpServer closed;
    closed.closeListener();
    closedPort = closed.port();
  }
  struct Case {
    const char* name;
    std::string host;
    std::uint16_t port;
  };
  const Case cases[] = {
      {"refused", "127.0.0.1", closedPort},
      {"unresolvable host", "no-such-host.invalid", 80},
      {"empty host", "", 80},
      {"port 0", "127.0.0.1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Events ev;
    Signal sent;
    std::vector<bool> results;
    auto client = engine::net::makeTcpClient();
    EXPECT_NO_THROW(ev.connect(*client, c.host, c.port));
    // Longer than the default 5 seconds, because a failing name lookup can take a while.
    ASSERT_TRUE(ev.signal.waitFor([&] { return !ev.connects.empty(); }, 30s));
    ev.signal.read([&] {
      EXPECT_FALSE(ev.connects.front().first);
      // Failure arrives through the connect callback with some text; the wording is left open.
      EXPECT_FALSE(ev.connects.front().second.empty());
    });
    EXPECT_FALSE(client->connected());

    client->send(engine::toBytes("x"), [&](bool ok) { sent.update([&] { results.push_back(ok); }); });
    ASSERT_TRUE(sent.waitFor([&] { return !results.empty(); }));
    EXPECT_FALSE(sent.read([&] { return results.front(); }));
    // A connection that never opened must not be reported as closed.
    EXPECT_TRUE(ev.signal.read([&] { return ev.closes.empty(); }));
  }
}

}  // namespace
