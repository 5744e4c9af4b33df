// The capture box: which stand and camera each show uses, the player's ship hidden and shown
// again, the item showcase object by item type, cropped captures of a painted stand camera,
// turning by angle, by drag and by turntable, the zoom, and the ship camera following the
// showcase ship's hit point.
#include "dialogs/ships/ZRCaptureBox.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/image.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

using engine::Color32;
using engine::Ref;
using engine::SceneObject;
using engine::render::Camera;
using engine::render::RenderTarget;
using shiptest::BLASTER;
using shiptest::HULL;
using shiptest::HULL2;
using shiptest::PAINT;

// The item table is indexed by item id, so this id decides how far the fixture has to grow it.
constexpr int kJewel = 38;
constexpr int kSide = 16;
// The stand cameras clear to this fully transparent black, and a capture treats pixels of this
// colour as background: they are cropped at the edges and stay transparent inside the picture.
const Color32 kKey{0, 0, 0, 0};
const Color32 kRed{255, 0, 0, 255};

// Document bytes of hull cells of item `item` at (x, 0, 0).
engine::Bytes HullDoc(std::initializer_list<int> xs, int item = HULL) {
  // The key of cell (x, 0, 0) is x itself, so HullDoc({5, 6}) is expected back as the cells (5, 0,
  // 0) and (6, 0, 0).
  std::map<int, ZRStruct::BlockData> map;
  for (int x : xs) map[x] = {static_cast<std::uint16_t>(item), 0, 0};
  // The 32 equals the SELLWIDTH the fixture gives the player's ship and the showcase. The result
  // is dereferenced unchecked, so the cells passed in must make a document.
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

// Builds a capture box with a ship stand and an item stand, both hidden at first, beside a
// player's ship with its own camera. The two server requests of the showcase are replaced by
// recorders, so no test needs a link.
struct CaptureBox : shiptest::Ship {
  // Copied by the member initialiser, which runs before the constructor body replaces the
  // services; the destructor puts this copy back.
  const ZRShowAirObject::Services savedAsk = ZRShowAirObject::g_kServices;
  ZRHeroManager* profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRHero* hero = nullptr;
  Camera* heroCam = nullptr;
  ZRCaptureBox* box = nullptr;
  SceneObject* airDir = nullptr;
  SceneObject* objectBox = nullptr;
  SceneObject* selectDir = nullptr;
  ZRShowAirObject* showcase = nullptr;
  AxisRotate* turntable = nullptr;
  Camera* airCam = nullptr;
  Camera* itemCam = nullptr;
  std::vector<int> asked;  // ids the showcase asked the server for (goods ids negated)

  CaptureBox() {
    hero = &Make<ZRHero>("MyShip");
    hero->SELLWIDTH = 32;
    hero->CreatePower();
    hero->BodyCreate();
    profile->m_gHero = hero;
    heroCam = &Make<Camera>("HeroCam");
    // Hiding the player's ship covers this camera too, which is why HeroShown looks at both
    // objects.
    hero->m_gCaptureCamera = Ref<Camera>(heroCam);
    // Three plain hull cells, which the ShowHero case expects to find copied into the showcase.
    hero->CopyBuffer(HullDoc({1, 2, 3}));

    // The recorders never answer, so a show by player or goods id leaves the showcase without new
    // cells. They capture this fixture and must not outlive it.
    ZRShowAirObject::g_kServices.AskUserData = [this](int nID, ZRShowAirObject::RECEIVEFUCION, const std::string&) {
      asked.push_back(nID);
    };
    // Negating goods ids lets one vector tell both requests apart and keep their order: goods 12
    // is stored as -12, player 34 as 34.
    ZRShowAirObject::g_kServices.AskUserGoodsData = [this](int nID, ZRShowAirObject::RECEIVEFUCION,
                                                           const std::string&) { asked.push_back(-nID); };

    Ref<SceneObject> boxObject = SceneObject::create("CaptureBox", root.get());
    box = &boxObject->addComponent<ZRCaptureBox>();
    airDir = SceneObject::create("AirDir", boxObject.get()).get();
    airDir->setLayer(ZRCaptureBox::kAirLayer);
    // Starts hidden, so a test that finds the stand active knows that a show switched it on.
    airDir->setActive(false);
    airCam = &Stand(*airDir, "AirCam");
    SceneObject* air = SceneObject::create("AirObject", airDir).get();
    showcase = &air->addComponent<ZRShowAirObject>();
    showcase->SELLWIDTH = 32;
    showcase->CreatePower();
    showcase->BodyCreate();
    turntable = &air->addComponent<AxisRotate>();
    turntable->m_vAxis = {0.0f, 1.0f, 0.0f};
    // Starts disabled, so that RotateBegin has something to switch on.
    turntable->setEnabled(false);
    objectBox = SceneObject::create("ObjectBox", boxObject.get()).get();
    objectBox->setActive(false);
    itemCam = &Stand(*objectBox, "ItemCam");
    // Parent of the item objects; Showcased counts what is left under it.
    selectDir = SceneObject::create("SelectDir", objectBox).get();

    box->m_gSelectDir = Ref<SceneObject>(selectDir);
    box->m_gObjectBox = Ref<SceneObject>(objectBox);
    box->m_gAirObject = Ref<ZRShowAirObject>(showcase);
    box->m_gAirDir = Ref<SceneObject>(airDir);
    box->m_kAirCam = Ref<Camera>(airCam);
    box->m_kItemCam = Ref<Camera>(itemCam);

    // A jewel shows its block tile like a hull block.
    if (data->m_kGItemdata.size() <= kJewel) data->m_kGItemdata.resize(kJewel + 1);
    // The reference is taken after the resize, which may move the elements of the table.
    ZRStruct::GITEMDATA& jewel = data->m_kGItemdata[kJewel];
    jewel = {};
    jewel.nKey = 11;
    jewel.nID = kJewel;
    jewel.szname = "Jewel";
    // Block entry 2 holds tile (7, 1), so the jewel is expected at texture offset (7/64, 1/64).
    // The hull item is expected at entry 1, tile (3, 5).
    jewel.nblock = 2;
    jewel.type = "보석";
    data->m_kBlock[1].x = 3;
    data->m_kBlock[1].y = 5;
    data->m_kBlock[2].x = 7;
    data->m_kBlock[2].y = 1;
    // Gives GetTexture("terrain") a real picture; the item test compares the material's texture
    // with it by pointer.
    EXPECT_TRUE(h.content.writePng("Texture/terrain", 4, 4, [](int, int) { return Color32{9, 9, 9, 255}; }));
    // The template needs a drawer component, because the item test reads the tile offset from the
    // material of the object's renderer.
    EXPECT_TRUE(h.content.writeTemplate(
        "Templates/SelectBlock",
        engine::Json{{"format", "engine-template/1"},
                     {"root",
                      {{"name", "SelectBlock"},
                       {"components", engine::Json::array({engine::Json{{"type", "engine.render.MeshHolder"}},
                                                           engine::Json{{"type", "engine.render.MeshDrawer"}}})}}}}));
    // Uses HULL2 at x 5 and 6, while the player's ship has HULL at 1 to 3, so the cells alone show
    // which source was loaded.
    EXPECT_TRUE(h.content.writeBytes("AirCraft/chobo_1.bytes", HullDoc({5, 6}, HULL2)));
    h.step();
  }
  ~CaptureBox() override {
    // The services are static and would otherwise keep lambdas that point at a destroyed fixture.
    ZRShowAirObject::g_kServices = savedAsk;
    // ShowItem writes this static selection, so it is cleared to keep one test's item out of the
    // next.
    ValueUI::g_kSelectItemData = {};
  }

  // A stand camera drawing into its own square target, cleared to the key colour.
  static Camera& Stand(SceneObject& stand, const std::string& name) {
    Camera& cam = SceneObject::create(name, &stand)->addComponent<Camera>();
    cam.clear = engine::render::CameraClear::SolidColor;
    cam.background = kKey.toColor();
    // Each camera gets a target of its own, so painting the ship stand cannot show up in a capture
    // of the item stand.
    cam.target = std::make_shared<RenderTarget>(kSide, kSide);
    return cam;
  }
  // True only when the ship and its capture camera are both active; hiding either one makes it
  // false.
  bool HeroShown() const { return hero->object().activeSelf() && heroCam->object().activeSelf(); }
  // The signed form lets turns to either side of zero be compared directly with a positive or
  // negative expected value.
  float Yaw() const { return shiptest::Signed(showcase->transform().localEuler().y); }
  // The step after the injected move lets the input system take in the new position before a test
  // calls the box's mouse handlers.
  void MouseTo(float x, float y) {
    h.rt.input().injector().mouseMove({x, y});
    h.step();
  }
  // Children of the showcase parent that are not destroyed.
  int Showcased() const {
    // Destroyed objects are skipped because childCount alone could still include them before the
    // next frame.
    int n = 0;
    for (int i = 0; i < selectDir->childCount(); ++i) n += selectDir->child(i)->isDestroyed() ? 0 : 1;
    return n;
  }
};

// --- Showing --------------------------------------------------------------------------------------

TEST_F(CaptureBox, ShipShowsUseTheShipStandAndHideThePlayersShipUnlessGivenABufferOrAGoodsId) {
  // One way of showing a ship, with the state it must leave behind.
  struct Case {
    const char* what;
    std::function<void()> show;
    // False for a buffer and for goods, where the player's ship must stay visible.
    bool heroHidden;
    bool turned;  // the showcase becomes the turned object
    Cells cells;  // expected showcase cells; empty: not checked
  };
  const Cells file = {{{5, 0, 0}, {HULL2, 0, 0}}, {{6, 0, 0}, {HULL2, 0, 0}}};
  const Cells buffer = {{{9, 0, 0}, {HULL, 0, 0}}};
  const Cells mine = {{{1, 0, 0}, {HULL, 0, 0}}, {{2, 0, 0}, {HULL, 0, 0}}, {{3, 0, 0}, {HULL, 0, 0}}};
  const Case cases[] = {
      {"ship file", [&] { box->ShowAirPlane("chobo_1"); }, true, true, file},
      {"buffer", [&] { box->ShowAirBuffer(HullDoc({9})); }, false, true, buffer},
      {"player's ship", [&] { box->ShowHero(); }, true, true, mine},
      {"goods", [&] { box->ShowUserGoods(12); }, false, true, {}},
      {"player", [&] { box->ShowUser(34); }, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the item stand in use and then closes it, so every case starts with the player's ship
    // shown and has to select the ship camera itself.
    box->ShowItem(BLASTER);
    box->Close();
    // Cleared so that a value left by the previous case cannot pass for one set by this show; the
    // "player" case must leave it empty.
    box->m_gCapture = {};
    // Any value other than 60 would do: it proves that the show resets the zoom.
    airCam->fieldOfView = 20.0f;
    c.show();
    EXPECT_TRUE(airDir->activeSelf());
    EXPECT_FALSE(objectBox->activeSelf());
    EXPECT_EQ(box->m_kSelectCam.get(), airCam);
    EXPECT_EQ(airCam->fieldOfView, 60.0f);
    EXPECT_EQ(ZRObject::g_kSelectObject.get(), showcase);
    EXPECT_EQ(HeroShown(), !c.heroHidden);
    EXPECT_EQ(box->m_gCapture.get(), c.turned ? showcase : nullptr);
    // The goods and player cases have no expected cells, since the recorders deliver no ship.
    if (!c.cells.empty()) {
      EXPECT_EQ(CellsOf(*showcase), c.cells);
      EXPECT_EQ(showcase->m_gBody->layer(), ZRCaptureBox::kAirLayer);
    }
  }
  // Follows the order of the table, and also shows that the file, buffer and player's ship cases
  // asked the server for nothing.
  EXPECT_EQ(asked, (std::vector<int>{-12, 34}));

  // Bytes that are no ship document leave the showcase as it was.
  box->ShowAirBuffer(HullDoc({9}));
  // Covers input with no bytes at all and input that has a length but no valid content.
  for (const engine::Bytes& bad : {engine::Bytes{}, engine::Bytes(40, 0x7f)}) {
    box->ShowAirBuffer(bad);
    EXPECT_EQ(CellsOf(*showcase), buffer) << bad.size();
  }
  EXPECT_EQ(CellsOf(*hero).size(), 3u) << "the player's ship is only copied";
}

TEST_F(CaptureBox, TheItemObjectDependsOnTheItemsType) {
  // Kept to compare by identity: the block material must use this very texture and not a copy of
  // it.
  const auto terrain = resources->GetTexture("terrain");
  ASSERT_NE(terrain, nullptr);
  struct Case {
    int item;
    const char* name;                // the showcase object's name
    // The offset is the tile position divided by 64, so tile (3, 5) gives (0.046875, 0.078125).
    std::optional<engine::Vec2> uv;  // the block tile shown; none for an item object
  };
  const Case cases[] = {
      {HULL, "SelectBlock", engine::Vec2{3.0f / 64.0f, 5.0f / 64.0f}},
      {PAINT, "SelectBlock", engine::Vec2{0.0f, 0.0f}},
      {kJewel, "SelectBlock", engine::Vec2{7.0f / 64.0f, 1.0f / 64.0f}},
      {BLASTER, "Item_Blaster", std::nullopt},
  };
  // Checked once up front, so an unknown layer name fails here and not as a wrong layer in each
  // case.
  const int itemLayer = engine::Layers::fromName("ItemBox");
  ASSERT_GE(itemLayer, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // There is no Close between the cases, so each show has to remove the object of the one
    // before.
    box->ShowItem(c.item);
    SceneObject* made = box->m_gSelectBox.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), c.name);
    EXPECT_EQ(made->parent(), selectDir);
    EXPECT_EQ(made->transform().localPosition(), engine::Vec3::zero());
    EXPECT_EQ(made->transform().localScale(), engine::Vec3::one());
    EXPECT_EQ(made->layer(), itemLayer);
    EXPECT_EQ(Showcased(), 1) << "the previous object is gone";
    EXPECT_EQ(ValueUI::g_kSelectItemData.nID, c.item);
    // The blaster brings its own object, so there is no tile offset to compare.
    if (c.uv) {
      // Looked up by the base type, which finds the MeshDrawer named in the template.
      auto* drawer = made->getComponent<engine::render::Renderer>();
      ASSERT_NE(drawer, nullptr);
      ASSERT_NE(drawer->sharedMaterial(), nullptr);
      EXPECT_EQ(drawer->sharedMaterial()->mainTexture(), terrain);
      EXPECT_EQ(drawer->sharedMaterial()->mainTextureOffset(), *c.uv);
    }
  }
}

