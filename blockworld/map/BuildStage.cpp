/*
 * Turns stage markers into world positions: BuildStage and RestStage share one helper that reads
 * their dummy object at each call, while StageDummy reads its own object.
 */
#include "blockworld/map/BuildStage.hpp"

#include "engine/scene/scene_object.hpp"

namespace {

engine::Vec3 WorldPosition(const engine::Ref<engine::SceneObject>& o) {
  const engine::SceneObject* p = o.get();
  return p != nullptr ? p->transform().position() : engine::Vec3::zero();
}

}  // namespace

engine::Vec3 BuildStage::GetPostion() const { return WorldPosition(m_gDummy); }

engine::Vec3 RestStage::GetPostion() const { return WorldPosition(m_gDummy); }

engine::Vec3 StageDummy::GetPostion() const { return object().transform().position(); }
