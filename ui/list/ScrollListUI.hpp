#pragma once
// ScrollListUI: the list widget of the dialogs, a scene component on a scroll view. It takes its
// rows from one of five sources (a data sheet, a server list in batches, a resource folder, the
// owner's callbacks, or nothing), filters them by its condition, keeps them as a JSON array of
// row objects and binds one row view (SlotItemUI) per row under its grid, making copies of the
// row template as needed; row views are never destroyed. Selection, row buttons and purchases
// go to the window that holds the list. Main thread only.
//
// Keys of sheet, resource and owner rows are upper case; server rows keep the server's keys.
// The getters upper-case the asked column except for server lists.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/bytes.hpp"
#include "engine/core/datetime.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/grid_layout.hpp"

class BaseUI;
class SlotItemUI;

class ScrollListUI : public engine::Component {
 public:
  // The list's source.
  enum class TYPE : int { TABLE = 0, DB = 1, RESOURCE = 2, LIST = 3, NONE = 4 };
  using CheckData = std::function<bool(const engine::Json& row)>;
  using CBFunction = std::function<void()>;
  using DgReceiveDataFunc = std::function<void(const engine::Json& jData)>;
  // Owner callback that puts its own rows first; run once by the next fill.
  using DgAddFirstData = std::function<void(engine::Json& jsData)>;
  using dgGetListCountFunc = std::function<int()>;
  using dgGetListFunc = std::function<std::string(int nColumn)>;
  using dgGetListValue = std::function<std::string(int nRow, int nColumn)>;

  // Fields, in declared order.
  bool m_bContinueUpdate = false;  // a further batch is being added: the scroll stays
  bool m_bFixMove = false;         // content size and scroll position are left alone
  CheckData CBCheckData;           // the owner's extra row filter
  engine::Ref<engine::SceneObject> m_gEmptyBox;  // shown when the list has no rows
  // The focused list: value widgets read its selected row.
  static inline engine::Ref<ScrollListUI> g_kSelectScrol;
  bool m_bRefrshLoof = false;   // rows re-bind themselves periodically
  float m_fRefreshtime = 3.0f;  // seconds between periodic re-binds
  int m_nSelect = 0;            // the selected row number
  engine::Ref<SlotItemUI> m_kSlotTemplate;  // empty: the first row view under the content
  int m_nListCount = 0;                     // rows after the last fill
  engine::Ref<SlotItemUI> m_kSelect;        // the selected row view
  engine::Ref<BaseUI> m_kParentUI;          // the window that holds the list, found at each refresh
  bool m_bStartClick = true;  // after a fill, row m_nSelect is selected as if tapped
  bool m_bTwoClick = false;   // tapping the selected row again also counts as its button
  // A server list has no further batches. Each list keeps its own, so paging one list never
  // ends or restarts another's.
  bool m_bDBEndTask = false;
  TYPE m_Type = TYPE::TABLE;
  std::string m_szValues;     // sheet name, server script name or resource folder
  std::string m_szCondition;  // row condition: column, operator, value
  std::string m_szDBParam;    // request parameters of a server list, JSON object text
  CBFunction CBReceivfunc;    // run after every server reply
  CBFunction OnScrollFinish;  // for the owning dialogs
  DgReceiveDataFunc CBReceiveDataFunc;  // for the owning dialogs
  DgAddFirstData CBAddFirstData;
  bool m_bDbError = false;  // the last server reply failed or brought no rows
  engine::Json m_jsData = engine::Json::array();  // the rows
  int m_nPageCount = 0;     // for the owning dialogs
  bool m_bLastPage = false;  // for the owning dialogs
  bool _sendflag = false;   // a server request is pending
  std::uint32_t _nQuery = 0;              // the latest server request; replies to older ones are dropped
  dgGetListCountFunc GetListCount;        // LIST source: row count
  dgGetListCountFunc GetListColumnCount;  // LIST source: column count
  dgGetListFunc GetListColumn;            // LIST source: column name
  dgGetListValue GetListValue;            // LIST source: cell text
  engine::Ref<engine::SceneObject> m_kList;  // parent of the row views; empty: the grid's object
  engine::Ref<engine::ui::GridLayout> m_kGrid;  // found at each refresh

