#include "engine/codec/json.hpp"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace engine::json {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameChar(char c) {
  switch (c) {
    case ':': case ',': case '{': case '}': case '[': case ']': case '"':
      return false;
    default:
      return !isSpace(c);
  }
}

// Quotes every bare run of name characters that is followed by a colon; all else is copied.
// The JSON parser then checks the structure, so a quoted run in a wrong place is still refused.
std::string quoteBareNames(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      // Copy a quoted string whole, escapes included; an unterminated one is left to the parser.
      const std::size_t start = i++;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, text.size());
      out.append(text.substr(start, i - start));
    } else if (isNameChar(c)) {
      const std::size_t start = i;
      while (i < text.size() && isNameChar(text[i])) ++i;
      std::size_t after = i;
      while (after < text.size() && isSpace(text[after])) ++after;
      const std::string_view run = text.substr(start, i - start);
      if (after < text.size() && text[after] == ':') {
        out.push_back('"');
        for (char r : run) {
          if (r == '\\') out.push_back('\\');
          out.push_back(r);
        }
        out.push_back('"');
      } else {
        out.append(run);
      }
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::optional<Json> parseRelaxed(std::string_view text) {
  try {
    return Json::parse(quoteBareNames(text));
  } catch (const Json::exception& e) {
    log::warn(std::string("json::parseRelaxed: ") + e.what());
    return std::nullopt;
  }
}

std::string scalarText(const Json& value) {
  using T = Json::value_t;
  switch (value.type()) {
    case T::string:
      return value.get<std::string>();
    case T::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case T::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case T::number_float:
      return text::shortest(value.get<double>());
    case T::boolean:
      return value.get<bool>() ? "True" : "False";
    case T::null:
      return "";
    default:
      // Invalid UTF-8 in a decoded string is replaced rather than thrown.
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace engine::json
