#pragma once
// The network session's component types.

namespace engine {
class TypeRegistry;
}

namespace netsession {

void registerTypes(engine::TypeRegistry& r);

}  // namespace netsession
