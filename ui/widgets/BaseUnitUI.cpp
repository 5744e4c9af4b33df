#include "ui/widgets/BaseUnitUI.hpp"

#include <string>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRAirObject.hpp"

ZRAirObject* BaseUnitUI::Unit() const { return object().getComponentInParent<ZRAirObject>(true); }

void BaseUnitUI::Show() {
  engine::SceneObject* visible = m_gVisible.get();
  if (visible == nullptr) return;
  visible->setActive(true);
  if (ZRAirObject* unit = Unit()) {
    const ZRPower* power = unit->KPower();
    const int hp = static_cast<int>(unit->GetHP());
    if (engine::ui::Text* t = m_kDamageText.get()) {
      t->setText(std::to_string(hp) + "/" + std::to_string(power != nullptr ? power->m_nHp : 0));
    }
    m_nHP = hp;
    if (engine::ui::Text* n = m_kName.get()) n->setText(unit->GetName());
  }
  if (engine::SceneObject* w = m_gWarmode.get()) w->setActive(false);
  if (engine::SceneObject* m = m_gMusuk.get()) m->setActive(false);
}

void BaseUnitUI::Hide() {
  if (engine::SceneObject* visible = m_gVisible.get()) visible->setActive(false);
}

void BaseUnitUI::SetWarmode() {
  engine::SceneObject* w = m_gWarmode.get();
  if (w == nullptr || w->activeSelf()) return;
  w->setActive(true);
  startRoutine(IWarmode(), "IWarmode");
}

engine::Routine BaseUnitUI::IWarmode() {
  co_await engine::seconds(kWarmodeTime);
  HideWoarmode();
}

void BaseUnitUI::HideWoarmode() {
  if (engine::SceneObject* w = m_gWarmode.get()) w->setActive(false);
}

void BaseUnitUI::SetMusukBar(int state) {
  if (engine::SceneObject* m = m_gMusuk.get()) m->setActive(state == 1);
}
