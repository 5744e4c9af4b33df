#pragma once
// The project's one JSON value type and two helpers over it.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A JSON value that keeps object members in insertion order. Values own their children;
// a value dies with its owner like any other value type.
using Json = nlohmann::ordered_json;

namespace json {

// Parses JSON that may also leave member names unquoted, e.g. {Limit:30,Sort:{Ranking:1}}.
// An unquoted name is a run of characters other than white space and :,{}[]" followed by a
// colon. Member order is kept. Malformed text gives nullopt and a warning. Never throws.
std::optional<Json> parseRelaxed(std::string_view text);

// The text of a value as member-text getters read it: a string is itself, an integer is
// decimal, a double is its shortest round-trip text (12.0 -> "12"), a bool is "True" or
// "False", null is "", and objects, arrays and binaries are their JSON text. Never throws.
std::string scalarText(const Json& value);

}  // namespace json
}  // namespace engine
