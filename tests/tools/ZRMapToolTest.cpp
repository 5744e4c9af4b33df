// The sample-map generator and its zrtool sub-command: settings, determinism, the terrain it
// promises, the computer's units of the turret section, and a generated map loading into a face.
#include "tools/ZRMapTool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tools/ZRTool.hpp"

namespace {

std::size_t Cell(int w, int x, int y, int z) {
  return static_cast<std::size_t>(y) + 64u * (static_cast<std::size_t>(z) + static_cast<std::size_t>(w) * static_cast<std::size_t>(x));
}

ZRMapTool::Settings Parse(const std::string& text) {
  std::string error;
  std::optional<ZRMapTool::Settings> s = ZRMapTool::ParseSettings(text, error);
  EXPECT_TRUE(s) << error;
  return s.value_or(ZRMapTool::Settings{});
}

engine::Bytes Bytes(const ZRMapTool::Settings& s) {
  std::string error;
  std::optional<engine::Bytes> b = ZRMapTool::Generate(s).Save(error);
  EXPECT_TRUE(b) << error;
  return b.value_or(engine::Bytes{});
}

TEST(ZRMapTool, SettingsAreCheckedWhole) {
  const ZRMapTool::Settings s = Parse("seed=7,hills=14,water=0,width=128");
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.hills, 14.0f);
  EXPECT_EQ(s.water, 0);
  EXPECT_EQ(s.width, 128);
  EXPECT_EQ(Parse("").width, 256);
  for (const char* bad : {"seed",       "seed=",      "seed=x",       "hills=41",        "width=0",  "width=2048",
                          "water=2.5",  "plains=-1",  "colour=3",     "seed=1,,hills=2", "ores=nan", "turrets=17",
                          "stations=5", "drones=2.5", "family=0",     "family=4",        "level=0",  "level=61",
                          "pattern=0",  "pattern=3",  "grassline=65", "resline=1.5"}) {
    std::string error;
    EXPECT_FALSE(ZRMapTool::ParseSettings(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ZRMapTool, OnlyWidthsAFaceCanMeshAreMade) {
  // Whole chunk groups of 128 columns: every other width is refused with the reason.
  const std::vector<std::tuple<const char*, const char*>> refused = {
      {"width=1", "lies outside 128..1024"},        {"width=64", "lies outside 128..1024"},
      {"width=127", "lies outside 128..1024"},      {"width=1025", "lies outside 128..1024"},
      {"width=129", "is not a multiple of 128"},    {"width=200", "is not a multiple of 128"},
      {"width=363", "is not a multiple of 128"},    {"width=1000", "is not a multiple of 128"},
      {"width=1023", "is not a multiple of 128"},   {"width=128.5", "takes a whole number"},
  };
  for (const auto& [text, reason] : refused) {
    std::string error;
    EXPECT_FALSE(ZRMapTool::ParseSettings(text, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
  }
  for (int w : {128, 384, 1024}) EXPECT_EQ(Parse("width=" + std::to_string(w)).width, w);

  // The sub-command writes nothing for such a width, and the map writer refuses what the
  // reader would even when the settings are bypassed.
  ScratchFolder scratch;
  const std::string target = (scratch.path() / "Map_6.bytes").string();
  std::ostringstream out, err;
  EXPECT_EQ(ZRTool::Run({"map", target, "width=200"}, out, err), 2);
  EXPECT_NE(err.str().find("is not a multiple of 128"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(target));
  ZRMapTool::Settings odd;
  odd.width = 200;
  std::string error;
  EXPECT_FALSE(ZRMapTool::Generate(odd).Save(error));
  EXPECT_NE(error.find("is not a width a face can mesh"), std::string::npos) << error;

  // A face wider than 362 inflates past 16 MiB: it is written and read back.
  EXPECT_EQ(ZRTool::Run({"map", target, "seed=2,width=384,caves=0"}, out, err), 0) << err.str();
  std::optional<engine::Bytes> bytes = engine::platform::files::readAll(target);
  ASSERT_TRUE(bytes);
  std::optional<ZRMapFile> back = ZRMapFile::Open(*bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Worldsize, 384);
  EXPECT_EQ(back->Blockdata.size(), ZRMapFile::CellCount(384));
}

TEST(ZRMapTool, SameSeedSameBytes) {
  const ZRMapTool::Settings a = Parse("seed=3,width=128");
  EXPECT_EQ(Bytes(a), Bytes(a));
  EXPECT_NE(Bytes(a), Bytes(Parse("seed=4,width=128")));
}

TEST(ZRMapTool, TerrainFollowsTheSettings) {
  // No hills, caves or ores: every column is ground high, granite floor, stone, dirt, grass; the
  // desert pattern lays sand over stone, granite and a marble floor; over the grass line the
  // ground is bare stone to the top.
  const std::vector<std::tuple<const char*, std::vector<std::tuple<int, int>>>> flats = {
      {"", {{0, 69}, {1, 69}, {2, 4}, {16, 4}, {17, 2}, {19, 2}, {20, 1}, {21, 0}}},
      {",pattern=2", {{0, 70}, {1, 70}, {2, 69}, {16, 69}, {17, 4}, {19, 4}, {20, 3}, {21, 0}}},
      {",grassline=19", {{16, 4}, {19, 4}, {20, 4}, {21, 0}}},
  };
  for (const auto& [extra, layers] : flats) {
    ZRMapFile flat =
        ZRMapTool::Generate(Parse(std::string("width=128,hills=0,ground=20,caves=0,ores=0,water=0") + extra));
    for (int x : {0, 13, 127}) {
      for (const auto& [y, block] : layers)
        EXPECT_EQ(flat.Blockdata[Cell(128, x, y, 5)], block) << extra << " " << x << "," << y;
    }
  }
  // Ground at the water level is sand.
  ZRMapFile shore = ZRMapTool::Generate(Parse("width=128,hills=0,ground=20,caves=0,ores=0,water=20"));
  EXPECT_EQ(shore.Blockdata[Cell(128, 3, 20, 3)], 3);
  EXPECT_EQ(shore.Blockdata[Cell(128, 3, 18, 3)], 3);

  // Ores: placeholders grow with depth and gems only come deep.
  ZRMapFile ores = ZRMapTool::Generate(Parse("width=128,hills=0,ground=50,caves=0,ores=4"));
  int shallow = 0, deep = 0, shallowGems = 0;
  for (int x = 0; x < 128; ++x)
    for (int z = 0; z < 128; ++z)
      for (int y = 2; y <= 50; ++y) {
        const int b = ores.Blockdata[Cell(128, x, y, z)];
        if (y >= 42 && b == 226) ++shallow;
        if (y < 10 && y >= 2 && b == 226) ++deep;
        if (y >= 42 && b == 227) ++shallowGems;
      }
  EXPECT_GT(deep, 2 * shallow);
  EXPECT_EQ(shallowGems, 0);
  // They thicken below the resource line.
  auto placeholders = [](const std::string& settings) {
    const ZRMapFile f = ZRMapTool::Generate(Parse("width=128,hills=0,ground=50,caves=0," + settings));
    return std::count_if(f.Blockdata.begin(), f.Blockdata.end(), [](std::uint8_t b) { return b == 226 || b == 227; });
  };
  EXPECT_GT(placeholders("resline=40"), 13 * placeholders("resline=0") / 10);

  // Caves hollow cells under the surface and never the floor rows.
  ZRMapFile caves = ZRMapTool::Generate(Parse("width=128,hills=0,ground=30,caves=1,ores=0"));
  int hollow = 0;
  for (int x = 0; x < 128; ++x)
    for (int z = 0; z < 128; ++z) {
      EXPECT_NE(caves.Blockdata[Cell(128, x, 0, z)], 0);
      EXPECT_NE(caves.Blockdata[Cell(128, x, 1, z)], 0);
      for (int y = 2; y < 30; ++y) hollow += caves.Blockdata[Cell(128, x, y, z)] == 0;
    }
  EXPECT_GT(hollow, 0);
}

TEST(ZRMapTool, GeneratedSampleMapLoads) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  const ZRMapTool::Settings s = Parse("seed=1");
  const ZRMapFile file = ZRMapTool::Generate(s);
  ASSERT_TRUE(h.content.writeBytes("MapData/Map_1.bytes", Bytes(s)));
  auto root = engine::SceneObject::create("Face");
  ZRFaceMap& face = root->addComponent<ZRFaceMap>();
  // The authoring mode loads every cell as stored, the ore placeholders unrolled.
  ZRGlobal::g_bEditmode = true;
  const bool loaded = face.Load(1);
  ZRGlobal::g_bEditmode = false;
  ASSERT_TRUE(loaded);
  EXPECT_EQ(face.WORLDSIZE, 256);
  EXPECT_EQ(face.m_kSellGroup.size(), 4u);
  EXPECT_GT(face.m_nTotalCount, 256 * 256 * 5);
  // The start marker floats over the centre column; the cells are the file's own.
  EXPECT_GT(face.GetStartPos().y, static_cast<float>(face.GetHeight(128, 128)));
  for (std::size_t i = 0; i < file.Blockdata.size(); i += 997) {
    ASSERT_EQ(face.m_bBlockBuffer[i].nBlock, file.Blockdata[i]) << i;
    ASSERT_EQ(face.m_bBlockBuffer[i].m_kFace.m_bValues, file.Lightdata[i]) << i;
  }
}

TEST(ZRMapTool, UnitsStandOnTheTerrainInAscendingIds) {
  EXPECT_TRUE(ZRMapTool::Generate(Parse("seed=3")).Turret->empty());
  const ZRMapTool::Settings s = Parse("seed=3,width=128,turrets=3,stations=1,drones=2,family=2,level=9");
  const ZRMapFile file = ZRMapTool::Generate(s);
  ASSERT_TRUE(file.Turret);
  const std::vector<TURRETINFO>& units = *file.Turret;
  ASSERT_EQ(units.size(), 6u);
  const std::vector<std::tuple<std::string, int>> kinds = {{"AI_Turret_1", 0}, {"AI_Turret_1", 0}, {"AI_Turret_1", 0},
                                                           {"AI_Station_1", 5}, {"NPC_S_2_1", 1},  {"NPC_S_2_1", 1}};
  for (std::size_t i = 0; i < units.size(); ++i) {
    const TURRETINFO& u = units[i];
    EXPECT_EQ(std::make_tuple(u.m_szname, u.m_AIType), kinds[i]) << i;
    EXPECT_EQ(u.m_nNumber, 10000000 + static_cast<int>(i));
    EXPECT_EQ(u.nLevel, 9);
    const int x = static_cast<int>(u.m_vPos.x);
    const int z = static_cast<int>(u.m_vPos.z);
    ASSERT_TRUE(x >= 8 && x < 120 && z >= 8 && z < 120) << i;
    // The highest solid cell of the column lies right under a ground unit, 16 under a drone.
    int top = 63;
    while (top > 0 && file.Blockdata[Cell(128, x, top, z)] == 0) --top;
    EXPECT_EQ(u.m_vPos.y, static_cast<float>(top + 1) + (u.m_AIType == 1 ? 16.0f : 0.0f)) << i;
  }
  // The section survives the file's round trip.
  std::string error;
  const std::optional<engine::Bytes> bytes = file.Save(error);
  ASSERT_TRUE(bytes) << error;
  const std::optional<ZRMapFile> back = ZRMapFile::Open(*bytes, error);
  ASSERT_TRUE(back) << error;
  ASSERT_TRUE(back->Turret);
  EXPECT_EQ(back->Turret->size(), 6u);
  EXPECT_EQ(back->Turret->back().m_szname, "NPC_S_2_1");
}

TEST(ZRMapTool, SubCommandWritesTheFile) {
  ScratchFolder scratch;
  const std::string target = (scratch.path() / "MapData" / "Map_5.bytes").string();
  std::ostringstream out, err;
  EXPECT_EQ(ZRTool::Run({"map", target, "seed=5,width=128"}, out, err), 0) << err.str();
  EXPECT_EQ(engine::platform::files::readAll(target), Bytes(Parse("seed=5,width=128")));
  EXPECT_EQ(ZRTool::Run({"map", target, "seed=-1"}, out, err), 2);
  EXPECT_EQ(ZRTool::Run({"map", target}, out, err), 2);
}

}  // namespace

namespace {

// The built content holds the multiplayer world's face, with no computer units of its own.
TEST(ZRMapTool, TheBuiltContentHoldsTheMultiplayerFaceWithoutUnits) {
  const std::string path =
      std::string(ZR_BUILT_RESOURCES) + "/MapData/Map_" + std::to_string(ZRGlobal::MULTIMAPID_1) + ".bytes";
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(path);
  ASSERT_TRUE(bytes) << path;
  std::string error;
  const std::optional<ZRMapFile> face = ZRMapFile::Open(*bytes, error);
  ASSERT_TRUE(face) << error;
  EXPECT_TRUE(!face->Turret || face->Turret->empty());
}

}  // namespace

namespace {

// The built content's sample face "MapData/Map_{id}", as bytes and as read.
std::optional<engine::Bytes> BuiltBytes(int id) {
  return engine::platform::files::readAll(std::string(ZR_BUILT_RESOURCES) + "/MapData/Map_" + std::to_string(id) +
                                          ".bytes");
}
std::optional<ZRMapFile> BuiltFace(int id) {
  const std::optional<engine::Bytes> bytes = BuiltBytes(id);
  if (!bytes) return std::nullopt;
  std::string error;
  std::optional<ZRMapFile> face = ZRMapFile::Open(*bytes, error);
  EXPECT_TRUE(face) << id << ": " << error;
  return face;
}

// Surface blocks of the columns within 60 cells of the centre of a 256-wide face.
template <class Top>
std::map<int, int> SurfaceNearTheCentre(const Top& top) {
  std::map<int, int> kinds;
  for (int x = 68; x <= 188; ++x) {
    for (int z = 68; z <= 188; ++z) {
      if ((x - 128) * (x - 128) + (z - 128) * (z - 128) <= 60 * 60) ++kinds[top(x, z)];
    }
  }
  return kinds;
}

int StoredTop(const ZRMapFile& f, int x, int z) {
  int y = ZRMapFile::HEIGHT - 1;
  while (y > 0 && f.Blockdata[Cell(f.Worldsize, x, y, z)] == 0) --y;
  return f.Blockdata[Cell(f.Worldsize, x, y, z)];
}

// Stage 1's face loaded by the game with the sample data set: the placeholders roll into the
// planet's ores, and the ground the sandbox flies over shows four kinds of block.
TEST(ZRMapTool, TheFirstStageFaceRollsOresAndShowsVariedGround) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  auto root = engine::SceneObject::create("ZRMainGame");
  ZRTableManager& store = engine::SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
  const ZRArrayManager& data = engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
  ZRArrayManager::g_kServices = {};
  for (const auto& entry : std::filesystem::directory_iterator(ZR_SAMPLE_SHEETS)) {
    if (entry.path().extension() == ".tsv") {
      ASSERT_TRUE(store.LoadFile(entry.path().string(), entry.path().filename().string()));
    }
  }
  store.ReceiveCSV(engine::Json::object());
  const std::optional<engine::Bytes> bytes = BuiltBytes(1);
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(h.content.writeBytes("MapData/Map_1.bytes", *bytes));
  ZRFaceMap& face = engine::SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRFaceMap::g_kServices.GetPlanetID = [] { return 1; };
  ZRFaceMap::g_kServices.GetStageNumber = [] { return 1; };
  const bool loaded = face.Load(1);
  ZRFaceMap::g_kServices = {};
  ASSERT_TRUE(loaded);

  std::map<int, int> cells;
  for (const ZRStruct::VERTEXBLOCK& cell : face.m_bBlockBuffer) ++cells[cell.nBlock];
  for (int kind : {1, 2, 4}) EXPECT_GT(cells[kind], 1000) << kind;
  int ores = 0;
  for (const auto& [b, n] : cells) ores += data.m_kBlock[static_cast<std::size_t>(b)].szType == "ore" ? n : 0;
  EXPECT_GT(ores, 1000);
  EXPECT_GT(cells[55], 100);  // gold, every gem placeholder of single play

  const std::map<int, int> surface = SurfaceNearTheCentre([&](int x, int z) { return face.GetHeightBlock(x, z); });
  int columns = 0, kinds = 0;
  for (const auto& [b, n] : surface) columns += n;
  std::string histogram;
  for (const auto& [b, n] : surface) {
    histogram.append(" ").append(std::to_string(b)).append(":").append(std::to_string(n));
    kinds += n * 100 >= columns;  // a kind on at least 1 % of the columns
  }
  EXPECT_GE(kinds, 4) << histogram;
}

// Ores lie in veins: nearly every placeholder touches another, where cells scattered one by one
// at this density would mostly stand alone. A desert face is sand on top.
TEST(ZRMapTool, BuiltFacesLayVeinsAndDesertsOfSand) {
  const std::optional<ZRMapFile> first = BuiltFace(1);
  ASSERT_TRUE(first);
  auto placeholder = [&](int x, int y, int z) {
    const int b = first->Blockdata[Cell(256, x, y, z)];
    return b == 226 || b == 227;
  };
  int count = 0, joined = 0;
  for (int x = 1; x < 255; ++x)
    for (int z = 1; z < 255; ++z)
      for (int y = 1; y < ZRMapFile::HEIGHT - 1; ++y) {
        if (!placeholder(x, y, z)) continue;
        ++count;
        joined += placeholder(x - 1, y, z) || placeholder(x + 1, y, z) || placeholder(x, y - 1, z) ||
                  placeholder(x, y + 1, z) || placeholder(x, y, z - 1) || placeholder(x, y, z + 1);
      }
  EXPECT_GT(count, 10000);
  EXPECT_GT(joined, count * 9 / 10);

  // Stage 19 opens the fourth planet, a desert.
  const std::optional<ZRMapFile> desert = BuiltFace(19);
  ASSERT_TRUE(desert);
  std::map<int, int> top;
  for (int x = 0; x < 256; ++x)
    for (int z = 0; z < 256; ++z) ++top[StoredTop(*desert, x, z)];
  EXPECT_GT(top[3], 256 * 256 * 2 / 3);
  EXPECT_EQ(top[1] + top[2], 0);
}

}  // namespace
