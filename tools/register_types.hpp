#pragma once
// The authoring tools' scene types (tool roots, developer switches and hooks, the developer test
// scenes' probes, the map authoring scene, the operators' dashboard and the small authoring
// aids), registered by name for messages, routines and scene data, and the services they offer
// the game's folders. Only the tools program (app/zrtools) registers them; the game registers
// none.

namespace engine {
class TypeRegistry;
}

namespace tools {

void registerTypes(engine::TypeRegistry& r);

}  // namespace tools
