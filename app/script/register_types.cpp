/*
 * Registers the runner's component type in RunScript's setup, before the Game scene adds one.
 */
#include "app/script/register_types.hpp"

#include "app/script/ScriptRunner.hpp"
#include "engine/scene/type_registry.hpp"

namespace script {

void registerTypes(engine::TypeRegistry& r) { r.component<ScriptRunner>("ScriptRunner"); }

}  // namespace script
