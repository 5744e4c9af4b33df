/*
 * Keeps a unit's overhead panel in step with the unit by polling it. Show fills the panel at once,
 * while onEnable starts a routine that calls UpdateData again and again; both record the hit
 * points in m_nHP, so the text is redrawn only on a change. The war-mode marker and the message
 * line run on routines of their own, and the active state of their objects tells whether one needs
 * starting.
 */
#include "ui/widgets/BaseUnitUI.hpp"

#include <string>

#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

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
    // Recorded so that the next UpdateData doesn't punch the text for a value already on show.
    m_nHP = hp;
    if (engine::ui::Text* n = m_kName.get()) {
      n->richText = false;
      n->setText(unit->GetName());
    }
  }
  if (engine::SceneObject* w = m_gWarmode.get()) w->setActive(false);
  if (engine::SceneObject* m = m_gMusuk.get()) m->setActive(false);
}

void BaseUnitUI::Hide() {
  if (engine::SceneObject* visible = m_gVisible.get()) visible->setActive(false);
}

void BaseUnitUI::SetWarmode() {
  engine::SceneObject* w = m_gWarmode.get();
  // An active marker already has its countdown, so a second call neither starts another nor
  // extends the first.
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

void BaseUnitUI::onWake() {
  engine::SceneObject* visible = m_gVisible.get();
  if (visible == nullptr) return;
  visible->setActive(false);
  // Message starts its routine only when the line is inactive; a line left active here would take
  // the text but never scroll or close.
  if (engine::SceneObject* line = m_gMessage.get()) line->setActive(false);
}

void BaseUnitUI::onEnable() {
  engine::SceneObject* visible = m_gVisible.get();
  // The player's ship is looked for only at this moment; without it no refresh starts until the
  // panel is enabled again.
  if (visible == nullptr || ZRHero::Instance() == nullptr) return;
  visible->setActive(true);
  startRoutine(IRefresh(), "IRefresh");
}

engine::Routine BaseUnitUI::IRefresh() {
  while (true) {
    UpdateData();
    co_await engine::seconds(kRefreshTime);
  }
}

void BaseUnitUI::UpdateData() {
  ZRAirObject* unit = Unit();
  if (unit == nullptr) return;
  const ZRPower* power = unit->KPower();
  if (power == nullptr) return;
  if (auto* slider = object().getComponentInChildren<engine::ui::Slider>(true)) slider->setValue(power->fhpRate);
  if (engine::ui::Image* bar = m_kSliderbar.get()) bar->fillAmount = power->fhpRate;
  const int hp = static_cast<int>(unit->GetHP());
  // Compares whole hit points: a drop from 80.9 to 80.2 moves the bar but leaves the text alone.
  if (hp != m_nHP) {
    if (engine::ui::Text* t = m_kDamageText.get()) {
      t->setText(std::to_string(hp) + "/" + std::to_string(power->m_nHp));
      engine::Transform& tr = t->object().transform();
      engine::tween::punchScale(tr, engine::Vec3{2.0f, 2.0f, 2.0f}, 0.5f, 10, 1.0f)
          ->target(t->object())
          ->onComplete([ref = engine::Ref<engine::SceneObject>(&t->object())] {
            // The label may be gone by the time the tween ends, hence the Ref and its check. The
            // scale is set back to exactly 1.
            if (engine::SceneObject* o = ref.get()) o->transform().setLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
          });
    }
  }
  m_nHP = hp;
  if (engine::ui::Text* n = m_kName.get()) {
    n->richText = false;
    n->setText(unit->GetName());
  }
}

void BaseUnitUI::Message(const std::string& szstr, float ftime) {
  engine::SceneObject* line = m_gMessage.get();
  if (line == nullptr) return;
  // Set before the active check, because a running IMessage reads it every frame. A 5 s message
  // replaced after 3 s by one of 4 s closes 1 s later.
  m_fLifetime = ftime;
  if (engine::ui::Text* t = m_kMessage.get()) t->setText(szstr);
  if (line->activeSelf()) return;
  line->setActive(true);
  startRoutine(IMessage(), "IMessage");
}

void BaseUnitUI::StopMessage() { m_fLifetime = 0.0f; }

engine::Routine BaseUnitUI::IMessage() {
  const float fStart = engine::Time::now();
  while (true) {
    // StopMessage sets the lifetime to 0, which makes this true whatever time has passed.
    if (engine::Time::now() - fStart >= m_fLifetime) {
      if (engine::SceneObject* line = m_gMessage.get()) line->setActive(false);
      co_return;
    }
    if (engine::ui::Text* t = m_kMessage.get()) {
      engine::UiRect& rect = t->object().makeUi();
      engine::Vec2 pos = rect.anchoredPosition();
      // Past the left limit the text jumps back to m_fStart. The speed is in units per second: at
      // 100, the way from 400 to -400 takes about 8 s.
      if (pos.x < m_fMin) {
        pos.x = m_fStart;
      } else {
        pos.x -= m_fSpeed * engine::Time::delta();
      }
      rect.setAnchoredPosition(pos);
    }
    co_await engine::nextFrame();
  }
}
