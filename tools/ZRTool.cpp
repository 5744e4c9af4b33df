/*
 * Turns a command line into one content build step and reports how it went. Run looks up the first
 * argument in a table of Command entries, checks how many arguments follow it and calls the
 * entry's function with the rest. Most entries point at functions of the other tool headers, while
 * the pack and doc steps are written here. The table is built afresh for each lookup or usage
 * listing, so no state passes from one run to the next. Exit code 2 comes from the checks in Run,
 * and the two steps here return 0 or 1.
 */
#include "tools/ZRTool.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tools/ZRAITool.hpp"
#include "tools/ZRBlockTile.hpp"
#include "tools/ZRMapTool.hpp"
#include "tools/ZRPackBuilder.hpp"
#include "tools/ZRPlaceholderTool.hpp"
#include "tools/ZRShipTool.hpp"
#include "tools/ZRSoundTool.hpp"
#include "tools/ZRTileTool.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/kit/ZRMapRecipe.hpp"
#include "tools/kit/ZRMaskTool.hpp"
#include "tools/kit/ZRBakeTool.hpp"
#include "tools/kit/ZRCheckTool.hpp"
#include "tools/kit/ZRGroupTool.hpp"
#include "tools/kit/ZRIconTool.hpp"
#include "tools/kit/ZRShipScript.hpp"

namespace ZRTool {

namespace {

// One row of the command table. Run matches name, enforces the argument counts and calls run;
// Usage prints the usage text after "zrtool ", which is why a second form inside a usage string
// has to spell out "zrtool" itself.
struct Command {
  const char* name;
  const char* usage;
  // Required arguments after the command name. The functions here index args without checking its
  // size, so this number must cover every index they read.
  int argCount;
  std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)> run;
  // Optional trailing arguments allowed beyond argCount.
  int optionalCount = 0;
};

// Reads the sheet folder args[0], builds the pack in memory and only then writes args[1], so a
// sheet that cannot be read or packed leaves an existing pack file untouched.
int RunPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<std::vector<ZRPackBuilder::Sheet>> sheets = ZRPackBuilder::ReadSheetFolder(args[0], error);
  if (!sheets) {
    err << "zrtool pack: " << error << "\n";
    return 1;
  }
  ZRPackBuilder::Result pack = ZRPackBuilder::BuildPack(*sheets);
  // A build failure carries its reason in the result itself, not in the local error string that
  // the reading and writing steps fill.
  if (!pack.bytes) {
    err << "zrtool pack: " << pack.error << "\n";
    return 1;
  }
  if (!WriteFileAtomically(args[1], *pack.bytes, error)) {
    err << "zrtool pack: " << error << "\n";
    return 1;
  }
  out << "zrtool pack: " << sheets->size() << " sheets, " << pack.bytes->size() << " bytes -> " << args[1] << "\n";
  return 0;
}

// zrtool doc: a JSON object as a game document (BSON inside zlib), such as "Gamedata/Config".
int RunDoc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Opened in binary mode so that the parser gets the bytes exactly as they are stored, without
  // line-end translation.
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    err << "zrtool doc: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<engine::Json> doc = engine::json::parse(text.str(), error);
  // The order matters: is_object is asked only once a value was parsed. Text such as [1,2] parses
  // but is still refused, with its own message, because error holds a reason only when parsing
  // failed.
  if (!doc || !doc->is_object()) {
    err << "zrtool doc: " << args[0] << ": " << (doc ? std::string("not a JSON object") : error) << "\n";
    return 1;
  }
  // Declared outside the try block because the bytes are needed after it. It can end up empty
  // without an exception, and that case is handled together with the write.
  std::optional<engine::Bytes> bytes;
  try {
    // Only the conversion sits in the try block: a ZRDataError becomes a message and exit code 1,
    // while other exception types pass through to the caller.
    bytes = ZRJSon(std::make_shared<engine::Json>(*doc)).ToArray();
  } catch (const ZRDataError& e) {
    err << "zrtool doc: " << args[0] << ": " << e.what() << "\n";
    return 1;
  }
  // The short circuit keeps empty bytes from being dereferenced. The message then tells the two
  // failures apart: with bytes present the reason is the one the writer put in error, otherwise a
  // fixed text is used.
  if (!bytes || !WriteFileAtomically(args[1], *bytes, error)) {
    err << "zrtool doc: " << (bytes ? error : std::string("the document cannot be written")) << "\n";
    return 1;
  }
  out << "zrtool doc: " << bytes->size() << " bytes -> " << args[1] << "\n";
  return 0;
}

