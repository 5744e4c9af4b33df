/*
 * Runs the daily missions: seven kinds exist and two are active at a time. ResetData shuffles the
 * kinds, fixes their targets and activates the first two; Load restores that state from a
 * preference. CheckUpdate adds progress, GetState turns a record into a row's state, and the row
 * widgets pay a finished mission through the server, then mark it or swap it. Records are indexed
 * by kind, while a row number must first go through m_nNowMission to find its kind.
 */
#include "dialogs/DayMissionDlg.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "dialogs/TakeItemDlg.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Null without a runtime; Save then changes memory only and Load reports that nothing is stored.
engine::platform::Preferences* Prefs() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? &rt->preferences() : nullptr;
}

// The gold a player would spend on the next level of each upgrade of slots 0 to 9 (slot 0 and
// slots the player lacks count at level 0).
int GoldSum(const ZRHeroManager& hero) {
  int sum = 0;
  for (int slot = 0; slot < 10; ++slot) {
    sum += hero.GetWeaponDamageGold(hero.GetWeaponDamageLevel(slot));
    sum += hero.GetWeaponRangeGold(hero.GetWeaponRangeLevel(slot));
    sum += hero.GetWeaponSpeedGold(hero.GetWeaponSpeedLevel(slot));
  }
  return sum;
}

// Without a hero or ship this is 0, which gives the lowest MULTI and PVP targets, 4 and 2.
float HeroHP() {
  ZRHeroManager* hero = ZRHeroManager::Instance();
  ZRObject* ship = hero != nullptr ? hero->GetHero() : nullptr;
  return ship != nullptr ? ship->GetHP() : 0.0f;
}

int Target(ZREnum::DAYMTYPE kind) {
  switch (kind) {
    case ZREnum::DAYMTYPE::GOLD: {
      const ZRHeroManager* hero = ZRHeroManager::Instance();
      // With a GoldSum of 500 the target is (1000 + 500) * 10 = 15000; the 1000 keeps it at 10000
      // when the sum is 0.
      return (1000 + (hero != nullptr ? GoldSum(*hero) : 0)) * 10;
    }
    case ZREnum::DAYMTYPE::BLOCK: return 100000;
    case ZREnum::DAYMTYPE::PLANET: return 1;
    case ZREnum::DAYMTYPE::MULTI: return HeroHP() < 50.0f ? 4 : 8;
    case ZREnum::DAYMTYPE::PVP: {
      // Each bound belongs to the higher step: 49 HP asks for 3 wins, exactly 50 for 4, and 100 or
      // more for 5.
      const float hp = HeroHP();
      if (hp < 25.0f) return 2;
      if (hp < 50.0f) return 3;
      if (hp < 100.0f) return 4;
      return 5;
    }
    case ZREnum::DAYMTYPE::LIKE: return 5;
    case ZREnum::DAYMTYPE::IRONBLOCK: return 4;
  }
  return 0;
}

std::string Title(ZREnum::DAYMTYPE kind, int target) {
  const std::string grouped = engine::text::format("{0:0,0}", {target});
  switch (kind) {
    case ZREnum::DAYMTYPE::GOLD: return engine::text::format(ZRLib::Localize("골드{0}소진하기"), {grouped});
    case ZREnum::DAYMTYPE::BLOCK: return engine::text::format(ZRLib::Localize("블록{0}개 획득하기"), {grouped});
    // The PLANET, LIKE and IRONBLOCK texts carry their number in words, so a change to their
    // targets in Target needs a change of text here too.
    case ZREnum::DAYMTYPE::PLANET: return ZRLib::Localize("행성 1개 정복하기");
    case ZREnum::DAYMTYPE::MULTI: return engine::text::format(ZRLib::Localize("멀티에서 {0} 유저 파괴하기"), {target});
    case ZREnum::DAYMTYPE::PVP: return engine::text::format(ZRLib::Localize("1:1대전 {0}승 하기"), {target});
    case ZREnum::DAYMTYPE::LIKE: return ZRLib::Localize("좋아요 5번 누르기");
    case ZREnum::DAYMTYPE::IRONBLOCK: return ZRLib::Localize("금속블록 4개 획득하기");
  }
  return {};
}

