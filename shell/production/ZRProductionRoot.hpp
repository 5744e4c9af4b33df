#pragma once
// ZRProductionRoot: the player of one production, a scripted sequence loaded from the template
// "Production/{name}" (ZRResourceManager::GetProduction) and played over the running scene. Its
// pages (ZRProductionPage) run one at a time, depth first, a page's children only after it
// succeeded. Productions stack: beginning one pauses those already running, closing it resumes
// the one below (g_kLists, oldest first, the last one active). While one runs, its pages' call
// lists may hold the ship camera, stop the shooters and switch the map's flags through the event
// targets below; its close clears them. A component on the template's root; Close destroys its
// object. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class ZRProductionPage;

class ZRProductionRoot : public engine::Component {
 public:
  using CBFunction = std::function<void()>;

  // Axis and speed (degrees per second) of the planet spinner of OnRotatePlanet.
  static constexpr engine::Vec3 kPlanetAxis{1.0f, 1.0f, -1.0f};
  static constexpr float kPlanetSpeed = 4.0f;

  // The running roots, oldest first; only the last one advances. Entries of roots destroyed
  // since are dropped by the next Push or Pop.
  static inline std::vector<engine::Ref<ZRProductionRoot>> g_kLists;
  // The most recently created root; null once it is gone.
  static ZRProductionRoot* Instance() { return _instance.get(); }

  // Fields, in declared order.
  bool m_bDebug = false;                        // template: log every page start
  engine::Ref<ZRProductionPage> m_kSelectPage;  // the page running now
  CBFunction CloseFunction;                     // given to Begin; either may be empty
  CBFunction StartFunction;
  bool m_bCoin = false;        // the currency bar was shown before Begin
  bool m_bPause = false;       // another production runs on top of this one
  bool m_bClosed = false;      // skip switch: every page ends at once in its end pose
  bool m_bCoinView = false;    // template: the currency bar is shown while the production plays
  bool m_bGamePlayUI = false;  // the play page's visibility saved by OnGamePlayUI_OFF

  // Plays the production: the callbacks kept, the others paused, the routine started, the
  // currency bar as m_bCoinView says.
  void Begin(CBFunction _Closefunction, CBFunction _Startfunction);
  // Ends the production at once: its active pages closed, the one below resumed, the object
  // destroyed, the close callback run, the flags cleared, the currency bar as before Begin.
  // Once; later calls do nothing.
  void Close();
  // A tap, forwarded to the running page.
  void OnClick();
  // nType by ZRProductionPage::FADETYPE: FADEOUT fades the screen to black over fTime, FADEIN
  // back to clear and closes the cover; NODE nothing.
  void FadeFunc(int nType, float fTime, const std::string& szText);

  // Plays the production "Production/{szName}" with close as its close action, and answers its
  // root. One that does not exist logs a warning, runs close at once, so the caller goes on, and
  // answers null.
  static ZRProductionRoot* Play(const std::string& szName, CBFunction close);

  // The running list: Push pauses every running root and appends root; Pop removes it and
  // resumes the last one left. Both drop roots that no longer exist.
  static void Push(ZRProductionRoot* root);
  static void Pop(ZRProductionRoot* root);

  // The first page of the template: on the root's object or the first below it.
  ZRProductionPage* FirstPage() const;

  // Event targets of the templates' call lists.
  void OnStopHeroCameraON();
  void OnStopHeroCameraOFF();
  void OnDontChangeMap();
  void OnAllowChangeMap();
  void OnDontSave();
  void OnAllowSave();
  void OnStopAIAttackON();
  void OnStopAIAttackOFF();
  void OnHeroShow();
  void OnHeroHide();
  void OnHeroBusterON();
  void OnHeroBusterOFF();
  void OnAIStart();
  void OnClearMask();
  void OnReStartMask();
  void OnResetHero();
  void OnRotatePlanet();
  void OnRotateStopPlanet();
  void OnGamePlayUI_OFF();
  void OnGamePlayUI_ON();
  void OnGameCloud_ON();
  void OnGameCloud_OFF();
  void OnClose() { m_bClosed = true; }
  void OnShowPlanet() {}
  void OnShowStory() {}
  void OnMissionSuccess() {}
  void OnMissionFail() {}
  void OnCloseStageProduction() {}
  void CreateData() {}

  // Registers the instance and hides the first page's visual object.
  void onWake() override;
  // A root destroyed without Close still leaves the running list, resumes the production below
  // and clears the flags.
  void onDestroy() override;

  engine::Routine IStart();
  engine::Routine IRunPage(engine::Ref<ZRProductionPage> page);

 private:
  // The end of every production, closed or destroyed: the flags cleared, the currency bar as
  // before Begin.
  void Release();

  bool m_bClosing = false;    // Close has run
  bool m_bCoinKnown = false;  // Begin found a currency bar to restore
  static inline engine::Ref<ZRProductionRoot> _instance;
};
