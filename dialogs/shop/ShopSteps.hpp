#pragma once
// Steps the item shop, its count window and the currency shop share: the toast, the reply's
// "Result" and the wallet taken from a reply. Main thread only.

#include <string>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace shopsteps {

// Shows an already localised text as a toast.
inline void Toast(const std::string& szText) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(szText);
  } else {
    engine::log::warn("shop: no toast for \"" + szText + "\"");
  }
}

// The wallet replaced by the reply's "Coins".
inline void SetWallet(const engine::Json& jData) {
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  if (wallet == nullptr) {
    engine::log::warn("shop: no wallet to take the reply's \"Coins\"");
    return;
  }
  const auto it = jData.is_object() ? jData.find("Coins") : jData.end();
  wallet->SetData(it != jData.end() ? &*it : nullptr);
}

inline ZRSocketManager* Link(const char* szWho) {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) engine::log::warn(std::string(szWho) + ": no server link");
  return link;
}

}  // namespace shopsteps
