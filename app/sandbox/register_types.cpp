/*
 * Adds the sandbox's components to the caller's type registry, under string names that renaming a
 * class leaves unchanged.
 */
#include "app/sandbox/register_types.hpp"

#include "app/sandbox/LocalServer.hpp"
#include "app/sandbox/SandboxStage.hpp"
#include "engine/scene/type_registry.hpp"

namespace sandbox {

void registerTypes(engine::TypeRegistry& r) {
  r.component<LocalServer>("LocalServer");
  r.component<SandboxStage>("SandboxStage");
}

}  // namespace sandbox