// Checks kinds that come from callers or from storage before they index m_kMission.
bool IsKind(int kind) { return kind >= 0 && kind < DayMissionDlg::COUNT; }

}  // namespace

std::string DayMissionDlg::PrefKey() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  // The key carries the player's index, so players on one device keep separate missions: index 42
  // gives "DayMission_N242". It is built on each call, so the hero must be the same at Save and
  // Load.
  return "DayMission_N2" + std::to_string(hero != nullptr ? hero->GetIDX() : 0);
}

void DayMissionDlg::ResetData() {
  m_kMissonData = ZRJSon();
  std::vector<std::int32_t> kinds;
  for (int i = 0; i < COUNT; ++i) kinds.push_back(i);
  m_kResult.clear();
  // Each draw removes its kind from the list, so m_kResult ends as a shuffle that holds every kind
  // once.
  while (!kinds.empty()) {
    const int index = engine::globalRandom().range(0, static_cast<int>(kinds.size()));
    m_kResult.push_back(kinds[static_cast<std::size_t>(index)]);
    kinds.erase(kinds.begin() + index);
  }
  for (int i = 0; i < COUNT; ++i) {
    m_kMission[static_cast<std::size_t>(i)] = Mission{};
    // The target is computed here and then stored, so later upgrades or a stronger ship do not
    // move it before the next reset.
    m_kMission[static_cast<std::size_t>(i)].m_nMaxCount = Target(static_cast<ZREnum::DAYMTYPE>(i));
  }
  MakeTitles();
  m_nNowMission = {-1, -1};
  // The two differ because the shuffle has no duplicates.
  m_nNowMission[0] = m_kResult[0];
  m_nNowMission[1] = m_kResult[1];
  Save();
  UpdateData();
}

// Titles are not part of the saved data, so they are rebuilt from kind and target after a reset,
// after a load and when the page opens.
void DayMissionDlg::MakeTitles() {
  for (int i = 0; i < COUNT; ++i) {
    Mission& m = m_kMission[static_cast<std::size_t>(i)];
    m.m_szTitle = Title(static_cast<ZREnum::DAYMTYPE>(i), m.m_nMaxCount);
  }
}

void DayMissionDlg::Save() {
  engine::Json missions = engine::Json::array();
  // A record's position is its kind: Load reads the array back by position, so the order must not
  // change.
  for (const Mission& m : m_kMission) {
    missions.push_back({{"Type", m.m_nType}, {"MaxCount", m.m_nMaxCount}, {"Count", m.m_nCount}, {"Reward", m.m_nReward}});
  }
  m_kMissonData = ZRJSon();
  m_kMissonData.Add("NowMission", engine::Json(m_nNowMission));
  m_kMissonData.Add("Mission", std::move(missions));
  m_kMissonData.Add("Result", engine::Json(m_kResult));
  if (engine::platform::Preferences* prefs = Prefs()) prefs->setString(PrefKey(), m_kMissonData.ToString());
}

