#pragma once
// ZRPoolManager: named pools of effect objects (missiles, laser beams, particles and other
// templates). A pool makes new objects until it holds one more than the cap, then hands its
// objects out in rotation, oldest first, busy or not; each hand-out starts the object's
// lifetime. A manager (one per scene); pools and their objects live as long as it, except that
// a pooled object destroyed from outside leaves its pool and is made anew. Main thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRPoolManager : public ZRManager<ZRPoolManager> {
 public:
  // Where a pool's templates come from (the resource manager's template, missile, laser and
  // particle folders).
  enum class SType : std::int32_t { NORMAL = 0, MISSILE = 1, LASER = 2, PARTICLE = 3 };

  class PoolData {
   public:
    PoolData(SType sType, std::string szname, engine::SceneObject* gParent, engine::SceneObject* gOwner);

    SType m_sType;
    std::string m_szname;
    // Oldest first. Entries whose object was destroyed are dropped at the next hand-out.
    std::list<engine::Ref<engine::SceneObject>> m_List;
    engine::Ref<engine::SceneObject> m_gParent;

    // The next object, its lifetime started; null when the template is missing.
    engine::SceneObject* GetData(float fLifetime);
    // A new object of the pool's template, appended; null when the template is missing.
    engine::SceneObject* AddData();
    // End of a lifetime: an object whose pool parent is gone moves under the pool manager.
    void CBClose(engine::SceneObject& obj);

    // Set by the manager: the callback handed to each lifetime (it holds the pool weakly).
    std::function<void(engine::SceneObject&)> m_cbClose;

   private:
    engine::Ref<engine::SceneObject> m_gOwner;
  };

  // What the pools ask of subsystems that live above this library. Each owner installs its
  // hook when it comes up and clears it when it goes; an empty hook stands for an absent one.
  struct Services {
    // Gets or adds the follow-effect component and starts it on target (bomb flight with bBomb).
    ZRSlot<void(engine::SceneObject& effect, engine::SceneObject* gFollowTarget, bool bBomb),
           "ZRPoolManager::BeginFollow", "ZRFollowEffect">
        BeginFollow;  // installed by ZRFollowEffect (world)
  };
  static inline Services g_kServices;

  // The cap per pool: 50 by default, then set from the device class by the create step.
  static inline std::int32_t _MaxCount = 50;

  std::map<std::string, std::shared_ptr<PoolData>> m_Pool;

  ZRPoolManager() = default;
  // Pools are not copied.
  ZRPoolManager(const ZRPoolManager& other) : ZRManager<ZRPoolManager>(other) {}

  // Cap 10 on a BAD device, 20 on a GOOD one, 50 on a BEST one.
  void Create() override;

  engine::SceneObject* GetMissile(std::string_view szname, float m_fLifetime);
  engine::SceneObject* GetLajer(std::string_view szname, float m_fLifetime);
  engine::SceneObject* GetParticle(std::string_view szname, float m_fLifetime);
  engine::SceneObject* GetParticle(const engine::Vec3& vPos, std::string_view szname, float m_fLifetime);
  engine::SceneObject* GetParticle(const engine::Vec3& vPos, const engine::Quat& rot, std::string_view szname,
                                   float m_fLifetime);
  void GetFollowParticle(engine::SceneObject* gFollowTarget, const engine::Vec3& vPos, std::string_view szname,
                         float m_fLifetime, bool bBomb);
  // tParent becomes the pool's parent when this call makes the pool.
  engine::SceneObject* GetObject(std::string_view szname, float m_fLifetime, engine::SceneObject* tParent);
  // Deactivates every pooled object; pools, objects and rotation stay.
  void Clear();

 private:
  PoolData& Pool(std::string_view szname, SType sType, engine::SceneObject* parent);
};
