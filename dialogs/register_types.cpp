#include "dialogs/register_types.hpp"

#include "dialogs/CoinMessageDlg.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/EventADDELDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/RewardKillDlg.hpp"
#include "dialogs/UserAppearDlg.hpp"
#include "engine/ui/text.hpp"
#include "net/users/ZRUser.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/services/ZRADManager.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "ui/framework/register_window.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace dialogs {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRQuestManager>("ZRQuestManager").base<ZRBaseManager>();
  r.component<NewShopDlg>("NewShopDlg");
  r.component<DayMissionDlg>("DayMissionDlg");
  registerWindow<CoininfoDlg>(r, "CoininfoDlg");
  registerWindow<TempInvenDlg>(r, "TempInvenDlg");
  registerWindow<RewardKillDlg>(r, "RewardKillDlg");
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
    if (CoinMessageDlg* dlg = CoinMessageDlg::Instance()) {
      dlg->Show(nCoin, nPrice, szMessage, std::move(cfunc));
    } else {
      engine::log::warn("CoinMessageDlg: no coin question to show; no reset");
    }
  };

  // A rewarded advert with none ready offers the ad removal.
  ZRADManager::g_kServices.ShowADDelOffer = [](ZRADManager::Action onClose) {
    if (EventADDELDlg* offer = EventADDELDlg::Instance()) {
      offer->Show(std::move(onClose));
    } else {
      engine::log::warn("EventADDELDlg: no ad-removal offer to show; no reward");
    }
  };
  registerWindow<UserAppearDlg>(r, "UserAppearDlg").field("m_kText", &UserAppearDlg::m_kText);

  // A player entering the world shows the arrival banner.
  ZRUser::g_kServices.ShowUserAppear = [](const std::string& szText) {
    if (UserAppearDlg* dlg = UserAppearDlg::Instance()) dlg->Show(szText);
  };

  // A destroyed event mob shows its reward.
  ZRMobManager::g_kServices.ShowRewardKill = [](std::int32_t nItem, std::int32_t nCount) {
    if (RewardKillDlg* dlg = RewardKillDlg::Instance()) dlg->Show(nItem, nCount, nullptr);
  };

  // Wallet updates pulse the currency bar; spends and likes advance the day's missions.
  ZRCoinManager::g_kServices.UpdateReAction = [] {
    if (CoininfoDlg* bar = CoininfoDlg::Instance()) bar->UpdateReAction();
  };
  ZRSocketManager::g_kServices.CheckUpdate = [](int nType, int nCount) {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->CheckUpdate(nType, nCount);
  };

  // The windows every page opening and close reaches.
  BaseUI::g_kServices.ShowCoinInfo = [](bool bOpen) {
    CoininfoDlg* bar = CoininfoDlg::Instance();
    if (bar == nullptr) return false;
    if (bOpen) {
      bar->Open();
    } else {
      bar->Close();
    }
    return true;
  };
  BaseUI::g_kServices.CloseTempInven = [] {
    TempInvenDlg* bag = TempInvenDlg::Instance();
    if (bag == nullptr) return false;
    bag->Close();
    return true;
  };

  // The quest sheet is read once the typed data is built; the progress comes with the user
  // record.
  ZRArrayManager::g_kServices.LoadQuestCSV = [] {
    if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->LoadCSV();
  };
  auto& profile = ZRHeroManager::g_kServices;
  profile.ReceiveQuest = [](const engine::Json* ja) {
    if (ZRQuestManager* quests = ZRQuestManager::Instance()) quests->ReceiveData(ja);
  };
  // The day start of the profile: the daily shop and the missions, whenever their pages exist.
  profile.ResetToday = [] {
    if (NewShopDlg* shop = NewShopDlg::Instance()) shop->ResetToday();
  };
  profile.LoadToday = [] {
    NewShopDlg* shop = NewShopDlg::Instance();
    return shop != nullptr && shop->Load();
  };
  profile.ResetDayMission = [] {
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->ResetData();
  };
  profile.LoadDayMission = [] {
    DayMissionDlg* missions = DayMissionDlg::Instance();
    return missions != nullptr && missions->Load();
  };
}

}  // namespace dialogs
