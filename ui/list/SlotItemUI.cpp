/*
 * Fills one list row from table data by matching child object names to column names, and runs the
 * shop purchase of that row. Create stores the list and row number, then UpdateData does the
 * binding, either once or repeatedly from IRefresh when the list asks for refreshing. Taps and
 * button presses go back to the list and publish the row's item as the current selection. OnBuy
 * copies the row's values into callbacks, so the grant happens after confirmation and payment
 * without needing the row itself. ShowHideSlot polls a single column through its parent row and
 * list.
 */
#include "ui/list/SlotItemUI.hpp"

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/datetime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Compares byte by byte after the length check. The cast to unsigned char is required because
// std::tolower is undefined for negative char values, which UTF-8 bytes can produce.
bool EqualIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::shared_ptr<engine::render::Sprite> Sprite(const std::string& szName) {
  ZRResourceManager* res = ZRResourceManager::Instance();
  return res != nullptr ? res->GetSprite(szName) : nullptr;
}

ZRResourceManager::TexturePtr Texture(const std::string& szName) {
  ZRResourceManager* res = ZRResourceManager::Instance();
  return res != nullptr ? res->GetTexture(szName) : nullptr;
}

ZRResourceManager::TexturePtr ItemIcon(int nID) {
  ZRResourceManager* res = ZRResourceManager::Instance();
  return res != nullptr ? res->GetItemIcon(nID) : nullptr;
}

void Notice(const std::string& szMessage) {
  if (NoticeMessage* notice = NoticeMessage::Instance()) {
    notice->Show(szMessage);
  } else {
    engine::log::warn("NoticeMessage: no toast window for \"" + szMessage + "\"");
  }
}

// A currency grant: +Value of the currency, then its popup.
void GrantCoin(ZREnum::COIN kCoin, int nValue) {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("SlotItemUI: no server link for the grant");
    return;
  }
  const int coin = static_cast<int>(kCoin);
  // The callback captures just the currency number, so it does not depend on the row that started
  // the purchase. The popup service is looked up when the callback runs, not when it is created.
  link->UseCoinEx(
      coin, nValue,
      [coin] {
        if (SlotItemUI::g_kServices.ShowTakeCoin) {
          SlotItemUI::g_kServices.ShowTakeCoin(coin);
        } else {
          engine::log::warn("SlotItemUI: no reward popup");
        }
      },
      "Gold Store");
}

void AddItem(int nItem, int nCount) {
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) {
    inven->AddItem(nItem, nCount, 1);
  } else {
    engine::log::warn("SlotItemUI: no inventory for item " + std::to_string(nItem));
  }
}

}  // namespace

// Filters names coming from row data before they reach the resource lookup. A name must pass
// validPath and contain no slash, so "icons/sword" is refused even where validPath accepts it.
bool SlotItemUI::IsPictureName(const std::string& szName) {
  if (engine::Resources::validPath(szName) && szName.find('/') == std::string::npos) return true;
  static std::set<std::string> s_kLogged;
  // The size test comes first, so the set stops growing at 1000 names. Past that point further
  // refusals still return false but are no longer logged.
  if (s_kLogged.size() < 1000 && s_kLogged.insert(szName).second) {
    engine::log::warn("SlotItemUI: picture name \"" + szName + "\" refused");
  }
  return false;
}

void SlotItemUI::Create(ScrollListUI* _gList, int num) {
  object().setActive(true);
  m_nNumber = num;
  m_gList = engine::Ref<ScrollListUI>(_gList);
  // The object has just been activated, so a false result here means an ancestor is inactive. The
  // list and number are already stored, but nothing is bound and m_bCreated keeps its value.
  if (!object().activeInHierarchy()) return;
  if (_gList == nullptr || !_gList->IsData(num)) {
    object().setActive(false);
  } else if (_gList->m_bRefrshLoof) {
    // Stopping the earlier routine first keeps one refresh loop per row when Create is called
    // again. The loop binds at the start of its first pass, so no separate UpdateData call is
    // needed here.
    stopRoutine("IRefresh");
    if (canRunRoutines()) startRoutine(IRefresh(), "IRefresh");
  } else {
    UpdateData();
  }
  m_bCreated = true;
}

// Loops until the routine is stopped. When UpdateData fails because the list is gone, both waits
// apply: 2 seconds, then the 3 second fallback, giving 5 seconds between attempts.
engine::Routine SlotItemUI::IRefresh() {
  for (;;) {
    if (!UpdateData()) co_await engine::seconds(2.0f);
    const ScrollListUI* list = m_gList.get();
    co_await engine::seconds(list != nullptr ? list->m_fRefreshtime : 3.0f);
  }
}

