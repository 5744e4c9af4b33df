/*
 * Holds the edited text and the single focus shared by the inputs. Typing and Backspace build a
 * whole new string and pass it to setText(), which filters it, updates the display and notifies.
 * Focus moves through focus() and blur(), and ending an edit reports the text as it stands.
 */
#include "engine/ui/text_input.hpp"

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {
namespace {

Ref<TextInput> gFocused;

std::size_t sequenceLength(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// Counts the bytes that are not UTF-8 continuation bytes, so a password shows one '*' for a
// two-byte character.
std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

TextInput* TextInput::focused() { return gFocused.get(); }

bool TextInput::isFocused() const { return gFocused.get() == this; }

std::string TextInput::filter(std::string_view s, std::size_t existingUnits, bool atStart) const {
  std::string out;
  std::size_t units = existingUnits;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
    const std::string_view ch = s.substr(i, n);
    i += n;
    const auto u = static_cast<unsigned char>(ch[0]);
    if (n == 1 && (u < 0x20 || u == 0x7f)) continue;
    if (contentType == ContentType::Integer) {
      const bool digit = n == 1 && ch[0] >= '0' && ch[0] <= '9';
      // A minus counts only as the first character kept, at the start of the text: "-5-3" becomes
      // "-53".
      const bool minus = n == 1 && ch[0] == '-' && atStart && out.empty();
      if (!digit && !minus) continue;
    }
    // A four-byte sequence is a surrogate pair in UTF-16, so it costs two units of the limit.
    const std::size_t chUnits = n == 4 ? 2 : 1;
    // Stops instead of skipping: with one unit left, a two-unit character also ends the input for
    // narrower ones after it.
    if (characterLimit > 0 && units + chUnits > static_cast<std::size_t>(characterLimit)) break;
    units += chUnits;
    out += ch;
  }
  return out;
}

void TextInput::setText(std::string value) {
  std::string next = filter(value, 0, true);
  if (next == text_) {
    // The display is refreshed even for an equal text, as it may not show text_ yet.
    refreshDisplay();
    return;
  }
  text_ = std::move(next);
  refreshDisplay();
  onValueChanged.invoke();
  valueListeners.invoke(text_);
}

std::string TextInput::displayText() const {
  if (contentType == ContentType::Password) return std::string(codePoints(text_), '*');
  return text_;
}

void TextInput::refreshDisplay() {
  if (Text* t = textComponent.get()) t->setText(displayText());
  if (SceneObject* p = placeholder.get()) p->setActive(text_.empty());
}

void TextInput::focus() {
  if (isFocused()) return;
  if (!isActiveAndEnabled() || !interactable) return;
  // The previous input ends its edit, with its callbacks, before this one takes the focus.
  if (TextInput* previous = focused()) previous->blur();
  gFocused = Ref<TextInput>(this);
}

void TextInput::blur() {
  if (!isFocused()) return;
  // Cleared before the callbacks, so one that calls blur() again returns at once instead of ending
  // the edit twice.
  gFocused = nullptr;
  onEndEdit.invoke();
  endEditListeners.invoke(text_);
}

void TextInput::submit() {
  onSubmit.invoke();
  submitListeners.invoke(text_);
}

void TextInput::typeText(std::string_view utf8) {
  if (utf8.empty()) return;
  // Filtered as a continuation of text_, so a minus typed after a digit is dropped here.
  std::string added = filter(utf8, text::utf16Length(text_), text_.empty());
  if (added.empty()) return;
  setText(text_ + added);
}

void TextInput::backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, removing a whole code point.
  std::size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  setText(text_.substr(0, i));
}

void TextInput::onPointerDown(const PointerEvent&) { focus(); }

}  // namespace engine::ui
