#pragma once

namespace engine {
class TypeRegistry;
}

namespace sandbox {

// The sandbox's components.
void registerTypes(engine::TypeRegistry& r);

}  // namespace sandbox
