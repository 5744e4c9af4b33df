/*
 * Turns an AI script written as JSON text into the bytes that ZRJSon produces, as the command
 * "zrtool ai". RunAI reads the input, has Parse check it, passes the document to Compile and
 * writes the result last, so a rejected script leaves an existing output file alone. Each failure
 * ends the run with one message and exit code 1. Errors about a member carry its JSON pointer,
 * which is built from the parser's events or during the walk over the labels.
 */
#include "tools/ZRAITool.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/storage/ZRJSon.hpp"
#include "opponents/ai/ZRAILabels.hpp"
#include "tools/ZRToolFiles.hpp"

namespace ZRAITool {

namespace {

// A JSON pointer token: "~" and "/" escaped.
std::string Token(const std::string& key) {
  std::string t;
  // Going character by character keeps the "~" of an escape from being escaped again: "a/b~"
  // becomes "a~1b~0".
  for (char c : key) {
    if (c == '~') t += "~0";
    else if (c == '/') t += "~1";
    else t += c;
  }
  return t;
}

// One object or array that is still open during parsing; the stack of them gives the current
// position.
struct Level {
  bool bObject = false;
  std::set<std::string> keys;
  std::string key;        // the member being read (objects)
  std::size_t index = 0;  // the element being read (arrays)
};

std::string Pointer(const std::vector<Level>& stack, std::size_t depth) {
  std::string p;
  for (std::size_t i = 0; i < depth && i < stack.size(); ++i) {
    p += "/" + (stack[i].bObject ? Token(stack[i].key) : std::to_string(stack[i].index));
  }
  return p;
}

// Needs an object, since it.key() throws on an array; both callers check that first. The walk goes
// depth first and stops at the first fault. An empty object passes and ends a branch.
bool CheckList(const engine::Json& list, const std::string& pointer, std::string& error) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    const std::string at = pointer + "/" + Token(it.key());
    if (ZRAIFindLabel(it.key()) == nullptr) {
      error = at + ": \"" + it.key() + "\" is not a label of the label table";
      return false;
    }
    if (!it.value().is_object()) {
      error = at + ": a node's value must be an object (its child list)";
      return false;
    }
    if (!CheckList(it.value(), at, error)) return false;
  }
  return true;
}

}  // namespace

std::optional<engine::Json> Parse(std::string_view text, std::string& error) {
  error = engine::json::checkText(text);
  if (!error.empty()) return std::nullopt;
  std::vector<Level> stack;
  // The parsed document keeps one value per name, so a repeated name can be seen only while
  // parsing. The first one found is kept, with its path taken before the stack unwinds.
  std::string duplicate;
  auto onEvent = [&](int, engine::Json::parse_event_t event, engine::Json& parsed) {
    using E = engine::Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        stack.push_back({event == E::object_start});
        break;
      case E::key: {
        Level& top = stack.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second && duplicate.empty()) duplicate = Pointer(stack, stack.size());
        break;
      }
      case E::object_end:
      case E::array_end:
        stack.pop_back();
        // A closed container is itself an element of the array around it, so it advances that
        // index just as a plain value does. In [{}, {"a":1, "a":2}] closing the first object makes
        // the index 1, and the repeat is reported at /1/a.
        if (!stack.empty() && !stack.back().bObject) ++stack.back().index;
        break;
      case E::value:
        if (!stack.empty() && !stack.back().bObject) ++stack.back().index;
        break;
    }
    // Returning false would drop the value from the document; the callback just watches.
    return true;
  };
  engine::Json doc;
  try {
    doc = engine::Json::parse(text, onEvent);
  } catch (const engine::Json::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
  if (!duplicate.empty()) {
    error = duplicate + ": a member name repeated among siblings";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "the script must be a JSON object";
    return std::nullopt;
  }
  const auto ai = doc.find("AI");
  if (ai == doc.end() || !ai->is_object()) {
    error = "/AI: the script needs an object \"AI\"";
    return std::nullopt;
  }
  if (!CheckList(*ai, "/AI", error)) return std::nullopt;
  return doc;
}

std::optional<engine::Bytes> Compile(const engine::Json& script) {
  return ZRJSon(std::make_shared<engine::Json>(script)).ToArray();
}

int RunAI(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Binary mode hands the file's bytes to the text check unchanged, with no line-end conversion.
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    err << "zrtool ai: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<engine::Json> script = Parse(text.str(), error);
  if (!script) {
    err << "zrtool ai: " << args[0] << ": " << error << "\n";
    return 1;
  }
  std::optional<engine::Bytes> bytes = Compile(*script);
  if (!bytes) {
    err << "zrtool ai: " << args[0] << ": the document cannot be written\n";
    return 1;
  }
  std::string writeError;
  if (!ZRTool::WriteFileAtomically(args[1], *bytes, writeError)) {
    err << "zrtool ai: " << writeError << "\n";
    return 1;
  }
  out << "zrtool ai: " << bytes->size() << " bytes -> " << args[1] << "\n";
  return 0;
}

}  // namespace ZRAITool
