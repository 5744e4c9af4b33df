/*
 * Fills a pooled scroll list with rows and turns clicks on its items into window actions. Create
 * stores the window and callback, then MakeData picks a source by m_Type; the table, server and
 * folder sources hand their rows to MakeList, which filters them into m_jsData and calls
 * SetScroll. SetScroll adds template copies to the grid when it is short of children, and SetList
 * numbers, orders and shows the pooled items. Each shown slot then reads its row back from the
 * list through its m_Num, so row index, item number and sibling index have to stay equal.
 */
#include "ui/legacy/DynamicScroll.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/clip_panel.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/scroll_view.hpp"
#include "engine/ui/kit2/spring_mover.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/legacy/ZRWindow.hpp"
#include "ui/list/ScrollListUI.hpp"

using ZRVexalLib::ZRLib;

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char holds for bytes above 127 where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool EqualIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Splits at every separator, longest first at each place; empty parts are kept.
std::vector<std::string> SplitCondition(const std::string& cond) {
  // Two-character operators must stand before their one-character prefixes: "LEVEL>=10" gives
  // "LEVEL" and "10", whereas trying ">" first would leave "=10" as the second part.
  static const std::string_view kSeparators[] = {">=", "<=", "==", ">", "<", " ", ","};
  std::vector<std::string> parts;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < cond.size()) {
    std::size_t len = 0;
    for (std::string_view sep : kSeparators) {
      if (cond.compare(i, sep.size(), sep) == 0) {
        len = sep.size();
        break;
      }
    }
    if (len == 0) {
      ++i;
      continue;
    }
    parts.push_back(cond.substr(start, i - start));
    i += len;
    start = i;
  }
  // The tail is pushed even when empty, so the result has at least one part, and a condition
  // without a separator comes back whole.
  parts.push_back(cond.substr(start));
  return parts;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DynamicScroll

void DynamicScroll::onWake() { FindParts(); }

// Looks up only the references that are not already set, so parts assigned beforehand win over the
// search.
void DynamicScroll::FindParts() {
  using namespace engine::ui::kit2;
  if (!_UIPanel) _UIPanel = engine::Ref<ClipPanel>(object().getComponentInChildren<ClipPanel>(true));
  if (!_UIScrollView) _UIScrollView = engine::Ref<ScrollView>(object().getComponentInChildren<ScrollView>(true));
  if (!_UIGrid) _UIGrid = engine::Ref<Grid>(object().getComponentInChildren<Grid>(true));
  // SetList orders items by sibling index, so the grid's own sorting is switched off.
  if (Grid* grid = _UIGrid.get()) grid->sorted = false;
  if (!_SpringPanel) _SpringPanel = engine::Ref<SpringMover>(object().getComponentInChildren<SpringMover>(true));
}

// Sets the back reference before the duplicate check, so an item already pooled is still bound to
// this list. SetItem depends on that reference: an item without _Parent hides itself.
void DynamicScroll::Join(DynamicScrollItem& item) {
  item._Parent = engine::Ref<DynamicScroll>(this);
  for (const auto& ref : _ItemPool) {
    if (ref.get() == &item) return;
  }
  _ItemPool.emplace_back(&item);
}

// Shows _Cnt items, adding template copies first when the grid has fewer children than that. With
// _Cnt 0 nothing is made and SetList hides the whole pool, which is how MakeList blanks the list
// before refilling it.
void DynamicScroll::SetScroll(int _Cnt) {
  engine::ui::kit2::Grid* grid = _UIGrid.get();
  engine::SceneObject* templ = m_SlotPreb.get();
  if (grid != nullptr && templ != nullptr && grid->object().childCount() < _Cnt) {
    for (int i = 0; i < _Cnt; ++i) {
      engine::Ref<engine::SceneObject> copy = engine::instantiate(templ, &grid->object());
      if (!copy) continue;
      copy->setName(templ->name() + std::to_string(i));
      copy->transform().setLocalPosition(engine::Vec3::zero());
      copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
      // The copy may already have joined through its own onWake; Join ignores the repeat, and this
      // call also covers a copy that found no list on its grandparent.
      if (DynamicScrollItem* item = copy->getComponent<DynamicScrollItem>()) Join(*item);
    }
  }
  SetList(_Cnt);
}

