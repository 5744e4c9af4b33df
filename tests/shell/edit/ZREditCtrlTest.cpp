// The ship editor's touch controls: the tap pick in the ship's frame, the 0.2 s line between a tap
// and a drag, the pitch limits of a drag, pinch and wheel zoom; and the fading trigger volume.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "blockworld/register_types.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/EditCameras.hpp"
#include "shell/edit/ZREditCtrl.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The editor page with a ship turned a quarter about y, an edit camera at z = -10 looking along
// +z at the screen's middle, a rig at (0, 0, -10) and the controls, all on 0.01 s frames with one
// fixed step each.
class EditCtrl : public ::testing::Test {
 protected:
  static constexpr Vec2 kMiddle{640.0f, 360.0f};

  EditCtrl() {
    engine::Time::setFixedDelta(0.01f);
    page = SceneObject::create("GameEdit");
    edit = &page->addComponent<GameEdit>();
    Ref<SceneObject> shipObj = SceneObject::create("Ship");
    shipObj->transform().setEuler({0.0f, 90.0f, 0.0f});
    ship = &shipObj->addComponent<ZRAirObject>();
    ship->m_vCenter = {0.5f, 2.0f, 0.5f};
    edit->m_kAirObject = Ref<ZRAirObject>(ship);  // aim point: the ship's position, the origin
    Ref<SceneObject> camObj = SceneObject::create("EditCam");
    camObj->transform().setPosition({0.0f, 0.0f, -10.0f});
    camera = &camObj->addComponent<engine::render::Camera>();
    rig = SceneObject::create("Rig");
    rig->transform().setPosition({0.0f, 0.0f, -10.0f});
    ctrl = &SceneObject::create("EditCtrl")->addComponent<ZREditCtrl>();
    ctrl->m_kCamera = Ref<engine::render::Camera>(camera);
    ctrl->m_gActor = rig;
    Inject().mouseMove(kMiddle);
    h.step();
  }

  engine::input::InputInjector& Inject() { return h.rt.input().injector(); }

  // A unit box on the edit layer (or another layer) under the ship at world position p.
  Ref<SceneObject> Box(const std::string& name, const Vec3& p, int layer = ZREditCtrl::kEditLayer) {
    Ref<SceneObject> box = SceneObject::create(name, &ship->object());
    box->setLayer(layer);
    box->transform().setPosition(p);
    box->addComponent<engine::physics::BoxShape>();
    return box;
  }

  // A press at the middle held for `frames` frames while the pointer moves `dx`, `dy` pixels a
  // frame, then released. Answers the rig's yaw and pitch after the release.
  Vec3 Hold(int frames, float dx, float dy) {
    ctrl->OnNGMouseDown();
    Vec2 p = kMiddle;
    for (int i = 0; i < frames; ++i) {
      p = {p.x + dx, p.y + dy};
      Inject().mouseMove(p);
      h.step();
    }
    ctrl->OnNGMouseUp();
    return rig->transform().euler();
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes},
                           0.01f}};
  Ref<SceneObject> page;
  GameEdit* edit = nullptr;
  ZRAirObject* ship = nullptr;
  engine::render::Camera* camera = nullptr;
  Ref<SceneObject> rig;
  ZREditCtrl* ctrl = nullptr;
};

