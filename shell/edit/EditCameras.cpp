/*
 * Fades an object's own renderer through its material colour, driven by trigger stay and exit
 * callbacks; an object lacking a renderer or a material is left alone.
 */
#include "shell/edit/EditCameras.hpp"

#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"

void DetectEditChang::onTriggerStay(engine::physics::Collider&) { SetAlpha(0.0f); }

void DetectEditChang::onTriggerExit(engine::physics::Collider&) { SetAlpha(1.0f); }

void DetectEditChang::SetAlpha(float fAlpha) {
  engine::render::Renderer* renderer = object().getComponent<engine::render::Renderer>();
  if (renderer == nullptr) return;
  const engine::render::MaterialPtr mat = renderer->material();
  if (!mat) return;
  // The colour is copied, changed and written back, so red, green and blue keep their values.
  engine::Color c = mat->color();
  c.a = fAlpha;
  mat->setColor(c);
}

void EditCameraFollow::SetEditCamera() {
  // Only the two references are checked; the camera follows nothing.
  if (!m_tTarget || !m_Cam) return;
}
