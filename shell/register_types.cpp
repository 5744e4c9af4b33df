#include "shell/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "shell/ZRMainGame.hpp"

namespace shell {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRMainGame>("ZRMainGame").base<ZRBaseManager>();
}

}  // namespace shell
