/*
 * Runs a shop page with two kinds of sale. Goods rows come from a list control, are filtered by
 * CheckData and sold through OnButtonClick, GoodsPaid and the recursive AddItem. Daily offers live
 * in m_kTodayShop: ResetToday rolls them, Save and Load keep them in the preferences, UpdateToday
 * draws them, and OnBuyToday, TodayPaid and MarkBought sell them. Both sales ask BuyMessageDlg
 * first, then call ZRGlobal::Buy, and grant in its callback. The tab methods share m_nSelect,
 * which MoveSelectBar turns into a strip movement and a selected button.
 */
#include "dialogs/NewShopDlg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/TakeItemDlg.hpp"
#include "engine/core/datetime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kTodaySheet = "상점 - 일일상점";
// Preference key of the saved daily offers, shared by Save and Load; under another key the stored
// offers would no longer be found.
constexpr const char* kTodayShop = "TodayShop2";
// Preference key whose mere presence hides the goods of Type 0. GoodsPaid writes it after such a
// purchase, and CheckData never looks at its value.
constexpr const char* kBeginer = "Beginer";
constexpr float kSnapDistance = 10.0f;  // the strip snaps on the tab within this distance
constexpr float kMaxMoveTime = 1.0f;    // or after this long

// Falls back to 0 when there is no table manager, as TableText falls back to an empty text, so
// callers need no null test of their own.
int TableInt(const char* column, int key) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  return tables != nullptr ? tables->GetTableInt(kTodaySheet, column, key) : 0;
}

std::string TableText(const char* column, int key) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  return tables != nullptr ? tables->GetTable(kTodaySheet, column, key) : std::string();
}

std::string ItemTitle(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem).m_szTitle : std::string();
}

// Min and max of the item offers, by the damage level of weapon slot 1.
std::pair<int, int> RangeByLevel() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  // Without a hero the level counts as 0 and the lowest range applies. The bounds below are
  // inclusive: level 15 gives {4, 10}, level 16 gives {20, 80}, and level 120 or more gives {300,
  // 400}.
  const int level = hero != nullptr ? hero->GetWeaponDamageLevel(1) : 0;
  if (level <= 15) return {4, 10};
  if (level <= 39) return {20, 80};
  if (level <= 55) return {80, 150};
  if (level <= 79) return {150, 200};
  if (level <= 119) return {200, 300};
  return {300, 400};
}

engine::platform::Preferences* Prefs() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? &rt->preferences() : nullptr;
}

// A stored whole number in the int range; nothing for any other value.
std::optional<int> StoredInt(const engine::Json& e, const char* key) {
  if (!e.is_object()) return std::nullopt;
  const auto it = e.find(key);
  if (it == e.end() || !it->is_number_integer()) return std::nullopt;
  // The JSON library holds parsed non-negative numbers as unsigned and negative ones as signed, so
  // each kind is compared in its own 64-bit type before the cast. A stored 3000000000 exceeds the
  // int maximum and yields nothing instead of a wrapped value.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

TakeItemDlg* RewardPopup() {
  TakeItemDlg* popup = TakeItemDlg::Instance();
  if (popup == nullptr) engine::log::warn("NewShopDlg: no reward popup");
  return popup;
}

void RefreshList(ScrollListUI* list) {
  if (list != nullptr) list->UpdateData(nullptr);
}

}  // namespace

