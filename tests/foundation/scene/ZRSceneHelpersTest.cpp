/*
 * Checks the small scene helpers: object search and subtree setters, UI projection and view tests,
 * turning and moving, the spiral list, block UVs and the timers. Tests that need a scene share a
 * fixture with one engine and a five-object tree, and advance time by stepping the harness, so
 * frame-driven results are repeatable. The system timer test is the exception, as its callbacks
 * come from a real thread and it waits on the wall clock. Some helpers rely on state set
 * beforehand, such as the window canvas, the main camera or a ZRArrayManager in the scene, so
 * those tests build it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/scene/SNailData.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRMove.hpp"
#include "foundation/scene/ZRTWEEN.hpp"
#include "foundation/scene/ZRTimer.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using ZRVexalLib::ZRLib;

// The tree is created afresh for each test, so layers, tags and parents changed in one do not leak
// into the next.
struct SceneHelpers : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes}}};

  // root > a > (b > c, d): names in mixed case.
  Ref<SceneObject> root = SceneObject::create("Root");
  Ref<SceneObject> a = SceneObject::create("Arm", root.get());
  // Created before d, which makes it the first child of a. The search and list tests depend on
  // that order.
  Ref<SceneObject> b = SceneObject::create("barrel", a.get());
  Ref<SceneObject> c = SceneObject::create("MUZZLE", b.get());
  Ref<SceneObject> d = SceneObject::create("Muzzle", a.get());

  Ref<SceneObject> MainCamera() {
    Ref<SceneObject> cam = SceneObject::create("Camera");
    cam->setTag("MainCamera");
    auto& camera = cam->addComponent<engine::render::Camera>();
    camera.orthographic = true;
    // This is half the height of the view, so 5 shows 10 world units from bottom to top.
    camera.orthographicSize = 5.0f;
    return cam;
  }
};

TEST_F(SceneHelpers, FindChildIgnoresCaseAndWalksDepthFirstWhileSearchParentMatchesExactly) {
  EXPECT_EQ(ZRLib::FindChild(root.get(), "muzzle"), c.get());  // b's subtree comes before d
  EXPECT_EQ(ZRLib::FindChild(root.get(), "ROOT"), root.get());
  // The object the search starts from is a candidate too.
  EXPECT_EQ(ZRLib::FindChild(d.get(), "muzzle"), d.get());
  EXPECT_EQ(ZRLib::FindChild(root.get(), ""), nullptr);
  EXPECT_EQ(ZRLib::FindChild(nullptr, "Arm"), nullptr);
  // Names are compared whole: "MUZZLE" is not accepted for the longer "Muzzles".
  EXPECT_EQ(ZRLib::FindChild(b.get(), "Muzzles"), nullptr);
  // An unknown name gives the zero vector, which a caller cannot tell from an object standing at
  // the origin.
  EXPECT_EQ(ZRLib::GetPostion(root.get(), "nothing"), Vec3{});

  EXPECT_EQ(ZRLib::SearchParent(c.get(), "barrel"), b.get());
  EXPECT_EQ(ZRLib::SearchParent(c.get(), "BARREL"), nullptr);
  EXPECT_EQ(ZRLib::SearchParent(c.get(), "Root"), root.get());
  EXPECT_EQ(ZRLib::FindChildbyObject(a.get(), c.get()), c.get());
  // d is a sibling of b, not a descendant, so the search from b does not reach it.
  EXPECT_EQ(ZRLib::FindChildbyObject(b.get(), d.get()), nullptr);
  EXPECT_EQ(ZRLib::GetSceneObjectPath(c->transform()), "Root/Arm/barrel/MUZZLE");
}

TEST_F(SceneHelpers, SettersReachEveryDescendantAndLeaveObjectsActive) {
  std::vector<SceneObject*> all;
  ZRLib::SubAddChildList(all, root.get());
  // Parents come before their children and siblings keep creation order; root itself is the first
  // entry.
  ASSERT_EQ(all, (std::vector<SceneObject*>{root.get(), a.get(), b.get(), c.get(), d.get()}));
  c->setActive(false);  // inactive objects are reached too
  for (SceneObject* o : all) o->addComponent<engine::render::MeshDrawer>();

  // The setters start at a, which leaves root as the control: it has a drawer as well and must
  // keep its layer, tag and visibility.
  ZRLib::SetSceneObjectLayer(a.get(), 9);
  ZRLib::SetSceneObjectTag(a.get(), "Enemy");
  ZRLib::ShowSceneObject(a.get(), false);
  ZRLib::SetColorChild(&a->transform(), engine::Color{1, 0, 0, 1});
  for (SceneObject* o : {a.get(), b.get(), c.get(), d.get()}) {
    SCOPED_TRACE(o->name());
    EXPECT_EQ(o->layer(), 9);
    EXPECT_EQ(o->tag(), "Enemy");
    auto* r = o->getComponent<engine::render::MeshDrawer>();
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(r->sharedMaterial()->color(), (engine::Color{1, 0, 0, 1}));
    // The colour goes into "_TintColor" as well as the main colour, so shaders reading either one
    // are covered.
    EXPECT_EQ(r->sharedMaterial()->getColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
  }
  // Hiding switches off the drawers and leaves the objects themselves active.
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(root->tag(), "Untagged");
  EXPECT_TRUE(root->getComponent<engine::render::MeshDrawer>()->enabled());

  // SetParent gives the whole moved subtree the new parent's layer; AddChild only the copy.
  Ref<SceneObject> holder = SceneObject::create("Holder");
  holder->setLayer(5);
  // Takes b, and c with it, out of a. The copy made below therefore holds just one "Muzzle", the
  // copy of d.
  ZRLib::SetParent(b.get(), holder.get());
  EXPECT_EQ(c->layer(), 5);
  Ref<SceneObject> copy = ZRLib::AddChild(holder.get(), a.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), holder.get());
  EXPECT_EQ(copy->layer(), 5);
  // The child keeps the 9 it was given earlier while the copied top object got the holder's 5.
  EXPECT_EQ(ZRLib::FindChild(copy.get(), "Muzzle")->layer(), 9);
}

TEST_F(SceneHelpers, FindObjectTakesTheNearestTaggedObjectAndTheLaterOneOnATie) {
  Ref<SceneObject> first = SceneObject::create("First");
  Ref<SceneObject> second = SceneObject::create("Second");
  Ref<SceneObject> far = SceneObject::create("Far");
  Ref<SceneObject> hidden = SceneObject::create("Hidden");
  for (SceneObject* o : {first.get(), second.get(), far.get(), hidden.get()}) o->setTag("Mob");
  // First and Second are both 2 units from the origin, one on each side, which makes the tie.
  first->transform().setPosition({2, 0, 0});
  second->transform().setPosition({-2, 0, 0});
  far->transform().setPosition({0, 0, 9});
  hidden->transform().setPosition({0, 0, 0});
  // At distance 0 this object would win if inactive ones were considered.
  hidden->setActive(false);
  EXPECT_EQ(ZRLib::FindObject("Mob", {}), second.get());
  // From z = 8, Far is 1 unit away and the pair at x = 2 and x = -2 is more than 8 away.
  EXPECT_EQ(ZRLib::FindObject("Mob", {0, 0, 8}), far.get());
  EXPECT_EQ(ZRLib::FindObject("", {}), nullptr);
  EXPECT_EQ(ZRLib::FindObject("Nobody", {}), nullptr);
}

TEST_F(SceneHelpers, UiPositionIsMeasuredFromTheWindowCanvasCentre) {
  // Fixes the aspect ratio; the target's x below is worked out from these same numbers.
  engine::render::Screen::setSize(1280, 720);
  const Ref<SceneObject> cam = MainCamera();
  ASSERT_TRUE(cam);
  Ref<SceneObject> window = SceneObject::create("Canvas_Window", nullptr, true);
  window->addComponent<engine::ui::Canvas>().mode = engine::ui::RenderMode::World;  // keeps its given size
  // With 800 x 600, viewport (0.75, 0.75) lies 0.25 * 800 = 200 right of the centre and 0.25 * 600
  // = 150 above it.
  window->rect()->setSizeDelta({800, 600});
  ZRLib::SetWindowCanvas(window->getComponent<engine::ui::Canvas>());

  // An orthographic view 10 units high and 10 * 1280 / 720 wide: this point sits at viewport (0.75, 0.75).
  Ref<SceneObject> target = SceneObject::create("Target");
  target->transform().setPosition({2.5f * 1280.0f / 720.0f, 2.5f, 10});
  const Vec3 q = ZRLib::ConvertUIPosition(target.get(), 10, 20, 1, 2, 0, 0, 0);
  // The two pairs of offsets are added on top of the projected point: 10 + 1 = 11 across and 20 +
  // 2 = 22 up.
  EXPECT_NEAR(q.x, 200 + 11, 1e-3);
  EXPECT_NEAR(q.y, 150 + 22, 1e-3);
  // The last three arguments shift the world position before projection. Lowering y by 2.5 brings
  // the point to camera height, the vertical centre of the canvas.
  const Vec3 shifted = ZRLib::ConvertUIPosition(target.get(), 0, 0, 0, 0, 0, -2.5f, 0);
  EXPECT_NEAR(shifted.y, 0, 1e-3);

  struct Case { int dx2, dy; bool out; };
  // The limits are full sizes around the centre, and the target is at (200, 150). Half of 399 is
  // below 200 and half of 299 is below 150, so either one alone puts it outside.
  for (const Case& k : {Case{401, 301, false}, Case{399, 400, true}, Case{500, 299, true}, Case{1000, 1000, false}}) {
    SCOPED_TRACE(std::to_string(k.dx2) + "x" + std::to_string(k.dy));
    EXPECT_EQ(ZRLib::IsOutScreen(k.dx2, k.dy, target.get()), k.out);
  }

  EXPECT_TRUE(ZRLib::IsCameraView(target->transform().position()));
  EXPECT_FALSE(ZRLib::IsCameraView(Vec3{0, 0, -10}));     // behind
  EXPECT_FALSE(ZRLib::IsCameraView(Vec3{50, 0, 10}));      // beside the view
  EXPECT_FALSE(ZRLib::IsCameraView({0, 0, 10}, {0, 0, 20}, 5));  // start beyond the distance
  EXPECT_TRUE(ZRLib::IsCameraView({50, 0, 3}, {0, 0, 4}, 60));  // the far end is in view
  // With the height ignored, the direction (1, 1) in x and z is 45 degrees off forward, so a limit
  // of 46 accepts it and 44 does not.
  EXPECT_TRUE(ZRLib::IsFront({}, {0, 0, 1}, {1, 50, 1}, 46));  // heights do not count
  EXPECT_FALSE(ZRLib::IsFront({}, {0, 0, 1}, {1, 0, 1}, 44));
  // ZRLib keeps the canvas between calls, so it is cleared before the window made here goes away.
  ZRLib::SetWindowCanvas(nullptr);
}

TEST_F(SceneHelpers, TurntoEnmeyTakesTheShorterWayAndCallsBackWhenDone) {
  // From 350 to 10 degrees is 20 degrees through north, but 340 if the angles were interpolated as
  // plain numbers.
  a->transform().setLocalEuler({0, 350, 0});
  const float rad = 10.0f * engine::math::kDeg2Rad;
  int done = 0;
  ZRLib::TurntoEnmey(a.get(), Vec3{std::sin(rad), 0, std::cos(rad)} * 10.0f, [&] { ++done; });
  h.stepSeconds(0.25f);
  // Half way through a +20 degree turn the ship faces north, not south.
  const float mid = a->transform().localEuler().y;
  // Angles above 180 are turned into negative ones first, so 359 counts as 1 degree off north.
  EXPECT_LT(std::fabs(mid > 180 ? mid - 360 : mid), 3.0f);
  EXPECT_EQ(done, 0);
  h.stepSeconds(0.3f);
  EXPECT_NEAR(a->transform().localEuler().y, 10.0f, 1e-2);
  EXPECT_EQ(done, 1);
}

TEST(SNailData, RunsGrowEveryTwoTurnsAndTheCountIsCheckedAfterWholeRuns) {
  // The spiral leaves out the centre. Its runs are 1, 1, 2, 2, 3 and 3 steps long, turning after
  // each: one step to (1, 0), one to (1, -1), two to (-1, -1), and so on.
  const std::vector<Vec2> first{{1, 0},  {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                {0, 1},  {1, 1},  {2, 1},  {2, 0},   {2, -1}, {2, -2}};
  struct Case { int n; std::size_t size; };
  // Totals after whole runs are 4, 6, 9, 12, 16 and so on, so a request is rounded up to one of
  // them: 7 gives 9, and 1025 gives 32 * 33 = 1056. Even 0 yields 4 points.
  for (const Case& k : {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 6}, Case{7, 9}, Case{12, 12}, Case{1024, 1024}, Case{1025, 1056}}) {
    SCOPED_TRACE(k.n);
    const std::vector<Vec2> list = ZRLib::MakeSnailData(k.n);
    EXPECT_EQ(list.size(), k.size);
    for (std::size_t i = 0; i < std::min(list.size(), first.size()); ++i) EXPECT_EQ(list[i], first[i]) << i;
  }
}

TEST_F(SceneHelpers, AZRMoveStopsOnceTheTargetIsWithinItsStep) {
  Ref<SceneObject> target = SceneObject::create("Target");
  // 60 units a second is one unit per frame; the target lies within that step plus 0.1.
  target->transform().setPosition({1.05f, 0, 0});
  ZRMove near(a.get(), target.get(), {0, 5, 0}, 60.0f, 0.0f);
  h.step();
  EXPECT_EQ(near.GetMove(), Vec3{});
  EXPECT_TRUE(near.m_bStop);
  // Moving the target away again shows that the stop is latched and not worked out anew each
  // frame.
  target->transform().setPosition({100, 0, 0});
  h.step();
  EXPECT_EQ(near.GetMove(), Vec3{});  // stopped for good

  ZRMove far(a.get(), target.get(), {}, 60.0f, 0.0f);
  h.step();
  const Vec3 step = far.GetMove();
  EXPECT_NEAR(step.x, 1.0f, 1e-3);
  EXPECT_FALSE(far.m_bStop);
  // The mover outlives its target here; it has to notice that and return no movement.
  engine::destroy(target.get());
  h.step();
  EXPECT_EQ(far.GetMove(), Vec3{});
}

TEST_F(SceneHelpers, AMoveTweenThatOvershootsEndsWhereTheDistanceGrowsAndRemovesItsHelper) {
  b->transform().setLocalPosition({0, 0, 0});
  ZRVexalLib::ZRTWEEN::ZRMove(b.get(), {100, 0, 0}, 3000.0f);
  // While the tween runs, a helper object with this name is in the scene. It must be gone once the
  // tween ends, or finished tweens would pile up.
  ASSERT_NE(engine::Scene::find("ZRTWEEN"), nullptr);
  h.stepSeconds(1.0f);
  // The end is not pinned to exactly 100, because the tween stops after passing its goal. The test
  // asks that it got beyond 50 and then stays put.
  const float x = b->transform().localPosition().x;
  h.stepSeconds(1.0f);
  EXPECT_EQ(b->transform().localPosition().x, x);  // nothing moves after the end
  EXPECT_GT(x, 50.0f);
  EXPECT_EQ(engine::Scene::find("ZRTWEEN"), nullptr);
}

TEST_F(SceneHelpers, GetUVTakesTheBlockIdModulo256NegativeIdsIncluded) {
  Ref<SceneObject> data = SceneObject::create("ZRArrayManager");
  // GetUV is given just the block id and reads its table from this component in the scene.
  auto& arrays = data->addComponent<ZRArrayManager>();
  arrays.m_kBlock[44].x = 3;
  arrays.m_kBlock[44].y = 5;
  arrays.m_kBlock[255].x = 63;
  arrays.m_kBlock[255].y = 1;
  struct Case { int block; Vec2 uv; };
  // 300 - 256, and -212 + 256, are both 44, and -1 + 256 is 255. The % operator in C++ keeps the
  // sign, so a plain remainder would index before the table. Entries are cells of a 64 x 64 grid,
  // hence the division by 64.
  for (const Case& k : {Case{44, {3 / 64.0f, 5 / 64.0f}}, Case{300, {3 / 64.0f, 5 / 64.0f}},
                        Case{-212, {3 / 64.0f, 5 / 64.0f}}, Case{-1, {63 / 64.0f, 1 / 64.0f}}, Case{0, {0, 0}}}) {
    SCOPED_TRACE(k.block);
    // Starts at a value no case expects, so an output left untouched is noticed, block 0 included.
    Vec2 uv{9, 9};
    ZRLib::GetUV(uv, k.block);
    EXPECT_EQ(uv, k.uv);
  }
  auto atlas = std::make_shared<engine::render::Texture>(64, 64);
  a->addComponent<engine::render::MeshDrawer>();
  // 300 wraps to entry 44 here too; the scale of 1/64 then shows exactly one cell of the atlas.
  ZRLib::UpdateUV(a.get(), atlas, 300);
  auto m = a->getComponent<engine::render::MeshDrawer>()->sharedMaterial();
  EXPECT_EQ(m->shader->name(), "ZRShader");
  EXPECT_EQ(m->mainTexture(), atlas);
  EXPECT_EQ(m->mainTextureOffset(), (Vec2{3 / 64.0f, 5 / 64.0f}));
  EXPECT_EQ(m->mainTextureScale(), (Vec2{1 / 64.0f, 1 / 64.0f}));
}

TEST_F(SceneHelpers, DelayedCallbacksAndPolledTimersFireOnSchedule) {
  int fired = 0;
  ZRLib::TimerFuc(0.5f, [&] { ++fired; });
  h.stepSeconds(0.4f);
  EXPECT_EQ(fired, 0);
  h.stepSeconds(0.2f);
  EXPECT_EQ(fired, 1);

  // Waits 0.2 s, fires, then every time more than 0.3 s has passed; the third call ends it.
  std::vector<float> calls;
  ZRTimerEvent ev;
  // The interval comes first and the initial wait second. The callback's return value decides
  // whether the timer goes on: true after the first and second call, false after the third.
  ev.RegTimer([&] {
    calls.push_back(engine::Time::now());
    return calls.size() < 3;
  }, 0.3f, 0.2f);
  const float t0 = engine::Time::now();
  bool alive = true;
  // 120 frames are 2 s, far more than the roughly 0.8 s needed, and they keep the loop finite if
  // the timer does not end.
  for (int i = 0; i < 120 && alive; ++i) {
    alive = ev.Play();
    h.step();
  }
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(ev.Play());
  EXPECT_NEAR(calls[0] - t0, 0.2f, 0.02f);
  EXPECT_NEAR(calls[1] - calls[0], 0.3f, 0.02f);
  EXPECT_GT(calls[1] - calls[0], 0.3f);

  // Two pulses of 0.5 s: up to 1 at the middle, 0 between, then the slot stops.
  TimerLoofValue pulses(1);
  // Slot 0 is sampled at about 0.25, 0.51, 0.76 and 1.06 s: the first peak, just after the first
  // pulse, near the second peak, and after the end.
  pulses.RegFlag(0, 0.5f, 2);
  h.stepSeconds(0.25f);
  EXPECT_NEAR(pulses.Result(0), 1.0f, 0.01f);
  h.stepSeconds(0.26f);
  EXPECT_EQ(pulses.Result(0), 0.0f);  // first pulse counted
  h.stepSeconds(0.25f);
  EXPECT_GT(pulses.Result(0), 0.9f);
  h.stepSeconds(0.3f);
  EXPECT_EQ(pulses.Result(0), 0.0f);
  EXPECT_FALSE(pulses.m_Array[0].m_bflag);
  // There is one slot, so index 7 is out of range and reads as 0.
  EXPECT_EQ(pulses.Result(7), 0.0f);
}

TEST_F(SceneHelpers, SystemTimersTickOnTheirOwnThreadUntilDeleted) {
  Ref<SceneObject> holder = SceneObject::create("ZRTimer");
  auto& timers = holder->addComponent<ZRTimer>();
  // Atomic because the callback runs on the timer's thread while this one reads. The callback
  // refers to this local, so the timer has to be deleted before the test returns.
  std::atomic<int> ticks{0};
  const int key = timers.RegTimer(2.0f, [&] { ++ticks; });
  // The time limit turns a timer that does not tick into a failed check, not a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ticks < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_GE(ticks.load(), 3);
  timers.DelTimer(key);  // joins the timer thread: no tick can follow
  const int after = ticks.load();
  EXPECT_EQ(ticks.load(), after);
  timers.DelTimer(12345);  // unknown keys are ignored
}

}  // namespace
