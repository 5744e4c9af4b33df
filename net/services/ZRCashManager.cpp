#include "net/services/ZRCashManager.hpp"

#include <memory>
#include <utility>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

void DevLog(const std::string& text) {
  if (ZRDebugManager* dbg = ZRDebugManager::Instance()) {
    dbg->Log(text);
  } else {
    engine::log::info(text);
  }
}

std::shared_ptr<engine::services::Store> StoreService() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().store : nullptr;
}

}  // namespace

std::vector<std::string> ZRCashManager::ProductIds() {
  std::vector<std::string> ids;
  for (int i = 1; i <= 77; ++i) ids.push_back("tier" + std::to_string(i));
  ids.push_back("tier673");
  for (int i = 1; i <= 7; ++i) ids.push_back("packeg_" + std::to_string(i));
  return ids;
}

void ZRCashManager::onWake() {
  ZRManager<ZRCashManager>::onWake();
  ZRGlobal::g_kServices.BuyProductID = [](const std::string& productId, std::function<void(bool)> result) {
    if (ZRCashManager* cash = ZRCashManager::Instance()) cash->BuyProductID(productId, std::move(result));
  };
}

void ZRCashManager::onDestroy() {
  if (Instance() == nullptr || Instance() == this) ZRGlobal::g_kServices.BuyProductID = nullptr;
}

bool ZRCashManager::IsInitialized() {
  const auto store = storeController.lock();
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
  std::weak_ptr<engine::services::Store> weakStore = store;
  listener.onInitialized = [weakStore] {
    DevLog("OnInitialized: PASS");
    storeController = weakStore;
  };
  listener.onInitializeFailed = [](const std::string& reason) { DevLog("OnInitializeFailed InitializationFailureReason:" + reason); };
  listener.processPurchase = [self](const std::string& productId, const std::string&) {
    DevLog("ProcessPurchase: PASS. Product: '" + productId + "'");
    if (ZRCashManager* cash = self.get()) cash->Reconnect(&ZRCashManager::SuccessEndTask);
    return true;  // consumed at once
  };
  listener.onPurchaseFailed = [self](const std::string& productId, const std::string& reason) {
    if (ZRCashManager* cash = self.get()) cash->Reconnect(&ZRCashManager::FailEndTask);
    DevLog("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + reason);
  };
  store->initialize(std::move(products), std::move(listener));
}

void ZRCashManager::BuyProductID(const std::string& productId, CBResult ResultFunc) {
  if (g_kServices.IsBlockUser && g_kServices.IsBlockUser()) return;
  if (g_kServices.DisConnect) g_kServices.DisConnect();
  CBResultFunc = std::move(ResultFunc);

  const std::shared_ptr<engine::services::Store> store = StoreService();
  if (!IsInitialized()) {
    DevLog("BuyProductID FAIL. Not initialized.");
  } else if (!store->product(productId).available) {
    DevLog("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  } else {
    DevLog("Purchasing product asychronously: '" + productId + "'");
    store->purchase(productId);
    return;
  }
  Reconnect(&ZRCashManager::FailEndTask);
}

void ZRCashManager::Reconnect(void (ZRCashManager::*task)()) {
  if (!g_kServices.ReConectFunction) {
    (this->*task)();
    return;
  }
  engine::Ref<ZRCashManager> self(this);
  g_kServices.ReConectFunction([self, task] {
    if (ZRCashManager* cash = self.get()) (cash->*task)();
  });
}

void ZRCashManager::SuccessEndTask() {
  // Taken first: the callback runs once even when it starts another purchase.
  CBResult fn = std::move(CBResultFunc);
  CBResultFunc = nullptr;
  if (fn) fn(true);
}

void ZRCashManager::FailEndTask() {
  CBResult fn = std::move(CBResultFunc);
  CBResultFunc = nullptr;
  if (fn) fn(false);
}
