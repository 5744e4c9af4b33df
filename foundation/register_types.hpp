#pragma once
// The foundation's scene types, registered by name for messages, routines and scene data.

namespace engine {
class TypeRegistry;
}

namespace foundation {

void registerTypes(engine::TypeRegistry& r);

}  // namespace foundation
