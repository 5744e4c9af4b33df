#pragma once
// Camera: a view of the scene into the screen or a render target. A component, owned by its
// object. Looks along its transform's +z with +y up; x right, y up on screen.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/component.hpp"

namespace engine::render {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Rect viewport{0, 0, 1, 1};  // fraction of the target
  float depth = 0.0f;         // lower draws first
  CameraClear clear = CameraClear::Sky;
  Color background{0, 0, 0, 1};
  std::uint32_t cullingMask = ~0u;
  RenderTargetPtr target;  // null: the screen
  // Pixels of a target the camera makes for itself when enabled (whole numbers, both at least
  // 1; otherwise none is made). It replaces `target` unless that is already its own of this
  // size; a copy of the camera makes its own.
  Vec2 targetSize{0, 0};

  void onEnable() override;
  void onDisable() override;

  // Pixel size of the target (or the screen).
  int targetWidth() const;
  int targetHeight() const;
  // The viewport in pixels of the target.
  Rect pixelRect() const;
  // pixelRect width over height (1 when degenerate).
  float aspect() const;
  // World to camera space (camera at the origin, looking along +z).
  Mat4 view() const;
  Mat4 cameraToWorld() const;
  Mat4 projection() const;

  // Viewport x, y in 0..1 from the bottom-left; z = distance along forward.
  Vec3 worldToViewportPoint(const Vec3& world) const;
  // Pixels from the bottom-left of the target; z = distance along forward.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // z of the argument = distance along forward.
  Vec3 viewportToWorldPoint(const Vec3& viewportPoint) const;
  Vec3 screenToWorldPoint(const Vec3& screenPoint) const;
  // From the near plane away from the camera; orthographic rays run along forward.
  Ray viewportPointToRay(const Vec3& viewportPoint) const;
  Ray screenPointToRay(const Vec3& screenPoint) const;
  Vec3 screenToViewportPoint(const Vec3& screenPoint) const;
  Vec3 viewportToScreenPoint(const Vec3& viewportPoint) const;

  // First enabled camera on an active object tagged "MainCamera", in creation order; null if none.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> all();

 private:
  // The target made from targetSize; empty again in a copy.
  struct OwnTarget {
    RenderTargetPtr made;
    OwnTarget() = default;
    OwnTarget(const OwnTarget&) {}
    OwnTarget& operator=(const OwnTarget&) { return *this; }
  };

  float tanHalfFov() const;
  void makeOwnTarget();

  OwnTarget own_;
};

}  // namespace engine::render
