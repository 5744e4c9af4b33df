/*
 * Turns each chat or system message into one markup line and appends it to a capped list, which
 * GetData hands out by reference, so a reader sees later additions and removals too.
 */
#include "net/multi/ZRChattingManager.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/ui/rich_text.hpp"
#include "foundation/data/ZRLocalization.hpp"

namespace {

// At most `cap` bytes, never ending inside a UTF-8 sequence; a longer text is logged.
std::string_view Bound(std::string_view sz, std::size_t cap, const char* what) {
  if (sz.size() <= cap) return sz;
  // sz[end] is the first byte dropped; while it is a continuation byte, the cut would split a
  // character. 22 three-byte characters make 66 bytes: with a cap of 64 the cut moves back to 63
  // and keeps 21.
  std::size_t end = cap;
  while (end > 0 && (static_cast<unsigned char>(sz[end]) & 0xC0) == 0x80) --end;
  engine::log::warn(std::string("ZRChattingManager: a chat ") + what + " of " + std::to_string(sz.size()) +
                    " bytes is cut to " + std::to_string(end));
  return sz.substr(0, end);
}

}  // namespace

void ZRChattingManager::AddChatt(std::string_view szName, std::string_view szText) {
  namespace rt = engine::ui::richText;
  // Cut first, then escaped: cutting afterwards could split an escape, and the caps would count
  // the added bytes.
  Add("<color=#ffff00>" + rt::escape(Bound(szName, kMaxName, "name")) + "</color><color=#ffffff>" +
      rt::escape(Bound(szText, kMaxText, "text")) + "</color> ");
}

void ZRChattingManager::SystemMessage(std::string_view szText) {
  const ZRLocalization* language = ZRLocalization::Instance();
  const std::string text = language != nullptr ? language->GetLanguage(szText) : std::string(szText);
  Add("<color=#00ffff>" + text + "</color>");
}

const std::list<std::string>& ZRChattingManager::GetData(int /*nCount*/) const { return m_kList; }

void ZRChattingManager::Add(std::string szLine) {
  m_kList.push_back(std::move(szLine));
  if (m_kList.size() > static_cast<std::size_t>(MAXCOUNT)) m_kList.pop_front();
}
