#include "ui/list/ListSource.hpp"

#include "engine/scene/scene_object.hpp"
#include "ui/framework/BaseUI.hpp"

void ListSource::OnClick() {
  if (BaseUI* owner = m_kOwner.get()) owner->m_nGroupType = m_nGroupType;
  // Hidden first, so that a panel named in both lists ends shown.
  for (const auto& o : m_gHide) {
    if (engine::SceneObject* go = o.get()) go->setActive(false);
  }
  for (const auto& o : m_gShow) {
    if (engine::SceneObject* go = o.get()) go->setActive(true);
  }
  ScrollListUI* list = m_kList.get();
  if (list == nullptr) return;
  list->m_Type = m_Type;
  list->m_szValues = m_szValues;
  // Fresh parameters drop any page start the old source reached; the fill clears the rows, the
  // pending request and the end of the list.
  list->m_szDBParam = m_szDBParam;
  list->m_nSelect = 0;
  list->m_kSelect = {};
  list->m_bDbError = false;
  list->UpdateData(nullptr);
}