TEST_F(CaptureBox, ItemZeroDestroysThePreviousObjectAndShowsAnEmptyItemStand) {
  // Leaves the ship stand active first, so that hiding it is the work of the item shows.
  box->ShowAirPlane("chobo_1");
  box->ShowItem(BLASTER);
  ASSERT_EQ(Showcased(), 1);
  itemCam->fieldOfView = 20.0f;
  box->ShowItem(0);
  // Checked without a frame in between: the reference is empty as soon as ShowItem(0) returns.
  EXPECT_EQ(box->m_gSelectBox.get(), nullptr);
  EXPECT_EQ(Showcased(), 0);
  EXPECT_TRUE(objectBox->activeSelf());
  EXPECT_FALSE(airDir->activeSelf());
  EXPECT_EQ(box->m_kSelectCam.get(), itemCam);
  EXPECT_EQ(itemCam->fieldOfView, 60.0f);
}

TEST_F(CaptureBox, CloseTwiceIsHarmlessAndShowsThePlayersShipAgain) {
  box->ShowAirPlane("chobo_1");
  box->ShowItem(BLASTER);
  // Stands for a showcase left scaled; Close has to bring it back to one.
  showcase->transform().setLocalScale({2.0f, 2.0f, 2.0f});
  ASSERT_FALSE(HeroShown());
  // The second round runs a frame after the first, when nothing is left to destroy or hide, and
  // must end in the same state.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    box->Close();
    EXPECT_EQ(Showcased(), 0);
    EXPECT_FALSE(airDir->activeSelf());
    EXPECT_FALSE(objectBox->activeSelf());
    EXPECT_TRUE(HeroShown());
    EXPECT_EQ(showcase->transform().localScale(), engine::Vec3::one());
    h.step();
  }
  // ClearAir hides the ship stand only.
  box->ShowAirPlane("chobo_1");
  box->ClearAir();
  EXPECT_FALSE(airDir->activeSelf());
  // Only Close brings the player's ship back; after ClearAir it is still hidden.
  EXPECT_FALSE(HeroShown());
}

