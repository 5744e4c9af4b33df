#pragma once
// Test fixture for the behaviour-script nodes: a game root with the profile, map, ownership and
// structure managers, a small face, the player's ship, a computer unit with hit points and its
// interpreter, and helpers that run one node to its end on the stepped 60 fps clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRUserBuildManager.hpp"

namespace aitest {

using engine::SceneObject;
using engine::Vec3;

// A flying object: what IsDrone answers true for.
class Flyer : public ZRObject {
 public:
  bool IsDrone() override { return true; }
};

// A unit that records what it was asked to fire.
class Gunner : public ZRObject {
 public:
  struct Bomb {
    Vec3 cell;
    int blocks;
    std::string projectile;
  };
  bool IsDrone() override { return true; }
  void AIShoot(bool /*bDetected*/, ZRObject* kTarget) override { m_kShots.push_back(kTarget); }
  void AIShootPos(bool /*bDetected*/, const Vec3& vPos) override { m_kCells.push_back(vPos); }
  void BombShoot(const Vec3& vTarget, int nBlockCount, const std::string& szBomb) override {
    m_kBombs.push_back({vTarget, nBlockCount, szBomb});
  }
  std::vector<ZRObject*> m_kShots;
  std::vector<Vec3> m_kCells;
  std::vector<Bomb> m_kBombs;
};

class Nodes : public ::testing::Test {
 protected:
  Nodes() {
    map.m_kSelectMap = &face;
    face.CreateMap(1, 128);
    Arm(*unitObject, unit);
    Arm(hero.object(), hero);
    unit.m_nID = 10000001;
    unit.NTeam = 1;
    hero.m_nID = 7;
    hero.NTeam = 7;
    profile.m_gHero = &hero;
    ai.m_gParent = &unit;
  }
  ~Nodes() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_bStopAI = false;
    ZRGlobal::g_bStopAIAttack = false;
    ZRAIEntity::g_kServices = {};
    ZRAIOwnerManager::g_kServices = {};
  }

  // Hit points, so that positions can be set and the walk runs.
  static void Arm(SceneObject& o, ZRObject& object) {
    ZRPower& power = o.addComponent<ZRPower>();
    power.m_nHp = 100;
    power.SetHP(100);
    object.KPower(&power);
  }

  // A T with hit points on a new object under the game root, at vPos, of team nTeam.
  template <class T>
  T& Make(const std::string& name, const Vec3& vPos, int nTeam, int nID = 0) {
    SceneObject* o = SceneObject::create(name, root.get()).get();
    T& t = o->addComponent<T>();
    Arm(*o, t);
    t.m_nID = nID;
    t.NTeam = nTeam;
    t.SetPos(vPos);
    return t;
  }

  // Starts the node and steps until it ends; its result.
  bool Run(ZRAIEntity::Node node, int maxFrames = 3000) {
    frames = 0;
    const engine::RoutineHandle run = ai.startRoutine((ai.*node)(), "Node");
    while (run.running() && frames < maxFrames) {
      h.step();
      ++frames;
    }
    EXPECT_FALSE(run.running());
    return ai.m_bResult;
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRUserBuildManager& builds =
      SceneObject::create("ZRUserBuildManager", root.get())->addComponent<ZRUserBuildManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRHero& hero = SceneObject::create("Hero", root.get())->addComponent<ZRHero>();
  SceneObject* unitObject = SceneObject::create("Unit", root.get()).get();
  Gunner& unit = unitObject->addComponent<Gunner>();
  ZRAIEntity& ai = unitObject->addComponent<ZRAIEntity>();
  int frames = 0;  // frames the last Run took
};

}  // namespace aitest
