/*
 * Checks the type registry: calling methods by name, finding class data through base classes,
 * filling fields from JSON, and stored call lists. registerTypes describes a small family in which
 * Music derives from Manager, and the harness receives it on construction, so the names are known
 * before a test begins. Methods write to a shared calls list that shows which override ran, on
 * which component and with what argument.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/scene/call_list.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Arg;
using engine::Component;
using engine::SceneObject;
using Steps = std::vector<std::string>;

std::vector<std::string> calls;

enum class Ease { Linear, OutQuad };

struct Range {
  float min = 0;
  float max = 0;
};

class Manager : public Component {
 public:
  void onWake() override { calls.push_back(name + ".wake"); }
  // Virtual on purpose: it is registered only for Manager, and calling it through that member
  // pointer still reaches the override in Music.
  virtual void create() { calls.push_back(name + ".Manager::create"); }
  std::string name = "m";
};

class Music : public Manager {
 public:
  void create() override { calls.push_back(name + ".Music::create"); }
  void play(int stage) { calls.push_back(name + ".play " + std::to_string(stage)); }
  void say(std::string text) { calls.push_back(name + ".say " + text); }
  float speed = 1.0f;
  Ease ease = Ease::Linear;
  std::vector<int> stages;
  Range range;
  engine::Color tint;
};

class Bystander : public Component {};  // no registered methods

void registerTypes(engine::TypeRegistry& r) {
  r.component<Manager>("Manager").message("Create", &Manager::create);
  r.component<Music>("Music")
      .base<Manager>()
      .field("m_fSpeed", &Music::speed)
      .field("ease", &Music::ease)
      .field("stages", &Music::stages)
      .field("range", &Music::range)
      .field("tint", &Music::tint)
      .action("PlayStage", &Music::play)
      .message("Say", &Music::say);
  r.component<Bystander>("Bystander");
  r.enumeration<Ease>("Ease", {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}});
  r.structure<Range>("Range").field("min", &Range::min).field("max", &Range::max);
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  engine::test::Harness h{{{registerTypes}}};
};

TEST_F(Registry, SendMessageReachesInactiveAndDisabledComponentsWithoutWakingThem) {
  auto o = SceneObject::create("Mgr");
  o->setActive(false);
  auto& music = o->addComponent<Music>();
  o->addComponent<Bystander>();
  auto& base = o->addComponent<Manager>();
  // Both components start with the name "m"; the new one tells their entries apart.
  base.name = "b";
  base.setEnabled(false);
  o->sendMessage("Create");
  // Virtual dispatch through the base's registration; the bystander ignores it; nobody woke.
  EXPECT_EQ(calls, (Steps{"m.Music::create", "b.Manager::create"}));
  // Only Music has PlayStage and Say, so the plain Manager ignores them, and a name that no
  // component knows is passed over without a warning.
  o->sendMessage("PlayStage", 3);
  o->sendMessage("Say", "hi");
  o->sendMessage("Unknown");
  EXPECT_EQ(calls, (Steps{"m.Music::create", "b.Manager::create", "m.play 3", "m.say hi"}));
  EXPECT_FALSE(music.isActiveAndEnabled());
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
}

TEST_F(Registry, LookupsWalkToBasesAndUnregisteredSubclassesUseTheirRegisteredBase) {
  // Never registered, so class data for an Extra comes from its nearest registered base, Music.
  struct Extra : Music {};
  auto& r = h.rt.registry();
  auto o = SceneObject::create("O");
  auto& extra = o->addComponent<Extra>();
  const engine::ClassInfo* info = r.classOf(extra);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->name(), "Music");
  EXPECT_EQ(extra.typeName(), "Music");
  EXPECT_NE(info->findMethod("Create"), nullptr);
  EXPECT_EQ(info->base()->name(), "Manager");
  // Lookup goes from a class to its base, not the other way: Music finds Create, but Manager does
  // not find PlayStage.
  EXPECT_EQ(r.find("Manager")->findMethod("PlayStage"), nullptr);
  EXPECT_EQ(info->methodNames(), (std::vector<std::string>{"Create", "PlayStage", "Say"}));
  Component* made = r.addComponent(*o, "Music");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(calls.back(), "m.wake");
  EXPECT_EQ(r.addComponent(*o, "Nope"), nullptr);
}

TEST_F(Registry, FieldsReadFromJsonByKindAndRefuseValuesThatDoNotFit) {
  auto& music = SceneObject::create("O")->addComponent<Music>();
  const engine::ClassInfo* info = h.rt.registry().find("Music");
  struct Case {
    const char* field;
    const char* json;
    bool ok;
  };
  // Cases run in order on one component, so each refused value follows a good one and must leave
  // it unchanged.
  const Case cases[] = {
      {"m_fSpeed", "2.5", true},  {"m_fSpeed", "\"fast\"", false},
      {"ease", "\"OutQuad\"", true}, {"ease", "\"Bounce\"", false},
      {"stages", "[1,2,3]", true},   {"stages", "[1,\"x\"]", false},
      {"range", "{\"min\":1,\"max\":4}", true},
      {"tint", "\"#FF000080\"", true}, {"missing", "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(info->readField(music, c.field, nlohmann::ordered_json::parse(c.json)), c.ok)
        << c.field << " = " << c.json;
  }
  EXPECT_EQ(music.speed, 2.5f);
  EXPECT_EQ(music.ease, Ease::OutQuad);
  // The refused [1,"x"] starts with a valid number, yet nothing of it was stored: a list is taken
  // whole or not at all.
  EXPECT_EQ(music.stages, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(music.range.max, 4.0f);
  // The last two hex digits are alpha: 0x80 is 128, so 128/255, about 0.5.
  EXPECT_NEAR(music.tint.a, 128 / 255.0f, 1e-6);
  // One warning for each refused case: "fast", "Bounce", the mixed list and the unknown field.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 4);
}

TEST_F(Registry, CallListCallsTheFirstMatchingComponentAndSkipsUnresolvedEntries) {
  auto target = SceneObject::create("Target");
  target->addComponent<Bystander>();
  target->addComponent<Music>();
  auto gone = SceneObject::create("Gone");
  gone->addComponent<Music>();
  engine::CallList list;
  list.add(target, "Music", "PlayStage", 7);
  list.add(target, "Manager", "Create");  // base name matches
  list.add(gone, "Music", "PlayStage", 1);
  list.add(target, "Bystander", "PlayStage");
  list.add(target, "Music", "NoSuchMethod");
  int heard = 0;
  list.addListener([&] { ++heard; });
  // The list still holds its entry for this object; the reference is now empty, so invoke() skips
  // it.
  engine::destroy(gone.get());
  list.invoke();
  // The two wakes come from adding Music twice above. Then only the first two entries run, and the
  // second, given as Manager, reaches the override in Music.
  EXPECT_EQ(calls, (Steps{"m.wake", "m.wake", "m.play 7", "m.Music::create"}));
  EXPECT_EQ(heard, 1);
  // One warning per skipped entry: the destroyed target, Bystander without a PlayStage method, and
  // the unknown method name.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 3);
}

}  // namespace
