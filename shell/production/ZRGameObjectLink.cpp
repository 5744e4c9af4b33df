/*
 * Switches groups of objects on and off after a short delay and reverses the toggled groups on
 * disable. IRun records the visible entries in m_nFlag and sets m_bActed; onDisable restores from
 * m_nFlag only when m_bActed is set.
 */
#include "shell/production/ZRGameObjectLink.hpp"

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "ui/framework/BaseUI.hpp"

void ZRGameObjectLink::Show(engine::SceneObject* gg, bool bFlag) {
  if (gg == nullptr) {
    ZRDebugManager::DevLog("");
    return;
  }
  // Windows go through Open and Close rather than plain activation, so their own handling runs.
  if (BaseUI* window = gg->getComponent<BaseUI>()) {
    if (bFlag) {
      window->Open();
    } else {
      window->Close();
    }
  } else {
    gg->setActive(bFlag);
  }
  ZRDebugManager::DevLog(engine::text::format("{0} {1}", {gg->name(), bFlag}));
}

void ZRGameObjectLink::Run() { startRoutine(IRun(), "IRun"); }

engine::Routine ZRGameObjectLink::IRun() {
  co_await engine::seconds(kDelay);
  m_nFlag.assign(m_gDactiveToggle.size(), TYPE::NONE);
  for (const auto& o : m_gActive) Show(o.get(), true);
  for (const auto& o : m_gDactive) Show(o.get(), false);
  // All states are recorded before any entry is hidden, because hiding a parent would make an
  // entry below it look invisible already.
  for (std::size_t i = 0; i < m_gDactiveToggle.size(); ++i) {
    const engine::SceneObject* o = m_gDactiveToggle[i].get();
    if (o == nullptr || !o->activeInHierarchy()) continue;
    m_nFlag[i] = o->activeSelf() ? TYPE::TRUE : TYPE::FALSE;
  }
  for (std::size_t i = 0; i < m_gDactiveToggle.size(); ++i) {
    if (m_nFlag[i] != TYPE::NONE) Show(m_gDactiveToggle[i].get(), false);
  }
  for (const auto& o : m_gActiveToggle) Show(o.get(), true);
  m_bActed = true;
}

void ZRGameObjectLink::onDisable() {
  // Nothing to put back before the switch has acted since its enabling.
  if (!m_bActed) return;
  m_bActed = false;
  for (std::size_t i = 0; i < m_gDactiveToggle.size() && i < m_nFlag.size(); ++i) {
    if (m_nFlag[i] != TYPE::NONE) Show(m_gDactiveToggle[i].get(), m_nFlag[i] == TYPE::TRUE);
  }
  // No earlier state is kept for this group, so its entries end up hidden even if they were
  // visible before the switch.
  for (const auto& o : m_gActiveToggle) Show(o.get(), false);
}