void DynamicScroll::SetList(int cnt) {
  // Must be set before the loop, because SetItem compares its number with _ItemCnt and hides the
  // item when the number is not below it.
  _ItemCnt = cnt;
  _ItemList.clear();
  // k counts live items only, so destroyed entries leave no gap in the numbering. With a pool of 5
  // whose second entry is gone and cnt 3, the entries at 0, 2 and 3 become items 0, 1 and 2, and
  // the last one is hidden.
  int k = 0;
  for (const auto& ref : _ItemPool) {
    DynamicScrollItem* item = ref.get();
    if (item == nullptr) continue;
    if (k >= cnt) {
      item->object().setActive(false);
      continue;
    }
    item->object().setActive(true);
    _ItemList.push_back(ref);
    item->object().setSiblingIndex(k);
    item->SetItem(k, m_gParent.get());
    // An empty Resultfuc leaves a handler set directly on the item in place.
    if (Resultfuc) item->CBClick = Resultfuc;
    ++k;
  }
  // Runs last, once active states and sibling order are final, so that the layout is made from the
  // new arrangement.
  if (engine::ui::kit2::Grid* grid = _UIGrid.get()) grid->reposition();
}

// Pooled items stay alive for the next SetList; only the shown list and the count are dropped.
void DynamicScroll::Close() {
  _ItemList.clear();
  _ItemCnt = 0;
  object().setActive(false);
}

// Saves the panel's clip offset and position as a pair for BackupCursorCapture. There is one saved
// state, so a second capture overwrites the first.
void DynamicScroll::SetCursorCapture() {
  if (engine::ui::kit2::ClipPanel* panel = _UIPanel.get()) {
    m_vBackupOffset = panel->clipOffset;
    m_LocalPosition = panel->transform().localPosition();
  }
}

// Puts the captured state back. Offset and position are restored together, since the visible part
// of the list depends on both.
void DynamicScroll::BackupCursorCapture() {
  if (engine::ui::kit2::ClipPanel* panel = _UIPanel.get()) {
    panel->clipOffset = m_vBackupOffset;
    panel->transform().setLocalPosition(m_LocalPosition);
  }
}

// Returns the list to its start along the axes that scroll; the other axis keeps its value. The
// spring target is zeroed too, so that the spring no longer aims at an earlier cursor position.
void DynamicScroll::PositionReset() {
  engine::ui::kit2::ClipPanel* panel = _UIPanel.get();
  engine::ui::kit2::ScrollView* view = _UIScrollView.get();
  if (panel == nullptr || view == nullptr) return;
  engine::Vec3 pos = panel->transform().localPosition();
  engine::Vec2 offset = panel->clipOffset;
  engine::ui::kit2::SpringMover* spring = _SpringPanel.get();
  if (view->vertical) {
    if (spring != nullptr) spring->target.y = 0.0f;
    pos.y = 0.0f;
    offset.y = 0.0f;
  }
  if (view->horizontal) {
    if (spring != nullptr) spring->target.x = 0.0f;
    pos.x = 0.0f;
    offset.x = 0.0f;
  }
  panel->transform().setLocalPosition(pos);
  panel->clipOffset = offset;
}

// Aims the spring at the item and then clicks it, so handlers run as for a real click. Content
// moves left for a horizontal list and up for a vertical one: index 3 with cells 100 wide gives x
// = -300, and with cells 80 high gives y = 240.
void DynamicScroll::SetCursor(int index) {
  if (index < 0) index = 0;
  engine::ui::kit2::SpringMover* spring = _SpringPanel.get();
  engine::ui::kit2::ScrollView* view = _UIScrollView.get();
  engine::ui::kit2::Grid* grid = _UIGrid.get();
  if (spring != nullptr && view != nullptr && grid != nullptr) {
    spring->setEnabled(true);
    if (view->horizontal) spring->target.x = -(grid->cellSize.x * static_cast<float>(index));
    if (view->vertical) spring->target.y = grid->cellSize.y * static_cast<float>(index);
  }
  SetClick(index);
}

