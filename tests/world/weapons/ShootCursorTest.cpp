// The aim cursor: which object the search locks, the tap that pauses it and the return home,
// the aim points, the marked cell and the lock pulse; the ship probe of HeroMissileDetect.
#include "world/weapons/ShootCursor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/world/WorldFixture.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/image.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/HeroMissileDetect.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using Type = ZREnum::ZROBJECTTYPE;

// A structure of the player's side.
class OwnBuild : public ZRObject {
 public:
  // Stands in for a unit of the player's side, so the search has to skip it even in the middle of
  // the box.
  bool IsHeroTeam() override { return true; }
};

// Builds the whole scene the cursor depends on: map manager, main camera, application object,
// profile with hero, and the cursor with its box, four corners and marker. The search is off until
// a test calls AutoStart, so each test chooses whether targets are found or set by hand.
class Cursor : public worldtest::World {
 protected:
  // An orthographic camera at the origin looking along +z, 10 units high on a 1280 x 720
  // screen: 72 pixels a unit, so (x, y, z) is drawn at canvas position (72 x, 72 y).
  Cursor() {
    engine::render::Screen::setSize(1280, 720);
    // The service table is static; clearing it before and after each test keeps callbacks from
    // crossing over.
    ShootCursor::g_kServices = {};
    maps = &Make<ZRMapManager>("Map");
    Ref<SceneObject> cam = SceneObject::create("Camera");
    cam->setTag("MainCamera");
    auto& camera = cam->addComponent<engine::render::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    hub = SceneObject::create("Game_App");
    // Units are created below this object, and the search goes through its hierarchy to find them.
    ZRGlobal::g_kServices.GetAppObject = [this] { return hub.get(); };
    profile = &Make<ZRHeroManager>("Profile");
    hero = &SceneObject::create("Hero", hub.get())->addComponent<ZRHero>();
    hero->SetObjectType();
    // Distances to targets are counted from here, so a unit at z 10 is 5 units ahead.
    hero->transform().setPosition({0, 0, 5});
    profile->m_gHero = hero;

    Ref<SceneObject> ui = SceneObject::create("Cursor", nullptr, true);
    // Kept inactive while the cursor is wired up, so that it first becomes active with its box,
    // corners and marker already assigned.
    ui->setActive(false);
    cursor = &ui->addComponent<ShootCursor>();
    Ref<SceneObject> box = SceneObject::create("Aimbox", ui.get(), true);
    box->rect()->setSizeDelta({400, 300});  // the search window: 200 px (2.8 units) either side, 150 px up and down
    boxImage = &box->addComponent<engine::ui::Image>();
    cursor->m_tAimbox = box.get();
    for (int i = 0; i < 4; ++i) {
      Ref<SceneObject> corner = SceneObject::create("Corner" + std::to_string(i), ui.get(), true);
      corners.push_back(&corner->addComponent<engine::ui::Image>());
      // Filled in the same order as corners, so that corners[i] is the image on the cursor's aim
      // i.
      cursor->m_kAims.emplace_back(corner.get());
    }
    marker = SceneObject::create("Select");
    cursor->m_gSelect = marker.get();
    ui->setActive(true);
  }
  ~Cursor() override {
    ShootCursor::g_kServices = {};
    ZRGlobal::g_kServices.GetAppObject = {};
  }

  template <class T = ZRObject>
  T& Unit(const std::string& name, const Vec3& pos, Type type = Type::DRONE) {
    // New units go to the end of the hub's children; the tie between equally near enemies depends
    // on that creation order.
    T& o = SceneObject::create(name, hub.get())->addComponent<T>();
    o.m_ObjectType = type;
    o.transform().setPosition(pos);
    return o;
  }

  // The search runs a frame.
  ZRObject* Locked() {
    // One frame is enough for the search to take in units that were created, moved or destroyed
    // since the last call.
    h.step();
    return cursor->m_gTarget.get();
  }

  ZRMapManager* maps = nullptr;  // the stage map manager, no face selected
  Ref<SceneObject> hub;
  ZRHeroManager* profile = nullptr;
  ZRHero* hero = nullptr;
  ShootCursor* cursor = nullptr;
  engine::ui::Image* boxImage = nullptr;
  std::vector<engine::ui::Image*> corners;
  Ref<SceneObject> marker;
};

