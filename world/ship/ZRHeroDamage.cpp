// ZRHero: hull HP records, hits, the HP label and bar, death and revival.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/media/ZRVibration.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/effects/ZRHitEffect.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

// The stage run's play mode MULTI.
constexpr int kWTypeMulti = 2;
// The walk leaves this many cells at the end of the order untracked.
constexpr int kUntracked = 10;

// False when there is no debug manager, so damage and energy death then apply as normal. OnHit and
// UseEnergy both ask this before they do anything.
bool IsMusuk() {
  const ZRDebugManager* debug = ZRDebugManager::Instance();
  return debug != nullptr && debug->m_bMusuk;
}

// A Ref that is unset or whose object is gone is skipped, so callers need not check the optional
// scene objects.
void SetShown(const engine::Ref<SceneObject>& ref, bool bShow) {
  if (SceneObject* o = ref.get()) o->setActive(bShow);
}

}  // namespace

// --- Hull HP records --------------------------------------------------------------------------------

void ZRHero::MakeHPBlock() {
  // Earlier records are dropped, so wear on single cells is not kept: the new spread comes only
  // from the ship's current HP.
  m_kHPBlock.clear();
  // Nearest the damage centre first, by exact distance (a strict ordering); cells whose
  // distances differ by less than one may come in either order.
  std::vector<std::pair<float, int>> order;
  order.reserve(m_kData.size());
  for (const auto& [key, cell] : m_kData) {
    const Vec3 p{static_cast<float>(GetSellX(key)), static_cast<float>(GetSellY(key)), static_cast<float>(GetSellZ(key))};
    order.emplace_back(Vec3::distance(p, kDamageCenter), key);
  }
  // Pairs compare by distance first and then by key, so cells at equal distance still come out in
  // the same order each time.
  std::sort(order.begin(), order.end());

  const int nMax = GetMaxHP();
  const int nCur = static_cast<int>(GetHP());
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int nKeys = static_cast<int>(order.size());
  int sum = 0;
  bool crossed = false;
  for (const auto& [dist, key] : order) {
    const int nItem = m_kData.at(key).nBlock & 0xFFFF;
    const ZRStruct::GITEMDATA record = data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
    // Only hull cells get a record. Other parts, and every cell when the item table is absent,
    // stay unrecorded and so count as whole.
    if (record.type != "shipblock") continue;
    HPBLOCK block;
    block.m_nMaxHP = record.hp;
    if (nCur == nMax) {
      block.m_nHP = record.hp;
    } else if (crossed) {
      block.m_nHP = 0;
    } else {
      // Damage shows from the outside in. With 100 hp cells, current HP 250 and maximum 1000, the
      // running sums 100 and 200 leave two cells whole, 300 makes the third the crossing cell, and
      // all later ones get 0.
      sum += record.hp;
      if (sum < nCur || sum > nMax) {
        block.m_nHP = record.hp;
      } else {
        block.m_nHP = sum - nCur;
        crossed = true;
      }
    }
    // The limit sets records made against all cells, hull or not: 30 cells allow at most 20
    // records, and a ship of ten cells or fewer gets none.
    if (nKeys - static_cast<int>(m_kHPBlock.size()) <= kUntracked) break;
    m_kHPBlock[key] = block;
  }
}

void ZRHero::ConvertHPBlock() {
  MakeHPBlock();
  _bUpdated = true;
}

void ZRHero::HpEvent() { ZRAirObject::HpEvent(); }

bool ZRHero::IsDelFile(int x, int y, int z) {
  // The bounds test must come first, because the key alone is ambiguous: x = SELLWIDTH, y = 0
  // gives the same number as x = 0, y = 1.
  if (!IsInside(x, y, z)) return false;
  return IsDestroyBlock(x + SELLWIDTH * (y + z * SELLWIDTH));
}

// A cell without a record is never destroyed, which covers untracked hull cells and parts that are
// not hull.
bool ZRHero::IsDestroyBlock(int num) const {
  const auto it = m_kHPBlock.find(num);
  return it != m_kHPBlock.end() && it->second.IsDestroy();
}

bool ZRHero::IsRepairBlock(int num) const {
  const auto it = m_kHPBlock.find(num);
  return it != m_kHPBlock.end() && it->second.IsRepair();
}

void ZRHero::AddHpBlock(int num, int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  HPBLOCK block;
  block.m_nMaxHP = data != nullptr ? data->GetItemData(nItem).hp : 0;
  block.m_nHP = block.m_nMaxHP;
  m_kHPBlock[num] = block;
}

