#pragma once
// ZRHitEffect: the red flash and camera shake when the player's ship is hit. Begin shows the
// overlay with an alpha that grows as the ship weakens (1 - its HP fraction) and fades it out
// linearly over m_fLifetime seconds; for the first 0.4 s the main camera jitters by up to
// m_fPower each frame (camera followers pull it back). A second Begin restarts the flash at the
// new strength. A one-of-a-kind component of the play scene; main thread only.

#include <functional>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
namespace ui {
class TextureImage;
}
}  // namespace engine

class ZRHitEffect : public ZRSingleton<ZRHitEffect> {
 public:
  // What the flash asks of the UI. Installed by ZRTweenColor (ui); empty: no colour tween runs.
  struct Services {
    // Restarts the colour tween found under the overlay from its start colour.
    ZRSlot<void(engine::SceneObject& overlay), "ZRHitEffect::BeginTweenColor", "ZRTweenColor"> BeginTweenColor;
  };
  static inline Services g_kServices;

  // Seconds of the flash during which the camera shakes.
  static constexpr float kShakeTime = 0.4f;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_bvisible;  // the flash overlay
  engine::Ref<engine::ui::TextureImage> m_kHitImage;  // its raw image
  float m_fLifetime = 5.0f;  // flash length, seconds
  float m_fPower = 0.1f;  // shake radius
  engine::Color m_kColor{1.0f, 0.0f, 0.0f, 1.0f};  // the image's tint; white and clear from the start on

  void onStart() override;
  // The overlay starts hidden.
  void onEnable() override;

  void Begin();
  // The flash, from alpha a0 down to 0 over m_fLifetime; the overlay hides at the end.
  engine::Routine IFlash(float a0);
};
