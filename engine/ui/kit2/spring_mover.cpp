#include "engine/ui/kit2/spring_mover.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/clip_panel.hpp"
#include "engine/ui/screen_conversion.hpp"

namespace engine::ui::kit2 {
namespace {
std::vector<SpringMover*>& activeList() {
  static std::vector<SpringMover*> list;
  return list;
}
constexpr float kSnapDistance = 0.001f;
}  // namespace

const std::vector<SpringMover*>& SpringMover::active() { return activeList(); }

void SpringMover::onEnable() {
  auto& list = activeList();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void SpringMover::onDisable() { std::erase(activeList(), this); }

SpringMover& SpringMover::begin(SceneObject& obj, const Vec3& target, float strength) {
  SpringMover* m = obj.getComponent<SpringMover>();
  if (!m) m = &obj.addComponent<SpringMover>();
  m->target = target;
  m->strength = strength;
  m->setEnabled(true);
  return *m;
}

void SpringMover::step(float dt) {
  if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
  const Vec3 before = transform().localPosition();
  const float t = 1.0f - std::exp(-std::max(strength, 0.0f) * dt);
  Vec3 next = before + (target - before) * t;
  const bool done = (target - next).magnitude() < kSnapDistance;
  if (done) next = target;
  ui::setLocalPosition(object(), next);
  if (ClipPanel* panel = object().getComponent<ClipPanel>()) {
    panel->clipOffset -= (next - before).xy();
  }
  if (done) {
    setEnabled(false);
    onFinished.invoke();
  }
}

}  // namespace engine::ui::kit2
