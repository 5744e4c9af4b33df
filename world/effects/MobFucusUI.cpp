/*
 * Picks the side by comparing the waypoint nearest the enemy with its successor, then passes a
 * signed offset to the overlay service. A second component raises the debug manager's m_bMusuk on
 * each update.
 */
#include "world/effects/MobFucusUI.hpp"

#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRDebugManager.hpp"

int MobFucusUI::GetSide(float fEnemyX, const std::vector<engine::Vec3>& waypoints) {
  // The first of equally near waypoints wins.
  float best = 100000.0f;
  std::size_t nearest = waypoints.size();
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const float d = std::fabs(waypoints[i].x - fEnemyX);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest == waypoints.size()) return 0;
  // The path wraps, so the last waypoint is compared with the first. For x values 0, 50, 20 and an
  // enemy at 45, 50 is nearest and 20 follows, giving 1.
  const std::size_t next = (nearest + 1) % waypoints.size();
  return waypoints[nearest].x > waypoints[next].x ? 1 : -1;
}

void MobFucusUI::onUpdate() {
  if (!g_kServices.FirstPathEnemy || !g_kServices.SetOverlay) return;
  std::vector<engine::Vec3> waypoints;
  engine::SceneObject* enemy = g_kServices.FirstPathEnemy(waypoints);
  if (enemy == nullptr) return;
  const int side = GetSide(enemy->transform().position().x, waypoints);
  // Without a side the overlay keeps its last setting.
  if (side == 0) return;
  g_kServices.SetOverlay(object(), enemy, static_cast<float>(side) * m_fOffset);
}

void MusukFunction::onUpdate() {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = true;
}
