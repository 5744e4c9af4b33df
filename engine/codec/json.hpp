#pragma once
// The project's one JSON value type and the helpers that read and print it.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A JSON value that keeps object members in insertion order. Values own their children;
// a value dies with its owner like any other value type.
using Json = nlohmann::ordered_json;

namespace json {

// Deepest nesting of arrays and objects a reader accepts, the outermost counting as 1: the same
// limit as BSON documents. Copying, comparing and printing a value recurse once per level, and
// at about 100,000 levels they overflow the stack.
inline constexpr int kMaxDepth = 100;

// Checks text before any parser sees it: brackets outside strings may nest at most kMaxDepth
// deep, and no NUL byte may stand outside a string (the parser takes one for the end of its
// input and ignores the rest). Strings are skipped as the parser reads them, so every bracket
// it would open is counted. Empty when the text passes, else the reason with its byte offset.
std::string checkText(std::string_view text);

// Parses strict JSON after checkText. Malformed text gives nullopt and the reason in `why`;
// logs nothing, so the caller logs with its own context. Never throws.
std::optional<Json> parse(std::string_view text, std::string& why);

// Parses JSON that may also leave member names unquoted, e.g. {Limit:30,Sort:{Ranking:1}}.
// An unquoted name is a run of characters other than white space, NUL and :,{}[]" followed by
// a colon. Member order is kept. Malformed text, and text checkText refuses, gives nullopt and a
// warning. Never throws.
std::optional<Json> parseRelaxed(std::string_view text);

// The text of a value as member-text getters read it: a string is itself, an integer is
// decimal, a double is its shortest round-trip text (12.0 -> "12"), a bool is "True" or
// "False", null is "", and objects, arrays and binaries are their JSON text. A container nested
// deeper than kMaxDepth (only values built in code can be) gives "" and a warning. Never throws.
std::string scalarText(const Json& value);

}  // namespace json
}  // namespace engine
