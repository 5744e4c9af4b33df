/*
 * Marks buildings that overlap the detector's trigger box. Loading gives the body its material and
 * fits the box; after that the trigger callbacks set the flag and the tint, both using BuildOf to
 * pick out buildings.
 */
#include "world/structures/ZRDetectBuild.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

void ZRDetectBuild::BodyCreate() {
  ZRUserBuild::BodyCreate();
  engine::SceneObject* body = m_gBody.get();
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (body == nullptr || resources == nullptr) return;
  if (auto* drawer = body->getComponent<engine::render::MeshDrawer>()) {
    // When the material is not found, the body keeps the one it has.
    if (auto material = resources->GetMaterial("DetectBuild")) drawer->setSharedMaterial(std::move(material));
  }
}

void ZRDetectBuild::OnLoadEnd() {
  ZRUserBuild::OnLoadEnd();
  m_bDetectd = false;
  if (auto* box = object().getComponent<engine::physics::BoxShape>()) {
    box->setCenter(m_vCenter);
    box->setSize(m_vSize);
  }
  // Set after the base load end, so this tag replaces one given there.
  SetTag("Hero");
}

ZRObject* ZRDetectBuild::BuildOf(engine::physics::Collider& other) {
  engine::SceneObject& o = other.object();
  // The tag is read from the collider's own object, while the world object may sit on a parent.
  if (o.tag() != "Build") return nullptr;
  return o.getComponentInParent<ZRObject>();
}

void ZRDetectBuild::onTriggerStay(engine::physics::Collider& other) {
  if (ZRObject* build = BuildOf(other)) {
    m_bDetectd = true;
    build->SetColor(engine::Color::red());
  }
}

void ZRDetectBuild::onTriggerExit(engine::physics::Collider& other) {
  if (ZRObject* build = BuildOf(other)) {
    // One building leaving clears the flag even if another is still inside; the next stay callback
    // for that one sets it again.
    m_bDetectd = false;
    build->SetColor(engine::Color::white());
  }
}
