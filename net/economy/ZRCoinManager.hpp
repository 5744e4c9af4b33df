#pragma once
// ZRCoinManager: the wallet, the balances the server last sent. Only server replies change it:
// SetData replaces it as a whole with a reply's "Coins" array (one entry per ZREnum::COIN). A
// manager on the main game object, alive as long as the app. It offers the wallet update to
// ZRGlobal::Buy while it lives. Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRCoinManager : public ZRManager<ZRCoinManager> {
 public:
  // What the wallet asks of the folders above it.
  struct Services {
    ZRSlot<void(), "ZRCoinManager::UpdateReAction", "CoininfoDlg">
        UpdateReAction;  // installed by CoininfoDlg (dialogs)
  };
  static inline Services g_kServices;

  // The wallet: {"array": the last "Coins"} as the binary form of a JSON value.
  engine::Bytes m_Buffer;
  std::array<std::int32_t, 4> m_nCoins{};  // quick copy; the ENERGY entry stays 0

  void onWake() override;
  void onDestroy() override;

  // A missing or empty token leaves the wallet as it was; otherwise the currency bar is told.
  void SetData(const engine::Json* coins);
  // The balance decoded from the wallet; 0 before the first SetData and for an entry the last
  // "Coins" lacks.
  std::int32_t GetCoin(ZREnum::COIN nType) const;
  std::int32_t GetCoinbyFast(ZREnum::COIN nType) const;
  // The wallet holds at least |amount|.
  bool CheckCoin(ZREnum::COIN nType, std::int64_t amount) const;
};
