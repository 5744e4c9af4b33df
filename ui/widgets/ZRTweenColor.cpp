/*
 * Measures game time since the start of the pass and maps it to a share of the way between the two
 * colours. Begin arms the timer, and onUpdate plays a frame while the running flag is set.
 */
#include "ui/widgets/ZRTweenColor.hpp"

#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"

void ZRTweenColor::onStart() {
  if (PlayOnAwke) Begin();
}

void ZRTweenColor::onUpdate() {
  if (m_bflag) Play();
}

void ZRTweenColor::Begin() {
  m_Timer = engine::Time::now();
  m_bflag = true;
}

void ZRTweenColor::Play() {
  const float now = engine::Time::now();
  const float e = now - m_Timer;
  if (e >= LifeTime) {
    switch (Play_Type) {
      case Style::Once:
        m_bflag = false;
        return;
      case Style::Loop:
        m_Timer = now;
        break;
      case Style::PingPong:
        m_bPingflag = !m_bPingflag;
        m_Timer = now;
        break;
    }
  }
  // A zero LifeTime would divide by zero, so it counts as a finished pass; 0.5 s into a 2 s pass
  // gives 0.25.
  float a = LifeTime > 0.0f ? e / LifeTime : 1.0f;
  if (Play_Type == Style::PingPong && m_bPingflag) a = 1.0f - a;
  if (engine::ui::Graphic* graphic = object().getComponent<engine::ui::Graphic>()) {
    graphic->color = engine::Color::lerp(From, To, engine::math::clamp01(a));
  }
}
