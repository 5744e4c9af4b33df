/*
 * Ties the NetSession component to the string "NetSession" in the caller's registry.
 */
#include "app/netsession/register_types.hpp"

#include "app/netsession/NetSession.hpp"
#include "engine/scene/type_registry.hpp"

namespace netsession {

void registerTypes(engine::TypeRegistry& r) { r.component<NetSession>("NetSession"); }

}  // namespace netsession
