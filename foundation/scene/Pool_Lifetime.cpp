#include "foundation/scene/Pool_Lifetime.hpp"

#include <utility>

#include "foundation/media/ZRPlaySound.hpp"

void Pool_Lifetime::Begin(float fTime, CloseFunction cc) {
  m_fLifetime = fTime;
  CBFunc = std::move(cc);
  object().setActive(true);
  stopAllRoutines();
  startRoutine(IRun(), "IRun");
}

engine::Routine Pool_Lifetime::IRun() {
  co_await engine::nextFrame();
  if (ZRPlaySound* sound = object().getComponent<ZRPlaySound>()) sound->Play();
  // A lifetime of 0 still waits one frame, so the object is seen at least once.
  co_await engine::seconds(m_fLifetime);
  if (CBFunc) CBFunc(object());
  object().setActive(false);
}
