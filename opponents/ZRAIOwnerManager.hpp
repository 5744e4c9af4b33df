#pragma once
// ZRAIOwnerManager: which connected player simulates which computer unit in the multiplayer
// world, by unit id (10,000,000 up) to owner id (the owning player's ship id). The owner walks
// the unit's script and sends its positions; the other clients only show it. Fed by the
// server's pushes and the world entry reply; emptied at each face load and when the position
// sync stops. A manager on the main game object, alive as long as the app. Main thread only.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/codec/json.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRAIOwnerManager : public ZRManager<ZRAIOwnerManager> {
 public:
  // What the table asks of the server link. An empty entry stands for an absent link: nothing is
  // sent.
  struct Services {
    // Tells the server that this client gives the unit up (sent only in the multiplayer world
    // and while logged in). Installed by ZRSocketManager (net).
    ZRSlot<void(std::int32_t nAiID), "ZRAIOwnerManager::SendRemoveOwner", "ZRSocketManager"> SendRemoveOwner;
  };
  static inline Services g_kServices;

  std::map<std::int32_t, std::int32_t> m_kOwnerList;

  // The unit has an entry and its owner is the local player's ship id.
  bool IsMyOwner(std::int32_t nAiID) const;
  // The unit has no entry.
  bool IsEmpty(std::int32_t nAiID) const { return m_kOwnerList.find(nAiID) == m_kOwnerList.end(); }
  // The owner id; 0 without an entry.
  std::int32_t GetOwner(std::int32_t nAiID) const;
  // Adds the entry only when the unit has none: the first owner stays.
  void AddOwnerList(std::int32_t nAiID, std::int32_t nOwnerID);
  // Makes the local player the owner, replacing any entry.
  void SetMyOwner(std::int32_t nAiID);
  // The world entry reply's unit and owner arrays, read pairwise by index, each id a number or
  // its text: each pair whose owner is not 0 is added; a unit id that does not read as a whole
  // number is skipped with a warning. Entries past the shorter array are ignored.
  void AddWorldOwners(const engine::Json& jAi, const engine::Json& jOwner);
  // Forgets the unit's entry, if any.
  void RemoveOwner(std::int32_t nAiID) { m_kOwnerList.erase(nAiID); }
  // Gives the unit up: tells the server and forgets the local entry at once.
  void SendRemoveOwner(std::int32_t nAiID);
  // Forgets every entry owned by that player.
  void DeleteOWnerID(std::int32_t nOwnerID);
  void Clear() { m_kOwnerList.clear(); }

  // The world objects' hook: a dying unit that this client owns is given up.
  static void ReleaseOwner(int nAiID);
};
