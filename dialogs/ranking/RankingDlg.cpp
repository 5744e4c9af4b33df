/*
 * Runs the rankings page, whose tabs share one list. Grade, price and like tabs put the list in DB
 * mode with a query text, and IDBRun asks for the further pages. Grade 0 switches the list to rows
 * held here: InitChoboData requests them, ReceiveChoboData stores them, and MakeChoboData scores
 * and ranks them when the tab opens. Each tab change goes through ResetTab, which stops the old
 * paging before the list is set up again. A selected row is previewed as a ship in ZRCaptureBox.
 */
#include "dialogs/ranking/RankingDlg.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/slider.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/Space_Map.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/structures/ZRShowAirObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The beginner ranking's columns, in the order of GetListColumn.
constexpr std::array<const char*, 7> kChoboColumns = {"Id", "Name", "RankPoint", "Grade", "Like", "Price", "Ranking"};

// Score ranges of the beginner ranking: everyone first, then the other beginners 1 and 2, then
// 3 and 4 (upper ends excluded).
constexpr int kLowMin = 1, kLowMax = 24;
// The ranges do not overlap: draws give 1 to 23, 25 to 49 and 70 to 119. The four raised rows
// therefore rank above all the other beginners, while the player's own score may fall anywhere.
constexpr int kTopMin = 70, kTopMax = 120;
constexpr int kMidMin = 25, kMidMax = 50;

ZRCaptureBox* Preview(const char* szWhat) {
  ZRCaptureBox* box = ZRCaptureBox::Instance();
  if (box == nullptr) engine::log::warn(std::string("RankingDlg: no capture box for ") + szWhat);
  return box;
}

// The player's ship object shown or hidden.
void ShowPlayerShip(bool bShow) {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (ZRObject* hero = profile != nullptr ? profile->GetHero() : nullptr) hero->object().setActive(bShow);
}

}  // namespace

// --- Parameters ---

std::string RankingDlg::GradeParam(int nGrade) {
  // The keys carry no quotes, so the text is relaxed JSON; where strict JSON is needed it must be
  // parsed and dumped first, as InitChoboData does.
  return engine::text::format("{{Limit:{0},Start: {1},Grade: {2} }}", {MaxCount, 0, nGrade});
}

std::string RankingDlg::FirstParam() { return engine::text::format("{{Limit:{0},Start: {1} }}", {MaxCount, 0}); }

std::string RankingDlg::NextParam(int nStart) {
  return engine::text::format("{{Limit:{0},Start: {1} ,Sort :{{Ranking : 1}}}}", {MaxCount, nStart});
}

// --- Opening and closing ---

void RankingDlg::OnceFunction() {
  m_kUIType = ZREnum::UITYPE::RANKING;
  PageUI<RankingDlg>::OnceFunction();
}

void RankingDlg::Open() {
  if (Space_Map* map = Space_Map::Instance()) {
    map->Close();
  } else {
    engine::log::warn("RankingDlg: no space map page to close");
  }
  // Close shows the ship again, so the two calls must stay paired.
  ShowPlayerShip(false);
  SetSlider();
  PageUI<RankingDlg>::Open();
  OnRanking();
}

void RankingDlg::Close() {
  ShowPlayerShip(true);
  if (ZRCaptureBox* box = Preview("closing")) box->Close();
  PageUI<RankingDlg>::Close();
}

// --- Tabs ---

void RankingDlg::OnRanking() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("RankingDlg: no profile for the player's grade");
    return;
  }
  _OnRanking(profile->m_nGrade);
}

void RankingDlg::OnRank_bronze() { _OnRanking(1); }
void RankingDlg::OnRank_silver() { _OnRanking(2); }
void RankingDlg::OnRank_gold() { _OnRanking(3); }
void RankingDlg::OnRank_Platinum() { _OnRanking(4); }
void RankingDlg::OnRank_Diamond() { _OnRanking(5); }
void RankingDlg::OnRank_Master() { _OnRanking(6); }
void RankingDlg::OnRank_GrandMaster() { _OnRanking(7); }

void RankingDlg::OnPriceRanking() { ShowServerList(kGroupPrice, kPriceList, FirstParam()); }
void RankingDlg::OnLikeRanking() { ShowServerList(kGroupLike, kLikeList, FirstParam()); }

// The tab buttons pass 1 to 7. The profile's grade, passed by OnRanking, may also be 0, which
// leads to the locally scored beginner list.
void RankingDlg::_OnRanking(int Grade) {
  if (Grade == 0) {
    _OnChoboRanking();
    return;
  }
  ShowServerList(kGroupGrade, kGradeList, GradeParam(Grade));
}