// The window's m_nGroupType counts from 1: a value of 2 shows m_gGroupType[1]. With 0 or a value
// beyond the size, every variant ends up hidden. Without a parent window the variants keep their
// current state.
void SlotItemUI::TypeFunction() {
  if (m_gGroupType.empty()) return;
  BaseUI* window = object().getComponentInParent<BaseUI>(true);
  if (window == nullptr) return;
  for (auto& group : m_gGroupType) {
    if (engine::SceneObject* o = group.get()) o->setActive(false);
  }
  const int n = window->m_nGroupType;
  if (n >= 1 && n <= static_cast<int>(m_gGroupType.size())) {
    if (engine::SceneObject* o = m_gGroupType[static_cast<std::size_t>(n - 1)].get()) o->setActive(true);
  }
}

bool SlotItemUI::UpdateData() {
  ScrollListUI* list = m_gList.get();
  if (list == nullptr) return false;
  // The variant is switched before the children are gathered below, so gathering sees the active
  // states this call leaves behind.
  TypeFunction();
  const int num = m_nNumber;

  // Special names are tested before the general column match, so they win even when a column of
  // the same name exists. A text that matches neither keeps what it already shows.
  for (engine::ui::Text* text : object().getComponentsInChildren<engine::ui::Text>(false)) {
    const std::string& name = text->object().name();
    if (name == "Ranking") {
      const int rank = list->GetInt(num, name);
      // Ranks up to 3 leave the number blank because the picture pass below draws a medal for 1 to
      // 3. Rank 4 shows "4" over the default icon.
      text->setText(rank <= 3 ? std::string() : std::to_string(rank));
    } else if (EqualIgnoreCase(name, "Price")) {
      // The product id falls back from "PID" to "ProductId" in the same order as in OnBuy; keep
      // the two in step so the displayed price and the purchase refer to the same product.
      std::string pid = list->GetString(num, "PID");
      if (pid.empty()) pid = list->GetString(num, "ProductId");
      text->setText(ZRGlobal::GetPrice(list->GetInt(num, name), list->GetInt(num, "CoinType"), pid));
    } else if (EqualIgnoreCase(name, "Regdate")) {
      text->setText(ZRLib::GetStringDate(list->GetDateTime(num, name)));
    } else if (EqualIgnoreCase(name, "Enddate")) {
      const engine::DateTime end = list->GetDateTime(num, name);
      // End dates more than 300 days ahead count as open-ended: 301 days shows "-", while 10 days
      // goes to GetStringDateBefore. The difference is taken against UTC, so the column has to
      // hold UTC too.
      const bool far = (end - engine::DateTime::utcNow()).totalDays() > 300.0;
      text->setText(far ? std::string("-") : ZRLib::GetStringDateBefore(end));
    } else if (list->IsRecord(num, name)) {
      text->setText(list->GetString(num, name));
    }
  }

  for (engine::ui::Image* image : object().getComponentsInChildren<engine::ui::Image>(false)) {
    const std::string& name = image->object().name();
    const bool has = list->IsRecord(num, name);
    // This test precedes the name checks, so a filled image takes its column as a fill amount even
    // if it is called "Ranking" or "Check".
    if (image->type == engine::ui::ImageType::Filled && has) {
      image->fillAmount = list->GetFloat(num, name);
    } else if (name == "Ranking") {
      static const char* const kRank[] = {"icon_rank_gold", "icon_rank_silver", "icon_rank_bronze"};
      const int rank = list->GetInt(num, name);
      // The range check guards the array index: rank 2 reads kRank[1], the silver icon, while 0 or
      // 4 uses the default icon.
      image->sprite = Sprite(rank >= 1 && rank <= 3 ? kRank[rank - 1] : "icon_rank_default");
    } else if (name == "CoinType") {
      image->sprite = Sprite(ZRGlobal::GetCoinSpriteStr(list->GetInt(num, "CoinType")));
    } else if (name == "icon_coin") {
      image->sprite = Sprite(ZRGlobal::GetCoinSpriteStr(list->GetInt(num, "코인유형")));
    } else if (name == "Check" && has) {
      // The cell must be exactly "true"; "True" or "1" shows the unchecked picture.
      image->sprite = Sprite(list->GetString(num, name) == "true" ? "Check" : "UnCheck");
    } else if (has) {
      const std::string cell = list->GetString(num, name);
      // A refused name clears the sprite, so the picture of a previously bound row does not
      // linger.
      image->sprite = IsPictureName(cell) ? Sprite(cell) : nullptr;
    }
  }

  for (engine::ui::TextureImage* raw : object().getComponentsInChildren<engine::ui::TextureImage>(false)) {
    const std::string& name = raw->object().name();
    if (EqualIgnoreCase(name, "ItemID")) {
      const int id = list->GetInt(num, name);
      if (id <= 0) {
        raw->texture = Texture("Translucent");
      } else if (id == 1001) {
        raw->texture = Texture("Gold_1");
      } else if (id == 1002) {
        raw->texture = Texture("Dia_1");
      } else if (id == 1003) {
        raw->texture = Texture("Ticket_1");
      } else {
        raw->texture = ItemIcon(id);
        // Only ids reaching this branch are recorded. The fixed pictures for 1001 to 1003 and ids
        // of 0 or less do not set m_nItemID, which OnSelect and OnClick use for the item lookup.
        m_nItemID = id;
      }
    } else if (EqualIgnoreCase(name, "Grade")) {
      raw->texture = Texture(ZRGlobal::GetGradeFileName(list->GetInt(num, "Grade")));
    } else if (EqualIgnoreCase(name, "New")) {
      raw->texture = Texture(list->GetInt(num, name) == 1 ? "New" : "Translucent");
    } else if (list->IsRecord(num, name)) {
      const std::string cell = list->GetString(num, name);
      if (cell.empty()) {
        raw->texture = Texture("Empty");
      } else if (!IsPictureName(cell)) {
        raw->texture = nullptr;
      } else {
        ZRResourceManager::TexturePtr t = Texture(cell);
        // A cell that names no texture is tried as an item name: its item number, if above 0,
        // supplies the icon. If that fails too, the null texture is assigned.
        if (!t) {
          const ZRArrayManager* data = ZRArrayManager::Instance();
          const int item = data != nullptr ? data->GetItemNumber(cell) : 0;
          if (item > 0) t = ItemIcon(item);
        }
        raw->texture = t;
      }
    }
  }
  return true;
}

