/*
 * Drives the bomb button from its bound inventory slot: UpdateData fills the widgets, a click
 * reports the slot number through g_kServices, and OnBomb turns a target point into a drop by the
 * hero. Selection has no flag of its own; it is the active state of m_gSelect, which SelectBomb
 * and UnSelect switch and IsBomb reads. The cooldown is likewise just a start time compared with
 * the game clock.
 */
#include "world/ship/BombSlot.hpp"

#include <string>
#include <utility>

#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/ship/ZRHero.hpp"

void BombSlot::UpdateData(std::shared_ptr<ZRStruct::SLOTITEM> kItem) {
  m_kItem = std::move(kItem);
  if (m_kItem == nullptr || m_kItem->NItem() == 0) {
    object().setActive(false);
    return;
  }
  object().setActive(true);
  // Placeholders go in first, so an item without a usable record does not keep the previous item's
  // count and level.
  if (engine::ui::Text* count = m_kBombCount.get()) count->setText("0");
  if (engine::ui::Text* level = m_kBombLevel.get()) level->setText("");
  const ZRStruct::GITEMDATA record = GetBomb();
  if (record.nID <= 0) {
    if (engine::ui::Image* cool = m_BombCoolTime.get()) cool->fillAmount = 1.0f;
    return;
  }
  if (engine::ui::Text* count = m_kBombCount.get()) {
    const int total = g_kServices.GetItemTotalCount ? g_kServices.GetItemTotalCount(record.nID) : 0;
    count->setText(std::to_string(total));
  }
  if (engine::ui::Text* level = m_kBombLevel.get()) level->setText(std::to_string(record.level));
  if (engine::ui::TextureImage* icon = m_kBombImage.get()) {
    if (ZRResourceManager* resources = ZRResourceManager::Instance()) icon->texture = resources->GetItemIcon(record.nID);
  }
}

// Yields a default record when the table or the binding is absent; UpdateData treats an nID of 0
// or less as no bomb.
ZRStruct::GITEMDATA BombSlot::GetBomb() const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr || m_kItem == nullptr) return {};
  return data->GetItemData(m_kItem->NItem());
}

bool BombSlot::IsBomb() const {
  const engine::SceneObject* select = m_gSelect.get();
  return select != nullptr && select->activeSelf() && m_kItem != nullptr && m_kItem->NItem() != 0 &&
         m_kItem->NCount() != 0;
}

// Only reports the click; the highlight changes in SelectBomb and UnSelect.
void BombSlot::OnSelectClick() {
  if (g_kServices.NSelectBomb) g_kServices.NSelectBomb(m_nNumber);
}

void BombSlot::SelectBomb() {
  if (engine::ui::TextureImage* icon = m_kBombImage.get()) {
    engine::Ref<engine::SceneObject> target(&icon->object());
    // Two yoyo loops of 0.2 s grow the icon to 2x and bring it back, 0.4 s in all. The callback
    // holds a Ref and checks it, then sets the scale to exactly 1.
    engine::tween::scale(icon->transform(), engine::Vec3{2.0f, 2.0f, 2.0f}, 0.2f)
        ->loops(2, engine::tween::LoopKind::Yoyo)
        ->target(icon->object())
        ->onComplete([target] {
          if (engine::SceneObject* o = target.get()) o->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        });
  }
  if (engine::SceneObject* select = m_gSelect.get()) select->setActive(true);
}

void BombSlot::UnSelect() {
  if (engine::SceneObject* select = m_gSelect.get()) select->setActive(false);
}

// The comparison is strict, so a bomb is ready once exactly COOLTIME has passed.
bool BombSlot::IsBombCooltime() const { return engine::Time::now() - m_fBombStartCooltime < ZRGlobal::COOLTIME; }

void BombSlot::OnBomb(const engine::Vec3& vTarget) {
  if (IsBombCooltime()) return;
  // The cooldown starts before the item, data and hero checks, so a drop that fails below still
  // costs the wait.
  m_fBombStartCooltime = engine::Time::now();
  if (engine::ui::Image* cool = m_BombCoolTime.get()) {
    cool->fillAmount = 1.0f;
    engine::tween::fill(*cool, 0.0f, ZRGlobal::COOLTIME)->target(cool->object());
  }
  engine::tween::rotateLocal(transform(), engine::Vec3{0.0f, 0.0f, 30.0f}, 0.2f)
      ->loops(2, engine::tween::LoopKind::Yoyo)
      ->target(object());
  if (m_kItem == nullptr) return;
  const int nItem = m_kItem->NItem();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  if (data == nullptr || hero == nullptr) return;
  const ZRStruct::WEAPON weapon = data->GetWeapon(nItem);
  // The item is used only when the ship actually dropped the bomb.
  if (!hero->FireBomb(vTarget, weapon.Range, weapon.szmissile)) return;
  if (g_kServices.DelItem) g_kServices.DelItem(nItem, 1);
}
