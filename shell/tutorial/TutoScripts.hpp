#pragma once
// The tutorial's small scene scripts, which its productions switch on and off: they set the
// shared UI flags, hold the stage clock, place the ship, end the tutorial, let the enemy robot
// talk and move a pointer over the screen. Each is a component on a production's object; a
// start step runs when the production first activates it. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

// The UI flags of one tutorial value while it lasts; number 1 also makes the next mining end
// skip its window. Nothing without the server link.
class TutoValue : public engine::Component {
 public:
  // Number 1: the stage clock's limit and the seconds after which flags 2, 8 and 3 rise.
  static constexpr int kMaxTime = 40;
  static constexpr float kFlag2Time = 4.0f;
  static constexpr float kFlag8Time = 12.0f;
  static constexpr float kFlag3Time = 18.0f;

  float m_fLifetime = 4.0f;    // seconds
  std::int32_t m_nNumber = 0;  // the value it drives

  // Each enable: the routine, and for number 1 the mining end's skip.
  void onEnable() override;
  // One step a frame until m_fLifetime has passed: then flags 2, 3, 8 and m_nNumber off, 11 on.
  engine::Routine IRun();

 private:
  bool _bRangeLogged = false;
};

// Start step: UI flag m_nNumber := m_bFlag.
class TutoSetValue : public engine::Component {
 public:
  std::int32_t m_nNumber = 0;
  bool m_bFlag = true;

  void onStart() override;

 private:
  bool _bRangeLogged = false;
};

// Every frame while active, the play page's time limit := m_PlayTime, over any extension.
class TutoGamePlayTime : public engine::Component {
 public:
  std::int32_t m_PlayTime = 30;  // seconds

  void onUpdate() override;
};

// Start step: the ship at m_vPos, turned to yaw fYaw.
class TutoHeroPos : public engine::Component {
 public:
  float fYaw = -121.0f;  // degrees
  engine::Vec3 m_vPos;

  void onStart() override;
};

// Start step: the tutorial ends for good: the server's "IsTuto" := "1", the profile's flag off.
class TutoEndTask : public engine::Component {
 public:
  void onStart() override;
};

// Start step: the enemy robot speaks m_szText.
class Tuto_EnemyTalk : public engine::Component {
 public:
  std::string m_szText;                       // text key
  engine::Vec3 m_vPos{3.96f, -1.26f, 2.56f};  // the robot's offset
  engine::Vec2 m_vUI{100.0f, 300.0f};         // the bubble's screen position
  float m_fDist = 30.0f;                      // the robot's distance

  void onStart() override;
};

// Each enable: a frame later the object's anchored position steps through m_vPos, one second
// each, and then the object deactivates.
class Tuto_HitMap : public engine::Component {
 public:
  static constexpr float kStepTime = 1.0f;

  std::vector<engine::Vec2> m_vPos;  // three screen positions

  void onEnable() override;
  engine::Routine IRun();
};
