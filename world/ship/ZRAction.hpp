#pragma once
// ZRAction: the movement component of the player's ship. It holds the direction of travel and
// the climb rate that the flight controls and the ship's follow routine set. So far it holds
// what the ship itself calls: placing, stopping, travel along a world direction and the
// running query; the per-step travel, climbing, banking and the ramming bounce are not built
// yet. ZRDetect is the ship's ramming probe, a child trigger armed 3 s after Begin.
//
// Components owned by their scene objects (the ship, its probe child). Main thread only.

#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class ZRAction : public engine::Component {
 public:
  using CallBackCloseEvent = std::function<void()>;

  // Fields, in declared order.
  CallBackCloseEvent CBClose;  // cleared by Stop
  engine::Vec3 m_vStart;
  engine::Vec3 m_vDir;  // world direction of travel; zero when standing
  float m_fCurdist = 0.0f;
  float m_fRotSpeed = 10.0f;
  float m_fMoveSpeed = 10.0f;
  float m_fCtrlHeight = 5.0f;
  bool m_bStop = true;   // standing
  bool m_bWait = false;  // a bounce runs; move requests are refused
  bool m_bRotateflag = false;
  bool m_bDir = false;
  float m_fHeightDir = 0.0f;  // climb rate, units per second

  // Stand still: no direction, the bank turned back, every booster exhaust under the ship off.
  virtual void Stop();
  // Travel along a world direction (not turned by the yaw); refused during a bounce.
  void DirectionMove(const engine::Vec3& vDir);
  void HeightValue(float fdelta) { m_fHeightDir = fdelta; }
  void HeightStop() { m_fHeightDir = 0.0f; }
  // Moving: not stopped and a direction or a climb rate.
  bool IsRun() const;
  void SetPos(const engine::Vec3& vPos);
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
};
