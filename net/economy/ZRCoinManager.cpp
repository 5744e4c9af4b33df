/*
 * Holds the wallet as a packed block plus a plain copy of three balances. SetData receives the
 * coin list through the hook set in onWake, packs it, refreshes the copies from the block and then
 * calls the reaction hook. GetCoin and CheckCoin unpack the block at each call, while
 * GetCoinbyFast reads the copy.
 */
#include "net/economy/ZRCoinManager.hpp"

#include <cstdlib>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

void ZRCoinManager::onWake() {
  ZRManager<ZRCoinManager>::onWake();
  ZRGlobal::g_kServices.SetCoinData = [](const engine::Json* coins) {
    if (ZRCoinManager* wallet = ZRCoinManager::Instance()) wallet->SetData(coins);
  };
}

void ZRCoinManager::onDestroy() {
  // Another wallet may have taken over; only the last one clears the hook.
  if (Instance() == nullptr || Instance() == this) ZRGlobal::g_kServices.SetCoinData = nullptr;
}

void ZRCoinManager::SetData(const engine::Json* coins) {
  if (coins == nullptr || coins->is_null() || coins->empty()) return;
  engine::Json wrapped = engine::Json::object();
  // ConvertBin writes BSON, whose root must be a document, so the array goes in as a member, which
  // GetCoin finds under the same name.
  wrapped["array"] = *coins;
  std::optional<engine::Bytes> bytes;
  try {
    bytes = ZRLib::ConvertBin(&wrapped);
  } catch (const ZRDataError& e) {
    engine::log::warn(std::string("ZRCoinManager: the wallet was not replaced: ") + e.what());
    return;
  }
  if (!bytes) return;
  // Replaced only after the conversion has worked, and before the copies are refreshed, since
  // GetCoin reads from it.
  m_Buffer = std::move(*bytes);
  m_nCoins[0] = GetCoin(ZREnum::COIN::TICKET);
  m_nCoins[1] = GetCoin(ZREnum::COIN::GOLD);
  m_nCoins[2] = GetCoin(ZREnum::COIN::GEM);
  if (g_kServices.UpdateReAction) g_kServices.UpdateReAction();
}

// An empty or undecodable block and an index past the list all read as 0.
std::int32_t ZRCoinManager::GetCoin(ZREnum::COIN nType) const {
  if (m_Buffer.empty()) return 0;
  std::optional<engine::Json> doc;
  try {
    doc = ZRLib::ConvertJSon(m_Buffer);
  } catch (const ZRDataError&) {
    return 0;
  }
  if (!doc || !doc->is_object()) return 0;
  const auto it = doc->find("array");
  const int index = ZREnum::ToInt(nType);
  if (it == doc->end() || !it->is_array() || index < 0 || static_cast<std::size_t>(index) >= it->size()) return 0;
  return ZRLib::ConvertInt(engine::json::scalarText((*it)[static_cast<std::size_t>(index)]));
}

std::int32_t ZRCoinManager::GetCoinbyFast(ZREnum::COIN nType) const {
  const int index = ZREnum::ToInt(nType);
  if (index < 0 || static_cast<std::size_t>(index) >= m_nCoins.size()) return 0;
  return m_nCoins[static_cast<std::size_t>(index)];
}

bool ZRCoinManager::CheckCoin(ZREnum::COIN nType, std::int64_t amount) const {
  // The sign is ignored: -50 and 50 both need a balance of at least 50.
  return GetCoin(nType) >= std::llabs(amount);
}
