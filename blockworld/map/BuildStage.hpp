#pragma once
// The markers that stage layouts place on a face: building slots (BuildStage), rest stations of
// stage structures (RestStage), player building slots (UserBuildStage) and a stage marker
// (StageDummy). Scene components; their objects are the scene's.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

// A building slot: the structure manager stores the id of the structure on it (1 while
// reserved, 0 when free).
class BuildStage : public engine::Component {
 public:
  int m_nBuildID = 0;
  engine::Ref<engine::SceneObject> m_gDummy;
  // The dummy's world position; zero without one.
  engine::Vec3 GetPostion() const;
};

// A rest station; free again whenever it is enabled.
class RestStage : public engine::Component {
 public:
  int m_nUserID = 0;
  engine::Ref<engine::SceneObject> m_gDummy;
  void onEnable() override { m_nUserID = 0; }
  engine::Vec3 GetPostion() const;
};

class UserBuildStage : public engine::Component {
 public:
  int m_nID = 0;
  void onEnable() override { m_nID = 0; }
};

class StageDummy : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gStage;
  bool m_bCheck = false;
  // Its own world position.
  engine::Vec3 GetPostion() const;
};
