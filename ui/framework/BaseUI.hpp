#pragma once
// BaseUI: the root of every page, dialog, popup and toast. A window is a scene component on its
// own scene object, one object per class, supplied by the scene; no code constructs one. The
// statics hold the one current page, the last opened window and the UI usage log that each ping
// reports. Main thread only.
//
// Scene convention: a window's own object stays active; its content lives in the content groups
// (WindowUI::m_visible) that its wake step deactivates. An object that starts inactive never
// wakes, so its window never registers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
}

class BaseUI : public engine::Component {
 public:
  using CBClose = std::function<void()>;
  using CBFunction = std::function<void()>;

  // The opening animations of WindowUI (WindowUI<T>::SHOWTYPE).
  enum class SHOWTYPE : int { NONE = 0, SCALE = 1, BKIMAGE = 2 };

  // What the framework asks of windows that live in the folders above it. Each returns false
  // when its window does not exist (the caller skips it with a warning); an empty entry counts
  // as a missing window.
  struct Services {
    // Opens (true) or closes (false) the currency bar. Installed by CoininfoDlg (dialogs).
    ZRSlot<bool(bool bOpen), "BaseUI::ShowCoinInfo", "CoininfoDlg"> ShowCoinInfo;
    // Whether the currency bar is shown; nullopt without one. Installed by CoininfoDlg
    // (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsCoinInfoShow", "CoininfoDlg"> IsCoinInfoShow;
    // Closes the mining bag. Installed by TempInvenDlg (dialogs).
    ZRSlot<bool(), "BaseUI::CloseTempInven", "TempInvenDlg"> CloseTempInven;
    // Opens the space-map page. Installed by Space_Map (shell).
    ZRSlot<bool(), "BaseUI::OpenSpaceMap", "Space_Map"> OpenSpaceMap;

    // What the value widgets and condition switches read of the pages and dialogs above. A
    // query answers nullopt when its page, dialog or manager does not exist; an empty entry
    // counts as a missing one (see Ask).
    // The space map's selection: planet id, stage id of the selected face, view mode (m_nType),
    // the names of the selected area and planet, and whether the planet on the left or right
    // may be shown. Installed by Space_Map (shell).
    ZRSlot<std::optional<int>(), "BaseUI::GetPlanetID", "Space_Map"> GetPlanetID;
    ZRSlot<std::optional<int>(), "BaseUI::GetStageID", "Space_Map"> GetStageID;
    ZRSlot<std::optional<int>(), "BaseUI::GetSpaceMapType", "Space_Map"> GetSpaceMapType;
    ZRSlot<std::optional<std::string>(), "BaseUI::CurrentAreaName", "Space_Map"> CurrentAreaName;
    ZRSlot<std::optional<std::string>(), "BaseUI::CurrentPlanetName", "Space_Map"> CurrentPlanetName;
    ZRSlot<std::optional<bool>(), "BaseUI::IsLeftPlanet", "Space_Map"> IsLeftPlanet;
    ZRSlot<std::optional<bool>(), "BaseUI::IsRightPlanet", "Space_Map"> IsRightPlanet;
    // The play mode of the running stage (GamePlay::m_nWType). Installed by GamePlay (shell).
    ZRSlot<std::optional<int>(), "BaseUI::GetWType", "GamePlay"> GetWType;
    // The space-map camera flies (Game_App::g_bMoveGalaxy). Installed by Game_App (shell).
    ZRSlot<std::optional<bool>(), "BaseUI::IsMoveGalaxy", "Game_App"> IsMoveGalaxy;
    // Tutorial war plays counted (TutoWarPlayCount::g_Count). Installed by TutoWarPlayCount
    // (shell).
    ZRSlot<std::optional<int>(), "BaseUI::GetTutoWarPlayCount", "TutoWarPlayCount"> GetTutoWarPlayCount;
    // The tutorial step (ShowHelp) carried by an object: whether there is one, and its Show.
    // Installed by ShowHelp (shell).
    ZRSlot<bool(engine::SceneObject& gObject), "BaseUI::HasShowHelp", "ShowHelp"> HasShowHelp;
    ZRSlot<void(engine::SceneObject& gObject), "BaseUI::ShowHelp", "ShowHelp"> ShowHelp;
    // The ship catalogue's trade-in price in gems (AirShopDlg::m_nChangePrice). Installed by
    // AirShopDlg (dialogs).
    ZRSlot<std::optional<int>(), "BaseUI::GetChangePrice", "AirShopDlg"> GetChangePrice;
    // The upgrade page's working gold (UpgradeDlg::m_nGold). Installed by UpgradeDlg (dialogs).
    ZRSlot<std::optional<int>(), "BaseUI::GetUpgradeGold", "UpgradeDlg"> GetUpgradeGold;
    // The duel opponent's name (PVPDlg::m_szTargetname). Installed by PVPDlg (dialogs).
    ZRSlot<std::optional<std::string>(), "BaseUI::GetPVPTargetName", "PVPDlg"> GetPVPTargetName;
    // A daily-shop offer is still unbought (NewShopDlg::IsTodayGoods). Installed by NewShopDlg
    // (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsTodayGoods", "NewShopDlg"> IsTodayGoods;
    // A daily mission awaits its reward (DayMissionDlg::IsHaveReward). Installed by
    // DayMissionDlg (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsDayMissionReward", "DayMissionDlg"> IsDayMissionReward;
    // A quest awaits its reward (ZRQuestManager::IsHaveReward). Installed by ZRQuestManager
    // (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsQuestReward", "ZRQuestManager"> IsQuestReward;
    // The mining-end window is open (ParmingEndDlg). Installed by ParmingEndDlg (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsParmingEndShow", "ParmingEndDlg"> IsParmingEndShow;
    // The mining run's start was pressed (ParmingStartDlg::m_bParmingStart). Installed by
    // ParmingStartDlg (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsParmingStart", "ParmingStartDlg"> IsParmingStart;
    // A mined block entered the mining bag since it opened (TempInvenDlg::m_bAddBlock).
    // Installed by TempInvenDlg (dialogs).
    ZRSlot<std::optional<bool>(), "BaseUI::IsAddBlock", "TempInvenDlg"> IsAddBlock;
  };
  static inline Services g_kServices;
  // One query of g_kServices: nullopt for an empty entry.
  template <class T>
  static std::optional<T> Ask(const std::function<std::optional<T>()>& query) {
    if (!query) return std::nullopt;
    return query();
  }

