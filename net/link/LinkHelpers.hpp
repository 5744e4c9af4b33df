#pragma once
// Small helpers shared by the request files of ZRSocketManager.

#include <string>

#include "engine/core/log.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace zrlink {

// The logged-in player's id, or 0.
inline int MyID() { return ZRSocketManager::g_GetMyID ? ZRSocketManager::g_GetMyID() : 0; }

// A toast, or a log line when no toast is installed.
inline void Notice(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(text);
  } else {
    engine::log::info(text);
  }
}

// Whether nType is one of the four currencies; an unknown one is logged, and the coin request
// that names it is refused.
inline bool KnownCoin(int nType) {
  if (nType >= ZREnum::ToInt(ZREnum::COIN::TICKET) && nType <= ZREnum::ToInt(ZREnum::COIN::ENERGY)) return true;
  engine::log::warn("UseCoin: currency " + std::to_string(nType) + " is unknown; nothing sent");
  return false;
}

// False, with the toast of its currency, when the wallet cannot cover a spend of a known
// currency; an amount of 0 or more is never checked.
inline bool CoinCovered(int nType, int nCoin) {
  if (nCoin >= 0) return true;
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  const auto coin = static_cast<ZREnum::COIN>(nType);
  if (wallet != nullptr && wallet->CheckCoin(coin, nCoin)) return true;
  switch (coin) {
    case ZREnum::COIN::TICKET: Notice("입장권이 모자랍니다"); break;
    case ZREnum::COIN::GOLD: Notice("골드가 모자랍니다."); break;
    case ZREnum::COIN::GEM: Notice("보석이 모자랍니다."); break;
    case ZREnum::COIN::ENERGY: Notice("오일이 모자랍니다."); break;
  }
  return false;
}

}  // namespace zrlink
