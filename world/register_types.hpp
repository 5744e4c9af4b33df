#pragma once
// The world objects' scene types, registered by name for messages, routines and scene data.

namespace engine {
class TypeRegistry;
}

namespace world {

void registerTypes(engine::TypeRegistry& r);

}  // namespace world
