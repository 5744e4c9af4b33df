/*
 * Reuses the joystick's drag handling for climbing by overriding its Move, MoveStop and GetRadius
 * hooks, and writes the hero's altitude to a label while both exist.
 */
#include "world/controls/ZRHeightCtrl.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

// The height is truncated before the subtraction: 57.9 shows 47, and 8.2 shows 0.
std::string ZRHeightCtrl::HeightText(float fY) { return std::to_string(std::max(0, static_cast<int>(fY) - 10)); }

void ZRHeightCtrl::onUpdate() {
  ZRHero* hero = ZRHero::Instance();
  engine::ui::Text* text = m_kText.get();
  if (hero == nullptr || text == nullptr) return;
  text->setText(HeightText(hero->transform().position().y));
}

// A drag of (30, 40) normalises to y = 0.8, so the climb value is 0.8 x 20 = 16.
void ZRHeightCtrl::Move(const engine::Vec2& vDir) {
  if (ZRAction* action = ZRStick::HeroAction()) action->HeightValue(vDir.y * m_fSpeed);
}

void ZRHeightCtrl::MoveStop() {
  if (ZRAction* action = ZRStick::HeroAction()) action->HeightStop();
  ZRJoystickCtrl::MoveStop();
}
