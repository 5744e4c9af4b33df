#include "engine/codec/json.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/codec/bson.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace engine::json {
namespace {

static_assert(kMaxDepth == bson::kMaxDepth, "JSON and BSON readers share one nesting limit");

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameChar(char c) {
  switch (c) {
    case ':': case ',': case '{': case '}': case '[': case ']': case '"': case '\0':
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

// True when a container inside `value` nests deeper than `limit`. Walks with its own stack, so
// any depth is measured without recursion.
bool deeperThan(const Json& value, int limit) {
  std::vector<std::pair<const Json*, int>> stack{{&value, 1}};
  while (!stack.empty()) {
    auto [v, depth] = stack.back();
    stack.pop_back();
    if (!v->is_structured()) continue;
    if (depth > limit) return true;
    for (const Json& child : *v) {
      if (child.is_structured()) stack.emplace_back(&child, depth + 1);
    }
  }
  return false;
}

}  // namespace

std::string checkText(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Skip the string, escapes included; an unterminated one runs to the end.
      ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        return "nesting deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(i);
      }
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if (c == '\0') {
      return "a NUL byte outside a string at byte " + std::to_string(i);
    }
  }
  return {};
}

std::optional<Json> parse(std::string_view text, std::string& why) {
  why = checkText(text);
  if (!why.empty()) return std::nullopt;
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    why = e.what();
    return std::nullopt;
  }
}

std::optional<Json> parseRelaxed(std::string_view text) {
  // Bare names hold no brackets, quotes or NULs, so the check reads relaxed text as it is.
  if (std::string why = checkText(text); !why.empty()) {
    log::warn("json::parseRelaxed: " + why + "; refused");
    return std::nullopt;
  }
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
      if (deeperThan(value, kMaxDepth)) {
        log::warn("json::scalarText: the value nests deeper than " + std::to_string(kMaxDepth) +
                  " levels; its text is empty");
        return "";
      }
      // Invalid UTF-8 in a decoded string is replaced rather than thrown.
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace engine::json
