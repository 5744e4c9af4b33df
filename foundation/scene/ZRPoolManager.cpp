/*
 * Hands out effect objects by name. A public getter finds or makes the pool, GetData picks or
 * creates an object through ZRResourceManager and starts its Pool_Lifetime, and the callback
 * passed to that lifetime leads back to CBClose. The cap is static and read at each hand-out, so a
 * change made by Create also governs pools that already exist.
 */
#include "foundation/scene/ZRPoolManager.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "foundation/scene/Pool_Lifetime.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

ZRPoolManager::PoolData::PoolData(SType sType, std::string szname, engine::SceneObject* gParent,
                                  engine::SceneObject* gOwner)
    : m_sType(sType), m_szname(std::move(szname)), m_gParent(gParent), m_gOwner(gOwner) {}

engine::SceneObject* ZRPoolManager::PoolData::AddData() {
  ZRResourceManager* res = ZRResourceManager::Instance();
  if (!res) {
    engine::log::warn("ZRPoolManager: no resource manager to make '" + m_szname + "' from");
    return nullptr;
  }
  engine::Ref<engine::SceneObject> made;
  switch (m_sType) {
    case SType::NORMAL: made = res->GetTemplate(m_szname); break;
    case SType::MISSILE: made = res->GetMissile(m_szname); break;
    case SType::LASER: made = res->GetLaser(m_szname); break;
    case SType::PARTICLE: made = res->GetParticle(m_szname); break;
  }
  engine::SceneObject* obj = made.get();
  if (!obj) return nullptr;
  // Attached once when the object is made, so GetData normally finds the component and only has to
  // restart it.
  if (!obj->getComponent<Pool_Lifetime>()) obj->addComponent<Pool_Lifetime>();
  if (engine::SceneObject* parent = m_gParent.get()) {
    obj->setParent(parent, false);
    obj->transform().setLocalPosition({});
  }
  // New objects join at the back, which keeps the front of the list the oldest hand-out.
  m_List.push_back(made);
  return obj;
}

engine::SceneObject* ZRPoolManager::PoolData::GetData(float fLifetime) {
  // An object destroyed from outside (with its parent, say) leaves the pool, so it is never
  // handed out; the pool then grows back to its cap.
  m_List.remove_if([](const engine::Ref<engine::SceneObject>& r) { return !r.get(); });
  engine::SceneObject* obj = nullptr;
  // The size is tested before growing: with a cap of 10, a list of 10 still gains an eleventh
  // object, and from 11 on the front one is reused.
  if (static_cast<std::int64_t>(m_List.size()) > _MaxCount) {
    // The reference is copied before the pop destroys its node, then goes to the back as the
    // newest. It needs no null test because dead entries were removed just above.
    engine::Ref<engine::SceneObject> oldest = m_List.front();
    m_List.pop_front();
    m_List.push_back(oldest);
    obj = oldest.get();
    // An object that is still active is taken from its current use all the same; this only logs
    // it.
    if (obj->activeSelf()) ZRVexalLib::DebugX::Log("풀데이타 넘어갔음");
  } else {
    obj = AddData();
  }
  if (!obj) return nullptr;
  Pool_Lifetime* life = obj->getComponent<Pool_Lifetime>();
  if (!life) life = &obj->addComponent<Pool_Lifetime>();
  life->Begin(fLifetime, m_cbClose);
  return obj;
}

void ZRPoolManager::PoolData::CBClose(engine::SceneObject& obj) {
  // Missile, laser and particle pools have the manager's own object as parent, so the move below
  // concerns GetObject pools whose parent is gone or was null from the start.
  if (m_gParent.get()) return;
  if (engine::SceneObject* owner = m_gOwner.get()) {
    obj.setParent(owner, false);
    obj.transform().setLocalPosition({});
  }
}

