#pragma once
// ZRUserManager: the registry of other players' ships (remote players, bots, duel opponents) by
// user id. Only the search that the computer units' user search asks for is built here; the
// makers, the record arrival and the close steps come with the remote players. A manager (one
// per scene); the registry does not own the ships, which the scene does. Main thread only.

#include <cstdint>
#include <map>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRObject;

class ZRUserManager : public ZRManager<ZRUserManager> {
 public:
  // Registered ships by user id; an entry whose ship was destroyed reads empty.
  std::map<std::int32_t, engine::Ref<ZRObject>> m_kList;

  // The player's own ship for its own id, else the registered ship, else null (always null for
  // id 0).
  ZRObject* GetUser(std::int32_t nID) const;

  // The nearest ship of another team within fSightRange - 1 of vPos, or null. The player's own
  // ship, when not resting and in sight, bounds the search with its distance even on the
  // searcher's team, so a remote ship farther than it is not chosen. Resting remote ships are
  // skipped.
  ZRObject* Search(std::int32_t nTeam, const engine::Vec3& vPos, float fSightRange) const;
};
