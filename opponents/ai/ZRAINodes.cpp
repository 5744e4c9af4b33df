// The node table of the perception, attack, movement, block, station and group families, and the
// node forms they share.
#include <string_view>
#include <unordered_map>

#include "engine/scene/scene_object.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/object/ZRObject.hpp"

// Turns a node name into the member routine that runs it, and supplies the small routine forms
// those nodes are built from. The caller gets a member pointer that is bound to no entity, so it
// has to invoke it on the entity whose script is running. Nodes report through the shared
// m_bResult, and the forms differ in when they write it: Check after a frame, Instant before one,
// PassFrame not at all. MoveRunToEnd is the common ending of the movement nodes that first choose
// a goal in m_vMove.
ZRAIEntity::Node ZRAIEntity::FindUnitNode(std::string_view szName) {
  // Built once, on the first call, and shared by all entities, which works because the entries are
  // member pointers and hold no entity state. The keys are views of string literals that live as
  // long as the program; a key made from a temporary string would dangle. A new node in these
  // families can be found only after it is entered here, and a name entered twice would silently
  // keep just one of its entries.
  static const std::unordered_map<std::string_view, Node> kNodes = {
      // Perception.
      {"Func_AITYPE_ACTIVE", &ZRAIEntity::Func_AITYPE_ACTIVE},
      {"Func_AITYPE_PASSIVE", &ZRAIEntity::Func_AITYPE_PASSIVE},
      {"Func_Enemy_Height_EQ_NO", &ZRAIEntity::Func_Enemy_Height_EQ_NO},
      {"Func_HeroDist_YES", &ZRAIEntity::Func_HeroDist_YES},
      {"Func_AIUSER_YES", &ZRAIEntity::Func_AIUSER_YES},
      {"Func_FirstAttakAI_YES", &ZRAIEntity::Func_FirstAttakAI_YES},
      {"Func_Enemy_YES", &ZRAIEntity::Func_Enemy_YES},
      {"Func_Enemy_NO", &ZRAIEntity::Func_Enemy_NO},
      {"Func_Range_YES", &ZRAIEntity::Func_Range_YES},
      {"Func_Range_NO", &ZRAIEntity::Func_Range_NO},
      {"Func_Search", &ZRAIEntity::Func_Search},
      {"Func_SearchUser", &ZRAIEntity::Func_SearchUser},
      {"Func_SearchHaijuk", &ZRAIEntity::Func_SearchHaijuk},
      {"Func_HeroEnemy", &ZRAIEntity::Func_HeroEnemy},
      {"Func_EnemyStrong", &ZRAIEntity::Func_EnemyStrong},
      {"Func_HERO_TARGET", &ZRAIEntity::Func_HERO_TARGET},
      {"Func_Story3Search", &ZRAIEntity::Func_Story3Search},
      // Attack.
      {"Func_Bomb_YES", &ZRAIEntity::Func_Bomb_YES},
      {"Func_Bomb_NO", &ZRAIEntity::Func_Bomb_NO},
      {"Func_Bomb", &ZRAIEntity::Func_Bomb},
      {"Func_BlockAttack", &ZRAIEntity::Func_BlockAttack},
      {"Func_Enemy_Shoot", &ZRAIEntity::Func_Enemy_Shoot},
      {"Func_Attack_YES", &ZRAIEntity::Func_Attack_YES},
      {"Func_Attack_NO", &ZRAIEntity::Func_Attack_NO},
      {"Func_Attack", &ZRAIEntity::Func_Attack},
      // Movement.
      {"Func_Enemy_HeightRun", &ZRAIEntity::Func_Enemy_HeightRun},
      {"Func_Move_Center", &ZRAIEntity::Func_Move_Center},
      {"Func_Idle", &ZRAIEntity::Func_Idle},
      {"Func_PathIdle", &ZRAIEntity::Func_PathIdle},
      {"Func_RotateIdle", &ZRAIEntity::Func_RotateIdle},
      {"Func_FarHome_YES", &ZRAIEntity::Func_FarHome_YES},
      {"Func_GoHome", &ZRAIEntity::Func_GoHome},
      {"Func_Overlap", &ZRAIEntity::Func_Overlap},
      {"Func_Move_Random", &ZRAIEntity::Func_Move_Random},
      {"Func_Move_YES", &ZRAIEntity::Func_Move_YES},
      {"Func_Move_NO", &ZRAIEntity::Func_Move_NO},
      {"Func_Stop_Move", &ZRAIEntity::Func_Stop_Move},
      {"Func_DONTMOVE_YES", &ZRAIEntity::Func_DONTMOVE_YES},
      {"Func_DONTMOVE_NO", &ZRAIEntity::Func_DONTMOVE_NO},
      {"Func_Move_Enemy", &ZRAIEntity::Func_Move_Enemy},
      {"Func_Giveup", &ZRAIEntity::Func_Giveup},
      {"Func_LOOK_TARGET", &ZRAIEntity::Func_LOOK_TARGET},
      {"Func_LOOKAT_TARGET", &ZRAIEntity::Func_LOOKAT_TARGET},
      {"Func_UP_MOVE", &ZRAIEntity::Func_UP_MOVE},
      {"Func_TARGET_ROTATE", &ZRAIEntity::Func_TARGET_ROTATE},
      {"Func_DOWN_MOVE", &ZRAIEntity::Func_DOWN_MOVE},
      {"Func_RandomMove", &ZRAIEntity::Func_RandomMove},
      {"Func_Move", &ZRAIEntity::Func_Move},
      // Block.
      {"Func_BattleStart_NO", &ZRAIEntity::Func_BattleStart_NO},
      {"Func_BattleStart", &ZRAIEntity::Func_BattleStart},
      {"Func_Move_Block", &ZRAIEntity::Func_Move_Block},
      {"Func_Search_NowResArea", &ZRAIEntity::Func_Search_NowResArea},
      {"Func_Search_NowResArea_YES", &ZRAIEntity::Func_Search_NowResArea_YES},
      {"Func_Search_NowResArea_NO", &ZRAIEntity::Func_Search_NowResArea_NO},
      {"Func_Res_Height", &ZRAIEntity::Func_Res_Height},
      {"Func_Move_NextArea", &ZRAIEntity::Func_Move_NextArea},
      {"Func_Block_YES", &ZRAIEntity::Func_Block_YES},
      {"Func_Block_NO", &ZRAIEntity::Func_Block_NO},
      {"Func_RangeBlock_YES", &ZRAIEntity::Func_RangeBlock_YES},
      {"Func_RangeBlock_NO", &ZRAIEntity::Func_RangeBlock_NO},
      {"Func_CenterSearchBlock", &ZRAIEntity::Func_CenterSearchBlock},
      {"Func_AllSearchBlock", &ZRAIEntity::Func_AllSearchBlock},
      {"Func_WORLD_FINDBLOCK", &ZRAIEntity::Func_WORLD_FINDBLOCK},
      {"Func_WORLD_CENTERFINDBLOCK", &ZRAIEntity::Func_WORLD_CENTERFINDBLOCK},
      // Station.
      {"Func_FULL_INVEN", &ZRAIEntity::Func_FULL_INVEN},
      {"Func_GoStage", &ZRAIEntity::Func_GoStage},
      {"Func_STAGE_OVER", &ZRAIEntity::Func_STAGE_OVER},
      {"Func_STAGE_DONT_OVER", &ZRAIEntity::Func_STAGE_DONT_OVER},
      {"Func_TARGET_RES", &ZRAIEntity::Func_TARGET_RES},
      {"Func_TARGET_BATTERY", &ZRAIEntity::Func_TARGET_BATTERY},
      {"Func_BATTERY_MOVE", &ZRAIEntity::Func_BATTERY_MOVE},
      {"Func_RES_MOVE", &ZRAIEntity::Func_RES_MOVE},
      {"Func_HAVE_RES", &ZRAIEntity::Func_HAVE_RES},
      {"Func_DONTHAVE_RES", &ZRAIEntity::Func_DONTHAVE_RES},
      {"Func_WORK_RES", &ZRAIEntity::Func_WORK_RES},
      {"Func_SAVE_RES", &ZRAIEntity::Func_SAVE_RES},
      {"Func_DONT_STAGE", &ZRAIEntity::Func_DONT_STAGE},
      {"Func_HAVE_STAGE", &ZRAIEntity::Func_HAVE_STAGE},
      {"Func_MY_HAVE_STAGE", &ZRAIEntity::Func_MY_HAVE_STAGE},
      {"Func_BUILD_STAGE", &ZRAIEntity::Func_BUILD_STAGE},
      {"Func_BUILD_Turret", &ZRAIEntity::Func_BUILD_Turret},
      {"Func_STAGE_DIE", &ZRAIEntity::Func_STAGE_DIE},
      {"Func_STAGE_NOT_DIE", &ZRAIEntity::Func_STAGE_NOT_DIE},
      {"Func_HERO_REST", &ZRAIEntity::Func_HERO_REST},
      {"Func_HERO_DIE", &ZRAIEntity::Func_HERO_DIE},
      {"Func_HERO_NOT_DIE", &ZRAIEntity::Func_HERO_NOT_DIE},
      {"Func_HERO_REPAIR", &ZRAIEntity::Func_HERO_REPAIR},
      // Group controller.
      {"Func_Batch_TRUE", &ZRAIEntity::Func_Batch_TRUE},
      {"Func_Batch_FALSE", &ZRAIEntity::Func_Batch_FALSE},
      {"Func_Rearrange", &ZRAIEntity::Func_Rearrange},
      {"Func_IsWait", &ZRAIEntity::Func_IsWait},
      {"Func_GetAttackState", &ZRAIEntity::Func_GetAttackState},
      {"Func_IsMove", &ZRAIEntity::Func_IsMove},
      {"Func_1_Group_Move", &ZRAIEntity::Func_1_Group_Move},
      {"Func_2_Group_Move", &ZRAIEntity::Func_2_Group_Move},
      {"Func_3_Group_Move", &ZRAIEntity::Func_3_Group_Move},
      {"Func_4_Group_Move", &ZRAIEntity::Func_4_Group_Move},
      {"Func_IsAttack", &ZRAIEntity::Func_IsAttack},
      {"Func_Attack_In_Order", &ZRAIEntity::Func_Attack_In_Order},
      {"Func_IsMiddleBoss", &ZRAIEntity::Func_IsMiddleBoss},
      {"Func_MiddleBoss", &ZRAIEntity::Func_MiddleBoss},
      {"Func_IsBoss", &ZRAIEntity::Func_IsBoss},
      {"Func_Boss", &ZRAIEntity::Func_Boss},
      {"Func_MiddleBoss_OK", &ZRAIEntity::Func_MiddleBoss_OK},
      {"Func_Boss_OK", &ZRAIEntity::Func_Boss_OK},
  };
  // The match is exact, including case and the odd spellings: Func_FirstAttakAI_YES is found only
  // when written that way. Renaming a routine therefore does not require changing its key, but
  // changing a key breaks each script entry that uses it.
  const auto it = kNodes.find(szName);
  // Null means the name is not in this table, which holds no flow or ownership nodes. The caller
  // must test for it, since calling through a null member pointer is undefined.
  return it != kNodes.end() ? it->second : nullptr;
}