// Builds the offer for slot num. Price, coin type and help come from the sheet for every slot; the
// title, the item and, for some slots, the range depend on the slot. The slot number carries
// meaning all through this class, so reordering the slots means changing Create,
// GetTodayListValue, OnBuyToday and TodayPaid together.
void NewShopDlg::TODAYSHOP::Create(int num, int nRandom) {
  // Sheet rows count from 1 and slots from 0: slot 0 reads row 1. Load uses the same shift.
  const int row = num + 1;
  m_szHelp = TableText("Help", row);
  m_nMin = TableInt("Min", row);
  m_nMax = TableInt("Max", row);
  m_nPrice = TableInt("Price", row);
  switch (num) {
    case 0:
      m_szTitle = ZRLib::Localize("골드");
      m_nItem = 0;
      break;
    case 1:
      m_szTitle = ZRLib::Localize("입장권");
      m_nItem = 0;
      break;
    case 3:
      m_nItem = ZRGlobal::GetRanomBomb(false);
      m_szTitle = ItemTitle(m_nItem);
      break;
    default: {
      // Slots 2, 4 and 5 get the fixed items 38, 81 and 39. Their range from the sheet is replaced
      // by the one for the hero's weapon level, so these counts grow with the player.
      m_nItem = num == 2 ? 38 : (num == 4 ? 81 : 39);
      m_szTitle = ItemTitle(m_nItem);
      const auto [min, max] = RangeByLevel();
      m_nMin = min;
      m_nMax = max;
      break;
    }
  }
  m_nCoinType = TableInt("CoinType", row);
  // m_nMax is scaled by nRandom percent and added on top of m_nMin, then the fraction is cut off.
  // With a range of {4, 10}, nRandom 0 gives 4, 50 gives 9 and 100 gives 14.
  m_nCount =
      static_cast<int>(static_cast<float>(nRandom) / 100.0f * static_cast<float>(m_nMax) + static_cast<float>(m_nMin));
}

void NewShopDlg::Show(int num) {
  // Set before Open, which calls MoveSelectBar and reads the tab from here.
  m_nSelect = num;
  Open();
}

// Rolls new offers into all the slots and stores them at once, so the roll survives a restart. It
// does not redraw: a caller with the page on screen follows it with UpdateToday.
void NewShopDlg::ResetToday() {
  ZRLib::RandomInit(engine::globalRandom().range(0, 10000000));
  for (int i = 0; i < TODAYCOUNT; ++i) {
    auto offer = std::make_shared<TODAYSHOP>();
    offer->Create(i, ZRLib::Random(0, 100));
    // The slot gets a new object rather than new values in the old one. A purchase still waiting
    // for its confirmation holds the old offer through its shared_ptr and keeps the price and
    // count that were shown.
    m_kTodayShop[static_cast<std::size_t>(i)] = std::move(offer);
  }
  Save();
}

void NewShopDlg::Save() {
  engine::Json list = engine::Json::array();
  for (const auto& offer : m_kTodayShop) {
    // An empty slot is left out, which makes the array shorter than TODAYCOUNT; Load refuses such
    // an array as a whole.
    if (offer == nullptr) continue;
    engine::Json e = engine::Json::object();
    // Only what was rolled or changed by a purchase, plus title and price, is stored. Coin type
    // and help are missing on purpose from the record's point of view: Load takes them from the
    // sheet again by slot.
    e["Title"] = offer->m_szTitle;
    e["Price"] = offer->m_nPrice;
    e["Item"] = offer->m_nItem;
    e["Count"] = offer->m_nCount;
    e["Used"] = offer->m_nUsed;
    list.push_back(std::move(e));
  }
  m_kTodayShopData = ZRJSon();
  m_kTodayShopData.Add("Array", std::move(list));
  if (engine::platform::Preferences* prefs = Prefs()) prefs->setString(kTodayShop, m_kTodayShopData.ToString());
}

