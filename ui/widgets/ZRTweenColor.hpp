#pragma once
// ZRTweenColor: tweens the colour of the UI graphic on its object from From to To over LifeTime
// seconds of game time, once, looped, or back and forth. A scene component; main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class ZRTweenColor : public engine::Component {
 public:
  enum class Style : int { Once = 0, Loop = 1, PingPong = 2 };

  // Fields, in declared order.
  Style Play_Type = Style::Once;
  float LifeTime = 1.0f;  // seconds of one pass
  engine::Color From = engine::Color::white();
  engine::Color To = engine::Color::white();
  bool PlayOnAwke = false;  // begin when the component starts
  float m_Timer = 0.0f;     // start time of the pass
  bool m_bflag = false;     // running
  bool m_bPingflag = false; // PingPong is on its way back

  void onStart() override;
  void onUpdate() override;
  void Begin();
  // One frame of the tween.
  void Play();
};
