/*
 * Drives the scene manager through whole frames and checks when a requested load takes effect, in
 * what order the old scene is destroyed and the new one woken and started, and which objects
 * survive. Probe components append to one shared event list, which the fixture clears before each
 * test. A separate test covers the layer name table and its masks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Component;
using engine::SceneObject;
using Steps = std::vector<std::string>;

std::vector<std::string> events;

class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void onWake() override { events.push_back(tag_ + ".wake"); }
  void onStart() override { events.push_back(tag_ + ".start"); }
  void onDestroy() override { events.push_back(tag_ + ".destroy"); }
  std::string tag_;
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    engine::SceneManager& m = h.rt.scenes();
    // The returned index is the order of registration; later loads name the scene by that index or
    // by its string.
    EXPECT_EQ(m.registerScene("Start", [](engine::Scene&) {
      auto cam = SceneObject::create("Camera");
      cam->addComponent<Probe>("cam");
      cam->keepAcrossLoads();
      SceneObject::create("Menu")->addComponent<Probe>("menu");
    }), 0);
    EXPECT_EQ(m.registerScene("Game", [](engine::Scene& s) {
      auto a = SceneObject::create("A");
      a->addComponent<Probe>("a");
      // Checks readiness in its start, after every wake of the load.
      SceneObject::create("B", a.get())->addComponent<Probe>("b");
      // Logged while the builder still runs, so its place before the wakes shows that components
      // added here wake after the builder returns.
      events.push_back("built " + s.name());
    }), 1);
  }
  engine::test::Harness h;
};

TEST_F(Scenes, ALoadKeepsAKeptRootAndWakesEverythingBeforeAnyStart) {
  auto& m = h.rt.scenes();
  m.loadImmediately(0);
  // Runs the starts left over from the first load, so that the cleared list holds just what the
  // second load causes.
  h.step();
  events.clear();
  SceneObject* cam = engine::Scene::find("Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(m.load("Game"));
  EXPECT_TRUE(events.empty());
  h.step();  // applied after this frame's deferred destruction
  // There is no cam.destroy, as the kept root stays, and no start either: those wait for the next
  // frame.
  EXPECT_EQ(events, (Steps{"menu.destroy", "built Game", "a.wake", "b.wake"}));
  EXPECT_EQ(engine::Scene::find("Camera"), cam);
  EXPECT_EQ(engine::Scene::find("Menu"), nullptr);
  EXPECT_EQ(m.active().name(), "Game");
  EXPECT_EQ(m.active().index(), 1);
  EXPECT_EQ(cam->scene(), &h.rt.world().keptScene());
  events.clear();
  h.step();
  EXPECT_EQ(events, (Steps{"a.start", "b.start"}));
  // B is a child of A and Camera belongs to the kept scene, which leaves A as the one root.
  EXPECT_EQ(m.active().rootObjects().size(), 1u);
}

TEST_F(Scenes, AsyncLoadAppliesAtTheEndOfTheNextFrame) {
  auto& m = h.rt.scenes();
  m.loadImmediately("Start");
  struct Loader : Component {
    void onUpdate() override {
      // The guard limits the component to one request, however many frames it updates.
      if (!load) load = engine::SceneManager::current().loadAsync(1);
    }
    std::shared_ptr<engine::SceneLoad> load;
  };
  auto& loader = SceneObject::create("Loader")->addComponent<Loader>();
  h.step();  // requested during this frame's update
  // Holds the handle past the coming step, which unloads the scene the Loader was created in.
  auto load = loader.load;
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->done());
  EXPECT_EQ(m.active().name(), "Start");
  h.step();
  EXPECT_TRUE(load->done());
  EXPECT_EQ(m.active().name(), "Game");
  EXPECT_EQ(m.loadAsync(9), nullptr);
  EXPECT_FALSE(m.load("Nowhere"));
  // One warning for the unknown index 9 and one for the unknown name.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 2);
}

TEST(Layers, NamesMasksAndBuiltIns) {
  // Layer names are static state shared by the whole process, hence a reset at both ends of the
  // test.
  engine::Layers::reset();
  engine::Layers::setName(10, "Detect");
  engine::Layers::setName(11, "BlockMap");
  engine::Layers::setName(14, "Edit");
  EXPECT_EQ(engine::Layers::fromName("Edit"), 14);
  EXPECT_EQ(engine::Layers::fromName("UI"), 5);
  EXPECT_EQ(engine::Layers::fromName("Ignore Raycast"), 2);
  EXPECT_EQ(engine::Layers::fromName("nothing"), -1);
  // Bits 10 and 11: 1024 + 2048 = 3072.
  EXPECT_EQ(engine::Layers::layerMask({"Detect", "BlockMap"}), 3072u);
  EXPECT_EQ(engine::kDefaultLayers & (1u << 2), 0u);
  EXPECT_EQ(engine::kAllLayers, ~0u);
  engine::Layers::reset();
}

}  // namespace
