/*
 * Maps between the language enum, its printed name and POSIX locale names through one table that
 * the lookups scan from top to bottom. The environment lookup picks one variable and hands its
 * value to the locale lookup, which cuts out the language code and searches the code lists. A
 * locale that cannot be matched ends as Unknown, while a name that cannot be matched gives
 * nullopt, so the name "Unknown" stays distinct from a bad name.
 */
#include "engine/platform/system_language.hpp"

#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/text.hpp"

namespace engine::platform {
namespace {

struct LanguageRow {
  SystemLanguage language;
  std::string_view name;
  std::string_view codes;  // ISO 639 codes, space separated
};

// The size must follow the number of rows: with too few rows the rest would be zero-filled and
// carry the first enumerator with an empty name. The Unknown row has no codes, so a locale lookup
// cannot match it.
constexpr std::array<LanguageRow, 41> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no nb nn"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh sr hr bs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

// Compares whole codes, not substrings. For "he iw" and "iw", the first pass compares "he", drops
// three characters, and the second compares "iw" and matches.
bool hasCode(std::string_view codes, std::string_view code) {
  while (!codes.empty()) {
    auto space = codes.find(' ');
    if (codes.substr(0, space) == code) return true;
    if (space == std::string_view::npos) break;
    codes.remove_prefix(space + 1);
  }
  return false;
}

}  // namespace

std::string_view languageName(SystemLanguage language) {
  for (const auto& row : kLanguages) {
    if (row.language == language) return row.name;
  }
  return "Unknown";
}

std::optional<SystemLanguage> languageFromName(std::string_view name) {
  for (const auto& row : kLanguages) {
    if (row.name == name) return row.language;
  }
  return std::nullopt;
}

SystemLanguage languageFromLocale(std::string_view locale) {
  // "ll[_CC][.charset][@modifier]": the language code is the leading run of letters.
  std::size_t n = 0;
  // Counting stops at three letters, so a longer word shows up as a letter where a separator
  // should be.
  while (n < locale.size() && n < 3 && ((locale[n] >= 'a' && locale[n] <= 'z') || (locale[n] >= 'A' && locale[n] <= 'Z'))) {
    ++n;
  }
  // "ko_KR.UTF-8" gives n = 2 followed by '_' and goes on as "ko". "C" stops at n = 1, and "POSIX"
  // has 'I' after three letters, so both are Unknown. A three-letter code such as "deu" passes
  // here but matches no row.
  if (n < 2 || (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@')) {
    return SystemLanguage::Unknown;
  }
  std::string code = text::toLowerAscii(locale.substr(0, n));
  for (const auto& row : kLanguages) {
    if (!row.codes.empty() && hasCode(row.codes, code)) return row.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage languageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // The first non-empty variable decides even when it maps to nothing: LC_ALL=C with LANG=ko_KR
    // gives Unknown.
    if (value && *value) return languageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace engine::platform
