#include "foundation/framework/ZRBehaviour.hpp"

#include "foundation/framework/ZRGlobal.hpp"

namespace ZRVexalLib {

void ZRBehaviour::onEnable() {
  g_bOnce = false;
  startRoutine("IRun");
}

void ZRBehaviour::onDisable() { g_bOnce = false; }

engine::Routine ZRBehaviour::IRun() {
  while (!g_bOnce) {
    if (ZRGlobal::g_bGameStart) g_bOnce = OnceRun();
    co_await engine::nextFrame();
  }
}

}  // namespace ZRVexalLib
