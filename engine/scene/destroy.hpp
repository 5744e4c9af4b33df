#pragma once
// Destruction of scene objects and components, through the current SceneWorld.
// destroy marks the target at once: every Ref to it (and to its subtree) reads empty, it leaves its
// parent's child list and every query, its routines stop and its delayed calls are cancelled.
// The disable and destroy steps run at the end of the frame (pre-order), then memory is freed.

namespace engine {

class SceneObject;
class Component;

// delay > 0: a timer in game time that survives deactivation; the mark happens when it runs out.
void destroy(SceneObject* object, float delay = 0.0f);
void destroy(Component* component, float delay = 0.0f);
// Runs the component's disable and destroy steps at once; memory at the frame's end.
void destroyNow(Component* component);

}  // namespace engine
