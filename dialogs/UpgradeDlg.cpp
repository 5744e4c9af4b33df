/*
 * Sells upgrade steps on local copies of the profile's levels and of the gold balance. LoadData
 * fills the copies, the AddData methods change them, and SaveData writes the levels to the profile
 * and sends the balance to the server. Gold steps stay on the page until a save, such as the one
 * in _Close, while gem steps save at once. The list rows follow m_nGroupType, so a tab change sets
 * it before refreshing.
 */
#include "dialogs/UpgradeDlg.hpp"

#include <algorithm>
#include <utility>

#include "dialogs/DayMissionDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kChoboTalk = "공격력이 올라갔습니다. 다시 전투를 시작합니다!";

// Slots count from 1: slot 1 reads levels[0]. Slot 0, or one past the end, reads as level 0.
int LevelOf(const std::vector<int>& levels, int nSlot) {
  return nSlot >= 1 && nSlot <= static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(nSlot - 1)] : 0;
}

// A configured slot count as a row count: 0 .. kMaxRows, a value outside logged once per value.
int Rows(int nConfigured, const char* szName) {
  if (nConfigured >= 0 && nConfigured <= UpgradeDlg::kMaxRows) return nConfigured;
  static int s_nLogged = -1;
  if (s_nLogged != nConfigured) {
    s_nLogged = nConfigured;
    engine::log::warn(std::string("UpgradeDlg: ") + szName + " " + std::to_string(nConfigured) + " is outside 0.." +
                      std::to_string(UpgradeDlg::kMaxRows) + "; the list is bounded");
  }
  // A negative setting such as -3 gives 0 rows, and one above kMaxRows gives kMaxRows.
  return std::clamp(nConfigured, 0, UpgradeDlg::kMaxRows);
}

void Toast(const std::string& szMessage) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(szMessage);
  } else {
    engine::log::warn("UpgradeDlg: no toast for \"" + szMessage + "\"");
  }
}

// These price functions share one signature so that AddbyGold can take them as a parameter. An
// empty result means no price could be looked up, which differs from a price of 0.
std::optional<int> DamageGold(int nLevel) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? std::optional<int>(profile->GetWeaponDamageGold(nLevel)) : std::nullopt;
}
std::optional<int> RangeGold(int nLevel) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? std::optional<int>(profile->GetWeaponRangeGold(nLevel)) : std::nullopt;
}
std::optional<int> SpeedGold(int nLevel) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? std::optional<int>(profile->GetWeaponSpeedGold(nLevel)) : std::nullopt;
}
std::optional<int> BusterGold(int nLevel) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? std::optional<int>(profile->GetBusterGold(nLevel)) : std::nullopt;
}
std::optional<int> AirSlotGold(int nLevel) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // This price also requires the table manager to exist before the profile is asked.
  if (profile == nullptr || ZRTableManager::Instance() == nullptr) return std::nullopt;
  return profile->GetSlotGold(nLevel);
}

}  // namespace

// --- Tabs and lifecycle ---

void UpgradeDlg::Show(int num) {
  // Set before Open, because the list asks for its row count through m_nGroupType.
  m_nGroupType = num;
  Open();
  // Tabs 0 and 2 go through their handlers, which also set the tip; with other numbers the tip
  // text stays as it was.
  if (num == 0) {
    OnWeapon();
  } else if (num == 2) {
    OnBlockExpend();
  }
}

void UpgradeDlg::SetTip(const char* szTip) {
  if (engine::ui::Text* tip = m_kTip.get()) tip->setText(ZRLib::Localize(szTip));
}

// The tab handlers share this order: the tab number first, then the refresh that reads it, then
// the tip.
void UpgradeDlg::OnWeapon() {
  m_nGroupType = 0;
  UpdateData();
  SetTip(kTipWeapon);
}

void UpgradeDlg::OnBuster() {
  m_nGroupType = 1;
  UpdateData();
  SetTip(kTipBuster);
}

void UpgradeDlg::OnBlockExpend() {
  m_nGroupType = 2;
  UpdateData();
  SetTip(kTipBlock);
}

void UpgradeDlg::OnInvenExpend() {
  m_nGroupType = 3;
  UpdateData();
  SetTip(kTipInven);
}

// Weapons and boosters have one row per configured slot, tabs 2 and 3 a single row, and an unknown
// tab none.
int UpgradeDlg::GetRowCount(int nTab) {
  switch (nTab) {
    case 0:
      return Rows(ZRGlobal::MAXWEAPONCOUNT, "MAXWEAPONCOUNT");
    case 1:
      return Rows(ZRGlobal::MAXBUSTERCOUNT, "MAXBUSTERCOUNT");
    case 2:
    case 3:
      return 1;
    default:
      return 0;
  }
}

