#pragma once
// TextInput: an editable line of text. A component owned by its object. Clicking it focuses it
// (one focused input at a time); the event router sends it the frame's typed text, Backspace and
// Return; clicking elsewhere, blur() or deactivation ends the edit. A Password field shows one
// '*' per character and never puts its text into its display or into log lines.

#include <string>

#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

class Text;
void registerUiTypes(TypeRegistry& registry);

enum class ContentType { Standard, Password, Integer };

class TextInput : public Component, public PointerTarget {
 public:
  static constexpr bool kUiComponent = true;

  int characterLimit = 0;  // UTF-16 units; 0: no limit
  ContentType contentType = ContentType::Standard;
  bool interactable = true;
  Ref<Text> textComponent;        // shows displayText()
  Ref<SceneObject> placeholder;   // active while the text is empty
  CallList onValueChanged;
  CallList onSubmit;   // Return: the field keeps its text and its focus
  CallList onEndEdit;  // focus lost
  Signal<std::string> valueListeners;
  Signal<std::string> submitListeners;
  Signal<std::string> endEditListeners;

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the limit; notifies onValueChanged when it changed.
  void setText(std::string value);
  // What the display shows: the text, or '*' per character for passwords.
  std::string displayText() const;

  bool isFocused() const;
  void focus();
  // Ends the edit (onEndEdit) when focused.
  void blur();
  // Runs onSubmit with the current text.
  void submit();
  // Editing as the router does it for the focused input.
  void typeText(std::string_view utf8);
  void backspace();

  // The focused input, null when none.
  static TextInput* focused();

  void onEnable() override { refreshDisplay(); }
  void onDisable() override { blur(); }
  void onPointerDown(const PointerEvent& e) override;

 private:
  friend void registerUiTypes(TypeRegistry& registry);
  std::string filter(std::string_view s, std::size_t existingUnits, bool atStart) const;
  void refreshDisplay();
  std::string text_;
};

}  // namespace engine::ui
