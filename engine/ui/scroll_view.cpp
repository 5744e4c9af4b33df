/*
 * Turns pointer drags and 0..1 positions into shifts of the content's anchoredPosition. Both paths
 * measure the content through contentBounds(), hand a shift to moveContent() and report through
 * notifyMoved(). The drag path then calls clampContent(), while setNormalizedPosition() clamps its
 * input instead.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/screen_conversion.hpp"

namespace engine::ui {

SceneObject* ScrollView::viewportObject() const {
  if (SceneObject* v = viewport.get()) return v;
  return &object();
}

// Takes the min and max over four transformed corners, because on a rotated content any corner can
// be the extreme one.
Rect ScrollView::contentBounds() const {
  SceneObject* c = content.get();
  SceneObject* v = viewportObject();
  if (!c || !c->rect()) return {};
  const Rect r = c->rect()->rect();
  const Vec3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0},
                           {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
  Vec2 lo(1e30f, 1e30f);
  Vec2 hi(-1e30f, -1e30f);
  for (const Vec3& p : corners) {
    const Vec2 q = v->transform().inverseTransformPoint(c->transform().transformPoint(p)).xy();
    lo = Vec2::min(lo, q);
    hi = Vec2::max(hi, q);
  }
  return Rect::minMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vec2 ScrollView::normalizedPosition() const {
  SceneObject* v = viewportObject();
  if (!content || !v->rect()) return {};
  const Rect view = v->rect()->rect();
  const Rect b = contentBounds();
  Vec2 out;
  const float extraX = b.width - view.width;
  const float extraY = b.height - view.height;
  out.x = extraX > 1e-4f ? math::clamp01((view.xMin() - b.xMin()) / extraX) : 0.0f;
  // Content 300 high in a view 100 high with yMin 0, held at the top, has b.yMin -200: 200 / 200
  // gives 1. The threshold avoids dividing by zero or by a negative overflow.
  out.y = extraY > 1e-4f ? math::clamp01((view.yMin() - b.yMin()) / extraY) : 0.0f;
  return out;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
  SceneObject* v = viewportObject();
  if (!content || !v->rect()) return;
  const Rect view = v->rect()->rect();
  const Rect b = contentBounds();
  Vec2 shift;
  const float extraX = b.width - view.width;
  const float extraY = b.height - view.height;
  // Inverts the formula of normalizedPosition(): p.x 0.5 with extraX 200 and view.xMin 0 puts the
  // content's left edge at -100.
  if (extraX > 1e-4f) shift.x = (view.xMin() - math::clamp01(p.x) * extraX) - b.xMin();
  if (extraY > 1e-4f) shift.y = (view.yMin() - math::clamp01(p.y) * extraY) - b.yMin();
  moveContent(shift);
  notifyMoved();
}

// Drags, clamping and setNormalizedPosition() all move the content here, so the axis switches bind
// them alike.
void ScrollView::moveContent(Vec2 d) {
  SceneObject* c = content.get();
  if (!c || !c->rect()) return;
  if (!horizontal) d.x = 0.0f;
  if (!vertical) d.y = 0.0f;
  if (d.x == 0.0f && d.y == 0.0f) return;
  c->rect()->setAnchoredPosition(c->rect()->anchoredPosition() + d);
}

void ScrollView::clampContent() {
  SceneObject* v = viewportObject();
  if (!content || !v->rect()) return;
  const Rect view = v->rect()->rect();
  const Rect b = contentBounds();
  auto axis = [](float cMin, float cMax, float vMin, float vMax, bool alignMax) {
    // Content larger than the view may not leave a gap at either end: cMin 10 against vMin 0
    // returns -10.
    if (cMax - cMin > vMax - vMin) {
      if (cMin > vMin) return vMin - cMin;
      if (cMax < vMax) return vMax - cMax;
      return 0.0f;
    }
    // Content that fits is pinned left on x and to the top on y.
    return alignMax ? vMax - cMax : vMin - cMin;
  };
  Vec2 shift(axis(b.xMin(), b.xMax(), view.xMin(), view.xMax(), false),
             axis(b.yMin(), b.yMax(), view.yMin(), view.yMax(), true));
  moveContent(shift);
}

void ScrollView::notifyMoved() {
  onValueChanged.invoke();
  positionListeners.invoke(normalizedPosition());
}

void ScrollView::onBeginDrag(const PointerEvent&) { dragging_ = true; }

void ScrollView::onDrag(const PointerEvent& e) {
  SceneObject* v = viewportObject();
  Vec2 now;
  Vec2 before;
  // Converting both points and subtracting gives the movement in viewport units, whatever the
  // canvas scale.
  if (!screenToLocal(*v, e.position, e.pressCamera, &now) ||
      !screenToLocal(*v, e.position - e.delta, e.pressCamera, &before)) {
    return;
  }
  // Taken before the move and compared after the clamp, so pushing against an edge notifies
  // nobody.
  const Vec2 startPos = normalizedPosition();
  const Rect startBounds = contentBounds();
  moveContent(now - before);
  clampContent();
  const Rect b = contentBounds();
  if (b.x != startBounds.x || b.y != startBounds.y || startPos != normalizedPosition()) notifyMoved();
}

void ScrollView::onEndDrag(const PointerEvent&) {
  dragging_ = false;
  onDragEnd.invoke();
}

}  // namespace engine::ui
