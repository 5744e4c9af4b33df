// Tweens on UI graphics: colour, alpha and image fill.
#include <memory>

#include "engine/tween/operations.hpp"
#include "engine/tween/property_tween.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"

namespace engine::tween {
namespace {

// A field of a graphic component behind a Ref: reads T{} and writes nothing once it is gone.
template <class T, class G>
TweenPtr graphicTween(const char* kind, G& graphic, T given, float duration, T (*get)(G&),
                      void (*set)(G&, const T&)) {
  // The lambdas capture this Ref and not the parameter, because they outlive the call and the
  // component may be destroyed while the tween still holds them.
  Ref<G> ref(&graphic);
  auto t = std::make_shared<PropertyTween<T>>(
      kind, duration, given,
      [ref, get] {
        G* g = ref.get();
        return g ? get(*g) : T{};
      },
      [ref, set](const T& v) {
        if (G* g = ref.get()) set(*g, v);
      });
  // Bound before launch, so the tween is already tied to its component when the system receives
  // it.
  t->bindComponent(graphic);
  return TweenSystem::launch(t);
}

float getAlpha(ui::Graphic& g) { return g.color.a; }
// Touches alpha alone and leaves red, green and blue to other writers. setColor replaces all four
// channels, so when a fade and a colour tween run on one graphic, whichever writes last in a frame
// decides the alpha.
void setAlpha(ui::Graphic& g, const float& a) { g.color.a = a; }
Color getColor(ui::Graphic& g) { return g.color; }
void setColor(ui::Graphic& g, const Color& c) { g.color = c; }
float getFill(ui::Image& i) { return i.fillAmount; }
void setFill(ui::Image& i, const float& v) { i.fillAmount = v; }

}  // namespace

TweenPtr fade(ui::Graphic& graphic, float alpha, float d) {
  return graphicTween<float, ui::Graphic>("fade", graphic, alpha, d, &getAlpha, &setAlpha);
}

TweenPtr color(ui::Graphic& graphic, const Color& to, float d) {
  return graphicTween<Color, ui::Graphic>("color", graphic, to, d, &getColor, &setColor);
}

TweenPtr fill(ui::Image& image, float to, float d) {
  return graphicTween<float, ui::Image>("fill", image, to, d, &getFill, &setFill);
}

}  // namespace engine::tween
