#include "dialogs/NewShopDlg.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kTodaySheet = "상점 - 일일상점";
constexpr const char* kTodayShop = "TodayShop2";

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

}  // namespace

void NewShopDlg::TODAYSHOP::Create(int num, int nRandom) {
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
      m_nItem = num == 2 ? 38 : (num == 4 ? 81 : 39);
      m_szTitle = ItemTitle(m_nItem);
      const auto [min, max] = RangeByLevel();
      m_nMin = min;
      m_nMax = max;
      break;
    }
  }
  m_nCoinType = TableInt("CoinType", row);
  m_nCount = static_cast<int>(static_cast<float>(nRandom) / 100.0f * static_cast<float>(m_nMax) +
                              static_cast<float>(m_nMin));
}

void NewShopDlg::Show(int num) {
  m_nSelect = num;
  Open();
}

void NewShopDlg::ResetToday() {
  ZRLib::RandomInit(engine::globalRandom().range(0, 10000000));
  for (int i = 0; i < TODAYCOUNT; ++i) {
    auto offer = std::make_shared<TODAYSHOP>();
    offer->Create(i, ZRLib::Random(0, 100));
    m_kTodayShop[static_cast<std::size_t>(i)] = std::move(offer);
  }
  Save();
}

void NewShopDlg::Save() {
  engine::Json list = engine::Json::array();
  for (const auto& offer : m_kTodayShop) {
    if (offer == nullptr) continue;
    engine::Json e = engine::Json::object();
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
  m_kTodayShop = {};
  const engine::Json* list = m_kTodayShopData.GetJson("Array");
  if (list == nullptr) return false;
  if (!list->is_array()) {
    engine::log::warn("NewShopDlg::Load: the stored \"Array\" is no array; a new daily shop is rolled");
    return false;
  }
  const std::size_t n = std::min<std::size_t>(list->size(), TODAYCOUNT);
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Json& e = (*list)[i];
    auto offer = std::make_shared<TODAYSHOP>();
    offer->m_szTitle = ZRJSon::GetString(&e, "Title");
    offer->m_nPrice = ZRJSon::GetInt(&e, "Price");
    offer->m_nItem = ZRJSon::GetInt(&e, "Item");
    offer->m_nCount = ZRJSon::GetInt(&e, "Count");
    offer->m_nUsed = ZRJSon::GetInt(&e, "Used");
    const int row = static_cast<int>(i) + 1;
    offer->m_nCoinType = TableInt("CoinType", row);
    offer->m_szHelp = TableText("Help", row);
    m_kTodayShop[i] = std::move(offer);
  }
  return true;
}

bool NewShopDlg::IsTodayGoods() const {
  for (const auto& offer : m_kTodayShop) {
    if (offer != nullptr && offer->m_nUsed == 0) return true;
  }
  return false;
}
