#include "shell/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRMainGame.hpp"

namespace shell {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRMainGame>("ZRMainGame").base<ZRBaseManager>();
  r.component<GamePlay>("GamePlay").field("m_bTutoMulti", &GamePlay::m_bTutoMulti);
  // The path idle of the scripts places units at once in the tutorial's multiplayer world.
  ZRAIEntity::g_kServices.IsTutoMulti = &GamePlay::IsTutoMulti;
}

}  // namespace shell
