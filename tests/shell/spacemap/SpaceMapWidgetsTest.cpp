// The space map's camera drag, face picker and planet widgets over the galaxy model and the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/layers.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "shell/Space_Map.hpp"
#include "shell/spacemap/PlanetCtrl.hpp"
#include "shell/spacemap/PlanetWidgets.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "tests/shell/galaxy/GalaxyFixture.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The number is registered under the layer name that PlanetCtrl uses, and PutFace() puts its
// colliders on the same number, so the picker and the faces meet on one layer.
constexpr int kMapCheckLayer = 16;

// Fixture with the galaxy, a pan panel and a page, on which each test places the widget it needs.
// Tests that depend on where planets are call SettleStill() and then set the camera by hand; the
// others call Settle() alone. Selection is mostly written straight into the star and the page's
// fields, so the widgets are checked without the page being opened.
class SpaceMapWidgets : public galaxytest::Galaxy {
 protected:
  SpaceMapWidgets() {
    // Layer names are global, so the destructor resets them; the name has to exist before a test
    // creates its picker.
    engine::Layers::setName(kMapCheckLayer, PlanetCtrl::kLayer);
    ZRGlobal::g_bGameStart = false;
    // The pan panel on an overlay canvas, where screen pixels are panel units.
    ui->addComponent<engine::ui::Canvas>();
    pan = &SceneObject::create("Pan", ui.get(), true)->addComponent<SpaceMapCtrl>();
    // The galaxy sets the pan speed of this control when a view is applied, so the two are linked
    // before a test changes the view.
    galaxy->m_kCtrl = Ref<SpaceMapCtrl>(pan);
    map = &SceneObject::create("Space_Map", root.get(), true)->addComponent<Space_Map>();
  }
  ~SpaceMapWidgets() override {
    engine::Layers::reset();
    ZRGlobal::g_bGameStart = false;
  }

  // Settled, with every orbit and axis spin stopped, so the planets stay where they are.
  void SettleStill() {
    // Settling goes first: the spins are then stopped with the planets already in the places that
    // the tests measure.
    Settle();
    for (int k = 0; k < 2; ++k) {
      for (RotateAround* orbit : Orbits(k)) orbit->setEnabled(false);
      for (AxisRotate* spin : stars[static_cast<std::size_t>(k)].star->object().getComponentsInChildren<AxisRotate>()) {
        spin->setEnabled(false);
      }
    }
  }
  ZRStar& Star() { return *stars[0].star; }

  // A face collider of planet i of the first star, named by its face number, at a world point.
  Vec2 PutFace(int i, int nFaceNumber, const Vec3& at) {
    // The face number travels as the object's name, and the planet it belongs to is given by the
    // parent.
    Ref<SceneObject> o =
        SceneObject::create(std::to_string(nFaceNumber), &stars[0].planets[static_cast<std::size_t>(i)]->object());
    o->setLayer(kMapCheckLayer);
    o->addComponent<engine::physics::BoxShape>().setSize({8, 8, 8});
    // Set in world space after parenting, so the planet's own place does not shift it. Boxes of 8
    // units at x −20 and 20 leave a wide gap, and a click meets one of them at most.
    o->transform().setPosition(at);
    // The screen point holds only for the camera as it stands now, so the camera must be placed
    // before this is called.
    const Vec3 s = camera->worldToScreenPoint(at);
    return {s.x, s.y};
  }

  engine::input::InputInjector& Input() { return h.rt.input().injector(); }
  // Press and release get a frame each, so the input system sees them as two separate changes.
  void Click(Vec2 at) {
    Input().mouseMove(at);
    Input().mouseDown(0);
    h.step();
    Input().mouseUp(0);
    h.step();
  }

  // Built by its initializer because the constructor's body already adds the canvas to it.
  Ref<SceneObject> ui = SceneObject::create("UI", nullptr, true);
  SpaceMapCtrl* pan = nullptr;
  Space_Map* map = nullptr;
};