// Returns false when no text is stored, when it does not parse and when its records fail the
// checks below; the members are unchanged in these cases.
bool DayMissionDlg::Load() {
  const engine::platform::Preferences* prefs = Prefs();
  const std::string text = prefs != nullptr ? prefs->getString(PrefKey()) : std::string();
  if (text.empty()) return false;
  ZRJSon doc;
  try {
    doc.LoadString(text);
  } catch (const ZRDataError& e) {
    engine::log::warn("DayMissionDlg::Load: the preference \"" + PrefKey() + "\" does not parse (" + e.what() +
                      "); the day's missions are made anew");
    return false;
  }
  auto refuse = [](const std::string& why) {
    engine::log::warn("DayMissionDlg::Load: the preference \"" + PrefKey() + "\" " + why +
                      "; the day's missions are made anew");
    return false;
  };

  // Every kind needs its record with a target: a record of target 0 would be complete at 0/0.
  const engine::Json* missions = doc.GetJson("Mission");
  if (missions == nullptr || !missions->is_array() || missions->size() < static_cast<std::size_t>(COUNT)) {
    return refuse("holds fewer than seven missions");
  }
  std::array<Mission, COUNT> kMission{};
  for (int i = 0; i < COUNT; ++i) {
    const engine::Json* e = &(*missions)[static_cast<std::size_t>(i)];
    Mission& m = kMission[static_cast<std::size_t>(i)];
    m.m_nType = ZRJSon::GetInt(e, "Type");
    m.m_nMaxCount = ZRJSon::GetInt(e, "MaxCount");
    m.m_nCount = ZRJSon::GetInt(e, "Count");
    m.m_nReward = ZRJSon::GetInt(e, "Reward");
    if (m.m_nMaxCount <= 0) return refuse("holds a target of " + std::to_string(m.m_nMaxCount));
  }

  // Stored kinds index the records: one outside the kinds leaves its row without a mission.
  std::array<std::int32_t, ACTIVECOUNT> kNow{-1, -1};
  const engine::Json* now = doc.GetJson("NowMission");
  for (int i = 0; i < ACTIVECOUNT; ++i) {
    // A missing or short list leaves the remaining rows at -1, without a mission.
    if (now == nullptr || !now->is_array() || static_cast<std::size_t>(i) >= now->size()) break;
    const int kind = ZRLib::ConvertIntbyJson(&(*now)[static_cast<std::size_t>(i)]);
    kNow[static_cast<std::size_t>(i)] = IsKind(kind) ? kind : -1;
  }
  // Two rows of the same kind would share one record, so progress and reward would count for both;
  // two empty rows (-1, -1) pass.
  if (kNow[0] >= 0 && kNow[0] == kNow[1]) return refuse("holds the same mission twice");

  // So far everything went into locals, so that a refusal cannot leave a half-loaded state; a new
  // check belongs above this point.
  m_kMissonData = std::move(doc);
  m_kMission = std::move(kMission);
  m_nNowMission = kNow;
  MakeTitles();

  // The stored order replaces the one held, so a second load does not double it.
  m_kResult.clear();
  const engine::Json* order = m_kMissonData.GetJson("Result");
  if (order != nullptr && order->is_array()) {
    for (const engine::Json& e : *order) {
      const int kind = ZRLib::ConvertIntbyJson(&e);
      if (IsKind(kind) && static_cast<int>(m_kResult.size()) < COUNT) m_kResult.push_back(kind);
    }
  }
  UpdateData();
  return true;
}

// A like count above 20 makes LIKE count as active even when no row shows it: its progress is
// recorded, and ChangeMission passes over it. At exactly 20 the rows alone decide.
bool DayMissionDlg::IsNowMission(int num) const {
  if (num == ZREnum::ToInt(ZREnum::DAYMTYPE::LIKE)) {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    if (hero != nullptr && hero->GetLikeCount() > 20) return true;
  }
  return num == m_nNowMission[0] || num == m_nNowMission[1];
}

void DayMissionDlg::CheckUpdate(int nType, int nCount) {
  if (!IsKind(nType) || !IsNowMission(nType)) return;
  Mission& m = m_kMission[static_cast<std::size_t>(nType)];
  // The sign of nCount is ignored, and the sum is taken in 64 bits so that it cannot overflow
  // before the cap. With 6 of 8 done, an nCount of -5 gives 11, stored as 8. The cap matters
  // because GetState and IsHaveReward test for equality with the target.
  const std::int64_t grown = std::int64_t{m.m_nCount} + std::llabs(std::int64_t{nCount});
  m.m_nCount = static_cast<std::int32_t>(std::min<std::int64_t>(grown, m.m_nMaxCount));
  Save();
}

