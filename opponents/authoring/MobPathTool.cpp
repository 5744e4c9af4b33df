/*
 * Starts a test flight from two templates. OnClick rescales the path template before copying it,
 * so the copy already has the new duration, and loads the ship before the path starts to play. The
 * path is optional: without one the drone copy is still loaded and returned.
 */
#include "opponents/authoring/MobPathTool.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/ui/gui.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

constexpr const char* kTestShip = "NPC_S_1_1";

}  // namespace

void MobPathTool::onToolGui() {
  if (engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "Click")) OnClick();
}

ZRAirObject* MobPathTool::OnClick() {
  // With an fSpeed of 2, an 8 s path plays in 4 s after the first press and in 2 s after the
  // second; zero or a negative value leaves the duration alone.
  engine::SceneObject* pathTemplate = m_kPath.get();
  engine::tween::PathTween* templatePath =
      pathTemplate != nullptr ? pathTemplate->getComponent<engine::tween::PathTween>() : nullptr;
  // The template itself changes, so each press divides again.
  if (templatePath != nullptr && fSpeed > 0.0f) templatePath->duration /= fSpeed;
  ZRAirObject* droneTemplate = m_gDrone.get();
  if (droneTemplate == nullptr) {
    engine::log::warn("MobPathTool: no drone template");
    return nullptr;
  }
  engine::Ref<engine::SceneObject> drone = engine::instantiate(&droneTemplate->object());
  engine::Ref<engine::SceneObject> path =
      pathTemplate != nullptr ? engine::instantiate(pathTemplate) : engine::Ref<engine::SceneObject>();
  ZRAirObject* air = drone ? drone->getComponent<ZRAirObject>() : nullptr;
  if (air == nullptr) return nullptr;
  air->Load(kTestShip);
  if (path) {
    // With the slot empty the path copy still plays, but no link is added.
    if (g_kServices.AddPositionLink) g_kServices.AddPositionLink(*drone, *path, true);
    if (auto* tween = path->getComponent<engine::tween::PathTween>()) tween->play();
  }
  return air;
}