// m_prnum is cleared because OnSelect ignores a repeated row number: after row 2 of the old tab,
// row 2 of the new one would not be previewed. Stopping the routines ends the old tab's IDBRun,
// which would otherwise go on overwriting the query of the shared list.
void RankingDlg::ResetTab() {
  if (ZRCaptureBox* box = Preview("hiding the ship")) box->ClearAir();
  m_prnum = -1;
  stopAllRoutines();
}

void RankingDlg::ShowServerList(int nGroup, const char* szList, const std::string& szParam) {
  ResetTab();
  m_nGroupType = nGroup;
  ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr) {
    engine::log::warn(std::string("RankingDlg: no list for \"") + szList + "\"");
    return;
  }
  // Mode, query and callback are set before UpdateData refreshes the page, and paging starts only
  // after that, because IDBRun continues from the query given here.
  list->m_Type = ScrollListUI::TYPE::DB;
  list->m_szValues = szList;
  list->CBCheckData = nullptr;
  list->m_szDBParam = szParam;
  UpdateData();
  if (canRunRoutines()) startRoutine(IDBRun(), "IDBRun");
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("RankingDlg: no server link to ask the player's ranking");
    return;
  }
  // The callback captures nothing: the answer goes into the profile, so it is kept even if the
  // page has closed meanwhile.
  link->SendMyRanking([](const engine::Json& jData) {
    if (!ZRSocketManager::IsResultOk(jData)) {
      engine::log::info("RankingDlg: the player's ranking was not given; it stays");
      return;
    }
    if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
      profile->m_nRanking = ZRJSon::GetInt(&jData, "Ranking");
    } else {
      engine::log::warn("RankingDlg: no profile for the player's ranking");
    }
  });
}

// MakeChoboData runs before the list is wired, so the rows are already sorted when UpdateData
// shows them. No IDBRun is started, as there are no further pages to ask for.
void RankingDlg::_OnChoboRanking() {
  MakeChoboData();
  ResetTab();
  m_nGroupType = kGroupGrade;
  ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr) {
    engine::log::warn("RankingDlg: no list for the beginner ranking");
    return;
  }
  // The list keeps the callbacks beyond this call, so they reach the page through a Ref and report
  // no rows once it is gone.
  engine::Ref<RankingDlg> self(this);
  list->m_Type = ScrollListUI::TYPE::LIST;
  list->GetListCount = [self] {
    const RankingDlg* page = self.get();
    return page != nullptr ? static_cast<int>(page->m_kChoboDB.size()) : 0;
  };
  list->GetListColumnCount = [] { return static_cast<int>(kChoboColumns.size()); };
  list->GetListColumn = [](int nColumn) {
    return nColumn >= 0 && static_cast<std::size_t>(nColumn) < kChoboColumns.size()
               ? std::string(kChoboColumns[static_cast<std::size_t>(nColumn)])
               : std::string();
  };
  list->GetListValue = [self](int nRow, int nColumn) {
    const RankingDlg* page = self.get();
    return page != nullptr ? page->ChoboValue(nRow, nColumn) : std::string();
  };
  list->CBCheckData = nullptr;
  UpdateData();
}

// The case numbers follow kChoboColumns, so a column moved there must move here too. OnSelect and
// OnAddLike look values up by column name and rely on the two agreeing.
std::string RankingDlg::ChoboValue(int nRow, int nColumn) const {
  if (nRow < 0 || static_cast<std::size_t>(nRow) >= m_kChoboDB.size() || !m_kChoboDB[static_cast<std::size_t>(nRow)]) {
    return "";
  }
  const CHODATA& row = *m_kChoboDB[static_cast<std::size_t>(nRow)];
  switch (nColumn) {
    case 0:
      return std::to_string(row.Id);
    case 1:
      return row.Name;
    case 2:
      return std::to_string(row.RankPoint);
    case 3:
      return std::to_string(row.Grade);
    case 4:
      return std::to_string(row.Like);
    case 5:
      return std::to_string(row.Price);
    case 6:
      return std::to_string(row.Ranking);
    default:
      return "";
  }
}

// --- Rows and buttons ---

void RankingDlg::SetSlider() {
  if (engine::ui::Slider* slider = m_kSlider.get()) slider->setValue(kSliderDefault);
}

