#pragma once
// ZRGroupAI: an invisible world object that owns up to four groups of drones of one stage,
// places them in formation at its four slot children "MobBatch_1" to "MobBatch_4", sways the
// formation and, through its own behaviour script, moves groups and calls the middle boss and
// the boss. Nothing in the game starts one: Begin is called by whoever places a controller.
//
// A component owned by its scene object; its interpreter and tweens die with it. Members are
// ordinary registry drones; a destroyed member stays in its list as a gone entry. Main thread
// only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "world/object/ZRObject.hpp"

namespace engine {
class SceneObject;
}

class ZRGroupAI : public ZRObject {
 public:
  // What the controller and its drones ask of the play page. An empty entry stands for an
  // absent page.
  struct Services {
    // The stage's kill reports of a drone and of a boss. Installed by GamePlay (shell).
    ZRSlot<void(), "ZRGroupAI::SetDieDrone", "GamePlay"> SetDieDrone;
    ZRSlot<void(), "ZRGroupAI::SetBossDie", "GamePlay"> SetBossDie;
    // Whether a middle boss / a boss may appear; false when empty. Installed by GamePlay (shell).
    ZRSlot<bool(), "ZRGroupAI::MiddleBoss_OK", "GamePlay"> MiddleBoss_OK;
    ZRSlot<bool(), "ZRGroupAI::Boss_OK", "GamePlay"> Boss_OK;
    // Seconds left on the stage clock (m_fPastTime); none without a play page or when empty.
    // Installed by GamePlay (shell).
    ZRSlot<std::optional<float>(), "ZRGroupAI::GetPastTime", "GamePlay"> GetPastTime;
  };
  static inline Services g_kServices;

  enum class MOVESTYLE : std::int32_t { RIGHTLEFT = 0, WIDE_RIGHTLEFT = 1, SMALL_RIGHTLEFT = 2, FORWARD = 3, USERORWARD = 4 };
  enum class ACTIONSTATE : std::int32_t { NONE = 0, MOVE = 1, ATTACK = 2 };

  static constexpr int kGroups = 4;
  static constexpr const char* kSlotPrefix = "MobBatch_";

  // Fields, in declared order.
  std::vector<std::vector<engine::Ref<ZRObject>>> m_kGroup;  // index 0..3 = drone class 1..4
  ZRArrayManager::StageData m_kStage;
  bool m_bBatch = false;  // the formation has been placed
  std::int32_t m_nMoveCount = 0;  // sway step counter
  MOVESTYLE m_MoveStyle = MOVESTYLE::RIGHTLEFT;
  ACTIONSTATE m_kState = ACTIONSTATE::NONE;  // nothing sets it
  std::int32_t m_MoveCount = 0;  // formation tweens still running
  bool m_bMiddleBoss = false;
  bool m_bBoss = false;

  // The controller never turns.
  void SetYaw(float /*fYaw*/) override {}
  void TurntoEnmey(const engine::Vec3& /*vTarget*/, CallBackFunction /*callback*/) override {}

  // Takes the stage row, gets hit points (10000) and the group script, makes every group's
  // drones high above the face and reads the sway style of the stage's group row.
  void Begin(const ZRArrayManager::StageData& kStage);
  // A drone of class 1..4 through the registry, its boss flag and kill report set; none when
  // the registry makes none.
  ZRObject* MakeDrone(int nClass);
  // The next sway step, and the step applied to the local position.
  engine::Vec3 GetMove();
  void NextMove();
  // Group g into a chevron at vPos (members 6 apart across, 4 forward per step to the middle),
  // over the stage row's speed in seconds.
  void SetMove(const engine::Vec3& vPos, int g);
  // SetMove at group g's slot; a missing slot skips the group (logged). True.
  bool Group_Move(int g);
  // Every group tweened in a row onto its slot over 1 s; a missing slot skips that group.
  void Rearrange();
  // True, marking the formation placed, once no formation tween runs.
  bool IsReady();
  // One sway step; true.
  bool IsWait();
  // A draw in [0, 100) below the whole part of the stage's attack rate x 100.
  bool GetAttackState();
  bool IsMove() const { return m_kState == ACTIONSTATE::MOVE; }
  bool IsAttack() const { return m_kState == ACTIONSTATE::ATTACK; }
  bool Attack_In_Order() const { return true; }
  bool IsMiddleBoss() const { return true; }
  bool MiddleBoss() {
    m_bMiddleBoss = true;
    return true;
  }
  // True with less than 0.2 s on the clock; else false while a member of groups 0 to 2 lives.
  bool IsBoss() const;
  bool Boss() {
    m_bBoss = true;
    return true;
  }
  bool MiddleBoss_OK() const { return m_bMiddleBoss; }
  bool Boss_OK() const { return m_bBoss; }
  bool IsBatch() const { return m_bBatch; }

 private:
  // The slot child of group g, logging its absence; null when missing.
  engine::SceneObject* Slot(int g);
  std::vector<engine::tween::TweenPtr> m_kMoveTweens;  // the formation tweens of Rearrange
};