// The command table; the template-loading steps see the game's type registration.
std::vector<Command> Commands(const TypeRegistration& types) {
  // Each row reads name, usage, required count, function and, where there is one, the optional
  // count; "map" is the row that sets it. Two entries capture types by reference, so the
  // registration passed in must outlive any use of their run functions.
  std::vector<Command> commands = {
      {"pack", "pack <sheet folder> <output file>   the data pack from the folder's *.tsv sheets", 2, RunPack},
      {"map",
       "map <output file> <settings>   a sample face map; settings "
       "\"seed=7,hills=12,ground=28,plains=0.35,caves=0.5,water=20,ores=1,width=256\" (any subset, \"\" for the "
       "defaults)\n"
       "  zrtool map <output file> <recipe.json> [<data pack file>]   a face map designed by a recipe "
       "(tools/kit/ZRMapRecipe.hpp); a mask base needs the pack",
       2, ZRMapRecipe::RunMap, 1},
      {"mask",
       "mask <description file> <output png>   a mask picture painted from its JSON description "
       "(tools/kit/ZRMaskTool.hpp)",
       2, ZRMaskTool::RunMask},
      {"ship",
       "ship <source file> <output file>   a ship document from its readable source: the layered form (.json) or a "
       "console script (.txt) (see content/README.md)",
       2, ZRShipScript::RunShip},
      {"group",
       "group <source file> <output file>   a block-group file, or a 64-wide tree or building model, from its layered "
       "source (tools/kit/ZRGroupTool.hpp)",
       2, ZRGroupTool::RunGroup},
      {"ai", "ai <source file> <output file>   a behaviour script document from its JSON text", 2, ZRAITool::RunAI},
      {"doc", "doc <source file> <output file>   a game document (BSON inside zlib) from a JSON object", 2, RunDoc},
      {"sound",
       "sound <description file> <output file>   a WAV clip synthesised from its text description "
       "(tools/ZRSoundTool.hpp)",
       2, ZRSoundTool::RunSound},
      {"tiles",
       "tiles <description file> <output folder>   a 32 x 32 PNG block tile {name}.png for every tile of the "
       "description (tools/ZRTileTool.hpp)",
       2, ZRTileTool::RunTiles},
      {"atlas",
       "atlas <data pack file> <tile folder> <output file>   the block atlas PNG of the tiles, laid out by the pack's "
       "block sheet",
       3, ZRBlockTile::RunAtlas},
      {"placeholders",
       "placeholders <list file> <output folder>   a small stand-in PNG {path}.png for every picture path of the list "
       "(tools/ZRPlaceholderTool.hpp)",
       2, ZRPlaceholderTool::RunPlaceholders},
      {"icons",
       "icons <data pack file> <content root> <output folder>   the item icons {output}/ItemIcon/{iconame}.png, the "
       "models \"ItemObject/{filename}\" of the content root photographed on the offscreen GL renderer (none "
       "with the null renderer) (tools/kit/ZRIconTool.hpp)",
       3,
       [&types](const std::vector<std::string>& a, std::ostream& o, std::ostream& e) {
         // The wrapper adds the registration as a fourth argument, giving a function that takes
         // four the three-argument form the table stores.
         return ZRIconTool::RunIcons(a, o, e, types);
       }},
      {"bake",
       "bake <data pack file> <map file> <output file>   the baked face mesh (.mesh) of a map: the game's cubes of "
       "8 cells with the pack's block tiles (tools/kit/ZRBakeTool.hpp)",
       3, ZRBakeTool::RunBake},
      {"check",
       "check <content root>   loads every file under the root through the game's readers; 0 only when all of it "
       "loads (tools/kit/ZRCheckTool.hpp)",
       1,
       [&types](const std::vector<std::string>& a, std::ostream& o, std::ostream& e) {
         return ZRCheckTool::RunCheck(a, o, e, types);
       }},
  };
  return commands;
}

void Usage(std::ostream& err) {
  err << "usage: zrtool <command> <arguments>\n";
  // An empty registration is enough here because just the usage texts are read. Do not call run on
  // entries of this table: "icons" and "check" would get no usable registration.
  for (const Command& c : Commands({})) err << "  zrtool " << c.usage << "\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const TypeRegistration& registerGameTypes) {
  if (args.empty()) {
    Usage(err);
    return 2;
  }
  // The entries may refer to registerGameTypes, which the caller keeps alive for the whole call,
  // so running one inside this loop is fine.
  for (const Command& c : Commands(registerGameTypes)) {
    // args[0] is a std::string, so this compares the characters and not the pointers; the match is
    // exact and case-sensitive.
    if (args[0] != c.name) continue;
    // The command name is not counted. For "map" with an output file, a recipe and a pack,
    // args.size() is 4 and given is 3, which passes because 2 + 1 are allowed; a fourth argument
    // would be refused.
    const int given = static_cast<int>(args.size()) - 1;
    if (given < c.argCount || given > c.argCount + c.optionalCount) {
      err << "usage: zrtool " << c.usage << "\n";
      return 2;
    }
    // The copy drops the command name, so each step sees its own first argument as args[0].
    return c.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  err << "zrtool: unknown command \"" << args[0] << "\"\n";
  Usage(err);
  return 2;
}

}  // namespace ZRTool