TEST_F(SpaceMapWidgets, PlanetCtrlPicksTheFaceUnderThePointerOnTheSelectedPlanet) {
  SettleStill();
  Star().m_nSelectPlanet = 2;
  map->_nType = Space_Map::kPlanetView;
  // From z −100 with no rotation the camera looks along +z, straight at the faces in the plane z =
  // 0.
  cameraObject->transform().setPosition({0, 0, -100});
  cameraObject->transform().setRotation(engine::Quat::identity());
  const Vec2 face2 = PutFace(2, 2, {-20, 0, 0});
  const Vec2 face4 = PutFace(2, 4, {20, 0, 0});
  const Vec2 otherPlanet = PutFace(3, 5, {0, 20, 0});
  PlanetCtrl& picker = SceneObject::create("Picker", root.get())->addComponent<PlanetCtrl>();

  Click(face4);
  EXPECT_EQ(picker.m_nFace, 4);
  // Faces are numbered from 1 on the colliders and from 0 on the page: face 4 there is 3 here.
  EXPECT_EQ(map->m_nFaceNumber(), 3);

  // Pressed on face 2, dragged onto and released over the chosen face 4: face 2.
  Input().mouseMove(face2);
  Input().mouseDown(0);
  h.step();
  Input().mouseMove(face4);
  h.step();
  Input().mouseUp(0);
  h.step();
  EXPECT_FALSE(picker.m_bDrag);
  EXPECT_EQ(picker.m_nFace, 2);
  EXPECT_EQ(map->m_nFaceNumber(), 1);

  // This collider lies on planet 3 while planet 2 is selected, so the hit is ignored and the
  // earlier choice stays.
  Click(otherPlanet);
  EXPECT_EQ(picker.m_nFace, 2);
  EXPECT_EQ(map->m_nFaceNumber(), 1);
}

