#pragma once
// The block world's scene types, registered by name for scene data.

namespace engine {
class TypeRegistry;
}

namespace blockworld {

void registerTypes(engine::TypeRegistry& r);

}  // namespace blockworld
