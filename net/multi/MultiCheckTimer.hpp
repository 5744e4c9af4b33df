#pragma once
// MultiCheckTimer: the space map's countdown to the reset of the day's multiplayer-planet
// entries. It asks the server for the allowance period ("./file/MultiCheckTime" CT 0), shows
// the time left as hours:minutes:seconds each frame, and asks for the reset (CT 2) once the
// period is over. The period's start is an instant from the server compared with UTC now.
// One countdown runs at a time, and at most one reset request awaits its reply (a silent server
// gets the next one 10 s later). Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/core/datetime.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

class MultiCheckTimer : public ZRSingleton<MultiCheckTimer> {
 public:
  // A silent reset gives way to the next one after this long (real seconds).
  static constexpr double kResetRetrySeconds = 10.0;

  struct Services {
    // The coin question: (coin kind, price, message, on confirm). Installed by CoinMessageDlg
    // (dialogs).
    ZRSlot<void(int nCoin, int nPrice, const std::string& szMessage, std::function<void()> cfunc),
           "MultiCheckTimer::ShowCoinMessage", "CoinMessageDlg">
        ShowCoinMessage;
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_kTimer;
  engine::DateTime m_Startime;  // start of the allowance period, UTC
  bool m_bflag = false;         // the period's answer has arrived
  std::int32_t m_nRemaintime = 0;  // whole minutes left

  // Starts the countdown unless one runs.
  void onStart() override;
  // While connected, starts the countdown unless one runs.
  void onEnable() override;

  // Asks for the period (CT 0) when the connection is up; nothing in the game calls it.
  void Begin();
  // Asks for the reset (CT 2); the reply moves the period's start.
  void _Reset();
  // The reset button: the gem question, confirmed by _Reset.
  void OnReset();

  engine::Routine IRun();
  bool IsResetWaiting() const { return m_bResetWait; }

 private:
  void StartCountdown();
  // The answer's "MultiCount" and "MultiStartdate" on "ok"; false (logged) otherwise.
  bool ReadPeriod(const engine::Json& jData, const char* who);
  void Show(std::int64_t R);

  engine::RoutineHandle m_kRun;
  bool m_bResetWait = false;  // a reset request awaits its reply
  double m_fResetAt = 0.0;    // real time it was sent
};
