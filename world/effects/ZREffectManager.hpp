#pragma once
// ZREffectManager: plays the world's visual effects by name from small pools. Each effect name
// has a pool of at most 4 objects made from the template "Effect/" + name under the manager's
// own object; a request beyond 4 takes over the oldest, even while it still plays, so bursts of
// hits never make more objects. In network play effects asked for at a point more than 128 units
// (in XZ) from the player's ship are skipped. A manager on the main game object; the pools and
// their objects die with it. Main thread only.

#include <list>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
}

class ZREffectManager : public ZRManager<ZREffectManager> {
 public:
  static constexpr int kMaxPool = 4;

  // The objects of one effect name, oldest first.
  class PoolData {
   public:
    std::string m_szname;
    std::list<engine::Ref<engine::SceneObject>> m_List;
    engine::Ref<engine::SceneObject> m_gParent;  // where new objects are made

    // A new object while the pool holds fewer than 4, else the oldest live one (destroyed
    // entries are dropped; null when the next one is gone too), moved to the end and begun.
    engine::SceneObject* GetData(const engine::Vec3& vPos, engine::SceneObject* tParent, float fLifetime);
    // A new instance of the template under m_gParent at local zero, appended; null when the
    // template is missing.
    engine::SceneObject* AddData();
  };

  std::map<std::string, PoolData, std::less<>> m_Pool;

  // The effect at a world point; null for an empty name, a missing template, or a point far
  // from the player's ship in network play.
  engine::SceneObject* GetEffect(const engine::Vec3& vPos, std::string_view szname, float fLifetime);
  // The effect under tParent; null for an empty name or a missing template.
  engine::SceneObject* GetEffect(engine::SceneObject* tParent, std::string_view szname, float fLifetime);
  // "BlockEffect" at vPos with the template's own lifetime; its first particle system holds at
  // most tcnt particles (0 for a negative count).
  void BlockEfect(const engine::Vec3& vPos, int tcnt);
  // The pool of that name, made on first use, gives the object.
  engine::SceneObject* GetObject(const engine::Vec3& vPos, engine::SceneObject* tParent, std::string_view szname,
                                 float fLifetime);

  // In network play: the point lies more than 128 units (in XZ) from the player's ship. Always
  // false in single play and without a ship.
  static bool IsFarDist(const engine::Vec3& vPos);
};