TEST_F(Cursor, OfTwoEquallyNearEnemiesTheFirstInTheHierarchyIsLocked) {
  cursor->AutoStart();
  EXPECT_EQ(Locked(), nullptr);
  // Left and Right mirror each other about the line of sight, so their distances from the hero are
  // equal and only the hierarchy order can decide.
  ZRObject& left = Unit("Left", {-1, 0, 10});
  ZRObject& right = Unit("Right", {1, 0, 10});
  EXPECT_EQ(Locked(), &left);
  EXPECT_TRUE(cursor->IsTarget());
  EXPECT_TRUE(cursor->m_bDetectEnemy);
  // Put first in the hierarchy, the other one wins.
  right.object().setParent(nullptr);
  right.object().setParent(hub.get());
  left.object().setParent(nullptr);
  // Each unit rejoins the hub at the end, Right first and then Left, so Right now stands ahead of
  // Left.
  left.object().setParent(hub.get());
  EXPECT_EQ(Locked(), &right);
  // Strictly nearer wins wherever it stands.
  ZRObject& nearer = Unit("Nearer", {0, 0.5f, 9});
  // Nearer is about 4.03 from the hero and the other two about 5.10, so it wins although it comes
  // last.
  EXPECT_EQ(Locked(), &nearer);
  engine::destroy(&nearer.object());
  engine::destroy(&right.object());
  EXPECT_EQ(Locked(), &left);
  engine::destroy(&left.object());
  EXPECT_EQ(Locked(), nullptr);
  EXPECT_FALSE(cursor->m_bDetectEnemy);
}

