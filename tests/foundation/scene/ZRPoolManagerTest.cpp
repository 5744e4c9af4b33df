/*
 * Exercises the object pools of a resource manager and a pool manager that hang under one parent,
 * as requests fill a pool, reuse its objects and let their lifetimes run out. A pool is found by
 * the requested name and hands out its oldest object once it is full. The size cap and the device
 * state are globals, so Create() must run after the state is set, and the fixture restores both
 * afterwards.
 */
#include "foundation/scene/ZRPoolManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/media/ZRPlaySound.hpp"
#include "foundation/scene/Pool_Lifetime.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using SType = ZRPoolManager::SType;

// The members build the scene in declaration order: the harness first, then the parent, the two
// holders and the pool manager. The constructor adds the templates that the tests request.
struct Pools : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes}}};
  Ref<SceneObject> managers = SceneObject::create("Managers");
  Ref<SceneObject> resHolder = SceneObject::create("ZRResourceManager", managers.get());
  Ref<SceneObject> poolHolder = SceneObject::create("ZRPoolManager", managers.get());
  ZRPoolManager& pools = poolHolder->addComponent<ZRPoolManager>();

  Pools() {
    h.content.writeText("EffectSound/boom.sound.json", R"({"length": 0.2})");
    ZRGlobal::g_bEditmode = true;  // no face downloads in these tests
    resHolder->addComponent<ZRResourceManager>().Create();
    ZRGlobal::g_bEditmode = false;
    for (const char* path : {"Missile/Rocket", "Templates/Crate"}) {
      // The object is named after the part behind the slash, so "Missile/Rocket" gives "Rocket".
      // Once the template is taken, the prototype is destroyed and just the template is left to
      // copy from.
      Ref<SceneObject> proto = SceneObject::create(std::string(path).substr(std::string(path).find('/') + 1));
      h.rt.resources().add(path, engine::Template::fromObject(*proto));
      engine::destroy(proto.get());
    }
  }
  // These globals outlive the harness; a cap of 10 left behind would change the pool sizes in
  // later tests.
  ~Pools() override {
    ZRGlobal::g_bSoundOn = false;
    ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
    ZRPoolManager::_MaxCount = 50;
  }

  // Create() turns the device state into the cap, so the state has to be set first.
  void Device(ZRGlobal::SYSTEMSTATE s) {
    ZRGlobal::g_SystemState = s;
    pools.Create();
  }
};

// With a cap of 10, the first 11 requests make new objects and the other 49 reuse them in order.
// The three spellings find the same template but open separate pools, so each case starts with an
// empty one.
TEST_F(Pools, APoolGrowsToOneOverTheDeviceCapThenRotatesOldestFirstEvenWhileBusy) {
  struct Case { ZRGlobal::SYSTEMSTATE state; int cap; const char* name; };
  for (const Case& k : {Case{ZRGlobal::SYSTEMSTATE::BEST, 50, "Rocket"}, Case{ZRGlobal::SYSTEMSTATE::GOOD, 20, "rocket"},
                        Case{ZRGlobal::SYSTEMSTATE::BAD, 10, "ROCKET"}}) {
    SCOPED_TRACE(k.cap);
    Device(k.state);
    EXPECT_EQ(ZRPoolManager::_MaxCount, k.cap);
    std::vector<SceneObject*> handed;
    for (int i = 0; i < 60; ++i) handed.push_back(pools.GetMissile(k.name, 3.0f));
    EXPECT_EQ(std::set<SceneObject*>(handed.begin(), handed.end()).size(), static_cast<std::size_t>(k.cap + 1));
    EXPECT_EQ(pools.m_Pool.at(k.name)->m_List.size(), static_cast<std::size_t>(k.cap + 1));
    // Request cap + 2 takes the first object back while it is still flying.
    EXPECT_EQ(handed[static_cast<std::size_t>(k.cap + 1)], handed[0]);
    EXPECT_TRUE(handed[0]->activeSelf());
    EXPECT_EQ(handed[0]->parent(), poolHolder.get());
  }
}

