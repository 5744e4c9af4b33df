/*
 * Keeps a value in range and maps it to and from a position along the slider's rectangle. A
 * pointer goes through setFromPointer() and setNormalizedValue() to setValue(), which constrains,
 * redraws and then notifies. The visuals are derived from value on each update, so they can be
 * refreshed at any time.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/screen_conversion.hpp"

namespace engine::ui {

// Accepts min above max by ordering the two first; NaN becomes min, since a clamp's comparisons
// can't catch it.
float Slider::constrain(float v) const {
  if (std::isnan(v)) v = min;
  const float lo = std::min(min, max);
  const float hi = std::max(min, max);
  v = math::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValueWithoutNotify(float v) {
  value = constrain(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  const float before = value;
  setValueWithoutNotify(v);
  // Compares the constrained result: with wholeNumbers, going from 3 to 3.2 rounds back to 3 and
  // notifies nobody.
  if (value == before) return;
  invokeWithArg(onValueChanged, Arg(value));
  valueListeners.invoke(value);
}

float Slider::normalizedValue() const {
  if (std::fabs(max - min) < 1e-12f) return 0.0f;
  // Also works for a reversed range: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return math::clamp01((constrain(value) - min) / (max - min));
}

void Slider::setNormalizedValue(float t) { setValue(min + (max - min) * math::clamp01(t)); }

void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool reverse =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  // The fill spans a to b: t 0.25 covers 0 to 0.25, or 0.75 to 1 when reversed, with the handle at
  // 0.75.
  const float a = reverse ? 1.0f - t : 0.0f;
  const float b = reverse ? 1.0f : t;
  if (SceneObject* f = fill.get()) {
    Image* img = f->getComponent<Image>();
    if (img && img->type == ImageType::Filled) {
      img->fillAmount = t;
    } else if (UiRect* r = f->rect()) {
      if (vertical) r->setAnchors({0.0f, a}, {1.0f, b});
      else r->setAnchors({a, 0.0f}, {b, 1.0f});
    }
  }
  if (SceneObject* h = handle.get()) {
    if (UiRect* r = h->rect()) {
      const float p = reverse ? 1.0f - t : t;
      if (vertical) r->setAnchors({0.0f, p}, {1.0f, p});
      else r->setAnchors({p, 0.0f}, {p, 1.0f});
    }
  }
}

void Slider::setFromPointer(const PointerEvent& e) {
  if (!interactable) return;
  const UiRect* r = object().rect();
  Vec2 local;
  if (!r || !screenToLocal(object(), e.position, e.pressCamera, &local)) return;
  const Rect box = r->rect();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const float extent = vertical ? box.height : box.width;
  if (extent <= 0.0f) return;
  // With box.x -100, width 200 and local.x 50, t is 0.75, which RightToLeft turns into 0.25.
  // Points past the ends are clamped by setNormalizedValue().
  float t = vertical ? (local.y - box.y) / extent : (local.x - box.x) / extent;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) { setFromPointer(e); }
void Slider::onDrag(const PointerEvent& e) { setFromPointer(e); }

}  // namespace engine::ui
