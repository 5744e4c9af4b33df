#pragma once
// ZRADManager: rewarded adverts. On request it shows the "rewardedVideo" placement and runs the
// requester's action once the advert was watched to the end; without an advert ready, the
// player who removed adverts gets the reward through a message box and the others the
// ad-removal offer. A manager on the main game object, alive as long as the app; it offers the
// rewarded advert to ZRGlobal::Buy while it lives. Main thread only.
//
// The game-server connection is closed while the advert shows and reopened after, through the
// same connection steps as the store (ZRCashManager::g_kServices).

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/framework/ZRBaseManager.hpp"

class ZRADManager : public ZRManager<ZRADManager> {
 public:
  using Action = std::function<void()>;

  // What the advert asks of the profile and the dialogs, which come up later; empty entries
  // stand for absent services.
  struct Services {
    std::function<bool()> IsAdDel;  // the player bought advert removal
    // The question box with its two button actions, title and text.
    std::function<void(Action ok, Action cancel, const std::string& title, const std::string& text)> ShowMessageBox;
    // The advert-removal offer; runs the action when it closes.
    std::function<void(Action onClose)> ShowADDelOffer;
    std::function<void(int code)> AddOpenLog;  // the UI usage log
  };
  static inline Services g_kServices;

  std::string m_szGameId;     // scene setting: the advert network's game id
  bool m_bTestMode = false;   // scene setting
  std::int32_t m_nCount = 0;  // paced adverts started
  Action ResultFunction;      // runs once when the advert has ended
  float m_fStart = 0.0f;      // game time of the last advert request

  void onWake() override;
  void onDestroy() override;
  // Initialises the advert network.
  void Create() override;

  void RewardShow(Action fuc);
  // Runs the pending action once and forgets it.
  void AdEndTask();
  void EmptyFunc() {}
};
