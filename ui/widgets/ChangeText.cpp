/*
 * Converts the labels below a page's root and hides its conditional parts. ChangeDir and
 * ShowHideWork first gather the whole tree into a list with Collect and then work through it,
 * while ChangeFont asks only for the labels. Font and FontPath turn a label's font type into a
 * loaded font.
 */
#include "ui/widgets/ChangeText.hpp"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/widgets/ZRShowUI.hpp"

namespace {

// The object and every descendant, each before its children, in child order.
void Collect(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
  out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

std::shared_ptr<engine::render::Font> Font(const char* path) {
  engine::Resources* r = engine::Resources::current();
  // Null without a current Resources; ChangeFont then leaves the label without a font, and a later
  // run tries it again.
  return r != nullptr ? r->font(path) : nullptr;
}

const char* FontPath(ZRText::FONTTYPE type) {
  switch (type) {
    case ZRText::FONTTYPE::NUMBER: return ChangeText::kFontNumber;
    case ZRText::FONTTYPE::HIGHWAY: return ChangeText::kFontHighway;
    case ZRText::FONTTYPE::NORMAL: break;
  }
  return ChangeText::kFontNormal;
}

// A label of the engine's own kind: the game's labels and the second toolkit's stay as they are.
engine::ui::Text* PlainLabel(const engine::SceneObject& o) {
  for (engine::ui::Text* t : o.getComponents<engine::ui::Text>()) {
    // The exact type is compared because the lookup also returns derived labels. A ZRText made by
    // an earlier run is therefore not converted twice.
    if (typeid(*t) == typeid(engine::ui::Text)) return t;
  }
  return nullptr;
}

}  // namespace

void ChangeText::ChangeDir() {
  std::vector<engine::SceneObject*> objects;
  Collect(object(), objects);
  for (engine::SceneObject* o : objects) {
    engine::ui::Text* label = PlainLabel(*o);
    if (label == nullptr) continue;
    // Text, colour and alignment are copied out first, since the label is gone after destroyNow.
    // It goes before the ZRText is added, so the two never share the object.
    const std::string text = label->text();
    const engine::Color color = label->color;
    const engine::ui::TextAnchor alignment = label->alignment;
    engine::destroyNow(label);
    ZRText& z = o->addComponent<ZRText>();
    z.setText(text);
    z.color = color;
    z.alignment = alignment;
    if (TransText* trans = o->getComponent<TransText>()) {
      z.m_kTextType = ZRText::TEXTTYPE::TRANSTEXT;
      engine::destroyNow(trans);
    }
    // Comes after the TransText step, so an object with both add-ons ends up as NUMBER.
    if (TransNumber* number = o->getComponent<TransNumber>()) {
      z.m_kFontType = ZRText::FONTTYPE::NUMBER;
      z.m_kTextType = ZRText::TEXTTYPE::NUMBER;
      engine::destroyNow(number);
    }
    z.bestFit = true;
    z.raycastTarget = false;
    // Chosen last, as the TransNumber step may have changed the font type: such a label gets
    // kFontNumber, others the font of ZRText's default type.
    z.font = Font(FontPath(z.m_kFontType));
  }
}

void ChangeText::ChangeFont() {
  for (engine::ui::Text* t : object().getComponentsInChildren<engine::ui::Text>(true)) {
    if (!t->font) t->font = Font(kFontNormal);
  }
}

void ChangeText::ShowHideWork() {
  for (ZRShowUI* s : object().getComponentsInChildren<ZRShowUI>(true)) s->AllFalse();
  // With nothing installed in the slot, the tutorial objects stay as they are; the condition
  // switches have been handled by then.
  if (!g_kServices.HideShowHelp) return;
  std::vector<engine::SceneObject*> objects;
  Collect(object(), objects);
  for (engine::SceneObject* o : objects) g_kServices.HideShowHelp(*o);
}
