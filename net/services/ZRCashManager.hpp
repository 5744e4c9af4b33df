#pragma once
// ZRCashManager: the store's in-app purchases. It registers the game's products with the
// platform store when it starts, starts a purchase on request and reports its outcome once to
// the caller. A manager on the main game object, alive as long as the app; it offers the
// purchase to ZRGlobal::Buy while it lives. Main thread only.
//
// The game-server connection is closed while the store's screen is up and reopened after, and
// the result callback runs once it is back; until the connection manager offers its close and
// reconnect steps (g_kServices), both are skipped and the callback runs at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/store.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRCashManager : public ZRManager<ZRCashManager> {
 public:
  using CBResult = std::function<void(bool bSuccess)>;

  // What the purchase asks of the connection manager and the profile, which come up later;
  // empty entries stand for absent services.
  struct Services {
    std::function<void()> DisConnect;
    // Reconnects, then runs the action once the connection is logged in again.
    std::function<void(std::function<void()> action)> ReConectFunction;
    std::function<bool()> IsBlockUser;
  };
  static inline Services g_kServices;

  CBResult CBResultFunc;  // the purchase under way; a new purchase replaces it

  // The store's product ids in registration order: "tier1".."tier77", "tier673",
  // "packeg_1".."packeg_7".
  static std::vector<std::string> ProductIds();

  void onWake() override;
  void onDestroy() override;
  // Registers the products with the store, unless that was done already.
  void onStart() override;

  // The running store has answered the product registration.
  static bool IsInitialized();
  // Nothing for a blocked player; otherwise the callback gets true for a completed purchase,
  // false for a failed one or one that could not start.
  void BuyProductID(const std::string& productId, CBResult ResultFunc);
  void ADDelBuy(CBResult callback) { BuyProductID("tier2", std::move(callback)); }
  void ADDelBuy_50(CBResult callback) { BuyProductID("tier1", std::move(callback)); }
  void SuccessEndTask();
  void FailEndTask();

 private:
  void Reconnect(void (ZRCashManager::*task)());
  // The store that answered the registration; a later store (a new runtime) starts over.
  static inline std::weak_ptr<engine::services::Store> storeController;
};
