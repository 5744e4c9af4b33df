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

// Packs a logged-in player's spends and inventory uploads into JSON packets for AddDatatList; the
// single-currency action spend goes through UseCoin instead. Both uploads build their entries
// here, where packing a slot also clears its updated mark. A later UpdateInven therefore skips
// that slot until something marks it again.
Json SlotEntry(ZRStruct::SLOTITEM& slot) {
  slot.m_bUpdated = false;
  return Json{{"Slot", slot.m_nSlot}, {"Item", slot.NItem()}, {"Count", slot.NCount()}};
}

}  // namespace

bool ZRSocketManager::UseCoin2(int nType1, int nCoin1, int nType2, int nCoin2, RECEIVEFUCION fuc,
                               const std::string& fucname) {
  if (!m_bLogined) return false;
  if (!zrlink::KnownCoin(nType1) || !zrlink::KnownCoin(nType2)) return false;
  // The callers check the second currency's balance themselves.
  if (!zrlink::CoinCovered(nType1, nCoin1)) return false;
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

// Only a reply whose "Result" is "ok" goes further: the wallet takes the new "Coins" first, then
// fuc runs, so fuc already sees the refreshed balances. On any other result fuc is not called.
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
  // Nothing marked means no packet and a false return. Of three slots, one null, one unmarked and
  // one marked, a single entry goes out.
  if (inven.empty()) return false;
  Json D = Json::object();
  D["File"] = "./file/UpdateInven";
  D["IDX"] = MyID();
  D["inven"] = std::move(inven);
  AddDatatList(PacketData(*this, std::move(D), "UpdateInven", nullptr));
  return true;
}

// Ignores the updated marks and packs each non-null slot, clearing the marks on the way, so a
// following UpdateInven finds nothing to send until a slot changes.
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
