/*
 * Forwards to the current runtime's device, or does nothing without one. Cancel ignores the global
 * switch, so a running vibration can be stopped after switching off.
 */
#include "foundation/media/ZRVibration.hpp"

#include "engine/platform/device.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/framework/ZRGlobal.hpp"

void ZRVibration::Vibrate(std::int64_t milliseconds) {
  if (!ZRGlobal::g_bVibration) return;
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) rt->device().vibrate(milliseconds);
}

void ZRVibration::Cancel() {
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) rt->device().cancelVibration();
}
