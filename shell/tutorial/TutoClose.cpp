#include "shell/tutorial/TutoClose.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "ui/widgets/ZRShowUI.hpp"

namespace {

// The first step of that number on o or above it.
ShowHelp* FindStep(engine::SceneObject* o, int nNumber) {
  for (; o != nullptr; o = o->parent()) {
    for (ShowHelp* step : o->getComponents<ShowHelp>()) {
      if (step->m_nNumber == nNumber) return step;
    }
  }
  return nullptr;
}

}  // namespace

void TutoClose::Play() {
  if (m_nNumber > 0) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(m_nNumber);
  }
  // The step goes with its object: its shown objects and whatever the scene placed with it.
  if (ShowHelp* step = FindStep(&object(), m_nNumber)) engine::destroy(&step->object(), kDestroyDelay);
  if (m_nValueNumber < 0 || m_nValueNumber >= ZRShowUI::VALUECOUNT) {
    if (!_bRangeLogged) {
      _bRangeLogged = true;
      engine::log::warn("TutoClose \"" + object().name() + "\": flag " + std::to_string(m_nValueNumber) +
                        " lies outside 0.." + std::to_string(ZRShowUI::VALUECOUNT - 1) + "; nothing written");
    }
    return;
  }
  ZRShowUI::g_bValueList[static_cast<std::size_t>(m_nValueNumber)] = m_bSetValue;
}
