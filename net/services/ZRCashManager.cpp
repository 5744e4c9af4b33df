/*
 * Carries a purchase from request to callback through one pending slot, CBResultFunc. BuyProductID
 * closes the game link, fills the slot and hands the product to the store; the store's listener
 * later enters ProcessPurchase or OnPurchaseFailed, and both go through Reconnect before the slot
 * is run and emptied. The product registration made in onStart must have been answered first:
 * until then a request ends on the failure path.
 */
#include "net/services/ZRCashManager.hpp"

#include <exception>
#include <memory>
#include <utility>

#include "engine/platform/application.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// Fetched anew on each call and not kept, because the runtime, and its store with it, can be
// replaced.
std::shared_ptr<engine::services::Store> StoreService() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().store : nullptr;
}

// Without a hero manager the player counts as not blocked and the purchase goes ahead.
bool IsBlockUser() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr && hero->m_bBlockUser;
}

}  // namespace

std::vector<std::string> ZRCashManager::ProductIds() {
  std::vector<std::string> ids;
  // 77 tiers, the single extra one and 7 packages give 85 ids. The strings go to the store as they
  // stand, so respelling one registers a different product.
  for (int i = 1; i <= 77; ++i) ids.push_back("tier" + std::to_string(i));
  ids.push_back("tier673");
  for (int i = 1; i <= 7; ++i) ids.push_back("packeg_" + std::to_string(i));
  return ids;
}

void ZRCashManager::onWake() {
  ZRManager<ZRCashManager>::onWake();
  ZRGlobal::g_kServices.BuyProductID = [](const std::string& productId, std::function<void(bool)> result) {
    // The manager is looked up at call time, so a call that comes when none is registered does
    // nothing, and its result function is dropped uncalled.
    if (ZRCashManager* cash = ZRCashManager::Instance()) cash->BuyProductID(productId, std::move(result));
  };
}

void ZRCashManager::onDestroy() {
  // While another manager is the registered one, the hook belongs to it and has to stay.
  if (Instance() == nullptr || Instance() == this) ZRGlobal::g_kServices.BuyProductID = nullptr;
}

bool ZRCashManager::IsInitialized() {
  const auto store = storeController.lock();
  // The null test matters: with no runtime both sides are null and would compare equal. A store
  // left from an earlier runtime has expired or differs from the current one, so it reads as not
  // initialised.
  return store != nullptr && store == StoreService();
}

void ZRCashManager::onStart() {
  if (IsInitialized()) return;
  const std::shared_ptr<engine::services::Store> store = StoreService();
  if (store == nullptr) return;
  std::vector<engine::services::ProductDefinition> products;
  for (std::string& id : ProductIds()) products.push_back({std::move(id), true});

  // The store answers on later frames; the manager may be gone by then.
  engine::Ref<ZRCashManager> self(this);
  engine::services::StoreListener listener;
  // Weak because the listener is moved into the store: a shared pointer captured there would let
  // the store keep itself alive.
  std::weak_ptr<engine::services::Store> weakStore = store;
  listener.onInitialized = [weakStore, self] {
    // Recorded before the manager is checked, so the registration counts even when the manager has
    // gone.
    storeController = weakStore;
    if (ZRCashManager* cash = self.get()) {
      cash->OnInitialized();
    } else {
      ZRDebugManager::DevLog("OnInitialized: PASS");
    }
  };
  listener.onInitializeFailed = [self](const std::string& reason) {
    if (ZRCashManager* cash = self.get()) cash->OnInitializeFailed(reason);
  };
  listener.processPurchase = [self](const std::string& productId, const std::string&) {
    ZRCashManager* cash = self.get();
    // With the manager gone the short circuit answers true, the same reply ProcessPurchase gives.
    return cash == nullptr || cash->ProcessPurchase(productId);
  };
  listener.onPurchaseFailed = [self](const std::string& productId, const std::string& reason) {
    if (ZRCashManager* cash = self.get()) cash->OnPurchaseFailed(productId, reason);
  };
  store->initialize(std::move(products), std::move(listener));
}

