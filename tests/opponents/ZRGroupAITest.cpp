// The group controller and its nodes: start-up, drones by class, the sway, the chevron, the
// formation and its readiness, the attack roll, the boss condition, missing slots and nodes on
// an interpreter whose unit is no controller.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/group/ZRGroupAI.hpp"
#include "tests/opponents/UnitFixture.hpp"

namespace {

using aitest::Flyer;
using aitest::Units;
using engine::SceneObject;
using engine::Vec3;
using ZREnum::AIOBJECTTYPE;

class Group : public Units {
 protected:
  // The nodes reach the controller through m_gParent. Four empty groups are set up here so that
  // they can run without Begin. MobBatch_1 to MobBatch_4 belong to groups 0 to 3 and stand at x
  // 100 to 400.
  Group() {
    controller.m_kGroup.assign(4, {});
    controllerAI.m_gParent = &controller;
    for (int i = 1; i <= 4; ++i) {
      slots.push_back(SceneObject::create("MobBatch_" + std::to_string(i), &controller.object()));
      slots.back()->transform().setLocalPosition({100.0f * static_cast<float>(i), 50, 0});
    }
    ZRGroupAI::g_kServices.SetDieDrone = [this] { ++kills; };
    ZRGroupAI::g_kServices.SetBossDie = [this] { ++bossKills; };
  }
  // The services are static and their lambdas hold this fixture, so they are cleared before it
  // goes.
  ~Group() override { ZRGroupAI::g_kServices = {}; }

  // n flyers in group g.
  std::vector<Flyer*> Fill(int g, int n) {
    std::vector<Flyer*> members;
    for (int i = 0; i < n; ++i) {
      Flyer& f = Make<Flyer>("M" + std::to_string(g) + "_" + std::to_string(i), {0, 1000, 0}, 1);
      controller.m_kGroup[static_cast<std::size_t>(g)].emplace_back(&f);
      members.push_back(&f);
    }
    return members;
  }

  // Runs a node of the controller's interpreter to its end; its result.
  bool RunGroup(ZRAIEntity::Node node) {
    frames = 0;
    const engine::RoutineHandle run = controllerAI.startRoutine((controllerAI.*node)(), "Node");
    // The limit of 600 frames turns a node that does not end into a failed check instead of a
    // hanging test.
    while (run.running() && frames < 600) {
      h.step();
      ++frames;
    }
    EXPECT_FALSE(run.running());
    return controllerAI.m_bResult;
  }

  // The order of these members matters: the object must exist before its two components are added.
  // The constructor body, which links them, runs after all the initialisers.
  SceneObject* controllerObject = SceneObject::create("GroupAI", root.get()).get();
  ZRGroupAI& controller = controllerObject->addComponent<ZRGroupAI>();
  ZRAIEntity& controllerAI = controllerObject->addComponent<ZRAIEntity>();
  std::vector<engine::Ref<SceneObject>> slots;
  int kills = 0;
  int bossKills = 0;
};

TEST_F(Group, BeginMakesEveryGroupAndStartsTheScript) {
  // Begin attaches an interpreter of its own. The fixture's is removed first, with a frame for the
  // removal to take effect, so that the lookup below can only find the new one.
  engine::destroy(&controllerAI);
  h.step();
  ZRArrayManager::StageData stage;
  // The third count is left alone and its group comes out empty, but it keeps its place: the group
  // of the fourth count is still number 3. In all 3 + 2 + 1 = 6 units are made.
  stage.m_nCount1 = 3;
  stage.m_nCount2 = 2;
  stage.m_nCount4 = 1;
  stage.m_nType = 1;
  stage.m_nLevel = 2;
  controller.Begin(stage);
  ASSERT_EQ(controller.m_kGroup.size(), 4u);
  EXPECT_EQ(controller.m_kGroup[0].size(), 3u);
  EXPECT_EQ(controller.m_kGroup[1].size(), 2u);
  EXPECT_EQ(controller.m_kGroup[2].size(), 0u);
  EXPECT_EQ(controller.m_kGroup[3].size(), 1u);
  EXPECT_EQ(units.GetCount(), 6);
  EXPECT_EQ(controller.GetHP(), 10000);
  const ZRAIEntity* ai = controller.object().getComponent<ZRAIEntity>();
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->m_bCreated);
  EXPECT_FLOAT_EQ(ai->m_fCooltime, 0.3f);
  EXPECT_EQ(ai->m_Range, 128);
  EXPECT_EQ(ai->m_Speed, 200);
  ZRObject* first = controller.m_kGroup[0][0].get();
  // The name holds the stage type plus one and then the class, so type 1 and class 1 give
  // NPC_S_2_1.
  EXPECT_EQ(first->object().name(), "NPC_S_2_1");
  EXPECT_EQ(first->GetPosition(), (Vec3{0, 1000, 0}));
  EXPECT_EQ(first->m_AIType, AIOBJECTTYPE::GROUPAI);
  EXPECT_EQ(first->NLevel(), 2);
  EXPECT_EQ(controller.m_kGroup[1][0]->NLevel(), 3);
  EXPECT_EQ(controller.m_MoveStyle, ZRGroupAI::MOVESTYLE::RIGHTLEFT);
}

