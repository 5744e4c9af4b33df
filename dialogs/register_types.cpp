/*
 * Gives the dialogs their scene names and fills the service slots through which gameplay, network,
 * profile and widget code reach them without including them. registerTypes binds the common
 * windows itself, then calls the helpers above it and the feature groups of register_parts.hpp.
 * Apart from two slots that touch static members, the lambdas find their target through Instance()
 * at every call, so slots can be filled before the dialogs exist. When the target is absent, a
 * slot does nothing, warns, returns a neutral value or runs the caller's continuation, depending
 * on what the caller waits for.
 */
#include "blockworld/face/ZRFaceMap.hpp"
#include "dialogs/register_types.hpp"
#include "dialogs/register_parts.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/ADShowDlg.hpp"
#include "dialogs/AirShopDlg.hpp"
#include "dialogs/AskAutoParmingDlg.hpp"
#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/CoinMessageDlg.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/DieMessageDlg.hpp"
#include "dialogs/FailStageDlg.hpp"
#include "dialogs/GardDlg.hpp"
#include "dialogs/EmoticonDlg.hpp"
#include "dialogs/EventADDELDlg.hpp"
#include "dialogs/MultiRewardDlg.hpp"
#include "dialogs/MultiWinDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/PVPDlg.hpp"
#include "dialogs/ParmingStartDlg.hpp"
#include "dialogs/QuestDlg.hpp"
#include "dialogs/RewardItemDlg.hpp"
#include "dialogs/RewardKillDlg.hpp"
#include "dialogs/StageResultDlg.hpp"
#include "dialogs/UserAppearDlg.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "net/users/ZRUser.hpp"
#include "dialogs/TakeItemDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/inventory/InventoryDlg.hpp"
#include "dialogs/inventory/ItemHelpDlg.hpp"
#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRFightUser.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "ui/widgets/MoveCoinUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

