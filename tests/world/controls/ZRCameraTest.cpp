#include <gtest/gtest.h>

#include <string>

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
  ASSERT_GT(engine::Time::delta(), 0.0f);
  for (float d : {11.9f, 12.0f}) {
    cam->transform().setPosition({0, 0, -d});
    c.CheckDist();
    const float dt = engine::Time::delta();
    EXPECT_NEAR(cam->transform().position().z, d < 12.0f ? -d : -d + d * dt * 10.0f, 1e-4f) << d;
  }
}

TEST_F(Cameras, ChaseCameraHoldsWhileStopped) {
  ZRGlobal::g_bStopHeroCamera = true;
  ZRCamera& c = Make<ZRCamera>("Ship");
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
  follow.m_followSpeed = 1000.0f;  // lerp factor clamps to 1: the camera sits at the goal
  for (float y : {20.0f, 80.0f}) {
    ship.transform().setPosition({10, y, 10});
    h.step();
    const Vec3 base{10, 4, 7};
    const Vec3 goal = base + (Vec3{10, y, 10} - base).normalized() * 10.0f;
    EXPECT_NEAR(Vec3::distance(cam->transform().position(), goal), 0.0f, 1e-3f) << y;
  }
}

struct Lobby : Cameras {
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
    EXPECT_EQ(m.m_vEnd, path->child((c.first + 1) % 10)->transform().position()) << c.value;
    EXPECT_EQ(prefs.getInt(CameraMoving::kPrefKey), c.first + 1);
    engine::destroy(&m.object());
    engine::destroy(path.get());
    h.step();
  }
}

}  // namespace