void SlotItemUI::OnPointerClick(const engine::ui::PointerEvent& data) {
  (void)data;
  if (m_gList) OnSelect();
}

// Touches the highlight alone; OnSelect and OnClick write the selected-item record themselves.
void SlotItemUI::Select() {
  if (engine::SceneObject* box = m_gSelectBox.get()) box->setActive(true);
}

// The list is told first and the global item record is written afterwards, so code running inside
// list->OnSelect cannot yet rely on g_kSelectItemData describing this row.
void SlotItemUI::OnSelect() {
  ScrollListUI* list = m_gList.get();
  if (list == nullptr) return;
  Select();
  list->OnSelect(this);
  if (m_nItemID > 0) {
    if (const ZRArrayManager* data = ZRArrayManager::Instance()) ValueUI::g_kSelectItemData = data->GetItemData(m_nItemID);
  }
}

// Follows the same steps as OnSelect, but reports through the list's OnButtonClick so the list can
// tell a button press from a row tap.
void SlotItemUI::OnClick() {
  ScrollListUI* list = m_gList.get();
  if (list == nullptr) return;
  Select();
  list->OnButtonClick(this);
  if (m_nItemID > 0) {
    if (const ZRArrayManager* data = ZRArrayManager::Instance()) ValueUI::g_kSelectItemData = data->GetItemData(m_nItemID);
  }
}

void SlotItemUI::OnDeSelect() {
  if (engine::SceneObject* box = m_gSelectBox.get()) box->setActive(false);
}

// Stopping the routines ends IRefresh. The list reference and row number stay, so Create has to
// run again to restart the refreshing.
void SlotItemUI::Close() {
  OnDeSelect();
  stopAllRoutines();
}

