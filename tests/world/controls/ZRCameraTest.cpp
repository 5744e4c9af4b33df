/*
 * Checks the ship's chase camera, the follow camera and the lobby's camera path by placing
 * objects, stepping frames and comparing the camera with a position worked out in the test. The
 * expected smoothing is exponential in the frame time, which is what makes the path independent of
 * the frame rate. A static stop flag and a stored preference carry over between tests, so the
 * fixture clears the preference on entry and sets the flag back on exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/world/WorldFixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/controls/ZRCamera.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Supplies the tagged main camera. The resume point is removed first, since a value stored by an
// earlier test would change where a lobby path starts.
struct Cameras : worldtest::World {
  Cameras() {
    cam = SceneObject::create("Main");
    cam->setTag("MainCamera");
    cam->addComponent<engine::render::Camera>();
    engine::Runtime::current().preferences().remove(CameraMoving::kPrefKey);
  }
  ~Cameras() override { ZRGlobal::g_bStopHeroCamera = true; }
  Ref<SceneObject> cam;
};

TEST_F(Cameras, ChaseCameraTrailsFreelyInsideTwelveUnits) {
  ZRGlobal::g_bStopHeroCamera = false;
  ZRCamera& c = Make<ZRCamera>("Ship");
  c.m_gCamPos = SceneObject::create("Anchor");
  h.step();
  // With no time passed both distances would expect an unmoved camera, and the check would prove
  // nothing.
  ASSERT_GT(engine::Time::delta(), 0.0f);
  for (float d : {11.9f, 12.0f}) {
    cam->transform().setPosition({0, 0, -d});
    c.CheckDist();
    const float dt = engine::Time::delta();
    // The anchor is at the origin. At 11.9 the camera stays; from 12 on it closes a share 1 -
    // e^(-10 dt) of the distance. With a dt of 1/60 s that share is about 0.154, taking z from -12
    // to about -10.16.
    EXPECT_NEAR(cam->transform().position().z, d < 12.0f ? -d : -d + d * (1.0f - std::exp(-dt * 10.0f)), 1e-4f) << d;
  }
}

TEST_F(Cameras, ChaseCameraHoldsWhileStopped) {
  ZRGlobal::g_bStopHeroCamera = true;
  ZRCamera& c = Make<ZRCamera>("Ship");
  // The anchor is 30 away, beyond the free range, and the look target is off to the side, so a
  // running camera would both move and turn.
  c.m_gCamPos = SceneObject::create("Anchor");
  c.m_gLookAt = SceneObject::create("Look");
  c.m_gLookAt->transform().setPosition({50, 0, 0});
  cam->transform().setPosition({0, 0, -30});
  h.step(5);
  EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -30}));
  EXPECT_EQ(cam->transform().forward().z, 1.0f);
}

TEST_F(Cameras, FollowBaseHeightIsAbsolute) {
  ZRHeroManager& profile = Make<ZRHeroManager>("Profile");
  ZRObject& ship = Make<ZRObject>("Ship");
  profile.m_gHero = &ship;
  ZRCamManger& follow = Make<ZRCamManger>("Follow");
  follow.m_gMain = cam;
  follow.m_followSpeed = 1000.0f;  // the camera closes all but e^-16 of the way: it sits at the goal
  for (float y : {20.0f, 80.0f}) {
    ship.transform().setPosition({10, y, 10});
    h.step();
    // The base lies 3 behind the ship but at height 4 whatever the ship's height, and the goal is
    // 10 from it towards the ship. For y 20 the offset is (0, 16, 3), about 16.28 long, so the
    // goal is near (10, 13.83, 8.84).
    const Vec3 base{10, 4, 7};
    const Vec3 goal = base + (Vec3{10, y, 10} - base).normalized() * 10.0f;
    EXPECT_NEAR(Vec3::distance(cam->transform().position(), goal), 0.0f, 1e-3f) << y;
  }
}

// A long frame must not let the chase camera jump to its goal or past it: at 5 and at 60 frames a
// second it takes the same path to a still ship and ends turned the same way.
TEST_F(Cameras, FollowTakesTheSamePathAtFiveAndSixtyFramesASecond) {
  ZRHeroManager& profile = Make<ZRHeroManager>("Profile");
  ZRObject& ship = Make<ZRObject>("Ship");
  profile.m_gHero = &ship;
  const Vec3 at{100, 30, 100};
  ship.transform().setPosition(at);
  ZRCamManger& follow = Make<ZRCamManger>("Follow");
  follow.m_gMain = cam;
  h.step();
  const Vec3 base{100, 4, 97};
  const Vec3 goal = base + (at - base).normalized() * 10.0f;
  const Vec3 start{0, 60, 0};

  struct Flight {
    std::vector<Vec3> where;  // every 0.2 s
    Vec3 facing;
  };
  auto fly = [&](int fps) {
    // Both flights begin from the same position and rotation, or their paths could not be
    // compared.
    cam->transform().setPosition(start);
    cam->transform().setRotation(engine::Quat::identity());
    Flight f;
    float last = Vec3::distance(start, goal);
    for (int frame = 1; frame <= 3 * fps; ++frame) {
      h.rt.step(1.0f / static_cast<float>(fps));
      const Vec3 p = cam->transform().position();
      EXPECT_LE(Vec3::distance(p, goal), last + 1e-3f) << fps << " fps, frame " << frame;
      // The way left to go must not point back towards the start, which would mean the camera had
      // overshot.
      EXPECT_GE(Vec3::dot(goal - p, goal - start), 0.0f) << fps << " fps, frame " << frame << ": past the goal";
      last = Vec3::distance(p, goal);
      // Every frame at 5 fps and every twelfth at 60, so both flights give 15 samples at matching
      // times.
      if (frame % (fps / 5) == 0) f.where.push_back(p);
    }
    f.facing = cam->transform().forward();
    return f;
  };
  const Flight slow = fly(5);
  const Flight fast = fly(60);
  ASSERT_EQ(slow.where.size(), fast.where.size());
  for (std::size_t i = 0; i < slow.where.size(); ++i) {
    EXPECT_LT(Vec3::distance(slow.where[i], fast.where[i]), 0.1f) << "after " << 0.2 * static_cast<double>(i + 1) << " s";
  }
  EXPECT_LT(Vec3::distance(slow.where.back(), goal), 1e-2f);
  EXPECT_LT(Vec3::angle(slow.facing, fast.facing), 2.0f);
  // Three seconds at a turn rate of 1 leave about e^-3 of the turn to make.
  const Vec3 look = (at - goal).normalized();
  const float turn = Vec3::angle(Vec3::forward(), look);
  // e^-3 is about 0.05, so a tenth of the turn leaves some room.
  for (const Vec3& facing : {slow.facing, fast.facing}) EXPECT_LT(Vec3::angle(facing, look), turn * 0.1f);
}

struct Lobby : Cameras {
  // Lays the points 100 apart along x and steps one frame, so the returned component has already
  // started. It stays inactive until path and camera are set, because its start needs them.
  CameraMoving& Path(int points) {
    path = SceneObject::create("Path");
    for (int i = 0; i < points; ++i) {
      Ref<SceneObject> p = SceneObject::create("P" + std::to_string(i), path.get());
      p->transform().setPosition({static_cast<float>(i) * 100.0f, 0, 0});
    }
    engine::Ref<SceneObject> o = SceneObject::create("Lobby");
    o->setActive(false);
    CameraMoving& m = o->addComponent<CameraMoving>();
    m.m_tCamPath = path;
    m.m_Camera = cam;
    o->setActive(true);
    h.step();
    return m;
  }
  Ref<SceneObject> path;
};

TEST_F(Lobby, ResumePointComesFromThePreference) {
  auto& prefs = engine::Runtime::current().preferences();
  struct Case {
    bool stored;
    int value;
    int first;
  };
  // A stored index is used only if the path has that point: 4 is kept, while 10, one past the last
  // of ten, and -3 both fall back to 0, as does a missing value.
  for (const Case c : {Case{false, 0, 0}, Case{true, 4, 4}, Case{true, 10, 0}, Case{true, -3, 0}}) {
    if (c.stored) {
      prefs.setInt(CameraMoving::kPrefKey, c.value);
    } else {
      prefs.remove(CameraMoving::kPrefKey);
    }
    CameraMoving& m = Path(10);
    EXPECT_EQ(m.m_nCount, c.first) << c.value;
    m.Begin();
    EXPECT_EQ(m.GetPos(), path->child(c.first)->transform().position()) << c.value;
    // The camera heads for the following point, and the index wraps at the end of the path.
    EXPECT_EQ(m.m_vEnd, path->child((c.first + 1) % 10)->transform().position()) << c.value;
    // Begin already stores the point after the first one, so a later visit resumes there.
    EXPECT_EQ(prefs.getInt(CameraMoving::kPrefKey), c.first + 1);
    // Path and mover are both removed before the next case builds its own.
    engine::destroy(&m.object());
    engine::destroy(path.get());
    h.step();
  }
}

}  // namespace
