#pragma once
// Add-ons of the second toolkit's tweens on the same object: TweenClose deactivates the object
// when its tween finishes; ActiveTweenRun slides a position tween in on each enable (always from
// the tween's first from/to) and back on each disable. Components owned by their scene objects;
// main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class TweenClose : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  void onWake() override;
  void Close();
};

class ActiveTweenRun : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  static constexpr float kDuration = 1.0f;

  bool bflag = false;  // m_vStart and m_vEnd hold the tween's first from and to
  engine::Vec3 m_vStart;
  engine::Vec3 m_vEnd;

  void onEnable() override;
  void onDisable() override;
};
