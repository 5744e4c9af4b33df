// ZRMath's pointer and canvas conversions.

#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_conversion.hpp"
#include "foundation/lib/ZRMath.hpp"

namespace ZRVexalLib {

namespace {

// The slot is built on first use, so SetMainCanvas works however early it is called, regardless of
// static initialisation order.
engine::Ref<engine::ui::Canvas>& MainCanvasSlot() {
  static engine::Ref<engine::ui::Canvas> canvas;
  return canvas;
}

}  // namespace

// The canvas counts from its centre and the screen from its corner, so half the screen is added:
// on 1920 x 1080, (0, 0) becomes (960, 540).
engine::Vec3 ZRMath::ConvertMousePos(const engine::Vec3& vPos) {
  return {vPos.x + static_cast<float>(engine::render::Screen::width()) * 0.5f,
          vPos.y + static_cast<float>(engine::render::Screen::height()) * 0.5f, 0.0f};
}

engine::Vec3 ZRMath::ConvertMousePos(const engine::SceneObject& gObject) {
  return ConvertMousePos(gObject.transform().localPosition());
}

engine::Vec3 ZRMath::ConvertByMousePos(const engine::Vec3&) {
  const engine::Vec3 pointer = engine::input::Input::mousePosition();
  engine::ui::Canvas* canvas = GetMainCanvas();
  // Subtracting the same halves undoes ConvertMousePos: on 1920 x 1080 a pointer at (1000, 600)
  // gives (40, 60).
  if (canvas == nullptr) {
    return {pointer.x - static_cast<float>(engine::render::Screen::width()) * 0.5f,
            pointer.y - static_cast<float>(engine::render::Screen::height()) * 0.5f, 0.0f};
  }
  engine::Vec2 local;
  // local is read only after a successful conversion; a miss returns before it is used.
  if (!engine::ui::screenToLocal(canvas->object(), {pointer.x, pointer.y}, canvas->eventCamera(), &local)) {
    return {};
  }
  return {local.x, local.y, 0.0f};
}

void ZRMath::SetMainCanvas(engine::ui::Canvas* canvas) { MainCanvasSlot() = engine::Ref<engine::ui::Canvas>(canvas); }

engine::ui::Canvas* ZRMath::GetMainCanvas() { return MainCanvasSlot().get(); }

}  // namespace ZRVexalLib
