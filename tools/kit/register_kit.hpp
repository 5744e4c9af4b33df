#pragma once
// The asset scenes' types (the icon photographer, the block atlas and their small companions),
// registered by name for messages and scene data. Only the tools program registers them.

namespace engine {
class TypeRegistry;
}

namespace tools {

void registerKitTypes(engine::TypeRegistry& r);

}  // namespace tools
