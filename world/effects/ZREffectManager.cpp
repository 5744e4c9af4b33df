/*
 * A request by name goes through GetObject to that name's PoolData, which picks an object and
 * calls Begin on its ZREffect. Each list is kept in the order of last use, with the front handed
 * out longest ago. Pools do not track whether an effect has finished: they grow to kMaxPool first
 * and only then start to reuse. Callers get a pointer to a shared object that a later request may
 * take over, so it should not be held for long.
 */
#include "world/effects/ZREffectManager.hpp"

#include <string>

#include <algorithm>

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/effects/ZREffect.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;

SceneObject* ZREffectManager::PoolData::AddData() {
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (resources == nullptr) return nullptr;
  engine::Ref<SceneObject> o = resources->GetEffect(m_szname);
  if (!o) return nullptr;
  if (SceneObject* parent = m_gParent.get()) o->setParent(parent, false);
  o->transform().setLocalPosition(Vec3::zero());
  m_List.push_back(o);
  return o.get();
}

SceneObject* ZREffectManager::PoolData::GetData(const Vec3& vPos, SceneObject* tParent, float fLifetime) {
  SceneObject* o = nullptr;
  // Entries whose objects were destroyed still count here until they reach the front and are
  // dropped.
  if (static_cast<int>(m_List.size()) < kMaxPool) {
    o = AddData();
  } else {
    // An entry whose object was destroyed makes room; the next one is taken instead.
    if (!m_List.front()) m_List.pop_front();
    if (!m_List.empty() && m_List.front()) {
      // With A, B, C, D in the list, a fifth request returns A and leaves B, C, D, A. The copy is
      // needed because pop_front destroys the entry.
      engine::Ref<SceneObject> oldest = m_List.front();
      m_List.pop_front();
      m_List.push_back(oldest);
      o = oldest.get();
    }
  }
  if (o == nullptr) return nullptr;
  // An object without a ZREffect is still returned, but is neither placed nor started here.
  if (ZREffect* effect = o->getComponent<ZREffect>()) effect->Begin(vPos, tParent, fLifetime);
  return o;
}

bool ZREffectManager::IsFarDist(const Vec3& vPos) { return ZRHero::IsFarDist(vPos); }

SceneObject* ZREffectManager::GetEffect(const Vec3& vPos, std::string_view szname, float fLifetime) {
  if (szname.empty() || IsFarDist(vPos)) return nullptr;
  return GetObject(vPos, nullptr, szname, fLifetime);
}

SceneObject* ZREffectManager::GetEffect(SceneObject* tParent, std::string_view szname, float fLifetime) {
  if (szname.empty()) return nullptr;
  // The zero position matters only when tParent is null: the effect then plays at the world
  // origin, with no distance check.
  return GetObject(Vec3::zero(), tParent, szname, fLifetime);
}

void ZREffectManager::BlockEfect(const Vec3& vPos, int tcnt) {
  SceneObject* effect = GetEffect(vPos, "BlockEffect", 0.0f);
  if (effect == nullptr) return;
  if (auto* particles = effect->getComponentInChildren<engine::render::ParticleEmitter>(true)) {
    // Set after Begin has already started the particles; the cap stays on the pooled object until
    // the next call changes it.
    particles->main.maxParticles = std::max(tcnt, 0);
  }
}

SceneObject* ZREffectManager::GetObject(const Vec3& vPos, SceneObject* tParent, std::string_view szname,
                                        float fLifetime) {
  auto it = m_Pool.find(szname);
  if (it == m_Pool.end()) {
    PoolData pool;
    pool.m_szname = std::string(szname);
    pool.m_gParent = &object();
    // The map's pair builds its key before its value, so the name is copied before the move
    // empties pool.
    it = m_Pool.emplace(pool.m_szname, std::move(pool)).first;
  }
  return it->second.GetData(vPos, tParent, fLifetime);
}
