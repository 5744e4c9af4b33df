/*
 * Each onEnable leaves the wait to the engine's timed destroy or a named delayed call, so nothing
 * here runs per frame.
 */
#include "world/effects/ZRDestroy.hpp"

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"

void ZRDestroy::onEnable() {
  if (!ZRGlobal::g_bGameStart) return;
  engine::destroy(&object(), time);
}

void ZRDestoryTarget::onEnable() {
  if (!ZRGlobal::g_bGameStart) return;
  if (engine::SceneObject* target = m_gTarget.get()) engine::destroy(target, time);
}

void ZRDisbale::onEnable() {
  cancelCalls("Close");
  callLater([this] { Close(); }, time, "Close");
}

void ZRDisbale::Close() { object().setActive(false); }
