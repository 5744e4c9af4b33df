/*
 * Starts camera flights by adding a MoveObject to the main camera's object and filling in its
 * target and options. Start is Add with the ship camera held, plus the hub's flag.
 */
#include "shell/galaxy/GalaxyFlight.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "shell/Game_App.hpp"
#include "shell/movers/MoveObject.hpp"

MoveObject* GalaxyFlight::Add(engine::SceneObject* gEnd, bool bHeroStop) {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (camera == nullptr || gEnd == nullptr) {
    engine::log::warn(std::string("GalaxyFlight: no ") + (camera == nullptr ? "main camera" : "anchor") +
                      " to fly; the camera stays where it is");
    return nullptr;
  }
  MoveObject& move = camera->object().addComponent<MoveObject>();
  move.m_gEndObject = engine::Ref<engine::SceneObject>(gEnd);
  move.m_fLifetime = kLifetime;
  move.m_bLookTarget = false;
  move.m_bHeroStop = bHeroStop;
  return &move;
}

MoveObject* GalaxyFlight::Start(engine::SceneObject* gEnd) {
  MoveObject* move = Add(gEnd, true);
  if (move == nullptr) return nullptr;
  // Set only after a mover exists: a flight that could not start leaves the flag as it was.
  if (Game_App* app = Game_App::instance()) app->g_bMoveGalaxy(true);
  return move;
}
