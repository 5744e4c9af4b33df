#include "ui/list/ScrollListUI.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.hpp"
#include "ui/framework/BaseUI.hpp"

void ScrollListUI::UpdateData(DgAddFirstData _AddFirstData) {
  if (!object().activeInHierarchy()) return;
  CBAddFirstData = std::move(_AddFirstData);
  _sendflag = false;
  m_bDBEndTask = false;
  m_kParentUI = object().getComponentInParent<BaseUI>(true);
  m_jsData = engine::Json::array();
  m_bContinueUpdate = false;
  switch (m_Type) {
    case TYPE::TABLE: AddListTable(); break;
    case TYPE::DB: AddListDB(); break;
    case TYPE::RESOURCE: AddListResource(); break;
    case TYPE::LIST: AddList(); break;
    default: AddListNone(); break;
  }
}
