/*
 * Runs httpGet over the real transport against a small HTTP server on the loopback address. The
 * transfer goes on while the test's thread waits, and its result sits in the main-thread queue;
 * draining the queue marks the request done, runs its callbacks and resumes a routine that awaits
 * it. Tests either drain by hand or use finish(), which pumps until the request is done. Most of
 * them check a limit: URL schemes, body size, redirects, headers, time.
 */
#include "engine/net/http_request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "engine/routine/scheduler.hpp"
#include "net_test_util.hpp"
#include "tests/support/loopback_http_responder.hpp"

namespace {

using engine::net::HttpOptions;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using engine::net::httpGet;
using nettest::pumpMainThreadUntil;
using nettest::text;
using testsupport::LoopbackHttpResponder;
using namespace std::chrono_literals;

class HttpGet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Null selects the built-in transport, so a fake set earlier in the process does not answer
    // here.
    engine::net::setHttpTransport(nullptr);
    engine::mainThreadQueue().clear();
  }
  void TearDown() override { engine::mainThreadQueue().clear(); }

  // Drains the main-thread queue until the request is done.
  static bool finish(const std::shared_ptr<HttpRequest>& request, std::chrono::milliseconds cap = 10s) {
    // Gives false when the cap runs out first, so callers assert on it before they read the
    // result. The default of 10 s is well above the 1 s timeout used below.
    return pumpMainThreadUntil([&] { return request->done(); }, cap);
  }
};

LoopbackHttpResponder::Response textResponse(std::string body, int status = 200) {
  LoopbackHttpResponder::Response r;
  r.status = status;
  // The client goes by the number, so one word serves for the other statuses.
  r.reason = status == 200 ? "OK" : "Other";
  r.body = engine::toBytes(body);
  return r;
}

// Copied out by the routine, so the test can look at it after the routine has ended.
struct Seen {
  bool resumed = false;
  std::thread::id thread;
  HttpResult result;
};

engine::Routine fetchInto(std::shared_ptr<HttpRequest> request, Seen* seen) {
  co_await *request;
  seen->resumed = true;
  // Taken after the await, so it names the thread that resumed the routine and not the one that
  // started it.
  seen->thread = std::this_thread::get_id();
  seen->result = request->result();
}

TEST_F(HttpGet, ResumesAnAwaitingRoutineOnTheMainThreadWhenTheQueueIsDrained) {
  LoopbackHttpResponder responder(textResponse("hello from loopback"));
  ASSERT_TRUE(responder.listening());
  nettest::ManualClock clock;
  engine::RoutineScheduler scheduler(clock, {});
  Seen seen;
  std::vector<std::thread::id> onDoneThreads;

  auto request = httpGet(responder.url("/country"));
  // Added before the first drain, so it has to wait for the result and records the thread that
  // delivers it.
  request->onDone([&](const HttpResult&) { onDoneThreads.push_back(std::this_thread::get_id()); });
  engine::RoutineHandle handle = scheduler.start(fetchInto(request, &seen), 1, "fetch");
  EXPECT_TRUE(handle.running());

  // The result waits in the queue; routine phases alone do not resume the routine.
  ASSERT_TRUE(nettest::waitForQueued(1, 10s));
  scheduler.runFramePhase();
  EXPECT_FALSE(seen.resumed);
  EXPECT_FALSE(request->done());

  engine::mainThreadQueue().drain();
  ASSERT_TRUE(seen.resumed);
  EXPECT_EQ(seen.thread, std::this_thread::get_id());
  // A list of one entry checks two things: the callback ran once, and it ran on this thread.
  EXPECT_EQ(onDoneThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_FALSE(handle.running());
  EXPECT_TRUE(seen.result.ok) << seen.result.error;
  EXPECT_EQ(seen.result.status, 200);
  EXPECT_EQ(text(seen.result.body), "hello from loopback");
  ASSERT_EQ(responder.requests().size(), 1u);
  // rfind with position 0 looks at the start of the text alone, so 0 means the request begins with
  // this line.
  EXPECT_EQ(responder.requests()[0].rfind("GET /country HTTP/1.1", 0), 0u);
}

TEST_F(HttpGet, OnlyHttpAndHttpsUrlsAreFetched) {
  LoopbackHttpResponder responder(textResponse("never"));
  const std::string port = std::to_string(responder.port());
  // Several of these name the port of a live server, so the empty request list at the end shows
  // that the refusal came before a request was sent.
  const std::vector<std::string> urls = {"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/x",
                                         "gopher://127.0.0.1:" + port + "/", "127.0.0.1:" + port, ""};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    auto request = httpGet(url);
    EXPECT_FALSE(request->done());  // even a refusal arrives through the queue
    EXPECT_EQ(engine::mainThreadQueue().drain(), 1u);
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->result().ok);
    EXPECT_NE(request->result().error.find("http"), std::string::npos) << request->result().error;
  }
  EXPECT_TRUE(responder.requests().empty());
}

