/*
 * Walks up the object tree from a graphic to find its canvas, its faded color and whether a point
 * hits it.
 */
#include "engine/ui/graphic.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_conversion.hpp"

namespace engine::ui {

Canvas* Graphic::canvas() const {
  for (SceneObject* o = &object(); o; o = o->parent()) {
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Color Graphic::drawColor() const {
  Color c = color;
  // Starts at the graphic's own object, so a region there fades it too. Two regions at 0.5 turn
  // alpha 1 into 0.25.
  for (SceneObject* o = &object(); o; o = o->parent()) {
    for (Component* comp : o->components()) {
      if (!comp->enabled()) continue;
      if (auto* clip = dynamic_cast<ClipRegion*>(comp)) c.a *= clip->groupAlpha();
    }
  }
  return c;
}

bool Graphic::raycast(Vec2 screen, const render::Camera* cam) const {
  if (!containsScreenPoint(object(), screen, cam)) return false;
  // Starts at the parent, so a region on the graphic's own object does not clip it.
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    for (Component* comp : o->components()) {
      if (!comp->isActiveAndEnabled()) continue;
      if (auto* clip = dynamic_cast<ClipRegion*>(comp)) {
        if (!clip->clipContains(screen, cam)) return false;
      }
    }
  }
  return true;
}

bool Mask::clipContains(Vec2 screen, const render::Camera* cam) const {
  return containsScreenPoint(object(), screen, cam);
}

}  // namespace engine::ui
