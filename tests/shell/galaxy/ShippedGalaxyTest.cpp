// The shipped galaxy and capture box templates: they load strictly, the galaxy numbers its two
// solar systems, its faces can be picked on the face picker's layer and its views fly the main
// camera to each planet's anchors; the capture box's cameras render into square targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/map/ZRMeshManager.hpp"
#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "shell/Game_App.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/galaxy/ZRPlanet.hpp"
#include "shell/galaxy/ZRStar.hpp"
#include "shell/movers/MoveObject.hpp"
#include "shell/register_types.hpp"
#include "shell/spacemap/PlanetCtrl.hpp"
#include "ui/animators/RotateAround.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRLib;

// Runs its tests on the real scene templates and materials, copied into the harness's own content
// root, rather than on hand-built objects. MakeGalaxy builds the surroundings and loads the galaxy
// through Make, Settle runs the stars past their start-up, and Land waits for a view to finish
// moving. MakeGalaxy has to come before Land, because it creates the camera that Land reads.
class ShippedGalaxy : public ::testing::Test {
 protected:
  // The harness member is built before this body runs, so its content root can be filled here. The
  // hero camera flag is a process-wide global, so it is cleared both here and in the destructor to
  // keep tests independent of their order.
  ShippedGalaxy() {
    ZRGlobal::g_bStopHeroCamera = false;
    const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::create_directories(h.contentRoot() / "Scene");
    fs::copy(fs::path(ZR_CONTENT_TEMPLATES) / "Scene", h.contentRoot() / "Scene", copy);
    fs::create_directories(h.contentRoot() / "Materials");
    // The source folder is spelled in lower case and the destination with a capital, which matters
    // on a file system that tells the two apart.
    fs::copy(fs::path(ZR_CONTENT_UI).parent_path() / "materials", h.contentRoot() / "Materials", copy);
    // The block atlas the face material names is built from the tiles; a stand-in does here.
    h.content.writePng("Texture/terrain", 2, 2, [](int, int) { return engine::Color32(90, 140, 60, 255); });
  }
  ~ShippedGalaxy() override { ZRGlobal::g_bStopHeroCamera = false; }

  // The template made in the scene; the warnings its load and creation logged.
  SceneObject* Make(const std::string& path, int& warnings) {
    // Counting before and after makes the result the warnings of this call alone. The loop below
    // is wider: it reports each warning in the whole log, including one logged before the call.
    const int before = h.log().count(engine::log::Level::Warning);
    const std::shared_ptr<engine::Template> t = h.rt.resources().templ(path);
    // A template that fails to load leaves the reference empty, so Make returns null and the
    // callers must check before they use the result.
    made = t != nullptr ? engine::instantiate(*t) : Ref<SceneObject>();
    warnings = h.log().count(engine::log::Level::Warning) - before;
    for (const engine::log::Entry& e : h.log().entries()) {
      if (e.level == engine::log::Level::Warning) ADD_FAILURE() << e.text;
    }
    return made.get();
  }

  // The galaxy with what its views use around it: data, meshes, the scene hub, the main camera.
  ZRGalaxy* MakeGalaxy() {
    // The 72 records are one per stage: 2 solar systems x 6 planets x 6 faces. These managers are
    // created before the galaxy is instantiated, so they already exist when its components start.
    SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>().m_kStageDataList.resize(72);
    SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    SceneObject::create("Meshes", root.get())->addComponent<ZRMeshManager>();
    SceneObject::create("Game_App", root.get())->addComponent<Game_App>();
    camera = SceneObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<engine::render::Camera>();
    int warnings = 0;
    SceneObject* galaxy = Make("Scene/Galaxy", warnings);
    EXPECT_EQ(warnings, 0);
    // A missing template or a root without the galaxy component both come back as null, which the
    // tests stop on with an ASSERT.
    return galaxy != nullptr ? galaxy->getComponent<ZRGalaxy>() : nullptr;
  }

  // The first frame, then past the stars' start-up.
  void Settle() {
    // The single step runs the first frame by itself; the extra 0.1 second then puts the clock
    // clearly beyond the start time instead of right on its edge.
    h.step();
    h.stepSeconds(ZRStar::kStartTime + 0.1f);
  }

