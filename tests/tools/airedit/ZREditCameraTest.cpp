#include "tools/airedit/ZREditCamera.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_types.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "tools/register_types.hpp"
#include "ui/widgets/ZRInput.hpp"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// An angle in degrees as -180..180.
float Signed(float a) { return a > 180.0f ? a - 360.0f : a; }

template <class CAM>
struct Rig {
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  engine::SceneObject* gCam = nullptr;
  CAM* kCam = nullptr;

  Rig() {
    gCam = engine::SceneObject::create("Camera").get();
    gCam->setTag("MainCamera");
    gCam->addComponent<engine::render::Camera>();
    kCam = &gCam->addComponent<CAM>();
    Mouse(640, 360);
    h.step();  // the first frame takes the pointer as it stands
  }
  engine::input::InputInjector& In() { return h.rt.input().injector(); }
  void Mouse(float x, float y) { In().mouseMove({x, y}); }
  engine::Transform& T() { return gCam->transform(); }
  // The right button pressed in one frame, the pointer moved by dx in the next.
  float YawAfterDrag(float dx) {
    In().mouseDown(1);
    h.step();
    Mouse(640 + dx, 360);
    h.step();
    return Signed(T().euler().y);
  }
};

TEST(ZREditCamera, TurnsByThePowerOfTheMovement) {
  // 75 degrees per second times the power: 1 for a 400-pixel jump, 0.625 for 100 pixels.
  const std::pair<float, float> cases[] = {{400.0f, 1.0f}, {100.0f, 0.625f}, {-100.0f, -0.625f}};
  for (const auto& [dx, power] : cases) {
    Rig<ZREditCamera> rig;
    EXPECT_NEAR(rig.YawAfterDrag(dx), 75.0f * kDt * power, 1e-3f) << dx;
    EXPECT_NEAR(Signed(rig.T().euler().x), 0.0f, 1e-3f);
  }
}

TEST(ZREditCamera, AStillMouseAndAPressWithAMoveTurnNothing) {
  Rig<ZREditCamera> rig;
  // The press and a move in one frame: only the drag starts.
  rig.In().mouseDown(1);
  rig.Mouse(900, 360);
  rig.h.step();
  EXPECT_TRUE(rig.kCam->m_bDrag);
  EXPECT_NEAR(Signed(rig.T().euler().y), 0.0f, 1e-4f);
  // Held, the pointer standing: power 0.5 but no direction.
  rig.h.step(5);
  EXPECT_NEAR(Signed(rig.T().euler().y), 0.0f, 1e-4f);
  // Released in the frame it moves: no turn either.
  rig.In().mouseUp(1);
  rig.Mouse(500, 360);
  rig.h.step();
  EXPECT_FALSE(rig.kCam->m_bDrag);
  EXPECT_NEAR(Signed(rig.T().euler().y), 0.0f, 1e-4f);
}

TEST(ZREditCamera, KeysMoveOverTheGroundUnlessTheConsoleHasFocus) {
  Rig<ZREditCamera> rig;
  auto& console = engine::SceneObject::create("Console")->addComponent<engine::ui::kit2::TextInput>();
  rig.kCam->m_kInput = &console;
  rig.In().keyDown(engine::input::Key::W);
  console.focus();
  rig.h.step(3);
  EXPECT_NEAR(rig.T().position().z, 0.0f, 1e-5f);
  console.blur();
  rig.h.step();
  EXPECT_NEAR(rig.T().position().z, 10.0f * kDt, 1e-4f);
  // Another field of the game's own kind blocks it too.
  auto& other = engine::SceneObject::create("Chat")->addComponent<ZRInput>();
  other.focus();
  rig.h.step(3);
  EXPECT_NEAR(rig.T().position().z, 10.0f * kDt, 1e-4f);
}

TEST(ZREditCamera, LookingStraightDownForwardBarelyMoves) {
  Rig<ZREditCamera> rig;
  rig.T().setEuler({89.9f, 0.0f, 0.0f});
  rig.In().keyDown(engine::input::Key::W);
  rig.h.step(60);
  const Vec3 p = rig.T().position();
  EXPECT_LT((Vec3{p.x, 0, p.z}.magnitude()), 0.05f);  // a level camera goes 10 units
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  rig.In().keyUp(engine::input::Key::W);
  rig.T().setEuler({0.0f, 0.0f, 0.0f});
  rig.In().keyDown(engine::input::Key::D);
  rig.h.step(60);
  EXPECT_NEAR(rig.T().position().x, 10.0f, 0.01f);
}

TEST(ZREditCamera, TheWheelStepsForward) {
  Rig<ZREditCamera> rig;
  rig.In().wheel(2.0f);
  rig.h.step();
  EXPECT_NEAR(rig.T().position().z, 3.0f, 1e-4f);
}

TEST(ZRHeroEditCamera, PowerGrowsWithTheDistanceAndAnyFieldBlocksIt) {
  Rig<ZRHeroEditCamera> rig;
  rig.kCam->m_fPowerDelta = 0.1f;
  // 20 pixels times 0.1 times 0.5: power 1.
  EXPECT_NEAR(rig.YawAfterDrag(20.0f), 75.0f * kDt, 1e-3f);
  auto& field = engine::SceneObject::create("Field")->addComponent<engine::ui::kit2::TextInput>();
  field.focus();
  rig.Mouse(900, 360);
  rig.h.step();
  EXPECT_NEAR(rig.T().euler().y, 75.0f * kDt, 1e-3f);
}

TEST(ZREditCamera, BothCamerasAreToolTypesWhoseSpeedsTheSceneSets) {
  engine::TypeRegistry tool;
  tools::registerTypes(tool);
  for (const char* name : {"ZREditCamera", "ZRHeroEditCamera"}) {
    const engine::ClassInfo* info = tool.find(name);
    ASSERT_NE(info, nullptr) << name;
    for (const char* field :
         {"m_fSpeed", "m_fWheeSpeed", "m_fKeySpeed", "m_fDagSpeedup", "m_fDagSpeedright", "m_fPowerDelta", "m_kCamera"})
      EXPECT_NE(info->findField(field), nullptr) << name << "." << field;
  }
  EXPECT_NE(tool.find("ZREditCamera")->findField("m_kInput"), nullptr);
  EXPECT_EQ(tool.find("ZRHeroEditCamera")->findField("m_kInput"), nullptr);
  engine::TypeRegistry game;
  app::registerGameTypes(game);
  EXPECT_EQ(game.find("ZREditCamera"), nullptr);

  // A speed read from scene data acts.
  Rig<ZREditCamera> rig;
  ASSERT_TRUE(tool.find("ZREditCamera")->readField(*rig.kCam, "m_fKeySpeed", engine::Json(30.0)));
  rig.In().keyDown(engine::input::Key::UpArrow);
  rig.h.step();
  EXPECT_NEAR(rig.T().position().z, 30.0f * kDt, 1e-4f);
}

}  // namespace
