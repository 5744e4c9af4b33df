/*
 * Runs one tutorial step: each call on an active object marks it active, but only the first holds
 * the stage.
 */
#include "shell/ShowHelp.hpp"

#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"

bool ShowHelp::Show() {
  if (!object().activeInHierarchy()) return false;
  g_bActive = true;
  if (engine::SceneObject* visible = m_gVisible.get()) visible->setActive(true);
  if (m_bShowed) return false;
  m_bShowed = true;
  ZRGlobal::g_GameStop = m_bGameStop;
  return true;
}
