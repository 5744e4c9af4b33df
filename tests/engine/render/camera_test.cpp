/*
 * Checks how a camera maps world points to the viewport and screen and back to rays, how the main
 * camera is picked, and how cameras reach the backend and get their render targets. Each test
 * builds a RenderFixture before it creates scene objects, and the expected pixel numbers rest on a
 * 1280 by 720 screen. The projection tests call the camera directly, without a frame; the tests
 * that look at target pixels run f.h.step() first, because the backend clears and paints during
 * that step.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/render/screen.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "render_fixture.hpp"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using namespace engine::render;

// The tolerance is absolute and applies to each component, so a caller working in pixels passes a
// looser one: near 640 neighbouring floats are already about 6e-5 apart.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, PointStraightAheadMapsToTheViewportCentreAndTheCentreRayRunsForward) {
  RenderFixture f;
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
  };
  // At the identity a forgotten rotation or translation would go unnoticed, so the other poses
  // carry most of the weight.
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}, false},
      {"moved and turned", {3, -2, 7}, {20, 135, 10}, false},
      {"looking down", {0, 50, 0}, {90, 0, 0}, false},
      {"orthographic", {1, 2, 3}, {-30, 60, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto obj = SceneObject::create(c.name);
    obj->transform().setPosition(c.position);
    obj->transform().setEuler(c.euler);
    auto& cam = obj->addComponent<Camera>();
    cam.orthographic = c.orthographic;
    const Vec3 forward = obj->transform().forward();

    // A point this far along forward lands at the centre whatever the pose, and its z comes back
    // as the distance, 12.5, not as a depth scaled to 0..1.
    const float d = 12.5f;
    expectNear(cam.worldToViewportPoint(c.position + forward * d), {0.5f, 0.5f, d});
    expectNear(cam.worldToScreenPoint(c.position + forward * d), {640.0f, 360.0f, d}, 1e-2f);

    const engine::Ray ray = cam.viewportPointToRay({0.5f, 0.5f, 0});
    expectNear(ray.direction, forward);
    // Rays start on the near plane, not at the camera position.
    expectNear(ray.origin, c.position + forward * cam.nearClip);
    const engine::Ray fromScreen = cam.screenPointToRay({640, 360, 0});
    expectNear(fromScreen.direction, forward);
  }
}

TEST(Camera, ViewportFollowsTheFieldOfViewAndRoundTrips) {
  RenderFixture f;
  auto obj = SceneObject::create("cam");
  auto& cam = obj->addComponent<Camera>();
  cam.fieldOfView = 90.0f;  // tan(45) = 1: the top edge at distance z is y = z
  const float aspect = 1280.0f / 720.0f;
  EXPECT_FLOAT_EQ(cam.aspect(), aspect);
  // The half height at z = 10 is 10, so y = 10 is the top edge, viewport y = 1. The half width
  // there is 10 * aspect, which puts the next point in the lower left corner, (0, 0).
  expectNear(cam.worldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
  expectNear(cam.worldToViewportPoint({-10 * aspect, -10, 10}), {0.0f, 0.0f, 10});

  const Vec3 p{3, -1, 20};
  // The screen point keeps the distance in z; without it the way back could give only a ray, not a
  // point.
  expectNear(cam.screenToWorldPoint(cam.worldToScreenPoint(p)), p);
  // Off-centre perspective rays pass through the point they were aimed at.
  const engine::Ray ray = cam.screenPointToRay(cam.worldToScreenPoint(p));
  const Vec3 toPoint = (p - ray.origin).normalized();
  expectNear(ray.direction, toPoint);

  // Orthographic rays stay parallel to forward wherever they start.
  cam.orthographic = true;
  // This is half the height of the view, so y spans -4..4. Viewport x = 0.9 becomes 0.9 * 2 - 1 =
  // 0.8 of the half width, and y = 0.1 becomes -0.8 of the half height.
  cam.orthographicSize = 4;
  const engine::Ray side = cam.viewportPointToRay({0.9f, 0.1f, 0});
  expectNear(side.direction, {0, 0, 1});
  expectNear(side.origin, {0.8f * 4 * aspect, -0.8f * 4, cam.nearClip});

  // A half-width viewport halves the aspect and maps into its own pixels.
  cam.orthographic = false;
  // The rectangle is in fractions of the screen, here pixels 640 to 1280 across, so a point
  // straight ahead lands at 640 + 320 = 960.
  cam.viewport = engine::Rect(0.5f, 0, 0.5f, 1);
  EXPECT_FLOAT_EQ(cam.aspect(), 640.0f / 720.0f);
  EXPECT_NEAR(cam.worldToScreenPoint({0, 0, 5}).x, 960.0f, 1e-2f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraInCreationOrder) {
  RenderFixture f;
  EXPECT_EQ(Camera::main(), nullptr);
  auto untagged = SceneObject::create("plain");
  // Created first and enabled, but without the tag: it counts in all() and is never main.
  untagged->addComponent<Camera>();
  auto first = SceneObject::create("first");
  first->setTag("MainCamera");
  auto& a = first->addComponent<Camera>();
  auto second = SceneObject::create("second");
  second->setTag("MainCamera");
  auto& b = second->addComponent<Camera>();

  // Enable order differs from creation order: main still follows creation.
  a.setEnabled(false);
  a.setEnabled(true);
  EXPECT_EQ(Camera::main(), &a);
  EXPECT_EQ(Camera::all().size(), 3u);

  a.setEnabled(false);
  EXPECT_EQ(Camera::main(), &b);
  // With its object inactive, enabling the component again is not enough to make it main.
  first->setActive(false);
  a.setEnabled(true);
  EXPECT_EQ(Camera::main(), &b);
  // Only the untagged camera is still active, and it does not serve as a fallback.
  second->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, BackendSeesCamerasByDepthAndClearsTargets) {
  RenderFixture f;
  auto target = std::make_shared<RenderTarget>(4, 2);
  auto o1 = SceneObject::create("late");
  auto& late = o1->addComponent<Camera>();
  // The depths run against creation order, and the camera left at the default depth has to sort
  // between -1 and 5.
  late.depth = 5;
  auto o2 = SceneObject::create("early");
  auto& early = o2->addComponent<Camera>();
  early.depth = -1;
  early.target = target;
  early.clear = CameraClear::SolidColor;
  early.background = engine::Color(1, 0, 0, 1);
  auto o3 = SceneObject::create("keeps");
  auto& keeps = o3->addComponent<Camera>();
  keeps.target = target;
  // This camera draws into the same target after the early one. Clearing depth only leaves the red
  // there; a colour clear would turn it green.
  keeps.clear = CameraClear::DepthOnly;
  keeps.background = engine::Color(0, 1, 0, 1);
  int painted = 0;
  // The hook runs once per camera. The pixel written here survives only if the red clear of the
  // shared target came before it.
  f.backend().paintHook = [&](const Camera& c, RenderTarget* t) {
    if (&c == &keeps && t) t->cpuPixels()[0] = engine::Color32(1, 2, 3, 4);
    ++painted;
  };

  f.h.step();
  ASSERT_EQ(f.backend().lastCameras().size(), 3u);
  EXPECT_EQ(f.backend().lastCameras()[0], &early);
  EXPECT_EQ(f.backend().lastCameras()[1], &keeps);
  EXPECT_EQ(f.backend().lastCameras()[2], &late);
  EXPECT_EQ(painted, 3);
  EXPECT_EQ(target->pixel32(0, 0), engine::Color32(1, 2, 3, 4));
  EXPECT_EQ(target->pixel32(3, 1), engine::Color32(255, 0, 0, 255));
}

TEST(Camera, RegisteredFieldsReadFromJson) {
  RenderFixture f;
  auto obj = SceneObject::create("cam");
  // Made by type name, so the result is a base pointer; the cast further down is needed to read
  // the typed fields.
  auto* c = f.h.rt.registry().addComponent(*obj, "engine.render.Camera");
  ASSERT_NE(c, nullptr);
  const auto* info = f.h.rt.registry().classOf(*c);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->readField(*c, "fieldOfView", engine::Json(40.0)));
  // An enum field is read from the name of its value.
  EXPECT_TRUE(info->readField(*c, "clear", engine::Json("SolidColor")));
  auto* cam = dynamic_cast<Camera*>(c);
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
  EXPECT_EQ(cam->clear, CameraClear::SolidColor);
}

TEST(Camera, TargetSizeFromDataMakesItsOwnTargetOnEnableAndACopyMakesAnother) {
  RenderFixture f;
  struct Case {
    const char* size;
    int width, height;  // 0: the camera stays on the screen
  };
  // A width below one pixel, as in 0.4 by 10, gives no target, just as 0 by 0 does.
  const Case cases[] = {{"[64, 64]", 64, 64}, {"[32, 16]", 32, 16}, {"[0, 0]", 0, 0}, {"[0.4, 10]", 0, 0}};
  for (const Case& c : cases) {
    auto obj = SceneObject::create("cam");
    // Kept inactive so that the fields are read before the camera is first enabled, which is when
    // targetSize is used.
    obj->setActive(false);
    auto* component = f.h.rt.registry().addComponent(*obj, "engine.render.Camera");
    ASSERT_NE(component, nullptr);
    const auto* info = f.h.rt.registry().classOf(*component);
    ASSERT_TRUE(info->readField(*component, "targetSize", engine::Json::parse(c.size))) << c.size;
    ASSERT_TRUE(info->readField(*component, "clear", engine::Json("SolidColor")));
    auto& cam = *dynamic_cast<Camera*>(component);
    cam.background = engine::Color(0, 0, 1, 1);
    EXPECT_EQ(cam.target, nullptr) << c.size << ": made before the camera is enabled";
    obj->setActive(true);
    if (c.width == 0) {
      EXPECT_EQ(cam.target, nullptr) << c.size;
      continue;
    }
    ASSERT_NE(cam.target, nullptr) << c.size;
    EXPECT_EQ(cam.targetWidth(), c.width) << c.size;
    EXPECT_EQ(cam.targetHeight(), c.height) << c.size;
    f.h.step();
    // The last pixel, (63, 63) for the first case, shows that the clear reaches the full size.
    EXPECT_EQ(cam.target->pixel32(c.width - 1, c.height - 1), engine::Color32(0, 0, 255, 255)) << c.size;

    // Enabled again, it keeps its target; a copy renders into one of its own.
    const auto first = cam.target;
    cam.setEnabled(false);
    cam.setEnabled(true);
    EXPECT_EQ(cam.target, first) << c.size;
    auto copy = engine::instantiate(obj.get());
    const auto* copied = copy->getComponent<Camera>();
    ASSERT_NE(copied->target, nullptr) << c.size;
    EXPECT_NE(copied->target, first) << c.size;
    EXPECT_EQ(copied->targetWidth(), c.width) << c.size;
    EXPECT_EQ(copied->targetHeight(), c.height) << c.size;
  }
}

// A texture image bound to a camera shows the camera's target once it has one, its own texture
// before and without one.
TEST(Camera, ATextureImageBoundToACameraShowsItsTarget) {
  RenderFixture f;
  auto own = std::make_shared<engine::render::Texture>(2, 2);
  auto pic = SceneObject::create("pic");
  auto& image = pic->addComponent<engine::ui::TextureImage>();
  image.texture = own;
  EXPECT_EQ(image.shown(), own);
  auto obj = SceneObject::create("cam");
  obj->setActive(false);
  auto& cam = obj->addComponent<Camera>();
  cam.targetSize = {16, 8};
  image.camera = &cam;
  EXPECT_EQ(image.shown(), own) << "no target before the camera is enabled";
  obj->setActive(true);
  ASSERT_NE(cam.target, nullptr);
  EXPECT_EQ(image.shown(), cam.target);
  // Nothing resets image.camera by hand, so shown() itself has to stop using the camera once it is
  // destroyed.
  engine::destroyNow(&cam);
  EXPECT_EQ(image.shown(), own) << "the camera is destroyed";
}

}  // namespace
