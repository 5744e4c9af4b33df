// ZRAirObject's damage, lost blocks and death.

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/effects/ZREffectManager.hpp"

using engine::Vec3;

namespace {

// The reply to a damage report: a target that is invincible says so.
void ReceiveUserDamage(const engine::Json& jData) {
  const auto it = jData.find("Musuk");
  if (it == jData.end() || !it->is_number() || it->get<double>() != 1.0) return;
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("상대는 현재 무적입니다!");
}

// The cell of a key in raw cell coordinates.
Vec3 CellPoint(const ZRBuildObject& o, int nKey) {
  return {static_cast<float>(o.GetSellX(nKey)), static_cast<float>(o.GetSellY(nKey)),
          static_cast<float>(o.GetSellZ(nKey))};
}

// The item table's hp of an item; 0 for an item the table does not hold.
int ItemHP(const ZRArrayManager* data, int nItem) {
  if (data == nullptr || nItem < 0 || static_cast<std::size_t>(nItem) >= data->m_kGItemdata.size()) return 0;
  return data->m_kGItemdata[static_cast<std::size_t>(nItem)].hp;
}

}  // namespace

void ZRAirObject::OnHit(int nDamage) {
  ZRPower* power = KPower();
  if (power == nullptr) return;
  if (!ZRGlobal::g_bSingleGame) {
    const ZRObject* killer = m_gKiller.get();
    if (g_kServices.SendUserDamage) {
      g_kServices.SendUserDamage(killer != nullptr ? killer->m_nID : 0, m_nID, nDamage, &ReceiveUserDamage);
    }
    return;
  }
  if (m_bDieFlag) return;
  power->UpdateHP(-nDamage);
  if (g_kServices.SetEnemy) g_kServices.SetEnemy(*this, m_gKiller.get());
  CheckDie();
}

int ZRAirObject::CampareSort(int a, int b) const {
  const float da = Vec3::distance(CellPoint(*this, a), kDamageCenter);
  const float db = Vec3::distance(CellPoint(*this, b), kDamageCenter);
  return engine::math::truncToInt(da - db);
}

void ZRAirObject::ConvertHPBlock() {
  m_kDelFile.clear();
  _bUpdated = true;
  ZRPower* power = KPower();
  if (power == nullptr) return;
  const int lost = power->m_nHp - power->GetHP();
  if (lost < 1) return;

  // Nearest first by the exact squared distance (equal distances by key), a strict ordering;
  // the cell walk below only needs near-equal cells in some order.
  std::vector<std::pair<float, int>> order;
  order.reserve(m_kData.size());
  for (const auto& [key, cell] : m_kData) {
    order.emplace_back((CellPoint(*this, key) - kDamageCenter).sqrMagnitude(), key);
  }
  std::sort(order.begin(), order.end());

  const ZRArrayManager* data = ZRArrayManager::Instance();
  int sum = 0;
  for (const auto& [dist, key] : order) {
    const int item = m_kData.at(key).nBlock;
    m_kDelFile[key] = item;
    sum += ItemHP(data, item);
    if (sum >= lost) break;
  }
}

void ZRAirObject::SetDie() {
  if (ZREffectManager* effects = ZREffectManager::Instance()) {
    effects->GetEffect(GetHitPos(), "Ef_ExplosionParticle_01", 0.0f);
  }
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) resources->PlaySound("BuildDie_1", &object(), 1.0f);
  if (ZRBombManager* bombs = ZRBombManager::Instance()) bombs->PlayObject(this);
  DieClose();
}
