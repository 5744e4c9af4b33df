#pragma once
// BaseUnitUI: the overhead panel of a flying unit (a remote player, a bot, a structure): its
// hit points and name, a war-mode marker that hides itself 12 s after it was raised, and an
// invulnerability bar. The panel sits below the unit's scene object; the unit is the nearest
// ZRAirObject at or above it. Only the operations the remote players use are built here: the
// refresh loop and the message line come with the rest of the panel. StationUI is the same
// panel under the name used for structures.
//
// A component owned by its scene object; main thread only.

#include <cstdint>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Text;
class Image;
}  // namespace ui
}  // namespace engine
class ZRAirObject;

class BaseUnitUI : public engine::Component {
 public:
  static constexpr float kWarmodeTime = 12.0f;  // seconds the war-mode marker stays up

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gVisible;     // the panel's visible part
  engine::Ref<engine::ui::Text> m_kDamageText;     // "current/maximum" hit points
  engine::Ref<engine::ui::Text> m_kName;           // the unit's name (optional)
  engine::Ref<engine::ui::Image> m_kSliderbar;     // filled by the hit-point rate (optional)
  engine::Ref<engine::SceneObject> m_gWarmode;     // war-mode marker
  engine::Ref<engine::SceneObject> m_gMusuk;       // invulnerability bar
  std::int32_t m_nHP = 0;                          // the hit points last shown
  engine::Ref<engine::ui::Text> m_kMessage;        // the message text
  engine::Ref<engine::SceneObject> m_gMessage;     // the message line
  float m_fLifetime = 5.0f;
  float m_fMin = -400.0f;
  float m_fStart = 400.0f;
  float m_fSpeed = 1.0f;

  // The panel on: hit points, name; war-mode marker and invulnerability bar hidden. Nothing
  // without m_gVisible.
  void Show();
  void Hide();
  // Raises the war-mode marker for kWarmodeTime s; a call while it is up changes nothing.
  void SetWarmode();
  void HideWoarmode();
  // The invulnerability bar is shown exactly for state 1.
  void SetMusukBar(int state);

  // The unit this panel belongs to; null when none.
  ZRAirObject* Unit() const;

 private:
  engine::Routine IWarmode();
};

class StationUI : public BaseUnitUI {};
