/*
 * Checks how JSON templates and scene files become object trees: from text, through a strict
 * reader, to a detached prototype that instantiate() copies into the live world. A small set of
 * component types is registered under the names the JSON uses, and a wake counter shows when
 * components come alive, which prototypes never do. Bad input is expected to produce a null or
 * false answer, a warning naming the file and the JSON pointer, and no leftover objects. Lookups
 * are cached by path, so tests that rewrite a file forget its path before loading it again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_file.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::CallList;
using engine::Component;
using engine::Ref;
using engine::Resources;
using engine::SceneObject;
using Json = nlohmann::ordered_json;

// Stand-ins for the UI toolkit's types, with the fields the example uses.
enum class CanvasMode { Overlay, World };
enum class ImageType { Simple, Filled };

// Counts TestPanel wake-ups across all objects. It outlives a single test, so SetUp() has to reset
// it.
int wakes = 0;

class TestCanvas : public Component {
 public:
  CanvasMode mode = CanvasMode::Overlay;
};
class TestImage : public Component {
 public:
  engine::Color color = engine::Color::white();
  std::shared_ptr<engine::render::Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  float fillAmount = 0;
};
class TestSlider : public Component {
 public:
  float value = 0;
  // The target is a component, but the JSON may name just its object: {"ref": "Bar/Fill"} lands on
  // the TestImage there, following the type of this field.
  Ref<TestImage> fill;
};
class TestText : public Component {
 public:
  // Not empty on purpose of comparison: the example loads an empty text, which could not be told
  // from an untouched field if the default were empty too.
  std::string text = "unset";
  std::shared_ptr<engine::render::Font> font;
  int fontSize = 14;
};
class TestButton : public Component {
 public:
  CallList onClick;
};
class TestPanel : public Component {
 public:
  void onWake() override { ++wakes; }
  void OnClose() { ++closes; }
  void Say(std::string s) { said.push_back(s); }
  Ref<TestSlider> bar;
  Ref<SceneObject> nameLabel;
  float delay = 0;
  std::vector<float> steps;
  // Neither this nor `said` is registered as a field; they change through the two message
  // handlers, which makes them a record of the calls received.
  int closes = 0;
  std::vector<std::string> said;
};
class TestPath : public Component {
 public:
  // Keeps the duration seen at wake time, so a test can tell whether fields were filled in before
  // or after waking. The initial -1 means the component has not woken.
  void onWake() override { wokeWith = duration; }
  float duration = 1;
  float wokeWith = -1;
};

// The strings given here are the vocabulary of the JSON below: component types, field keys, enum
// values and the methods a call list may name. Renaming one without the other makes the reader
// refuse the template.
void registerTestUi(engine::TypeRegistry& r) {
  r.enumeration<CanvasMode>("CanvasMode", {{"Overlay", CanvasMode::Overlay}, {"World", CanvasMode::World}});
  r.enumeration<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  r.component<TestCanvas>("TestCanvas").field("mode", &TestCanvas::mode);
  r.component<TestImage>("TestImage")
      .field("color", &TestImage::color)
      .field("sprite", &TestImage::sprite)
      .field("imageType", &TestImage::imageType)
      .field("fillAmount", &TestImage::fillAmount);
  r.component<TestSlider>("TestSlider").field("value", &TestSlider::value).field("fill", &TestSlider::fill);
  r.component<TestText>("TestText")
      .field("text", &TestText::text)
      .field("font", &TestText::font)
      .field("fontSize", &TestText::fontSize);
  r.component<TestButton>("TestButton").field("onClick", &TestButton::onClick);
  r.component<TestPanel>("TestPanel")
      .field("bar", &TestPanel::bar)
      .field("nameLabel", &TestPanel::nameLabel)
      .field("delay", &TestPanel::delay)
      .field("steps", &TestPanel::steps)
      .message("OnClose", &TestPanel::OnClose)
      .message("Say", &TestPanel::Say);
  r.component<TestPath>("TestPath").field("duration", &TestPath::duration);
}

// References inside a template are paths from its root, not from the object that holds them: the
// slider on Bar writes "Bar/Fill" for its own child, and "." in the Close button means UnitPanel
// itself, where the TestPanel sits.
const char* kUnitPanel = R"({
  "format": "engine-template/1",
  "root": {
    "name": "UnitPanel", "layer": "UI",
    "transform": { "position": [0, 10, 0], "scale": [0.08, 0.08, 0.08] },
    "rect": { "size": [200, 40] },
    "components": [
      { "type": "TestCanvas", "mode": "World" },
      { "type": "TestPanel", "bar": { "ref": "Bar", "component": "TestSlider" },
        "nameLabel": { "ref": "Name" }, "delay": 0.2 }
    ],
    "children": [
      { "name": "Bar", "rect": { "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 12] },
        "components": [ { "type": "TestSlider", "value": 1, "fill": { "ref": "Bar/Fill" } } ],
        "children": [
          { "name": "Fill", "rect": {},
            "components": [ { "type": "TestImage", "color": "#E02020FF", "sprite": { "res": "Sprite/bar" },
                              "imageType": "Filled", "fillAmount": 1 } ] } ] },
      { "name": "Name", "active": false, "rect": { "anchoredPosition": [0, 24] },
        "components": [ { "type": "TestText", "text": "", "font": { "res": "Fonts/Main" }, "fontSize": 24 } ] },
      { "name": "Close", "rect": { "size": [32, 32] },
        "components": [ { "type": "TestImage" },
                        { "type": "TestButton", "onClick": [
                            { "target": { "ref": "." }, "component": "TestPanel", "method": "OnClose" },
                            { "target": { "ref": "." }, "component": "TestPanel", "method": "Say",
                              "arg": { "string": "bye" } } ] } ] },
      { "instance": "Templates/Badge", "name": "Badge", "transform": { "position": [0, 30, 0] } }
    ]
  }
})";

// The root's own name, "BadgeRoot", gives way to the name on the node that places the template, so
// copies in the tests below are called "Badge".
const char* kBadge = R"({
  "format": "engine-template/1",
  "root": { "name": "BadgeRoot", "children": [ { "name": "Icon", "components": [ { "type": "TestImage" } ] } ] }
})";

class Templates : public ::testing::Test {
 protected:
  // All files are written before the first lookup, since a path asked for too early would be
  // remembered as missing. The sprite and the font are the resources the example template refers
  // to.
  void SetUp() override {
    wakes = 0;
    h.content.writeTemplate("Templates/UnitPanel", Json::parse(kUnitPanel));
    h.content.writeTemplate("Templates/Badge", Json::parse(kBadge));
    h.content.writePng("Sprite/bar", 4, 4, [](int, int) { return engine::Color32(255, 255, 255); });
    h.content.writeText("Fonts/Main.font.json", R"({"ascent": 0.75})");
  }
  // The types are registered as the harness is built, before any template can name them. It must
  // stay above `res`, which refers into it.
  engine::test::Harness h{{{registerTestUi}}};
  Resources& res = h.rt.resources();

  // Writes `text` as Templates/Bad and answers whether it loaded; `pointer` must be in the warning.
  void expectRefused(const std::string& text, const std::string& pointer) {
    SCOPED_TRACE(text);
    // Every call reuses one path, so the miss cached by the previous call has to go or the new
    // text would not be read.
    res.forget("Templates/Bad");
    h.content.writeText("Templates/Bad.template.json", text);
    // Clearing the log makes the count of exactly one belong to this text alone.
    h.log().clear();
    EXPECT_EQ(res.templ("Templates/Bad"), nullptr);
    // The colon closes the pointer: without it, an expected "/root/children/0" would also match a
    // warning at "/root/children/0/instance".
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                      "Templates/Bad.template.json: " + pointer + ":"),
              1)
        << "expected a warning at " << pointer;
  }
};

TEST_F(Templates, TheExampleInstantiatesWithChildrenFieldsInnerReferencesAndCallLists) {
  auto t = res.templ("Templates/UnitPanel");
  ASSERT_NE(t, nullptr);
  SceneObject* proto = t->root();
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->isDetached());
  EXPECT_EQ(wakes, 0);  // prototypes never wake
  EXPECT_EQ(engine::Scene::find("UnitPanel"), nullptr);
  // The finders skip detached objects, both by name and by type, so a loaded prototype cannot be
  // mistaken for something in the scene.
  EXPECT_EQ(engine::Scene::findObjectOfType<TestPanel>(), nullptr);

  auto parent = SceneObject::create("Units");
  Ref<SceneObject> copy = engine::instantiate(*t, parent.get());
  ASSERT_TRUE(copy);
  // The tree holds one TestPanel, so one copy means one wake-up.
  EXPECT_EQ(wakes, 1);
  EXPECT_FALSE(copy->isDetached());
  EXPECT_EQ(copy->name(), "UnitPanel");
  // The file says "UI"; the layer name resolves to number 5.
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform().localScale(), engine::Vec3(0.08f, 0.08f, 0.08f));
  EXPECT_EQ(copy->transform().localPosition(), engine::Vec3(0, 10, 0));
  ASSERT_NE(copy->rect(), nullptr);
  EXPECT_EQ(copy->rect()->size(), engine::Vec2(200, 40));
  ASSERT_EQ(copy->childCount(), 4);
  std::vector<std::string> names;
  for (int i = 0; i < copy->childCount(); ++i) names.push_back(copy->child(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Bar", "Name", "Close", "Badge"}));

  EXPECT_EQ(copy->getComponent<TestCanvas>()->mode, CanvasMode::World);
  auto* panel = copy->getComponent<TestPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->delay, 0.2f);
  SceneObject* bar = copy->child(0);
  // Anchors 0 to 1 span the parent's full width of 200, plus a size of 0, giving 200. Vertically
  // both anchors are 0.5, a span of 0, so the size of 12 is the height.
  EXPECT_EQ(bar->rect()->size(), engine::Vec2(200, 12));  // stretched across the panel
  auto* slider = bar->getComponent<TestSlider>();
  EXPECT_EQ(panel->bar.get(), slider);  // inside the copy, not the prototype
  EXPECT_NE(panel->bar.get(), proto->child(0)->getComponent<TestSlider>());
  EXPECT_FLOAT_EQ(slider->value, 1);
  ASSERT_EQ(bar->childCount(), 1);
  auto* fill = bar->child(0)->getComponent<TestImage>();
  EXPECT_EQ(slider->fill.get(), fill);
  // "#E02020FF" read in pairs: E0 is 224, 20 is 32, and the last pair FF is an alpha of 255, which
  // is 1.
  EXPECT_EQ(fill->color, engine::Color(224 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1));
  EXPECT_EQ(fill->imageType, ImageType::Filled);
  ASSERT_NE(fill->sprite, nullptr);
  // Copies share the sprite held by the store instead of getting one of their own.
  EXPECT_EQ(fill->sprite, res.sprite("Sprite/bar"));

  SceneObject* name = copy->child(1);
  // The label is inactive, yet the reference to it resolves: activity plays no part in looking up
  // a path.
  EXPECT_EQ(panel->nameLabel.get(), name);
  EXPECT_FALSE(name->activeSelf());
  auto* text = name->getComponent<TestText>();
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(text->fontSize, 24);
  ASSERT_NE(text->font, nullptr);
  EXPECT_FLOAT_EQ(text->font->metrics.ascent, 0.75f);

  auto* button = copy->child(2)->getComponent<TestButton>();
  ASSERT_EQ(button->onClick.entries().size(), 2u);
  // Both entries run, the second passing "bye" as its argument. Their targets were moved to this
  // copy along with the other references, which is why the prototype's count stays 0 below.
  button->onClick.invoke();
  EXPECT_EQ(panel->closes, 1);
  EXPECT_EQ(panel->said, (std::vector<std::string>{"bye"}));
  EXPECT_EQ(proto->getComponent<TestPanel>()->closes, 0);

  SceneObject* badge = copy->child(3);
  // The position comes from the placing node, while the child below comes from the badge's own
  // file.
  EXPECT_EQ(badge->transform().localPosition(), engine::Vec3(0, 30, 0));
  ASSERT_EQ(badge->childCount(), 1);
  EXPECT_EQ(badge->child(0)->name(), "Icon");
  EXPECT_NE(badge->child(0)->getComponent<TestImage>(), nullptr);

  // A second copy is independent of the first.
  Ref<SceneObject> second = engine::instantiate(*t);
  EXPECT_EQ(second->getComponent<TestPanel>()->bar.get(), second->child(0)->getComponent<TestSlider>());
  // Two copies, two panels: the prototype's panel is not counted.
  EXPECT_EQ(engine::Scene::findObjectsOfType<TestPanel>().size(), 2u);
}

TEST_F(Templates, StrictLoadingNamesTheFileAndTheJsonPointer) {
  struct Case {
    const char* root;  // the "root" node
    const char* pointer;
  };
  // The misspellings ("dealy", "TestPannel", "OnClsoe", "transfrom") are the test data; correcting
  // one would let its template load. Some pointers are less obvious: a bad method is reported at
  // the whole call list and not at the entry, a missing name at the key that is absent, and a
  // reference to an object without the wanted component at the referring field. The case placing
  // "Templates/Bad" is a template that contains itself, since expectRefused() writes to that very
  // path.
  const Case cases[] = {
      {R"({"name": "P", "components": [{"type": "TestPanel", "dealy": 0.2}]})", "/root/components/0/dealy"},
      {R"({"name": "P", "components": [{"type": "TestPannel"}]})", "/root/components/0/type"},
      {R"({"name": "P", "components": [{"type": "TestPanel", "delay": "soon"}]})", "/root/components/0/delay"},
      {R"({"name": "P", "components": [{"type": "TestPanel", "nameLabel": {"ref": "Nope"}}]})",
       "/root/components/0/nameLabel"},
      {R"({"name": "P", "children": [{"name": "C"}], "components": [{"type": "TestPanel", "bar": {"ref": "C"}}]})",
       "/root/components/0/bar"},
      {R"({"name": "P", "children": [{"name": "C", "components": [{"type": "TestButton", "onClick": [
          {"target": {"ref": "."}, "component": "TestPanel", "method": "OnClsoe"}]}]}]})",
       "/root/children/0/components/0/onClick"},
      {R"({"name": "P", "layer": "NoSuchLayer"})", "/root/layer"},
      {R"({"name": "P", "transfrom": {}})", "/root/transfrom"},
      {R"({"name": "P", "children": [{"instance": "Templates/Missing"}]})", "/root/children/0/instance"},
      {R"({"name": "P", "children": [{"instance": "Templates/Bad"}]})", "/root/children/0/instance"},
      {R"({"components": []})", "/root/name"},
  };
  for (const Case& c : cases) {
    expectRefused(std::string(R"({"format": "engine-template/1", "root": )") + c.root + "}", c.pointer);
  }
  expectRefused(R"({"format": "engine-template/2", "root": {"name": "P"}})", "/format");
  // A refused template counts as missing, and its half-built objects are gone.
  EXPECT_EQ(wakes, 0);
  // The step lets any deferred destruction finish before the world is searched.
  h.step();
  // Walks the world's own list because Scene::find() does not see detached objects, so a leftover
  // prototype would go unnoticed there.
  for (const auto& o : h.rt.world().objects()) EXPECT_NE(o->name(), "P");
}

// A template or scene body of `levels` objects, each the only child of the one above.
std::string nestedNodes(int levels) {
  std::string text;
  // For levels = 3 this opens two objects named "n", puts the leaf inside and closes both, so the
  // leaf counts as a level. Each wrapper adds two JSON levels, its object and its children array.
  for (int i = 1; i < levels; ++i) text += R"({"name": "n", "children": [)";
  text += R"({"name": "leaf"})";
  for (int i = 1; i < levels; ++i) text += "]}";
  return text;
}

TEST_F(Templates, DeepFilesAreRefusedBeforeTheReaderRecurses) {
  // Fifty levels take a hundred JSON levels in a template: the most a file may nest.
  h.content.writeText("Templates/Fifty.template.json",
                      R"({"format": "engine-template/1", "root": )" + nestedNodes(50) + "}");
  // The sum: the document and the root object are 2 levels, and each of the other 49 objects adds
  // an array and an object, 2 + 2 * 49 = 100. One more object would cross the limit.
  auto fifty = res.templ("Templates/Fifty");
  ASSERT_NE(fifty, nullptr);
  SceneObject* at = fifty->root();
  // 49 steps down from the root reach the fiftieth object.
  for (int i = 1; i < 50; ++i) {
    ASSERT_EQ(at->childCount(), 1);
    at = at->child(0);
  }
  EXPECT_EQ(at->name(), "leaf");

  // Recursion to this depth could exhaust the stack, so the limit has to act while the text is
  // being parsed; the warning accordingly calls the file invalid JSON instead of giving a pointer.
  h.content.writeText("Templates/Deep.template.json",
                      R"({"format": "engine-template/1", "root": )" + nestedNodes(10000) + "}");
  h.content.writeText("Scenes/Deep.scene.json", R"({"format": "engine-scene/1", "objects": [)" + nestedNodes(10000) + "]}");
  h.log().clear();
  EXPECT_EQ(res.templ("Templates/Deep"), nullptr);
  EXPECT_FALSE(engine::loadSceneFile(res, "Scenes/Deep"));
  for (const char* file : {"Templates/Deep.template.json", "Scenes/Deep.scene.json"}) {
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                      std::string(file) + ": not valid JSON (nesting deeper than 100 levels"),
              1)
        << file;
  }
  EXPECT_EQ(engine::Scene::find("n"), nullptr);
}

TEST_F(Templates, ADocumentBuiltTooDeepInCodeIsRefusedAtItsPointer) {
  // Built as a value, the document skips text parsing and its limit of 100 JSON levels, so the
  // reader's own limit of 50 objects has to stop it.
  Json doc = {{"format", "engine-template/1"}, {"root", Json::object()}};
  // Points into `doc` and moves down one object per round. ordered_json keeps members in a vector,
  // so adding keys to `doc` itself from here on could move the value this points at.
  Json* node = &doc["root"];
  std::string pointer = "/root";
  for (int level = 1; level <= 1000; ++level) {
    (*node)["name"] = "n" + std::to_string(level);
    // Leaves before adding children, so object 1000 is the innermost.
    if (level == 1000) break;
    (*node)["children"] = Json::array({Json::object()});
    node = &(*node)["children"][0];
    // Levels 1 to 50 each append one step. The finished pointer therefore names object 51, the
    // first one past the limit, although the document goes on to 1000.
    if (level <= 50) pointer += "/children/0";
  }
  h.log().clear();
  EXPECT_EQ(engine::readTemplate(doc, "Built", res), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                    "Built: " + pointer + ": objects nest deeper than 50 levels"),
            1);
  // The half-built levels are gone with the refusal.
  h.step();
  // "n1" is the root, the first object to be built; finding it would mean the refused tree was
  // left behind.
  for (const auto& o : h.rt.world().objects()) EXPECT_NE(o->name(), "n1");
}

TEST_F(Templates, TemplatesPlacingOneAnotherAreBoundedLikeAnyNesting) {
  // Chain/<prefix>0 places <prefix>1 and so on; the last is a leaf.
  auto writeChain = [&](const std::string& prefix, int count) {
    // With a count of 2, file 0 places file 1 and file 1 has no children. The root is left open
    // here; the "}}" at the end of the write closes it and then the document.
    for (int i = 0; i < count; ++i) {
      std::string root = R"({"name": "T)" + std::to_string(i) + R"(")";
      if (i + 1 < count) root += R"(, "children": [{"instance": "Chain/)" + prefix + std::to_string(i + 1) + R"("}])";
      h.content.writeText("Chain/" + prefix + std::to_string(i) + ".template.json",
                          R"({"format": "engine-template/1", "root": )" + root + "}}");
    }
  };
  // 64 files, numbered 0 to 63, are the longest chain allowed; in the other chain the 65th file,
  // Long64, is one too many. Each file nests at most two objects, so the limit of 50 objects does
  // not interfere, even though the finished tree of the first chain is 64 deep.
  writeChain("Fits", 64);
  writeChain("Long", 65);
  h.log().clear();
  ASSERT_NE(res.templ("Chain/Fits0"), nullptr);
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
  // The refusal at the far end travels back up: the first template of the chain is not loaded
  // either.
  EXPECT_EQ(res.templ("Chain/Long0"), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                    "Chain/Long64.template.json: templates place one another (through \"instance\") "
                                    "more than 64 deep; refused"),
            1);
}

TEST_F(Templates, ForwardReferencesAndAMissingResourceLeaveTheRestLoaded) {
  // A refers to an object under B, which comes later in the file, so the reference can be settled
  // only once the tree exists. "Sprite/none" has no file.
  h.content.writeTemplate("Templates/Forward", Json::parse(R"({
    "format": "engine-template/1",
    "root": { "name": "Root", "children": [
      { "name": "A", "components": [ { "type": "TestPanel", "nameLabel": { "ref": "B/Deep" },
                                        "steps": [1, 2.5] } ] },
      { "name": "B", "children": [ { "name": "Deep", "components": [
          { "type": "TestImage", "sprite": { "res": "Sprite/none" }, "color": [0, 1, 0, 1] } ] } ] } ] } })"));
  h.log().clear();
  auto t = res.templ("Templates/Forward");
  ASSERT_NE(t, nullptr);
  // A missing resource costs one warning and leaves the field null, whereas a reference to a
  // missing object refuses the whole template.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "Sprite/none"), 1);
  auto copy = engine::instantiate(*t);
  auto* a = copy->child(0)->getComponent<TestPanel>();
  EXPECT_EQ(a->nameLabel.get(), copy->child(1)->child(0));
  EXPECT_EQ(a->steps, (std::vector<float>{1, 2.5f}));
  auto* img = copy->child(1)->child(0)->getComponent<TestImage>();
  EXPECT_EQ(img->sprite, nullptr);
  // The colour follows the failed sprite in the file and is still applied; here it is given as
  // four numbers instead of a hex string.
  EXPECT_EQ(img->color, engine::Color(0, 1, 0, 1));
}

TEST_F(Templates, AChangedPrototypeFieldShowsInOneInstanceAndTheRestoredValueInTheNext) {
  auto proto = h.rt.world().createDetached("Path");
  // Adding a component to a detached object does not wake it, unlike on a live one.
  proto->addComponent<TestPath>().duration = 2;
  res.add("Path/NPath_3", engine::Template::adopt(proto));
  auto t = res.templ("Path/NPath_3");
  ASSERT_NE(t, nullptr);
  auto* protoPath = t->root()->getComponent<TestPath>();
  EXPECT_FLOAT_EQ(protoPath->wokeWith, -1);  // never woken

  // instantiate() copies the values the prototype has at the time of the call, so a change made
  // before it shows in that copy, and changing the value back does not reach copies already made.
  protoPath->duration = 7.5f;
  auto first = engine::instantiate(*t);
  protoPath->duration = 2;
  auto second = engine::instantiate(*t);
  EXPECT_FLOAT_EQ(first->getComponent<TestPath>()->duration, 7.5f);
  // 7.5 here, not the default of 1, shows that the fields are copied before onWake() runs.
  EXPECT_FLOAT_EQ(first->getComponent<TestPath>()->wokeWith, 7.5f);
  EXPECT_FLOAT_EQ(second->getComponent<TestPath>()->duration, 2);
  EXPECT_FLOAT_EQ(protoPath->wokeWith, -1);
}

TEST_F(Templates, FromObjectCopiesALiveObjectIntoADetachedPrototype) {
  auto live = SceneObject::create("HpBar");
  auto& panel = live->addComponent<TestPanel>();
  panel.delay = 3;
  auto child = SceneObject::create("Fill", live.get());
  panel.nameLabel = child;
  // The panel woke as soon as it was added, because its object is live.
  EXPECT_EQ(wakes, 1);
  auto t = engine::Template::fromObject(*live);
  ASSERT_NE(t, nullptr);
  // With the original destroyed and a step taken, whatever the template still answers comes from
  // its own copy.
  engine::destroy(live.get());
  h.step();
  ASSERT_NE(t->root(), nullptr);
  EXPECT_TRUE(t->root()->child(0)->isDetached());
  // The reference was moved to the prototype's own child; one still aimed at the live child would
  // be empty by now.
  EXPECT_EQ(t->root()->getComponent<TestPanel>()->nameLabel.get(), t->root()->child(0));
  EXPECT_EQ(wakes, 1);
  auto copy = engine::instantiate(*t);
  EXPECT_EQ(wakes, 2);
  EXPECT_FLOAT_EQ(copy->getComponent<TestPanel>()->delay, 3);
  EXPECT_EQ(copy->getComponent<TestPanel>()->nameLabel.get(), copy->child(0));
  // Prototype objects stay out of activation: setActive on them wakes nothing.
  t->root()->setActive(false);
  t->root()->setActive(true);
  EXPECT_EQ(wakes, 2);
  // Still inactive after setActive(true), since a detached tree does not take part in activation.
  EXPECT_FALSE(t->root()->activeInHierarchy());
  // The prototype tree goes with the template.
  Ref<SceneObject> root = t->root()->ref();
  // Nothing else holds this template, as it was not added to the store, so the reset frees it and
  // the reference to its root becomes empty.
  t.reset();
  EXPECT_FALSE(root);
  // One left alive is freed with the world, without steps or errors.
  h.rt.world().createDetached("Orphan")->addComponent<TestPanel>();
}

TEST_F(Templates, SceneFilesBuildObjectsWithAbsoluteReferencesAndWakeThemTogether) {
  // A leading slash starts the path at the top of the scene. Manager refers to Canvas, which is
  // listed after it, so order in the file does not matter for references.
  h.content.writeText("Scenes/Lobby.scene.json", R"({
    "format": "engine-scene/1",
    "look": { "fog": true, "fogMode": "Linear", "ambient": "#336699" },
    "objects": [
      { "name": "Manager", "components": [ { "type": "TestPanel", "nameLabel": { "ref": "/Canvas/Productiondir" } } ] },
      { "name": "Canvas", "rect": {}, "children": [ { "name": "Productiondir" } ] },
      { "instance": "Templates/Badge", "name": "Badge" } ] })");
  // "Left" is valid on its own and comes before the broken object, to show that a refusal also
  // removes what was already built.
  h.content.writeText("Scenes/Broken.scene.json", R"({
    "format": "engine-scene/1",
    "objects": [ { "name": "Left", "components": [ { "type": "TestPanel" } ] },
                 { "name": "X", "components": [ { "type": "TestPanel", "nameLabel": { "ref": "/Nowhere" } } ] } ] })");
  h.rt.scenes().registerScene("Lobby", engine::sceneFileBuilder("Scenes/Lobby"));
  h.rt.scenes().registerScene("Broken", engine::sceneFileBuilder("Scenes/Broken"));
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Lobby"));
  SceneObject* manager = engine::Scene::find("Manager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->getComponent<TestPanel>()->nameLabel.get(), engine::Scene::find("/Canvas/Productiondir"));
  EXPECT_EQ(wakes, 1);
  ASSERT_NE(engine::Scene::find("Badge/Icon"), nullptr);

  h.log().clear();
  // The load still answers true when the scene's file is refused; the failure shows in the warning
  // and in the absence of the file's objects.
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Broken"));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                    "Scenes/Broken.scene.json: /objects/1/components/0/nameLabel"),
            1);
  EXPECT_EQ(engine::Scene::find("Left"), nullptr);
  // Unchanged from the first scene: the panel on "Left" never woke, so waking waits until the
  // whole file has been accepted.
  EXPECT_EQ(wakes, 1);
  // Prototypes are outside scenes: loads leave them alone.
  ASSERT_NE(res.templ("Templates/Badge"), nullptr);
  EXPECT_NE(res.templ("Templates/Badge")->root(), nullptr);
}

// An instance's overrides set fields of components in its copy, their references naming objects
// of the placing scene; an override naming an object or a type the copy lacks refuses the file.
TEST_F(Templates, InstanceOverridesTieACopyToTheScene) {
  h.content.writeText("Templates/Tagged.template.json", R"({
    "format": "engine-template/1",
    "root": { "name": "Tagged", "components": [ { "type": "TestPanel", "delay": 1 } ],
              "children": [ { "name": "Icon", "components": [ { "type": "TestImage" } ] } ] } })");
  // An override without "object" applies to the root of the copy; with it, the path starts below
  // that root, as with "Icon". "enabled" is accepted although registerTestUi() does not register
  // it. The placing node has no name of its own, so the copy keeps the template's, "Tagged".
  h.content.writeText("Scenes/Tied.scene.json", R"({
    "format": "engine-scene/1",
    "objects": [
      { "name": "Canvas", "rect": {}, "children": [ { "name": "Productiondir" } ] },
      { "instance": "Templates/Tagged", "overrides": [
          { "type": "TestPanel", "delay": 0.5, "nameLabel": { "ref": "/Canvas/Productiondir" } },
          { "object": "Icon", "type": "TestImage", "enabled": false, "fillAmount": 0.25 } ] } ] })");
  h.rt.scenes().registerScene("Tied", engine::sceneFileBuilder("Scenes/Tied"));
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Tied"));
  SceneObject* copy = engine::Scene::find("Tagged");
  ASSERT_NE(copy, nullptr);
  const TestPanel* panel = copy->getComponent<TestPanel>();
  EXPECT_FLOAT_EQ(panel->delay, 0.5f);
  EXPECT_EQ(panel->nameLabel.get(), engine::Scene::find("/Canvas/Productiondir"));
  const TestImage* icon = engine::Scene::find("Tagged/Icon")->getComponent<TestImage>();
  EXPECT_FLOAT_EQ(icon->fillAmount, 0.25f);
  EXPECT_FALSE(icon->enabled());
  // The prototype keeps its own values.
  EXPECT_FLOAT_EQ(res.templ("Templates/Tagged")->root()->getComponent<TestPanel>()->delay, 1.0f);

  struct Case {
    const char* overrides;
    const char* pointer;
  };
  // In order: an object the copy lacks, an object that exists but has no TestPanel, a deliberately
  // misspelled field, and a reference to nothing in the scene.
  const Case cases[] = {
      {R"([{"object": "Nope", "type": "TestPanel"}])", "/objects/0/overrides/0/object"},
      {R"([{"object": "Icon", "type": "TestPanel"}])", "/objects/0/overrides/0/type"},
      {R"([{"type": "TestPanel", "dealy": 2}])", "/objects/0/overrides/0/dealy"},
      {R"([{"type": "TestPanel", "nameLabel": {"ref": "/Nowhere"}}])", "/objects/0/overrides/0/nameLabel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides);
    h.log().clear();
    h.content.writeText("Scenes/Bad.scene.json", std::string(R"({"format": "engine-scene/1", "objects": [
        {"instance": "Templates/Tagged", "name": "Bad", "overrides": )") +
                                                     c.overrides + "}]}");
    // The same path is rewritten for each case, so what the store remembers of it is dropped
    // before loading.
    res.forget("Scenes/Bad");
    // Called directly, the loader reports the refusal as false.
    EXPECT_FALSE(engine::loadSceneFile(res, "Scenes/Bad"));
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, std::string("Scenes/Bad.scene.json: ") + c.pointer),
              1);
    h.step();
    EXPECT_EQ(engine::Scene::find("Bad"), nullptr);
  }
}

}  // namespace