TEST_F(Group, DroneClassesSetTypeLevelBossAndKillReport) {
  controller.m_kStage.m_nType = 2;
  controller.m_kStage.m_nLevel = 4;
  struct Case {
    int cls;
    AIOBJECTTYPE type;
    int level;
  };
  // The level is the stage level plus the class less one: at stage level 4, class 3 gets 4 + 2 =
  // 6. Only class 4 is marked as a boss, and its death goes to the boss report while the other
  // three go to the drone report.
  for (const Case c : {Case{1, AIOBJECTTYPE::GROUPAI, 4}, Case{2, AIOBJECTTYPE::GROUPAI, 5},
                       Case{3, AIOBJECTTYPE::MIDDLEBOSS, 6}, Case{4, AIOBJECTTYPE::BOSS, 7}}) {
    auto* d = dynamic_cast<ZRDrone*>(controller.MakeDrone(c.cls));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->object().name(), "NPC_S_3_" + std::to_string(c.cls));
    EXPECT_EQ(d->m_AIType, c.type);
    EXPECT_EQ(d->NLevel(), c.level);
    EXPECT_EQ(d->m_bBoss, c.cls == 4);
    d->SetDie();
  }
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(bossKills, 1);

  controller.m_kStage.m_nLevel = 5;
  std::set<int> levels;
  // At stage level 5 the boss no longer gets 5 + 3 = 8 but a level drawn from 10 to 12. Sixty
  // drones are made so that each of the three levels comes up.
  for (int i = 0; i < 60; ++i) levels.insert(controller.MakeDrone(4)->NLevel());
  EXPECT_EQ(levels, (std::set<int>{10, 11, 12}));
  EXPECT_EQ(controller.MakeDrone(5), nullptr);
  // No drone from the registry: nothing joins a group.
  units.m_gDrone.reset();
  controller.m_kGroup.assign(4, {});
  controller.m_kStage.m_nCount1 = 2;
  controller.Begin(controller.m_kStage);
  EXPECT_TRUE(controller.m_kGroup[0].empty());
}

TEST_F(Group, SwayStepsOfEachStyle) {
  struct Case {
    ZRGroupAI::MOVESTYLE style;
    Vec3 step;
  };
  for (const Case c : {Case{ZRGroupAI::MOVESTYLE::RIGHTLEFT, {32, 0, 0}}, Case{ZRGroupAI::MOVESTYLE::WIDE_RIGHTLEFT, {64, 0, 0}},
                       Case{ZRGroupAI::MOVESTYLE::SMALL_RIGHTLEFT, {16, 0, 0}}, Case{ZRGroupAI::MOVESTYLE::FORWARD, {0, 0, 16}},
                       Case{ZRGroupAI::MOVESTYLE::USERORWARD, {0, 0, 8}}}) {
    controller.m_MoveStyle = c.style;
    // The step counter and the position carry over from one call to the next, so both are reset
    // for every style.
    controller.m_nMoveCount = 0;
    controller.transform().setLocalPosition({});
    std::vector<Vec3> moves;
    for (int i = 0; i < 6; ++i) {
      const Vec3 before = controller.transform().localPosition();
      EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_IsWait));
      moves.push_back(controller.transform().localPosition() - before);
    }
    const Vec3 z{};
    // The calls repeat in threes: stand still, step out, step back. For RIGHTLEFT x runs 0, 32, 0
    // and then the same again, so the controller does not drift.
    EXPECT_EQ(moves, (std::vector<Vec3>{z, c.step, z - c.step, z, c.step, z - c.step}));
  }
}

