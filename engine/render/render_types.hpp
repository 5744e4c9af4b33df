#pragma once
// Registration of the render components, enumerations and module structs.

namespace engine {
class TypeRegistry;
}

namespace engine::render {

// Registers every render component as "engine.render.<Type>" with its plain fields (resource
// handles such as meshes and materials are set in code or by templates, not read here).
void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine::render
