#pragma once
// The small authoring aids' scene types (effect retiming, the colour picker, the stopwatch),
// registered by name for messages and scene data. Only the tools program registers them.

namespace engine {
class TypeRegistry;
}

namespace tools {

void registerAidTypes(engine::TypeRegistry& r);

}  // namespace tools