bool DayMissionDlg::IsHaveReward() const {
  for (const std::int32_t kind : m_nNowMission) {
    if (kind < 0 || kind >= COUNT) continue;
    const Mission& m = m_kMission[static_cast<std::size_t>(kind)];
    if (m.m_nCount == m.m_nMaxCount && m.m_nReward == 0) return true;
  }
  return false;
}

DayMissionDlg::Mission* DayMissionDlg::GetMission(int num) {
  // The cast only takes off the const added for the call, so both overloads share one lookup.
  return const_cast<Mission*>(static_cast<const DayMissionDlg*>(this)->GetMission(num));
}

const DayMissionDlg::Mission* DayMissionDlg::GetMission(int num) const {
  // num is a row, not a kind; a row outside the range or without a mission yields null, which the
  // callers treat as empty.
  if (num < 0 || num >= ACTIVECOUNT) return nullptr;
  const int kind = m_nNowMission[static_cast<std::size_t>(num)];
  return IsKind(kind) ? &m_kMission[static_cast<std::size_t>(kind)] : nullptr;
}

std::string DayMissionDlg::GetMissionTitle(int num) const {
  const Mission* m = GetMission(num);
  return m != nullptr ? m->m_szTitle : std::string();
}

std::string DayMissionDlg::GetMissionSubTitle(int num) const {
  const Mission* m = GetMission(num);
  if (m == nullptr) return {};
  // The target alone picks the pattern, so both numbers are formatted alike: a target of 8 uses
  // the plain one, 100000 the grouped one, even at a count of 5.
  const char* pattern = m->m_nMaxCount < 1000 ? "{0}/{1}" : "{0:0,0}/{1:0,0}";
  return engine::text::format(pattern, {m->m_nCount, m->m_nMaxCount});
}

int DayMissionDlg::GetState(int num) const {
  const Mission* m = GetMission(num);
  if (m == nullptr) return 0;
  // Tested before the count, because a paid mission still has a full count and would otherwise
  // read as claimable. The result, 0 running or empty, 1 claimable, 2 paid, also indexes the row's
  // m_gType.
  if (m->m_nReward == 1) return 2;
  return m->m_nCount == m->m_nMaxCount ? 1 : 0;
}

void DayMissionDlg::OnReward(int num) {
  Mission* m = GetMission(num);
  if (m == nullptr) return;
  // Only marks the mission as paid; the payment itself belongs to the row's UseCoinEx call, whose
  // callback leads here.
  m->m_nReward = 1;
  Save();
  UpdateData();
}

void DayMissionDlg::ChangeMission(int num) {
  if (num < 0 || num >= ACTIVECOUNT || m_kResult.empty()) return;
  const int start = engine::globalRandom().range(0, 10);
  // COUNT steps taken modulo COUNT visit every position once from any start: a start of 8 tries
  // positions 1 to 6, then 0.
  for (int i = start; i < start + COUNT; ++i) {
    const std::size_t at = static_cast<std::size_t>(i % COUNT);
    if (at >= m_kResult.size()) continue;  // a stored order may be short
    const int kind = m_kResult[at];
    // Both active kinds are skipped, the one being replaced included, so the row gets a new kind;
    // if none is left, it keeps its mission.
    if (IsNowMission(kind)) continue;
    m_nNowMission[static_cast<std::size_t>(num)] = kind;
    Mission& m = m_kMission[static_cast<std::size_t>(kind)];
    // The kind may have been active earlier, so its progress and reward start over; its target
    // stays.
    m.m_nCount = 0;
    m.m_nReward = 0;
    Save();
    return;
  }
}

void DayMissionDlg::UpdateData() {
  for (DayMissionSlot* row : object().getComponentsInChildren<DayMissionSlot>(true)) row->UpdateData();
}

