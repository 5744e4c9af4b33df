#pragma once
// The operators' dashboard's scene types, registered by name for messages, routines and scene
// data. Only the tools program registers them.

namespace engine {
class TypeRegistry;
}

namespace tools {

void registerDashboardTypes(engine::TypeRegistry& r);

}  // namespace tools
