/*
 * Acts out a store from per-product scripts. initialize() fixes the product list and the listener,
 * and purchase() picks an outcome at the moment of the call. A posted step then reports it through
 * the listener, so results show only after a drain. purchase() makes its checks in order, and the
 * first that fails gives the reason. inFlight_ counts purchases accepted but not yet delivered.
 */
#include "engine/services/store.hpp"

#include <set>
#include <utility>

namespace engine::services {

void FakeStore::setPrice(std::string_view productId, std::string priceText) {
  // The lookup creates a script with default values when there is none, so a product can be
  // scripted before initialize() defines it.
  scripts_[std::string(productId)].priceText = std::move(priceText);
}

void FakeStore::setAvailable(std::string_view productId, bool available) {
  scripts_[std::string(productId)].available = available;
}

void FakeStore::failPurchases(std::string_view productId, std::string reason) {
  scripts_[std::string(productId)].failReason = std::move(reason);
}

void FakeStore::setReceipt(std::string_view productId, std::string receipt) {
  scripts_[std::string(productId)].receipt = std::move(receipt);
}

const ProductDefinition* FakeStore::find(std::string_view productId) const {
  for (const auto& p : products_) {
    if (p.id == productId) return &p;
  }
  return nullptr;
}

void FakeStore::initialize(std::vector<ProductDefinition> products, StoreListener listener) {
  // Testing initialized_ alone would let a second call through before the first answer is drained.
  // After a failed start both flags are false, so a retry is accepted.
  if (initializing_ || initialized_) {
    log::warn("FakeStore::initialize: already initialised; call ignored");
    return;
  }
  products_.clear();
  std::set<std::string, std::less<>> seen;
  for (auto& p : products) {
    // insert() reports false for an id already seen, so the first definition wins: ids a, b, a
    // leave the products a, b.
    if (p.id.empty() || !seen.insert(p.id).second) {
      log::warn("FakeStore::initialize: an empty or repeated product id was left out");
      continue;
    }
    products_.push_back(std::move(p));
  }
  listener_ = std::move(listener);
  initializing_ = true;
  later_.post([this, failure = initFailure_]() {
    initializing_ = false;
    initialized_ = failure.empty();
    if (failure.empty()) {
      if (auto cb = listener_.onInitialized) callGuarded("FakeStore onInitialized", cb);
    } else {
      // Both flags are settled by now, so the listener may call initialize() again from here.
      // Running a copy keeps that call from replacing the function in use.
      if (auto cb = listener_.onInitializeFailed) callGuarded("FakeStore onInitializeFailed", [&] { cb(failure); });
    }
  });
}

ProductInfo FakeStore::product(std::string_view productId) const {
  if (!initialized_ || !find(productId)) return {};
  auto it = scripts_.find(productId);
  if (it == scripts_.end()) return {true, {}};
  return {it->second.available, it->second.available ? it->second.priceText : std::string()};
}

void FakeStore::failPurchase(const std::string& productId, std::string reason) {
  later_.post([this, productId, reason = std::move(reason)]() {
    if (auto cb = listener_.onPurchaseFailed) callGuarded("FakeStore onPurchaseFailed", [&] { cb(productId, reason); });
  });
}

void FakeStore::purchase(std::string_view productId) {
  std::string id(productId);
  requests_.push_back(id);
  if (!initialized_) return failPurchase(id, "store not initialized");
  if (!product(id).available) return failPurchase(id, "product unavailable");
  if (inFlight_[id] > 0) return failPurchase(id, "existing purchase pending");
  auto script = scripts_.find(id);
  if (script != scripts_.end() && !script->second.failReason.empty()) return failPurchase(id, script->second.failReason);

  // A scripted receipt leaves the counter alone. Otherwise the counter, shared by all products,
  // makes each receipt distinct: a first purchase of "gems" gets "fake-receipt:gems:1".
  std::string receipt = script != scripts_.end() && !script->second.receipt.empty()
                            ? script->second.receipt
                            : "fake-receipt:" + id + ":" + std::to_string(++receipts_);
  ++inFlight_[id];
  later_.post([this, id, receipt = std::move(receipt)]() {
    // Lowered before the listener runs, so processPurchase can buy the same product again without
    // being told that a purchase is pending.
    --inFlight_[id];
    std::size_t index = purchases_.size();
    purchases_.push_back({id, receipt, false});
    auto cb = listener_.processPurchase;
    if (!cb) return;
    // The listener may destroy the store, so its result is written only while the watch is live.
    // An index is kept because a reference would dangle if purchases_ grew in the meantime.
    auto alive = later_.watch();
    bool completed = callGuarded("FakeStore processPurchase", false, [&] { return cb(id, receipt); });
    if (!alive.expired()) purchases_[index].completed = completed;
  });
}

void FakeStore::restore(std::function<void(bool success)> done) {
  ++restoreCalls_;
  bool result = restoreSupported_ && restoreResult_;
  if (!restoreSupported_) log::warn("FakeStore::restore: restore is not supported here; answering false");
  later_.post([done = std::move(done), result]() {
    if (done) callGuarded("FakeStore restore", [&] { done(result); });
  });
}

}  // namespace engine::services
