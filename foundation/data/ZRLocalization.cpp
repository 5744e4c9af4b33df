/*
 * Builds a key-to-slot map and a slot-to-text list from one column of the translation sheet, then
 * answers lookups from them. SetLanguage stores the chosen index in the preferences, MakeTable
 * reads it back and fills both containers, and the label refresh comes last so that labels see the
 * new texts. Lookups do not touch the sheet again, so a newly loaded sheet shows only after
 * another MakeTable.
 */
#include "foundation/data/ZRLocalization.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "foundation/data/ZRTableManager.hpp"

namespace {

constexpr std::string_view kLevelMark = "Lv.";

// The pieces of text between occurrences of sep, zero-length pieces dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view sep) {
  // "Ship Lv.3" split at "Lv." gives "Ship " and "3"; "Lv.3" gives only "3", because the empty
  // piece before the mark is dropped. Pieces are views into text and must not outlive it.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t at = text.find(sep, start);
    const std::size_t end = at == std::string_view::npos ? text.size() : at;
    if (end > start) pieces.push_back(text.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return pieces;
}

}  // namespace

const std::vector<ZRLocalization::Language>& ZRLocalization::DefaultLanguageList() {
  static const std::vector<Language> list = {Language::Korean, Language::English, Language::Japanese,
                                             Language::Portuguese, Language::Russian};
  return list;
}

// The returned names must match the sheet's headings, apart from ASCII case, or MakeTable falls
// back to showing keys.
std::optional<std::string_view> ZRLocalization::LanguageColumn(Language language) {
  switch (language) {
    case Language::English: return "English";
    case Language::Japanese: return "Japanese";
    case Language::Korean: return "Korea";
    case Language::Portuguese: return "포르투칼어";
    case Language::Russian: return "러시아어";
    default: return std::nullopt;
  }
}

void ZRLocalization::SetLanguage(int num) {
  if (!g_kServices.HasHub || !g_kServices.HasHub()) return;
  const int count = GetCount();
  // With five languages, 9 becomes 4 and -1 becomes 0. An empty list takes the other branch, since
  // clamp needs an upper bound not below the lower one.
  num = count > 0 ? std::clamp(num, 0, count - 1) : 0;
  m_nSelect = num;
  // Must come before MakeTable, which takes its index from the preferences and would otherwise
  // rebuild the previous language.
  if (ZRPrefsManager* prefs = ZRPrefsManager::Instance()) prefs->SetLanguage(num);
  MakeTable();
  if (g_kServices.RefreshTexts) g_kServices.RefreshTexts();
}

void ZRLocalization::MakeTable() {
  m_kData.clear();
  if (const ZRPrefsManager* prefs = ZRPrefsManager::Instance()) m_nSelect = prefs->GetLanguage();
  if (m_LanguageList.empty()) return;
  // The saved index is outside input too; the table is built for the nearest listed language.
  m_nSelect = std::clamp<std::int32_t>(m_nSelect, 0, GetCount() - 1);
  const Language language = m_LanguageList[static_cast<std::size_t>(m_nSelect)];

  const ZRTableManager* tables = ZRTableManager::Instance();
  const ZRTableManager::ZRLoadCSV* sheet = tables != nullptr ? tables->GetTable(kSheet) : nullptr;
  if (sheet == nullptr) return;

  // A sheet without the language's column shows the keys, as for a language with none.
  std::optional<std::string_view> column = LanguageColumn(language);
  if (column && !sheet->FindColume(*column)) column.reset();

  // Starts at 1 because GetLanguageNumber answers 0 for an unknown key.
  std::size_t slot = 1;
  for (const auto& row : sheet->m_mkData) {
    if (slot >= kSlotCount) {
      engine::log::warn("localization: \"" + std::string(kSheet) + "\" holds " + std::to_string(sheet->m_mkData.size()) +
                        " rows; only the first " + std::to_string(kSlotCount - 1) +
                        " are translated, the rest show their keys");
      break;
    }
    std::string key = engine::text::trim(sheet->GetString(row.first, "name"));
    if (column) {
      // For a repeated key the first row's translation stays. The slot still advances below, so
      // slot numbers follow row positions, not the number of distinct keys.
      if (!m_kData.contains(key)) {
        m_kList[slot] = sheet->GetString(row.first, *column);
        m_kData.emplace(std::move(key), static_cast<std::int32_t>(slot));
      }
    } else {
      m_kList[slot] = key;
      // Without a column a repeated key points to its last slot, which holds the same text.
      m_kData[std::move(key)] = static_cast<std::int32_t>(slot);
    }
    ++slot;
  }
}

std::string ZRLocalization::GetLanguage(std::string_view szKey) const {
  if (szKey.empty()) return {};
  const std::string key = engine::text::trim(szKey);
  // The whole key is tried first, so a sheet row that itself contains "Lv." wins over the split
  // below.
  if (auto it = m_kData.find(key); it != m_kData.end()) return m_kList[static_cast<std::size_t>(it->second)].value_or("");

  const std::vector<std::string_view> pieces = SplitDroppingEmpty(key, kLevelMark);
  // If "Ship" translates to "Nave", "Ship Lv.3" becomes "Nave Lv.3". Only the name is trimmed and
  // looked up; the level text is appended as it stands. A key with two marks and three pieces is
  // returned untranslated.
  if (pieces.size() == 2) {
    if (auto it = m_kData.find(engine::text::trim(pieces[0])); it != m_kData.end()) {
      return m_kList[static_cast<std::size_t>(it->second)].value_or("") + " " + std::string(kLevelMark) +
             std::string(pieces[1]);
    }
  }
  return key;
}

std::optional<std::string> ZRLocalization::GetLanguage(std::int32_t nKey) const {
  if (nKey < 0 || static_cast<std::size_t>(nKey) >= m_kList.size()) return std::nullopt;
  return m_kList[static_cast<std::size_t>(nKey)];
}

std::int32_t ZRLocalization::GetLanguageNumber(std::string_view szKey) const {
  if (szKey.empty()) return 0;
  const auto it = m_kData.find(std::string(szKey));
  return it == m_kData.end() ? 0 : it->second;
}