// Reads every needed column up front, because confirmation and payment finish later, when the row
// may show other data. Nothing is charged or granted in this function directly.
void SlotItemUI::OnBuy() {
  ScrollListUI* list = m_gList.get();
  if (list == nullptr || !list->IsData(m_nNumber)) return;
  const int num = m_nNumber;
  const int nCoinType = list->GetInt(num, "CoinType");
  std::string szPrice = list->GetString(num, "Price");
  std::string szPID = list->GetString(num, "PID");
  if (szPID.empty()) szPID = list->GetString(num, "ProductId");
  if (!szPID.empty()) {
    // With a product id, the price from the data manager replaces the row's "Price" cell; the cell
    // is used only when there is no id or no manager.
    if (const ZRArrayManager* data = ZRArrayManager::Instance()) szPrice = data->GetPrice(szPID);
  }
  int nValue = list->GetInt(num, "Value");
  const int nResult = list->GetInt(num, "Result");
  const int nItem = list->GetInt(num, "Item");
  const int nCount = list->GetInt(num, "Count");
  const std::string szGoods = list->GetString(num, "title");
  const std::string szHelpKey = list->GetString(num, "Help");
  const ZRLocalization* loc = ZRLocalization::Instance();
  const std::string szHelp = loc != nullptr ? loc->GetLanguage(szHelpKey) : szHelpKey;
  const std::string szIcon = list->GetString(num, "Icon");
  const std::string szItemArray = list->GetString(num, "ItemArray");
  // A positive count overrides the value: Value 100 with Count 5 gives 5, while Count 0 leaves
  // 100. The result feeds both the currency grants and the help text.
  if (nCount > 0) nValue = nCount;

  engine::Ref<ScrollListUI> listRef(list);
  // Captures copies and a list reference, not this, so it can outlive the row. The reference is
  // resolved again when case 0 runs, and a vanished list is skipped.
  auto paid = [listRef, num, nResult, nValue, nItem, nCount, szIcon, szGoods, szHelp, szItemArray] {
    switch (nResult) {
      case 0:
        if (ScrollListUI* l = listRef.get()) l->OnBuy(num);
        break;
      case 1: GrantCoin(ZREnum::COIN::GOLD, nValue); break;
      case 2: GrantCoin(ZREnum::COIN::GEM, nValue); break;
      case 3:
        AddItem(nItem, nCount);
        if (g_kServices.ShowTakeItem) g_kServices.ShowTakeItem(nItem);
        break;
      case 4: GrantCoin(ZREnum::COIN::TICKET, nValue); break;
      case 5:
        if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UpdateUser("AdDel", "1");
        if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->m_bAdDel = true;
        Notice("광고 제거를 하였습니다!");
        break;
      case 6: {
        if (g_kServices.ShowTakeImage) g_kServices.ShowTakeImage(szIcon, szGoods, szHelp);
        std::stringstream ids(szItemArray);
        std::string id;
        // Each listed item is added nCount times: "12,15" with Count 3 adds 3 of item 12 and 3 of
        // item 15. Entries converting to 0 or less are skipped, and reading stops after 1000
        // entries.
        for (int n = 0; n < 1000 && std::getline(ids, id, ','); ++n) {
          const int item = ZRLib::ConvertInt(id);
          if (item > 0) AddItem(item, nCount);
        }
        break;
      }
      default: engine::log::warn("SlotItemUI: purchase result " + std::to_string(nResult) + " grants nothing"); break;
    }
  };
  // Payment starts when the dialog runs this step. The grant is passed on to ZRGlobal::Buy, which
  // decides when to call it.
  auto confirm = [nCoinType, szPrice, szPID, paid] {
    ZRGlobal::Buy(nCoinType, ZRLib::ConvertInt(szPrice), szPID, paid);
  };
  if (!g_kServices.ShowBuyMessage) {
    engine::log::warn("SlotItemUI: no purchase confirmation for \"" + szGoods + "\"");
    return;
  }
  // The placeholder {0} in the help text becomes nValue, so the dialog states the same amount that
  // a currency grant uses.
  g_kServices.ShowBuyMessage(szGoods, engine::text::format(szHelp, {std::to_string(nValue)}), szIcon, nItem,
                             nCoinType, szPrice, confirm);
}

void ShowHideSlot::onEnable() {
  if (canRunRoutines()) startRoutine(IRun(), "IRun");
}

// Waits before the first check, so the object keeps its initial state for 0.3 seconds. Row and
// list are looked up on every pass, which picks up a changed row number or parent.
engine::Routine ShowHideSlot::IRun() {
  for (;;) {
    co_await engine::seconds(0.3f);
    SlotItemUI* row = object().getComponentInParent<SlotItemUI>(true);
    ScrollListUI* list = object().getComponentInParent<ScrollListUI>(true);
    if (row != nullptr && list != nullptr) {
      // Only the value 1 shows the object; 0, 2 or any other number hides it.
      if (engine::SceneObject* o = m_gvisible.get()) o->setActive(list->GetInt(row->m_nNumber, m_szColumn) == 1);
    }
  }
}