// Returns true only when every slot was restored. False tells the caller that there are no usable
// stored offers; this method does not roll new ones itself.
bool NewShopDlg::Load() {
  const engine::platform::Preferences* prefs = Prefs();
  const std::string text = prefs != nullptr ? prefs->getString(kTodayShop) : std::string();
  try {
    m_kTodayShopData.LoadString(text);
  } catch (const ZRDataError& e) {
    engine::log::warn(std::string("NewShopDlg::Load: the preference \"TodayShop2\" does not parse (") + e.what() +
                      "); a new daily shop is rolled");
    return false;
  }
  // From here on a failure leaves the slots empty, while a text that does not parse returns above
  // and leaves the offers in memory as they were.
  m_kTodayShop = {};
  const engine::Json* list = m_kTodayShopData.GetJson("Array");
  if (list == nullptr) return false;
  if (!list->is_array() || list->size() != TODAYCOUNT) {
    engine::log::warn("NewShopDlg::Load: the stored \"Array\" is no array of six offers; a new daily shop is rolled");
    return false;
  }
  // The offers are collected in a local array and moved into the member after the last one has
  // passed, so a bad entry at index 4 cannot leave four restored slots next to two empty ones.
  std::array<std::shared_ptr<TODAYSHOP>, TODAYCOUNT> offers{};
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const engine::Json& e = (*list)[i];
    const auto title = e.is_object() ? e.find("Title") : e.end();
    const std::optional<int> price = StoredInt(e, "Price");
    const std::optional<int> item = StoredInt(e, "Item");
    const std::optional<int> count = StoredInt(e, "Count");
    const std::optional<int> used = StoredInt(e, "Used");
    // The order of the tests matters: an entry that is no object has title equal to end(), and the
    // short circuit then keeps the iterator from being dereferenced. The optionals are likewise
    // tested before their values are read. Used accepts just 0 and 1, the states open and bought.
    if (title == e.end() || !title->is_string() || !price || *price < 0 || !item || *item < 0 || !count || *count < 0 ||
        !used || (*used != 0 && *used != 1)) {
      engine::log::warn("NewShopDlg::Load: stored offer " + std::to_string(i) +
                        " is malformed; a new daily shop is rolled");
      return false;
    }
    auto offer = std::make_shared<TODAYSHOP>();
    offer->m_szTitle = title->get<std::string>();
    offer->m_nPrice = *price;
    offer->m_nItem = *item;
    offer->m_nCount = *count;
    offer->m_nUsed = *used;
    // The array position decides the sheet row, so the stored order has to stay the slot order.
    const int row = static_cast<int>(i) + 1;
    offer->m_nCoinType = TableInt("CoinType", row);
    offer->m_szHelp = TableText("Help", row);
    offers[i] = std::move(offer);
  }
  m_kTodayShop = std::move(offers);
  return true;
}

// True while at least one daily offer is still unbought; empty slots do not count.
bool NewShopDlg::IsTodayGoods() const {
  for (const auto& offer : m_kTodayShop) {
    if (offer != nullptr && offer->m_nUsed == 0) return true;
  }
  return false;
}

// --- The page -------------------------------------------------------------------------------------

void NewShopDlg::Open() {
  // CheckData counts accepted rows across calls, so the counter must restart before the list is
  // filled. Left alone, it would stay at the limit and turn every later row away.
  m_nCheckCount = 0;
  if (ScrollListUI* list = m_gScrollList.get()) {
    engine::Ref<NewShopDlg> self(this);
    // Installed before the base class opens the page, so that the filter is in place by then. It
    // holds a reference instead of a raw this, because the list keeps the callback; once the page
    // is gone, rows are refused.
    list->CBCheckData = [self](const engine::Json& row) {
      NewShopDlg* shop = self.get();
      return shop != nullptr && shop->CheckData(row);
    };
  }
  MoveSelectBar();
  PageUI<NewShopDlg>::Open();
}

void NewShopDlg::UpdateData() {
  // A refresh filters the rows anew, so the count of accepted rows starts over as in Open.
  m_nCheckCount = 0;
  UpdateToday();
  RefreshList(m_gGemScrollList.get());
  RefreshList(m_gGoldScrollList.get());
  RefreshList(m_gItemScrollList.get());
  PageUI<NewShopDlg>::UpdateData();
}

