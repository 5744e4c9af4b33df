/*
 * Sums elapsed real time per numbered slot. StartTime stores the clock reading, EndTime adds the
 * difference to the slot's sum and Log prints the sums; all of them do nothing while the shared
 * flag is clear.
 */
#include "tools/aids/TimeCheck.hpp"

#include <cstddef>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

// A slot inside the table, else a warning and false.
template <class V>
bool InRange(const V& v, int num, const char* what) {
  if (num >= 0 && static_cast<std::size_t>(num) < v.size()) return true;
  engine::log::warn("TimeCheck: no " + std::string(what) + " slot " + std::to_string(num));
  return false;
}

float RealNow() { return static_cast<float>(engine::Time::realNow()); }

}  // namespace

TimeCheck* TimeCheck::Instance() {
  if (!instance) {
    engine::Ref<engine::SceneObject> o = engine::SceneObject::create("TimeCheck");
    instance = engine::Ref<TimeCheck>(&o->addComponent<TimeCheck>());
    // The flag is static, so clearing it stops recording for every TimeCheck until something sets
    // it again.
    m_bFlag = false;
  }
  return instance.get();
}

void TimeCheck::onWake() { instance = engine::Ref<TimeCheck>(this); }

void TimeCheck::ClearTime() {
  if (!m_bFlag) return;
  // Only the sums are reset; start counts and stored start times stay.
  for (float& f : m_fArray) f = 0.0f;
}

void TimeCheck::StartTime(int num) {
  if (!m_bFlag) return;
  // Both tables are checked before either is written, so a bad slot changes nothing.
  if (!InRange(m_nCounts, num, "count") || !InRange(m_fStartTime, num, "start")) return;
  m_nCounts[static_cast<std::size_t>(num)] += 1;
  m_fStartTime[static_cast<std::size_t>(num)] = RealNow();
}

void TimeCheck::EndTime(int num) {
  if (!m_bFlag) return;
  if (!InRange(m_fArray, num, "time") || !InRange(m_fStartTime, num, "start")) return;
  // Sections add up: 0.5 s and then 0.25 s leave 0.75. Pair each call with its own StartTime, as
  // the stored start is not cleared.
  m_fArray[static_cast<std::size_t>(num)] += RealNow() - m_fStartTime[static_cast<std::size_t>(num)];
}

void TimeCheck::Log() {
  if (!m_bFlag) return;
  for (std::size_t i = 0; i < m_fArray.size(); ++i) {
    engine::log::info(engine::text::format("num : {0} delay = {1} ", {static_cast<int>(i + 1), m_fArray[i]}));
  }
}
