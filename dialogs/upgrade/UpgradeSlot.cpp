/*
 * Shows and operates one row of the upgrade page, whose current tab decides whether the row stands
 * for a weapon, a buster or the block slots. Refreshing reads levels from UpgradeDlg and values
 * and prices from the hero profile, then fills the texts, sliders and lock. An upgrade asks the
 * page to raise the level and, if it agrees, shows the new level, advances a quest and refreshes
 * the row. An unlock runs in stages: the page's ReSetData, the gem payment, then the reply that
 * raises the owned count.
 */
#include "dialogs/upgrade/UpgradeSlot.hpp"

#include <functional>
#include <string>

#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Quests advanced by the upgrades.
constexpr int kQuestDamage = 5;
constexpr int kQuestRange = 6;
constexpr int kQuestSpeed = 15;
constexpr int kQuestBuster = 16;
constexpr int kQuestAirSlot = 17;
constexpr int kQuestInven = 18;

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& sz) {
  if (engine::ui::Text* text = t.get()) text->setText(sz);
}

// Only a level equal to the cap reads "MAX"; with a cap of 10, level 9 gives "Lv. 9" and level 11
// would give "Lv. 11". BindLine therefore handles levels above the cap itself.
std::string LevelText(int level, int cap) { return level == cap ? std::string("MAX") : "Lv. " + std::to_string(level); }

void Toast(const std::string& szMessage) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(szMessage);
  } else {
    engine::log::warn("UpgradeSlot: no toast for \"" + szMessage + "\"");
  }
}

// This and SlotGold look up the profile themselves and answer 0 without one, so BindAirSlot can
// use them without a profile of its own.
int SlotCount(int level) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetSlotBlockCount(level) : 0;
}

int SlotGold(int level) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetSlotGold(level) : 0;
}

// The four texts of one upgrade line.
struct Line {
  // These are references to the row's own fields, not copies; a Line is meant to last only for the
  // BindLine call it is built for.
  const engine::Ref<engine::ui::Text>& lv;
  const engine::Ref<engine::ui::Text>& val;
  const engine::Ref<engine::ui::Text>& val2;
  const engine::Ref<engine::ui::Text>& price;
};

// Binds a line at level L with cap nCap; answers the fill (1 above the cap).
float BindLine(const Line& line, int L, int nCap, const std::function<std::string(int)>& value,
               const std::function<int(int)>& price, float fFill) {
  const bool bAbove = L > nCap;
  if (engine::ui::Text* p = line.price.get()) {
    // The price's parent object is switched both ways, because the same row may be bound next to a
    // level that has a price again.
    if (engine::SceneObject* parent = p->object().parent()) parent->setActive(!bAbove);
  }
  SetText(line.val, value(L));
  if (bAbove) {
    SetText(line.lv, "MAX");
    SetText(line.val2, "MAX");
    return 1.0f;
  }
  // At the cap itself the level reads "MAX", yet the next value and the price are still filled in.
  // With a cap of 10, level 10 shows value(11) and price(10); from level 11 the branch above
  // applies.
  SetText(line.lv, LevelText(L, nCap));
  SetText(line.val2, value(L + 1));
  SetText(line.price, std::to_string(price(L)));
  return fFill;
}

}  // namespace

int UpgradeSlot::m_nLockPrice() const { return ZRGlobal::WEAPONOPENPRICE; }

// The bar fills in eighths and starts over after every eight levels: level 1 gives 0.125, level 8
// gives 1.0 and level 9 gives 0.125 again. Level 0 and below give an empty bar.
float UpgradeSlot::GetFill(int level) {
  if (level <= 0) return 0.0f;
  return static_cast<float>((level - 1) % 8 + 1) * 0.125f;
}

std::string UpgradeSlot::GetDamageLevel(int level) { return LevelText(level, ZRGlobal::DAMAGEMAXLEVEL); }
std::string UpgradeSlot::GetRangeLevel(int level) { return LevelText(level, ZRGlobal::RANGEMAXLEVEL); }
std::string UpgradeSlot::GetSpeedLevel(int level) { return LevelText(level, ZRGlobal::SPEEDMAXLEVEL); }
std::string UpgradeSlot::GetBusterLevel(int level) { return LevelText(level, ZRGlobal::BUSTERMAXLEVEL); }
std::string UpgradeSlot::GetSlotLevel(int level) { return LevelText(level, ZRGlobal::SLOTMAXLEVEL); }
// Uses the same cap as GetBusterLevel.
std::string UpgradeSlot::GetBusterRLLevel(int level) { return LevelText(level, ZRGlobal::BUSTERMAXLEVEL); }
std::string UpgradeSlot::GetInvenSlotLevel(int level) { return LevelText(level, ZRGlobal::INVENSLOTMAXLEVEL); }

