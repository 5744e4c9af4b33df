#pragma once
// The authors' free cameras: the right button turns the camera, the middle button pans it, the
// wheel steps it forward and the arrows or WASD move it over the ground plane. ZREditCamera stops
// while a console line takes text and scales a mouse movement gently; ZRHeroEditCamera stops
// while any second-toolkit input field is selected and scales a movement by m_fPowerDelta.
// Scene components; the camera they move is the scene's. Main thread only.

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/kit2/text_input.hpp"

// The controls both cameras share.
class ZRFreeEditCamera : public engine::Component {
 public:
  float m_fSpeed = 75.0f;                         // degrees per second per unit of power
  float m_fWheeSpeed = 1.5f;                      // forward step per wheel notch
  float m_fKeySpeed = 10.0f;                      // units per second
  float m_fDagSpeedup = 10.0f;                    // sideways pan speed
  float m_fDagSpeedright = 20.0f;                 // vertical pan speed
  float m_fPowerDelta = 1.0f;                     // power per pixel; only ZRHeroEditCamera reads it
  engine::Vec3 m_vPrev;                           // last frame's mouse position, pixels
  bool m_bDrag = false;                           // turning (right button held)
  bool m_bDrag2 = false;                          // panning (middle button held)
  engine::Ref<engine::render::Camera> m_kCamera;  // the main camera when the scene sets none

  void onStart() override;
  void onUpdate() override;
  void onAppFocus(bool focused) override;

  // The camera moved: m_kCamera, else the main camera.
  engine::render::Camera* Target() const;

 protected:
  // The first frame's set-up: the pointer taken as it stands, no drag, the camera chosen.
  void Reset();
  virtual bool Blocked() const = 0;
  virtual float RotatePower(float fDist) const = 0;
  virtual float PanPower(float fDist) const = 0;
};

class ZREditCamera : public ZRFreeEditCamera {
 public:
  engine::Ref<engine::ui::kit2::TextInput> m_kInput;  // the scene's console line

  // min(dist / 800 + 0.5, 1), for turning and panning alike.
  static float Power(float fDist);

 protected:
  bool Blocked() const override;
  float RotatePower(float fDist) const override { return Power(fDist); }
  float PanPower(float fDist) const override { return Power(fDist); }
};

class ZRHeroEditCamera : public ZRFreeEditCamera {
 public:
  void onEnable() override;

 protected:
  bool Blocked() const override;
  float RotatePower(float fDist) const override { return fDist * m_fPowerDelta * 0.5f; }
  float PanPower(float fDist) const override { return fDist * m_fPowerDelta; }
};