TEST_F(Cursor, OutsideTheAimBoxOnlyTheAttackerIsLockedAndMineralsAndEventsNever) {
  cursor->AutoStart();
  struct Case {
    const char* what;
    Vec3 pos;
    Type type;
    bool own;
    bool locked;
  };
  // At 72 pixels a unit, x 2, y 1 is drawn at (144, 72). An x of 4 gives 288, past the half width
  // of 200, and a y of 3 gives 216, past the half height of 150. The last unit is exactly 10,000
  // from the hero at z 5, so that limit is exclusive.
  const Case cases[] = {
      {"a drone in the box", {2, 1, 10}, Type::DRONE, false, true},
      {"a fake user in the box", {2, 1, 10}, Type::FAKEUSER, false, true},
      {"a drone on screen beside the box", {4, 0, 10}, Type::DRONE, false, false},
      {"a drone on screen above the box", {0, 3, 10}, Type::DRONE, false, false},
      {"a mineral in the box", {0, 0, 10}, Type::MINERAL, false, false},
      {"an event object in the box", {0, 0, 10}, Type::EVENT, false, false},
      {"a battery in the box", {0, 0, 10}, Type::BATTERY, false, false},
      {"the player's own structure in the box", {0, 0, 10}, Type::STAGEBUILD, true, false},
      {"a drone 10,000 away", {0, 0, 10005}, Type::DRONE, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZRObject& o = c.own ? Unit<OwnBuild>("Own", c.pos, c.type) : Unit("Other", c.pos, c.type);
    EXPECT_EQ(Locked(), c.locked ? &o : nullptr);
    // Each unit is removed before the next case, so a lock can only come from the unit under test.
    engine::destroy(&o.object());
  }

  // The unit that attacked the ship stays locked wherever it is, while it exists.
  ZRObject& attacker = Unit("Attacker", {4, 0, 10});
  ZRObject& inside = Unit("Inside", {0, 0, 10});
  EXPECT_EQ(Locked(), &inside);
  hero->m_gEnemy = &attacker;
  // The attacker at x 4 lies outside the box and still displaces the target inside it.
  EXPECT_EQ(Locked(), &attacker);
  attacker.transform().setPosition({0, 0, -50});  // behind the camera, far off
  EXPECT_EQ(Locked(), &attacker);
  EXPECT_EQ(cursor->GetTargetPos(), attacker.GetHitPos());
  engine::destroy(&attacker.object());
  // Once the attacker is destroyed, the ordinary search inside the box takes over again.
  EXPECT_EQ(Locked(), &inside);
}

TEST_F(Cursor, ATapPausesTheSearchUntilTheFireButtonEvenAfterTheCursorWentHome) {
  cursor->AutoStart();
  h.stepSeconds(1.0f);
  EXPECT_EQ(cursor->transform().localPosition(), Vec3(0, 120, 0));
  ZRObject& drone = Unit("Drone", {0, 0, 10});
  EXPECT_EQ(Locked(), &drone);
  hero->m_gEnemy = &drone;

  cursor->Begin(Vec3(-300, -100, 0));
  EXPECT_FALSE(cursor->m_bAutoStart());
  EXPECT_TRUE(cursor->m_bMoved);
  EXPECT_EQ(cursor->m_gTarget.get(), nullptr);
  // The tap must clear the hero's enemy too, since an attacker is locked without regard to the
  // box.
  EXPECT_EQ(hero->m_gEnemy.get(), nullptr);
  h.stepSeconds(0.35f);
  EXPECT_EQ(cursor->transform().localPosition(), Vec3(-300, -100, 0));
  h.stepSeconds(5.0f);
  cursor->Begin(Vec3(100, 50, 0));  // a second tap postpones the return home
  // The first tap is now almost 15 seconds old and the second 9.5. A timer still running from the
  // first tap would have sent the cursor home already.
  h.stepSeconds(9.5f);
  EXPECT_TRUE(cursor->m_bMoved);
  EXPECT_EQ(cursor->transform().localPosition(), Vec3(100, 50, 0));
  h.stepSeconds(1.5f);
  EXPECT_FALSE(cursor->m_bMoved);
  EXPECT_EQ(cursor->transform().localPosition(), Vec3(0, 120, 0));
  // Going home clears m_bMoved but leaves the search off; only AutoStart turns it on again.
  EXPECT_EQ(Locked(), nullptr);  // home, but the search is still off

  cursor->AutoStart();
  EXPECT_EQ(Locked(), &drone);
}

TEST_F(Cursor, AutoStartFlashesAndSendsTheCursorHomeOnlyWhenTheSearchWasOff) {
  cursor->AutoStart();
  EXPECT_EQ(boxImage->color, ShootCursor::kFlash);
  h.stepSeconds(2.1f);
  EXPECT_EQ(boxImage->color, ShootCursor::kClear);
  // SetPos moves the cursor without stopping the search, unlike Begin, so the next AutoStart has
  // nothing to switch on.
  cursor->SetPos(Vec3(50, 50, 0));
  h.stepSeconds(0.5f);
  cursor->AutoStart();  // already on: nothing changes
  EXPECT_EQ(boxImage->color, ShootCursor::kClear);
  h.stepSeconds(1.0f);
  // An AutoStart that acted here would have moved the cursor to (0, 120).
  EXPECT_EQ(cursor->transform().localPosition(), Vec3(50, 50, 0));

  cursor->Begin(Vec3(10, 10, 0));
  cursor->AutoStart();  // off after the tap: flash and home
  EXPECT_EQ(boxImage->color, ShootCursor::kFlash);
  // The flag drops at once, while the way home still takes some time.
  EXPECT_FALSE(cursor->m_bMoved);
  h.stepSeconds(1.0f);
  EXPECT_EQ(cursor->transform().localPosition(), Vec3(0, 120, 0));
}

TEST_F(Cursor, ATapMarksTheTappedCellAndTheAimFallsBackToThePointUnderTheCursor) {
  ZRFaceMap& face = Make<ZRFaceMap>("Face");
  maps->m_kSelectMap = &face;
  Ref<SceneObject> cell = SceneObject::create("Terrain");
  cell->setTag("map");
  cell->setLayer(11);
  cell->transform().setPosition({2, 1, 10});
  // The box is one unit deep around z 10, which puts the face towards the camera at z 9.5.
  cell->addComponent<engine::physics::BoxShape>();
  h.step();

  // The cursor rests at home, over nothing; the tap is over the cell's near face at (2, 1, 9.5).
  const Vec3 cellOf = face.SelectPos(Vec3(2, 1, 9.5f), Vec3(0, 0, -1));
  // SelectPos gets the hit point and the face normal; its result is cut towards zero, as the
  // marker holds whole cells.
  const Vec3 marked(std::trunc(cellOf.x), std::trunc(cellOf.y), std::trunc(cellOf.z));
  // (144, 72) is the cell's place (2, 1) times 72 pixels.
  cursor->Begin(Vec3(144, 72, 0));
  // Begin marks the tapped point at once, whereas GetCenterPos looks under the cursor, which is
  // still on its way, and gives zero over nothing.
  EXPECT_EQ(cursor->GetSelectPos(), marked);
  EXPECT_EQ(cursor->GetCenterPos(), Vec3::zero());  // the cursor has not arrived yet
  h.stepSeconds(0.35f);
  // GetCursor counts in screen pixels from the corner, so half the screen size is added: 640 + 144
  // = 784 and 360 + 72 = 432.
  EXPECT_EQ(cursor->GetCursor(), Vec3(640 + 144, 360 + 72, 0));
  EXPECT_EQ(cursor->GetCenterPos(), Vec3(2, 1, 9.5f));
  // Wiped first, so that the marker can only come back through FindBlock.
  cursor->SetSelectPos(Vec3::zero());
  EXPECT_EQ(cursor->FindBlock(), marked);
  EXPECT_EQ(cursor->GetSelectPos(), marked);

  // A tap over nothing leaves the marker; without a selected map nothing is marked.
  const Vec3 kept = cursor->GetSelectPos();
  cursor->Begin(Vec3(-400, -200, 0));
  EXPECT_EQ(cursor->GetSelectPos(), kept);
  maps->m_kSelectMap = nullptr;
  cursor->SetPos(Vec3(144, 72, 0));
  h.stepSeconds(0.35f);
  cursor->SetSelectPos(Vec3(7, 7, 7));
  // The cursor is over the cell again, so only the missing map explains the zero result and the
  // untouched marker.
  EXPECT_EQ(cursor->FindBlock(), Vec3::zero());
  EXPECT_EQ(cursor->GetSelectPos(), Vec3(7, 7, 7));

  // A locked target is aimed at until it is destroyed; then the point under the cursor.
  ZRObject& drone = Unit("Drone", {0, 0, 10});
  cursor->SetTarget(&drone);
  EXPECT_EQ(cursor->GetTargetPos(), drone.GetHitPos());
  engine::destroy(&drone.object());
  // No frame is stepped after the destroy: the target must count as gone at once, and the aim
  // falls back to the cell still under the cursor.
  EXPECT_FALSE(cursor->IsTarget());
  EXPECT_EQ(cursor->GetTargetPos(), Vec3(2, 1, 9.5f));
}

TEST_F(Cursor, TheLockPulseRunsFourLegsInRedAndThenTheCornersRestWhite) {
  ZRObject& drone = Unit("Drone", {0, 0, 10});
  std::vector<SceneObject*> followed;
  ShootCursor::g_kServices.SetOverlayTarget = [&followed](SceneObject&, SceneObject* target) { followed.push_back(target); };
  cursor->SetTarget(&drone);
  // Setting the target has already started the pulse, so the overlay must be told only once.
  cursor->DetectEnemy();  // a pulse already runs: nothing more
  ASSERT_EQ(followed.size(), 1u);
  EXPECT_EQ(followed[0], &drone.object());
  EXPECT_TRUE(cursor->m_bMoveCursorflag);
  for (const engine::ui::Image* corner : corners) EXPECT_EQ(corner->color, ShootCursor::kLocked);
  // After 0.7 seconds corner 1 has reached its inner position, the end of the first leg.
  h.stepSeconds(0.7f);
  EXPECT_NEAR(corners[1]->transform().localPosition().x, 10.0f, 0.1f);  // corner 1 points along -x: in is +x
  h.stepSeconds(2.05f);
  // At 2.75 seconds the pulse still runs and at 2.85 it is over, which fits four legs of 0.7
  // seconds, 2.8 in all.
  EXPECT_TRUE(cursor->m_bMoveCursorflag);
  h.stepSeconds(0.1f);
  EXPECT_FALSE(cursor->m_bMoveCursorflag);
  EXPECT_FALSE(cursor->m_bDetectEnemy);
  for (const engine::ui::Image* corner : corners) EXPECT_EQ(corner->color, engine::Color::white());
  h.stepSeconds(1.0f);
  EXPECT_EQ(corners[0]->transform().localPosition(), Vec3(0, 10, 0));

  // Dropping the target is passed on too, as a null overlay target.
  cursor->SetTarget(nullptr);
  ASSERT_EQ(followed.size(), 2u);
  EXPECT_EQ(followed[1], nullptr);
}

TEST_F(Cursor, WithoutAMapManagerTheCursorNeitherShowsItsMarkerNorSearches) {
  cursor->object().setActive(false);
  // Deactivating the cursor hides the marker as well, so its state after reactivation is a real
  // result.
  EXPECT_FALSE(marker->activeSelf());
  engine::destroy(&maps->object());
  // The manager is gone from Instance only after a frame, and it has to be gone before the cursor
  // is activated again.
  h.step();
  ASSERT_EQ(ZRMapManager::Instance(), nullptr);
  cursor->object().setActive(true);
  cursor->AutoStart();
  Unit("Drone", {0, 0, 10});
  EXPECT_EQ(Locked(), nullptr);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(Cursor, TheProbeReportsOnlyThePlayersShip) {
  Ref<SceneObject> probe = SceneObject::create("Probe");
  probe->transform().setPosition({0, 0, 30});
  probe->addComponent<engine::physics::SphereShape>().setIsTrigger(true);
  int reports = 0;
  probe->addComponent<HeroMissileDetect>().cbDetect = [&reports] { ++reports; };
  struct Case {
    const char* tag;
    bool ship;
    int reports;
  };
  // Both conditions are needed: the tag must be Hero and the profile must have a hero. The body is
  // not the profile's hero object, so identity is not what counts.
  for (const Case c : {Case{"AI", true, 0}, Case{"Hero", false, 0}, Case{"Hero", true, 1}}) {
    SCOPED_TRACE(c.tag);
    reports = 0;
    profile->m_gHero = c.ship ? hero : nullptr;
    Ref<SceneObject> body = SceneObject::create("Body");
    body->setTag(c.tag);
    body->addComponent<engine::physics::BoxShape>();
    body->transform().setPosition({0, 0, 30});
    // The body overlaps the probe for three frames, yet one report is expected: it marks the
    // entry, not each frame of contact.
    h.step(3);
    EXPECT_EQ(reports, c.reports);
    engine::destroy(body.get());
    // Lets the old body leave the scene before the next case puts another in the same place.
    h.step();
  }
}

}  // namespace