// The frame is taken before the test, so the answer describes the unit as it is when the routine
// resumes, not when the node was started. Until then m_bResult still holds the previous node's
// answer.
engine::Routine ZRAIEntity::Check(bool (ZRAIEntity::*test)()) {
  co_await engine::nextFrame();
  m_bResult = (this->*test)();
}

// The caller has worked out the answer before this routine exists, and the frame follows the
// write. Func_HERO_DIE, for example, reads the flag when it is called; a change during the frame
// that follows shows only when the node runs again.
engine::Routine ZRAIEntity::Instant(bool bResult) {
  m_bResult = bResult;
  co_await engine::nextFrame();
}

// m_bResult is left alone, so whatever reads it after this node sees the answer of the node before
// it.
engine::Routine ZRAIEntity::PassFrame() { co_await engine::nextFrame(); }

engine::Routine ZRAIEntity::MoveRunToEnd() {
  // MoveRun is started as a named routine instead of being awaited directly, so that
  // Func_Stop_Move can end it by that name from outside. The string has to be the same in both
  // places.
  const engine::RoutineHandle run = startRoutine(MoveRun(), "MoveRun");
  // Waiting on the handle keeps the calling node open until the run is over, which is why callers
  // set their result only after this returns.
  co_await run;
}

// Looks the unit up through the scene hierarchy on each call and does not rely on m_gParent.
ZRObject* ZRAIEntity::Shooter() const { return object().getComponentInParent<ZRObject>(true); }
