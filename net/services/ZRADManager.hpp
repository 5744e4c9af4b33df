#pragma once
// ZRADManager: video adverts. RewardShow plays the "rewardedVideo" placement on request and
// runs the requester's action once the advert was watched to the end; without an advert ready,
// the player who removed adverts gets the reward through a message box and the others the
// ad-removal offer. Show plays the paced "video" placement between screens, at most once every
// ZRGlobal::ADD_DELAY seconds, and runs its action when the advert has ended. A manager on the
// main game object, alive as long as the app; it offers the rewarded advert to ZRGlobal::Buy
// while it lives. Main thread only.
//
// The game-server connection is closed while an advert shows and reopened after; the action
// runs once the reconnect has logged the connection in again, after the advert log request.
// The network's game id and test mode come from the settings file (ZRNetSettings).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRADManager : public ZRManager<ZRADManager> {
 public:
  using Action = std::function<void()>;

  // What the advert asks of the windows above it; empty entries stand for absent windows.
  struct Services {
    // The question box with its two button actions, title and text.
    ZRSlot<void(Action ok, Action cancel, const std::string& title, const std::string& text),
           "ZRADManager::ShowMessageBox", "MessageBoxDlg">
        ShowMessageBox;  // installed by MessageBoxDlg (ui)
    // The advert-removal offer; runs the action when it closes.
    ZRSlot<void(Action onClose), "ZRADManager::ShowADDelOffer", "EventADDELDlg">
        ShowADDelOffer;                                                      // installed by EventADDELDlg (dialogs)
    ZRSlot<void(int code), "ZRADManager::AddOpenLog", "BaseUI"> AddOpenLog;  // installed by BaseUI (ui)
  };
  static inline Services g_kServices;

  bool m_bTestMode = false;   // the network's test mode, from the settings
  std::int32_t m_nCount = 0;  // paced adverts started
  Action ResultFunction;      // runs once when the advert has ended
  float m_fStart = 0.0f;      // engine time of the last advert request

  void onWake() override;
  void onDestroy() override;
  // Initialises the advert network with the settings' game id and test mode.
  void Create() override;

  void RewardShow(Action fuc);
  // The paced advert; a blocked player gets a rewarded advert with no reward instead.
  void Show(Action fuc);
  engine::Routine IRunShow();
  // The advert log, then the pending action once.
  void AdEndTask();
  void EmptyFunc() {}

 private:
  void Reconnect(void (ZRADManager::*task)());
};
