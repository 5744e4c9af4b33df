#pragma once
// The editor scene's small components: DetectEditChang, a trigger volume that hides its own
// renderer (material alpha 0) while another collider stays inside it and shows it again (alpha 1)
// when the collider leaves; and the camera components EditCamera, EditCameraFollow and
// EditCameraLink, which move nothing. Scene components owned by their objects; main thread only.

#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class DetectEditChang : public engine::Component {
 public:
  void onTriggerStay(engine::physics::Collider& other) override;
  void onTriggerExit(engine::physics::Collider& other) override;

 private:
  // The alpha of the own renderer's material colour; nothing without a renderer.
  void SetAlpha(float fAlpha);
};

class EditCamera : public engine::Component {
 public:
  void SetEditCamera() {}
};

class EditCameraFollow : public engine::Component {
 public:
  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_tTarget;
  engine::Ref<engine::render::Camera> m_Cam;

  void onUpdate() override { SetEditCamera(); }
  // Checks that the target and the camera are set; moves nothing.
  void SetEditCamera();
};

class EditCameraLink : public engine::Component {
 public:
  void SetEditCamera() {}
};