TEST_F(Group, ChevronOfFiveAroundThePoint) {
  controller.m_kStage.m_fSpeed = 0.5f;
  std::vector<Flyer*> members = Fill(0, 5);
  controller.SetMove({10, 20, 30}, 0);
  // The wait outlasts the move, which is made with a speed setting of 0.5.
  h.stepSeconds(0.6f);
  // Neighbours stand 6 apart in x around the middle member, and each rank towards the middle is 4
  // further forward. For i = 1 that is (1 - 2) * 6 = -6 and 4.
  const float dx[] = {-12, -6, 0, 6, 12};
  const float dz[] = {0, 4, 8, 4, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(members[static_cast<std::size_t>(i)]->GetPosition(), (Vec3{10 + dx[i], 20, 30 + dz[i]})) << i;

  // A gone member keeps its place in the count: the others stand where they stood.
  engine::destroy(&members[1]->object());
  h.step();
  controller.SetMove({0, 0, 0}, 0);
  h.stepSeconds(0.6f);
  EXPECT_EQ(members[4]->GetPosition(), (Vec3{12, 0, 0}));
  // The slot of group 1 moves group 1 only.
  std::vector<Flyer*> second = Fill(1, 1);
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_2_Group_Move));
  h.stepSeconds(0.6f);
  // A group of one has no offset and stands exactly on its slot.
  EXPECT_EQ(second[0]->GetPosition(), slots[1]->transform().position());
}

TEST_F(Group, AttackRollFollowsTheRate) {
  for (const float rate : {0.0f, 1.0f}) {
    controller.m_kStage.m_fAttackRate = rate;
    int yes = 0;
    for (int i = 0; i < 300; ++i) yes += controller.GetAttackState() ? 1 : 0;
    EXPECT_EQ(yes, rate == 0 ? 0 : 300) << rate;
  }
  controller.m_kStage.m_fAttackRate = 0.35f;
  // The draw must be below the rate times 100. With 0.35 a draw of 34 attacks and 35 does not,
  // which is also why a rate of 0 gives no attack.
  engine::globalRandom().force({34, 35});
  EXPECT_TRUE(controller.GetAttackState());
  EXPECT_FALSE(controller.GetAttackState());
}

TEST_F(Group, BossIsDueOnceTheFirstThreeGroupsAreGoneOrTheClockEnds) {
  std::optional<float> left = 10.0f;
  ZRGroupAI::g_kServices.GetPastTime = [&] { return left; };
  // Only the last group has a member. It does not hold the boss back, even with 10 s left on the
  // clock.
  Fill(3, 1);
  EXPECT_TRUE(controller.IsBoss());
  std::vector<Flyer*> first = Fill(0, 1);
  EXPECT_FALSE(controller.IsBoss());
  EXPECT_FALSE(RunGroup(&ZRAIEntity::Func_IsBoss));
  // The clock counts as ended a little before zero: 0.1 is enough, although a member of group 0 is
  // still there.
  left = 0.1f;
  EXPECT_TRUE(controller.IsBoss());
  // A missing clock is not the same as one that has run out: with group 0 still alive the boss is
  // not due.
  left.reset();  // no play page: no clock
  EXPECT_FALSE(controller.IsBoss());
  // The destroyed member's entry stays in the group's list, so the condition has to look for
  // living members and not at the size of the list.
  engine::destroy(&first[0]->object());
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_IsBoss));

  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_MiddleBoss));
  EXPECT_TRUE(controller.MiddleBoss_OK());
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Boss));
  EXPECT_TRUE(controller.Boss_OK());
  EXPECT_FALSE(RunGroup(&ZRAIEntity::Func_IsMove));
  EXPECT_FALSE(RunGroup(&ZRAIEntity::Func_IsAttack));
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Attack_In_Order));
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_IsMiddleBoss));
  // The play page's answers; without a page they are false.
  EXPECT_FALSE(RunGroup(&ZRAIEntity::Func_Boss_OK));
  ZRGroupAI::g_kServices.Boss_OK = [] { return true; };
  ZRGroupAI::g_kServices.MiddleBoss_OK = [] { return true; };
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Boss_OK));
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_MiddleBoss_OK));
}

