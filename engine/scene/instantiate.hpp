#pragma once
// Deep copies of scene objects.

#include "engine/scene/ref.hpp"

namespace engine {

class SceneObject;

// Copies names (the root keeps its name), tags, layers, active flags, transforms, rectangles and
// components (through their copy constructors). Registered Ref fields (and call-list targets)
// pointing inside the source subtree are remapped to the copy; others are kept. The copy is
// parented (keepWorldPose = false places it by its local values), then, when active, a creation
// pass wakes and enables it, all before this returns. Returns an empty Ref for a null or
// destroyed source. Components without a copy constructor, or registered noClone(), are skipped
// with a warning.
Ref<SceneObject> instantiate(const SceneObject* source, SceneObject* parent = nullptr,
                             bool keepWorldPose = false);

// The same copy made detached (see SceneObject::isDetached): under parent when it is a detached
// object, else as a detached root. Nothing wakes. Templates hold their prototypes this way.
Ref<SceneObject> instantiateDetached(const SceneObject* source, SceneObject* parent = nullptr);

}  // namespace engine
