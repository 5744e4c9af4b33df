/*
 * Turns each kind of source into a JSON array of rows and shows it through one path. UpdateData
 * clears the old rows and request state, then calls the source's AddList step; that step passes
 * its rows to MakeList, which filters, stores and binds them, and MakeListEndTask sizes and
 * scrolls the content. A server list takes the same path later: SendQuery numbers the request and
 * DlgReceive handles the reply, while AskDBList appends further batches to m_jsData. The getters
 * read that array through Cell, and taps on row views are passed on to the window found by
 * UpdateData.
 */
#include "ui/list/ScrollListUI.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/SlotItemUI.hpp"

using ZRVexalLib::ZRLib;

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char matters: std::toupper is undefined for negative values, which bytes
  // of non-ASCII text can have where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string_view s) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // Returns a copy, so the result does not depend on the lifetime of the text that was passed in.
  return std::string(s);
}

std::string RemoveCommas(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ','), s.end());
  return s;
}

// A whole number in int range, optionally signed, with surrounding spaces allowed.
bool IsIntegerText(std::string_view text) {
  const std::string t = Trim(text);
  std::string_view v = t;
  // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return false;
  int out = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // Both tests are needed: "12a" parses as 12 but stops before the end, and "2147483648" is read
  // to the end but is out of int range. Check then treats such a cell as text.
  return ec == std::errc() && end == v.data() + v.size();
}

bool EqualIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

ZRSocketManager* Link() { return ZRSocketManager::Instance(); }

}  // namespace

