#pragma once
// ScrollListUI: the list widget of the dialogs, a scene component on a scroll view. What stands
// so far is the part the window framework uses: the focused list (g_kSelectScrol), which a
// window hands over while it is open, and the refresh that clears the rows and fills them again
// from the list's source. The sources' fills, the row views, the filter, the sizing and the
// selection come with the list widget itself. Main thread only.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"

class BaseUI;

class ScrollListUI : public engine::Component {
 public:
  // The list's source.
  enum class TYPE : int { TABLE = 0, DB = 1, RESOURCE = 2, LIST = 3, NONE = 4 };
  // Owner callback that puts its own rows first; run once by the next fill.
  using DgAddFirstData = std::function<void(engine::Json& jsData)>;

  // The focused list: value widgets read its selected row.
  static inline engine::Ref<ScrollListUI> g_kSelectScrol;

  // Fields, in declared order (those the refresh uses).
  bool m_bContinueUpdate = false;  // a further batch is being added: the scroll stays
  bool m_bStartClick = true;       // after a fill, row m_nSelect is selected as if tapped
  engine::Ref<BaseUI> m_kParentUI;  // the window that holds the list, found at each refresh
  static inline bool m_bDBEndTask = false;  // a server list has no further batches (all lists)
  TYPE m_Type = TYPE::TABLE;
  std::string m_szValues;  // the source's name
  DgAddFirstData CBAddFirstData;
  engine::Json m_jsData = engine::Json::array();  // the rows
  bool _sendflag = false;  // a server request is pending

  // Fills the list again from its source; the first-rows callback may be null. Nothing when the
  // list's object is not active in the scene.
  void UpdateData(DgAddFirstData _AddFirstData);

  // The fills by source, in slot order; each reads its source into m_jsData.
  virtual void AddListDB() {}
  virtual void AddListResource() {}
  virtual void AddListTable() {}
  virtual void AddList() {}
  virtual void AddListNone() {}
};
