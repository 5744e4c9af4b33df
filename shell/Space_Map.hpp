#pragma once
// Space_Map: the hub page from which every mode is entered, a page (PageUI) reached through
// Instance(). The player looks at the galaxy model in one of five views, picks a solar system,
// a planet and a face, and enters it for tickets, an advert or a multiplayer entry; every mode
// comes back here. The selection lives in the galaxy model; the page reads and writes it
// through the selection properties. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine
class ZRButton;

class Space_Map : public PageUI<Space_Map> {
 public:
  // The views (m_nType).
  static constexpr int kFaceView = 0;
  static constexpr int kPlanetView = 1;
  static constexpr int kSolaView = 2;
  static constexpr int kGalaxyView = 3;
  static constexpr int kMultiView = 4;
  // Seconds the enter button stays blocked after a press.
  static constexpr float kEnterDelay = 3.0f;
  // Seconds of the info panel's move to a view's position.
  static constexpr float kInfoMoveTime = 0.5f;

  // The dialogs the page opens, which live in the folder above it.
  struct Services {
    // The item hint (item, two lines, close action). Installed by ItemHelpDlg (dialogs).
    ZRSlot<void(int nItem, const std::string& szMessage, const std::string& szMessage2, std::function<void()> cbFuc),
           "Space_Map::ShowItemHelp", "ItemHelpDlg">
        ShowItemHelp;
    // The purchase confirmation (goods, help, picture, item, price kind, price text, OK action).
    // Installed by BuyMessageDlg (dialogs).
    ZRSlot<void(const std::string& szGoods, const std::string& szGoodsHelp, const std::string& szImage, int nItem,
                int nCoinType, const std::string& szPrice, std::function<void()> Func),
           "Space_Map::ShowBuyMessage", "BuyMessageDlg">
        ShowBuyMessage;
  };
  static inline Services g_kServices;

  // Fields, in declared order; the scene sets them.
  engine::Ref<engine::SceneObject> m_gTicket;               // ticket entry only while active in the hierarchy
  engine::Ref<engine::SceneObject> m_gPlanetCtrl;           // the face picker's object, shown in views 0 and 1
  std::vector<engine::Ref<ZRButton>> m_kButtons;            // tabs: planet, multiplayer, solar system and galaxy
  int _Face = 0;                                            // the selected face 0..5 (m_nFaceNumber)
  int _nType = -1;                                          // the current view, -1 before one is applied (m_nType)
  int m_nMiriType = 0;                                      // the view applied at the next opening
  engine::Ref<engine::ui::Text> m_kInfoText;                // the info line
  bool m_bEnter = false;                                    // the enter button is blocked
  std::vector<engine::Ref<engine::SceneObject>> m_gMainUI;  // shown in views 0 and 4
  std::vector<engine::Ref<engine::SceneObject>> m_gMapUI;   // shown in views 1, 2 and 3
  std::vector<engine::Vec2> m_gUIPos;                       // the info panel's anchored position per view
  engine::Ref<engine::SceneObject> m_tPlanetInfo;           // the planet info panel
  engine::Ref<engine::SceneObject> m_gTarget;               // read by nothing
  std::vector<std::string> m_sztip{4};                      // read by nothing

  int GetUINumber() override { return 1; }

  // Opens the page with no view applied yet; nType >= 0 becomes the view to apply, a negative
  // one keeps the last (4: the title's multiplayer planet, -1: back from a stage).
  void Show(int nType);
  // The next opening applies its view again (camera set-up included).
  void ResetUI() { _nType = -1; }
  // At a drag's end: the planet nearest the camera selected; the page refreshed on a change.
  void CheckPlanet();
  // The face picker's face number 1..6.
  void SetFace(int nFace);

  // The selection, from the galaxy model: the solar system 0 without a galaxy or a selected
  // star, the planet index 0 then.
  int m_nSolaID() const;
  // Selects the solar system (an invalid id keeps the selection), then its planet: the
  // player's in the player's system, else the first.
  void m_nSolaID(int value);
  int m_nPlanetNumber() const;
  // Selects the planet and its first unconquered face (face 0 when all six are conquered).
  void m_nPlanetNumber(int value);
  int m_nFaceNumber() const { return _Face; }
  // Clamped to 0..5; the planet turns to it.
  void m_nFaceNumber(int value);
  // 0 face, 1 planet, 2 solar system, 3 galaxy, 4 multiplayer planet; -1 before opening.
  int m_nType() const { return _nType; }
  // Applies the view's object groups, tab and info panel position, and stores it for the next
  // opening; the planet view in the player's system selects the player's planet.
  void m_nType(int value);
  // The multiplayer planet's view is applied.
  bool IsMulti() const { return _nType == kMultiView; }
  // The selected planet may be entered from the planet view.
  bool m_bEnterflag() const;
  // 6·S + p − 5 and 36·S + 6·p + face − 35.
  int GetPlanetID() const;
  int GetStageID() const;
  // The selected face's name.
  std::string CurrentAreaName() const;
  // The solar system's name in stored views 2 and 3, else the planet's.
  std::string CurrentPlanetName() const;
  // The planet on the left (index above 0, planet id − 1 conquered) or on the right (index at
  // most 4, this planet conquered) may be shown; false without a profile.
  bool IsLeftPlanet() const;
  bool IsRightPlanet() const;

  // Framework steps.
  void _Open() override;
  void BaseClose() override;
  void UpdateData() override;
  void OnEscKey() override;

  // The view tabs.
  void OnNowPlanet();
  void OnPlanet();
  void OnSola();
  void OnGalaxy();
  void OnMultiPlanet();
  // The arrows.
  void OnLeft();
  void OnRight();
  void OnLeftPlanet();
  void OnRightPlanet();
  // The enter button, blocked for kEnterDelay after each press.
  void OnEnter();
  void ReSetEnter() { m_bEnter = false; }
  // The entry of the current view: a multiplayer entry or the planet's tickets.
  void EnterFunction();
  // Leaves the page into the mode of the current view.
  void _RunMap();
  // Enter by a watched advert.
  void ShowAD();
  // The purchase of advert removal.
  void OnADDel();
  // A watched advert for tickets.
  void OnADReward();
  void ClearMap();
  void OnInfo() {}
  void OnHideFaceInfo() {}
  void OnMove() {}

  // The loading cover around the current view's galaxy operation, then the refresh.
  engine::Routine ILoading();

 private:
  // Starts the loading routine when the page can run it.
  void StartLoading();
  // The galaxy operation of views 0..3.
  void RunGalaxyView();
  // The multiplayer planet's entry: the day's counter asked, or the exhausted box.
  void EnterMulti();
  // The ticket entry of the selected planet.
  void EnterTicket();

  ZRUITween m_kInfoTween;
};
