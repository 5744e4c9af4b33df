#pragma once
// The computer opponents' scene types, registered by name for messages and scene data.

namespace engine {
class TypeRegistry;
}

namespace opponents {

void registerTypes(engine::TypeRegistry& r);

}  // namespace opponents
