#pragma once
// ZRInvenManager: the player's items (blocks, bombs, jewels and other consumables) as a list of
// slots, each one item id and a count. The login's user record fills it; weapons and boosters
// live in the profile's slots and never enter it. A manager on the main game object, alive as
// long as the app; the slots are shared records owned by the list. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"

class ZRInvenManager : public ZRManager<ZRInvenManager> {
 public:
  using UpdateEvent = std::function<void()>;

  // Longest inventory a user record may give; the rest is logged and left out.
  static constexpr int kMaxSlots = 10000;

  // What the inventory asks of the folders above it.
  struct Services {
    ZRSlot<bool(), "ZRInvenManager::IsEditShow", "GameEdit"> IsEditShow;  // installed by GameEdit (shell)
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  std::vector<std::shared_ptr<ZRStruct::SLOTITEM>> m_nInvenDB;  // the slots, in display order
  UpdateEvent CBUpdateEvent;  // called after most changes
  std::int32_t m_nSelectBomb = 0;  // position of the selected bomb slot; 0: none

  // Starts the upload routine, then the base create step.
  void Create() override;
  // Every second of game time, unless the ship editor is shown, the marked slots go to the
  // server.
  engine::Routine IUpdate();

  // Rebuilds the inventory from the record's [{"Item", "Count"}]: entry i becomes slot i unless
  // its item is a weapon or a booster; then ReArrange and the event. A missing array empties the
  // inventory; a value that is no array is logged and leaves it as it was.
  void AddJObject(const engine::Json* ja);
  void Clear() { m_nInvenDB.clear(); }
  // The first slot holding nItem, else the first empty one, else a new slot at the end
  // (numbered with the list's length).
  ZRStruct::SLOTITEM& FindAddSlot(int nItem);
  // Adds nCount units, all to the slot FindAddSlot gives; nothing for item 0 or a count below 1.
  // The event runs in every case; true when anything was added.
  bool AddItem(int nItem, int nCount, int nNewItem);
  bool AddItem_ByShop(int nItem, int nCount, int nNewItem);
  // One unit, new mark 1, no event.
  bool AddItemOnce(int nItem);
  // Removes up to nCount units, from the first slot holding the item on; then the event.
  void DelItem(int nItem, int nCount);
  // The toast "블록이 부족합니다!" and false when fewer than nCount units are held.
  bool UseItem(int nItem, int nCount);
  std::int32_t GetItemTotalCount(int nItem) const;
  bool IsHaveItem(const std::string& szType) const;
  // m_nSlot of the first slot of that item type; 0 when none.
  std::int32_t FindHaveItem(const std::string& szType) const;
  // The item id of the last slot whose item has nItem's type and at least its HP; 0 when none.
  std::int32_t FindUplevelItem(int nItem) const;
  // Slot access by position in the list; a position outside it is logged and answers 0.
  std::int32_t GetItemSlot(int nPos) const;
  std::int32_t GetItemSlotCount(int nPos) const;
  void DelItemSlot(int nPos);
  void DelSlot(int nPos);
  void ChangeSlot(int nPos, int nItem, int nCount);
  // Merges each slot into later slots of the same item up to the profile's stack size
  // (ZRHeroManager::m_nInvenCount), then sorts by count, largest first.
  void ReArrange();
  // Some block of the player's ship could be replaced by a stronger ship block held here
  // (items 15 and 21 never count).
  bool IsChangeBlock() const;
  void SetNowBomb(int nPos) { m_nSelectBomb = nPos; }
  // The selected bomb slot's item while it has units (an emptied selection is reset), else the
  // first bomb slot's item; an empty record when there is none.
  ZRStruct::GITEMDATA GetNowBomb();
  // Calls the event only.
  void UpdateInven();
  void UpGrade(int /*nSlot*/) {}

 private:
  bool Add(int nItem, int nCount, int nNewItem, int nShop, bool bEvent);
  ZRStruct::SLOTITEM* At(int nPos, const char* szWhat) const;
  void Merge(std::size_t p, int nStack);
};