// Connects the daily list to m_kTodayShop through callbacks instead of handing it data. The
// callbacks read the slots when called, so after a change it is enough to run this again. They
// must be set before the list's UpdateData at the end.
void NewShopDlg::UpdateToday() {
  ScrollListUI* list = m_gTodayScrollList.get();
  if (list == nullptr) return;
  engine::Ref<NewShopDlg> self(this);
  list->GetListCount = [self] {
    const NewShopDlg* shop = self.get();
    return shop != nullptr ? shop->GetTodayListCount() : 0;
  };
  list->GetListColumnCount = [self] {
    const NewShopDlg* shop = self.get();
    return shop != nullptr ? shop->GetTodayListColumnCount() : 0;
  };
  list->GetListColumn = [self](int nColumn) {
    const NewShopDlg* shop = self.get();
    return shop != nullptr ? shop->GetTodayListColumn(nColumn) : std::string();
  };
  list->GetListValue = [self](int nRow, int nColumn) {
    const NewShopDlg* shop = self.get();
    return shop != nullptr ? shop->GetTodayListValue(nRow, nColumn) : std::string();
  };
  list->m_Type = ScrollListUI::TYPE::LIST;
  list->UpdateData(nullptr);
}

std::string NewShopDlg::GetTodayListColumn(int nColumn) const {
  // The positions are the column numbers that GetTodayListValue switches on: index 3 is "ItemID"
  // here and the item number there. Both have to change together.
  static const char* const kColumns[] = {"Title", "Count", "Price", "ItemID", "Used", "CoinType"};
  if (nColumn < 0 || nColumn >= static_cast<int>(std::size(kColumns))) return {};
  return kColumns[nColumn];
}

std::string NewShopDlg::GetTodayListValue(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= TODAYCOUNT) return {};
  const TODAYSHOP* offer = m_kTodayShop[static_cast<std::size_t>(nRow)].get();
  if (offer == nullptr) return {};
  switch (nColumn) {
    case 0:
      return offer->m_szTitle;
    case 1:
      return std::to_string(offer->m_nCount);
    case 2:
      return std::to_string(offer->m_nPrice);
    case 3:
      // The rows draw these as the gold and ticket pictures.
      if (nRow == 0) return "1001";
      if (nRow == 1) return "1003";
      return std::to_string(offer->m_nItem);
    case 4:
      return std::to_string(offer->m_nUsed);
    case 5:
      return std::to_string(offer->m_nCoinType);
    default:
      return {};
  }
}

// --- Tabs and the strip ---------------------------------------------------------------------------

void NewShopDlg::OnPrev() {
  // The selection stops at the first and last tab and does not wrap around: at tab 0 it stays 0,
  // and OnNext stays at TABCOUNT - 1.
  m_nSelect = std::max(0, m_nSelect - 1);
  MoveSelectBar();
}

void NewShopDlg::OnNext() {
  m_nSelect = std::min(TABCOUNT - 1, m_nSelect + 1);
  MoveSelectBar();
}

void NewShopDlg::OnShop(int num) {
  m_nSelect = num;
  MoveSelectBar();
}

void NewShopDlg::MoveSelectBar() {
  // Strip and button are handled apart: if routines cannot run now, the strip stays where it is
  // but the tab button is still marked.
  if (canRunRoutines()) startRoutine(IMoveRun(), "IMoveRun");
  if (m_nSelect < 0 || m_nSelect >= static_cast<int>(m_Buttons.size())) {
    engine::log::warn("NewShopDlg: no tab button " + std::to_string(m_nSelect));
    return;
  }
  if (ZRButton* button = m_Buttons[static_cast<std::size_t>(m_nSelect)].get()) button->SetTapSelect();
}