// The callbacks capture nothing and look the page up when called, so they hold no pointer that
// could go stale; without a page the list has 0 rows.
void UpgradeDlg::WireList() {
  ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr) return;
  list->GetListCount = [] {
    const UpgradeDlg* page = Instance();
    return page != nullptr ? GetRowCount(page->m_nGroupType) : 0;
  };
  list->GetListColumnCount = [] { return 1; };
  list->GetListColumn = [](int) -> std::string { return "Name"; };
  list->GetListValue = [](int, int) -> std::string { return ""; };
  list->m_Type = ScrollListUI::TYPE::LIST;
  list->m_szCondition.clear();
}

void UpgradeDlg::_Open() {
  WireList();
  // The copies are loaded before the framework's open, so what it builds can read current levels.
  LoadData();
  PageUI<UpgradeDlg>::_Open();
}

void UpgradeDlg::UpdateData() {
  WireList();
  PageUI<UpgradeDlg>::UpdateData();
  // After the refresh the content goes back to the origin, so a new tab does not start at the old
  // scroll position.
  if (ScrollListUI* list = m_gScrollList.get()) {
    if (engine::SceneObject* content = list->m_kList.get()) {
      if (engine::UiRect* rect = content->rect()) rect->setAnchoredPosition({0.0f, 0.0f});
    }
  }
}

// Closing commits the steps bought on the page. No callback is needed, and SaveData accepts an
// empty one.
void UpgradeDlg::_Close() {
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(4);
  SaveData(nullptr);
  PageUI<UpgradeDlg>::_Close();
}

// --- Levels, load and commit ---

int UpgradeDlg::GetWeaponDamageLevel(int nSlot) const { return LevelOf(m_nLevel_Damage, nSlot); }
int UpgradeDlg::GetWeaponRangeLevel(int nSlot) const { return LevelOf(m_nLevel_Range, nSlot); }
int UpgradeDlg::GetWeaponSpeedLevel(int nSlot) const { return LevelOf(m_nLevel_Speed, nSlot); }
int UpgradeDlg::GetBusterLevel(int nSlot) const { return LevelOf(m_nLevel_Buster, nSlot); }

// Sizes the copies to the largest of kSlots, the row count and the profile's list, so rows and
// profile entries both have a level. The vectors grow but do not shrink, and new entries start at
// 0.
void UpgradeDlg::FitCopies() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const std::size_t weapons =
      std::max<std::size_t>({static_cast<std::size_t>(kSlots), static_cast<std::size_t>(GetRowCount(0)),
                             profile != nullptr ? profile->m_kWeaponSlot.size() : 0u});
  const std::size_t boosters =
      std::max<std::size_t>({static_cast<std::size_t>(kSlots), static_cast<std::size_t>(GetRowCount(1)),
                             profile != nullptr ? profile->m_kBusterSlot.size() : 0u});
  for (std::vector<int>* levels : {&m_nLevel_Damage, &m_nLevel_Range, &m_nLevel_Speed}) {
    if (levels->size() < weapons) levels->resize(weapons);
  }
  if (m_nLevel_Buster.size() < boosters) m_nLevel_Buster.resize(boosters);
}

// Overwrites the copies, so steps not yet saved are lost. Without a wallet the old balance stays,
// and without a profile the old levels stay.
void UpgradeDlg::LoadData() {
  if (const ZRCoinManager* wallet = ZRCoinManager::Instance()) m_nGold(wallet->GetCoin(ZREnum::COIN::GOLD));
  FitCopies();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) return;
  // The copies hold at least as many entries as the lists after FitCopies.
  for (std::size_t i = 0; i < profile->m_kWeaponSlot.size() && i < m_nLevel_Damage.size(); ++i) {
    m_nLevel_Damage[i] = profile->m_kWeaponSlot[i].DamageLv;
    m_nLevel_Range[i] = profile->m_kWeaponSlot[i].RangeLv;
    m_nLevel_Speed[i] = profile->m_kWeaponSlot[i].SpeedLv;
  }
  for (std::size_t i = 0; i < profile->m_kBusterSlot.size() && i < m_nLevel_Buster.size(); ++i) {
    m_nLevel_Buster[i] = profile->m_kBusterSlot[i];
  }
  m_nLevel_AirSlot = profile->NSlotLevel();
}