  // The UI usage log: codes appended in order, never cleared, sent whole with every ping. It
  // grows for as long as the app runs; the connection's frame cap bounds what one ping carries.
  static inline std::vector<int> g_kOpenList;
  // The last opened window; every close sets it back to the current page.
  static inline engine::Ref<BaseUI> m_gWindow;
  // The current page; set by a page's Open, never cleared.
  static inline engine::Ref<BaseUI> m_gPrevPage;

  // Fields, in declared order.
  CBClose CloseFuction;    // run once by the next real close, then cleared
  CBFunction m_CBFuction;  // the callback of InvokeFunc
  bool bShow = false;      // the window is open
  int m_nGroupType = 1;    // the row variant this window's list shows

  bool IsShow() const { return bShow; }

  // Virtual steps, in slot order.
  virtual int GetUINumber() { return 0; }
  // Appends GetUINumber() to the usage log when it is above 0.
  virtual void Open();
  virtual void ReceiveDB(const engine::Json& jData) { (void)jData; }
  // Runs the close callback once and clears it.
  virtual void Close();
  virtual void SetShow(bool bFlag) { (void)bFlag; }
  virtual void BaseClose() {}
  virtual void OnSelect(int num) { (void)num; }
  virtual void OnButtonClick(int num) { (void)num; }
  virtual void OnBuy(int num) { (void)num; }
  // The exit question "메세지" / "종료하시겠습니까"; OK runs this window's OnExit.
  virtual void OnEscKey();
  virtual void OnExit() { Close(); }

  // The world position of child minus the window's own position.
  engine::Vec3 GetLocalPos(const engine::SceneObject& child) const;

 protected:
  // The steps every page takes on windows of other classes; a missing one is skipped with a
  // warning.
  static void CloseClickHelp();
  static void ShowCoinInfo(bool bOpen);
  static void CloseTempInven();
  static void OpenSpaceMap();
  // A developer line: the debug manager's log when it exists, else the engine log.
  static void DevLog(const std::string& sz);
};
