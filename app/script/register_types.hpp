#pragma once
// The script runner's component types.

namespace engine {
class TypeRegistry;
}

namespace script {

void registerTypes(engine::TypeRegistry& r);

}  // namespace script