void ZRPoolManager::Create() {
  switch (ZRGlobal::g_SystemState) {
    case ZRGlobal::SYSTEMSTATE::BAD: _MaxCount = 10; break;
    case ZRGlobal::SYSTEMSTATE::GOOD: _MaxCount = 20; break;
    case ZRGlobal::SYSTEMSTATE::BEST: _MaxCount = 50; break;
  }
  ZRBaseManager::Create();
}

ZRPoolManager::PoolData& ZRPoolManager::Pool(std::string_view szname, SType sType, engine::SceneObject* parent) {
  const std::string name(szname);
  // The name alone is the key, so the first request fixes the pool's type and parent and later
  // arguments are ignored.
  if (auto it = m_Pool.find(name); it != m_Pool.end()) return *it->second;
  auto pool = std::make_shared<PoolData>(sType, name, parent, &object());
  // Lifetimes may outlast the manager (objects under a caller's parent): hold the pool weakly.
  std::weak_ptr<PoolData> weak = pool;
  // A strong capture would also make the pool own itself through its own m_cbClose and never be
  // freed.
  pool->m_cbClose = [weak](engine::SceneObject& obj) {
    if (auto p = weak.lock()) p->CBClose(obj);
  };
  return *(m_Pool[name] = std::move(pool));
}

engine::SceneObject* ZRPoolManager::GetMissile(std::string_view szname, float m_fLifetime) {
  if (szname.empty()) {
    engine::log::info("");
    return nullptr;
  }
  return Pool(szname, SType::MISSILE, &object()).GetData(m_fLifetime);
}

engine::SceneObject* ZRPoolManager::GetLajer(std::string_view szname, float m_fLifetime) {
  if (szname.empty()) return nullptr;
  return Pool(szname, SType::LASER, &object()).GetData(m_fLifetime);
}

engine::SceneObject* ZRPoolManager::GetParticle(std::string_view szname, float m_fLifetime) {
  if (szname.empty()) {
    engine::log::info("");
    return nullptr;
  }
  return Pool(szname, SType::PARTICLE, &object()).GetData(m_fLifetime);
}

engine::SceneObject* ZRPoolManager::GetParticle(const engine::Vec3& vPos, std::string_view szname, float m_fLifetime) {
  engine::SceneObject* obj = GetParticle(szname, m_fLifetime);
  // Placed after the hand-out, because AddData zeroes the local position of a new object that has
  // a parent.
  if (obj) obj->transform().setPosition(vPos);
  return obj;
}

engine::SceneObject* ZRPoolManager::GetParticle(const engine::Vec3& vPos, const engine::Quat& rot,
                                                std::string_view szname, float m_fLifetime) {
  if (szname.empty()) return nullptr;
  engine::SceneObject* obj = GetParticle(szname, m_fLifetime);
  if (obj) {
    obj->transform().setPosition(vPos);
    obj->transform().setRotation(rot);
  }
  return obj;
}

void ZRPoolManager::GetFollowParticle(engine::SceneObject* gFollowTarget, const engine::Vec3& vPos,
                                      std::string_view szname, float m_fLifetime, bool bBomb) {
  engine::SceneObject* obj = GetParticle(vPos, szname, m_fLifetime);
  if (!obj) return;
  if (g_kServices.BeginFollow) {
    g_kServices.BeginFollow(*obj, gFollowTarget, bBomb);
  } else {
    engine::log::warn("ZRPoolManager: '" + std::string(szname) + "' cannot follow: no follow effect is installed");
  }
}

engine::SceneObject* ZRPoolManager::GetObject(std::string_view szname, float m_fLifetime, engine::SceneObject* tParent) {
  if (szname.empty()) return nullptr;
  // With a null tParent, new objects stay without a parent until their first close moves them
  // under the manager.
  return Pool(szname, SType::NORMAL, tParent).GetData(m_fLifetime);
}

void ZRPoolManager::Clear() {
  for (auto& [name, pool] : m_Pool) {
    for (const engine::Ref<engine::SceneObject>& r : pool->m_List) {
      // Destroyed objects are skipped here and leave the list at the next GetData.
      if (engine::SceneObject* o = r.get()) o->setActive(false);
    }
  }
}
