/*
 * Works out a homing displacement from elapsed time: each GetMove computes the whole distance due
 * since construction and returns only the part added since the previous call, aimed at the
 * target's present position. Calls depend on each other through m_fPrevdist, so a skipped frame is
 * made up in the next step.
 */
#include "foundation/scene/ZRMove.hpp"

#include "engine/runtime/time.hpp"

ZRMove::ZRMove(engine::SceneObject* tStart, engine::SceneObject* tTarget, const engine::Vec3& vCurve, float fSpeed,
               float fAcelSpeed, float fCurLifetime, float fCurSpeed)
    : m_tStart(tStart),
      m_tTarget(tTarget),
      m_fStarttime(engine::Time::now()),
      m_fSpeed(fSpeed),
      m_fAcelSpeed(fAcelSpeed),
      m_vCurve(vCurve),
      m_fCurLifetime(fCurLifetime),
      m_fCurSpeed(fCurSpeed) {
  if (tStart) m_vStart = tStart->transform().position();
}

engine::Vec3 ZRMove::GetMove() {
  if (m_bStop) return {};
  engine::SceneObject* start = m_tStart.get();
  engine::SceneObject* target = m_tTarget.get();
  if (!start || !target) {
    // A mover or target that was destroyed ends the flight where it is.
    m_bStop = true;
    return {};
  }
  const float t = engine::Time::now() - m_fStarttime;
  const float travelled = m_fSpeed * t + t * (t * (m_fAcelSpeed * 0.5f));
  const float step = travelled - m_fPrevdist;
  m_fPrevdist = travelled;

  const engine::Vec3 from = start->transform().position();
  const engine::Vec3 to = target->transform().position();
  const float d = engine::Vec3::distance(to, from);
  // Stopping within the step plus 0.1 keeps the mover from overshooting and turning back.
  if (d < step + 0.1f) {
    m_bStop = true;
    return {};
  }
  m_fTargetDist = d;
  m_vDir = (to - from).normalized();
  engine::Vec3 curve;
  // The sideways push fades linearly; a lifetime of zero never reaches the division.
  if (t < m_fCurLifetime) {
    curve = m_vCurve * ((1.0f - t / m_fCurLifetime) * m_fCurSpeed) * engine::Time::delta();
  }
  return m_vDir * step + curve;
}
