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

namespace ZRTool {

namespace {

struct Command {
  const char* name;
  const char* usage;
  int argCount;
  std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)> run;
};

int RunPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<std::vector<ZRPackBuilder::Sheet>> sheets = ZRPackBuilder::ReadSheetFolder(args[0], error);
  if (!sheets) {
    err << "zrtool pack: " << error << "\n";
    return 1;
  }
  ZRPackBuilder::Result pack = ZRPackBuilder::BuildPack(*sheets);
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
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    err << "zrtool doc: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<engine::Json> doc = engine::json::parse(text.str(), error);
  if (!doc || !doc->is_object()) {
    err << "zrtool doc: " << args[0] << ": " << (doc ? std::string("not a JSON object") : error) << "\n";
    return 1;
  }
  std::optional<engine::Bytes> bytes;
  try {
    bytes = ZRJSon(std::make_shared<engine::Json>(*doc)).ToArray();
  } catch (const ZRDataError& e) {
    err << "zrtool doc: " << args[0] << ": " << e.what() << "\n";
    return 1;
  }
  if (!bytes || !WriteFileAtomically(args[1], *bytes, error)) {
    err << "zrtool doc: " << (bytes ? error : std::string("the document cannot be written")) << "\n";
    return 1;
  }
  out << "zrtool doc: " << bytes->size() << " bytes -> " << args[1] << "\n";
  return 0;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"pack", "pack <sheet folder> <output file>   the data pack from the folder's *.tsv sheets", 2, RunPack},
      {"map",
       "map <output file> <settings>   a sample face map; settings "
       "\"seed=7,hills=12,ground=28,plains=0.35,caves=0.5,water=20,ores=1,width=256\" (any subset, \"\" for the "
       "defaults)",
       2, ZRMapTool::RunMap},
      {"ship", "ship <source file> <output file>   a ship document from its readable source (see content/README.md)", 2,
       ZRShipTool::RunShip},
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
  };
  return commands;
}

void Usage(std::ostream& err) {
  err << "usage: zrtool <command> <arguments>\n";
  for (const Command& c : Commands()) err << "  zrtool " << c.usage << "\n";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    Usage(err);
    return 2;
  }
  for (const Command& c : Commands()) {
    if (args[0] != c.name) continue;
    if (static_cast<int>(args.size()) - 1 != c.argCount) {
      err << "usage: zrtool " << c.usage << "\n";
      return 2;
    }
    return c.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  err << "zrtool: unknown command \"" << args[0] << "\"\n";
  Usage(err);
  return 2;
}

}  // namespace ZRTool
