#pragma once
// ZRInvenManager: the player's items (blocks, bombs, jewels and other consumables) as a list of
// slots, each one item id and a count. The login's user record fills it; weapons and boosters
// live in the profile's slots and never enter it. A manager on the main game object, alive as
// long as the app; the slots are shared records owned by the list. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/codec/json.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRStruct.hpp"

class ZRInvenManager : public ZRManager<ZRInvenManager> {
 public:
  using UpdateEvent = std::function<void()>;

  // Longest inventory a user record may give; the rest is logged and left out.
  static constexpr int kMaxSlots = 10000;

  // Fields, in declared order.
  std::vector<std::shared_ptr<ZRStruct::SLOTITEM>> m_nInvenDB;  // the slots, in display order
  UpdateEvent CBUpdateEvent;  // called after most changes
  std::int32_t m_nSelectBomb = 0;

  // Rebuilds the inventory from the record's [{"Item", "Count"}]: entry i becomes slot i unless
  // its item is a weapon or a booster; then ReArrange and the event. A missing array empties the
  // inventory; a value that is no array is logged and leaves it as it was.
  void AddJObject(const engine::Json* ja);
  void Clear() { m_nInvenDB.clear(); }
  // Merges each slot into later slots of the same item up to the profile's stack size
  // (ZRHeroManager::m_nInvenCount), then sorts by count, largest first.
  void ReArrange();
  // Calls the event only.
  void UpdateInven();

 private:
  void Merge(std::size_t p, int nStack);
};
