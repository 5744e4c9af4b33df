/*
 * Loads a panel template from JSON, instantiates it and checks that its values, references and
 * call lists work in the copy. The type registry links names in the JSON to UnitPanel's members,
 * and sprites, fonts and nested templates are looked up by path in the resources. Types, resources
 * and both templates must therefore be in place before instantiate runs. The last checks act on
 * the copy and confirm that the template itself is unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/font.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::SceneObject;
using namespace engine::ui;

// A game panel as the example template names it.
struct UnitPanel : engine::Component {
  // The three m_ members are filled from the template through the names given in registerPanel.
  // closes is not registered as a field and starts at 0.
  engine::Ref<Slider> m_kBar;
  engine::Ref<SceneObject> m_kName;
  float m_fDelay = 0.0f;
  int closes = 0;
  void OnClose() { ++closes; }
};

// The names must match the keys and the method string in the JSON exactly, since they are the only
// link between the two.
void registerPanel(engine::TypeRegistry& r) {
  r.component<UnitPanel>("UnitPanel")
      .field("m_kBar", &UnitPanel::m_kBar)
      .field("m_kName", &UnitPanel::m_kName)
      .field("m_fDelay", &UnitPanel::m_fDelay)
      .message("OnClose", &UnitPanel::OnClose);
}

// References are paths from the template's root, even deep in the tree: the slider on Bar names
// its fill "Bar/Fill", and "." on Close means the root. With a component given, a reference yields
// that component, otherwise the object. The order of the children matters, because the test finds
// them by index.
const char* kUnitPanel = R"({
  "format": "engine-template/1",
  "root": {
    "name": "UnitPanel", "layer": "UI",
    "transform": { "position": [0, 10, 0], "scale": [0.08, 0.08, 0.08] },
    "rect": { "size": [200, 40] },
    "components": [
      { "type": "engine.ui.Canvas", "mode": "World" },
      { "type": "UnitPanel", "m_kBar": { "ref": "Bar", "component": "engine.ui.Slider" },
        "m_kName": { "ref": "Name" }, "m_fDelay": 0.2 }
    ],
    "children": [
      { "name": "Bar", "rect": { "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 12] },
        "components": [ { "type": "engine.ui.Slider", "value": 1, "fill": { "ref": "Bar/Fill" } } ],
        "children": [
          { "name": "Fill", "rect": {},
            "components": [ { "type": "engine.ui.Image", "color": "#E02020FF", "sprite": { "res": "Sprite/bar" },
                              "imageType": "Filled", "fillAmount": 1 } ] } ] },
      { "name": "Name", "active": false, "rect": { "anchoredPosition": [0, 24] },
        "components": [ { "type": "engine.ui.Text", "text": "", "font": { "res": "Fonts/Main" }, "fontSize": 24 } ] },
      { "name": "Close", "rect": { "size": [32, 32] },
        "components": [ { "type": "engine.ui.Image" },
                        { "type": "engine.ui.Button", "onClick": [
                            { "target": { "ref": "." }, "component": "UnitPanel", "method": "OnClose" } ] } ] },
      { "instance": "Templates/Badge", "name": "Badge", "transform": { "position": [0, 30, 0] } }
    ]
  }
})";

TEST(UiTemplate, TheExamplePanelInstantiatesWithItsSliderReferenceAndCallList) {
  UiFixture f({registerPanel});
  engine::Resources& res = f.h.rt.resources();
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->name = "bar";
  // The path here is the one the template's "res" entry uses, not the sprite's own name.
  res.add("Sprite/bar", sprite);
  res.add("Fonts/Main", std::make_shared<engine::render::Font>("Main", engine::render::FontMetrics{}));
  // The panel nests this template through its "instance" child, so it has to be written before the
  // panel is instantiated.
  ASSERT_TRUE(f.h.content.writeTemplate(
      "Templates/Badge",
      nlohmann::ordered_json::parse(R"({"format": "engine-template/1",
        "root": {"name": "Badge", "rect": {"size": [20, 20]}, "components": [{"type": "engine.ui.Image"}]}})")));
  ASSERT_TRUE(f.h.content.writeTemplate("Templates/UnitPanel", nlohmann::ordered_json::parse(kUnitPanel)));

  auto templ = res.templ("Templates/UnitPanel");
  ASSERT_TRUE(templ);
  engine::Ref<SceneObject> copy = engine::instantiate(*templ);
  ASSERT_TRUE(copy);
  // The JSON names the layer "UI", which resolves to index 5.
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->getComponent<Canvas>()->mode, RenderMode::World);

  UnitPanel& panel = *copy->getComponent<UnitPanel>();
  EXPECT_FLOAT_EQ(panel.m_fDelay, 0.2f);
  ASSERT_TRUE(panel.m_kBar);
  EXPECT_EQ(&panel.m_kBar->object(), copy->child(0)) << "the reference points into the copy";
  // A reference into the template would let one copy change the source that all copies are made
  // from.
  EXPECT_NE(&panel.m_kBar->object(), templ->root()->child(0));
  ASSERT_TRUE(panel.m_kName);
  // An object that starts inactive must still be found when references are resolved.
  EXPECT_FALSE(panel.m_kName->activeSelf());

  Slider& slider = *panel.m_kBar;
  SceneObject* fill = copy->child(0)->child(0);
  EXPECT_EQ(slider.fill.get(), fill);
  Image& fillImage = *fill->getComponent<Image>();
  EXPECT_EQ(fillImage.type, ImageType::Filled);
  EXPECT_EQ(fillImage.sprite, sprite);
  // The first byte of the colour string is red: 0xE0 is 224, about 0.878 of full.
  EXPECT_NEAR(fillImage.color.r, 0xE0 / 255.0f, 1e-6f);
  // Bar has a width of 0 in the JSON, added to the span between its anchors. These run from 0 to 1
  // across the 200 wide panel, so the result is 200.
  EXPECT_NEAR(copy->child(0)->rect()->size().x, 200.0f, 1e-4f) << "stretched across the panel";

  Text& name = *panel.m_kName->getComponent<Text>();
  ASSERT_TRUE(name.font);
  EXPECT_EQ(name.font->name, "Main");
  EXPECT_EQ(name.fontSize, 24);
  // The nested template takes its place among the children in JSON order: Bar, Name, Close, Badge.
  SceneObject* badge = copy->child(3);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->name(), "Badge");

  // The slider's range is 0 to 1 here, so value and fill amount are equal. The fill that changes
  // is the copy's own.
  slider.setValue(0.25f);
  EXPECT_FLOAT_EQ(fillImage.fillAmount, 0.25f);

  SceneObject* close = copy->child(2);
  ASSERT_EQ(close->name(), "Close");
  // The call list on Close must reach the UnitPanel on the copy's root; the template's counter
  // staying at 0 shows that its target was redirected too.
  EXPECT_TRUE(f.router().click(*close));
  EXPECT_EQ(panel.closes, 1);
  EXPECT_EQ(templ->root()->getComponent<UnitPanel>()->closes, 0);
}

}  // namespace
