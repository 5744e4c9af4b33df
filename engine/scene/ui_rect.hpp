#pragma once
// UiRect: the layout rectangle of a UI object, placed inside its parent's rectangle by anchors.
// Owned by its SceneObject (made with `ui = true` or on its first UI component), freed with it.
//
// With parent rectangle P (min at -parentPivot ⊙ parentSize; zero size when the parent has no
// rectangle): size = P.size ⊙ (anchorMax - anchorMin) + sizeDelta;
// local xy = P.min + P.size ⊙ lerp(anchorMin, anchorMax, pivot) + anchoredPosition;
// own rect min = -pivot ⊙ size. Setters write the object's local x and y (z is kept) and re-place
// the child rectangles.

#include "engine/core/math.hpp"

namespace engine {

class SceneObject;

class UiRect {
 public:
  explicit UiRect(SceneObject& owner) : object_(&owner) {}
  UiRect(const UiRect&) = delete;
  UiRect& operator=(const UiRect&) = delete;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);
  // Copies the five values from another rectangle and re-places.
  void copyFrom(const UiRect& other);

  // Local rectangle: min = -pivot ⊙ size.
  Rect rect() const;
  Vec2 size() const;
  // Sets sizeDelta so that size() == s under the current parent.
  void setSize(Vec2 s);
  // The parent's rectangle in the parent's local space (zero rect when it has none).
  Rect parentRect() const;
  // Local xy the formula gives; applyLayout() writes it into the transform.
  Vec2 layoutPosition() const;
  // Re-places this rectangle and every UI descendant.
  void applyLayout();

 private:
  SceneObject* object_;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