void RankingDlg::UpdateData() {
  for (auto& group : m_gGroup) {
    if (engine::SceneObject* o = group.get()) o->setActive(false);
  }
  // Group types count from 1 and the vector from 0, so type 1 shows m_gGroup[0]. A type outside
  // the vector shows no group and is logged, unless the vector is empty.
  const int nGroup = m_nGroupType - 1;
  if (nGroup >= 0 && static_cast<std::size_t>(nGroup) < m_gGroup.size()) {
    if (engine::SceneObject* o = m_gGroup[static_cast<std::size_t>(nGroup)].get()) o->setActive(true);
  } else if (!m_gGroup.empty()) {
    engine::log::warn("RankingDlg: no tab group " + std::to_string(nGroup) + " of " + std::to_string(m_gGroup.size()));
  }
  SetSlider();
  PageUI<RankingDlg>::UpdateData();
}

void RankingDlg::OnSelect(int num) {
  if (num == m_prnum) return;
  // Stored before the row is checked, so a row without data is reported once and not again at each
  // repeat.
  m_prnum = num;
  const ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(num)) {
    engine::log::warn("RankingDlg: no row " + std::to_string(num) + " to preview");
  } else if (ZRCaptureBox* box = Preview("the selected ship")) {
    box->ShowUser(list->GetInt(num, "Id"));
  }
  SetSlider();
  PageUI<RankingDlg>::OnSelect(num);
}

void RankingDlg::OnScaleChange() {
  const ZRCaptureBox* box = ZRCaptureBox::Instance();
  ZRShowAirObject* air = box != nullptr ? box->m_gAirObject.get() : nullptr;
  const engine::ui::Slider* slider = m_kSlider.get();
  if (air == nullptr || slider == nullptr) return;
  // The slider works backwards: 0 gives scale 1.2, 0.5 gives 0.7 and 1 gives 0.2, so the ship
  // still has a size at 1.
  const float s = 1.0f - slider->value + 0.2f;
  air->transform().setLocalScale({s, s, s});
}

// The player's own row is not liked. SendAddLike tells whether the like was taken back, and the
// shown count is changed here without asking for the list again: 7 becomes 6 if it was, 8 if not.
void RankingDlg::OnAddLike() {
  ScrollListUI* list = m_gScrollList.get();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  const int r = list != nullptr ? list->NCursor() : -1;
  if (profile == nullptr || list == nullptr || !list->IsData(r)) {
    engine::log::warn("RankingDlg::OnAddLike: no profile or selected row");
    return;
  }
  const int nID = list->GetInt(r, "Id");
  if (nID == profile->GetIDX()) return;
  const long long nLike = list->GetInt(r, "Like");  // wide: a server count at the int limit
  const bool bTakenBack = profile->SendAddLike(nID);
  list->SetString(r, "Like", std::to_string(bTakenBack ? nLike - 1 : nLike + 1));
  list->UpdateSlot();
}

// --- The beginner ranking ---

void RankingDlg::InitChoboData() {
  // Once ReceiveChoboData has stored the player's row, later calls ask nothing. Until then a
  // further call sends the request again.
  if (m_kCHODATAByHero) return;
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("RankingDlg: no server link to ask the beginner ranking");
    return;
  }
  // The request takes strict JSON; the list text is relaxed.
  const std::optional<engine::Json> param = engine::json::parseRelaxed(GradeParam(0));
  if (!param) {
    engine::log::error("RankingDlg: the beginner ranking's parameters do not parse");
    return;
  }
  engine::Ref<RankingDlg> self(this);
  const bool bSent = link->SendDlg(
      kGradeList, param->dump(),
      [self](const engine::Json& jData) {
        if (RankingDlg* page = self.get()) {
          page->ReceiveChoboData(jData);
        } else {
          engine::log::warn("RankingDlg: the rankings page is gone; the beginner ranking is dropped");
        }
      },
      "InitChoboData");
  if (!bSent) engine::log::info("RankingDlg: not logged in; the beginner ranking is not asked");
}

