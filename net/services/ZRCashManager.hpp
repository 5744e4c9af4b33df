#pragma once
// ZRCashManager: the store's in-app purchases. It registers the game's products with the
// platform store when it starts, starts a purchase on request and reports its outcome once to
// the caller. A manager on the main game object, alive as long as the app; it offers the
// purchase to ZRGlobal::Buy while it lives. Main thread only.
//
// The game-server connection is closed while the store's screen is up and reopened after; the
// result callback runs once the reconnect has logged the connection in again, so that what the
// caller then sends goes over the reopened connection. A completed purchase first sends the
// reply time-out reset and the purchase record ("./file/UseShop"). Without a connection
// manager the callback runs at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/store.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRCashManager : public ZRManager<ZRCashManager> {
 public:
  using CBResult = std::function<void(bool bSuccess)>;

  CBResult CBResultFunc;  // the purchase under way; a new purchase replaces it

  // The store's product ids in registration order: "tier1".."tier77", "tier673",
  // "packeg_1".."packeg_7", all consumable.
  static std::vector<std::string> ProductIds();

  void onWake() override;
  void onDestroy() override;
  // Registers the products with the store, unless that was done already.
  void onStart() override;

  // The running store has answered the product registration.
  static bool IsInitialized();
  // Nothing for a blocked player (the callback never runs); otherwise the callback gets true
  // for a completed purchase, false for a failed one or one that could not start.
  void BuyProductID(const std::string& productId, CBResult ResultFunc);
  void ADDelBuy(CBResult callback) { BuyProductID("tier2", std::move(callback)); }
  void ADDelBuy_50(CBResult callback) { BuyProductID("tier1", std::move(callback)); }
  // Restores earlier purchases where the store can (Apple phones and desktops); nothing calls
  // it.
  void RestorePurchase();
  void SuccessEndTask();
  void FailEndTask();

  // The store's answers.
  void OnInitialized();
  void OnInitializeFailed(const std::string& reason);
  // Consumed at once: always answers true.
  bool ProcessPurchase(const std::string& productId);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);

 private:
  // Reopens the game connection; `task` runs once it is logged in again.
  void Reconnect(std::function<void()> task);
  // The store that answered the registration; a later store (a new runtime) starts over.
  static inline std::weak_ptr<engine::services::Store> storeController;
};
