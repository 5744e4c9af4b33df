#include "opponents/register_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "opponents/ZRTurretManager.hpp"

namespace opponents {

void registerTypes(engine::TypeRegistry& r) { r.component<ZRTurretManager>("ZRTurretManager").base<ZRBaseManager>(); }

}  // namespace opponents
