#pragma once
// BaseUnitUI: the overhead panel of a flying unit (a remote player, a bot, a structure): its
// hit points and name, a war-mode marker that hides itself 12 s after it was raised, an
// invulnerability bar and a scrolling message line. The panel sits below the unit's scene object;
// the unit is the nearest ZRAirObject at or above it. While enabled (and the player's ship exists)
// it refreshes every 0.2 s of game time. Names come from the server, so the name label shows them
// as plain text. StationUI is the same panel under the name used for structures.
//
// A component owned by its scene object; main thread only.

#include <cstdint>
#include <string>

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
  static constexpr float kRefreshTime = 0.2f;   // seconds between refreshes

  virtual ~BaseUnitUI() = default;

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

  // One refresh: the bar and fill from the hit-point rate, the text (punched) when the hit points
  // changed, the name.
  virtual void UpdateData();
  // Shows szstr for ftime s, scrolling leftwards; a message while one shows replaces the text
  // and the lifetime, counted from the first one's start.
  void Message(const std::string& szstr, float ftime);
  // The message line closes at its next frame.
  void StopMessage();

  // The unit this panel belongs to; null when none.
  ZRAirObject* Unit() const;

  void onWake() override;
  void onEnable() override;

 private:
  engine::Routine IWarmode();
  engine::Routine IRefresh();
  engine::Routine IMessage();
};

class StationUI : public BaseUnitUI {};