void DayMissionDlg::_Open() {
  PageUI<DayMissionDlg>::_Open();
  MakeTitles();
}

// --- DayMissionSlot ---

namespace {

bool IsClaimable(const DayMissionDlg& page, int num) { return page.GetState(num) == 1; }

void ShowCoin(ZREnum::COIN coin, BaseUI::CBClose onClose) {
  if (TakeItemDlg* popup = TakeItemDlg::Instance()) {
    popup->ShowCoin(ZREnum::ToInt(coin), std::move(onClose));
  } else if (onClose) {
    onClose();
  }
}

}  // namespace

void DayMissionSlot::UpdateData() {
  const DayMissionDlg* page = DayMissionDlg::Instance();
  if (page == nullptr) return;
  if (engine::ui::Text* title = m_kTitle.get()) title->setText(page->GetMissionTitle(m_nNumber));
  if (engine::ui::Text* sub = m_kSubTitle.get()) sub->setText(page->GetMissionSubTitle(m_nNumber));
  for (auto& state : m_gType) {
    if (engine::SceneObject* o = state.get()) o->setActive(false);
  }
  const int state = page->GetState(m_nNumber);
  // A list with fewer objects than states leaves the row without a state picture instead of
  // reading past its end.
  if (state < static_cast<int>(m_gType.size())) {
    if (engine::SceneObject* o = m_gType[static_cast<std::size_t>(state)].get()) o->setActive(true);
  }
}

void DayMissionSlot::OnClick() {
  DayMissionDlg* page = DayMissionDlg::Instance();
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (page != nullptr && link != nullptr && IsClaimable(*page, m_nNumber)) {
    const ZREnum::COIN coin = m_nNumber == 0 ? ZREnum::COIN::TICKET : ZREnum::COIN::GEM;
    const int amount = m_nNumber == 0 ? ZRGlobal::DAYMISSIONTICKET : ZRGlobal::DAYMISSION;
    // The callback takes copies of the row number and coin rather than this widget, so the mission
    // is marked even if the row is gone by then.
    const int num = m_nNumber;
    link->UseCoinEx(
        ZREnum::ToInt(coin), amount,
        [num, coin] {
          if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->OnReward(num);
          ShowCoin(coin, nullptr);
        },
        "daymission");
  }
  // Redraws from the current state without relying on the payment; OnReward redraws the rows again
  // when it marks the mission.
  UpdateData();
}

void DayMissionSlot::OnReset() {
  DayMissionDlg* page = DayMissionDlg::Instance();
  if (page == nullptr) return;
  // An unfinished, empty or already paid mission has nothing to pay out, so it goes straight to
  // the advert.
  if (!IsClaimable(*page, m_nNumber)) {
    SwapAfterAdvert();
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return;
  // The reward is paid in gems on either row before the mission goes.
  engine::Ref<DayMissionSlot> self(this);
  const int num = m_nNumber;
  link->UseCoinEx(
      ZREnum::ToInt(ZREnum::COIN::GEM), ZRGlobal::DAYMISSION,
      [self, num] {
        // Marked before the popup and the advert: if the swap never follows, the row stays in the
        // paid state and cannot be claimed again.
        if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->OnReward(num);
        ShowCoin(ZREnum::COIN::GEM, [self] {
          if (DayMissionSlot* row = self.get()) row->SwapAfterAdvert();
        });
      },
      "daymission");
}

void DayMissionSlot::SwapAfterAdvert() {
  ZRADManager* ads = ZRADManager::Instance();
  if (ads == nullptr) return;
  engine::Ref<DayMissionSlot> self(this);
  const int num = m_nNumber;
  // The swap happens only inside the advert's callback. It goes through the page and a copied row
  // number, so it does not depend on the row still existing; the Ref guards the redraw alone.
  ads->RewardShow([self, num] {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->ChangeMission(num);
    if (DayMissionSlot* row = self.get()) row->UpdateData();
  });
}
