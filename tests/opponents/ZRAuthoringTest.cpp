// The authoring aids: script trees made from scene objects, written to the output folder, a
// duplicate sibling reported and skipped; the path tool's speed-up and linked test flight.

#include <gtest/gtest.h>

#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/ui/gui.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "opponents/authoring/Make_AI.hpp"
#include "opponents/authoring/MobPathTool.hpp"
#include "tests/opponents/MobFixture.hpp"

namespace aitest {
namespace {

using engine::Json;

class Authoring : public Mobs {
 protected:
  SceneObject* Node(const std::string& name, SceneObject* parent) { return SceneObject::create(name, parent).get(); }
  // The document written under that name, decoded.
  Json Written(const std::string& name) {
    // A missing file and one that does not decode to an object both give an empty document, so a
    // failed write shows up as a mismatch in the dump.
    const auto bytes = engine::platform::files::readAll(tool.m_szOutDir / (name + ".bytes"));
    if (!bytes) return Json();
    ZRJSon doc(*bytes);
    return doc.GetObject() ? *doc.GetObject() : Json();
  }
  // The initialiser runs after the base fixture is built, so root and the content folder exist by
  // then. The scene object owns the tool; this is only a reference to it.
  Make_AI& tool = [this]() -> Make_AI& {
    Make_AI& t = SceneObject::create("Tool", root.get())->addComponent<Make_AI>();
    t.m_szOutDir = h.content.root() / "ToolOutput";
    std::filesystem::create_directories(t.m_szOutDir);
    return t;
  }();
};

TEST_F(Authoring, TreesBecomeScriptsInChildOrderAndDuplicatesAreSkipped) {
  SceneObject* ai = Node("AI", root.get());
  Node("공격", Node("적이있다", ai));
  Node("아이들", ai);
  SceneObject* empty = Node("AI", root.get());
  SceneObject* twice = Node("AI", root.get());
  Node("아이들", twice);
  // This one shares the name but has another parent, so it is no duplicate. Only siblings are
  // compared.
  Node("아이들", Node("적이없다", twice));
  Node("아이들", twice);  // a second sibling of that name
  // The empty tree comes last on purpose: it is still written, so the null entry and the rejected
  // tree before it do not end the run.
  tool.m_kAidata = {{ai, "Drone"}, {nullptr, "Nothing"}, {twice, "Twice"}, {empty, "Empty"}};
  h.expectErrors(2);
  engine::gui::press("make");
  h.step(2);

  const Json drone = Written("Drone");
  // The order is that of the children. Sorted by name, "아이들" would come before "적이있다".
  EXPECT_EQ(drone.dump(), R"({"AI":{"적이있다":{"공격":{}},"아이들":{}}})");
  EXPECT_EQ(Written("Empty").dump(), R"({"AI":{}})");
  EXPECT_FALSE(engine::platform::files::exists(tool.m_szOutDir / "Twice.bytes"));
  EXPECT_FALSE(engine::platform::files::exists(tool.m_szOutDir / "Nothing.bytes"));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "\"아이들\" under \"AI\""), 1);
}

TEST_F(Authoring, AFileNameThatLeavesTheFolderIsRefused) {
  SceneObject* ai = Node("AI", root.get());
  h.expectErrors(1);
  EXPECT_FALSE(tool.Make(ai, "../Escape"));
  // From the output folder, "../Escape" leads to its parent, so that is where a stray file would
  // lie.
  EXPECT_FALSE(engine::platform::files::exists(tool.m_szOutDir.parent_path() / "Escape.bytes"));
}

TEST_F(Authoring, ThePathToolDividesTheTemplateOnEveryPressAndFliesTheDrone) {
  ZRResourceManager::ObjectRef path = resources.GetPath("NPath_1", 1.0f);
  ASSERT_TRUE(path);
  path->setActive(false);
  ZRAirObject& drone = Make<ZRAirObject>("Drone", {}, 1);
  drone.object().setActive(false);
  MobPathTool& tool = SceneObject::create("PathTool", root.get())->addComponent<MobPathTool>();
  tool.m_kPath = path.get();
  tool.m_gDrone = &drone;
  tool.fSpeed = 2.0f;
  int links = 0;
  MobPathTool::g_kServices.AddPositionLink = [&](SceneObject&, SceneObject&, bool rotate) {
    EXPECT_TRUE(rotate);
    ++links;
  };
  auto* tween = path->getComponent<engine::tween::PathTween>();
  // The length is read before the first press, because each press divides the template's own
  // tween: by 2 after one press, by 4 after two.
  const float authored = tween->duration;
  ZRAirObject* first = tool.OnClick();
  EXPECT_FLOAT_EQ(tween->duration, authored / 2.0f);
  ZRAirObject* second = tool.OnClick();
  EXPECT_FLOAT_EQ(tween->duration, authored / 4.0f);
  ASSERT_TRUE(first && second);
  // A copy is flown, so the drone given to the tool stays as the template for the next press.
  EXPECT_NE(first, &drone);
  EXPECT_EQ(first->object().name(), "NPC_S_1_1");
  EXPECT_FALSE(first->m_kWeapon.empty());
  EXPECT_EQ(links, 2);
  // The services are static and the lambda refers to the local links, so it must not outlive this
  // test.
  MobPathTool::g_kServices = {};
}

}  // namespace
}  // namespace aitest
