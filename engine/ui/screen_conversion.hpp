#pragma once
// Conversions between screen pixels (bottom-left origin) and UI rectangles. cam null: an overlay
// canvas, where pixels are world units in the canvas plane. With a camera (camera and world
// canvases) the camera's ray through the point meets the rectangle's plane; a miss (parallel or
// behind) answers false and the caller ignores the event.

#include "engine/core/math.hpp"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
}  // namespace engine

namespace engine::ui {

// Where the screen point meets the plane of rectObj (its transform's xy plane), in world space.
bool screenToWorldInRect(const SceneObject& rectObj, Vec2 screen, const render::Camera* cam,
                         Vec3* world);
// The same point in rectObj's local space (its rect() coordinates).
bool screenToLocal(const SceneObject& rectObj, Vec2 screen, const render::Camera* cam, Vec2* local);
// Inside rectObj's rectangle (min edge included, max edge excluded); false without a rectangle.
bool containsScreenPoint(const SceneObject& rectObj, Vec2 screen, const render::Camera* cam);
// A world point on screen: its xy for overlays, the camera's projection otherwise.
Vec2 worldToScreen(const Vec3& world, const render::Camera* cam);
// The centre of rectObj's rectangle (or its position without one) on screen.
Vec2 rectCenterOnScreen(const SceneObject& rectObj, const render::Camera* cam);
// The camera events on rectObj are seen through: its canvas's event camera, Camera::main() for
// objects outside any canvas.
render::Camera* eventCameraFor(const SceneObject& obj);
// Sets local xy (and z) of obj; on a UI object through anchoredPosition, so layout keeps it.
void setLocalPosition(SceneObject& obj, const Vec3& local);

}  // namespace engine::ui