TEST_F(HttpGet, BodiesOverTheCapAreRefused) {
  // With a Content-Length the size is known before the body comes. Without one the client has to
  // count the bytes as they arrive. Either way 256 KiB against a cap of 64 KiB gives an empty
  // body, not a shortened one.
  for (const bool contentLength : {true, false}) {
    SCOPED_TRACE(contentLength ? "with Content-Length" : "without Content-Length");
    LoopbackHttpResponder::Response big;
    big.body = testsupport::patternBytes(256 * 1024);
    big.contentLength = contentLength;
    LoopbackHttpResponder responder(big);
    HttpOptions options;
    options.maxBytes = 64 * 1024;
    auto request = httpGet(responder.url(), options);
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_TRUE(request->result().body.empty());
    EXPECT_NE(request->result().error.find("larger than"), std::string::npos)
        << request->result().error;
  }
}

TEST_F(HttpGet, ABodyJustUnderTheCapArrivesWhole) {
  LoopbackHttpResponder::Response r;
  // The body is exactly as long as the cap, 65536 bytes each, so the cap itself is still allowed.
  // A check with "at least" in place of "more than" would fail here.
  r.body = testsupport::patternBytes(64 * 1024);
  r.contentLength = false;
  LoopbackHttpResponder responder(r);
  HttpOptions options;
  options.maxBytes = 64 * 1024;
  auto request = httpGet(responder.url(), options);
  ASSERT_TRUE(finish(request));
  EXPECT_TRUE(request->result().ok) << request->result().error;
  EXPECT_EQ(request->result().body, r.body);
}

TEST_F(HttpGet, NonSuccessStatusesAndRedirectsAreBounded) {
  {
    LoopbackHttpResponder responder(textResponse("missing", 404));
    auto request = httpGet(responder.url("/nope"));
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_EQ(request->result().status, 404);
    // The error page's body is kept, so a caller can still read it although ok is false.
    EXPECT_EQ(text(request->result().body), "missing");
    EXPECT_EQ(request->result().error, "HTTP status 404");
  }
  {
    LoopbackHttpResponder::Response loop = textResponse("", 302);
    // The server answers each request with the same redirect, so following would go on for good
    // without a limit: 1 request + 5 redirects = 6.
    loop.headers = {{"Location", "/again"}};
    LoopbackHttpResponder responder(loop);
    auto request = httpGet(responder.url());
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_EQ(responder.requests().size(), 6u);  // the first request and five redirects
  }
  {
    LoopbackHttpResponder::Response toFile = textResponse("", 302);
    // The scheme rule has to hold for redirect targets too, not just for the URL passed in. The
    // one request seen is the first one.
    toFile.headers = {{"Location", "file:///etc/passwd"}};
    LoopbackHttpResponder responder(toFile);
    auto request = httpGet(responder.url());
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_TRUE(request->result().body.empty());
    EXPECT_EQ(responder.requests().size(), 1u);
  }
}

TEST_F(HttpGet, SendsExtraHeadersAndLeavesOutBadOnes) {
  LoopbackHttpResponder responder(textResponse("ok"));
  HttpOptions options;
  // A line break inside a name or value would end the header early: the last entry would reach the
  // server as two headers, the second being X-Injected. Such entries are left out, and the request
  // still goes through with the good one.
  options.headers = {{"X-Client", "loopback-test"}, {"Bad\r\nName", "x"}, {"X-Split", "a\r\nX-Injected: 1"}};
  auto request = httpGet(responder.url(), options);
  ASSERT_TRUE(finish(request));
  EXPECT_TRUE(request->result().ok) << request->result().error;
  ASSERT_EQ(responder.requests().size(), 1u);
  const std::string head = responder.requests()[0];
  EXPECT_NE(head.find("X-Client: loopback-test"), std::string::npos) << head;
  EXPECT_EQ(head.find("Bad"), std::string::npos) << head;
  EXPECT_EQ(head.find("X-Injected"), std::string::npos) << head;
}

TEST_F(HttpGet, TimesOutOnAStalledServer) {
  LoopbackHttpResponder::Response stall;
  // The server takes the request but holds back its answer, so the timeout of 1 s is what ends it.
  stall.stall = true;
  LoopbackHttpResponder responder(stall);
  HttpOptions options;
  options.timeout = std::chrono::seconds(1);
  auto request = httpGet(responder.url(), options);
  ASSERT_TRUE(finish(request));
  EXPECT_FALSE(request->result().ok);
  // Asks just for some text, since the wording is not part of what is tested here.
  EXPECT_FALSE(request->result().error.empty());
}

TEST_F(HttpGet, CancelFinishesTheRequestOnceOnTheNextDrain) {
  LoopbackHttpResponder::Response stall;
  stall.stall = true;
  LoopbackHttpResponder responder(stall);
  auto request = httpGet(responder.url());
  int calls = 0;
  request->onDone([&](const HttpResult& r) {
    ++calls;
    EXPECT_EQ(r.error, "cancelled");
  });
  // Waits until the server has the request, so the cancel meets a transfer that is under way.
  ASSERT_TRUE(responder.waitForRequests(1));
  request->cancel();
  // cancel() does not finish the request on the spot, even when called on the main thread. The
  // outcome comes through the queue like other results.
  EXPECT_FALSE(request->done());
  ASSERT_TRUE(finish(request));
  EXPECT_EQ(request->result().error, "cancelled");
  // The cancel and the end of the transfer together still make one callback.
  EXPECT_EQ(calls, 1);

  int lateCalls = 0;
  request->onDone([&](const HttpResult&) { ++lateCalls; });  // already done: runs at once
  EXPECT_EQ(lateCalls, 1);
}

}  // namespace
