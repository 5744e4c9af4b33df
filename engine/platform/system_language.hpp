#pragma once
// The device's language as the game branches on it, and its mapping from locale names.

#include <optional>
#include <string_view>

namespace engine::platform {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
  Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
  Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown
};

// "Korean", "English", ... and "Unknown".
std::string_view languageName(SystemLanguage language);
// The language named exactly as languageName() prints it; nullopt for anything else.
std::optional<SystemLanguage> languageFromName(std::string_view name);
// The language of a POSIX locale name: "ko_KR.UTF-8" and "ko" give Korean, every "zh_*" gives
// Chinese, "nb"/"nn"/"no" give Norwegian; "C", "POSIX", empty and unknown codes give Unknown.
SystemLanguage languageFromLocale(std::string_view locale);
// From the environment, in POSIX precedence: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
SystemLanguage languageFromEnvironment();

}  // namespace engine::platform