// --- The row refresh ---

void UpgradeSlot::ShowGroup(int n) {
  // Exactly one group stays active, and an index outside the list, such as the -1 from UpdateData,
  // hides them all.
  for (int i = 0; i < static_cast<int>(m_gInfo.size()); ++i) {
    if (engine::SceneObject* o = m_gInfo[static_cast<std::size_t>(i)].get()) o->setActive(i == n);
  }
}

void UpgradeSlot::SetFill(int n, float fAmount) {
  // An index with no slider is ignored, so a row set up with fewer sliders can still be bound.
  if (n < 0 || n >= static_cast<int>(m_kSlider.size())) return;
  if (engine::ui::Image* fill = m_kSlider[static_cast<std::size_t>(n)].get()) fill->fillAmount = fAmount;
}

void UpgradeSlot::BindLock(int nOwned, int nSlot) {
  // Slots open in order, so the owned count alone decides: with 2 owned, slots 1 and 2 are open
  // and slot 3 is locked. The price is written only for a locked slot.
  const bool bLocked = nOwned < nSlot;
  if (engine::SceneObject* lock = m_gLock.get()) lock->setActive(bLocked);
  if (bLocked) SetText(m_kLockPrice, std::to_string(ZRGlobal::WEAPONOPENPRICE));
}

void UpgradeSlot::BindWeapon(int nSlot) {
  const UpgradeDlg* page = UpgradeDlg::Instance();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Without the page or the profile the row keeps what it showed before.
  if (page == nullptr || profile == nullptr) return;
  ShowGroup(0);
  SetText(m_ktitle, engine::text::format(ZRLib::Localize("{0} 슬롯"), {nSlot}));
  const int D = page->GetWeaponDamageLevel(nSlot);
  const int Sp = page->GetWeaponSpeedLevel(nSlot);
  const int R = page->GetWeaponRangeLevel(nSlot);
  // These functions capture the profile pointer and are used only during this call; BindLine calls
  // them for the present level and the one after it.
  auto damage = [profile](int l) { return std::to_string(profile->GetWeaponDamage(l)); };
  auto range = [profile](int l) { return std::to_string(profile->GetWeaponRange(l)); };
  auto speed = [profile](int l) { return engine::text::format("{0}", {profile->GetWeaponSpeed(l)}); };
  // Slider positions are fixed by kind: 0 is damage, 1 range, 2 speed, 3 the buster and 5 the
  // block slots. They must match the order of m_kSlider.
  SetFill(0, BindLine(
                 {m_WeaponDamageLv, m_WeaponDamageVal, m_WeaponDamageVal2, m_WeaponDamagePrice}, D,
                 ZRGlobal::DAMAGEMAXLEVEL, damage, [profile](int l) { return profile->GetWeaponDamageGold(l); },
                 GetFill(D)));
  SetFill(2,
          BindLine(
              {m_WeaponSpeedLv, m_WeaponSpeedVal, m_WeaponSpeedVal2, m_WeaponSpeedPrice}, Sp, ZRGlobal::SPEEDMAXLEVEL,
              speed, [profile](int l) { return profile->GetWeaponSpeedGold(l); }, GetFill(Sp)));
  SetFill(1, BindLine(
                 {m_WeaponRangeLv, m_WeaponRangeVal, m_WeaponRangeVal2, m_WeaponRangePrice}, R, ZRGlobal::RANGEMAXLEVEL,
                 range, [profile](int l) { return profile->GetWeaponRangeGold(l); }, GetFill(R)));
  if (engine::ui::TextureImage* picture = m_kWeapon.get()) {
    // The picture follows the damage level alone; range and speed do not change it.
    const std::string icon = profile->GetWeaponIcon(D);
    ZRResourceManager* res = ZRResourceManager::Instance();
    // A name that is not empty must pass IsPictureName before it is loaded; otherwise the texture
    // is cleared, so no picture from an earlier binding remains.
    picture->texture =
        res != nullptr && (icon.empty() || SlotItemUI::IsPictureName(icon)) ? res->GetTexture(icon) : nullptr;
  }
  BindLock(profile->m_nWeaponCount, nSlot);
}

void UpgradeSlot::BindBuster(int nSlot) {
  const UpgradeDlg* page = UpgradeDlg::Instance();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (page == nullptr || profile == nullptr) return;
  SetText(m_ktitle, engine::text::format("{0} 슬롯", {nSlot}));
  ShowGroup(1);
  const int B = page->GetBusterLevel(nSlot);
  // The speed is cut to a whole number for display, so 12.7 shows as 12.
  auto speed = [profile](int l) { return std::to_string(static_cast<int>(profile->GetBusterSpeed(l))); };
  SetFill(3, BindLine(
                 {m_BusterLv, m_BusterValue, m_BusterValue2, m_BusterPrice}, B, ZRGlobal::BUSTERMAXLEVEL, speed,
                 [profile](int l) { return profile->GetBusterGold(l); }, GetFill(B)));
  BindLock(profile->m_nBusterCount, nSlot);
}

