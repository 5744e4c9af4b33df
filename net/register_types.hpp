#pragma once
// The server link's scene types, registered by name for messages and scene data.

namespace engine {
class TypeRegistry;
}

namespace net {

void registerTypes(engine::TypeRegistry& r);

}  // namespace net