// --- Capturing ------------------------------------------------------------------------------------

TEST_F(CaptureBox, ACaptureIsCroppedToWhatTheStandCameraDrewWithATransparentBackground) {
  // A 3 x 2 red patch at (4, 5) with one key-coloured pixel inside it.
  h.rt.render().nullBackend()->paintHook = [&](const Camera& cam, RenderTarget* target) {
    // The hook is handed the camera being drawn, so other cameras and a missing target are passed
    // over.
    if (&cam != airCam || target == nullptr) return;
    for (int y = 5; y < 7; ++y)
      for (int x = 4; x < 7; ++x) target->setPixel32(x, y, x == 5 && y == 6 ? kKey : kRed);
  };
  box->ShowAirPlane("chobo_1");
  // The patch exists only after a frame has been drawn, so the step has to come before the
  // capture.
  h.step();
  const auto tex = box->GetCaptureTexture();
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(tex->width(), 3);
  ASSERT_EQ(tex->height(), 2);
  const engine::Bytes png = box->GetCaptureImage();
  // Decoding the PNG again shows that the encoded picture keeps the crop and the alpha of the
  // texture.
  const std::optional<engine::Image> decoded = engine::image::decodeImage(png);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->width, 3);
  ASSERT_EQ(decoded->height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // The key-coloured pixel was painted at (5, 6); less the corner (4, 5) of the crop that is
      // (1, 1). It does not split or shrink the crop.
      const Color32 want = x == 1 && y == 1 ? Color32{0, 0, 0, 0} : kRed;
      EXPECT_EQ(tex->pixel32(x, y), want) << x << "," << y;
      // Rows are three pixels wide, so the transparent pixel (1, 1) is at index 1 * 3 + 1 = 4.
      EXPECT_EQ(decoded->pixels[static_cast<std::size_t>(y) * 3 + x], want) << x << "," << y;
    }
  }
}