  // Steps until every orbit of the star has stopped (each arrival starts another flight) and the
  // camera's flights have landed; where the camera stands then.
  Vec3 Land(const ZRStar* star = nullptr) {
    // Without a star the list is empty, so the wait depends on the camera's flights alone.
    const std::vector<RotateAround*> orbits =
        star != nullptr ? star->object().getComponentsInChildren<RotateAround>(true) : std::vector<RotateAround*>{};
    // Both conditions must hold in the same step: an orbit that stops adds a new flight, so an
    // empty flight list means little while another orbit still runs. At 1/60 second a step, 900
    // steps allow 15 seconds. Running out fails the test but still returns the position, so the
    // caller's comparison is reported too.
    EXPECT_TRUE(h.stepUntil(
        [&] {
          // A disabled orbit does not hold up the wait, whatever its stop flag says.
          for (const RotateAround* orbit : orbits) {
            if (orbit->enabled() && !orbit->m_bStop) return false;
          }
          // A flight removes its own component when it lands, so no MoveObject left on the camera
          // means that nothing is still moving it.
          return camera->getComponents<MoveObject>().empty();
        },
        900));
    return camera->transform().position();
  }

  // Declared first because members are built in order: the scene objects below are created while
  // the harness exists and their references are destroyed before it. The registered types are what
  // lets the templates create components by type name.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                            ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  Ref<SceneObject> camera;
  Ref<SceneObject> made;
};

// The limit is on the length of the difference, not on each axis: 0.006 off on two axes gives
// 0.0085 and passes, while 0.008 on two axes gives 0.0113 and fails.
void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
  EXPECT_LT((a - b).magnitude(), 1e-2f) << what;
}

// Checks the name table against the enum, then that the two extra layers have indices of their
// own, and last that registration rebuilds the table after a reset.
TEST_F(ShippedGalaxy, TheGameLayersAndThePickersLayerHaveTheirNames) {
  for (const auto& member : ZREnum::Members<ZREnum::GameLayer>()) {
    EXPECT_EQ(engine::Layers::fromName(member.name), ZREnum::ToInt(member.value)) << member.name;
  }
  const int mapcheck = engine::Layers::fromName(PlanetCtrl::kLayer);
  const int itembox = engine::Layers::fromName("ItemBox");
  for (int layer : {mapcheck, itembox}) {
    // The other tests shift 1u by such an index to build a mask, which is only defined for an
    // index that is not negative.
    EXPECT_GE(layer, 0);
    // A free index: no game layer holds it.
    for (const auto& member : ZREnum::Members<ZREnum::GameLayer>()) EXPECT_NE(layer, ZREnum::ToInt(member.value));
  }
  EXPECT_NE(mapcheck, itembox);
  // The table is the process's: a reset by an earlier test is undone by the next registration.
  engine::Layers::reset();
  // The new harness registers the foundation types alone, so that one registration must bring back
  // the names. Comparing with the index saved before the reset shows that the layer got the same
  // number again, not merely some number.
  engine::test::Harness next{{{foundation::registerTypes}}};
  EXPECT_EQ(engine::Layers::fromName(PlanetCtrl::kLayer), mapcheck);
  EXPECT_EQ(engine::Layers::fromName("Station"), ZREnum::ToInt(ZREnum::GameLayer::Station));
}