// Eases the strip towards the position of the selected tab. The target is fixed when the run
// begins, so a later change of m_nSelect takes effect only through a new run, which MoveSelectBar
// starts.
engine::Routine NewShopDlg::IMoveRun() {
  engine::SceneObject* strip = m_kShopList.get();
  if (strip == nullptr) co_return;
  if (m_nSelect < 0 || m_nSelect >= static_cast<int>(m_fPos.size())) {
    engine::log::warn("NewShopDlg: no strip position for tab " + std::to_string(m_nSelect));
    co_return;
  }
  engine::Ref<engine::SceneObject> ref(strip);
  // The strip moves sideways only; its present height is part of the target.
  const engine::Vec2 target{m_fPos[static_cast<std::size_t>(m_nSelect)], strip->makeUi().anchoredPosition().y};
  float fElapsed = 0.0f;
  while (true) {
    engine::SceneObject* o = ref.get();
    if (o == nullptr) co_return;
    engine::UiRect& rect = o->makeUi();
    // Ends the movement even when the speed is too low to come within the snap distance, and still
    // lands exactly on the tab.
    if (fElapsed >= kMaxMoveTime) {
      rect.setAnchoredPosition(target);
      co_return;
    }
    const float dt = engine::Time::delta();
    fElapsed += dt;
    // The share of the remaining way for this frame. With dt * m_fSpeed at 0.2, a strip 200 units
    // away goes to 160, then 128, and snaps in the 14th step, the first to leave less than 10. The
    // clamp keeps a long frame from running past the tab.
    const float t = std::clamp(dt * m_fSpeed, 0.0f, 1.0f);
    const engine::Vec2 from = rect.anchoredPosition();
    const engine::Vec2 pos{from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t};
    if (std::fabs(target.x - pos.x) < kSnapDistance) {
      rect.setAnchoredPosition(target);
      co_return;
    }
    rect.setAnchoredPosition(pos);
    co_await engine::nextFrame();
  }
}

// --- The goods ------------------------------------------------------------------------------------

bool NewShopDlg::CheckData(const engine::Json& row) {
  if (ZRJSon::GetInt(&row, "Type") == 0) {
    const engine::platform::Preferences* prefs = Prefs();
    // Goods of Type 0 appear only after the game has begun and as long as none has been paid for
    // on this device's preferences.
    if (!ZRGlobal::g_bGameBegin() || (prefs != nullptr && prefs->has(kBeginer))) return false;
  }
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  if (hero != nullptr && hero->IsUseGoods(ZRJSon::GetInt(&row, "_id"))) {
    DevLog("사용된 값");
    return false;
  }
  // The end date is compared with UTC, not local time; a row that ends at this very moment is
  // still shown.
  if (ZRJSon::GetTime(&row, "Enddate") < engine::DateTime::utcNow()) return false;
  // Counts the row first and compares afterwards, so exactly kMaxShownGoods rows pass and the next
  // one is the first to be refused.
  ++m_nCheckCount;
  return m_nCheckCount <= kMaxShownGoods;
}

