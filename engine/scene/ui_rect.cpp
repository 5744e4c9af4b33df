/*
 * Places UI rectangles relative to their parents. Only the five layout values are stored; sizes
 * and rectangles are worked out on demand from the parent. Each setter stores its value first and
 * then calls applyLayout(), which writes the resulting position into the transform and repeats
 * this for child rectangles.
 */
#include "engine/scene/ui_rect.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine {

void UiRect::setAnchorMin(Vec2 v) {
  anchorMin_ = v;
  applyLayout();
}

void UiRect::setAnchorMax(Vec2 v) {
  anchorMax_ = v;
  applyLayout();
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  applyLayout();
}

void UiRect::setPivot(Vec2 v) {
  pivot_ = v;
  applyLayout();
}

void UiRect::setAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  applyLayout();
}

void UiRect::setSizeDelta(Vec2 v) {
  sizeDelta_ = v;
  applyLayout();
}

void UiRect::copyFrom(const UiRect& other) {
  anchorMin_ = other.anchorMin_;
  anchorMax_ = other.anchorMax_;
  pivot_ = other.pivot_;
  anchoredPosition_ = other.anchoredPosition_;
  sizeDelta_ = other.sizeDelta_;
  applyLayout();
}

Rect UiRect::parentRect() const {
  SceneObject* p = object_->parent();
  if (!p || !p->rect()) return Rect{};
  return p->rect()->rect();
}

Vec2 UiRect::size() const {
  Rect parent = parentRect();
  return Vec2::scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect UiRect::rect() const {
  Vec2 s = size();
  return Rect(-Vec2::scale(pivot_, s), s);
}

void UiRect::setSize(Vec2 s) {
  // With a parent 200 wide and anchors 0 to 1, asking for 150 stores a sizeDelta of -50.
  Rect parent = parentRect();
  setSizeDelta(s - Vec2::scale(parent.size(), anchorMax_ - anchorMin_));
}

Vec2 UiRect::layoutPosition() const {
  Rect parent = parentRect();
  // In x, anchors 0 to 1 with pivot 0.25 give 0.25; a centred parent 200 wide then yields -100 +
  // 50 = -50 before the offset.
  Vec2 anchor(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
  return parent.min() + Vec2::scale(parent.size(), anchor) + anchoredPosition_;
}

void UiRect::applyLayout() {
  Transform& t = object_->transform();
  Vec2 xy = layoutPosition();
  Vec3 p = t.localPosition();
  t.setLocalPosition({xy.x, xy.y, p.z});
  for (int i = 0; i < object_->childCount(); ++i) {
    SceneObject* c = object_->child(i);
    // Stopping at a child without a rectangle loses nothing: objects below it see a zero parent
    // rectangle.
    if (c && c->rect()) c->rect()->applyLayout();
  }
}

}  // namespace engine