// The cell comes from the first three name parts; the normal of the near face (-z in the world)
// is +x in the frame of the ship turned 90 degrees about y. Names of fewer parts, other layers
// and misses pick nothing, and a tap on them clicks nothing.
TEST_F(EditCtrl, PickTakesTheCellFromTheBoxNameAndTheNormalInTheShipsFrame) {
  const struct {
    const char* name;
    int layer;
    bool picked;
    int x, y, z;
  } cases[] = {{"3,4,5,7", ZREditCtrl::kEditLayer, true, 3, 4, 5},
               {"-2,0,31", ZREditCtrl::kEditLayer, true, -2, 0, 31},
               {"3,4", ZREditCtrl::kEditLayer, false, 0, 0, 0},
               {"box", ZREditCtrl::kEditLayer, false, 0, 0, 0},
               {"3,4,5,7", 0, false, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<SceneObject> box = Box(c.name, {0.0f, 0.0f, 0.0f}, c.layer);
    const std::optional<ZREditCtrl::Pick> pick = ctrl->PickBlock({kMiddle.x, kMiddle.y, 0.0f});
    ASSERT_EQ(pick.has_value(), c.picked);
    // The same through a tap: the editor's block click keeps the hit point first.
    edit->m_vMovePos = {99.0f, 99.0f, 99.0f};
    ctrl->OnNGMouseDown();
    ctrl->OnNGMouseUp();
    EXPECT_EQ(edit->m_vMovePos != Vec3(99.0f, 99.0f, 99.0f), c.picked);
    if (c.picked) {
      EXPECT_EQ(pick->x, c.x);
      EXPECT_EQ(pick->y, c.y);
      EXPECT_EQ(pick->z, c.z);
      EXPECT_EQ(pick->normal, Vec3(1.0f, 0.0f, 0.0f));
      EXPECT_EQ(pick->point, Vec3(0.0f, 0.0f, -0.5f));
    }
    engine::destroy(box.get());
    h.step();
  }
  // Nothing under the pointer, and no camera.
  EXPECT_FALSE(ctrl->PickBlock({kMiddle.x, kMiddle.y, 0.0f}).has_value());
  Box("1,1,1,1", {0.0f, 0.0f, 0.0f});
  ctrl->m_kCamera = nullptr;
  EXPECT_FALSE(ctrl->PickBlock({kMiddle.x, kMiddle.y, 0.0f}).has_value());
}

// A press released after 0.19 s is a tap: the editor's block click gets the hit point (its first
// step keeps it as m_vMovePos), and nothing turns; one held 0.21 s turns the rig and clicks
// nothing.
TEST_F(EditCtrl, APressShorterThanTwoTenthsTapsAndALongerOneDrags) {
  Box("3,4,5,7", {0.0f, 0.0f, 0.0f});
  ctrl->Begin();
  const Vec3 kUnset{99.0f, 99.0f, 99.0f};
  edit->m_vMovePos = kUnset;
  const Vec3 tapped = Hold(19, 0.0f, 0.0f);
  EXPECT_FALSE(ctrl->m_bDrag);
  EXPECT_EQ(tapped, Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_NE(edit->m_vMovePos, kUnset);

  // The pointer moves right every frame; only the held press turns the rig.
  Inject().mouseMove(kMiddle);
  h.step();
  const Vec3 shortHold = Hold(19, 50.0f, 0.0f);
  EXPECT_EQ(shortHold, Vec3(0.0f, 0.0f, 0.0f));
  Inject().mouseMove(kMiddle);
  h.step();
  ctrl->m_vPrev = {kMiddle.x, kMiddle.y, 0.0f};
  edit->m_vMovePos = kUnset;
  const Vec3 longHold = Hold(21, 0.0f, 0.0f);  // held still over the box: no click
  EXPECT_EQ(edit->m_vMovePos, kUnset);
  EXPECT_EQ(longHold, Vec3(0.0f, 0.0f, 0.0f));
  const Vec3 turned = Hold(21, 50.0f, 0.0f);
  EXPECT_GT(turned.y, 0.0f);
  EXPECT_LT(turned.y, 10.0f);
  EXPECT_FALSE(ctrl->m_bDrag);
  // Released, the rig stays put.
  Inject().mouseMove(kMiddle);
  h.step(5);
  EXPECT_EQ(rig->transform().euler(), turned);
}

// A long drag down stops the pitch at 32 degrees, one up at 290 (-70); with m_bStopUp only the
// yaw turns.
TEST_F(EditCtrl, DragsHoldThePitchBetween290And32) {
  const struct {
    const char* what;
    bool stopUp;
    float dx, dy;
    float pitch;
  } cases[] = {{"down", false, 0.0f, -100.0f, 32.0f},
               {"up", false, 0.0f, 100.0f, 290.0f},
               {"stop up", true, 100.0f, 100.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig->transform().setEuler({0.0f, 0.0f, 0.0f});
    ctrl->m_bStopUp = c.stopUp;
    Inject().mouseMove(kMiddle);
    h.step();
    ctrl->m_vPrev = {kMiddle.x, kMiddle.y, 0.0f};
    // 60 frames: 40 drag steps of up to 3 degrees.
    const Vec3 e = Hold(60, c.dx, c.dy);
    EXPECT_NEAR(e.x, c.pitch, 1e-3f);
    if (c.stopUp) {
      EXPECT_GT(e.y, 30.0f);
    } else {
      EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    }
  }
}

// The first zoom step after Begin moves the rig to start + direction * 3; later steps to the
// distance the previous step left, within [0.5, 24]. Wheel notches move the distance by
// -0.5 each; a pinch by 0.1 per pixel of closing fingers.
TEST_F(EditCtrl, WheelAndPinchZoomWithinTheRangeFromTheRigsStart) {
  ctrl->Begin();
  EXPECT_EQ(ctrl->m_vStart, Vec3(0.0f, 0.0f, -10.0f));
  EXPECT_EQ(ctrl->m_vDir, Vec3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(ctrl->m_pivot, Vec3(0.5f, 2.0f, 0.5f));

  Inject().wheel(1.0f);
  h.step();
  EXPECT_EQ(rig->transform().position(), Vec3(0.0f, 0.0f, -13.0f));
  EXPECT_FLOAT_EQ(ctrl->m_fdist, 2.5f);
  h.step(3);  // a still wheel changes nothing
  EXPECT_EQ(rig->transform().position(), Vec3(0.0f, 0.0f, -13.0f));

  const struct {
    float notches;
    float dist;
  } wheels[] = {{-100.0f, 24.0f}, {100.0f, 0.5f}, {-2.0f, 1.5f}};
  for (const auto& w : wheels) {
    const float before = ctrl->m_fdist;
    Inject().wheel(w.notches);
    h.step();
    EXPECT_FLOAT_EQ(ctrl->m_fdist, w.dist) << w.notches;
    EXPECT_EQ(rig->transform().position(), Vec3(0.0f, 0.0f, -10.0f - before));
  }

  // Pinch, from 1.5: fingers gap0 apart, then gap1.
  Inject().setTouchSupported(true);
  auto pinch = [&](float gap0, float gap1) {
    const int a = Inject().touchBegin({100.0f, 360.0f});
    const int b = Inject().touchBegin({100.0f + gap0, 360.0f});
    h.step();
    Inject().touchMove(b, {100.0f + gap1, 360.0f});
    h.step();
    Inject().touchEnd(a);
    Inject().touchEnd(b);
    h.step(2);
  };
  const struct {
    float gap0, gap1;
    float dist;
  } pinches[] = {{100.0f, 90.0f, 2.5f}, {100.0f, 110.0f, 1.5f}, {100.0f, 1000.0f, 0.5f}, {1000.0f, 0.0f, 24.0f}};
  for (const auto& p : pinches) {
    pinch(p.gap0, p.gap1);
    EXPECT_FLOAT_EQ(ctrl->m_fdist, p.dist) << p.gap0 << " to " << p.gap1;
  }
}

// One finger and three fingers never zoom, nor does anything with m_bStopZoom.
TEST_F(EditCtrl, OneOrThreeFingersAndStopZoomNeverZoom) {
  ctrl->Begin();
  Inject().setTouchSupported(true);
  const int one = Inject().touchBegin({300.0f, 360.0f});
  h.step();
  Inject().touchMove(one, {900.0f, 360.0f});
  h.step();
  Inject().touchEnd(one);
  h.step(2);
  int ids[3];
  for (int i = 0; i < 3; ++i) ids[i] = Inject().touchBegin({300.0f + 100.0f * static_cast<float>(i), 360.0f});
  h.step();
  Inject().touchMove(ids[2], {1200.0f, 360.0f});
  h.step();
  for (int id : ids) Inject().touchEnd(id);
  h.step(2);
  EXPECT_FLOAT_EQ(ctrl->m_fdist, 3.0f);
  EXPECT_EQ(rig->transform().position(), Vec3(0.0f, 0.0f, -10.0f));

  Inject().setTouchSupported(false);
  ctrl->m_bStopZoom = true;
  Inject().wheel(3.0f);
  h.step();
  EXPECT_FLOAT_EQ(ctrl->m_fdist, 3.0f);
  EXPECT_EQ(rig->transform().position(), Vec3(0.0f, 0.0f, -10.0f));
}

// Without a ship Begin leaves every field as it was.
TEST_F(EditCtrl, BeginWithoutAShipDoesNothing) {
  edit->m_kAirObject = nullptr;
  ctrl->m_vStart = {1.0f, 2.0f, 3.0f};
  ctrl->Begin();
  EXPECT_EQ(ctrl->m_vStart, Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ctrl->m_vDir, Vec3(0.0f, 0.0f, 0.0f));
}

// The engine's trigger steps: alpha 0 while a collider stays inside, 1 once it has left; the
// colour's other parts are kept.
TEST(DetectEditChangTest, TheMaterialFadesWhileAColliderStaysInside) {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            opponents::registerTypes, net::registerTypes, ui::registerTypes, shell::registerTypes}}};
  Ref<SceneObject> volume = SceneObject::create("Detect");
  volume->addComponent<engine::physics::BoxShape>().setIsTrigger(true);
  auto& drawer = volume->addComponent<engine::render::MeshDrawer>();
  auto mat = std::make_shared<engine::render::Material>();
  mat->setColor({0.2f, 0.4f, 0.6f, 1.0f});
  drawer.setSharedMaterial(mat);
  volume->addComponent<DetectEditChang>();
  Ref<SceneObject> mover = SceneObject::create("Mover");
  mover->transform().setPosition({0.0f, 20.0f, 0.0f});
  mover->addComponent<engine::physics::BoxShape>();
  h.step(3);
  EXPECT_FLOAT_EQ(drawer.material()->color().a, 1.0f);

  mover->transform().setPosition({0.2f, 0.0f, 0.0f});
  h.step(3);
  const engine::Color inside = drawer.material()->color();
  EXPECT_FLOAT_EQ(inside.a, 0.0f);
  EXPECT_FLOAT_EQ(inside.r, 0.2f);
  EXPECT_FLOAT_EQ(inside.g, 0.4f);
  EXPECT_FLOAT_EQ(inside.b, 0.6f);

  mover->transform().setPosition({0.0f, 20.0f, 0.0f});
  h.step(3);
  EXPECT_FLOAT_EQ(drawer.material()->color().a, 1.0f);
}

}  // namespace