namespace dialogs {

namespace {

// The pages and popups the value widgets and condition switches read (the upgrade page registers
// with its rows).
void installWidgetReads() {
  // The end of a play closes the mining start popup.
  GamePlay::g_kServices.CloseParmingStart = [] {
    // Close() is called without asking IsShow(), so it also reaches a popup that is already
    // hidden.
    if (ParmingStartDlg* start = ParmingStartDlg::Instance()) start->Close();
  };

  // This must stay a reference: with a copy the shared slots would remain unset. registerTypes
  // fills further slots of the same structure, so members are assigned one by one.
  BaseUI::Services& s = BaseUI::g_kServices;
  // In this group nullopt means that the page does not exist, which differs from a real zero or
  // false. A shop with price 0 returns 0; no shop returns nullopt.
  s.GetChangePrice = []() -> std::optional<int> {
    const AirShopDlg* shop = AirShopDlg::Instance();
    if (shop == nullptr) return std::nullopt;
    return shop->m_nChangePrice;
  };
  s.GetUpgradeGold = []() -> std::optional<int> {
    const UpgradeDlg* page = UpgradeDlg::Instance();
    if (page == nullptr) return std::nullopt;
    // The gold amount is a function call on the page, unlike the plain field read for the price
    // above.
    return page->m_nGold();
  };
  s.GetPVPTargetName = []() -> std::optional<std::string> {
    const PVPDlg* duel = PVPDlg::Instance();
    if (duel == nullptr) return std::nullopt;
    // The name is copied into the optional, so the reader holds no reference into the page.
    return duel->m_szTargetname;
  };
  s.IsTodayGoods = []() -> std::optional<bool> {
    const NewShopDlg* shop = NewShopDlg::Instance();
    if (shop == nullptr) return std::nullopt;
    return shop->IsTodayGoods();
  };
  s.IsDayMissionReward = []() -> std::optional<bool> {
    const DayMissionDlg* missions = DayMissionDlg::Instance();
    if (missions == nullptr) return std::nullopt;
    return missions->IsHaveReward();
  };
  s.IsQuestReward = []() -> std::optional<bool> {
    const ZRQuestManager* quests = ZRQuestManager::Instance();
    if (quests == nullptr) return std::nullopt;
    // The answer comes from the quest manager and not from QuestDlg, so it does not depend on the
    // quest page existing.
    return quests->IsHaveReward();
  };
  s.IsParmingEndShow = []() -> std::optional<bool> {
    const ParmingEndDlg* end = ParmingEndDlg::Instance();
    if (end == nullptr) return std::nullopt;
    // Reports whether the window is on screen right now; a window that exists but is hidden gives
    // false, not nullopt.
    return end->IsShow();
  };
  s.IsParmingStart = []() -> std::optional<bool> {
    const ParmingStartDlg* start = ParmingStartDlg::Instance();
    if (start == nullptr) return std::nullopt;
    // This is the popup's own flag and not its visibility, so it can differ from IsShow().
    return start->m_bParmingStart;
  };
  s.IsAddBlock = []() -> std::optional<bool> {
    const TempInvenDlg* bag = TempInvenDlg::Instance();
    if (bag == nullptr) return std::nullopt;
    return bag->m_bAddBlock;
  };
}

// The outcome windows of a stage or a life. The play page and the ship open them through their
// slots.
void registerOutcomes(engine::TypeRegistry& r) {
  // Each string is the name by which scene data finds the member, so renaming a C++ member must
  // leave its string alone unless the scene changes with it.
  registerWindow<StageResultDlg>(r, "StageResultDlg")
      .field("m_tVictoryText", &StageResultDlg::m_tVictoryText)
      .field("m_tParming", &StageResultDlg::m_tParming)
      .field("m_kSprite", &StageResultDlg::m_kSprite)
      .field("m_gPlnet", &StageResultDlg::m_gPlnet)
      .field("m_gImage1", &StageResultDlg::m_gImage1)
      .field("m_gImage2", &StageResultDlg::m_gImage2)
      .field("m_kBomb", &StageResultDlg::m_kBomb)
      .field("m_kGift", &StageResultDlg::m_kGift)
      .field("m_kGold", &StageResultDlg::m_kGold)
      .field("m_kRewordTicket", &StageResultDlg::m_kRewordTicket)
      .field("m_kTicketCount", &StageResultDlg::m_kTicketCount)
      .message("OnParming", &StageResultDlg::OnParming)
      .message("OnNextStage", &StageResultDlg::OnNextStage)
      .message("OnExit", &StageResultDlg::OnExit);
  // No field is bound for this window, only the close button's message.
  registerWindow<VictoryPlanetDlg>(r, "VictoryPlanetDlg").message("OnClickClose", &VictoryPlanetDlg::OnClickClose);
  registerWindow<FailStageDlg>(r, "FailStageDlg")
      .field("m_gImage", &FailStageDlg::m_gImage)
      .message("OnEnter", &FailStageDlg::OnEnter)
      .message("OnEnchant", &FailStageDlg::OnEnchant)
      .message("BeginerFunc", &FailStageDlg::BeginerFunc)
      .message("OnClickClose", &FailStageDlg::OnClickClose)
      .message("MainHome", &FailStageDlg::MainHome);
  registerWindow<ContinueDlg>(r, "ContinueDlg")
      .message("OnOK", &ContinueDlg::OnOK)
      .message("OnCancel", &ContinueDlg::OnCancel);
  registerWindow<DieMessageDlg>(r, "DieMessageDlg").field("m_kName", &DieMessageDlg::m_kName);
  // Registered by name alone: it adds no fields or messages to what registerWindow provides.
  registerWindow<GradeUpDlg>(r, "GradeUpDlg");

  // Two callbacks are handed to the window, and their order must match the parameters of Show().
  // Both have the same type, so the compiler would not notice a swap.
  GamePlay::g_kServices.ShowStageResult = [](GamePlay::CBFunction kClose1, GamePlay::CBFunction kClose2) {
    if (StageResultDlg* result = StageResultDlg::Instance()) {
      result->Show(std::move(kClose1), std::move(kClose2));
    } else {
      engine::log::warn("StageResultDlg: no result window; back to the space map");
      // Neither callback is called on this path. The play page is sent back to the map directly,
      // since otherwise nothing would lead the player out of the finished stage.
      if (GamePlay* play = GamePlay::Instance()) play->GoStage();
    }
  };
  // Unlike the result slot above, the fallback here is the caller's own callback, so leaving the
  // stage takes the caller's path with or without a window.
  GamePlay::g_kServices.ShowFailStage = [](GamePlay::CBFunction kClose) {
    if (FailStageDlg* fail = FailStageDlg::Instance()) {
      fail->Show(std::move(kClose));
    } else {
      engine::log::warn("FailStageDlg: no failure window; the stage is left");
      // Tested first because the caller may pass an empty callback.
      if (kClose) kClose();
    }
  };
  // The notice carries no callback, so nothing waits for it and a warning is enough when the
  // window is absent.
  ZRHero::g_kServices.ShowDieMessage = [](const std::string& szKiller) {
    if (DieMessageDlg* die = DieMessageDlg::Instance()) {
      die->Show(szKiller);
    } else {
      engine::log::warn("DieMessageDlg: no death notice");
    }
  };
}

// The item hint.
void registerItemHelp(engine::TypeRegistry& r) {
  // The callback travels with the hint window. If there is no window, cbFuc is dropped without
  // being called, and no warning is logged.
  Space_Map::g_kServices.ShowItemHelp = [](int nItem, const std::string& szMessage, const std::string& szMessage2,
                                           std::function<void()> cbFuc) {
    if (ItemHelpDlg* dlg = ItemHelpDlg::Instance()) dlg->Show(nItem, szMessage, szMessage2, std::move(cbFuc));
  };
  registerWindow<ItemHelpDlg>(r, "ItemHelpDlg")
      .field("m_kImage", &ItemHelpDlg::m_kImage)
      .field("m_kItemname", &ItemHelpDlg::m_kItemname)
      .field("m_kText1", &ItemHelpDlg::m_kText1)
      .field("m_kText2", &ItemHelpDlg::m_kText2);
}

// The inventory, its rows and the item information; the play page closes the inventory at each
// stage entry and refreshes it on every change of the inventory while it is shown.
void registerInventory(engine::TypeRegistry& r) {
  // m_bCheck is a pair of overloaded functions, a const getter and a setter. The casts pick one of
  // each; without them the member address would be ambiguous. m_kCheck beside it is an ordinary
  // field.
  registerWindow<InventoryDlg>(r, "InventoryDlg")
      .field("m_kCheck", &InventoryDlg::m_kCheck)
      .field("m_bCheck", static_cast<bool (InventoryDlg::*)() const>(&InventoryDlg::m_bCheck),
             static_cast<void (InventoryDlg::*)(bool)>(&InventoryDlg::m_bCheck))
      .message("OnReArrange", &InventoryDlg::OnReArrange)
      .message("OnAllCheck", &InventoryDlg::OnAllCheck)
      .message("OnBuyCheckItem", &InventoryDlg::OnBuyCheckItem);
  // A list row and not a window, so it is registered as a component with SlotItemUI named as its
  // base.
  r.component<InvenItemSlot>("InvenItemSlot").base<SlotItemUI>().field("m_gCheck", &InvenItemSlot::m_gCheck);
  registerWindow<ItemInfoDlg>(r, "ItemInfoDlg")
      .field("m_gType", &ItemInfoDlg::m_gType)
      .field("m_kItem", &ItemInfoDlg::m_kItem)
      .field("m_kCount", &ItemInfoDlg::m_kCount)
      .field("m_kGrade", &ItemInfoDlg::m_kGrade)
      .field("m_kPower1", &ItemInfoDlg::m_kPower1)
      .field("m_kPower2", &ItemInfoDlg::m_kPower2)
      .field("m_kPower3", &ItemInfoDlg::m_kPower3)
      .field("m_kPrice", &ItemInfoDlg::m_kPrice)
      .field("m_kTitlePower1", &ItemInfoDlg::m_kTitlePower1)
      .field("m_kTitlePower2", &ItemInfoDlg::m_kTitlePower2)
      .field("m_kTitlePower3", &ItemInfoDlg::m_kTitlePower3)
      .field("m_kTip", &ItemInfoDlg::m_kTip)
      .field("m_kTitle", &ItemInfoDlg::m_kTitle)
      .field("m_nItem", &ItemInfoDlg::m_nItem)
      .field("m_nCount", &ItemInfoDlg::m_nCount)
      .field("m_nSlot", &ItemInfoDlg::m_nSlot)
      .field("m_kbtntext", &ItemInfoDlg::m_kbtntext)
      .message("OnBuy", &ItemInfoDlg::OnBuy);
  GamePlay::g_kServices.CloseInventory = [] {
    InventoryDlg* dlg = InventoryDlg::Instance();
    // An inventory that is already hidden is left alone, so Close() and whatever it triggers do
    // not run again.
    if (dlg != nullptr && dlg->IsShow()) dlg->Close();
  };
  GamePlay::g_kServices.RefreshInventory = [] {
    InventoryDlg* dlg = InventoryDlg::Instance();
    // Only a visible inventory is rebuilt, which spares the work on changes made while it is
    // hidden.
    if (dlg != nullptr && dlg->IsShow()) dlg->UpdateData();
  };
}

// The mining bag and the windows of a mining run: the start popup, the automatic-mining
// question and purchase window, the end window. The play page, the face, the ship, the debris
// and the world link reach them through their slots.
void registerMining(engine::TypeRegistry& r) {
  // Only the two titles and the move messages are bound. The bag's contents go in and out through
  // the slots further down.
  registerWindow<TempInvenDlg>(r, "TempInvenDlg")
      .field("m_kTitle", &TempInvenDlg::m_kTitle)
      .field("m_kTotalTitle", &TempInvenDlg::m_kTotalTitle)
      .message("OnMoveInven", &TempInvenDlg::OnMoveInven)
      .message("EndtaskMoveInven", &TempInvenDlg::EndtaskMoveInven);
  registerWindow<ParmingStartDlg>(r, "ParmingStartDlg")
      .field("m_gHide", &ParmingStartDlg::m_gHide)
      .field("m_tTarget", &ParmingStartDlg::m_tTarget)
      .field("m_tPos", &ParmingStartDlg::m_tPos)
      .message("OnClick", &ParmingStartDlg::OnClick);
  // m_bCheck needs the same getter and setter casts as in the inventory. OnBuy is cast as well, to
  // choose the overload without arguments, the form a button message can call.
  registerWindow<ParmingEndDlg>(r, "ParmingEndDlg")
      .field("m_kCount", &ParmingEndDlg::m_kCount)
      .field("m_kTicketCount", &ParmingEndDlg::m_kTicketCount)
      .field("m_kCheck", &ParmingEndDlg::m_kCheck)
      .field("m_bCheck", static_cast<bool (ParmingEndDlg::*)() const>(&ParmingEndDlg::m_bCheck),
             static_cast<void (ParmingEndDlg::*)(bool)>(&ParmingEndDlg::m_bCheck))
      .message("OnAllCheck", &ParmingEndDlg::OnAllCheck)
      .message("OnBuy", static_cast<void (ParmingEndDlg::*)()>(&ParmingEndDlg::OnBuy))
      .message("OnMoveInven", &ParmingEndDlg::OnMoveInven)
      .message("OnContinueGame", &ParmingEndDlg::OnContinueGame);
  registerWindow<AskAutoParmingDlg>(r, "AskAutoParmingDlg").message("OnAuto", &AskAutoParmingDlg::OnAuto);
  registerWindow<AutoParmingDlg>(r, "AutoParmingDlg").message("AutoPlay", &AutoParmingDlg::AutoPlay);
  // The bomb and time options are bound as parallel sets of fields, so a change to one set usually
  // needs its counterpart in the other. IRun is registered as a routine, separate from the
  // messages.
  registerWindow<GardDlg>(r, "GardDlg")
      .field("m_gAutoCamera", &GardDlg::m_gAutoCamera)
      .field("m_gCameras", &GardDlg::m_gCameras)
      .field("m_szMessage", &GardDlg::m_szMessage)
      .field("m_bBombCount", &GardDlg::m_bBombCount)
      .field("m_bBombflag", &GardDlg::m_bBombflag)
      .field("m_gBombview", &GardDlg::m_gBombview)
      .field("m_kTicketCount", &GardDlg::m_kTicketCount)
      .field("m_kNowBombText", &GardDlg::m_kNowBombText)
      .field("m_kNexBombtext", &GardDlg::m_kNexBombtext)
      .field("m_bTimeCount", &GardDlg::m_bTimeCount)
      .field("m_bTimerFlag", &GardDlg::m_bTimerFlag)
      .field("m_gTimeview", &GardDlg::m_gTimeview)
      .field("m_kNowTimeText", &GardDlg::m_kNowTimeText)
      .field("m_kNexTimetext", &GardDlg::m_kNexTimetext)
      .message("OnBomb", &GardDlg::OnBomb)
      .message("OnTime", &GardDlg::OnTime)
      .message("OnClick", &GardDlg::OnClick)
      .message("_OnOK", &GardDlg::_OnOK)
      .routine("IRun", &GardDlg::IRun);

  // Again a reference to the shared structure. The inventory and outcome helpers fill other slots
  // in it, so it must not be assigned as a whole.
  GamePlay::Services& play = GamePlay::g_kServices;
  play.ShowParmingStart = [](GamePlay::CBFunction kContinue) {
    if (ParmingStartDlg* start = ParmingStartDlg::Instance()) {
      start->Show(std::move(kContinue));
    } else {
      engine::log::warn("ParmingStartDlg: no start popup; the run starts at once");
      // The run waits for this continuation. Without a popup nobody else would call it, so it is
      // called here at once.
      if (kContinue) kContinue();
    }
  };
  play.ShowParmingEnd = [](GamePlay::CBFunction kClose) {
    if (ParmingEndDlg* end = ParmingEndDlg::Instance()) {
      end->Show(std::move(kClose));
    } else {
      engine::log::warn("ParmingEndDlg: no mining-end window; back to the map");
      // The same rule as for the start popup: the caller's way back to the map must not depend on
      // the window existing.
      if (kClose) kClose();
    }
  };
  // g_bFlag is a static member, so the flag can be set even when no end window exists. This slot
  // only sets it; it neither opens nor closes anything.
  play.SkipParmingEnd = [] { ParmingEndDlg::g_bFlag = true; };
  // If the window is absent, the question is silently not asked. The caller passed no
  // continuation, so none is left waiting.
  play.ShowAskAutoParming = [] {
    if (AskAutoParmingDlg* ask = AskAutoParmingDlg::Instance()) ask->Open();
  };
  // Without the overlay kClose is dropped and not called, unlike in the start and end slots above.
  play.ShowGard = [](const std::string& szMessage, GamePlay::CBFunction kClose) {
    if (GardDlg* gard = GardDlg::Instance()) {
      gard->Show(szMessage, std::move(kClose));
    } else {
      engine::log::warn("GardDlg: no automatic-mining overlay");
    }
  };
  // The page is leaving the stage already: the overlay closes without its exit action.
  play.CloseGard = [] {
    if (GardDlg* gard = GardDlg::Instance()) {
      // The order matters: the action has to be cleared before Close(), because Close() would
      // still find it if the two lines were swapped.
      gard->CloseFuction = nullptr;
      gard->Close();
    }
  };
  play.ShowTempInven = [] {
    if (TempInvenDlg* bag = TempInvenDlg::Instance()) bag->Show(false);
  };

  // The face passes a block number and the bag turns it into an item. With no bag the call has no
  // effect.
  ZRFaceMap::g_kServices.AddItemByBlock = [](int nBlock) {
    if (TempInvenDlg* bag = TempInvenDlg::Instance()) bag->AddItemByBlock(nBlock);
  };
  ZRHero::g_kServices.ClearInven = [] {
    if (TempInvenDlg* bag = TempInvenDlg::Instance()) bag->ClearInven();
  };
  // The return type is spelled out so that both branches of the conditional deliver the same JSON
  // type to the slot.
  ZRSocketManager::g_kWorldServices.ExportTempInven = []() -> engine::Json {
    const TempInvenDlg* bag = TempInvenDlg::Instance();
    // No bag gives an empty array and not null, so the receiver can treat it as a list with no
    // entries.
    return bag != nullptr ? bag->ExportData() : engine::Json::array();
  };
  // Here the absence is logged, because the pushed items are lost; they are not kept for a bag
  // created later.
  ZRSocketManager::g_kWorldServices.TakeInven = [](const engine::Json& kList) {
    if (TempInvenDlg* bag = TempInvenDlg::Instance()) {
      bag->TakeInven(kList);
    } else {
      engine::log::warn("TempInvenDlg: no mining bag for the pushed items; dropped");
    }
  };
  ZRBombManager::g_kServices.IsShow = [] {
    const TempInvenDlg* bag = TempInvenDlg::Instance();
    // The null test comes first, so no bag simply reads as not shown.
    return bag != nullptr && bag->IsShow();
  };
  ZRBombManager::g_kServices.GetNewBlock = [](int nItem) {
    const TempInvenDlg* bag = TempInvenDlg::Instance();
    // Zero is an ordinary vector and not an error mark. A caller that must know whether the bag is
    // on screen has to ask the IsShow slot.
    return bag != nullptr ? bag->GetNewBlock(nItem) : engine::Vec2::zero();
  };
  ZRBombManager::g_kServices.UpdateData = [] {
    // The refresh runs even while the bag is hidden, unlike RefreshInventory, which checks
    // IsShow() first.
    if (TempInvenDlg* bag = TempInvenDlg::Instance()) bag->UpdateData();
  };
}

}  // namespace

// Each slot should have a single writer, since a second assignment silently replaces the first.
// The structures themselves are shared: GamePlay's slots, for example, are filled here and in
// several helpers. Before adding a slot, look for an existing assignment to it.
void registerTypes(engine::TypeRegistry& r) {
  // The quest manager is a component on the manager base and not a window, so it has no open or
  // close binding here.
  r.component<ZRQuestManager>("ZRQuestManager").base<ZRBaseManager>();
  // The daily missions and quests pages with their rows.
  registerPage<DayMissionDlg>(r, "DayMissionDlg");
  // The mission row is bound without a SlotItemUI base, unlike the quest row below, so the fields
  // it needs are listed here.
  r.component<DayMissionSlot>("DayMissionSlot")
      .field("m_nNumber", &DayMissionSlot::m_nNumber)
      .field("m_kTitle", &DayMissionSlot::m_kTitle)
      .field("m_kSubTitle", &DayMissionSlot::m_kSubTitle)
      .field("m_gType", &DayMissionSlot::m_gType)
      .message("OnClick", &DayMissionSlot::OnClick)
      .message("OnReset", &DayMissionSlot::OnReset);
  registerPage<QuestDlg>(r, "QuestDlg").message("OnQuest", &QuestDlg::OnQuest);
  r.component<QuestSlot>("QuestSlot").base<SlotItemUI>().message("OnReward", &QuestSlot::OnReward);
  // Quest progress from the play page.
  GamePlay::g_kServices.CheckUpdateData = [](int nQuest, int nAmount) {
    // Progress reported while no quest manager exists is dropped; it is not queued.
    if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->CheckUpdateData(nQuest, nAmount);
  };
  // m_gCoin is bound through a getter and setter pair, so the scene's value passes through
  // SetCoinIcons. The coin flight slot near the end reads the resulting list by index.
  registerWindow<CoininfoDlg>(r, "CoininfoDlg")
      .field("m_gCoin", &CoininfoDlg::GetCoinIcons, &CoininfoDlg::SetCoinIcons)
      .message("OnGold", &CoininfoDlg::OnGold)
      .message("OnGem", &CoininfoDlg::OnGem)
      .message("OnTicket", &CoininfoDlg::OnTicket);
  // The advert windows: their content comes with the scene.
  registerWindow<ADShowDlg>(r, "ADShowDlg");
  registerWindow<ADTicketDlg>(r, "ADTicketDlg");
  registerWindow<RewardKillDlg>(r, "RewardKillDlg")
      .field("m_kInfoSlot", &RewardKillDlg::m_kInfoSlot)
      .field("m_gTicket", &RewardKillDlg::m_gTicket)
      .field("m_kCount", &RewardKillDlg::m_kCount);
  // The multiplayer world's popups that only the scene opens.
  registerWindow<EmoticonDlg>(r, "EmoticonDlg");
  // All ten bindings are fields. The window has no message of its own, so no button calls into it
  // by name through this registration.
  registerWindow<MultiRewardDlg>(r, "MultiRewardDlg")
      .field("m_gStar", &MultiRewardDlg::m_gStar)
      .field("m_gStarEndPos", &MultiRewardDlg::m_gStarEndPos)
      .field("m_kItem", &MultiRewardDlg::m_kItem)
      .field("m_vStartPos", &MultiRewardDlg::m_vStartPos)
      .field("m_gStarImage", &MultiRewardDlg::m_gStarImage)
      .field("m_nCount", &MultiRewardDlg::m_nCount)
      .field("m_bkImage", &MultiRewardDlg::m_bkImage)
      .field("m_kResultText", &MultiRewardDlg::m_kResultText)
      .field("m_kResultText2", &MultiRewardDlg::m_kResultText2)
      .field("m_bBomb", &MultiRewardDlg::m_bBomb);
  registerWindow<RewardItemDlg>(r, "RewardItemDlg")
      .field("m_kImage", &RewardItemDlg::m_kImage)
      .field("m_kName", &RewardItemDlg::m_kName);
  registerWindow<UserAppearDlg>(r, "UserAppearDlg").field("m_kText", &UserAppearDlg::m_kText);

  // A player entering the world shows the arrival banner.
  ZRUser::g_kServices.ShowUserAppear = [](const std::string& szText) {
    if (UserAppearDlg* dlg = UserAppearDlg::Instance()) dlg->Show(szText);
  };

  // OnBuy is the only named action. The callback for closing arrives through Show(), in the advert
  // slot below.
  registerWindow<EventADDELDlg>(r, "EventADDELDlg")
      .field("m_kPrice", &EventADDELDlg::m_kPrice)
      .message("OnBuy", &EventADDELDlg::OnBuy);
  registerWindow<CoinMessageDlg>(r, "CoinMessageDlg")
      .field("m_kMessage", &CoinMessageDlg::m_kMessage)
      .field("m_kPrice", &CoinMessageDlg::m_kPrice)
      .field("m_kCoin", &CoinMessageDlg::m_kCoin)
      .message("OnClick", &CoinMessageDlg::OnClick);

  // The entry countdown's paid reset asks its coin question.
  MultiCheckTimer::g_kServices.ShowCoinMessage = [](int nCoin, int nPrice, const std::string& szMessage,
                                                    std::function<void()> cfunc) {
    // cfunc is moved into the window together with the question. Without a window it is never
    // called, so the reset does not happen and the countdown goes on.
    if (CoinMessageDlg* dlg = CoinMessageDlg::Instance()) {
      dlg->Show(nCoin, nPrice, szMessage, std::move(cfunc));
    } else {
      engine::log::warn("CoinMessageDlg: no coin question to show; no reset");
    }
  };

  // A rewarded advert with none ready offers the ad removal.
  ZRADManager::g_kServices.ShowADDelOffer = [](ZRADManager::Action onClose) {
    // onClose is handed over only when the offer can be shown. On the other path it is dropped, so
    // the caller must not count on being called back.
    if (EventADDELDlg* offer = EventADDELDlg::Instance()) {
      offer->Show(std::move(onClose));
    } else {
      engine::log::warn("EventADDELDlg: no ad-removal offer to show; no reward");
    }
  };

  // The list rows' purchase confirmation and reward popups.
  registerWindow<BuyMessageDlg>(r, "BuyMessageDlg")
      .field("m_kImage", &BuyMessageDlg::m_kImage)
      .field("m_kSprite", &BuyMessageDlg::m_kSprite)
      .message("ClickOK", &BuyMessageDlg::ClickOK);
  registerWindow<TakeItemDlg>(r, "TakeItemDlg")
      .field("m_gEffectDir", &TakeItemDlg::m_gEffectDir)
      .field("m_kSelectBlock", &TakeItemDlg::m_kSelectBlock)
      .field("m_kDescription", &TakeItemDlg::m_kDescription)
      .field("m_kImage", &TakeItemDlg::m_kImage)
      .field("m_kTitle", &TakeItemDlg::m_kTitle);
  // The first three parameters are all strings and the next two both integers, so a swapped pair
  // would still compile. Keep the order equal to BuyMessageDlg::Show.
  Space_Map::g_kServices.ShowBuyMessage = [](const std::string& szGoods, const std::string& szGoodsHelp,
                                             const std::string& szImage, int nItem, int nCoinType,
                                             const std::string& szPrice, std::function<void()> Func) {
    if (BuyMessageDlg* dlg = BuyMessageDlg::Instance()) {
      dlg->Show(szGoods, szGoodsHelp, szImage, nItem, nCoinType, szPrice, std::move(Func));
    }
  };
  // The list rows have their own services structure, so the same forwarding is repeated for them.
  // A change to the parameters of Show() has to be made in both lambdas.
  SlotItemUI::g_kServices.ShowBuyMessage = [](const std::string& szGoods, const std::string& szGoodsHelp,
                                              const std::string& szImage, int nItem, int nCoinType,
                                              const std::string& szPrice, std::function<void()> Func) {
    if (BuyMessageDlg* dlg = BuyMessageDlg::Instance()) {
      dlg->Show(szGoods, szGoodsHelp, szImage, nItem, nCoinType, szPrice, std::move(Func));
    }
  };
  // The three reward slots differ only in what they display: a coin type, a picture with texts, or
  // an item. They pass nullptr as the callback because the rows have nothing to run afterwards.
  SlotItemUI::g_kServices.ShowTakeCoin = [](int kCoin) {
    if (TakeItemDlg* dlg = TakeItemDlg::Instance()) dlg->ShowCoin(kCoin, nullptr);
  };
  SlotItemUI::g_kServices.ShowTakeImage = [](const std::string& szImage, const std::string& szTitle,
                                             const std::string& szDescript) {
    if (TakeItemDlg* dlg = TakeItemDlg::Instance()) dlg->ShowImage(szImage, szTitle, szDescript, nullptr);
  };
  SlotItemUI::g_kServices.ShowTakeItem = [](int nItem) {
    if (TakeItemDlg* dlg = TakeItemDlg::Instance()) dlg->Show(nItem, nullptr);
  };

  // Bots and duel opponents: the tutorial bot's reward popup and the duels won.
  registerWindow<MultiWinDlg>(r, "MultiWinDlg").field("m_kItem", &MultiWinDlg::m_kItem);
  ZRFakeUser::g_kServices.ShowMultiWin = [](std::function<void()> Function) {
    // Function is called once on the fallback path, or handed to the popup. It must not be called
    // in both places, or the bot's next step would run twice.
    if (MultiWinDlg* dlg = MultiWinDlg::Instance()) {
      dlg->Show(std::move(Function));
    } else if (Function) {
      Function();  // no popup to wait for
    }
  };
  // A static count, read at each call, so it is available even when no duel page exists and
  // follows later changes.
  ZRFightUser::g_kServices.GetPVPCount = [] { return PVPDlg::m_nPVPCount; };

  // A destroyed event mob shows its reward.
  ZRMobManager::g_kServices.ShowRewardKill = [](std::int32_t nItem, std::int32_t nCount) {
    // The popup gets item and count but no callback, so the mob code does not wait for it to
    // close.
    if (RewardKillDlg* dlg = RewardKillDlg::Instance()) dlg->Show(nItem, nCount, nullptr);
  };

  // Wallet updates pulse the currency bar; spends and likes advance the day's missions.
  ZRCoinManager::g_kServices.UpdateReAction = [] {
    if (CoininfoDlg* bar = CoininfoDlg::Instance()) bar->UpdateReAction();
  };
  // This fills g_kServices, a different structure from the g_kWorldServices that registerMining
  // uses for the bag. The type and count go to the missions unchanged.
  ZRSocketManager::g_kServices.CheckUpdate = [](int nType, int nCount) {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->CheckUpdate(nType, nCount);
  };
  // The metal blocks mined on a face advance them too.
  ZRFaceMap::g_kServices.CheckUpdate = [](int nType, int nCount) {
    // The same forwarding as for the socket manager: both sources count towards the same missions,
    // so an event reported through both slots would count twice.
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->CheckUpdate(nType, nCount);
  };

  // The windows every page opening and close reaches.
  BaseUI::g_kServices.ShowCoinInfo = [](bool bOpen) {
    CoininfoDlg* bar = CoininfoDlg::Instance();
    // False tells the caller that there is no bar. It says nothing about whether the bar is
    // visible.
    if (bar == nullptr) return false;
    if (bOpen) {
      bar->Open();
    } else {
      bar->Close();
    }
    // True after closing as well as after opening; visibility is asked through IsCoinInfoShow.
    return true;
  };
  BaseUI::g_kServices.IsCoinInfoShow = []() -> std::optional<bool> {
    const CoininfoDlg* bar = CoininfoDlg::Instance();
    // Three answers are possible: true for shown, false for hidden and nullopt for no bar.
    if (bar == nullptr) return std::nullopt;
    return bar->IsShow();
  };
  BaseUI::g_kServices.CloseTempInven = [] {
    TempInvenDlg* bag = TempInvenDlg::Instance();
    if (bag == nullptr) return false;
    // Close() is called even on a hidden bag, and the result is true whenever a bag exists, not
    // only when one was open.
    bag->Close();
    return true;
  };

  // The quest sheet is read once the typed data is built; the progress comes with the user
  // record.
  ZRArrayManager::g_kServices.LoadQuestCSV = [] {
    // The quest manager must exist by the time the typed data is built. If it does not, the sheet
    // is skipped and this slot does not try again.
    if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->LoadCSV();
  };
  // The ampersand is essential, since plain auto would copy the structure and the profile would
  // never see these slots. registerRankings later adds InitChoboData to the same structure.
  auto& profile = ZRHeroManager::g_kServices;
  // The record is passed as a pointer and forwarded as it came, so a null pointer, if the profile
  // sends one, reaches ReceiveData.
  profile.ReceiveQuest = [](const engine::Json* ja) {
    if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->ReceiveData(ja);
  };
  // The day start of the profile: the daily shop and the missions, whenever their pages exist.
  profile.ResetToday = [] {
    if (NewShopDlg* shop = NewShopDlg::Instance()) shop->ResetToday();
  };
  profile.LoadToday = [] {
    NewShopDlg* shop = NewShopDlg::Instance();
    // False covers both no shop page and a failed Load(), and the caller cannot tell them apart.
    // The && keeps Load() from being called on a null page.
    return shop != nullptr && shop->Load();
  };
  // Reset and load are separate slots for the missions, as for the shop; choosing between them is
  // left to the profile.
  profile.ResetDayMission = [] {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->ResetData();
  };
  profile.LoadDayMission = [] {
    DayMissionDlg* missions = DayMissionDlg::Instance();
    return missions != nullptr && missions->Load();
  };

  // The coin flight lands on the currency bar's icon.
  MoveCoinUI::g_kServices.GetCoinIcon = [](int nCoin) -> engine::SceneObject* {
    CoininfoDlg* bar = CoininfoDlg::Instance();
    // With three icons the valid indexes are 0, 1 and 2, while -1 and 3 return null. The negative
    // test comes before the conversion to size_t below, which would turn -1 into a huge index.
    if (bar == nullptr || nCoin < 0 || nCoin >= static_cast<int>(bar->m_gCoin.size())) return nullptr;
    // The reference may be empty even for a valid index, so the caller must expect null here too.
    return bar->m_gCoin[static_cast<std::size_t>(nCoin)].get();
  };

  // The first five helpers are defined above in the unnamed namespace. They work through the
  // registry and the static slots and return nothing to this function.
  installWidgetReads();
  registerItemHelp(r);
  registerInventory(r);
  registerMining(r);
  registerOutcomes(r);
  // From here on the groups come from register_parts.hpp. A new group needs its declaration there
  // and its call here; without the call its types stay unknown to the registry and its slots stay
  // unset.
  registerUpgrades(r);
  registerHangar(r);
  registerChangeBlock(r);
  registerShapes(r);
  registerCaptureBox(r);
  registerAirShop(r);
  registerUpload(r);
  registerGoodsShop(r);
  registerItemShop(r);
  registerDuel(r);
  registerRankings(r);
}

}  // namespace dialogs
