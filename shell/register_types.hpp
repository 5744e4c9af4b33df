#pragma once
// The game shell's scene types, registered by name for messages, routines and scene data.

namespace engine {
class TypeRegistry;
}

namespace shell {

void registerTypes(engine::TypeRegistry& r);

}  // namespace shell
