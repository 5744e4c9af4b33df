#pragma once
// The gameplay cameras. ZRCamera, on the player ship, turns the main camera to a marker on the
// ship and pulls it back towards an anchor once it trails 12 units or more. ZRCamManger chases
// the player ship from behind at a fixed world height. CameraMoving glides the lobby camera
// along a path of marker objects and remembers in the "LOBBY" preference where it got to.
// ZRLightFocus makes the terrain's light point follow a named object instead of the ship.
//
// Components owned by their scene objects. Main thread only.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRBehaviour.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class ZRCamera : public ZRVexalLib::ZRBehaviour {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gLookAt;  // marker the camera looks at
  engine::Ref<engine::SceneObject> m_gCamPos;  // camera anchor
  float m_fSpeed = 10.0f;
  float m_fMinDist = 12.0f;

  bool OnceRun() override { return ZRBehaviour::OnceRun(); }
  void onFixedUpdate() override;
  // Beyond m_fMinDist from the anchor the camera closes 1 - e^(-dt x m_fSpeed) of the way.
  void CheckDist();
};

class ZRCamManger : public ZRSingleton<ZRCamManger> {
 public:
  // Fields, in declared order.
  int m_Type = 0;  // 0 follows; anything else holds still
  engine::Ref<engine::SceneObject> m_gMain;
  float m_followSpeed = 10.0f;
  float m_followRotate = 1.0f;
  float m_fHeight = 4.0f;    // world height of the chase base point
  float m_fmindist = 3.0f;   // how far behind the ship the base point lies
  float m_fDist = 10.0f;     // how far from the base point towards the ship the camera sits

  void SetType(int ntype) { m_Type = ntype; }
  engine::SceneObject* GetObject() const { return m_gMain.get(); }
  void onStart() override;
  void onUpdate() override;
  void Follow();
};

class CameraMoving : public ZRSingleton<CameraMoving> {
 public:
  static constexpr const char* kPrefKey = "LOBBY";
  static constexpr int kFirstPoint = 35;
  static constexpr float kNextDist = 50.0f;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_Camera;
  float m_fSpeed = 1.0f;
  engine::Vec3 m_vPos;
  engine::Vec3 m_vEnd;
  engine::Quat m_qNow;
  engine::Quat m_qEnd;
  engine::Ref<engine::SceneObject> m_tCamPath;  // children in order are the path points
  int m_nCount = 0;  // index of the next path point
  bool m_bStart = false;

  void onStart() override;
  void onFixedUpdate() override;
  void Begin();
  void GetNext();
  engine::Vec3 GetPos() const { return m_vPos; }

 private:
  int PointCount() const;
  engine::Transform* Point(int n) const;
};

class ZRLightFocus : public engine::Component {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gTarget;
  std::string m_szTarget;  // looked up each frame until found

  void onStart() override;
  void onUpdate() override;
  void onDisable() override;
};