void ZRCashManager::OnInitialized() { ZRDebugManager::DevLog("OnInitialized: PASS"); }

void ZRCashManager::OnInitializeFailed(const std::string& reason) {
  ZRDebugManager::DevLog("OnInitializeFailed InitializationFailureReason:" + reason);
}

bool ZRCashManager::ProcessPurchase(const std::string& productId) {
  ZRDebugManager::DevLog("ProcessPurchase: PASS. Product: '" + productId + "'");
  // The connection is closed now: the time-out reset and the record wait for the reconnect.
  Reconnect([this, productId] {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) {
      link->TimeDelay(false);
      link->UseShop(productId);
    }
    // Last in the task, so whatever the callback sends follows the purchase record.
    SuccessEndTask();
  });
  return true;
}

void ZRCashManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  // No purchase record here: a failed purchase only resets the time-out before the callback gets
  // false.
  Reconnect([this] {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->TimeDelay(false);
    FailEndTask();
  });
  ZRDebugManager::DevLog("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + reason);
}

void ZRCashManager::BuyProductID(const std::string& productId, CBResult ResultFunc) {
  // Checked before anything is touched: the link stays open and the callback of a purchase under
  // way stays in its slot.
  if (IsBlockUser()) return;
  // From here each path has to end in a Reconnect, either the one at the bottom or the one run by
  // the store's answer.
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->DisConnect();
  CBResultFunc = std::move(ResultFunc);

  try {
    const std::shared_ptr<engine::services::Store> store = StoreService();
    // Also guards the dereference below: it is true only when the current store exists.
    if (!IsInitialized()) {
      ZRDebugManager::DevLog("BuyProductID FAIL. Not initialized.");
    } else if (!store->product(productId).available) {
      ZRDebugManager::DevLog(
          "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    } else {
      ZRDebugManager::DevLog("Purchasing product asychronously: '" + productId + "'");
      store->purchase(productId);
      // Leaves only once the store has the request. Falling through would reopen the link and
      // report failure while the store's screen is still up; the other branches and the exception
      // do fall through.
      return;
    }
  } catch (const std::exception& e) {
    ZRDebugManager::DevLog(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
  }
  Reconnect([this] { FailEndTask(); });
}

void ZRCashManager::RestorePurchase() {
  if (!IsInitialized()) {
    ZRDebugManager::DevLog("RestorePurchases FAIL. Not initialized.");
    return;
  }
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  // The runtime needs no null check, since IsInitialized has just found a store through it.
  const engine::platform::RuntimePlatform platform = rt->application().platform();
  if (platform == engine::platform::RuntimePlatform::IPhonePlayer ||
      platform == engine::platform::RuntimePlatform::OSXPlayer) {
    ZRDebugManager::DevLog("RestorePurchases started ...");
    StoreService()->restore([](bool result) {
      ZRDebugManager::DevLog(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
             ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  ZRDebugManager::DevLog("RestorePurchases FAIL. Not supported on this platform. Current = " +
         std::string(rt->application().platformName()));
}

void ZRCashManager::Reconnect(std::function<void()> task) {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    // Runs inside the caller, so a purchase that cannot start has called back before BuyProductID
    // returns.
    task();
    return;
  }
  engine::Ref<ZRCashManager> self(this);
  link->ReConectFunction([self, task = std::move(task)] {
    // The tasks capture a bare this; this test keeps them from running on a destroyed manager.
    if (self.get() != nullptr) task();
  });
}

void ZRCashManager::SuccessEndTask() {
  // Taken first: the callback runs once even when it starts another purchase.
  CBResult fn = std::move(CBResultFunc);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  CBResultFunc = nullptr;
  if (fn) fn(true);
}

void ZRCashManager::FailEndTask() {
  CBResult fn = std::move(CBResultFunc);
  // Must come before the call: clearing afterwards would wipe the callback of a purchase started
  // inside fn.
  CBResultFunc = nullptr;
  if (fn) fn(false);
}