// The oldest object is reused even when all are idle, so the order of requests decides and not
// which object is free. Clear() switches objects off without resetting that order: handed[1]
// follows handed[0].
TEST_F(Pools, AFullIdlePoolStillHandsOutItsOldestAndClearKeepsTheRotation) {
  Device(ZRGlobal::SYSTEMSTATE::BAD);
  std::vector<SceneObject*> handed;
  for (int i = 0; i < 11; ++i) handed.push_back(pools.GetMissile("Rocket", 0.5f));
  h.stepSeconds(0.6f);
  for (SceneObject* o : handed) EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(pools.GetMissile("Rocket", 0.5f), handed[0]);
  EXPECT_EQ(pools.m_Pool.at("Rocket")->m_List.size(), 11u);

  pools.Clear();
  for (SceneObject* o : handed) EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(pools.GetMissile("Rocket", 0.5f), handed[1]);
  // One name is one pool: a particle request of a missile's name draws from the missile pool.
  EXPECT_EQ(pools.GetParticle("Rocket", 0.5f), handed[2]);
  // The first request fixed the type of the pool, and the particle request did not change it.
  EXPECT_EQ(pools.m_Pool.at("Rocket")->m_sType, SType::MISSILE);
  EXPECT_EQ(pools.m_Pool.size(), 1u);
}

TEST_F(Pools, ALifetimeOfZeroStillShowsTheObjectForAFrameAndPlaysItsSound) {
  // A missile whose template carries a sound, heard by the main camera.
  ZRGlobal::g_bSoundOn = true;
  Ref<SceneObject> cam = SceneObject::create("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>();
  // The sound file is set before the template is taken, so each copy made from it carries the
  // sound.
  Ref<SceneObject> proto = SceneObject::create("Loud");
  proto->addComponent<ZRPlaySound>().m_szFile = "boom";
  h.rt.resources().add("Missile/Loud", engine::Template::fromObject(*proto));
  engine::destroy(proto.get());
  // Counts the shots of this one clip; some events may have no clip, hence the test before reading
  // the name.
  const auto shots = [this] {
    int n = 0;
    for (const engine::audio::PlayEvent& e : h.rt.audio().recording()->events()) {
      if (e.kind == engine::audio::PlayEvent::Kind::OneShot && e.clip && e.clip->name == "boom") ++n;
    }
    return n;
  };

  SceneObject* o = pools.GetMissile("Loud", 0.0f);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(shots(), 0);  // the sound waits one frame
  h.step();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(shots(), 1);
  // Two more frames are enough to retire the object, and the sound must not have played again by
  // then.
  h.step(2);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(shots(), 1);
}

TEST_F(Pools, DestroyedPooledObjectsAreReplacedNeverHandedOut) {
  Device(ZRGlobal::SYSTEMSTATE::BAD);
  Ref<SceneObject> dock = SceneObject::create("Dock");
  std::vector<Ref<SceneObject>> handed;
  for (int i = 0; i < 11; ++i) handed.push_back(pools.GetObject("Crate", 5.0f, dock.get()));
  EXPECT_EQ(handed[0]->parent(), dock.get());

  // One object destroyed from outside: the pool makes a new one and then rotates as before.
  engine::destroy(handed[3].get());
  SceneObject* fresh = pools.GetObject("Crate", 5.0f, nullptr);
  ASSERT_NE(fresh, nullptr);
  for (const Ref<SceneObject>& r : handed) EXPECT_NE(r.get(), fresh);
  EXPECT_EQ(pools.m_Pool.at("Crate")->m_List.size(), 11u);
  EXPECT_EQ(pools.GetObject("Crate", 5.0f, nullptr), handed[0].get());

  // The whole parent goes, taking every pooled object with it.
  engine::destroy(dock.get());
  SceneObject* again = pools.GetObject("Crate", 5.0f, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isDestroyed());
  // The list holds just the new object. The ones requested with a null parent went down with the
  // dock too, so they had been placed under the parent given in the first request.
  EXPECT_EQ(pools.m_Pool.at("Crate")->m_List.size(), 1u);
  // Its lifetime ends under the pool manager, since the pool's parent is gone.
  h.stepSeconds(5.1f);
  EXPECT_EQ(again->parent(), poolHolder.get());
  EXPECT_FALSE(again->activeSelf());
}

TEST_F(Pools, MissingTemplatesAndEmptyNamesGiveNothing) {
  EXPECT_EQ(pools.GetMissile("", 1.0f), nullptr);
  EXPECT_EQ(pools.GetLajer("Nothing", 1.0f), nullptr);
  EXPECT_EQ(pools.GetObject("Nothing", 1.0f, nullptr), nullptr);
  // The failed requests still opened a pool under this name; it stays empty, and asking again
  // gives nothing as before.
  EXPECT_TRUE(pools.m_Pool.at("Nothing")->m_List.empty());
  h.expectErrors(1);  // a missing particle is an error line
  EXPECT_EQ(pools.GetParticle(engine::Vec3{1, 2, 3}, "Nothing2", 1.0f), nullptr);
}

}  // namespace
