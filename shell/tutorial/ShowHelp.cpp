#include "shell/tutorial/ShowHelp.hpp"

#include "engine/scene/scene_object.hpp"

bool ShowHelp::Show() {
  if (!object().activeInHierarchy()) return false;
  if (engine::SceneObject* visible = m_gVisible.get()) visible->setActive(true);
  if (m_bShowed) return false;
  m_bShowed = true;
  return true;
}
