// ZRSocketManager's wallet and profile requests.

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/services/analytics.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/LinkHelpers.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace {

using zrlink::MyID;

// Does nothing without a runtime or an analytics service, so UseCoin can call it unconditionally.
// The amount keeps its sign and is filed under the caller's reason.
void Currency(engine::services::CurrencyFlow flow, const char* currency, const std::string& base, int amount) {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (rt == nullptr || !rt->services().analytics) return;
  rt->services().analytics->currency(flow, currency, {{base, std::int64_t{amount}}});
}

}  // namespace

// True means the request was queued, not that the server agreed; the outcome reaches fuc. On false
// nothing is queued and fuc is left uncalled.
bool ZRSocketManager::UseCoin(int nType, int nCoin, RECEIVEFUCION fuc, const std::string& fucname) {
  // Counted before the checks, so refused spends are counted too.
  if (nType == ZREnum::ToInt(ZREnum::COIN::GOLD) && nCoin >= 1) {
    // The packet name doubles as the analytics reason: 250 gold under "Stage" is reported as Stage
    // = 250.
    Currency(engine::services::CurrencyFlow::Earn, "GOLD", fucname, nCoin);
  }
  if (nType == ZREnum::ToInt(ZREnum::COIN::GOLD) && nCoin <= 0 && g_kServices.CheckUpdate) {
    g_kServices.CheckUpdate(ZREnum::ToInt(ZREnum::DAYMTYPE::GOLD), nCoin);
  }
  if (nType == ZREnum::ToInt(ZREnum::COIN::GEM) && nCoin < 0) {
    Currency(engine::services::CurrencyFlow::Spend, "GEM", fucname, nCoin);
  }
  if (!m_bLogined) return false;
  // The order matters: CoinCovered is asked only about a type that KnownCoin has accepted.
  if (!zrlink::KnownCoin(nType) || !zrlink::CoinCovered(nType, nCoin)) return false;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/UseCoin";
  D["IDX"] = MyID();
  D["num1"] = nType;
  D["Coin1"] = nCoin;
  // The document has room for two type and amount pairs; this request fills the first and sends
  // zeros for the second.
  D["num2"] = 0;
  D["Coin2"] = 0;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Any result but "ok" leaves the wallet as it was.
void ZRSocketManager::UseCoin_ResultFuc(const engine::Json& jData) {
  if (ZRJSon::GetString(&jData, "Result") != "ok") {
    engine::log::info("shop fail!!");
    return;
  }
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  if (wallet == nullptr || !jData.is_object()) return;
  const auto it = jData.find("Coins");
  // An accepted reply without "Coins" still calls SetData, with a null pointer.
  wallet->SetData(it != jData.end() ? &*it : nullptr);
}

// Changes one column per request, with the value sent as text. There is no reply handler, and a
// call made while logged out is dropped silently.
void ZRSocketManager::UpdateUser(const std::string& szColumn, const std::string& szValues) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/updateUser";
  D["IDX"] = MyID();
  D["Column"] = szColumn;
  D["Values"] = szValues;
  AddDatatList(PacketData(*this, std::move(D), "updateUser", nullptr));
}
