/*
 * Turns the ship and changes its height from a single drag. OnNGMouseDown anchors m_vPos,
 * OnNGMouseDrag passes the direction from that anchor to RotateFuc and HeightMove, and
 * HeightUpdate moves the ship along m_fHeightDir, which OnNGMouseUp clears. Before each height
 * step CalMinHeight refreshes the floor from the map around the ship.
 */
#include "world/controls/ZRRotateHeightCtrl.hpp"

#include <algorithm>
#include <cmath>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/weapons/ShootCursor.hpp"

void ZRRotateHeightCtrl::onStart() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  // Taken once: HeightUpdate and CalMinHeight work on this object, while RotateFuc looks the ship
  // up on each call.
  if (ZRObject* hero = profile != nullptr ? profile->GetHero() : nullptr) m_tHero = &hero->object();
}

void ZRRotateHeightCtrl::OnNGMouseDown() {
  m_vPos = engine::input::Input::mousePosition();
  m_bDrag = true;
  m_fStartTime = engine::Time::now();
  OnNGMouseDrag();
}

void ZRRotateHeightCtrl::OnNGMouseUp() {
  m_bDrag = false;
  m_fHeightDir = 0.0f;
}

void ZRRotateHeightCtrl::OnNGMouseDrag() {
  const engine::Vec3 p = engine::input::Input::mousePosition();
  if (engine::Vec3::distance(p, m_vPos) < kDragDist) return;
  // Normalised, so the turn depends on the angle of the drag and not on its length.
  const engine::Vec3 d = (p - m_vPos).normalized();
  RotateFuc(d);
  HeightMove(d);
  if (ShootCursor* cursor = ShootCursor::Instance()) cursor->ShootCheck();
}

void ZRRotateHeightCtrl::RotateFuc(const engine::Vec3& vDir) {
  if (ZRAction* action = ZRStick::HeroAction()) action->RotateYaw(vDir.x * m_fRotSpeed);
}

void ZRRotateHeightCtrl::HeightUpdate() {
  engine::SceneObject* ship = m_tHero.get();
  if (m_fHeightDir == 0.0f || ship == nullptr) return;
  CalMinHeight();
  engine::Vec3 p = ship->transform().position();
  float y = p.y + m_fHeightDir * m_fHeightSpeed * engine::Time::delta();
  y = std::max(y, m_fMinHeight);
  // Applied after the floor, so m_fMaxnHeight wins where the terrain pushes the floor above it.
  y = std::min(y, m_fMaxnHeight);
  p.y = y;
  ship->transform().setPosition(p);
}

void ZRRotateHeightCtrl::CalMinHeight() {
  engine::SceneObject* ship = m_tHero.get();
  ZRFaceMap* map = ZRMapManager::SelectMap();
  // Without a ship or a map the previous floor stays in force.
  if (ship == nullptr || map == nullptr) return;
  const ZRAirObject* air = ship->getComponent<ZRAirObject>();
  const engine::Vec3 size = air != nullptr ? air->m_vSize : engine::Vec3::zero();
  const engine::Vec3 p = ship->transform().position();
  // A size of (5, 3, 4) gives r = 3, about 7 x 7 samples one unit apart. With no ZRAirObject r is
  // -1, the loops are skipped and the floor becomes 3.
  const float r = std::min(size.x, size.z) - 1.0f;
  int top = 0;
  for (float i = p.x - r; i <= p.x + r; i += 1.0f) {
    for (float k = p.z - r; k <= p.z + r; k += 1.0f) {
      top = std::max(top, map->GetHeight(static_cast<int>(i), static_cast<int>(p.y) + 1, static_cast<int>(k)));
    }
  }
  // top starts at 0, so the floor is at least 3; a top of 20 gives 23.
  m_fMinHeight = static_cast<float>(top) + 3.0f;
}
