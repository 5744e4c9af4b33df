#include "shell/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ZRMainGame.hpp"
#include "ui/framework/register_window.hpp"

namespace shell {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRMainGame>("ZRMainGame").base<ZRBaseManager>().message("OnExit", &ZRMainGame::OnExit);
  r.component<GamePlay>("GamePlay").field("m_bTutoMulti", &GamePlay::m_bTutoMulti);
  // The path idle of the scripts places units at once in the tutorial's multiplayer world.
  ZRAIEntity::g_kServices.IsTutoMulti = &GamePlay::IsTutoMulti;
  registerPage<Space_Map>(r, "Space_Map");

  // A page with m_bCloseMainPage opens the space map when it closes.
  BaseUI::g_kServices.OpenSpaceMap = [] {
    Space_Map* map = Space_Map::Instance();
    if (map == nullptr) return false;
    map->Open();
    return true;
  };
}

}  // namespace shell
