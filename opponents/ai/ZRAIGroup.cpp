// Group controller nodes: the formation, sway, attack roll and boss steps of a ZRGroupAI.
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/group/ZRGroupAI.hpp"

// Forwards group steps from the behaviour script to the ZRGroupAI that is this unit's parent. The
// group nodes mostly hand GroupInstant a small lambda; it resolves the group through Group(), runs
// the operation once, stores the answer in m_bResult and then takes a frame. Func_Rearrange
// instead polls the group over several frames. The two nodes at the end ask g_kServices and need
// no group.
ZRGroupAI* ZRAIEntity::Group() const { return dynamic_cast<ZRGroupAI*>(m_gParent.get()); }

engine::Routine ZRAIEntity::GroupInstant(bool (*op)(ZRGroupAI&)) {
  ZRGroupAI* group = Group();
  // A unit whose parent is not a ZRGroupAI leaves here without taking a frame or writing
  // m_bResult, so the previous answer stands unless the calling node cleared it first.
  if (group == nullptr) co_return;
  m_bResult = op(*group);
  co_await engine::nextFrame();
}

engine::Routine ZRAIEntity::Func_Batch_TRUE() {
  // Cleared before GroupInstant is called, so that a unit without a group reports false to both
  // batch nodes instead of an older answer.
  m_bResult = false;
  return GroupInstant([](ZRGroupAI& g) { return g.m_bBatch; });
}

engine::Routine ZRAIEntity::Func_Batch_FALSE() {
  m_bResult = false;
  return GroupInstant([](ZRGroupAI& g) { return !g.m_bBatch; });
}

engine::Routine ZRAIEntity::Func_Rearrange() {
  // The wait below spans frames, so the group is held by a Ref and asked for again on each pass; a
  // raw pointer could outlive the group.
  engine::Ref<ZRGroupAI> group(Group());
  if (!group) co_return;
  group->Rearrange();
  for (;;) {
    ZRGroupAI* g = group.get();
    // A group that disappears during the wait ends the node with m_bResult unwritten.
    if (g == nullptr) co_return;
    if (g->IsReady()) break;
    co_await engine::nextFrame();
  }
  m_bResult = true;
  co_await engine::nextFrame();
}

engine::Routine ZRAIEntity::Func_IsWait() {
  return GroupInstant([](ZRGroupAI& g) { return g.IsWait(); });
}
engine::Routine ZRAIEntity::Func_GetAttackState() {
  return GroupInstant([](ZRGroupAI& g) { return g.GetAttackState(); });
}
engine::Routine ZRAIEntity::Func_IsMove() {
  return GroupInstant([](ZRGroupAI& g) { return g.IsMove(); });
}
engine::Routine ZRAIEntity::Func_1_Group_Move() {
  // The four move nodes differ only in the index, which is one less than the number in the name:
  // node 1 passes 0 and node 4 passes 3.
  return GroupInstant([](ZRGroupAI& g) { return g.Group_Move(0); });
}
engine::Routine ZRAIEntity::Func_2_Group_Move() {
  return GroupInstant([](ZRGroupAI& g) { return g.Group_Move(1); });
}
engine::Routine ZRAIEntity::Func_3_Group_Move() {
  return GroupInstant([](ZRGroupAI& g) { return g.Group_Move(2); });
}
engine::Routine ZRAIEntity::Func_4_Group_Move() {
  return GroupInstant([](ZRGroupAI& g) { return g.Group_Move(3); });
}
engine::Routine ZRAIEntity::Func_IsAttack() {
  return GroupInstant([](ZRGroupAI& g) { return g.IsAttack(); });
}
engine::Routine ZRAIEntity::Func_Attack_In_Order() {
  return GroupInstant([](ZRGroupAI& g) { return g.Attack_In_Order(); });
}
engine::Routine ZRAIEntity::Func_IsMiddleBoss() {
  return GroupInstant([](ZRGroupAI& g) { return g.IsMiddleBoss(); });
}
engine::Routine ZRAIEntity::Func_MiddleBoss() {
  return GroupInstant([](ZRGroupAI& g) { return g.MiddleBoss(); });
}
engine::Routine ZRAIEntity::Func_IsBoss() {
  return GroupInstant([](ZRGroupAI& g) { return g.IsBoss(); });
}
engine::Routine ZRAIEntity::Func_Boss() {
  return GroupInstant([](ZRGroupAI& g) { return g.Boss(); });
}

// The play page's answers; any unit may ask them.
engine::Routine ZRAIEntity::Func_MiddleBoss_OK() {
  // The service is an optional callable: it is tested before the call, and an unset one answers
  // false.
  m_bResult = ZRGroupAI::g_kServices.MiddleBoss_OK && ZRGroupAI::g_kServices.MiddleBoss_OK();
  co_await engine::nextFrame();
}
engine::Routine ZRAIEntity::Func_Boss_OK() {
  m_bResult = ZRGroupAI::g_kServices.Boss_OK && ZRGroupAI::g_kServices.Boss_OK();
  co_await engine::nextFrame();
}
