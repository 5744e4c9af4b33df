/*
 * Collects the helpers that turn loosely written text into numbers and turn numbers, dates and
 * paths into display text. The Convert functions pass through strict parsers that return nothing
 * on bad input, and then replace that with 0, so a caller cannot tell a bad text from a real zero.
 * Labels go through Localize, which asks the localization manager for the text. Random and
 * RandomInit work on one generator shared by the whole program.
 */
#include "foundation/lib/ZRLib.hpp"

#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/text.hpp"
#include "foundation/data/ZRLocalization.hpp"

namespace ZRVexalLib {

namespace {

// The white space a number text may carry around it: space and the controls tab to CR.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Optional sign, then decimal digits only; the magnitude may not pass the given limits.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  std::string_view s = TrimNumberSpace(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // The largest magnitude allowed. Negating min directly would overflow for the 64-bit minimum, so
  // 1 is added before the negation and again after it: for 32 bits, -2147483648 gives 2147483648.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  std::uint64_t value = 0;
  for (char c : s) {
    if (!IsDecimal(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value never wraps. With limit 2147483647 and value 214748364, a
    // next digit 7 passes, since (limit - 7) / 10 is 214748364, but 8 lowers that to 214748363 and
    // is refused.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (negative) {
    // A magnitude of 2^63 has no positive int64 form to negate, so the minimum is returned
    // directly.
    return value == static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
               ? std::numeric_limits<std::int64_t>::min()
               : -static_cast<std::int64_t>(value);
  }
  return static_cast<std::int64_t>(value);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  auto v = ParseInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// Sign, digits (',' allowed between two digits of the whole part), '.', fraction, exponent.
// The checked text goes to from_chars without its separators, so the float is the correctly
// rounded value of the decimal text.
std::optional<float> ParseFloat(std::string_view text) {
  std::string_view s = TrimNumberSpace(text);
  std::string clean;
  clean.reserve(s.size());
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    // Only a minus is copied, since from_chars refuses a leading plus.
    if (s[i] == '-') clean.push_back('-');
    ++i;
  }
  std::size_t digits = 0;
  // Commas are dropped wherever a digit stands on both sides, whatever the group size: "1,234" and
  // "12,34" both give 1234. In "1,,2" the loop stops at the first comma and the text is refused as
  // unfinished below.
  for (; i < s.size(); ++i) {
    if (IsDecimal(s[i])) {
      clean.push_back(s[i]);
      ++digits;
    } else if (s[i] == ',' && i > 0 && IsDecimal(s[i - 1]) && i + 1 < s.size() && IsDecimal(s[i + 1])) {
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean.push_back('.');
    for (++i; i < s.size() && IsDecimal(s[i]); ++i) {
      clean.push_back(s[i]);
      ++digits;
    }
  }
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." alone does not.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
    std::size_t expDigits = 0;
    for (; i < s.size() && IsDecimal(s[i]); ++i, ++expDigits) clean.push_back(s[i]);
    if (expDigits == 0) return std::nullopt;
  }
  // Anything still unread, such as a unit after the number, refuses the whole text.
  if (i != s.size()) return std::nullopt;
  float value = 0.0f;
  const char* end = clean.data() + clean.size();
  auto [ptr, ec] = std::from_chars(clean.data(), end, value, std::chars_format::general);
  // Out of range (overflow to infinity, underflow to zero) does not parse.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Being a static inside a function, the slot is created empty on first use, and gRandom and
// RandomInit reach the same one.
std::optional<engine::SubtractiveRandom>& RandomSlot() {
  static std::optional<engine::SubtractiveRandom> slot;
  return slot;
}

}  // namespace

std::int32_t ZRLib::ConvertInt(std::string_view text) {
  if (text.empty() || text == "NaN") return 0;
  // An out-of-range number is not clamped: "2147483648" gives 0.
  return ParseInt32(text).value_or(0);
}

std::int64_t ZRLib::ConvertLong(std::string_view text) {
  if (text.empty()) return 0;
  return ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())
      .value_or(0);
}

float ZRLib::ConvertFloat(std::string_view text) {
  if (text.empty() || text == "NaN") return 0.0f;
  return ParseFloat(text).value_or(0.0f);
}

std::vector<std::int32_t> ZRLib::ConvertIntArry(std::string_view text) {
  std::vector<std::int32_t> result;
  // A piece that does not parse still adds a 0, so later values keep their positions: "5,x,7"
  // gives 5, 0, 7.
  for (const std::string& piece : engine::text::split(text, ',')) result.push_back(ConvertInt(piece));
  return result;
}

// True for a whole 32-bit integer, not just for digit characters: "-5" and " 12 " pass,
// "3000000000" does not.
bool ZRLib::IsDigit(std::string_view text) { return ParseInt32(text).has_value(); }

bool ZRLib::IsJSonData(const engine::Json* token) {
  if (token == nullptr || token->is_null()) return false;
  // Only an empty text reads as empty; numbers, flags, objects and arrays never do.
  return !token->is_string() || !token->get_ref<const std::string&>().empty();
}

std::int32_t ZRLib::ConvertIntbyJson(const engine::Json* token) {
  if (token == nullptr) return 0;
  // Goes through the value's text, so the rules of ConvertInt hold here too, with 0 for what is no
  // integer.
  return ConvertInt(engine::json::scalarText(*token));
}

bool ZRLib::IsString(std::string_view text) { return !text.empty(); }

bool ZRLib::IsEqual(std::string_view a, std::string_view b) { return engine::text::equalsIgnoreCaseAscii(a, b); }

std::string ZRLib::DelExtString(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) return std::string(path);
  return std::string(path.substr(0, dot));
}

std::string ZRLib::DelPathString(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // Only '/' separates folders; a path ending in one gives an empty name.
  if (slash == std::string_view::npos) return std::string(path);
  return std::string(path.substr(slash + 1));
}

std::string ZRLib::GetValueMoney(int group) {
  switch (group) {
    case 0: return "";
    case 1: return "K";
    case 2: return "M";
    case 3: return "B";
    case 4: return "T";
    case 5: return "Q";
    default: return "MAX";
  }
}

std::string ZRLib::ConvertMoney(std::string_view text) {
  // Counted in UTF-16 units, as the label texts are: a stray non-digit text is cut by
  // characters, never inside one.
  const std::u16string chars = engine::text::utf8ToUtf16(text);
  const std::size_t n = chars.size();
  if (n <= 3) return std::string(text);
  // Values from this bound up are capped. A text too large for 64 bits converts to 0 and slips
  // past, but its 19 or more digits then get the suffix "MAX" below.
  if (ConvertLong(text) >= 99'999'999'999'999) return "MAX";
  // Each three digits after the first move one suffix on. "1234567" has 7 characters, so 6 / 3
  // picks group 2, "M".
  const std::string suffix = GetValueMoney(static_cast<int>((n - 1) / 3));
  if (suffix == "MAX") return "MAX";
  // One to three leading digits stay before the point; the next two follow it, cut and not
  // rounded. "1234567" becomes "1.23M" and "123456" becomes "123.45K".
  const std::size_t headLength = (n - 1) % 3 + 1;
  const std::string head = engine::text::utf16ToUtf8(std::u16string_view(chars).substr(0, headLength));
  const std::string tail = engine::text::utf16ToUtf8(std::u16string_view(chars).substr(headLength, 2));
  return head + "." + tail + suffix;
}

std::string ZRLib::GetTimeString(float seconds) {
  if (seconds <= 0.0f) return "";
  const std::int32_t s = engine::math::truncToInt(seconds);
  // The format text is itself the localization key, so editing it also changes the look-up, and a
  // translation must keep the placeholders. 90061 seconds fill this one with 1 day and 1 hour.
  if (seconds > 86400.0f) return engine::text::format(Localize("{0}일{1}시"), {s / 86400, (s / 3600) % 24});
  if (seconds > 3600.0f) {
    // 3725 seconds give 1, 2 and 5, shown as "1:02:05" when the key has no translation.
    return engine::text::format(Localize("{0}:{1:00}:{2:00}"), {s / 3600, (s / 60) % 60, s % 60});
  }
  if (seconds > 60.0f) return engine::text::format(Localize("{0:00}:{1:00}"), {s / 60, s % 60});
  return engine::text::format(Localize("00:{0:00}"), {s});
}

std::string ZRLib::GetTodayString() {
  const engine::DateTime now = engine::DateTime::localNow();
  // Month, day and time are not padded with zeros, so these texts do not sort by date.
  return engine::text::format("{0}_{1}_{2}_{3}_{4}_{5}",
                              {now.year(), now.month(), now.day(), now.hour(), now.minute(), now.second()});
}

std::string ZRLib::GetTodayStringbyDay() {
  const engine::DateTime now = engine::DateTime::localNow();
  return engine::text::format("{0}_{1}_{2}", {now.year(), now.month(), now.day()});
}

// Converted to local time first, so the day shown can differ from the UTC day.
std::string ZRLib::GetStringDate(engine::DateTime date) { return date.toLocal().format("yyyy/MM/dd"); }

std::string ZRLib::GetStringDateBefore(engine::DateTime date) {
  // A date already past gives a negative count, for which GetTimeString returns an empty text.
  const double left = (date - engine::DateTime::utcNow()).totalSeconds();
  return engine::text::format(Localize("{0}"), {GetTimeString(static_cast<float>(left))});
}

engine::SubtractiveRandom& ZRLib::gRandom() {
  auto& slot = RandomSlot();
  if (!slot) {
    // Any seed will do for the first generator; faces and the daily shop reseed it.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The mask keeps the low 31 bits, so the narrowed seed is never negative.
    slot.emplace(static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() &
                                           0x7fffffff));
  }
  return *slot;
}

std::int32_t ZRLib::Random(std::int32_t min, std::int32_t max) { return gRandom().next(min, max); }

// Replaces the shared generator, so every later draw through Random or gRandom follows the new
// seed, not just the caller's own.
void ZRLib::RandomInit(std::int32_t seed) { RandomSlot().emplace(seed); }

std::string ZRLib::Localize(const std::string& szKey) {
  const ZRLocalization* loc = ZRLocalization::Instance();
  // With no localization manager the key itself is shown, which is why keys are written as usable
  // texts.
  return loc != nullptr ? loc->GetLanguage(szKey) : szKey;
}

// Discards the message; calling it has no effect.
void DebugX::Log(std::string_view) {}

}  // namespace ZRVexalLib
