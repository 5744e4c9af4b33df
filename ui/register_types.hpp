#pragma once
// The UI framework's scene types, registered by name for messages, routines and scene data, and
// the services it offers the folders below it (the toast, the tip, the overlay target).

namespace engine {
class TypeRegistry;
}

namespace ui {

void registerTypes(engine::TypeRegistry& r);

}  // namespace ui