TEST_F(CaptureBox, AStandHoldingOnlyItsBackgroundYieldsNothing) {
  // The painter draws for the ship camera only: the item stand stays background.
  h.rt.render().nullBackend()->paintHook = [&](const Camera& cam, RenderTarget* target) {
    if (&cam == airCam && target != nullptr) target->setPixel32(1, 1, kRed);
  };
  // Item 0 puts the item camera in use with no object in front of it.
  box->ShowItem(0);
  h.step();
  EXPECT_EQ(box->GetCaptureTexture(), nullptr);
  EXPECT_TRUE(box->GetCaptureImage().empty());
  // Before any show there is no camera in use: nothing either.
  box->m_kSelectCam = {};
  EXPECT_EQ(box->GetCaptureTexture(), nullptr);
  EXPECT_TRUE(box->GetCaptureImage().empty());
}

// --- Turning and zoom -----------------------------------------------------------------------------

TEST_F(CaptureBox, TheTurnIsClampedToNinetyAndZeroChangesNothing) {
  box->ShowAirBuffer(HullDoc({9}));
  const float dt = engine::Time::delta();
  // With a frame time of zero all expected turns would be zero and the cases would prove nothing.
  ASSERT_GT(dt, 0.0f);
  struct Case {
    float angle;
    float turn;  // degrees
  };
  // The turn is the angle limited to -90..90, times the frame time, times 10. An angle of 150
  // counts as 90 and turns 900 * dt degrees; 45 turns 450 * dt.
  const Case cases[] = {{0.0f, 0.0f},
                        {150.0f, 90.0f * dt * 10.0f},
                        {-150.0f, -90.0f * dt * 10.0f},
                        {45.0f, 45.0f * dt * 10.0f},
                        {90.0f, 90.0f * dt * 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // The start has a pitch of 10 as well as a yaw of 20, to show that the turn is added to the
    // yaw and leaves the pitch alone.
    showcase->transform().setLocalEuler({10.0f, 20.0f, 0.0f});
    const engine::Quat before = showcase->transform().localRotation();
    box->RotateYaw(c.angle);
    if (c.angle == 0.0f) {
      // Compared exactly, without a tolerance: a zero angle must not rewrite the rotation at all.
      EXPECT_EQ(showcase->transform().localRotation(), before);
    } else {
      EXPECT_NEAR(Yaw(), 20.0f + c.turn, 1e-3f);
      EXPECT_NEAR(showcase->transform().localEuler().x, 10.0f, 1e-3f);
    }
  }
  // Nothing to turn: nothing happens.
  box->m_gCapture = {};
  showcase->transform().setLocalEuler({0.0f, 20.0f, 0.0f});
  box->RotateYaw(45.0f);
  EXPECT_NEAR(Yaw(), 20.0f, 1e-3f);
}

TEST_F(CaptureBox, TheDragTurnsFromThePressPointAndStopsTheTurntable) {
  box->ShowAirBuffer(HullDoc({9}));
  box->RotateBegin();
  EXPECT_TRUE(turntable->enabled());
  // This position becomes the press point when OnCMouseDown is called.
  MouseTo(100.0f, 100.0f);
  box->OnCMouseDown();
  EXPECT_FALSE(turntable->enabled());
  // A full drag counts as 10 degrees before the scaling by frame time and 10, so one step is 100 *
  // dt degrees.
  const float step = 10.0f * engine::Time::delta() * 10.0f;  // a full-speed drag step
  struct Case {
    float x, y;
    float turn;  // relative to the yaw before the step
  };
  // Right of the press point turns one way however far back the pointer comes; left the other;
  // straight up does not turn.
  const Case cases[] = {{200.0f, 100.0f, -step},
                        {110.0f, 100.0f, -step},
                        {60.0f, 100.0f, step},
                        {100.0f, 300.0f, 0.0f},
                        {100.0f, 100.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    MouseTo(c.x, c.y);
    // Reset before each drag, so the yaw read afterwards is the turn of that one call.
    showcase->transform().setLocalEuler({0.0f, 0.0f, 0.0f});
    box->OnCMouseDrag();
    EXPECT_NEAR(Yaw(), c.turn, 1e-3f);
  }
  // RotateFuc takes the direction as given.
  showcase->transform().setLocalEuler({0.0f, 0.0f, 0.0f});
  // The direction is not brought to full length, and its sign is reversed: x = -0.5 turns by +0.5
  // of a step.
  box->RotateFuc({-0.5f, 0.0f, 0.0f});
  EXPECT_NEAR(Yaw(), 0.5f * step, 1e-3f);
}

TEST_F(CaptureBox, ZoomSetsTheFirstShownCamerasFieldOfView) {
  box->ShowAirPlane("chobo_1");
  // The field of view is 10 + 100 * value: 0.5 gives 60, 0.2 gives 30 and 0 gives the narrowest
  // tested, 10.
  box->ZoomCameara(0.5f);
  EXPECT_FLOAT_EQ(airCam->fieldOfView, 60.0f);
  box->ZoomCameara(0.2f);
  EXPECT_FLOAT_EQ(airCam->fieldOfView, 30.0f);
  box->ShowItem(BLASTER);
  box->ZoomCameara(0.0f);
  EXPECT_FLOAT_EQ(itemCam->fieldOfView, 10.0f);
  // The hidden ship camera keeps its last zoom while the item camera is being changed.
  EXPECT_FLOAT_EQ(airCam->fieldOfView, 30.0f);
}

TEST_F(CaptureBox, TheShipCameraLooksAtTheHitPointEachFrame) {
  box->ShowAirPlane("chobo_1");
  SceneObject* hit = showcase->m_gHitDummy.get();
  ASSERT_NE(hit, nullptr);
  // The second position is off centre on all three axes, so a camera that kept its first direction
  // would fail.
  for (const engine::Vec3& move : {engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Vec3{3.0f, -2.0f, 1.0f}}) {
    SCOPED_TRACE(move.x);
    showcase->transform().setLocalPosition(move);
    h.step();
    // Both directions have length one, so the comparison depends on where the camera points and
    // not on its distance.
    const engine::Vec3 want = (hit->transform().position() - airCam->transform().position()).normalized();
    const engine::Vec3 got = airCam->transform().forward();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  }
  // With the ship stand hidden the camera stays as it is.
  const engine::Quat before = airCam->transform().rotation();
  box->ClearAir();
  showcase->transform().setLocalPosition({-5.0f, 4.0f, 0.0f});
  h.step();
  // The showcase has moved since, so a camera that still followed it would have turned; an exact
  // match shows it was not touched.
  EXPECT_EQ(airCam->transform().rotation(), before);
}

}  // namespace
