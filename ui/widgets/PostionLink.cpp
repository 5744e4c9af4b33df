/*
 * Resolves the followed object once at start and copies its transform in the fixed update.
 */
#include "ui/widgets/PostionLink.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/framework/ZRGlobal.hpp"

void PostionLink::onStart() {
  // A name that is set replaces the reference assigned beforehand.
  if (!GlobalValue.empty()) m_LinkPostion = ZRGlobal::FindObject(GlobalValue);
}

void PostionLink::onFixedUpdate() {
  engine::SceneObject* link = m_LinkPostion.get();
  if (link == nullptr) return;
  transform().setLocalPosition(link->transform().position());
  if (m_bRotate) transform().setRotation(link->transform().rotation());
}
