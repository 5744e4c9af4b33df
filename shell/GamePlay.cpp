#include "shell/GamePlay.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"

bool GamePlay::IsTutoMulti() {
  const GamePlay* page = Instance();
  return page != nullptr && page->m_bTutoMulti;
}

void GamePlay::SetDieDrone() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

void GamePlay::SetBossDie() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

void GamePlay::StartWarMessage() {
  ++_WarMessageCount;
  engine::SceneObject* banner = m_gMission.get();
  if (banner == nullptr) return;
  engine::Transform& t = banner->transform();
  t.setLocalPosition({0.0f, 159.0f, 0.0f});
  t.setLocalScale({4.0f, 4.0f, 4.0f});
  engine::Ref<engine::SceneObject> ref(banner);
  engine::tween::scale(t, 1.0f, 1.0f)->onComplete([ref] {
    engine::SceneObject* b = ref.get();
    if (b == nullptr) return;
    engine::tween::moveLocal(b->transform(), {-727.0f, 253.2f, 0.0f}, 0.5f)->onComplete([ref] {
      engine::SceneObject* c = ref.get();
      if (c != nullptr) engine::tween::moveLocal(c->transform(), {-727.0f, 253.2f, 0.0f}, 4.0f);
    });
  });
}