void UpgradeSlot::BindAirSlot() {
  const UpgradeDlg* page = UpgradeDlg::Instance();
  if (page == nullptr) return;
  SetText(m_ktitle, "블록장착개수");
  ShowGroup(2);
  // This level belongs to the page and not to a slot, so the row number plays no part here.
  const int L = page->m_nLevel_AirSlot;
  SetFill(5, BindLine(
                 {m_AirBlockLv, m_AirBlockVal, m_AirBlockVal2, m_AirBlockPrice}, L, ZRGlobal::SLOTMAXLEVEL,
                 [](int l) { return std::to_string(SlotCount(l)); }, &SlotGold, GetFill(L)));
}

bool UpgradeSlot::UpdateData() {
  // The base binding runs first and the upgrade texts are laid over it; without the page, only the
  // base binding is done.
  SlotItemUI::UpdateData();
  const UpgradeDlg* page = UpgradeDlg::Instance();
  if (page == nullptr) return true;
  // Rows count from 0, while the page's level lookups and the lock test count slots from 1.
  const int s = m_nNumber + 1;
  switch (page->m_nGroupType) {
    case 0:
      BindWeapon(s);
      break;
    case 1:
      BindBuster(s);
      break;
    case 2:
      BindAirSlot();
      // One owned against slot 1 is never locked, so this hides a lock left over from a weapon or
      // buster tab.
      BindLock(1, 1);
      break;
    case 3:
      // The inventory tab offers no upgrade: its group holds the tip only.
      ShowGroup(3);
      BindLock(1, 1);
      break;
    default:
      ShowGroup(-1);
      BindLock(1, 1);
      break;
  }
  return true;
}

// --- Upgrades ---

void UpgradeSlot::Raised(engine::ui::Text* kLevelText, int nLevel, int nQuest) {
  // The floating text needs both the effects manager and a level text to appear over; the quest
  // step and the refresh happen without them.
  if (ZRDemageManager* texts = ZRDemageManager::Instance(); texts != nullptr && kLevelText != nullptr) {
    texts->ShowNumText(&kLevelText->object(), "Lv." + std::to_string(nLevel), kLevelTextTime);
  }
  if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->CheckUpdateData(nQuest, 1);
  // The refresh comes last and rebinds the whole row, so the price and next value also follow the
  // new level.
  UpdateData();
}

void UpgradeSlot::OnWeaponDamageUP() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  // The page decides whether the level may rise and writes the new one into level. On false the
  // method ends before any message, quest step or text; the other upgrade methods follow the same
  // pattern.
  if (page == nullptr || !page->AddData_Damage(m_nNumber + 1, level)) return;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(4);
  // Of the upgrades, only the two damage ones call the beginner check.
  page->CheckBeginer();
  Raised(m_WeaponDamageLv.get(), level, kQuestDamage);
}

void UpgradeSlot::OnWeaponRangeUP() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_Range(m_nNumber + 1, level)) return;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(4);
  Raised(m_WeaponRangeLv.get(), level, kQuestRange);
}

void UpgradeSlot::OnWeaponSpeedUP() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_Speed(m_nNumber + 1, level)) return;
  Raised(m_WeaponSpeedLv.get(), level, kQuestSpeed);
}

void UpgradeSlot::OnBusterUP() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_Buster(m_nNumber + 1, level)) return;
  Raised(m_BusterLv.get(), level, kQuestBuster);
}

void UpgradeSlot::OnAirSlotUP() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  // No slot number is passed, because this level is shared by the whole page; the inventory
  // upgrade below works the same way.
  if (page == nullptr || !page->AddData_AirSlot(level)) return;
  Raised(m_AirBlockLv.get(), level, kQuestAirSlot);
}

void UpgradeSlot::OnInvenSlotUP() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_Inven(level)) return;
  Raised(m_InvenSlotLv.get(), level, kQuestInven);
}

void UpgradeSlot::OnWeaponDamageUPbyGem() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  // JewelSlotBtn::OnJewel removes the jewels before it calls this, so this method takes none
  // itself. It differs from the gold upgrade only in the page method it asks.
  if (page == nullptr || !page->AddData_DamagebyGem(m_nNumber + 1, level)) return;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(4);
  page->CheckBeginer();
  Raised(m_WeaponDamageLv.get(), level, kQuestDamage);
}

void UpgradeSlot::OnWeaponRangeUPbyGem() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_RangebyGem(m_nNumber + 1, level)) return;
  Raised(m_WeaponRangeLv.get(), level, kQuestRange);
}