// The player's row is built first, from the profile and not from the reply, so there is a ranking
// even when the reply has no list. m_kChoboDB and m_kCHODATAByHero share that one object, and
// MakeChoboData finds the player's row by comparing the pointers.
void RankingDlg::ReceiveChoboData(const engine::Json& jData) {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("RankingDlg: no profile for the beginner ranking; the reply is dropped");
    return;
  }
  ZRObject* hero = profile->GetHero();
  auto own = std::make_shared<CHODATA>();
  own->Name = hero != nullptr ? hero->GetName() : std::string();
  own->Id = profile->GetIDX();
  own->Grade = 0;
  own->RankPoint = profile->m_nRankPoint;
  own->Like = 0;
  own->Price = hero != nullptr ? hero->GetPrice() : 0;
  own->Ranking = 0;
  m_kChoboDB.clear();
  m_kChoboDB.push_back(own);
  m_kCHODATAByHero = own;

  const engine::Json* rows = ZRJSon::GetJson(&jData, "List");
  if (rows == nullptr || !rows->is_array()) {
    engine::log::warn("RankingDlg: the beginner ranking's reply has no \"List\"; only the player's row");
    return;
  }
  if (rows->size() > static_cast<std::size_t>(MaxCount)) {
    engine::log::warn("RankingDlg: the beginner ranking's reply brings " + std::to_string(rows->size()) +
                      " rows; the first " + std::to_string(MaxCount) + " are kept");
  }
  // The limit is applied before rows are skipped, so a row that is no object, or the player's own,
  // still uses up a place.
  const std::size_t n = std::min(rows->size(), static_cast<std::size_t>(MaxCount));
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Json& row = (*rows)[i];
    if (!row.is_object()) {
      engine::log::warn("RankingDlg: beginner row " + std::to_string(i) + " is no object; skipped");
      continue;
    }
    const int nID = ZRJSon::GetInt(&row, "Id");
    if (nID == own->Id) continue;
    auto other = std::make_shared<CHODATA>();
    other->Id = nID;
    other->Name = engine::text::replaceInvalidUtf8(ZRJSon::GetString(&row, "Name"));
    other->RankPoint = ZRJSon::GetInt(&row, "RankPoint");
    other->Grade = ZRJSon::GetInt(&row, "Grade");
    other->Like = ZRJSon::GetInt(&row, "Like");
    other->Price = ZRJSon::GetInt(&row, "Price");
    other->Ranking = 0;
    m_kChoboDB.push_back(std::move(other));
  }
}

// Draws new scores at each call, so the beginners' points change between openings while the player
// keeps the profile's score. Without a received list nothing is changed.
void RankingDlg::MakeChoboData() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (!m_kCHODATAByHero || profile == nullptr) {
    engine::log::info("RankingDlg: no beginner data yet; the ranking stays");
    return;
  }
  engine::Random& random = engine::globalRandom();
  for (const auto& row : m_kChoboDB) row->RankPoint = random.range(kLowMin, kLowMax);
  int nOther = 0;
  for (const auto& row : m_kChoboDB) {
    if (row == m_kCHODATAByHero) continue;
    ++nOther;
    // Rows are counted in the order the last sort left them. The same two rows therefore stay in
    // the top range and the next two in the middle one, call after call, until new rows are
    // received.
    if (nOther <= 2) {
      row->RankPoint = random.range(kTopMin, kTopMax);
    } else if (nOther <= 4) {
      row->RankPoint = random.range(kMidMin, kMidMax);
    }
  }
  // Puts back the real score, which the first loop has overwritten, and must come before the sort.
  m_kCHODATAByHero->RankPoint = profile->m_nRankPoint;
  std::stable_sort(m_kChoboDB.begin(), m_kChoboDB.end(),
                   [](const auto& a, const auto& b) { return a->RankPoint > b->RankPoint; });
  for (std::size_t i = 0; i < m_kChoboDB.size(); ++i) {
    CHODATA& row = *m_kChoboDB[i];
    // Equal scores share a place and the next place is skipped: 100, 80, 80, 40 rank 1, 2, 2, 4.
    // Only the row before is compared, so this depends on the sort above.
    const bool bShared = i > 0 && m_kChoboDB[i - 1]->RankPoint == row.RankPoint;
    row.Ranking = bShared ? m_kChoboDB[i - 1]->Ranking : static_cast<int>(i) + 1;
  }
  profile->m_nRanking = m_kCHODATAByHero->Ranking;
}

// --- Paging ---

engine::Routine RankingDlg::IDBRun() {
  if (ScrollListUI* list = m_gScrollList.get()) list->SetCusor(0);
  // The tab's own query covers Start 0, so paging begins one page on; if MaxCount were 20, the
  // loop would ask from 20, 40, 60. While the list is not ready the wait repeats without moving
  // nStart, so no page is skipped. The loop ends when the list is gone, when AskDBList returns
  // false, or when ResetTab stops it.
  int nStart = MaxCount;
  for (;;) {
    co_await engine::seconds(kPageWait);
    // Fetched anew after each wait, since the list can go away while the routine sleeps.
    ScrollListUI* list = m_gScrollList.get();
    if (list == nullptr) co_return;
    if (!list->IsSendOK()) continue;
    list->m_szDBParam = NextParam(nStart);
    nStart += MaxCount;
    if (!list->AskDBList()) co_return;
  }
}
