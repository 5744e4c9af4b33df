#pragma once
// ZRAction: the movement component of the player's ship. It holds the direction of travel and
// the climb rate that the flight controls and the ship's follow routine set, and applies them
// each physics step: travel at the power record's speeds, climbing between 10 and 100, the bank
// while sidestepping, the stop at the face's edges (0..256 in x and z) and a short bounce after
// ramming terrain. ZRDetect is the ship's ramming probe, a child trigger armed 3 s after Begin.
//
// Components owned by their scene objects (the ship, its probe child). Main thread only.

#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRAction : public engine::Component {
 public:
  using CallBackCloseEvent = std::function<void()>;

  // What the mover asks of the subsystems built above the world. An empty entry stands for an
  // absent service.
  struct Services {
    // The stage run's play page exists and is shown; empty counts as not shown, and the physics
    // step does nothing. Installed by GamePlay (shell).
    ZRSlot<bool(), "ZRAction::IsPlayPageShown", "GamePlay"> IsPlayPageShown;
  };
  static inline Services g_kServices;

  static constexpr float kMinHeight = 10.0f;
  static constexpr float kMaxHeight = 100.0f;
  static constexpr float kFaceSize = 256.0f;

  // Fields, in declared order.
  CallBackCloseEvent CBClose;  // cleared by Stop
  engine::Vec3 m_vStart;
  engine::Vec3 m_vDir;  // world direction of travel; zero when standing
  float m_fCurdist = 0.0f;
  float m_fRotSpeed = 10.0f;
  float m_fMoveSpeed = 10.0f;
  float m_fCtrlHeight = 5.0f;
  bool m_bStop = true;        // standing
  bool m_bWait = false;       // a bounce runs; move requests are refused
  bool m_bRotateflag = false;  // a bank runs
  bool m_bDir = false;        // the last bank went right
  float m_fHeightDir = 0.0f;  // climb rate, units per second

  // Travel with a ship-relative input (x right, z forward), fixed in world axes by the current
  // yaw. Refused while the game is paused, during a bounce or when the profile's HP is 0.
  void StartMove(const engine::Vec3& vDir);
  // Stand still: no direction, the bank turned back, every booster exhaust under the ship off.
  virtual void Stop();
  // Turns by fAnlge (clamped to +-90) x dt x m_fRotSpeed and points the travel straight ahead.
  virtual void Rotate(float fAnlge);
  // Turns the same way; the travel keeps its world direction.
  virtual void RotateYaw(float fAnlge);
  // Travel along a world direction (not turned by the yaw); refused during a bounce.
  void DirectionMove(const engine::Vec3& vDir);
  void HeightValue(float fdelta) { m_fHeightDir = fdelta; }
  void HeightStop() { m_fHeightDir = 0.0f; }
  // Speeds of the power record on the ship; 0 without one.
  float GetSpeed() const;
  float GetSpeedR() const;
  float GetSpeedL() const;
  // Moving: not stopped and a direction or a climb rate.
  bool IsRun() const;
  // The bounce after a ram: lifted 1 in 0.5 s while climbing, else thrown back by one direction
  // vector and up 1 in 0.3 s; the climb rate clears and moves are refused until the tween ends.
  void DetectBlock();
  void SetPos(const engine::Vec3& vPos);
  // Terrain height under the ship; 0 without a selected map.
  float CalHeight() const;
  static bool CheckArea(const engine::Vec3& vPos);

  void onFixedUpdate() override;

  // One physics step's parts (run by onFixedUpdate when a map, the profile and the play page
  // exist).
  void HeightMove();
  void MoveRun();

 private:
  void RollRoate(float ndir);
  void RollRoateStop();
};

class ZRDetect : public engine::Component {
 public:
  // Fields, in declared order.
  std::string m_szDetectTag;  // tag of the colliders that count as terrain
  bool m_bFlag = false;       // armed

  // Disarms, and arms 3 s later.
  void Begin();
  void Close();
  void StartFlag() { m_bFlag = true; }

  // A ram: HP loss, bounce and toast while the ship has HP; terrain blast, smoke and vibration
  // always. Ignored unless armed, the ship is not farming by itself, a stage is played and the
  // collider carries m_szDetectTag.
  void onTriggerEnter(engine::physics::Collider& other) override;
  void OnDetect(const std::string& szTag);
};