// The levels reach the profile at once, before the server answers. func runs only after a
// successful reply; without a link or on a failed result it is not called.
void UpgradeDlg::SaveData(std::function<void()> func) {
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
    // Entries beyond the page's copies keep what the profile holds.
    const std::size_t weapons =
        std::min({profile->m_kWeaponSlot.size(), m_nLevel_Damage.size(), m_nLevel_Range.size(), m_nLevel_Speed.size()});
    for (std::size_t i = 0; i < weapons; ++i) {
      // The values go in by position as damage, speed, range; two swapped ints would still compile
      // and mix up the levels.
      profile->m_kWeaponSlot[i] = {m_nLevel_Damage[i], m_nLevel_Speed[i], m_nLevel_Range[i]};
    }
    const std::size_t boosters = std::min(profile->m_kBusterSlot.size(), m_nLevel_Buster.size());
    for (std::size_t i = 0; i < boosters; ++i) profile->m_kBusterSlot[i] = m_nLevel_Buster[i];
    profile->NSlotLevel(m_nLevel_AirSlot);
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return;
  link->UpdateWeaponSlot(_nGold, [func = std::move(func)](const engine::Json& jData) {
    if (!ZRSocketManager::IsResultOk(jData)) {
      ZRDebugManager::DevLog("shop fail!!");
      return;
    }
    // The wallet takes the balances of the reply before func runs, so the reload in ReSetData
    // reads the new gold.
    if (ZRCoinManager* wallet = ZRCoinManager::Instance()) {
      const auto coins = jData.find("Coins");
      if (coins != jData.end()) wallet->SetData(&*coins);
    }
    if (func) func();
  });
}

// The page may be gone when the reply comes; the reload is then skipped, but func still runs.
void UpgradeDlg::ReSetData(std::function<void()> func) {
  engine::Ref<UpgradeDlg> self(this);
  SaveData([self, func = std::move(func)] {
    if (UpgradeDlg* page = self.get()) page->LoadData();
    if (func) func();
  });
}

// --- Gold and jewel steps ---

int* UpgradeDlg::SlotLevel(std::vector<int>& levels, int number, const char* szKind) {
  // Numbers count from 1 as in LevelOf, but a number outside is logged and gives null. The
  // returned pointer aims into the vector and is valid until FitCopies resizes it.
  if (number < 1 || number > static_cast<int>(levels.size())) {
    engine::log::warn(std::string("UpgradeDlg: no ") + szKind + " slot " + std::to_string(number) + " on the page");
    return nullptr;
  }
  return &levels[static_cast<std::size_t>(number - 1)];
}

// Buys one step from level L to L + 1 at price(L). The checks come before the first change, so a
// refusal leaves the balance, the stored level and the output level as they were.
bool UpgradeDlg::AddbyGold(int& nLevel, int nCap, bool bGate, PriceFn price, int& level) {
  const int L = nLevel;
  if (L >= nCap) return false;
  // With the gate on, gold cannot buy the step away from levels such as 8 and 16; weapon levels
  // pass true here, boosters and the air slot false.
  if (bGate && Check8(L)) return false;
  const std::optional<int> nPrice = price(L);
  if (!nPrice) {
    engine::log::warn("UpgradeDlg: no price sheet for level " + std::to_string(L) + "; nothing bought");
    return false;
  }
  if (*nPrice < 0) {
    engine::log::warn("UpgradeDlg: the price of level " + std::to_string(L) + " reads " + std::to_string(*nPrice) +
                      "; nothing bought");
    return false;
  }
  // An exact balance is enough: 100 gold pays a price of 100. The subtraction is done in 64 bits.
  if (static_cast<std::int64_t>(_nGold) - *nPrice < 0) {
    Toast(ZRLib::Localize("골드가 모자랍니다."));
    return false;
  }
  _nGold -= *nPrice;
  // The commit sends only the balance, so the page counts its own spends.
  if (*nPrice > 0) {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) {
      missions->CheckUpdate(ZREnum::ToInt(ZREnum::DAYMTYPE::GOLD), *nPrice);
    }
  }
  nLevel = L + 1;
  level = nLevel;
  return true;
}

// SlotLevel finds the stored level and AddbyGold changes it through the reference. A slot that
// does not exist returns false before a price is asked.
bool UpgradeDlg::AddData_Damage(int number, int& level) {
  int* L = SlotLevel(m_nLevel_Damage, number, "weapon");
  return L != nullptr && AddbyGold(*L, ZRGlobal::DAMAGEMAXLEVEL, true, &DamageGold, level);
}

bool UpgradeDlg::AddData_Range(int number, int& level) {
  int* L = SlotLevel(m_nLevel_Range, number, "weapon");
  return L != nullptr && AddbyGold(*L, ZRGlobal::RANGEMAXLEVEL, true, &RangeGold, level);
}