TEST_F(SpaceMapWidgets, DragPansByTheViewsSpeedInTheDirectionOfThePointer) {
  Settle();
  engine::ui::EventRouter& router = h.rt.ui().router();
  struct Case {
    const char* view;
    void (ZRGalaxy::*apply)();
    Vec2 to;    // from (100, 100)
    int steps;  // the drag starts at the first step; one step drags at the start point
    float speed;
    // The camera moves against the pointer, which makes the map follow it: a drag to the right
    // gives −x, a drag up the screen gives −z, and the height never changes.
    Vec3 dir;  // of the camera's move, per unit of speed
  };
  const Case cases[] = {
      {"galaxy", &ZRGalaxy::OnGalaxyMap, {300, 100}, 2, ZRGalaxy::kGalaxySpeed, {-1, 0, 0}},
      {"galaxy up", &ZRGalaxy::OnGalaxyMap, {100, 300}, 2, ZRGalaxy::kGalaxySpeed, {0, 0, -1}},
      {"title", &ZRGalaxy::OnTitleMap, {300, 100}, 2, ZRGalaxy::kTitleSpeed, {-1, 0, 0}},
      {"face", &ZRGalaxy::OnPlanetMap, {300, 100}, 2, 0.0f, {}},
      {"multiplayer", &ZRGalaxy::OnMultiPlanetMap, {300, 100}, 2, 0.0f, {}},
      {"ends at its start", &ZRGalaxy::OnGalaxyMap, {300, 100}, 1, ZRGalaxy::kGalaxySpeed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    (galaxy->*c.apply)();
    EXPECT_EQ(pan->m_fSpeed, c.speed);
    // The view's flights move the camera only in later frames; the drag acts at once.
    const Vec3 before = cameraObject->transform().position();
    ASSERT_TRUE(router.drag(pan->object(), {100, 100}, c.to, c.steps));
    const Vec3 moved = cameraObject->transform().position() - before;
    // Only the direction of the drag counts, not its length: 200 pixels move the camera by one
    // frame's time multiplied by the speed. A speed of 0 or a drag without direction gives no
    // move.
    const Vec3 expected = c.dir * (engine::Time::delta() * c.speed);
    EXPECT_NEAR(moved.x, expected.x, 1e-3f);
    EXPECT_NEAR(moved.y, expected.y, 1e-3f);
    EXPECT_NEAR(moved.z, expected.z, 1e-3f);
  }
}

TEST_F(SpaceMapWidgets, DragEndSelectsTheNearestPlanetEvenWhenItCannotPan) {
  SettleStill();
  galaxy->OnPlanetMap();
  // Applying the view starts camera flights, which would carry the camera away from the spot
  // chosen below.
  ClearFlights();
  ASSERT_EQ(pan->m_fSpeed, 0.0f);
  ASSERT_EQ(Star().m_nSelectPlanet, 0);
  const Vec3 planet3 = stars[0].planets[3]->object().transform().position();
  // Five units above planet 3, which makes it the nearest, while planet 0 is still the selected
  // one.
  cameraObject->transform().setPosition(planet3 + Vec3{0, 5, 0});
  ASSERT_TRUE(h.rt.ui().router().drag(pan->object(), {100, 100}, {300, 100}, 2));
  EXPECT_EQ(Star().m_nSelectPlanet, 3);
  // With speed 0 the drag must leave the camera where it was; only the selection at its end takes
  // effect.
  EXPECT_EQ(cameraObject->transform().position(), planet3 + Vec3(0, 5, 0));
}

TEST_F(SpaceMapWidgets, FaceSlotsMarkTheSelectedFaceAndConquest) {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  SettleStill();
  Star().m_nSelectPlanet = 1;  // planet id 2: stages 7..12
  map->_Face = 0;
  profile.m_kStageList[8] = 1;  // face 1 conquered
  struct Slot {
    PlanetCheckslot* slot = nullptr;
    SceneObject* effect = nullptr;
    SceneObject* select = nullptr;
    SceneObject* p1 = nullptr;
    SceneObject* p2 = nullptr;
  };
  std::vector<Slot> slots;
  for (int n : {1, 2}) {
    Ref<SceneObject> o = SceneObject::create("Slot" + std::to_string(n), root.get());
    // Kept inactive until the number and the markers are set, so that whatever runs on activation
    // finds them filled.
    o->setActive(false);
    PlanetCheckslot& s = o->addComponent<PlanetCheckslot>();
    // Slots count from 1: slot 1 stands for face 0, stage 7, and slot 2 for face 1, stage 8.
    s.m_nNumber = n;
    Slot parts;
    parts.slot = &s;
    for (auto [field, out] : {std::pair{&s.m_fEffect, &parts.effect}, std::pair{&s.m_gSelect, &parts.select},
                              std::pair{&s.m_gP1, &parts.p1}, std::pair{&s.m_gP2, &parts.p2}}) {
      *field = SceneObject::create("Marker", o.get());
      *out = field->get();
    }
    o->setActive(true);
    slots.push_back(parts);
  }
  ZRGlobal::g_bGameStart = true;
  h.stepSeconds(PlanetCheckslot::kRefreshTime + 0.05f);

  // Slot 1 is selected and open, so its select marker and m_gP2 show; slot 2 is not selected but
  // conquered, so it shows m_gP1 instead.
  EXPECT_FALSE(slots[0].effect->activeSelf());
  EXPECT_TRUE(slots[0].select->activeSelf());
  EXPECT_FALSE(slots[0].p1->activeSelf());
  EXPECT_TRUE(slots[0].p2->activeSelf());
  EXPECT_FALSE(slots[1].select->activeSelf());
  EXPECT_TRUE(slots[1].p1->activeSelf());
  EXPECT_FALSE(slots[1].p2->activeSelf());

  map->_Face = 1;  // followed at the next refresh
  // One bare period is enough, since the 0.05 s left over from the first wait already counts
  // towards this refresh.
  h.stepSeconds(PlanetCheckslot::kRefreshTime);
  EXPECT_FALSE(slots[0].select->activeSelf());
  EXPECT_TRUE(slots[1].select->activeSelf());
}

TEST_F(SpaceMapWidgets, FaceInfoCountsTheFacesBlocksAtThePlayersRates) {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRTableManager& tables = SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  SettleStill();
  Star().m_nSelectPlanet = 0;
  map->_Face = 2;               // stage 3
  // Stage 10 differs from the shown stage 3 on purpose of the check: block numbers come from the
  // row of stage 3, rates from the stage the player is on.
  profile.m_nStageNumber = 10;  // the rates come from here
  profile.m_kStageList[1] = profile.m_kStageList[2] = profile.m_kStageList[3] = 1;

  Ref<SceneObject> o = SceneObject::create("FaceInfo", ui.get(), true);
  o->setActive(false);
  MapFaceInfo& info = o->addComponent<MapFaceInfo>();
  std::vector<ItemInfoSlot*> slots;
  for (int i = 0; i < 5; ++i) {
    slots.push_back(&SceneObject::create("Slot", o.get(), true)->addComponent<ItemInfoSlot>());
    info.m_gItemInfo.emplace_back(slots.back());
  }
  engine::ui::Text& line = SceneObject::create("Endtask", o.get(), true)->addComponent<engine::ui::Text>();
  info.m_kEndtask = Ref<engine::ui::Text>(&line);
  info.m_gConquerd = {SceneObject::create("Conquered", root.get())};
  info.m_gUnConquerd = {SceneObject::create("Unconquered", root.get())};

  struct Case {
    // e and c become the GemBlock and ResBlock cells of the row, g and f the gold and iron rates
    // of stage 10.
    int e, g, c, f;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {100, 50, 10, 100, {136, 60, 8, 1, 1}},
      {100, 0, 10, 0, {0, 0, 1, 1, 1}},  // a rate of 0: nothing to divide by
      {100, -5, 10, -1, {0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.g);
    // Tables are looked up by their name in upper case, so the name is converted before the text
    // is loaded under it.
    tables.m_mkTable[engine::text::toUpperAscii(MapFaceInfo::kMapTable)].Load(
        "key\tResBlock\tGemBlock\n3\t" + std::to_string(c.c) + "\t" + std::to_string(c.e));
    // Index 9 is stage 10.
    data->m_kStageDataList[9].m_nGoldRate = c.g;
    data->m_kStageDataList[9].m_nIronRate = c.f;
    // The numbers are worked out on activation, so switching the object off and on makes it read
    // the new table and rates.
    o->setActive(false);
    o->setActive(true);
    std::vector<int> counts;
    for (const ItemInfoSlot* s : slots) counts.push_back(s->m_nCount);
    EXPECT_EQ(counts, c.counts);
  }
  EXPECT_EQ(slots[0]->m_nItem, MapFaceInfo::kMineralItem);
  EXPECT_TRUE(info.m_bConquer);
  EXPECT_TRUE(info.m_gConquerd[0]->activeSelf());
  EXPECT_FALSE(info.m_gUnConquerd[0]->activeSelf());
  // Stages 1 to 3 of the planet's six are conquered.
  EXPECT_EQ(line.text(), "정복완료  3/6");
  // Waits out both halves of the pop, after which the line must be back at its normal size.
  h.stepSeconds(MapFaceInfo::kPopTime + MapFaceInfo::kPopBackTime + 0.05f);
  EXPECT_EQ(line.transform().localScale(), Vec3::one());

  // Conquers the remaining three, and at six of six the count gives way to another text.
  for (int stage = 4; stage <= 6; ++stage) profile.m_kStageList[stage] = 1;
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(line.text(), "완전정복!");
}

TEST_F(SpaceMapWidgets, RotatePlanetTurnsToTheCurrentStagesFaceAndStageZeroOnlyLogs) {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  struct Case {
    int stage;
    bool turns;
    Vec3 euler;
  };
  // Stage 9 is face index (9 − 1) mod 6 = 2 and takes that entry of VRotate. Stage 0 belongs to no
  // face: the model stays unturned and one empty line is logged.
  for (const Case& c : {Case{0, false, {}}, Case{9, true, ZRStageNumber::VRotate[2]}}) {
    SCOPED_TRACE(c.stage);
    profile.m_nStageNumber = c.stage;
    h.log().clear();
    Ref<SceneObject> o = SceneObject::create("Model", root.get());
    o->setActive(false);
    o->addComponent<RotatePlanet>();
    // Activation starts the turn, so the component is added while the object is off and the stage
    // number is already set.
    o->setActive(true);
    h.stepSeconds(RotatePlanet::kRotateTime + 0.05f);
    const engine::Quat expected = engine::Quat::euler(c.euler);
    // Rotations are compared by the angle between them, because different Euler triples can
    // describe the same rotation.
    EXPECT_LT(engine::Quat::angle(o->transform().localRotation(), expected), 0.1f);
    int emptyLines = 0;
    for (const engine::log::Entry& e : h.log().entries()) emptyLines += e.text.empty() ? 1 : 0;
    EXPECT_EQ(emptyLines, c.turns ? 0 : 1);
  }
}

}  // namespace
