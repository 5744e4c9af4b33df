#pragma once
// The library's timers.
// - ZRTimer: the registry of repeating system timers (one scene singleton). Each timer runs its
//   handler on a thread of its own, so handlers must not touch scene objects; the registry
//   stops every timer it holds when it is destroyed.
// - ZRTimerEvent: a polled periodic event (a plain value owned by whoever polls it).
// - ZRTimerManager: five polled event slots used in turn (a plain value).
// - TimerLoofValue: slots of half-sine pulses read against game time (a plain value).

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "foundation/framework/ZRBaseManager.hpp"

class ZRTimer : public ZRSingleton<ZRTimer> {
 public:
  using ElapsedHandler = std::function<void()>;
  class SystemTimer;

  ZRTimer();
  // Timers are threads; a copy of the registry starts empty.
  ZRTimer(const ZRTimer& other);
  ~ZRTimer() override;

  // Starts a timer that calls func every ftime milliseconds on its own thread until it is
  // deleted; returns its key. An interval below 1 ms is raised to 1 ms.
  int RegTimer(float ftime, ElapsedHandler func);
  // Stops and forgets the timer; waits for a running handler to return. Unknown keys are ignored.
  void DelTimer(int nKey);

  void onDestroy() override;

  std::map<int, std::unique_ptr<SystemTimer>> m_kTimer;
  int m_nCount = 0;
};

// A periodic callback polled by its owner. The callback returning false ends the event.
class ZRTimerEvent {
 public:
  using EventFunction = std::function<bool()>;

  EventFunction cbfuc_Event;
  bool m_bDeleted = true;
  float m_fStartTime = 0.0f;
  float m_fLooftime = 0.0f;
  float m_fWaitTime = 0.0f;
  bool m_bOnce = false;
  bool m_bWaitflag = false;

  void RegTimer(EventFunction fuc, float fLooftime, float fWaitTime);
  // One poll; false once the event is deleted. The first poll only notes the start; after the
  // delay the first call comes at once, then one whenever more than the period has passed.
  bool Play();
  void Close() { m_bDeleted = true; }

 private:
  bool m_bStarted = false;
  void Fire(float now);
};

class ZRTimerManager {
 public:
  int m_nMaxCount = 5;
  std::array<std::optional<ZRTimerEvent>, 5> m_List;
  int m_nCount = -1;

  // Arms a new event in the next slot (replacing what stood there); returns the slot.
  int AddTimer(ZRTimerEvent::EventFunction fuc, float fLooftime, float fWaitTime);
  // Polls every filled slot.
  void Play();
  // Empties a slot; indexes outside 0..4 are ignored.
  void DeleteTimer(int nIndex);
};

class TimerLoofValue {
 public:
  struct TData {
    float m_fStart = 0.0f;
    float m_fDelay = 0.0f;
    int m_nCount = 0;
    int m_nNowCount = 0;
    bool m_bflag = false;
  };

  explicit TimerLoofValue(int ncnt);

  // Starts slot num: pulses of fLoofTime seconds, ncnt of them (0 or less: for ever).
  void RegFlag(int num, float fLoofTime, int ncnt);
  // 0 for a slot that is not running (or does not exist); within a pulse sin(pi * e / delay);
  // 0 at each pulse's end, where the pulse is counted and restarted or the slot stopped.
  float Result(int num);

  std::vector<TData> m_Array;
};
