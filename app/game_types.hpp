#pragma once
// The game's scene types, every folder's registration in dependency order: what zrgame registers
// and what the tools program registers beneath its own types.

namespace engine {
class TypeRegistry;
}

namespace app {

void registerGameTypes(engine::TypeRegistry& r);

}  // namespace app
