#pragma once
// ZRUserManager: the registry of other players' ships (remote players, bots, duel opponents) by
// user id. It makes remote players from its template, closes them, and answers the look-ups of
// the world objects and the computer units. The bots' and duel opponents' makers come with their
// classes. A manager (one per scene); the registry does not own the ships, which the scene
// does. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
class Template;
}
class ZRFakeUser;
class ZRFightUser;
class ZRObject;
class ZRUser;

class ZRUserManager : public ZRManager<ZRUserManager> {
 public:
  // Players' ids run from 1 to kLastUserID; the computer units' ids follow them. The makers
  // refuse any other id, so a look-up of a unit's id never finds a remote ship first.
  static constexpr std::int32_t kLastUserID = 9999999;
  // Ships the registry holds at once. A room of the game server holds a few players and its
  // bots (the loopback server's: 8 players and at most 16 bots); a flood of arrivals beyond this
  // is refused, since every ship costs frame time (3,000 of them took 11 ms a frame).
  static constexpr std::size_t kMaxUsers = 64;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gUserUIDir;  // scene setting; not used
  // Ship templates (the game scene hands them over): a remote player's (with its ZRUser), a
  // bot's and a duel opponent's.
  std::shared_ptr<engine::Template> m_gUserTemplate;
  std::shared_ptr<engine::Template> m_gFakeUserTemplate;
  std::shared_ptr<engine::Template> m_gFightUserTemplate;
  // Registered ships by user id; an entry whose ship was destroyed reads empty.
  std::map<std::int32_t, engine::Ref<ZRObject>> m_kList;
  std::vector<engine::Ref<engine::SceneObject>> m_kTestList;  // scene setting; not used

  // The player's own ship for its own id, else the registered ship, else null (always null for
  // id 0).
  ZRObject* GetUser(std::int32_t nID) const;

  // A remote player's ship from m_gUserTemplate under the manager: created with the id (which
  // asks for the player's record), registered, its announced HP, position and yaw set. None for
  // id 0, the player's own id, an id outside 1..kLastUserID, a new id while kMaxUsers ships are
  // registered, or a missing template; a ship registered under the id is closed first.
  ZRUser* MakeUser(std::int32_t nID, const engine::Vec3& vPos, float fYaw, std::int32_t nMaxHP, std::int32_t nHP);
  // --- Bots and duel opponents (ZRUserManagerMakers.cpp) ---
  // A bot for bot flag 1, else a remote player; yaw 0.
  void RegUser(std::int32_t nID, std::int32_t nFake, const engine::Vec3& vPos, std::int32_t nMaxHP, std::int32_t nHP);
  // A bot from m_gFakeUserTemplate under the manager: created with the id (the record request
  // and its interpreter), registered, placed, its announced HP set and its strength given
  // (max HP, half of it as damage). None as for MakeUser; a ship registered under the id is
  // closed first.
  ZRFakeUser* MakeFakeUser(std::int32_t nID, const engine::Vec3& vPos, float fYaw, std::int32_t nMaxHP, std::int32_t nHP);
  // A duel opponent from m_gFightUserTemplate under the manager, created with the id and
  // registered; the duel places it and starts its pilot. None for id 0, an id outside
  // 1..kLastUserID, a new id while kMaxUsers ships are registered, or a missing template.
  ZRFightUser* MakePVPUser(std::int32_t nID);

  // Registers the object under its id unless it is null or the id is taken (the makers check
  // the id and the bound before they make a ship).
  void AddUser(ZRObject* kObject);
  // A registered ship: its close step, its scene object destroyed, unregistered.
  void CloseUser(std::int32_t nID);
  // Destroys every registered ship still present and empties the registry; refusals are logged
  // again after it.
  void Clear();

  // The nearest ship of another team within fSightRange - 1 of vPos, or null. The player's own
  // ship, when not resting and in sight, bounds the search with its distance even on the
  // searcher's team, so a remote ship farther than it is not chosen. Resting remote ships are
  // skipped.
  ZRObject* Search(std::int32_t nTeam, const engine::Vec3& vPos, float fSightRange) const;

  // Whether any registered ship's pilot counts as a user.
  bool IsUser() const;
  // Registered ships whose rest state is 1.
  int GetRestUserCount() const;
  // The registered ship with a non-zero rest state nearest to vPos, or null.
  ZRObject* GetNearRestUser(const engine::Vec3& vPos) const;

 private:
  // The player's own id; 0 without a ship.
  static std::int32_t OwnID();
  // Whether a maker may register a ship under nID: an id of the players' range, and room in the
  // registry unless the id is registered already (ships already destroyed are dropped first).
  // Refusals of a flood are logged once, the first of each kind until the next Clear.
  bool Admits(std::int32_t nID);

  bool m_bForeignLogged = false;  // a refused id was logged
  bool m_bFullLogged = false;     // a refusal at kMaxUsers was logged
};