  // Fills the list again from its source; the first-rows callback may be null. Nothing when the
  // list's object is not active in the scene.
  void UpdateData(DgAddFirstData _AddFirstData);

  // Virtual steps, in slot order.
  virtual void AddListDB();
  virtual void AddListResource();
  // Rows {"NAME": stem} of the .bytes, .txt and .json files of a resource folder (empty for no
  // folder); none when the folder name is refused.
  static std::optional<engine::Json> ResourceRows(const std::string& szFolder);
  virtual void AddListTable();
  virtual void AddList();
  virtual void AddListNone() {}
  // Sizes the content to the grid of m_nListCount cells, then scrolls back to the start.
  virtual void MakeListEndTask();
  // Appends the rows that pass Check and binds the row views; true when a row was added or the
  // first-rows callback ran.
  virtual bool MakeList(const engine::Json* jsData);

  // Rows a server reply may bring when the parameters name no "Limit" (the page size): the
  // game's pages are 30 rows at most, and the loopback server sends 100 at most.
  static constexpr int kMaxReplyRows = 100;

  // The reply of a server list. Rows beyond the page ("Limit" of the parameters, else
  // kMaxReplyRows) are dropped with one log line.
  void DlgReceive(const engine::Json& jData);
  // Asks for the next batch of a server list: false once the list has ended (or its parameters
  // do not parse); true while a request is pending or after sending one.
  bool AskDBList();
  bool IsSendOK() const { return !_sendflag; }

  // Whether the row passes the owner's filter and the condition.
  bool Check(const engine::Json& row) const;

  // Row getters: a missing row or cell gives "", 0, 0, the current time, nothing or null.
  std::string GetString(int num, const std::string& szColumn) const;
  int GetInt(int num, const std::string& szColumn) const;
  float GetFloat(int num, const std::string& szColumn) const;
  engine::DateTime GetDateTime(int num, const std::string& szColumn) const;
  engine::Bytes GetBytes(int num, const std::string& szColumn) const;
  const engine::Json* GetJObject(int num, const std::string& szColumn) const;
  bool IsRecord(int num, const std::string& szColumn) const;
  void SetString(int num, const std::string& szColumn, const std::string& szValue);
  std::string GetSelectValue(const std::string& szColumn) const { return GetString(m_nSelect, szColumn); }
  int GetSelectValueInt(const std::string& szColumn) const { return GetInt(m_nSelect, szColumn); }
  bool IsData(int num) const { return num >= 0 && num < GetCount(); }
  int GetCount() const { return m_jsData.is_array() ? static_cast<int>(m_jsData.size()) : 0; }

  // The num-th active row view; null out of range.
  SlotItemUI* GetSlot(int num) const;
  SlotItemUI* GetFirstSlot() const { return GetSlot(0); }

  // Called by row views.
  void OnSelect(SlotItemUI* view);
  void OnButtonClick(SlotItemUI* view);
  void OnBuy(int num);

  void ResetSlot();
  void UpdateSlot();
  void ResetPostion();
  void SetCusor(int num) { m_nSelect = num; }
  int NCursor() const { return m_nSelect; }
  void OnNext();
  void OnPrev();

  // Columns and lines of a grid holding nCount cells, and the content size they take
  // (0 on the axis that is kept).
  static engine::Vec2 GridSize(const engine::ui::GridLayout* grid, int nCount);

 private:
  // The rows' key for an asked column: upper case except for server lists.
  std::string Key(const std::string& szColumn) const;
  const engine::Json* Cell(int num, const std::string& szColumn) const;
  // Every row view under the content, hidden ones too.
  std::vector<SlotItemUI*> Slots() const;
  // m_szDBParam as an object (relaxed JSON; empty text: {}); nothing, logged, when it does not
  // parse.
  std::optional<engine::Json> DBParam() const;
  // The most rows one reply may add: a positive "Limit" of the parameters, else kMaxReplyRows.
  std::size_t PageRows() const;
  // Sends the list query; nothing while the connection is not logged in.
  void SendQuery(const engine::Json& param);
  // The grid line the content is scrolled to.
  float ScrolledLine() const;
  engine::Routine IResetPostion();
};
