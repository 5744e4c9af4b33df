/*
 * Two kinds of clock run here. The registry's timers wait on the steady clock in their own
 * threads, and erasing a map entry stops and joins its thread. The polled events and pulses have
 * no thread: they compare engine time with a stored start when their owner calls Play or Result,
 * so a late poll gives one late call or pulse end, not several.
 */
#include "foundation/scene/ZRTimer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"

class ZRTimer::SystemTimer {
 public:
  SystemTimer(std::chrono::microseconds interval, ElapsedHandler handler)
      : thread_([interval, handler = std::move(handler)](std::stop_token stop) {
          std::mutex m;
          std::unique_lock lock(m);
          std::condition_variable_any cv;
          auto next = std::chrono::steady_clock::now() + interval;
          // Sleeps until the next tick or a stop request; a stop wins over a due tick.
          while (!cv.wait_until(lock, stop, next, [] { return false; })) {
            if (stop.stop_requested()) break;
            try {
              handler();
            } catch (const std::exception& e) {
              engine::log::error(std::string("ZRTimer: elapsed handler threw: ") + e.what());
            } catch (...) {
              engine::log::error("ZRTimer: elapsed handler threw");
            }
            // Ticks keep to a fixed schedule and do not count from the handler's return. With a
            // 100 ms interval and a first call lasting 250 ms, the ticks due at 200 and 300 run
            // straight after it at 350.
            next += interval;
          }
        }) {}

 private:
  std::jthread thread_;
};

ZRTimer::ZRTimer(const ZRTimer& other) : ZRSingleton<ZRTimer>(other) {}

// The constructors and destructor are defined here, where SystemTimer is complete, as the map's
// unique_ptr needs.
ZRTimer::ZRTimer() = default;

ZRTimer::~ZRTimer() = default;

int ZRTimer::RegTimer(float ftime, ElapsedHandler func) {
  // The negated test also turns a NaN into 1 ms.
  if (!(ftime >= 1.0f)) ftime = 1.0f;
  const auto interval = std::chrono::microseconds(static_cast<std::int64_t>(std::min(ftime, 1e9f) * 1000.0f));
  const int key = ++m_nCount;
  m_kTimer[key] = std::make_unique<SystemTimer>(interval, std::move(func));
  return key;
}

// Must not be called from the timer's own handler, whose thread would then wait for itself.
void ZRTimer::DelTimer(int nKey) { m_kTimer.erase(nKey); }

void ZRTimer::onDestroy() { m_kTimer.clear(); }

void ZRTimerEvent::RegTimer(EventFunction fuc, float fLooftime, float fWaitTime) {
  cbfuc_Event = std::move(fuc);
  m_fLooftime = fLooftime;
  m_fWaitTime = fWaitTime;
  m_bDeleted = false;
  m_bOnce = false;
  m_bStarted = false;
  m_fStartTime = 0.0f;
  m_bWaitflag = fWaitTime > 0.0f;
}

void ZRTimerEvent::Fire(float now) {
  m_fStartTime = now;
  if (!cbfuc_Event || !cbfuc_Event()) m_bDeleted = true;
}

// With a delay of 1 and a period of 2, a first poll at 10 notes the start, a poll at 11 fires, and
// the next call needs a time above 13.
bool ZRTimerEvent::Play() {
  if (m_bDeleted) return false;
  const float now = engine::Time::now();
  if (!m_bStarted) {
    m_bStarted = true;
    m_fStartTime = now;
    return true;
  }
  if (m_bWaitflag) {
    if (now - m_fStartTime < m_fWaitTime) return true;
    m_bWaitflag = false;
  }
  if (!m_bOnce) {
    m_bOnce = true;
    Fire(now);
  } else if (now - m_fStartTime > m_fLooftime) {
    Fire(now);
  }
  return !m_bDeleted;
}

int ZRTimerManager::AddTimer(ZRTimerEvent::EventFunction fuc, float fLooftime, float fWaitTime) {
  // m_nCount starts at -1, so slots go 0 to 4 and then 0 again: a sixth timer replaces the first
  // even if that one still runs.
  m_nCount = (m_nCount + 1) % static_cast<int>(m_List.size());
  ZRTimerEvent& e = m_List[static_cast<std::size_t>(m_nCount)].emplace();
  e.RegTimer(std::move(fuc), fLooftime, fWaitTime);
  return m_nCount;
}

void ZRTimerManager::Play() {
  for (std::optional<ZRTimerEvent>& slot : m_List) {
    if (slot) slot->Play();
  }
}

void ZRTimerManager::DeleteTimer(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_List.size())) return;
  m_List[static_cast<std::size_t>(nIndex)].reset();
}

TimerLoofValue::TimerLoofValue(int ncnt) : m_Array(static_cast<std::size_t>(std::max(ncnt, 0))) {}

void TimerLoofValue::RegFlag(int num, float fLoofTime, int ncnt) {
  if (num < 0 || num >= static_cast<int>(m_Array.size())) {
    engine::log::warn("TimerLoofValue: slot " + std::to_string(num) + " does not exist");
    return;
  }
  TData& d = m_Array[static_cast<std::size_t>(num)];
  d.m_fDelay = fLoofTime;
  d.m_fStart = engine::Time::now();
  d.m_nCount = ncnt;
  d.m_nNowCount = 0;
  d.m_bflag = true;
}

float TimerLoofValue::Result(int num) {
  if (num < 0 || num >= static_cast<int>(m_Array.size())) return 0.0f;
  TData& d = m_Array[static_cast<std::size_t>(num)];
  if (!d.m_bflag) return 0.0f;
  const float now = engine::Time::now();
  const float e = now - d.m_fStart;
  // A pulse of 2 s reads about 0.71 at 0.5 s and 1 at 1 s. A delay of 0 fails this test, so it is
  // never divided by.
  if (e < d.m_fDelay) return std::sin(std::numbers::pi_v<float> * e / d.m_fDelay);
  ++d.m_nNowCount;
  if (d.m_nCount <= 0 || d.m_nNowCount < d.m_nCount) {
    d.m_fStart = now;
  } else {
    d.m_bflag = false;
  }
  return 0.0f;
}