TEST_F(Group, RearrangeIsReadyAfterOneSecond) {
  std::vector<Flyer*> a = Fill(0, 3);
  std::vector<Flyer*> d = Fill(3, 1);
  EXPECT_FALSE(RunGroup(&ZRAIEntity::Func_Batch_TRUE));
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Batch_FALSE));
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Rearrange));
  // One second is 60 frames here; three more are allowed for starting and ending the node.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 63);
  EXPECT_TRUE(controller.m_bBatch);
  EXPECT_EQ(controller.m_MoveCount, 0);
  const Vec3 p = slots[0]->transform().position();
  // Three members stand at x offsets -6, 0 and 6, centred on the slot of their group.
  EXPECT_EQ(a[0]->GetPosition(), (Vec3{p.x - 6, p.y, p.z}));
  EXPECT_EQ(a[2]->GetPosition(), (Vec3{p.x + 6, p.y, p.z}));
  EXPECT_EQ(d[0]->GetPosition(), slots[3]->transform().position());
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Batch_TRUE));

  // A member destroyed on its way is not waited for.
  controller.m_bBatch = false;
  a[0]->SetPos({0, 0, 0});
  controller.Rearrange();
  // Ten frames put the member in the middle of its move when it is destroyed. The formation must
  // still become ready once the rest of the second has passed.
  h.step(10);
  engine::destroy(&a[0]->object());
  h.stepSeconds(1.0f);
  EXPECT_TRUE(controller.IsReady());
}

TEST_F(Group, MissingSlotSkipsItsGroup) {
  std::vector<Flyer*> last = Fill(3, 2);
  std::vector<Flyer*> first = Fill(0, 1);
  engine::destroy(slots[3].get());
  h.step();
  // The node still succeeds without its slot. It logs a warning that names the slot, and the group
  // stays where it was.
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_4_Group_Move));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "MobBatch_4"), 1);
  EXPECT_TRUE(RunGroup(&ZRAIEntity::Func_Rearrange));
  EXPECT_EQ(last[0]->GetPosition(), (Vec3{0, 1000, 0}));
  EXPECT_EQ(first[0]->GetPosition(), slots[0]->transform().position());
}

TEST_F(Group, NodesWithoutAControllerEndAtOnce) {
  struct Case {
    ZRAIEntity::Node node;
    bool result;  // with a result of true before the node
  };
  // The result is set to true beforehand, so true here means that the node left it alone and false
  // that it cleared it. Both batch conditions clear it, so without a controller neither branch of
  // a script is taken.
  const Case cases[] = {
      {&ZRAIEntity::Func_Batch_TRUE, false}, {&ZRAIEntity::Func_Batch_FALSE, false}, {&ZRAIEntity::Func_Rearrange, true},
      {&ZRAIEntity::Func_IsWait, true},      {&ZRAIEntity::Func_GetAttackState, true}, {&ZRAIEntity::Func_1_Group_Move, true},
      {&ZRAIEntity::Func_IsBoss, true},      {&ZRAIEntity::Func_Boss, true},
  };
  for (const Case& c : cases) {
    ai.m_bResult = true;
    EXPECT_EQ(Run(c.node), c.result);
    // Zero frames means that the node ended in the call that started it, without waiting for the
    // next frame.
    EXPECT_EQ(frames, 0);
  }
}

TEST_F(Group, LabelsReachTheGroupNodes) {
  // Scripts name their nodes by text, so a label that FindNode does not know could not be run from
  // a script.
  for (const char* name : {"Func_Batch_TRUE", "Func_Rearrange", "Func_IsWait", "Func_4_Group_Move", "Func_Boss_OK"}) {
    EXPECT_NE(ZRAIEntity::FindNode(name), nullptr) << name;
  }
}

}  // namespace
