/*
 * Runs the fake HTTP transport behind the same httpGet and main-thread queue that real callers
 * use. The fixture installs the fake for the whole process, and answers from its table arrive as
 * queued items, so a test has to drain the queue before it reads a result. Held requests stay out
 * of the queue until they are released, and stopping a routine that awaits one cancels it.
 */
#include "engine/net/fake_http.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/main_thread_queue.hpp"
#include "engine/net/http_request.hpp"
#include "engine/routine/scheduler.hpp"
#include "net_test_util.hpp"

namespace {

using engine::net::FakeHttp;
using engine::net::HttpOptions;
using engine::net::HttpRequest;
using engine::net::httpGet;
using nettest::text;

class FakeHttpTest : public ::testing::Test {
 protected:
  // The queue is shared by the whole process. Clearing it first drops what an earlier test left,
  // so a drain here runs this test's items.
  void SetUp() override {
    engine::mainThreadQueue().clear();
    engine::net::setHttpTransport(fake);
  }
  // The transport is global as well, so the fake must come out again or it would answer for later
  // tests.
  void TearDown() override {
    engine::net::setHttpTransport(nullptr);
    engine::mainThreadQueue().clear();
  }
  std::shared_ptr<FakeHttp> fake = std::make_shared<FakeHttp>();
};

TEST_F(FakeHttpTest, AnswersFromItsTableThroughTheMainThreadQueue) {
  fake->respond("https://store.example/page", "store page");
  fake->respond("https://store.example/gone", "gone", 410);
  fake->fail("https://geo.example/country", "Could not resolve host");
  struct Case {
    std::string url;
    bool ok;
    long status;
    std::string body;
    std::string error;
  };
  // An HTTP error keeps its status and body but is not ok. A transport failure has status 0 and no
  // body. A URL without an entry fails with its name in the message, so a forgotten respond()
  // shows up at once.
  const Case cases[] = {
      {"https://store.example/page", true, 200, "store page", ""},
      {"https://store.example/gone", false, 410, "gone", "HTTP status 410"},
      {"https://geo.example/country", false, 0, "", "Could not resolve host"},
      {"https://unknown.example/", false, 0, "", "no fake answer for https://unknown.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = httpGet(c.url);
    // The answer is already in the table, yet the request stays open until the drain, so callers
    // meet the same order as with a real transfer.
    EXPECT_FALSE(request->done());
    engine::mainThreadQueue().drain();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->result().ok, c.ok);
    EXPECT_EQ(request->result().status, c.status);
    EXPECT_EQ(text(request->result().body), c.body);
    EXPECT_EQ(request->result().error, c.error);
  }
  // The URL without an entry is recorded too.
  EXPECT_EQ(fake->calls().size(), 4u);
}

TEST_F(FakeHttpTest, AppliesTheBodyCapAndRecordsOptions) {
  // 2048 bytes against a cap of 1024: the request fails even though the table has an answer.
  fake->respond("http://cdn.example/big", engine::Bytes(2048, 'z'));
  HttpOptions options;
  options.maxBytes = 1024;
  options.headers = {{"Accept", "text/html"}};
  auto request = httpGet("http://cdn.example/big", options);
  engine::mainThreadQueue().drain();
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->result().ok);
  EXPECT_NE(request->result().error.find("larger than"), std::string::npos);
  ASSERT_EQ(fake->calls().size(), 1u);
  EXPECT_EQ(fake->calls()[0].options.headers, options.headers);
}

// Takes the shared pointer by value, so the request lives as long as the suspended routine. The
// counter moves once the await has returned, and must outlive the routine.
engine::Routine awaitRequest(std::shared_ptr<HttpRequest> request, int* resumed) {
  co_await *request;
  ++*resumed;
}

TEST_F(FakeHttpTest, HeldRequestsWaitForRelease) {
  fake->respond("http://slow.example/", "late");
  fake->hold("http://slow.example/");
  nettest::ManualClock clock;
  engine::RoutineScheduler scheduler(clock, {});
  int resumed = 0;
  auto request = httpGet("http://slow.example/");
  scheduler.start(awaitRequest(request, &resumed), 7);
  engine::mainThreadQueue().drain();
  EXPECT_FALSE(request->done());
  EXPECT_EQ(fake->pending(), 1);

  // Returns how many requests were let go. It queues the answer and does not deliver it.
  EXPECT_EQ(fake->release("http://slow.example/"), 1);
  EXPECT_EQ(resumed, 0);  // only the drain resumes it
  engine::mainThreadQueue().drain();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(text(request->result().body), "late");
}

TEST_F(FakeHttpTest, StoppingTheAwaitingRoutineCancelsTheTransferAndItNeverResumes) {
  fake->respond("http://slow.example/", "late");
  fake->hold("http://slow.example/");
  nettest::ManualClock clock;
  engine::RoutineScheduler scheduler(clock, {});
  int resumed = 0;
  auto request = httpGet("http://slow.example/");
  engine::RoutineHandle handle = scheduler.start(awaitRequest(request, &resumed), 7, "fetch");
  ASSERT_TRUE(handle.running());

  // Ends the routine while it is suspended in its await, and that is what cancels the transfer.
  scheduler.stop(handle);
  EXPECT_EQ(fake->cancelled(), 1);
  // The cancelled request is no longer held, so there is nothing to release.
  EXPECT_EQ(fake->release("http://slow.example/"), 0);
  engine::mainThreadQueue().drain();
  // Runs a frame phase as well as the drain, so a resume by either way would show in the counter.
  scheduler.runFramePhase();
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->result().error, "cancelled");
  EXPECT_EQ(resumed, 0);
}

}  // namespace