bool UpgradeDlg::AddData_Speed(int number, int& level) {
  int* L = SlotLevel(m_nLevel_Speed, number, "weapon");
  return L != nullptr && AddbyGold(*L, ZRGlobal::SPEEDMAXLEVEL, true, &SpeedGold, level);
}

bool UpgradeDlg::AddData_Buster(int number, int& level) {
  int* L = SlotLevel(m_nLevel_Buster, number, "booster");
  return L != nullptr && AddbyGold(*L, ZRGlobal::BUSTERMAXLEVEL, false, &BusterGold, level);
}

// There is one such level for the whole page, so no slot number is needed.
bool UpgradeDlg::AddData_AirSlot(int& level) {
  return AddbyGold(m_nLevel_AirSlot, ZRGlobal::SLOTMAXLEVEL, false, &AirSlotGold, level);
}

// Refuses the step and leaves level untouched.
bool UpgradeDlg::AddData_Inven(int& level) {
  (void)level;
  engine::log::info("UpgradeDlg: the inventory upgrade is not offered");
  return false;
}

// Raises the level without touching the gold balance, so it can pass a level where Check8 stops
// gold. It commits immediately instead of waiting for the page to close.
bool UpgradeDlg::AddbyGem(std::vector<int>& levels, int number, int& level) {
  int* L = SlotLevel(levels, number, "weapon");
  if (L == nullptr) return false;
  level = ++*L;
  SaveData(nullptr);
  return true;
}

bool UpgradeDlg::AddData_DamagebyGem(int number, int& level) { return AddbyGem(m_nLevel_Damage, number, level); }
bool UpgradeDlg::AddData_RangebyGem(int number, int& level) { return AddbyGem(m_nLevel_Range, number, level); }
bool UpgradeDlg::AddData_SpeedbyGem(int number, int& level) { return AddbyGem(m_nLevel_Speed, number, level); }

// The comparison is >=, so a level beyond the maximum also counts as full.
bool UpgradeDlg::CheckMax_Damage(int level) { return level >= ZRGlobal::DAMAGEMAXLEVEL; }
bool UpgradeDlg::CheckMax_Range(int level) { return level >= ZRGlobal::RANGEMAXLEVEL; }
bool UpgradeDlg::CheckMax_Speed(int level) { return level >= ZRGlobal::SPEEDMAXLEVEL; }
bool UpgradeDlg::CheckMax_Buster(int level) { return level >= ZRGlobal::BUSTERMAXLEVEL; }
bool UpgradeDlg::CheckMax_AirSlot(int level) { return level >= ZRGlobal::SLOTMAXLEVEL; }
bool UpgradeDlg::CheckMax_Inven(int level) { return level >= ZRGlobal::INVENSLOTMAXLEVEL; }
// True for multiples of 8: level 8 gives 7 % 8 = 7 and level 16 gives 15 % 8 = 7, while level 9
// gives 0.
bool UpgradeDlg::Check8(int level) { return level > 0 && (level - 1) % 8 == 7; }

// --- The beginner's return to battle ---

void UpgradeDlg::BeginerShow() {
  m_bBeginerCheck = true;
  Open();
}

// The flag is used up whether or not the routine could start, so one BeginerShow leads to at most
// one return to battle.
void UpgradeDlg::CheckBeginer() {
  if (m_bBeginerCheck) {
    if (canRunRoutines()) {
      startRoutine(IChoboRun(), "IChoboRun");
    } else {
      engine::log::warn("UpgradeDlg: the page cannot run routines; no return to battle");
    }
  }
  m_bBeginerCheck = false;
}

engine::Routine UpgradeDlg::IChoboRun() {
  co_await engine::seconds(kChoboWait);
  // The callback may run much later, from the talk window, so it holds a weak handle and does
  // nothing if the page is gone.
  engine::Ref<UpgradeDlg> self(this);
  auto next = [self] {
    if (UpgradeDlg* page = self.get()) page->__BeginGamePlay2();
  };
  if (TalkMessageDlg* talk = TalkMessageDlg::Instance()) {
    talk->Show(kChoboTalk, std::move(next));
  } else {
    engine::log::warn("UpgradeDlg: no talk window; the war stage starts at once");
    // Without a talk window the same step runs directly, so the beginner is not left on this page.
    next();
  }
}

void UpgradeDlg::__BeginGamePlay2() {
  // The map is started first, then this page closes, and the play page is shown last.
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->OnPlayMap();
  Close();
  if (GamePlay* play = GamePlay::Instance()) {
    play->Show(true);
  } else {
    engine::log::warn("UpgradeDlg: no play page for the war stage");
  }
}