// Walks the loaded hierarchy of both stars and checks each reference that the views follow later,
// so a broken link in the template is reported with its sun and planet.
TEST_F(ShippedGalaxy, TheGalaxyNumbersItsTwoSolarSystemsAndEachStarHoldsWhatItsViewsUse) {
  ZRGalaxy* galaxy = MakeGalaxy();
  ASSERT_NE(galaxy, nullptr);
  EXPECT_EQ(ZRGalaxy::Instance(), galaxy);
  Settle();
  ASSERT_EQ(galaxy->m_kStarList.size(), 2u);
  EXPECT_EQ(galaxy->GetSolaID(), 1);
  // Solar systems are numbered from 1 while the star list is indexed from 0, hence the s - 1.
  for (int s = 1; s <= 2; ++s) {
    ZRStar* star = galaxy->m_kStarList[static_cast<std::size_t>(s - 1)].get();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->m_nSolaID, s);
    // Selecting the star is what gives its planets their ids, so this has to come before the id
    // checks below.
    galaxy->SelectSola(s);
    EXPECT_EQ(galaxy->GetSolaID(), s);
    ASSERT_NE(star->m_gTitlePos.get(), nullptr);
    ASSERT_NE(star->m_gGalxyPos.get(), nullptr);
    EXPECT_EQ(star->m_gTitlePos->name(), "TitlePos");
    EXPECT_EQ(star->m_gGalxyPos->name(), "GalaxyPos");
    // Looked up under this star only, so an orbit that circles the other star's sun fails the
    // target checks.
    SceneObject* sun = ZRLib::FindChild(&star->object(), "Sun");
    ASSERT_NE(sun, nullptr);
    ASSERT_EQ(star->m_gPlanet.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const ZRPlanet* planet = star->m_gPlanet[static_cast<std::size_t>(i)].get();
      const std::string what = "sun " + std::to_string(s) + " planet " + std::to_string(i);
      ASSERT_NE(planet, nullptr) << what;
      EXPECT_EQ(planet->m_nNumber, i) << what;
      // Ids run on across the stars: the first holds 1 to 6 and the second 7 to 12, so sun 2 with
      // index 2 is planet 9.
      EXPECT_EQ(planet->m_nPlanetID, ZRStageNumber::PlanetID(s, i)) << what;
      EXPECT_NE(planet->m_visible.get(), nullptr) << what;
      EXPECT_NE(planet->GetAxixRotate(), nullptr) << what;
      ASSERT_EQ(planet->m_kMeshs.size(), 6u) << what;
      for (const auto& mesh : planet->m_kMeshs) EXPECT_NE(mesh.get(), nullptr) << what;
      // The order of the two anchors counts: index 0 is where the face view lands and index 1
      // where the planet view lands.
      ASSERT_EQ(planet->m_gMapCameraPos.size(), 2u) << what;
      for (const auto& anchor : planet->m_gMapCameraPos) EXPECT_NE(anchor.get(), nullptr) << what;
      const RotateAround* orbit = planet->object().getComponentInChildren<RotateAround>(true);
      ASSERT_NE(orbit, nullptr) << what;
      EXPECT_EQ(orbit->Target.get(), sun) << what;
      EXPECT_NE(planet->object().getComponentInChildren<engine::render::TrailDrawer>(true), nullptr) << what;
    }
    // The multiplayer planet is a separate component and not among the six in the planet list, so
    // its links and its orbit are checked apart.
    const std::vector<MultiPlanet*> multi = star->object().getComponentsInChildren<MultiPlanet>(true);
    ASSERT_EQ(multi.size(), 1u);
    EXPECT_NE(multi[0]->m_kFilter.get(), nullptr);
    EXPECT_NE(multi[0]->m_gMapCameraPos.get(), nullptr);
    const RotateAround* orbit = multi[0]->object().getComponentInChildren<RotateAround>(true);
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->Target.get(), sun);
  }
}

// First checks the colliders of all the planets, then uses one planet to tie the face numbers, the
// turn table and the ray pick together.
TEST_F(ShippedGalaxy, EachPlanetsSixFacesArePickedOnTheMapcheckLayerAndTheFaceTableTurnsEachToTheTop) {
  ZRGalaxy* galaxy = MakeGalaxy();
  ASSERT_NE(galaxy, nullptr);
  Settle();
  const int layer = engine::Layers::fromName(PlanetCtrl::kLayer);
  ASSERT_GE(layer, 0);
  for (const Ref<ZRStar>& starRef : galaxy->m_kStarList) {
    SceneObject& star = starRef.get()->object();
    // Orbits and spins are switched off so that the planet stays put and only the rotation set
    // below decides which face is on top.
    for (RotateAround* orbit : star.getComponentsInChildren<RotateAround>(true)) orbit->setEnabled(false);
    for (AxisRotate* spin : star.getComponentsInChildren<AxisRotate>(true)) spin->setEnabled(false);
    for (const Ref<ZRPlanet>& planet : starRef.get()->m_gPlanet) {
      const SceneObject& p = planet.get()->object();
      std::vector<std::string> names;
      for (engine::physics::Collider* c : p.getComponentsInChildren<engine::physics::Collider>(true)) {
        EXPECT_EQ(c->object().layer(), layer) << c->object().path();
        names.push_back(c->object().name());
      }
      // Comparing the whole list catches a missing, extra, doubled or misordered face in one
      // check.
      EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})) << p.path();
    }
  }
  // Each row of the face table brings its face up, where a ray from above picks it by number.
  ZRPlanet& planet = *galaxy->m_kStarList[1].get()->m_gPlanet[3].get();
  for (int f = 0; f < ZRStageNumber::FACECOUNT; ++f) {
    planet.m_visible->transform().setLocalRotation(engine::Quat::euler(ZRGalaxy::VRotate[f]));
    // A frame passes between the turn and the ray, so the cast meets the scene as stepped with the
    // new rotation.
    h.step();
    const Vec3 centre = planet.m_visible->transform().position();
    engine::physics::RayHit hit;
    // The ray starts 100 units above the planet's centre and points straight down; the one-bit
    // mask limits it to the picker's layer. It is an ASSERT because the next lines read the
    // collider that was hit.
    ASSERT_TRUE(engine::physics::Physics::rayCast({centre + Vec3{0, 100, 0}, {0, -1, 0}}, hit, engine::math::kInfinity,
                                                  1u << layer))
        << "face " << f;
    // The colliders are named from 1 and the table is indexed from 0, so row 0 must bring up the
    // face named 1.
    EXPECT_EQ(ZRLib::ConvertInt(hit.collider->object().name()), f + 1) << "face " << f;
    EXPECT_EQ(hit.collider->object().getComponentInParent<ZRPlanet>(true), &planet) << "face " << f;
  }
}

