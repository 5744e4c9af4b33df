#pragma once
// The currency grants of the inventory's sales and the guard that keeps a sale from being sent
// twice. A grant is the wallet request with a positive amount: on "ok" the wallet is set from
// "Coins" and the grant's action runs; every reply, whatever its result, also runs the reply
// step. The guard ignores a new sale until each grant sent has had its reply, or until the
// link's reply time-out has passed since the sale (a reply that never comes frees it then).
// Main thread only.

#include <functional>
#include <string>
#include <utility>

#include "engine/runtime/time.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"

// Sends one grant of nCoin (a ZREnum::COIN) under fucname; false when nothing was sent.
inline bool SaleGrant(int nCoin, int nAmount, std::function<void()> onOk, std::function<void()> onReply,
                      const std::string& fucname) {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return false;
  return link->UseCoin(
      nCoin, nAmount,
      [onOk = std::move(onOk), onReply = std::move(onReply)](const engine::Json& jData) {
        // Sets the wallet on "ok"; logs "shop fail!!" otherwise.
        ZRSocketManager::UseCoin_ResultFuc(jData);
        if (onOk && ZRJSon::GetString(&jData, "Result") == "ok") onOk();
        if (onReply) onReply();
      },
      fucname);
}

class SaleGuard {
 public:
  bool IsPending() const { return m_nWaiting > 0 && engine::Time::realNow() < m_dUntil; }
  // A new sale; the replies of an earlier one no longer count. Returns the sale's number.
  int Begin() {
    m_nWaiting = 0;
    const ZRSocketManager* link = ZRSocketManager::Instance();
    m_dUntil = engine::Time::realNow() + (link != nullptr ? link->m_fTimeOut : 0.0f);
    return ++m_nSale;
  }
  // One grant of the sale was sent.
  void Sent() { ++m_nWaiting; }
  // One reply of sale nSale came.
  void Reply(int nSale) {
    if (nSale == m_nSale && m_nWaiting > 0) --m_nWaiting;
  }

 private:
  int m_nSale = 0;
  int m_nWaiting = 0;
  double m_dUntil = 0.0;
};
