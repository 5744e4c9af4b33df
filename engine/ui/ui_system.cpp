/*
 * Lays out the root canvases, sorts them into draw order and hands input to the router.
 * layoutPass() rebuilds canvases_ from the active canvases on each call, and routeFrame() runs it
 * before routing. The current system is a global that each instance takes over and gives back.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "engine/ui/slider.hpp"

namespace engine::ui {
namespace {

UiSystem* gCurrent = nullptr;

// Works from parent to child, so a grid has placed its children before their own grids and sliders
// are updated. An inactive object ends the walk for its whole subtree.
void layoutControls(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  for (GridLayout* g : o.getComponents<GridLayout>()) {
    if (g->isActiveAndEnabled()) g->layout();
  }
  for (Slider* s : o.getComponents<Slider>()) {
    if (s->isActiveAndEnabled()) s->updateVisuals();
  }
  for (int i = 0; i < o.childCount(); ++i) {
    if (SceneObject* c = o.child(i)) layoutControls(*c);
  }
}

template <class F>
void guarded(Component& c, const char* step, F&& f) {
  if (SceneWorld* w = SceneWorld::current()) w->guard(c, step, f);
  else f();
}

}  // namespace

UiSystem::UiSystem() {
  if (gCurrent) log::warn("UiSystem: another UI system is current; this one takes over until it dies");
  previous_ = gCurrent;
  gCurrent = this;
}

UiSystem::~UiSystem() {
  // Restores the predecessor only while this system is current; destroying an older one leaves the
  // newer in place.
  if (gCurrent == this) gCurrent = previous_;
}

UiSystem* UiSystem::current() { return gCurrent; }

void UiSystem::routeFrame() {
  layoutPass();
  router_.routeFrame();
}

void UiSystem::layoutPass() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::active()) {
    if (c->isActiveAndEnabled() && !c->isDestroyed() && c->isRoot()) roots.push_back(c);
  }
  for (Canvas* c : roots) {
    // Each root gets its own guard call, which ties a failure to the canvas it came from.
    guarded(*c, "layout", [&] {
      c->layoutRoot();
      layoutControls(c->object());
    });
  }
  std::vector<const Canvas*> viewed;
  std::vector<const Canvas*> overlays;
  // A camera or world canvas without an event camera is sorted among the overlays, so the depth
  // comparison below never meets a null camera.
  for (Canvas* c : roots) (c->mode != RenderMode::Overlay && c->eventCamera() ? viewed : overlays).push_back(c);
  // Depth outranks sortingOrder: depth 0 with order 5 comes before depth 1 with order 0. Stable
  // sorting keeps ties in the order of Canvas::active().
  std::stable_sort(viewed.begin(), viewed.end(), [](const Canvas* a, const Canvas* b) {
    const float da = a->eventCamera()->depth;
    const float db = b->eventCamera()->depth;
    if (da != db) return da < db;
    return a->sortingOrder < b->sortingOrder;
  });
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  canvases_ = std::move(viewed);
  canvases_.insert(canvases_.end(), overlays.begin(), overlays.end());
}

void UiSystem::tweenPass(float scaledDelta, float unscaledDelta) {
  kit2::detail::stepAnimations(scaledDelta, unscaledDelta);
}

void UiSystem::guiPass() { gui_.beginPass(); }

}  // namespace engine::ui