void ZRHero::RepairBlock(int num) {
  if (auto it = m_kHPBlock.find(num); it != m_kHPBlock.end()) {
    it->second.Repair();
    // The ship's HP is derived again from the records, so after a repair it equals the sum over
    // all tracked cells.
    int sum = 0;
    for (const auto& [key, block] : m_kHPBlock) sum += block.m_nHP;
    if (ZRPower* power = KPower()) power->SetHP(sum);
  }
  _bUpdated = true;
  LoadObjectFunc();
}

// --- Hits -------------------------------------------------------------------------------------------

void ZRHero::OnHit(int nDamage) {
  if (m_bDieFlag || IsMusuk()) return;
  ZRAirObject::OnHit(nDamage);
  // Runs after the base hit because the label and bar read the HP that the hit leaves behind.
  HitCheck(nDamage);
  // In single play a hit does not kill from here; CheckDie makes the same HP test in either mode.
  if (!ZRGlobal::g_bSingleGame && GetHP() <= 0.0f) SetDie();
}

// The fraction is cut off: a maximum of 1005 costs 100, and one below 10 costs nothing. Going
// through OnHit keeps its guards for a dead or invincible ship.
void ZRHero::OnMapDetect() { OnHit(static_cast<int>(static_cast<float>(GetMaxHP()) * 0.1f)); }

void ZRHero::SetDamage(int nHitter, int nDamage, float fhp) {
  ZRAirObject::SetDamage(nHitter, nDamage, std::min(fhp, 1.0f));
  HitCheck(nDamage);
}

void ZRHero::RefreshHPView() {
  if (engine::ui::Text* label = m_kDamageText.get()) {
    // HP is truncated for display, so 0.6 reads as 0 although the ship is not yet at the death
    // limit.
    label->setText(std::to_string(static_cast<int>(GetHP())) + "/" + std::to_string(GetMaxHP()));
  }
  if (engine::ui::Slider* bar = m_kHpBar.get()) bar->setValue(GetHpRate());
}

void ZRHero::HitCheck(int nDamage) {
  RefreshHPView();
  if (engine::ui::Text* label = m_kDamageText.get()) {
    engine::Ref<SceneObject> target(&label->object());
    engine::tween::punchScale(label->transform(), Vec3{2.0f, 2.0f, 1.0f}, 0.5f, 10, 1.0f)
        ->target(label->object())
        ->onComplete([target] {
          // Runs when the punch ends, by which time the label may be gone, hence the Ref. Setting
          // the scale to 1 keeps overlapping hits from leaving the label at a wrong size.
          if (SceneObject* o = target.get()) o->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        });
  }
  if (ZRDemageManager* damage = ZRDemageManager::Instance()) {
    SceneObject* root = ZRGlobal::g_kServices.GetUIRoot ? ZRGlobal::g_kServices.GetUIRoot() : nullptr;
    damage->ShowDamage(root, "-" + std::to_string(nDamage), 0.0f);
  }
}

void ZRHero::HitReAction() {
  // One reaction per 2 s window: hits at 0 s and 1.5 s give a single shake.
  if (m_bHitReAction) return;
  m_bHitReAction = true;
  // Cleared even when no killer is known, so later hits react again.
  callLater([this] { CloseReAction(); }, 2.0f, "CloseReAction");
  // A hit without a known killer still uses up the window, so a hit from a known one a second
  // later shows nothing either.
  if (m_gKiller.get() == nullptr) return;
  engine::tween::shakePosition(transform(), 0.3f, 1.0f, 10, 90.0f, false, true)->target(object());
  if (ZRHitEffect* flash = ZRHitEffect::Instance()) flash->Begin();
  ZRVibration::Vibrate(300);
}

void ZRHero::CheckDie() {
  if (GetHP() <= 0.0f) SetDie();
}

// --- Death and revival ------------------------------------------------------------------------------

