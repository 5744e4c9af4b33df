#pragma once
// ListSource: a scene component on a tab button that points a list at another source. Its
// OnClick sets the owner window's group, hides and shows the tab's panels, then gives the list
// its type, source and server parameters and fills it from the first page. A ListSource without
// a list only switches the panels. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "ui/list/ScrollListUI.hpp"

class BaseUI;

class ListSource : public engine::Component {
 public:
  // Fields, in declared order; the scene sets them.
  engine::Ref<ScrollListUI> m_kList;  // empty: only the panels switch
  engine::Ref<BaseUI> m_kOwner;       // empty: no window's group is set
  int m_nGroupType = 0;               // the owner's group while this source shows
  ScrollListUI::TYPE m_Type = ScrollListUI::TYPE::TABLE;
  std::string m_szValues;                                 // sheet name, server script name or resource folder
  std::string m_szDBParam;                                // request parameters of a server list, JSON object text
  std::vector<engine::Ref<engine::SceneObject>> m_gShow;  // shown by OnClick; entries may be empty
  std::vector<engine::Ref<engine::SceneObject>> m_gHide;  // hidden by OnClick, before the shown ones

  // The owner's group, the panels, then the list's source and a fill from its first row.
  void OnClick();
};