void DynamicScroll::SetClick(int index) {
  engine::ui::kit2::Grid* grid = _UIGrid.get();
  if (grid == nullptr) return;
  // Looks up by child position rather than m_Num; the two agree for shown items because SetList
  // gives both the same k.
  if (engine::SceneObject* c = grid->object().child(index)) {
    if (ZRSlotItem* slot = c->getComponent<ZRSlotItem>()) slot->OnClick();
  }
}

// Searches the whole pool, not just the shown items. Hidden items keep the number they last had,
// so the result can be inactive.
DynamicScrollItem* DynamicScroll::GetItem(int _Num) const {
  for (const auto& ref : _ItemPool) {
    if (DynamicScrollItem* item = ref.get(); item != nullptr && item->m_Num == _Num) return item;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// DynamicScrollItem

void DynamicScrollItem::Create() {
  // Keeps a parent that Join has already set.
  if (_Parent) return;
  engine::SceneObject* grid = object().parent();
  engine::SceneObject* list = grid != nullptr ? grid->parent() : nullptr;
  if (list == nullptr) return;
  if (DynamicScroll* scroll = list->getComponent<DynamicScroll>()) scroll->Join(*this);
}

// Binds the item to row _Num and redraws it. The number and window are stored before CBDisplayFuc
// and SetScreen run, because SetScreen reads m_Num to find its row.
void DynamicScrollItem::SetItem(int _Num, ZRWindow* gParent) {
  m_Num = _Num;
  m_gParentWindow = engine::Ref<ZRWindow>(gParent);
  DynamicScroll* list = _Parent.get();
  if (list == nullptr || _Num >= list->_ItemCnt) {
    object().setActive(false);
    return;
  }
  object().setActive(true);
  if (CBDisplayFuc) CBDisplayFuc();
  SetScreen();
}

// With a callback set, the order is: rename the window object, call back, close the window, then
// select. Without one, only SelectItem runs.
void DynamicScrollItem::OnClick() {
  if (CBClick) {
    if (ZRWindow* window = m_gParentWindow.get()) {
      for (engine::ui::kit2::Label* label : object().getComponentsInChildren<engine::ui::kit2::Label>(true)) {
        // The window's object name carries the chosen row's text, taken from the first label
        // called NAME in whatever letter case; it is set before the callback so that the callback
        // can read it.
        if (EqualIgnoreCase(label->object().name(), "NAME")) {
          window->object().setName(label->text());
          break;
        }
      }
    }
    // Calls a copy, because the callback may refill the list, and SetList would then assign
    // CBClick while it is still running.
    auto fn = CBClick;
    fn(m_Num);
    // The window is fetched again after the callback, which may have destroyed it.
    if (ZRWindow* window = m_gParentWindow.get()) window->Close();
  }
  if (ZRWindow* window = m_gParentWindow.get()) window->SelectItem(m_Num, &object());
}

void DynamicScrollItem::ParentClose() {
  if (ZRWindow* window = m_gParentWindow.get()) window->Close();
}

// ---------------------------------------------------------------------------------------------
// ZRBridgeList

void ZRBridgeList::Create(ZRWindow* gParent, Returnfuction fuc) {
  // Window and callback must be in place before MakeData, since SetList passes both on to the
  // items it shows.
  m_gParent = engine::Ref<ZRWindow>(gParent);
  Resultfuc = std::move(fuc);
  MakeData();
  PositionReset();
  if (engine::ui::kit2::ScrollView* view = _UIScrollView.get(); view != nullptr && !m_bDragHooked) {
    // The flag is set only once a view exists, so repeated Create calls add one listener, and a
    // call made without a view leaves the hook for a later one.
    m_bDragHooked = true;
    // The listener holds a Ref instead of this, so a drag that ends after the list is destroyed
    // does nothing.
    engine::Ref<ZRBridgeList> self(this);
    view->onDragFinished.addListener([self] {
      if (ZRBridgeList* list = self.get()) list->OnDragFinish();
    });
  }
}

void ZRBridgeList::MakeData() {
  switch (m_Type) {
    case TYPE::TABLE: AddListTable(); break;
    case TYPE::DB: AddListDB(); break;
    case TYPE::RESOURCE: AddListResource(); break;
    default: AddListNone(); break;
  }
}

// Sheet and folder lists fill afresh, so a popup opened again does not repeat its rows.
void ZRBridgeList::AddListTable() {
  Clear();
  std::optional<engine::Json> node;
  if (const ZRTableManager* tables = ZRTableManager::Instance()) node = tables->ConvertJsonOld(m_szValues);
  if (!node) {
    engine::log::warn("ZRBridgeList " + object().name() + ": no sheet \"" + m_szValues + "\"");
    // An object without "List" yields no rows, so the popup shows an empty list instead of its
    // former items.
    MakeList(engine::Json::object());
    return;
  }
  MakeList(*node);
}

// Sends the request only; rows arrive in DlgReceive, and the present ones stay until an "ok" reply
// replaces them. A name of at most one character sends nothing.
void ZRBridgeList::AddListDB() {
  if (m_szValues.size() <= 1) return;
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("ZRBridgeList " + object().name() + ": no server link for \"" + m_szValues + "\"");
    return;
  }
  engine::Ref<ZRBridgeList> self(this);
  link->SendDlg(
      m_szValues, m_szDBParam,
      [self](const engine::Json& jData) {
        if (ZRBridgeList* list = self.get()) list->DlgReceive(jData);
      },
      m_szValues);
}

void ZRBridgeList::AddListResource() {
  Clear();
  engine::Json node = engine::Json::object();
  std::optional<engine::Json> rows = ScrollListUI::ResourceRows(m_szValues);
  if (!rows) {
    engine::log::warn("ZRBridgeList " + object().name() + ": resource folder \"" + m_szValues + "\" refused");
    rows = engine::Json::array();
  }
  // MakeList reads its rows from "List", the same shape as a server reply, so the folder rows are
  // wrapped in it.
  node["List"] = std::move(*rows);
  MakeList(node);
}

// Appends the rows that pass Check to m_jsData and shows the total. It does not clear first:
// callers that want a fresh list empty m_jsData themselves, while added pages rely on the earlier
// rows staying.
void ZRBridgeList::MakeList(const engine::Json& node) {
  SetScroll(0);
  if (!m_jsData.is_array()) m_jsData = engine::Json::array();
  const auto list = node.is_object() ? node.find("List") : node.end();
  if (node.is_object() && list != node.end() && list->is_array()) {
    for (const engine::Json& row : *list) {
      if (Check(row)) m_jsData.push_back(row);
    }
  }
  m_nListCount = static_cast<int>(m_jsData.size());
  SetScroll(m_nListCount);
}

// Handles a server reply; bAdd keeps the earlier rows and false replaces them. CBReceiveDataFunc
// sees the raw reply before the rows change, and CBReceivfunc runs afterwards on success and
// failure alike, so m_bDbError is already settled by then.
void ZRBridgeList::Receive(const engine::Json& jData, bool bAdd) {
  if (CBReceiveDataFunc) CBReceiveDataFunc(jData);
  const auto result = jData.is_object() ? jData.find("Result") : jData.end();
  if (jData.is_object() && result != jData.end() && result->is_string() && *result == "ok") {
    if (!bAdd) m_jsData = engine::Json::array();
    MakeList(jData);
    // Tests the rows held in total, so an "ok" reply that leaves the list empty also sets the
    // error flag.
    m_bDbError = m_jsData.empty();
  } else {
    // A failed reply leaves the existing rows and items as they were.
    m_bDbError = true;
  }
  if (CBReceivfunc) CBReceivfunc();
}

void ZRBridgeList::DlgReceive(const engine::Json& jData) { Receive(jData, false); }

void ZRBridgeList::DlgAddReceive(const engine::Json& jData) {
  // Receive hides and rebuilds the items, so the view is captured before it and restored after it
  // to stay where the user was.
  SetCursorCapture();
  Receive(jData, true);
  BackupCursorCapture();
  const auto list = jData.is_object() ? jData.find("List") : jData.end();
  const int n = jData.is_object() && list != jData.end() && list->is_array() ? static_cast<int>(list->size()) : 0;
  // A page shorter than m_nPageCount ends the paging: with a page size of 20, 13 rows mark the
  // last page and 20 do not. A reply without a "List" array counts as 0 rows.
  m_bLastPage = n < m_nPageCount;
}

// Decides whether a row is kept. For "level>=10" the text becomes "LEVEL>=10", the parts are
// "LEVEL" and "10", and a row with LEVEL 12 passes as 12 >= 10. A condition with no operator, or
// with an empty first or second part, filters nothing.
bool ZRBridgeList::Check(const engine::Json& row) const {
  if (m_szCondition.size() <= 1) return true;
  // The whole condition is uppercased, so the column must have an uppercase key in the row.
  const std::string cond = Upper(m_szCondition);
  const std::vector<std::string> parts = SplitCondition(cond);
  if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return true;
  std::string op;
  // Same order as in SplitCondition: ">=" has to be tested before ">", which it also contains.
  for (const char* candidate : {">=", "<=", "==", ">", "<", " ", ","}) {
    if (cond.find(candidate) != std::string::npos) {
      op = candidate;
      break;
    }
  }
  if (op.empty()) return true;
  // Reached only when the text has no comparison operator; two words split by a space or comma
  // reject the row.
  if (op == " " || op == ",") return false;
  const auto cell = row.is_object() ? row.find(parts[0]) : row.end();
  // A missing column compares as 0, so "LEVEL<5" keeps a row that has no LEVEL.
  const float l = row.is_object() && cell != row.end() ? ZRLib::ConvertFloat(engine::json::scalarText(*cell)) : 0.0f;
  const float r = ZRLib::ConvertFloat(parts[1]);
  if (op == "==") return l == r;
  if (op == ">") return l > r;
  if (op == "<") return l < r;
  if (op == "<=") return l <= r;
  return l >= r;
}

// The single lookup behind IsRecord and the GetRecord methods; null stands for a bad row index, a
// row that is not an object, or an absent column. The pointer refers into m_jsData and must not be
// held across a change of the rows.
const engine::Json* ZRBridgeList::Cell(int num, const std::string& szColumn) const {
  if (!m_jsData.is_array() || num < 0 || num >= static_cast<int>(m_jsData.size())) return nullptr;
  const engine::Json& row = m_jsData[static_cast<std::size_t>(num)];
  if (!row.is_object()) return nullptr;
  // Table rows are looked up by uppercase key, so callers may use any letter case there; the other
  // types need the exact name.
  const auto it = row.find(m_Type == TYPE::TABLE ? Upper(szColumn) : szColumn);
  return it != row.end() ? &*it : nullptr;
}

std::string ZRBridgeList::GetRecord(int num, const std::string& szColumn) const {
  const engine::Json* cell = Cell(num, szColumn);
  return cell != nullptr ? engine::json::scalarText(*cell) : std::string();
}

float ZRBridgeList::GetRecordFloat(int num, const std::string& szColumn) const {
  const engine::Json* cell = Cell(num, szColumn);
  return cell != nullptr ? ZRLib::ConvertFloat(engine::json::scalarText(*cell)) : 0.0f;
}

int ZRBridgeList::GetRecordInt(int num, const std::string& szColumn) const {
  // Goes through float and drops the fraction: "7.9" gives 7, and whole numbers are exact up to
  // 16777216.
  return engine::math::truncToInt(GetRecordFloat(num, szColumn));
}

// Takes only a cell that is itself a JSON array; anything else gives an empty result. Numbers and
// numeric text may be mixed, so [1, "2"] gives 1 and 2.
std::vector<int> ZRBridgeList::GetRecordArray(int num, const std::string& szColumn) const {
  std::vector<int> out;
  const engine::Json* cell = Cell(num, szColumn);
  if (cell == nullptr || !cell->is_array()) return out;
  for (const engine::Json& v : *cell) {
    out.push_back(v.is_number() ? engine::math::truncToInt(v.get<float>())
                                : engine::math::truncToInt(ZRLib::ConvertFloat(engine::json::scalarText(v))));
  }
  return out;
}

// Adds a new row with this one column, not a column to an existing row. Nothing is shown until
// UpdateData runs.
void ZRBridgeList::AddRecord(const std::string& szColumn, const std::string& szData) {
  if (!m_jsData.is_array()) m_jsData = engine::Json::array();
  m_jsData.push_back(engine::Json{{szColumn, szData}});
}

void ZRBridgeList::UpdateData() {
  // Without rows the stored count is kept, so a list of type NONE with m_nListCount 5 still shows
  // 5 items.
  const int n = m_jsData.is_array() && !m_jsData.empty() ? static_cast<int>(m_jsData.size()) : m_nListCount;
  m_nListCount = n;
  SetScroll(n);
}

void ZRBridgeList::OnDragFinish() {
  engine::ui::kit2::ScrollView* view = _UIScrollView.get();
  engine::ui::kit2::Grid* grid = _UIGrid.get();
  if (view == nullptr || grid == nullptr) return;
  const float y = std::fabs(view->transform().localPosition().y);
  const float n = static_cast<float>(_ItemCnt);
  // The content's length minus a fixed margin. With 20 cells 100 high the limit is 1500, so a drag
  // ending at 1600 reports the end; with 3 cells it is -200, and every finished drag does.
  const float limit = grid->startAxis == engine::ui::Axis::Vertical ? grid->cellSize.x * n - 400.0f
                                                                   : grid->cellSize.y * n - 500.0f;
  if (y > limit && OnScrollFinish) OnScrollFinish();
}

// ---------------------------------------------------------------------------------------------
// ZRSlotItem

void ZRSlotItem::SetScreen() {
  // Labels and textures are matched to columns by object name; one without a matching column keeps
  // what it shows. A list of type NONE has no rows to read, so its slots are left alone.
  ZRBridgeList* list = object().getComponentInParent<ZRBridgeList>(true);
  if (list == nullptr || list->m_Type == ZRBridgeList::TYPE::NONE) return;
  const int num = m_Num;
  for (engine::ui::kit2::Label* label : object().getComponentsInChildren<engine::ui::kit2::Label>(true)) {
    const std::string& name = label->object().name();
    if (list->IsRecord(num, name)) label->setText(list->GetRecord(num, name));
  }
  ZRResourceManager* res = ZRResourceManager::Instance();
  for (engine::ui::TextureImage* tex : object().getComponentsInChildren<engine::ui::TextureImage>(true)) {
    const std::string& name = tex->object().name();
    if (!list->IsRecord(num, name) || res == nullptr) continue;
    // A GAMEICON cell is an item number for GetItemIcon, other cells are texture names, and an
    // object named "Icon" is left untouched.
    if (name == "GAMEICON") {
      tex->texture = res->GetItemIcon(list->GetRecordInt(num, name));
    } else if (name != "Icon") {
      const std::string cell = list->GetRecord(num, name);
      if (cell.size() >= 2) tex->texture = res->GetTexture(cell);
    }
  }
}

void ZRSlotItem::SetSelect() {
  // g_SelectBox is shared by all slots of all lists, so showing one highlight hides the former.
  // Hiding comes first so that clicking the same slot twice leaves its box on.
  if (engine::SceneObject* shown = g_SelectBox.get()) shown->setActive(false);
  for (int i = 0; i < object().childCount(); ++i) {
    engine::SceneObject* c = object().child(i);
    if (c != nullptr && c->name() == "SelectBox") {
      c->setActive(true);
      g_SelectBox = engine::Ref<engine::SceneObject>(c);
      break;
    }
  }
}

void ZRSlotItem::OnClick() {
  SetSelect();
  // The cursor is stored before the base handler runs, so the click callback and the window can
  // already read the new value.
  if (ZRBridgeList* list = object().getComponentInParent<ZRBridgeList>(true)) list->NCursor(m_Num);
  DynamicScrollItem::OnClick();
}
