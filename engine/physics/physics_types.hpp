#pragma once
// Registration of the physics components.

namespace engine {
class TypeRegistry;
}

namespace engine::physics {

// Registers Collider, BoxShape, SphereShape, MeshShape and RigidBody as "engine.physics.<Type>"
// with their plain fields, and the ForceMode enumeration. Meshes are set in code.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine::physics
