#pragma once
// ZRPower: the stats component of a world object: the damage it deals, its maximum hit points
// and energy, its speeds, and its current hit points and energy as fractions of those maxima.
// One per object, added by the object's CreatePower; owned by the object's scene object and dies
// with it. Changing the HP fraction through FhpRate or UpdateHP raises hpEvent, synchronously.
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/scene/component.hpp"

class ZRPower : public engine::Component {
 public:
  // Raised after an HP change; the object's CreatePower points it at its HpEvent.
  using HPEVENT = std::function<void()>;

  // Fields, in declared order.
  std::int32_t m_nDamage = 0;
  std::int32_t m_nHp = 0;    // maximum hit points
  float m_fEnergy = 0.0f;    // maximum energy
  std::int32_t m_nRange = 0;  // reserved; read by nothing
  float fSpeed = 0.0f;
  float fSpeedR = 0.0f;
  float fSpeedL = 0.0f;
  float fhpRate = 1.0f;  // current HP / m_nHp
  float _fEnRate = 0.0f;  // current energy / m_fEnergy
  HPEVENT hpEvent;
  float m_fTubo = 0.0f;  // turbo bonus added to every speed

  ZRPower() = default;
  // A copy (an instantiated template) keeps the values, not the owner's event.
  ZRPower(const ZRPower& other);

  float FhpRate() const { return fhpRate; }
  // Stores min(value, 1), then raises hpEvent.
  void FhpRate(float value);
  float FEnRate() const { return _fEnRate; }
  // Stores min(value, 1); no event.
  void FEnRate(float value);
  float FSpeed() const { return fSpeed + m_fTubo; }
  void FSpeed(float value) { fSpeed = value; }
  float FSpeedR() const { return fSpeedR + m_fTubo; }
  void FSpeedR(float value) { fSpeedR = value; }
  float FSpeedL() const { return fSpeedL + m_fTubo; }
  void FSpeedL(float value) { fSpeedL = value; }

  // int(fhpRate x m_nHp) and int(m_fEnergy x _fEnRate), truncated toward zero.
  std::int32_t GetHP() const;
  std::int32_t GetEnergy() const;
  // fhpRate := hp / m_nHp, neither clamped nor announced (a repair raises its own refresh). A
  // maximum of 0 gives the fraction 0.
  void SetHP(std::int32_t hp);
  // Current HP + delta, kept within 0 and m_nHp; the fraction recomputed (0 for a maximum of 0),
  // then hpEvent.
  void UpdateHP(std::int32_t delta);
  // Current energy + delta, kept within 0 and m_fEnergy; no event. Nothing without a maximum
  // (0 or less).
  void UpdateEnergy(float delta);
  // Ends the turbo: the bonus drops to 0 and the exhaust child "nozzle_fire", when there is one,
  // shrinks back to a tenth of its height.
  void EndTubo();

 private:
  void RaiseHpEvent();
};
