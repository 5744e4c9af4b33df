#pragma once
// ZRAITool: the "ai" sub-command of zrtool, which compiles a behaviour script from JSON text
// into the game's document form (BSON inside zlib, read by ZRJSon). Member order is kept. Each
// call is independent and keeps nothing.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"

namespace ZRAITool {

// The script of a source text; nothing, with the reason in error, for text that is not JSON, a
// document that is not an object or lacks an object "AI", a member name repeated among
// siblings, or a node whose label is not in the label table or whose value is not an object.
// Errors name the JSON pointer of the offending member.
std::optional<engine::Json> Parse(std::string_view text, std::string& error);
// The document bytes of a script: BSON with 32-bit integers where they fit, inside zlib.
std::optional<engine::Bytes> Compile(const engine::Json& script);

// zrtool ai <source file> <output file>
int RunAI(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRAITool
