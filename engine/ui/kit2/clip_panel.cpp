#include "engine/ui/kit2/clip_panel.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/screen_conversion.hpp"

namespace engine::ui::kit2 {

Rect ClipPanel::clipRect() const {
  return Rect(clipRegion.x + clipOffset.x - clipRegion.z * 0.5f,
              clipRegion.y + clipOffset.y - clipRegion.w * 0.5f, clipRegion.z, clipRegion.w);
}

bool ClipPanel::clipContains(Vec2 screen, const render::Camera* cam) const {
  if (!clips()) return true;
  Vec2 local;
  if (!ui::screenToLocal(object(), screen, cam, &local)) return false;
  return clipRect().contains(local);
}

}  // namespace engine::ui::kit2