void ScrollListUI::UpdateData(DgAddFirstData _AddFirstData) {
  if (!object().activeInHierarchy()) return;
  // Replaces the callback even when the new one is null, so one left over from an earlier fill
  // cannot run in this one.
  CBAddFirstData = std::move(_AddFirstData);
  m_kParentUI = object().getComponentInParent<BaseUI>(true);
  m_kGrid = object().getComponentInChildren<engine::ui::GridLayout>(true);
  if (!m_kList && m_kGrid) m_kList = engine::Ref<engine::SceneObject>(&m_kGrid->object());
  // Comes after m_kList is found, because the row views are looked up under it. Hidden views stay
  // in place and are used again by MakeList.
  ResetSlot();
  // Lets AddListDB send even while an older request is pending; once the new one is sent, the
  // older reply no longer matches _nQuery and is dropped.
  _sendflag = false;
  m_bDBEndTask = false;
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

void ScrollListUI::AddListTable() {
  std::optional<engine::Json> rows;
  if (const ZRTableManager* tables = ZRTableManager::Instance()) rows = tables->ConvertJson(m_szValues);
  if (!rows || !rows->is_array()) return;  // a missing sheet shows nothing
  MakeList(&*rows);
  MakeListEndTask();
}

// Files that differ only in extension give one row: hero.txt and hero.json become a single
// {"NAME": "hero"}. Extensions are compared exactly, so hero.TXT is passed over. Rows keep the
// order in which the files are listed.
std::optional<engine::Json> ScrollListUI::ResourceRows(const std::string& szFolder) {
  engine::Resources* res = engine::Resources::current();
  if (res == nullptr || !engine::Resources::validPath(szFolder)) {
    if (szFolder.empty()) return engine::Json::array();
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const std::string& file : engine::platform::files::listFiles(res->root() / szFolder)) {
    const std::filesystem::path p(file);
    const std::string ext = p.extension().string();
    if (ext != ".bytes" && ext != ".txt" && ext != ".json") continue;
    std::string stem = p.stem().string();
    if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(std::move(stem));
  }
  engine::Json rows = engine::Json::array();
  for (std::string& name : names) rows.push_back(engine::Json{{"NAME", std::move(name)}});
  return rows;
}

void ScrollListUI::AddListResource() {
  std::optional<engine::Json> rows = ResourceRows(m_szValues);
  if (!rows) {
    engine::log::warn("ScrollListUI " + object().name() + ": resource folder \"" + m_szValues + "\" refused");
    // A refused folder continues as an empty list, so that MakeList can still show the empty box
    // or run the first-rows callback.
    rows = engine::Json::array();
  }
  MakeList(&*rows);
  MakeListEndTask();
}

void ScrollListUI::AddList() {
  const int n = GetListCount ? GetListCount() : 0;
  if (n <= 0) {
    ResetSlot();
    return;
  }
  engine::Json rows = engine::Json::array();
  for (int r = 0; r < n; ++r) {
    engine::Json row = engine::Json::object();
    const int columns = GetListColumnCount ? GetListColumnCount() : 0;
    for (int c = 0; c < columns; ++c) {
      // Keys are stored in upper case because Key asks for them that way in lists other than
      // server lists. If two column names differ only in case, the later value replaces the
      // earlier.
      row[Upper(GetListColumn ? GetListColumn(c) : std::string())] = GetListValue ? GetListValue(r, c) : std::string();
    }
    rows.push_back(std::move(row));
  }
  MakeList(&rows);
  MakeListEndTask();
}

void ScrollListUI::AddListDB() {
  if (m_szValues.size() <= 1 || _sendflag) return;
  // Parsed before any state changes, so bad parameters leave neither _sendflag set nor the loading
  // cover up.
  std::optional<engine::Json> param = DBParam();
  if (!param) return;
  m_bDBEndTask = false;
  m_jsData = engine::Json::array();
  _sendflag = true;
  LoadingDlg::Show(false);
  SendQuery(*param);
}

std::optional<engine::Json> ScrollListUI::DBParam() const {
  if (m_szDBParam.empty()) return engine::Json::object();
  std::optional<engine::Json> parsed = engine::json::parseRelaxed(m_szDBParam);
  if (!parsed || !parsed->is_object()) {
    engine::log::error("ScrollListUI " + object().name() + ": the parameters of \"" + m_szValues +
                       "\" are no JSON object; nothing sent: " + m_szDBParam);
    return std::nullopt;
  }
  return parsed;
}

// A "Limit" of 30 gives 30; zero, a negative number or the text "30" falls back to kMaxReplyRows.
std::size_t ScrollListUI::PageRows() const {
  const std::optional<engine::Json> param = m_szDBParam.empty() ? std::nullopt : engine::json::parseRelaxed(m_szDBParam);
  if (param && param->is_object()) {
    const auto limit = param->find("Limit");
    if (limit != param->end() && limit->is_number_integer() && limit->get<std::int64_t>() > 0) {
      return static_cast<std::size_t>(limit->get<std::int64_t>());
    }
  }
  return kMaxReplyRows;
}

void ScrollListUI::SendQuery(const engine::Json& param) {
  ZRSocketManager* link = Link();
  if (link == nullptr) return;
  // The reply arrives later, when the component may be gone, so the callback holds a Ref and tests
  // it instead of capturing this.
  engine::Ref<ScrollListUI> self(this);
  // Each request gets its own number. If a first fill sends 4 and a tab change sends 5, the reply
  // to 4 is logged and dropped, and _sendflag stays set for 5.
  const std::uint32_t query = ++_nQuery;
  link->SendDlg(
      m_szValues, param.dump(),
      [self, query, source = m_szValues](const engine::Json& jData) {
        ScrollListUI* list = self.get();
        if (list == nullptr) return;
        // The list was pointed elsewhere or asked again since: this reply is not its rows.
        if (query != list->_nQuery) {
          engine::log::info("ScrollListUI " + list->object().name() + ": a late reply of \"" + source +
                            "\" is dropped");
          return;
        }
        list->DlgReceive(jData);
      },
      m_szValues);
}

void ScrollListUI::DlgReceive(const engine::Json& jData) {
  if (!object().activeInHierarchy()) return;
  // Closed before the type test, so a list that has been switched to another source in the
  // meantime still takes the cover down.
  if (LoadingDlg* cover = LoadingDlg::Instance(); cover != nullptr && cover->IsShow()) cover->Close();
  if (m_Type != TYPE::DB) return;
  const auto result = jData.find("Result");
  if (result != jData.end() && result->is_string() && *result == "ok") {
    const int before = GetCount();
    const auto list = jData.find("List");
    const engine::Json* rows = list != jData.end() && list->is_array() ? &*list : nullptr;
    // Declared outside the if because rows may point at it until MakeList has run.
    engine::Json page;
    if (const std::size_t most = PageRows(); rows != nullptr && rows->size() > most) {
      engine::log::warn("ScrollListUI " + object().name() + ": the reply of \"" + m_szValues + "\" brings " +
                        std::to_string(rows->size()) + " rows, more than its page of " + std::to_string(most) +
                        "; the rest is dropped");
      page = engine::Json(rows->begin(), rows->begin() + static_cast<std::ptrdiff_t>(most));
      rows = &page;
    }
    const bool added = MakeList(rows);
    // A batch that adds nothing ends the list, and rows refused by Check count as not added. The
    // count is compared as well because MakeList also returns true when the first-rows callback
    // ran without adding a row.
    if (!added || GetCount() <= before) m_bDBEndTask = true;
    m_bDbError = GetCount() == 0;
    // Cleared before the window and CBReceivfunc are called, so either may ask for the next batch
    // from its handler.
    _sendflag = false;
    MakeListEndTask();
    if (BaseUI* window = m_kParentUI.get()) window->ReceiveDB(jData);
    // Runs after ReceiveDB, so values the window wrote with SetString there are already in the
    // rows.
    UpdateSlot();
  } else {
    m_bDbError = true;
  }
  if (CBReceivfunc) CBReceivfunc();
}

// The rows already held stay, and the reply is appended to them. m_szDBParam is sent as it stands;
// no page start is advanced here. Setting m_bContinueUpdate keeps ResetPostion from jumping back
// to the top when the batch arrives.
bool ScrollListUI::AskDBList() {
  m_bContinueUpdate = true;
  if (m_bDBEndTask) return false;
  if (_sendflag) return true;
  std::optional<engine::Json> param = DBParam();
  if (!param) return false;
  _sendflag = true;
  SendQuery(*param);
  return true;
}

bool ScrollListUI::MakeList(const engine::Json* jsData) {
  if (jsData == nullptr || !jsData->is_array()) return false;
  // An empty reply counts as an empty list only while no rows are held and no callback is waiting
  // to add some. An empty further batch falls through and leaves the earlier rows shown.
  if (jsData->empty() && GetCount() == 0 && !CBAddFirstData) {
    if (engine::SceneObject* box = m_gEmptyBox.get()) box->setActive(true);
    ResetSlot();
    return false;
  }
  if (engine::SceneObject* box = m_gEmptyBox.get()) box->setActive(false);
  bool bAdded = false;
  if (CBAddFirstData) {
    // Moved out before the call, so it runs once and may itself set a callback for the next fill.
    // It writes to m_jsData directly, so its rows do not go through Check.
    DgAddFirstData first = std::move(CBAddFirstData);
    CBAddFirstData = nullptr;
    first(m_jsData);
    bAdded = true;
  }
  for (const engine::Json& row : *jsData) {
    if (!Check(row)) continue;
    m_jsData.push_back(row);
    bAdded = true;
  }
  m_nListCount = GetCount();

  std::vector<SlotItemUI*> slots = Slots();
  SlotItemUI* templ = m_kSlotTemplate ? m_kSlotTemplate.get() : (slots.empty() ? nullptr : slots.front());
  if (templ == nullptr) {
    // The message says that there is no prefab. The rows are already stored by now, but the false
    // result makes DlgReceive end the list.
    engine::log::error("프리펩이 없다!");
    return false;
  }
  // ResetSlot may have hidden the template, so it is switched on before copies are made from it.
  templ->object().setActive(true);
  if (engine::SceneObject* content = m_kList.get(); content != nullptr && static_cast<int>(slots.size()) < m_nListCount) {
    // Adds only the missing views: with 3 present and 30 rows, 27 copies are made. A shorter list
    // later leaves them all in place.
    for (int i = static_cast<int>(slots.size()); i < m_nListCount; ++i) {
      engine::Ref<engine::SceneObject> copy = engine::instantiate(&templ->object(), content);
      if (!copy) continue;
      copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
      copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Read again so that the new copies are bound as well.
    slots = Slots();
  }
  // Views beyond the last row also get Create, with a number for which IsData is false: with 12
  // views and 5 rows these are numbers 5 to 11.
  for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
    SlotItemUI* slot = slots[static_cast<std::size_t>(k)];
    slot->Create(this, k);
    if (m_bStartClick && k == m_nSelect && IsData(k)) slot->OnSelect();
  }
  return bAdded;
}

// The owner's filter comes first, then the condition. A condition of at most one character, or one
// that does not split into two parts, lets the row pass. A row without the column, or with an
// empty cell, is refused.
bool ScrollListUI::Check(const engine::Json& row) const {
  if (CBCheckData && !CBCheckData(row)) return false;
  if (row.is_null()) return false;
  if (m_szCondition.size() <= 1) return true;
  // Upper-casing the whole condition changes the value too, so text is compared without regard to
  // case further down. The column is looked up in upper case for server rows as well.
  const std::string cond = Trim(Upper(m_szCondition));
  static const char* const kSeparators[] = {">=", "<=", "==", ">", "<", "=", ","};
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one step past the last character so that the final part is stored too. For "level >= 10"
  // the text becomes "LEVEL >= 10", the separator is found at 6 with length 2, and the parts are
  // "LEVEL" and "10".
  for (std::size_t i = 0; i <= cond.size();) {
    std::size_t len = 0;
    if (i < cond.size()) {
      for (const char* sep : kSeparators) {
        const std::string_view s(sep);
        if (cond.compare(i, s.size(), s) == 0) {
          len = s.size();
          break;
        }
      }
    }
    if (i == cond.size() || len > 0) {
      std::string part = Trim(std::string_view(cond).substr(start, i - start));
      if (!part.empty()) parts.push_back(std::move(part));
      if (i == cond.size()) break;
      i += len;
      start = i;
    } else {
      ++i;
    }
  }
  if (parts.size() < 2) return true;
  const std::string& column = parts[0];
  const std::string& value = parts[1];
  if (!row.is_object()) return false;
  const auto cellIt = row.find(column);
  if (cellIt == row.end()) return false;
  const std::string cell = engine::json::scalarText(*cellIt);
  if (cell.empty()) return false;
  std::string op;
  // The longer operators have to be tried first. Otherwise "LEVEL>=10" would be taken for ">" and
  // a cell of 10 would be refused.
  for (const char* candidate : {">=", "<=", "==", ">", "<", "=", ","}) {
    if (cond.find(candidate) != std::string::npos) {
      op = candidate;
      break;
    }
  }
  if (op.empty()) return true;
  if (op == ",") return false;
  // A cell that is no whole number can only be tested for equality: "Sword" matches "=SWORD",
  // while "7.5" fails any ordering test.
  if (!IsIntegerText(cell)) return (op == "==" || op == "=") && EqualIgnoreCase(cell, value);
  // Compared as float, which holds whole numbers exactly only up to 16777216; larger neighbours
  // can compare as equal.
  const float l = ZRLib::ConvertFloat(Trim(cell));
  const float r = ZRLib::ConvertFloat(value);
  if (op == "==" || op == "=") return l == r;
  if (op == ">") return l > r;
  if (op == "<") return l < r;
  if (op == "<=") return l <= r;
  return l >= r;
}

engine::Vec2 ScrollListUI::GridSize(const engine::ui::GridLayout* grid, int nCount) {
  if (grid == nullptr) return {0.0f, 0.0f};
  // Keeps the divisions below from dividing by zero.
  const int c = std::max(1, grid->constraintCount);
  int columns = nCount;
  int lines = nCount;
  if (grid->constraint == engine::ui::GridConstraint::FixedColumns) {
    columns = c;
    // Rounds up so that a partly filled line counts: 10 cells in 3 columns give (10 + 2) / 3 = 4
    // lines. With a cell height of 100, spacing 10 and top padding 20, the height is 110 * 4 + 20
    // = 460, which includes a spacing after the last line.
    lines = (nCount + c - 1) / c;
  } else if (grid->constraint == engine::ui::GridConstraint::FixedRows) {
    lines = c;
    columns = (nCount + c - 1) / c;
  }
  if (grid->startAxis == engine::ui::Axis::Horizontal) {
    return {(grid->cellSize.x + grid->spacing.x) * static_cast<float>(columns) + static_cast<float>(grid->padding.left),
            0.0f};
  }
  return {0.0f, (grid->cellSize.y + grid->spacing.y) * static_cast<float>(lines) + static_cast<float>(grid->padding.top)};
}

void ScrollListUI::MakeListEndTask() {
  engine::SceneObject* content = m_kList.get();
  if (m_bFixMove || content == nullptr) return;
  engine::UiRect* rect = content->rect();
  if (rect != nullptr) {
    const engine::Vec2 size = GridSize(m_kGrid.get(), m_nListCount);
    engine::Vec2 now = rect->sizeDelta();
    // A zero means that this axis is not computed, so its present size is kept.
    if (size.x > 0.0f) now.x = size.x;
    if (size.y > 0.0f) now.y = size.y;
    rect->setSizeDelta(now);
  }
  ResetPostion();
}

void ScrollListUI::ResetPostion() {
  if (m_bContinueUpdate || m_bFixMove) return;
  engine::ui::ScrollView* view = object().getComponent<engine::ui::ScrollView>();
  if (view != nullptr && (view->hasVerticalBar() || view->hasHorizontalBar())) {
    // With a scroll bar the position is set one frame later, by the routine, and only if the
    // component can run routines at the moment.
    if (canRunRoutines()) startRoutine(IResetPostion(), "IResetPostion");
    return;
  }
  if (engine::SceneObject* content = m_kList.get()) {
    if (engine::UiRect* rect = content->rect()) rect->setAnchoredPosition({0.0f, 0.0f});
  }
}

engine::Routine ScrollListUI::IResetPostion() {
  co_await engine::nextFrame();
  // Looked up again after the wait, because the view found before it may be gone by then.
  if (engine::ui::ScrollView* view = object().getComponent<engine::ui::ScrollView>()) {
    view->setNormalizedPosition({0.0f, 1.0f});
  }
}

std::string ScrollListUI::Key(const std::string& szColumn) const {
  return m_Type == TYPE::DB ? szColumn : Upper(szColumn);
}

// A null cell reads like a missing one. The pointer leads into m_jsData, so it holds only until
// the rows change, by a new fill or a further batch.
const engine::Json* ScrollListUI::Cell(int num, const std::string& szColumn) const {
  if (!IsData(num)) return nullptr;
  const engine::Json& row = m_jsData[static_cast<std::size_t>(num)];
  if (!row.is_object()) return nullptr;
  const auto it = row.find(Key(szColumn));
  if (it == row.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string ScrollListUI::GetString(int num, const std::string& szColumn) const {
  const engine::Json* cell = Cell(num, szColumn);
  if (cell == nullptr) return "";
  // A server cell may hold one text per language, picked by the language number: from ["Sword",
  // "Schwert"], language 1 gives "Schwert".
  if (m_Type == TYPE::DB && cell->is_array()) {
    const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
    const int lang = prefs != nullptr ? prefs->GetLanguage() : 0;
    if (lang >= 0 && static_cast<std::size_t>(lang) < cell->size()) {
      return engine::json::scalarText((*cell)[static_cast<std::size_t>(lang)]);
    }
  }
  // A list without the language's entry reads as its JSON text.
  return engine::json::scalarText(*cell);
}

int ScrollListUI::GetInt(int num, const std::string& szColumn) const {
  if (Cell(num, szColumn) == nullptr) return 0;
  // Separators are taken out first, so "1,250" gives 1250. Going through GetString also resolves
  // cells with one text per language.
  return ZRLib::ConvertInt(RemoveCommas(GetString(num, szColumn)));
}

float ScrollListUI::GetFloat(int num, const std::string& szColumn) const {
  if (Cell(num, szColumn) == nullptr) return 0.0f;
  return ZRLib::ConvertFloat(RemoveCommas(GetString(num, szColumn)));
}

// A whole number is read as Unix milliseconds, a string as date text. Text that does not parse
// also gives the current time, so callers cannot tell a bad date from a real one by the result.
engine::DateTime ScrollListUI::GetDateTime(int num, const std::string& szColumn) const {
  const engine::Json* cell = Cell(num, szColumn);
  if (cell != nullptr) {
    if (cell->is_number_integer()) return engine::DateTime::fromUnixMillis(cell->get<std::int64_t>());
    if (cell->is_string()) {
      if (std::optional<engine::DateTime> d = engine::DateTime::parse(cell->get<std::string>())) return *d;
    }
  }
  return engine::DateTime::utcNow();
}

engine::Bytes ScrollListUI::GetBytes(int num, const std::string& szColumn) const {
  const engine::Json* cell = Cell(num, szColumn);
  // Only binary JSON values count; a cell with text gives no bytes.
  if (cell == nullptr || !cell->is_binary()) return {};
  const auto& bin = cell->get_binary();
  return engine::Bytes(bin.begin(), bin.end());
}

const engine::Json* ScrollListUI::GetJObject(int num, const std::string& szColumn) const {
  return Cell(num, szColumn);
}

bool ScrollListUI::IsRecord(int num, const std::string& szColumn) const {
  if (!IsData(num)) return false;
  const engine::Json& row = m_jsData[static_cast<std::size_t>(num)];
  // Differs from Cell in that a key whose value is null still counts as present.
  return row.is_object() && row.contains(Key(szColumn));
}

void ScrollListUI::SetString(int num, const std::string& szColumn, const std::string& szValue) {
  if (!IsData(num)) return;
  engine::Json& row = m_jsData[static_cast<std::size_t>(num)];
  // Adds the column if the row lacks it, and turns a number cell into text. The row views are not
  // told; UpdateSlot re-binds them.
  if (row.is_object()) row[Key(szColumn)] = szValue;
}

std::vector<SlotItemUI*> ScrollListUI::Slots() const {
  engine::SceneObject* content = m_kList.get();
  if (content == nullptr) return {};
  return content->getComponentsInChildren<SlotItemUI>(true);
}

// Counts only active views, so the number is a position among those shown: if the first view is
// hidden, 0 gives the second.
SlotItemUI* ScrollListUI::GetSlot(int num) const {
  if (num < 0) return nullptr;
  int k = 0;
  for (SlotItemUI* slot : Slots()) {
    if (!slot->object().activeInHierarchy()) continue;
    if (k++ == num) return slot;
  }
  return nullptr;
}

void ScrollListUI::OnSelect(SlotItemUI* view) {
  if (view == nullptr) return;
  SlotItemUI* prev = m_kSelect.get();
  if (prev != nullptr && prev != view) prev->OnDeSelect();
  // Compared with the old selection before m_kSelect is replaced. On a second tap the window gets
  // OnButtonClick first and then OnSelect.
  if (prev == view && m_bTwoClick) OnButtonClick(view);
  m_kSelect = engine::Ref<SlotItemUI>(view);
  m_nSelect = view->m_nNumber;
  if (BaseUI* window = m_kParentUI.get()) window->OnSelect(m_nSelect);
}

// Selects the row as well, but the window hears only OnButtonClick, not OnSelect.
void ScrollListUI::OnButtonClick(SlotItemUI* view) {
  if (view == nullptr) return;
  SlotItemUI* prev = m_kSelect.get();
  if (prev != nullptr && prev != view) prev->OnDeSelect();
  m_kSelect = engine::Ref<SlotItemUI>(view);
  m_nSelect = view->m_nNumber;
  if (BaseUI* window = m_kParentUI.get()) window->OnButtonClick(m_nSelect);
}

void ScrollListUI::OnBuy(int num) {
  // The window is known only after a first UpdateData on an active list; until then the call goes
  // nowhere.
  if (BaseUI* window = m_kParentUI.get()) window->OnBuy(num);
}

void ScrollListUI::ResetSlot() {
  for (SlotItemUI* slot : Slots()) slot->object().setActive(false);
}

void ScrollListUI::UpdateSlot() {
  for (SlotItemUI* slot : Slots()) {
    if (slot->object().activeInHierarchy()) slot->UpdateData();
  }
}

// The padding is taken off before dividing, so on the y axis the result is slightly below zero at
// the very start. Without a grid, content or step size it is 0.
float ScrollListUI::ScrolledLine() const {
  const engine::ui::GridLayout* grid = m_kGrid.get();
  const engine::SceneObject* content = m_kList.get();
  if (grid == nullptr || content == nullptr || content->rect() == nullptr) return 0.0f;
  const int c = std::max(1, grid->constraintCount);
  const engine::Vec2 pos = content->rect()->anchoredPosition();
  if (grid->startAxis == engine::ui::Axis::Vertical) {
    const float step = (grid->cellSize.x + grid->spacing.x) * static_cast<float>(c);
    return step != 0.0f ? std::fabs((pos.x - static_cast<float>(grid->padding.left)) / step) : 0.0f;
  }
  const float step = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(c);
  return step != 0.0f ? (pos.y - static_cast<float>(grid->padding.top)) / step : 0.0f;
}

void ScrollListUI::OnNext() { m_nSelect = std::min(static_cast<int>(ScrolledLine()) + 1, m_nListCount); }

void ScrollListUI::OnPrev() { m_nSelect = std::max(static_cast<int>(ScrolledLine()) - 1, 0); }