void UpgradeSlot::OnWeaponSpeedUPbyGem() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  int level = 0;
  if (page == nullptr || !page->AddData_SpeedbyGem(m_nNumber + 1, level)) return;
  Raised(m_WeaponSpeedLv.get(), level, kQuestSpeed);
}

// --- Unlocks ---

void UpgradeSlot::OnUnLock() {
  UpgradeDlg* page = UpgradeDlg::Instance();
  if (page == nullptr) {
    engine::log::warn("UpgradeSlot: no upgrade page to commit before the unlock");
    return;
  }
  engine::Ref<UpgradeSlot> self(this);
  // The unlock waits inside ReSetData's callback, so it does not start until the page runs it. The
  // row is reached through a Ref, and if it is gone by then nothing is paid.
  page->ReSetData([self] {
    if (UpgradeSlot* row = self.get()) row->_UnLock();
  });
}

void UpgradeSlot::_UnLock() {
  const UpgradeDlg* page = UpgradeDlg::Instance();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (page == nullptr || profile == nullptr || link == nullptr) return;
  engine::Ref<UpgradeSlot> self(this);
  const int gem = ZREnum::ToInt(ZREnum::COIN::GEM);
  // Only the weapon and buster tabs can unlock, and only below their maximum count; in other cases
  // no payment is sent.
  if (page->m_nGroupType == 0 && profile->m_nWeaponCount < ZRGlobal::MAXWEAPONCOUNT) {
    // The amount is negative because gems are spent. Weapons and busters cost the same, the price
    // BindLock writes on the lock.
    link->UseCoin(
        gem, -ZRGlobal::WEAPONOPENPRICE,
        [self](const engine::Json& jData) {
          if (UpgradeSlot* row = self.get()) row->UnLocked(true, jData);
        },
        "Weapon UNnlock");
  } else if (page->m_nGroupType == 1 && profile->m_nBusterCount < ZRGlobal::MAXBUSTERCOUNT) {
    link->UseCoin(
        gem, -ZRGlobal::WEAPONOPENPRICE,
        [self](const engine::Json& jData) {
          if (UpgradeSlot* row = self.get()) row->UnLocked(false, jData);
        },
        "BusterOnlock");
  }
}

void UpgradeSlot::UnLocked(bool bWeapon, const engine::Json& jData) {
  // The count rises only after an accepted reply, so a refused payment leaves the profile as it
  // was.
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info("UpgradeSlot: the unlock was refused; the slot count stays");
    return;
  }
  ZRSocketManager::UseCoin_ResultFuc(jData);
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) return;
  // A reference, so the increment changes the profile's own field, and the value sent below is the
  // new one: going from 2 to 3 sends "3".
  int& count = bWeapon ? profile->m_nWeaponCount : profile->m_nBusterCount;
  ++count;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) {
    link->UpdateUser(bWeapon ? "WeaponCount" : "BusterCount", std::to_string(count));
  }
  Toast(ZRLib::Localize(bWeapon ? "무기가 추가 되었습니다!" : "부스터가 추가 되었습니다!"));
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UseGemShop(bWeapon ? "무기구입" : "부스터", 1);
  // The count opens the first locked slot, whichever row was tapped: every row is bound again.
  if (ScrollListUI* list = m_gList.get()) {
    list->UpdateSlot();
  } else {
    // Without the list, only this row is bound again.
    UpdateData();
  }
}

// --- Reply handlers ---

void UpgradeSlot::ReceiveCoin(const engine::Json& JData) {
  if (!ZRSocketManager::IsResultOk(JData)) return;
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  if (wallet == nullptr) return;
  const auto coins = JData.find("Coins");
  // A reply without "Coins" passes null to SetData; the slot replies below treat a missing key the
  // same way.
  wallet->SetData(coins != JData.end() ? &*coins : nullptr);
}

void UpgradeSlot::ReceiveWeaponSlot(const engine::Json& JData) {
  if (!ZRSocketManager::IsResultOk(JData)) {
    ZRDebugManager::DevLog("shop fail!!");
    return;
  }
  // Without a profile the slots are dropped, but the row is still refreshed.
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
    const auto slots = JData.find("WeaponSlot");
    profile->UpdateWeaponSlot(slots != JData.end() ? &*slots : nullptr);
  }
  UpdateData();
}

void UpgradeSlot::ReceiveBusterSlot(const engine::Json& JData) {
  if (!ZRSocketManager::IsResultOk(JData)) {
    ZRDebugManager::DevLog("shop fail!!");
    return;
  }
  // The buster slots replace the profile's data before UpdateData, since the row's lock is read
  // back from the profile.
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
    const auto slots = JData.find("BusterSlot");
    profile->UpdateBusterSlot(slots != JData.end() ? &*slots : nullptr);
  }
  UpdateData();
}
