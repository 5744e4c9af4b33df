#pragma once
// In-app purchases: the interface the game buys through, and a scripted stand-in.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/later.hpp"

namespace engine::services {

// A product the game offers; a plain value.
struct ProductDefinition {
  std::string id;
  bool consumable = true;
};

// What the store knows of a product; a plain value.
struct ProductInfo {
  bool available = false;
  std::string priceText;  // localised by the store, e.g. "$0.99"; empty when unknown
};

// What the store tells the game; a value the store keeps until it dies. Any member may be empty. processPurchase returns true when the
// game has finished with the purchase; false leaves it pending with the store.
struct StoreListener {
  std::function<void()> onInitialized;
  std::function<void(const std::string& reason)> onInitializeFailed;
  std::function<bool(const std::string& productId, const std::string& receipt)> processPurchase;
  std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
};

// A store front. One on the runtime; main thread only. Every answer comes through the listener
// on the main thread, never inside the call that caused it.
class Store {
 public:
  virtual ~Store() = default;
  virtual void initialize(std::vector<ProductDefinition> products, StoreListener listener) = 0;
  virtual ProductInfo product(std::string_view productId) const = 0;
  virtual void purchase(std::string_view productId) = 0;
  virtual bool supportsRestore() const = 0;
  // Restores earlier non-consumable purchases; `done(success)`.
  virtual void restore(std::function<void(bool success)> done) = 0;
};

// A scripted Store. Answers one drain of mainThreadQueue() after each call. By default it
// initialises, offers every defined product with no price text, completes every purchase
// with a made-up receipt, and does not support restore. Owned by whoever made it (the runtime's
// stand-in set, or a test); answers still queued when it dies are dropped.
class FakeStore : public Store {
 public:
  // One purchase as the listener saw it; a plain value.
  struct Purchase {
    std::string productId;
    std::string receipt;
    bool completed = false;  // processPurchase returned true
  };

  // Scripting; each applies to calls made after it.
  void failInitialize(std::string reason) { initFailure_ = std::move(reason); }
  void setPrice(std::string_view productId, std::string priceText);
  void setAvailable(std::string_view productId, bool available);
  // The next purchases of `productId` fail with `reason` (empty reason: they succeed again).
  void failPurchases(std::string_view productId, std::string reason);
  void setReceipt(std::string_view productId, std::string receipt);
  void setRestore(bool supported, bool result = true) {
    restoreSupported_ = supported;
    restoreResult_ = result;
  }

  // What happened.
  bool initialized() const { return initialized_; }
  const std::vector<ProductDefinition>& products() const { return products_; }
  // Every purchase handed to processPurchase, in order.
  const std::vector<Purchase>& purchases() const { return purchases_; }
  // Every purchase(id) call, in order, whatever its outcome.
  const std::vector<std::string>& purchaseRequests() const { return requests_; }
  int restoreCalls() const { return restoreCalls_; }

  void initialize(std::vector<ProductDefinition> products, StoreListener listener) override;
  ProductInfo product(std::string_view productId) const override;
  void purchase(std::string_view productId) override;
  bool supportsRestore() const override { return restoreSupported_; }
  void restore(std::function<void(bool success)> done) override;

 private:
  struct Script {
    bool available = true;
    std::string priceText;
    std::string failReason;
    std::string receipt;
  };
  const ProductDefinition* find(std::string_view productId) const;
  void failPurchase(const std::string& productId, std::string reason);

  Later later_;
  StoreListener listener_;
  std::vector<ProductDefinition> products_;
  std::map<std::string, Script, std::less<>> scripts_;
  std::map<std::string, int, std::less<>> inFlight_;
  std::vector<Purchase> purchases_;
  std::vector<std::string> requests_;
  std::string initFailure_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool restoreSupported_ = false;
  bool restoreResult_ = true;
  int restoreCalls_ = 0;
  int receipts_ = 0;
};

}  // namespace engine::services
