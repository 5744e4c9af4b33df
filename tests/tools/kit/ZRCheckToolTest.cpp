// zrtool check: a small root of every kind loads whole; each broken file fails the run and is
// named; kinds the game has no reader for are skipped.

#include "tools/kit/ZRCheckTool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/mesh.hpp"
#include "engine/resources/mesh_file.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRPackBuilder.hpp"
#include "tools/ZRSoundTool.hpp"
#include "tools/ZRTool.hpp"
#include "tools/mapedit/MapLod.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace {

engine::Bytes Text(const std::string& s) { return engine::Bytes(s.begin(), s.end()); }

// A map 128 cells wide with a single block in its first cell. value() throws if the map can't be
// saved, so a bad fixture stops the test instead of passing as an empty file.
engine::Bytes Map() {
  ZRMapFile f;
  f.Worldsize = 128;
  f.Blockdata.assign(ZRMapFile::CellCount(128), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(128), 0);
  f.Blockdata[0] = 4;
  std::string error;
  return f.Save(error).value();
}

// One file of every kind the game reads, by path under the root.
std::map<std::string, engine::Bytes> GoodRoot() {
  // Keys are paths relative to the root, with forward slashes. The tests rely on "notes.txt" being
  // the one entry that is not content: their totals are worked out from the size of this map.
  std::map<std::string, engine::Bytes> files;
  files["Gamedata/zrgame.bytes"] = ZRPackBuilder::BuildPack({{"Exp", "ID\tExp\n1\t100"}}).bytes.value();
  const engine::Bytes map = Map();
  files["MapData/Map_1.bytes"] = map;
  engine::render::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.indices = {0, 1, 2};
  files["MeshAsset/1.mesh"] = engine::meshfile::encode(mesh);
  std::string error;
  files["AirCraft/one.bytes"] =
      ZRShipDocument::Make({{0, {18, 0, 1}}}, ZRShipDocument::WIDTH, 0.0f, {}, std::nullopt, {}).ToArray().value();
  ZRJSon config;
  config.Add("Release", engine::Json(1));
  files["Gamedata/Config.bytes"] = config.ToArray().value();
  files["Gamedata/Settings.json"] = Text(R"({"GamePort": 9000})");
  files["tile/stone.png"] = MapLod::MakeTile(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  files["EffectSound/click.wav"] = ZRSoundTool::Synthesise("tone 0 0.05 sine 440 440 0.5", error).value();
  files["UI/Face.template.json"] = Text(
      R"({"format": "engine-template/1", "root": {"name": "Face", "components": [{"type": "LODMapMesh", "m_nNumber": 2}]}})");
  files["Scenes/Start.scene.json"] = Text(R"({"format": "engine-scene/1", "objects": []})");
  files["notes.txt"] = Text("not content");
  return files;
}

// Returns void because ASSERT_TRUE needs a void function. A failed write ends only this helper,
// and the calling test goes on with an incomplete root.
void Write(const std::filesystem::path& root, const std::map<std::string, engine::Bytes>& files) {
  for (const auto& [path, bytes] : files) {
    std::filesystem::create_directories((root / path).parent_path());
    ASSERT_TRUE(engine::platform::files::writeAll(root / path, bytes)) << path;
  }
}

// Runs the command in this process and keeps the two streams apart: the summary and the skipped
// files are read from out, the failures from err. The game's type registration is passed in so
// that component names in templates, such as LODMapMesh, can be resolved.
int Check(const std::filesystem::path& root, std::string& out, std::string& err) {
  std::ostringstream o, e;
  const int rc = ZRTool::Run({"check", root.string()}, o, e, app::registerGameTypes);
  out = o.str();
  err = e.str();
  return rc;
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(CheckTool, ASmallRootOfEveryKindLoadsWhole) {
  ScratchFolder scratch;
  const std::map<std::string, engine::Bytes> files = GoodRoot();
  Write(scratch.path(), files);
  std::string out, err;
  EXPECT_EQ(Check(scratch.path(), out, err), 0) << out << err;
  // A good root must leave the error stream empty, so even a message that doesn't change the exit
  // status fails here.
  EXPECT_EQ(err, "");
  EXPECT_NE(out.find("skipped notes.txt"), std::string::npos) << out;
  // The good root has 11 files, one of them skipped, so the summary must read "10 loaded, 1
  // skipped, 0 failed". A file added to GoodRoot moves the number along, provided the game has a
  // reader for it.
  EXPECT_NE(out.find(std::to_string(files.size() - 1) + " loaded, 1 skipped, 0 failed"), std::string::npos) << out;
}

// Each case takes the good root and puts in one broken file. Some paths are new and some, such as
// Gamedata/zrgame.bytes, replace a good file, so the other files must still load without it.
TEST(CheckTool, EachBrokenFileFailsTheRunAndIsNamed) {
  const engine::Bytes map = Map();
  // Well formed as a document but without any blocks, so it gets past the parser and has to be
  // refused by the ship reader.
  ZRJSon noBlock;
  noBlock.Add("SELLWIDTH", engine::Json(32));
  ZRJSon numberIndex;  // a document, but its sheet index is not bytes
  numberIndex.Add("csvfileheader", engine::Json(3));
  const engine::Bytes png = MapLod::MakeTile(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  struct Case {
    const char* path;
    engine::Bytes bytes;
  };
  // The faults sit at different depths: files cut short (24 bytes of a PNG end inside its first
  // chunk), bytes of the wrong format, and documents that parse but hold a wrong type or an
  // unknown component.
  const Case cases[] = {
      {"MapData/Map_2.bytes", engine::Bytes(map.begin(), map.begin() + static_cast<std::ptrdiff_t>(map.size() / 2))},
      {"tile/bad.png", engine::Bytes(png.begin(), png.begin() + 24)},
      {"AirCraft/bad.bytes", Text("not a document")},
      {"AirCraft/noblock.bytes", noBlock.ToArray().value()},
      {"Gamedata/Broken.bytes", engine::Bytes{0x78, 0x9c, 1, 2, 3}},
      {"Gamedata/zrgame.bytes", Text("PK")},
      {"Gamedata/zrgame.bytes", numberIndex.ToArray().value()},
      {"Gamedata/Settings.json", Text(R"({"GamePort": "high"})")},
      {"MeshAsset/2.mesh", Text("MESH")},
      {"EffectSound/bad.wav", Text("RIFF")},
      {"UI/Bad.template.json",
       Text(R"({"format": "engine-template/1", "root": {"name": "B", "components": [{"type": "NoSuchType"}]}})")},
      {"Scenes/Bad.scene.json", Text(R"({"format": "engine-scene/1")")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new folder for each case; a broken file left from the case before would raise the failure
    // count to two.
    ScratchFolder scratch;
    std::map<std::string, engine::Bytes> files = GoodRoot();
    files[c.path] = c.bytes;
    Write(scratch.path(), files);
    std::string out, err;
    EXPECT_EQ(Check(scratch.path(), out, err), 1) << out << err;
    // Exactly one failure: a broken file must neither be reported twice nor make its neighbours
    // fail.
    EXPECT_EQ(Count(err, "FAILED"), 1) << err;
    // The name is the path relative to the root, followed by a colon and the reason.
    EXPECT_NE(err.find(std::string("FAILED ") + c.path + ": "), std::string::npos) << err;
    EXPECT_NE(out.find(", 1 failed"), std::string::npos) << out;
  }
}

TEST(CheckTool, AMissingRootFails) {
  ScratchFolder scratch;
  std::string out, err;
  EXPECT_EQ(Check(scratch.path() / "none", out, err), 1);
  EXPECT_NE(err.find("not a folder"), std::string::npos);
}

}  // namespace

namespace {

// The content build's whole output loads back through the game's readers.
TEST(CheckTool, TheBuiltContentLoadsWhole) {
  std::string out, err;
  // The folder comes from a build definition, so the content must have been built before this test
  // runs.
  EXPECT_EQ(Check(ZR_BUILT_RESOURCES, out, err), 0) << err;
  EXPECT_EQ(err, "");
  // The leading space matters: without it "10 failed" would match as well.
  EXPECT_NE(out.find(" 0 failed"), std::string::npos) << out;
}

}  // namespace
