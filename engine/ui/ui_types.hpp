#pragma once
// Registration of the UI components, enumerations and structs as "engine.ui.<Type>" (the second
// toolkit's as "engine.ui.kit2.<Type>").

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

void registerUiTypes(TypeRegistry& registry);

}  // namespace engine::ui