void NewShopDlg::OnButtonClick(int num) {
  PageUI<NewShopDlg>::OnButtonClick(num);
  const ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(num)) {
    engine::log::warn("NewShopDlg: no goods row " + std::to_string(num));
    return;
  }
  // Everything the purchase needs is copied out of the row now. The callbacks below run later,
  // when the list may have been refreshed and num may point to other goods.
  const int nType = list->GetInt(num, "Type");
  const int nCoinType = list->GetInt(num, "CoinType");
  const int nPrice = list->GetInt(num, "Price");
  const std::string szPID = list->GetString(num, "ProductId");
  const std::string szImage = list->GetString(num, "ItemImage");
  const std::string szTitle = list->GetString(num, "Title");
  const std::string szDescription = list->GetString(num, "Description");
  const int nID = list->GetInt(num, "_id");
  const engine::Json* goods = list->GetJObject(num, "Goods");
  // A deep copy, since the pointer belongs to the list's data. Missing goods become a JSON null,
  // which AddItem ignores.
  engine::Json jGoods = goods != nullptr ? *goods : engine::Json();

  ValueUI::g_szGoodsName = szTitle;
  ValueUI::g_szGoodsHelp = szDescription;
  ValueUI::g_nCoinType = nCoinType;
  ValueUI::g_szPrice = std::to_string(nPrice);
  // Goods with a product id show the price text looked up for that id; the others show the plain
  // number from the row.
  if (!szPID.empty()) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    ValueUI::g_szPrice = data != nullptr ? data->GetPrice(szPID) : std::string();
  }
  BuyMessageDlg* ask = BuyMessageDlg::Instance();
  if (ask == nullptr) {
    engine::log::warn("NewShopDlg: no purchase confirmation for \"" + szTitle + "\"");
    return;
  }
  engine::Ref<NewShopDlg> self(this);
  // Two steps have to succeed in turn: the inner callback goes to ZRGlobal::Buy and is what leads
  // to GoodsPaid, so confirming alone grants nothing.
  ask->Show(szImage, [self, nType, nCoinType, nPrice, szPID, nID, jGoods, szImage, szTitle] {
    ZRGlobal::Buy(nCoinType, nPrice, szPID, [self, nType, nID, jGoods, szImage, szTitle] {
      if (NewShopDlg* shop = self.get()) shop->GoodsPaid(nType, nID, jGoods, szImage, szTitle);
    });
  });
}

void NewShopDlg::GoodsPaid(int nType, int nID, const engine::Json& jGoods, const std::string& szImage,
                           const std::string& szTitle) {
  // AddItem sets this flag when it draws a ship block. Cleared first, it tells below whether this
  // purchase drew one, and not an earlier purchase.
  m_bItem = false;
  if (nType == 0) {
    if (engine::platform::Preferences* prefs = Prefs()) prefs->setInt(kBeginer, 1);
  }
  if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->AddTodayGoods(nID);
  AddItem(&jGoods);

  TakeItemDlg* popup = RewardPopup();
  if (popup == nullptr) return;
  engine::Ref<NewShopDlg> self(this);
  auto refresh = [self] {
    if (NewShopDlg* shop = self.get()) shop->UpdateData();
  };
  // A drawn block is known only now, so the popup shows that item; other goods show the picture
  // and title of their row. If a bundle draws several blocks, m_nITem holds the last one.
  if (m_bItem) {
    popup->Show(m_nITem, refresh);
  } else {
    popup->ShowImage(szImage, szTitle, ValueUI::g_szGoodsHelp, refresh);
  }
}

void NewShopDlg::AddItem(const engine::Json* jGoods) { AddItem(jGoods, 0); }

