/*
 * Holds HP and energy as fractions of their maxima and works out whole numbers on request. FhpRate
 * and UpdateHP raise hpEvent once the new fraction is stored; SetHP and the energy setters change
 * theirs silently.
 */
#include "world/object/ZRPower.hpp"

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"

// hpEvent is not copied, since its handler points at the source's owner; the copy needs its own
// CreatePower.
ZRPower::ZRPower(const ZRPower& other)
    : engine::Component(other),
      m_nDamage(other.m_nDamage),
      m_nHp(other.m_nHp),
      m_fEnergy(other.m_fEnergy),
      m_nRange(other.m_nRange),
      fSpeed(other.fSpeed),
      fSpeedR(other.fSpeedR),
      fSpeedL(other.fSpeedL),
      fhpRate(other.fhpRate),
      _fEnRate(other._fEnRate),
      m_fTubo(other.m_fTubo) {}

void ZRPower::RaiseHpEvent() {
  // The handler may replace the event (a new CreatePower); call a copy.
  if (HPEVENT handler = hpEvent) handler();
}

void ZRPower::FhpRate(float value) {
  fhpRate = std::min(value, 1.0f);
  RaiseHpEvent();
}

void ZRPower::FEnRate(float value) { _fEnRate = std::min(value, 1.0f); }

std::int32_t ZRPower::GetHP() const { return engine::math::truncToInt(fhpRate * static_cast<float>(m_nHp)); }

std::int32_t ZRPower::GetEnergy() const { return engine::math::truncToInt(m_fEnergy * _fEnRate); }

void ZRPower::SetHP(std::int32_t hp) {
  fhpRate = m_nHp != 0 ? static_cast<float>(hp) / static_cast<float>(m_nHp) : 0.0f;
}

void ZRPower::UpdateHP(std::int32_t delta) {
  // The 64-bit sum cannot overflow before the clamp. With a maximum of 100, 80 HP and a delta of
  // -30 give 50 and a fraction of 0.5.
  std::int64_t hp = static_cast<std::int64_t>(GetHP()) + delta;
  hp = std::clamp<std::int64_t>(hp, 0, std::max(m_nHp, 0));
  fhpRate = m_nHp > 0 ? std::min(static_cast<float>(hp) / static_cast<float>(m_nHp), 1.0f) : 0.0f;
  RaiseHpEvent();
}

void ZRPower::UpdateEnergy(float delta) {
  // Keeps the division below away from zero and the clamp's bounds in order.
  if (m_fEnergy <= 0.0f) return;
  const float e = std::clamp(m_fEnergy * _fEnRate + delta, 0.0f, m_fEnergy);
  _fEnRate = std::min(e / m_fEnergy, 1.0f);
}

void ZRPower::EndTubo() {
  m_fTubo = 0.0f;
  if (engine::SceneObject* nozzle = ZRVexalLib::ZRLib::FindChild(&object(), "nozzle_fire")) {
    engine::Vec3 s = nozzle->transform().localScale();
    s.y /= 10.0f;
    nozzle->transform().setLocalScale(s);
  }
}
