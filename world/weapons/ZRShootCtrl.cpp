/*
 * Turns button presses into calls on the player's ship and mirrors its weapon state as image
 * colours. The ship and cursor are looked up afresh on each call, so either may be absent. No
 * weapon state is kept here.
 */
#include "world/weapons/ZRShootCtrl.hpp"

#include <cstddef>

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"

using engine::SceneObject;

namespace {

// A button rocks to 30 degrees and back in 0.2 s each way.
void Rock(const engine::Ref<SceneObject>& button) {
  if (SceneObject* b = button.get()) {
    engine::tween::rotate(b->transform(), engine::Vec3{0.0f, 0.0f, 30.0f}, 0.2f)->loops(2, engine::tween::LoopKind::Yoyo);
  }
}

}  // namespace

void ZRShootCtrl::onEnable() {
  if (ZRHero::Instance() != nullptr) UpdateData();
}

void ZRShootCtrl::UpdateData() {
  const ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return;
  for (std::size_t t = 0; t < m_ImageLists.size(); ++t) {
    SceneObject* entry = m_ImageLists[t].get();
    // Skipping an empty entry keeps later indices equal to their weapon types.
    if (entry == nullptr) continue;
    const int nType = static_cast<int>(t);
    // Selection is tested first: with type 2 selected and 0 and 2 carried, entries 0, 1, 2 become
    // kCarried, kAbsent, kSelected.
    const engine::Color c = nType == hero->m_nSelectWeaponType ? kSelected : hero->IsWeaponType(nType) ? kCarried : kAbsent;
    for (engine::ui::Image* image : entry->getComponentsInChildren<engine::ui::Image>(true)) {
      engine::tween::color(*image, c, 0.2f);
    }
  }
}

void ZRShootCtrl::OnShoot() {
  Rock(m_gShoot);
  ZRHero* hero = ZRHero::Instance();
  const ShootCursor* cursor = ShootCursor::Instance();
  if (hero == nullptr || cursor == nullptr) return;
  hero->Shoot(true, cursor->GetCenterPos(), nullptr);
}

void ZRShootCtrl::OnChange() {
  Rock(m_gChange);
  if (ZRHero* hero = ZRHero::Instance()) hero->ChangeNextWeapon();
  // Must follow the switch, or the old selection would stay highlighted.
  UpdateData();
}