// Grants one goods object, chosen by its "Value", and calls itself for the entries of a bundle.
// Each entry is judged alone: one that is refused returns from its own call, and its neighbours
// are still granted.
void NewShopDlg::AddItem(const engine::Json* jGoods, int nDepth) {
  // Goods without content are no error and end here without a log line; empty() also covers an
  // empty object or array.
  if (jGoods == nullptr || jGoods->is_null() || jGoods->empty() ||
      (jGoods->is_string() && jGoods->get_ref<const std::string&>().empty()))
    return;
  if (!jGoods->is_object()) {
    engine::log::warn("NewShopDlg: the goods are no object; nothing granted");
    return;
  }
  const int nValue = ZRJSon::GetInt(jGoods, "Value");
  const int nCount = ZRJSon::GetInt(jGoods, "Count");
  // Grants by a count take a positive one.
  if (nValue >= 0 && nValue <= 5 && nCount <= 0) {
    engine::log::warn("NewShopDlg: goods \"Value\" " + std::to_string(nValue) + " with \"Count\" " +
                      std::to_string(nCount) + "; nothing granted");
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  ZRInvenManager* inven = ZRInvenManager::Instance();
  ZRHeroManager* hero = ZRHeroManager::Instance();
  switch (nValue) {
    case 0:
    case 1:
    case 2: {
      const ZREnum::COIN coin = nValue == 0   ? ZREnum::COIN::GOLD
                                : nValue == 1 ? ZREnum::COIN::GEM
                                              : ZREnum::COIN::TICKET;
      if (link == nullptr) {
        engine::log::warn("NewShopDlg: no server link for the goods grant");
        return;
      }
      // A positive amount credits the coin; OnResetToday uses the same call with a negative one to
      // spend.
      link->UseCoinEx(ZREnum::ToInt(coin), nCount, nullptr, nValue == 0 ? "Store Gold" : "Store Gem");
      break;
    }
    case 3:
      if (inven != nullptr) inven->AddItem_ByShop(ZRJSon::GetInt(jGoods, "Item"), nCount, 1);
      break;
    case 4: {
      const ZRArrayManager* data = ZRArrayManager::Instance();
      // One block is drawn between the two levels, and nCount pieces of that same block are added;
      // a count of 3 does not mean three draws.
      const int nItem =
          data != nullptr ? data->GetRandomBlock(ZRJSon::GetInt(jGoods, "MinLevel"), ZRJSon::GetInt(jGoods, "MaxLevel"))
                          : 0;
      if (nItem <= 0) {
        engine::log::warn("NewShopDlg: no ship block drawn for the goods; nothing granted");
        return;
      }
      if (inven != nullptr) inven->AddItem_ByShop(nItem, nCount, 1);
      m_nITem = nItem;
      m_bItem = true;
      break;
    }
    case 5:
      if (hero == nullptr) return;
      // The local total is raised first because UpdateUser receives the new total, not the
      // difference: 7 plus a count of 5 sends "12".
      hero->m_nWeaponCount += nCount;
      if (link != nullptr) link->UpdateUser("WeaponCount", std::to_string(hero->m_nWeaponCount));
      break;
    case 6:
      if (hero == nullptr) return;
      hero->m_nBusterCount += 1;
      if (link != nullptr) link->UpdateUser("BusterCount", std::to_string(hero->m_nBusterCount));
      break;
    case 7:
      if (link != nullptr) link->UpdateUser("AdDel", "1");
      if (hero != nullptr) hero->m_bAdDel = true;
      break;
    case 10: {
      const engine::Json* list = ZRJSon::GetJson(jGoods, "Array");
      if (list == nullptr || !list->is_array()) {
        engine::log::warn("NewShopDlg: a goods bundle without an \"Array\"; nothing granted");
        return;
      }
      // The outermost goods have depth 0 and their entries depth 1. The limit stops bundles only,
      // so plain goods lying at the depth limit are still granted. It bounds the recursion for
      // data that nests without end.
      if (nDepth >= kMaxBundleDepth) {
        engine::log::warn("NewShopDlg: goods bundles nested deeper than " + std::to_string(kMaxBundleDepth) +
                          "; the inner bundle is not granted");
        return;
      }
      if (list->size() > static_cast<std::size_t>(kMaxBundleSize)) {
        engine::log::warn("NewShopDlg: a goods bundle of " + std::to_string(list->size()) +
                          " entries; only the first " + std::to_string(kMaxBundleSize) + " are granted");
      }
      const std::size_t n = std::min(list->size(), static_cast<std::size_t>(kMaxBundleSize));
      for (std::size_t i = 0; i < n; ++i) AddItem(&(*list)[i], nDepth + 1);
      break;
    }
    default:
      engine::log::warn("NewShopDlg: goods \"Value\" " + std::to_string(nValue) + " grants nothing");
      break;
  }
}

// --- The daily shop -------------------------------------------------------------------------------

void NewShopDlg::OnBuyToday(int num) {
  if (num < 0 || num >= TODAYCOUNT || m_kTodayShop[static_cast<std::size_t>(num)] == nullptr) {
    engine::log::warn("NewShopDlg: no daily offer " + std::to_string(num));
    return;
  }
  // Shares ownership with the slot, so the offer stays valid in the callbacks even if a re-roll
  // replaces the slot before the payment is done.
  std::shared_ptr<TODAYSHOP> offer = m_kTodayShop[static_cast<std::size_t>(num)];
  if (offer->m_nUsed != 0) {
    engine::log::info("NewShopDlg: daily offer " + std::to_string(num) + " is already bought");
    return;
  }
  BuyMessageDlg* ask = BuyMessageDlg::Instance();
  if (ask == nullptr) {
    engine::log::warn("NewShopDlg: no purchase confirmation for daily offer " + std::to_string(num));
    return;
  }
  const std::string szImage = num == 0 ? "Gold_1" : num == 1 ? "Ticket_1" : "";
  engine::Ref<NewShopDlg> self(this);
  ask->Show(offer->m_szTitle, offer->m_szHelp, szImage, offer->m_nItem, offer->m_nCoinType,
            std::to_string(offer->m_nPrice), [self, num, offer] {
              ZRGlobal::Buy(offer->m_nCoinType, offer->m_nPrice, "", [self, num, offer] {
                if (NewShopDlg* shop = self.get()) shop->TodayPaid(num, offer);
              });
            });
}

// Grants a paid daily offer in one of two ways. Slots 0 and 1 are coins and go through the server
// link, with the rest of the work in its callback; the other slots are items, which go to the
// inventory and are marked within this call.
void NewShopDlg::TodayPaid(int num, const std::shared_ptr<TODAYSHOP>& offer) {
  if (num == 0 || num == 1) {
    ZRSocketManager* link = ZRSocketManager::Instance();
    if (link == nullptr) {
      engine::log::warn("NewShopDlg: no server link for the daily grant");
      return;
    }
    // Marked bought only once the server has granted it.
    const std::string szImage = num == 0 ? "Gold_1" : "Ticket_1";
    engine::Ref<NewShopDlg> self(this);
    const ZREnum::COIN coin = num == 0 ? ZREnum::COIN::GOLD : ZREnum::COIN::TICKET;
    link->UseCoinEx(
        ZREnum::ToInt(coin), offer->m_nCount,
        [self, offer, szImage] {
          // The answer arrives later, so the page is looked up again; the offer itself is kept
          // alive by the captured shared_ptr.
          NewShopDlg* shop = self.get();
          if (shop == nullptr) return;
          shop->MarkBought(*offer);
          if (TakeItemDlg* popup = RewardPopup()) popup->ShowImage(szImage, offer->m_szTitle, offer->m_szHelp, nullptr);
        },
        "TodayShopGold");
    return;
  }
  if (ZRInvenManager* inven = ZRInvenManager::Instance()) {
    inven->AddItem(offer->m_nItem, offer->m_nCount, 0);
  } else {
    engine::log::warn("NewShopDlg: no inventory for daily offer " + std::to_string(num));
  }
  MarkBought(*offer);
  if (TakeItemDlg* popup = RewardPopup()) popup->Show(offer->m_nItem, nullptr);
}

void NewShopDlg::MarkBought(TODAYSHOP& offer) {
  // The offer is the object the slot shares, so the flag has to be set before Save writes the
  // slots and UpdateToday draws them.
  offer.m_nUsed = 1;
  Save();
  UpdateToday();
}

void NewShopDlg::OnResetToday() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("NewShopDlg: no server link for the daily shop's re-roll");
    return;
  }
  engine::Ref<NewShopDlg> self(this);
  // The price is passed as a negative amount, which takes gems away. New offers are rolled only in
  // the callback, so the old ones stay on sale until then.
  link->UseCoinEx(
      ZREnum::ToInt(ZREnum::COIN::GEM), -ZRGlobal::TODAY_RESET,
      [self] {
        if (NewShopDlg* shop = self.get()) {
          shop->ResetToday();
          shop->UpdateToday();
        }
      },
      "Todayshopreset");
}
