// ZRSocketManager's two-currency and action spends, and the inventory uploads.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/LinkHelpers.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace {

using engine::Json;

using zrlink::MyID;

using zrlink::Notice;

// False, with the toast of its currency, when the wallet cannot cover a spend.
bool Covered(int nType, int nCoin) {
  if (nCoin >= 0) return true;
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  if (nType < 0 || nType > ZREnum::ToInt(ZREnum::COIN::ENERGY)) {
    engine::log::warn("UseCoin: currency " + std::to_string(nType) + " is unknown; nothing sent");
    return false;
  }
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

Json SlotEntry(ZRStruct::SLOTITEM& slot) {
  slot.m_bUpdated = false;
  return Json{{"Slot", slot.m_nSlot}, {"Item", slot.NItem()}, {"Count", slot.NCount()}};
}

}  // namespace

bool ZRSocketManager::UseCoin2(int nType1, int nCoin1, int nType2, int nCoin2, RECEIVEFUCION fuc,
                               const std::string& fucname) {
  if (!m_bLogined) return false;
  // The callers check the second currency themselves.
  if (!Covered(nType1, nCoin1)) return false;
  Json D = Json::object();
  D["File"] = "./file/UseCoin";
  D["IDX"] = MyID();
  D["num1"] = nType1;
  D["Coin1"] = nCoin1;
  D["num2"] = nType2;
  D["Coin2"] = nCoin2;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::UseCoinEx(int nType, int nCoin, CBFunction fuc, const std::string& fucname) {
  return UseCoin(
      nType, nCoin,
      [fuc = std::move(fuc)](const Json& jData) {
        if (ZRJSon::GetString(&jData, "Result") != "ok") {
          engine::log::info("shop fail!!");
          return;
        }
        if (ZRCoinManager* wallet = ZRCoinManager::Instance(); wallet != nullptr && jData.is_object()) {
          const auto it = jData.find("Coins");
          wallet->SetData(it != jData.end() ? &*it : nullptr);
        }
        if (fuc) fuc();
      },
      fucname);
}

bool ZRSocketManager::UpdateInven(const std::vector<std::shared_ptr<ZRStruct::SLOTITEM>>& kList) {
  if (!m_bLogined || MyID() == 0) return false;
  Json inven = Json::array();
  for (const auto& slot : kList) {
    if (slot && slot->m_bUpdated) inven.push_back(SlotEntry(*slot));
  }
  if (inven.empty()) return false;
  Json D = Json::object();
  D["File"] = "./file/UpdateInven";
  D["IDX"] = MyID();
  D["inven"] = std::move(inven);
  AddDatatList(PacketData(*this, std::move(D), "UpdateInven", nullptr));
  return true;
}

bool ZRSocketManager::UpdateInvenAll() {
  if (!m_bLogined) return false;
  Json inven = Json::array();
  if (ZRInvenManager* items = ZRInvenManager::Instance()) {
    for (const auto& slot : items->m_nInvenDB) {
      if (slot) inven.push_back(SlotEntry(*slot));
    }
  }
  Json D = Json::object();
  D["File"] = "./file/UpdateInvenAll";
  D["IDX"] = MyID();
  D["inven"] = std::move(inven);
  AddDatatList(PacketData(*this, std::move(D), "UpdateInvenAll", nullptr));
  return true;
}
