#pragma once
// The tutorial's scene types and the slots they fill, registered with the shell's.

namespace engine {
class TypeRegistry;
}

namespace shell {

// The steps, the help bubble and the closing script; the condition switches' and the tip
// banner's links to them.
void registerTutorialSteps(engine::TypeRegistry& r);
// The tutorial stages' scene scripts.
void registerTutorialScripts(engine::TypeRegistry& r);

}  // namespace shell
