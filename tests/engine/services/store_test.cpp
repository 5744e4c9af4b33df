/*
 * Exercises the fake store from initialisation through purchases to restore, with scripted prices,
 * receipts and failures. A listener built by listenerFor writes what it hears into a Heard record,
 * and its flags steer how the listener answers. Results travel through the main-thread queue, so a
 * test makes its requests, runs frame() and then reads the record. The last tests cover a store
 * that is destroyed before or during an answer.
 */
#include "engine/services/store.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/engine/services/services_test_util.hpp"

namespace {

using engine::services::FakeStore;
using engine::services::ProductDefinition;
using engine::services::StoreListener;
using servicestest::ScopedLogCapture;

// Everything the listener heard, in order.
struct Heard {
  int initialized = 0;
  std::vector<std::string> initFailures;
  std::vector<std::pair<std::string, std::string>> processed;
  std::vector<std::pair<std::string, std::string>> failed;
  // What processPurchase returns: true completes the purchase, false keeps it pending.
  bool complete = true;
  // The throw comes after the purchase has been recorded, so processed grows even in that case.
  bool throwInProcess = false;
};

// The callbacks hold a reference to h, so it must outlive the last answer delivered to this
// listener.
StoreListener listenerFor(Heard& h) {
  StoreListener l;
  l.onInitialized = [&h] { ++h.initialized; };
  l.onInitializeFailed = [&h](const std::string& reason) { h.initFailures.push_back(reason); };
  l.processPurchase = [&h](const std::string& id, const std::string& receipt) {
    h.processed.emplace_back(id, receipt);
    if (h.throwInProcess) throw std::runtime_error("listener bug");
    return h.complete;
  };
  l.onPurchaseFailed = [&h](const std::string& id, const std::string& reason) { h.failed.emplace_back(id, reason); };
  return l;
}

const std::vector<ProductDefinition> kProducts = {{"gem_100", true}, {"no_ads", false}};

class FakeStoreTest : public servicestest::FrameTest {
 protected:
  // Brings the store to its ready state and leaves the queue empty. The check for exactly one
  // drained item means that nothing else may be queued when it is called. A failed ASSERT here
  // leaves this helper but not the calling test.
  void initialized() {
    store.initialize(kProducts, listenerFor(heard));
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(heard.initialized, 1);
  }
  FakeStore store;
  // TearDown clears the queue before the members are destroyed, so no answer still queued can
  // reach this record later.
  Heard heard;
};

TEST_F(FakeStoreTest, InitialisationAnswersOneFrameLater) {
  store.setPrice("gem_100", "$0.99");
  store.initialize(kProducts, listenerFor(heard));
  EXPECT_EQ(heard.initialized, 0);
  EXPECT_FALSE(store.product("gem_100").available);  // nothing is offered before the answer
  EXPECT_EQ(frame(), 1u);
  EXPECT_EQ(heard.initialized, 1);
  EXPECT_TRUE(store.product("gem_100").available);
  EXPECT_EQ(store.product("gem_100").priceText, "$0.99");
  EXPECT_FALSE(store.product("unknown").available);
  // The answer was queued once; a further frame finds nothing to run.
  EXPECT_EQ(frame(), 0u);
  EXPECT_EQ(heard.initialized, 1);
}

TEST_F(FakeStoreTest, ScriptedInitialisationFailureCanBeRetried) {
  store.failInitialize("no network");
  store.initialize(kProducts, listenerFor(heard));
  frame();
  EXPECT_EQ(heard.initFailures, std::vector<std::string>{"no network"});
  EXPECT_FALSE(store.initialized());

  // An empty reason removes the scripted failure, so the same store can now initialise.
  store.failInitialize("");
  store.initialize(kProducts, listenerFor(heard));
  frame();
  EXPECT_EQ(heard.initialized, 1);
  EXPECT_TRUE(store.initialized());
}

TEST_F(FakeStoreTest, PurchaseIsProcessedOneFrameLater) {
  initialized();
  store.setReceipt("no_ads", "receipt-A");
  store.purchase("no_ads");
  EXPECT_TRUE(heard.processed.empty());
  EXPECT_EQ(frame(), 1u);
  ASSERT_EQ(heard.processed.size(), 1u);
  EXPECT_EQ(heard.processed[0], (std::pair<std::string, std::string>{"no_ads", "receipt-A"}));
  ASSERT_EQ(store.purchases().size(), 1u);
  EXPECT_TRUE(store.purchases()[0].completed);

  // Read when the listener runs, so setting it before the frame is early enough.
  heard.complete = false;  // the game keeps it pending
  store.purchase("gem_100");
  frame();
  ASSERT_EQ(store.purchases().size(), 2u);
  EXPECT_FALSE(store.purchases()[1].completed);
  // No receipt was set for gem_100, yet the record still carries one.
  EXPECT_FALSE(store.purchases()[1].receipt.empty());
}

TEST_F(FakeStoreTest, FailuresArriveOneFrameLaterWithReasons) {
  FakeStore early;
  Heard earlyHeard;
  early.initialize(kProducts, listenerFor(earlyHeard));  // not answered yet
  // The store's readiness is judged when purchase() is called: the initialisation answer is
  // already queued ahead of this failure, and the purchase fails all the same.
  early.purchase("gem_100");
  EXPECT_TRUE(earlyHeard.failed.empty());
  frame();
  ASSERT_EQ(earlyHeard.failed.size(), 1u);
  EXPECT_EQ(earlyHeard.failed[0].second, "store not initialized");

  // Works on the fixture's own store; the frame above has already emptied the queue of the early
  // store's items.
  initialized();
  store.setAvailable("no_ads", false);
  store.failPurchases("gem_100", "payment declined");
  store.purchase("no_ads");
  store.purchase("gem_100");
  // An unknown id and a product switched off give the same reason.
  store.purchase("missing");
  EXPECT_TRUE(heard.failed.empty());
  frame();
  EXPECT_EQ(heard.failed, (std::vector<std::pair<std::string, std::string>>{
                              {"no_ads", "product unavailable"},
                              {"gem_100", "payment declined"},
                              {"missing", "product unavailable"}}));
  EXPECT_TRUE(heard.processed.empty());
  // Requests are logged even when they fail.
  EXPECT_EQ(store.purchaseRequests().size(), 3u);
}

TEST_F(FakeStoreTest, SecondPurchaseWhileOneIsInFlightFails) {
  initialized();
  store.purchase("gem_100");
  // Fails because the first purchase has not been answered yet; the product being the same is not
  // what the reason names.
  store.purchase("gem_100");
  frame();
  EXPECT_EQ(heard.processed.size(), 1u);
  ASSERT_EQ(heard.failed.size(), 1u);
  EXPECT_EQ(heard.failed[0].second, "existing purchase pending");
  store.purchase("gem_100");  // the first one is done now
  frame();
  EXPECT_EQ(heard.processed.size(), 2u);
}

TEST_F(FakeStoreTest, ThrowingListenerIsLoggedAndTheStoreKeepsWorking) {
  initialized();
  ScopedLogCapture log;
  heard.throwInProcess = true;
  bool laterItemRan = false;
  store.purchase("gem_100");
  // Queued behind the purchase answer, to show that an exception there does not stop the rest of
  // the drain.
  engine::mainThreadQueue().post([&] { laterItemRan = true; });
  EXPECT_EQ(frame(), 2u);
  EXPECT_TRUE(laterItemRan);
  EXPECT_EQ(log->countContaining(engine::log::Level::Error, "listener bug"), 1);
  ASSERT_EQ(store.purchases().size(), 1u);
  EXPECT_FALSE(store.purchases()[0].completed);  // a throw is not a completion

  heard.throwInProcess = false;
  // Also shows that the throw did not leave the earlier purchase blocking the store as pending.
  store.purchase("no_ads");
  frame();
  ASSERT_EQ(store.purchases().size(), 2u);
  EXPECT_TRUE(store.purchases()[1].completed);
  EXPECT_TRUE(store.product("gem_100").available);
  EXPECT_EQ(log->count(engine::log::Level::Error), 1);
}

TEST_F(FakeStoreTest, RestoreAnswersOneFrameLater) {
  initialized();
  std::vector<bool> answers;
  EXPECT_FALSE(store.supportsRestore());
  {
    ScopedLogCapture log;
    // Restore is unsupported by default: the warning comes at once, inside the capture, while the
    // false answer waits for the frame.
    store.restore([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
  }
  store.setRestore(true, true);
  store.restore([&](bool ok) { answers.push_back(ok); });
  // The outcome is fixed at each restore call: the request above still answers true although the
  // script changes before the frame.
  store.setRestore(true, false);
  store.restore([&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty());
  frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(store.restoreCalls(), 3);
}

TEST_F(FakeStoreTest, AnswersForADestroyedStoreAreDropped) {
  auto gone = std::make_unique<FakeStore>();
  gone->initialize(kProducts, listenerFor(heard));
  gone.reset();
  // The item is still in the queue and is counted, but it finds the store gone and does not call
  // the listener.
  EXPECT_EQ(frame(), 1u);
  EXPECT_EQ(heard.initialized, 0);
}

TEST_F(FakeStoreTest, ListenerMayDestroyTheStore) {
  auto owned = std::make_unique<FakeStore>();
  StoreListener l;
  l.onInitialized = [&] { owned->purchase("gem_100"); };
  l.processPurchase = [&](const std::string&, const std::string&) {
    // Destroys the store from inside its own callback, so whatever the store does after the
    // listener returns must not touch its members.
    owned.reset();
    return true;
  };
  owned->initialize(kProducts, l);
  // The first frame initialises and requests the purchase; the second delivers it and destroys the
  // store.
  frame();
  frame();
  EXPECT_EQ(owned, nullptr);
}

}  // namespace