// Flies each view in turn and compares the landing place with the anchor in the template. The
// planet view comes before the face view, as the second starts from where the first left the
// camera.
TEST_F(ShippedGalaxy, APlanetsViewsLandTheCameraOnItsAnchorsNearestThatPlanet) {
  ZRGalaxy* galaxy = MakeGalaxy();
  ASSERT_NE(galaxy, nullptr);
  Settle();
  for (int s = 1; s <= 2; ++s) {
    galaxy->SelectSola(s);
    ZRStar& star = *galaxy->m_kSelectStar.get();
    // Every orbit to the front first: a flight started while the selected planet still moves
    // ends where its anchor was then.
    galaxy->OnSolaMap(nullptr);
    // Only the waiting matters here, so the returned position is dropped.
    Land(&star);
    for (int i = 0; i < 6; ++i) {
      const std::string what = "sun " + std::to_string(s) + " planet " + std::to_string(i);
      star.m_nSelectPlanet = i;
      const ZRPlanet& planet = *star.GetSelectPlanet();
      galaxy->OnSolaMap(nullptr);
      ExpectNear(Land(&star), planet.m_gMapCameraPos[1]->transform().position(), what + ", planet view");
      // A drag that ends here keeps the planet: no other one is nearer the camera.
      EXPECT_FALSE(galaxy->CheckPlanet()) << what;
      EXPECT_EQ(star.m_nSelectPlanet, i) << what;
      galaxy->OnPlanetMap();
      ExpectNear(Land(&star), planet.m_gMapCameraPos[0]->transform().position(), what + ", face view");
    }
    // The title and galaxy views belong to the star and not to a planet, so they are flown once
    // per star and Land is called without orbits to wait for.
    galaxy->OnTitleMap();
    ExpectNear(Land(), star.m_gTitlePos->transform().position(), "sun " + std::to_string(s) + ", title");
    galaxy->OnGalaxyMap();
    ExpectNear(Land(), star.m_gGalxyPos->transform().position(), "sun " + std::to_string(s) + ", galaxy");
  }
}

TEST_F(ShippedGalaxy, TheCaptureBoxsStandCamerasRenderIntoSquareTargets) {
  // Starts at a value that no count can have, so the zero checked below must have been written by
  // Make.
  int warnings = -1;
  SceneObject* box = Make("Scene/CaptureBox", warnings);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(warnings, 0);
  struct Stand {
    const char* stand;
    const char* camera;
    const char* layer;
  };
  // Each row pairs a stand with its camera and with the single layer that both must use.
  for (const Stand& s : {Stand{"AirDir", "AirCam", "Edit"}, Stand{"ObjectBox", "ItemCam", "ItemBox"}}) {
    SceneObject* stand = ZRLib::FindChild(box, s.stand);
    ASSERT_NE(stand, nullptr) << s.stand;
    // Both stands start hidden: nothing renders until a dialog shows one.
    EXPECT_FALSE(stand->activeSelf()) << s.stand;
    // The stand must be active before the step, or its camera would not render the frame whose
    // pixel is read at the end.
    stand->setActive(true);
    h.step();
    SceneObject* cameraObject = ZRLib::FindChild(stand, s.camera);
    ASSERT_NE(cameraObject, nullptr) << s.camera;
    const auto* cam = cameraObject->getComponent<engine::render::Camera>();
    ASSERT_NE(cam, nullptr) << s.camera;
    ASSERT_NE(cam->target, nullptr) << s.camera;
    // Checked apart from the square shape, since a target of 0 by 0 would pass as square.
    EXPECT_GT(cam->targetWidth(), 0) << s.camera;
    EXPECT_EQ(cam->targetWidth(), cam->targetHeight()) << s.camera;
    const int layer = engine::Layers::fromName(s.layer);
    ASSERT_GE(layer, 0) << s.layer;
    // The mask must hold exactly this one bit: for a layer index of 5 it would be 32. A further
    // bit would let objects of another layer into the picture.
    EXPECT_EQ(cam->cullingMask, 1u << layer) << s.camera;
    EXPECT_EQ(stand->layer(), layer) << s.stand;
    // The frame cleared the target to the camera's background.
    EXPECT_EQ(cam->target->pixel32(cam->targetWidth() / 2, cam->targetHeight() / 2), cam->background.toColor32())
        << s.camera;
  }
}

}  // namespace
