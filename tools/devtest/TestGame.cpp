/*
 * Acts on the server link or the hero ship on behalf of scene buttons. Each hook looks its objects
 * up when it is pressed and does nothing to them if one is absent.
 */
#include "tools/devtest/TestGame.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/ZRMainGame.hpp"
#include "world/ship/ZRHero.hpp"

bool TestGame::IsOperatorSession() {
  const ZRMainGame* root = ZRMainGame::Instance();
  const ZRSocketManager* link = ZRSocketManager::Instance();
  return root != nullptr && root->m_bManagerTool && link != nullptr && link->IsLogin();
}

void TestGame::RefreshServerFile(const std::string& szFile) {
  if (!IsOperatorSession()) {
    engine::log::warn("TestGame: the script reload of \"" + szFile + "\" needs the operator login; nothing sent");
    return;
  }
  // The link needs no second null check, because IsOperatorSession has just found it.
  ZRSocketManager::Instance()->SendRefreshFile(szFile);
}

void TestGame::ChangeDir() {
  const engine::SceneObject* target = m_gTarget.get();
  ZRHero* hero = ZRHero::Instance();
  if (target == nullptr || hero == nullptr) return;
  const engine::Vec3 at = target->transform().position();
  engine::Transform& ship = hero->transform();
  // Using the ship's own height keeps the look direction level: a ship at (0, 5, 0) and a target
  // at (10, 20, 0) give the point (10, 5, 0).
  engine::tween::lookAt(ship, {at.x, ship.position().y, at.z}, 2.0f, engine::tween::Axis::None);
}

void TestGame::ChagneFile(const std::string& szFile) {
  if (ZRHero* hero = ZRHero::Instance()) hero->Load(szFile);
}