void ZRHero::SetDie() {
  if (m_bDieFlag) return;
  // Set before any service is called, so a nested or repeated call returns at once. ResetHP,
  // SetResenHP and WorkerRefrsh clear it.
  m_bDieFlag = true;
  if (!ZRGlobal::g_bSingleGame) {
    const ZRObject* killer = m_gKiller.get();
    const std::string szKiller = killer != nullptr ? killer->object().name() : "";
    if (g_kServices.CloseMultiMap) g_kServices.CloseMultiMap();
    if (g_kServices.ShowDieMessage) g_kServices.ShowDieMessage(szKiller);
    if (g_kServices.SendWorldClose) g_kServices.SendWorldClose();
    if (ZRResourceManager* resources = ZRResourceManager::Instance()) resources->RunProduction("HeroDie");
  }
  // The wreck drops for 2 s.
  auto* body = object().getComponent<engine::physics::RigidBody>();
  if (body == nullptr) body = &object().addComponent<engine::physics::RigidBody>();
  body->mass = 1000.0f;
  body->angularDrag = 0.5f;
  // A call left from an earlier death would cut this drop short: after dying at 0 s and again at
  // 1.5 s, the body would go at 2 s instead of 3.5 s.
  cancelCalls("CloseDieBody");
  callLater([this] { CloseDieBody(); }, 2.0f, "CloseDieBody");

  if (ZRAction* mover = object().getComponent<ZRAction>()) mover->setEnabled(false);
  // Written directly instead of through RefreshHPView, because a death from UseEnergy can come
  // with HP left.
  if (engine::ui::Slider* bar = m_kHpBar.get()) bar->setValue(0.0f);
  if (engine::ui::Text* label = m_kDamageText.get()) label->setText("0");
  SetShown(m_kSmokeEffect, true);
  SetShown(m_gDieScreen, true);

  const int nWType = ZRFaceMap::g_kServices.GetWType ? ZRFaceMap::g_kServices.GetWType() : 0;
  if (nWType == kWTypeMulti && ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice("채집인벤을 모두 잃어버렸습니다!");
  }
  // The bag is emptied on every death, in all play modes; only the notice above is limited to
  // MULTI.
  if (g_kServices.ClearInven) g_kServices.ClearInven();
}

void ZRHero::CloseDieBody() {
  if (auto* body = object().getComponent<engine::physics::RigidBody>()) engine::destroy(body);
}

void ZRHero::ResetHP() {
  // Forgotten so that the next death does not name the killer from this life.
  m_gKiller = nullptr;
  m_bDieFlag = false;
  if (ZRPower* power = KPower()) {
    power->FEnRate(1.0f);
    // Must precede MakeHPBlock, which reads the current HP: at the full rate it records every
    // tracked cell as whole.
    power->FhpRate(1.0f);
  }
  m_kDelFile.clear();
  _bUpdated = true;
  MakeHPBlock();
  if (ZRAction* mover = object().getComponent<ZRAction>()) mover->Stop();
  SetShown(m_kSmokeEffect, false);
  WeaponSetting();
  SetShown(m_gDieScreen, false);
  // Undoes the tilt the ship may have picked up while falling as a rigid body.
  transform().setRotation(engine::Quat::identity());
}

void ZRHero::SetFullHP() {
  // Taken before the rate changes, since afterwards the difference would be 0. HP 650.4 of 1000
  // shows 350.
  const int restored = GetMaxHP() - static_cast<int>(GetHP());
  SetHPRate(1.0f);
  RefreshHPView();
  if (ZRDemageManager* damage = ZRDemageManager::Instance()) {
    damage->ShowHpText(std::to_string(restored), engine::Color{0.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
  }
}

void ZRHero::ResetEnergy() {
  if (ZRPower* power = KPower()) power->FEnRate(1.0f);
}

// A lighter revival than ResetHP: energy, hull records, removed cells and weapons stay as they
// are.
void ZRHero::SetResenHP() {
  m_bDieFlag = false;
  if (ZRPower* power = KPower()) power->FhpRate(1.0f);
  SetShown(m_gDieScreen, false);
}

bool ZRHero::WorkerRefrsh() {
  ZRPower* power = KPower();
  if (power == nullptr) return false;
  // Each call restores 2% of HP and energy. From 0 HP it takes about 25 calls to reach half, and
  // until then the ship stays dead and the result is false.
  power->FhpRate(power->FhpRate() + 0.02f);
  power->FEnRate(power->FEnRate() + 0.02f);
  if (power->FhpRate() < 0.5f) return false;
  m_bDieFlag = false;
  SetShown(m_kSmokeEffect, false);
  return true;
}

void ZRHero::UseEnergy(bool /*bStop*/) {
  if (IsMusuk()) return;
  const ZRPower* power = KPower();
  if (power == nullptr) return;
  // Takes no energy itself, only tests what is left. The product is truncated, so anything under
  // one whole unit is death: 100 at rate 0.009 gives 0.9, hence 0.
  if (static_cast<int>(power->m_fEnergy * power->FEnRate()) == 0) SetDie();
}

void ZRHero::ResetMusuk() {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;
}
