#pragma once
// TimeCheck: a stopwatch table for measuring code sections in real time. One instance, placed
// in the scene (it registers itself when it wakes) or made on demand by Instance(); one made on
// demand clears m_bFlag, and while the flag is clear nothing is recorded. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class TimeCheck : public engine::Component {
 public:
  static constexpr int kStartSlots = 100;

  // Fields, in declared order.
  std::int32_t m_nCount = 0;            // frames counted
  std::vector<float> m_fArray;          // seconds summed per slot (size set in the scene)
  std::vector<std::int32_t> m_nCounts;  // starts per slot (size set in the scene)
  std::vector<float> m_fStartTime = std::vector<float>(kStartSlots);
  static inline bool m_bFlag = true;  // recording on

  // The stopwatch; without one, a new scene object carrying one (and recording turned off).
  static TimeCheck* Instance();

  void onWake() override;
  void onUpdate() override { ++m_nCount; }

  void ClearTime();
  void StartTime(int num);
  void EndTime(int num);
  // One line per slot of m_fArray: its number (from 1) and its seconds.
  void Log();

 private:
  static inline engine::Ref<TimeCheck> instance;
};
