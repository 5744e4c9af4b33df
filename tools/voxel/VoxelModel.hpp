#pragma once
// The voxelisers' common steps: making a model hittable on one layer, and the colour a hit gives.

#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class SceneObject;
}

namespace VoxelModel {

// Every renderer of the target and its active descendants gets a mesh collider on its object
// (the mesh the drawer shows; a skinned mesh baked in its current pose) and the object moves to
// nLayer. An object that already has a mesh collider gets the mesh again instead of a second one.
void MakeHittable(engine::SceneObject& gTarget, int nLayer);
// The first hit from vStart along vDir on nLayer only, without length limit.
bool Cast(const engine::Vec3& vStart, const engine::Vec3& vDir, int nLayer, engine::physics::RayHit& hit);
// The texel ((int)(u * width), (int)(v * height)); green without a texture.
engine::Color Texel(const engine::render::Texture* kTexture, const engine::Vec2& uv);
// The colour of a hit: the texel at its uv when a texture is given, else the first material
// colour of the hit object's renderer; false (colour unchanged) when neither exists.
bool HitColor(const engine::physics::RayHit& hit, const engine::render::Texture* kTexture, engine::Color& kColor);

}  // namespace VoxelModel
