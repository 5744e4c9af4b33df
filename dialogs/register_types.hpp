#pragma once
// The game dialogs' scene types, registered by name for messages and scene data.

namespace engine {
class TypeRegistry;
}

namespace dialogs {

void registerTypes(engine::TypeRegistry& r);

}  // namespace dialogs
