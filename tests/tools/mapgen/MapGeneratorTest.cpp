// Face generation from mask pictures: the sheets read at set-up, the colour-to-block lookup,
// the generator's column stacks, trees and refusals, and the terrain sketch pad with its height
// picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/noise.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/tool_stubs.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/tools/mapedit/MapEditFixture.hpp"
#include "tools/authoring/HeightAlgorithm.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapGenerator.hpp"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::render::Texture;
using PLANETDATA = MakeMapTool::PLANETDATA;

// The numbers have to match the order of types in SetUp and of the letters in Stack, since both
// are indexed by block number.
constexpr int GRASS = 1, DIRT = 2, SAND = 3, STONE = 4;
constexpr int N = 128;  // the narrowest face that meshes
constexpr Color kGrass{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kDarkGreen{0.0f, 0.5f, 0.0f, 1.0f};
constexpr Color kDirt{0.5f, 0.5f, 0.0f, 1.0f};
// Green and blue are 235 / 255 and 4 / 255, so an 8-bit picture holds this colour exactly.
constexpr Color kSand{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color kStone{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The colour picks the kind of column and alpha its height, so tests build each mask pixel from
// the two separately.
Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// Sets up everything a generation needs: four named blocks, an empty table manager, a face of
// width N, the tool bound to that face and a planet row. Tests either hand the row straight to a
// MapGenerator or fill the tables and go through the tool's commands.
class Generate : public mapedittest::MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    // There are two separate random sources, and both are seeded so that runs repeat.
    ZRVexalLib::ZRLib::RandomInit(11);
    engine::globalRandom().seed(3);
    const char* types[] = {"", "grass", "dirt", "sand", "stone"};
    // Block 0 is the empty cell, so the named blocks start at 1. The sheets name blocks by these
    // words.
    for (int b = 1; b <= 4; ++b) {
      ZRStruct::BLOCKINFO& i = data->m_kBlock[static_cast<std::size_t>(b)];
      i.nID = b;
      i.name = types[b];
      i.szType = types[b];
      i.szPatten = "기본";
      data->m_kBlockName[types[b]] = b;
    }
    tables = &SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    face->CreateMap(1, N);
    Ref<SceneObject> o = SceneObject::create("MakeMapTool", root.get());
    tool = &o->addComponent<MakeMapTool>();
    tool->m_gBlockMap = Ref<MapEditManager>(face);
    row.m_nID = 1;
    // The name has to equal the one Mask() gives its picture.
    row.m_szMask = "mask_1";
    // An alpha of 1 stands for 40 cells. The grass, dirt and sand heights are limits that a
    // column's top is compared with, so they lie below 40 to let the tests reach both sides of
    // each.
    row.m_nHeight = 40;
    row.m_nGrassHeight = 30;
    row.m_nDirtHeight = 26;
    row.m_nSandHeight = 22;
    row.m_szPattern = "기본";
  }
  void Sheet(const std::string& name, const std::string& text) {
    // Tables are stored under the upper-case form of their name. The text is tab-separated, with
    // the column names in its first line.
    tables->m_mkTable[engine::text::toUpperAscii(name)].Load(text);
  }
  // An N x N mask of red at alpha 0 (a stone at y 0 and nothing else), named mask_1.
  std::shared_ptr<Texture> Mask(int w = N, int hgt = N) {
    auto t = std::make_shared<Texture>(w, hgt);
    t->name = "mask_1";
    for (int z = 0; z < hgt; ++z)
      for (int x = 0; x < w; ++x) t->setPixel(x, z, WithAlpha(kRed, 0.0f));
    return t;
  }
  // Column (x, z) from y 0 up: what each cell holds, with 'U' for an underground roll.
  std::string Stack(int x, int z) const {
    std::string s;
    for (int y = 0; y < 64; ++y) {
      const int b = face->GetBlock(x, y, z);
      // The letters are indexed by block number, which holds for 1 to 4 only, so 65 and 226 have
      // to be caught first and a column must contain no other block.
      s += b == 0 ? '.' : b == 65 || b == 226 ? 'U' : "-gdsS"[b];
    }
    while (!s.empty() && s.back() == '.') s.pop_back();
    // With the empty cells above the top cut off, the length of the string is the height of the
    // top block plus one.
    return s;
  }
  static std::string Under(int n) { return std::string(static_cast<std::size_t>(n), 'S'); }

  ZRTableManager* tables = nullptr;
  MakeMapTool* tool = nullptr;
  PLANETDATA row;
};

TEST_F(Generate, TheResourceSheetBecomesRunningThresholds) {
  Sheet("주사위맵 - 자원분포",
        "key\t초급원석\t저급원석\t중급원석\t고급원석\t최고급원석\t극강원석\t골드\t루비\t에메랄드\t석탄\t우라늄\n"
        "1\t10\t0\t5\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "2\t-3\t4\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  tool->MakeMaplist();
  ASSERT_EQ(tool->m_kPattenList.size(), 2u);
  // Each entry is the running sum of its row: 10, then 10 + 5 = 15, then 16, and on to 23 for the
  // last column. A zero share stays 0 instead of repeating the sum, so it can be told apart from a
  // real threshold.
  const MakeMapTool::MAPPATTENDATA& a = tool->m_kPattenList.at(1);
  EXPECT_EQ((std::vector<int>{a.LvStone1, a.LvStone2, a.LvStone3, a.LvStone4, a.Uranium}),
            (std::vector<int>{10, 0, 15, 16, 23}));
  // A negative share is kept as it stands but not added to the sum: the next entry is 4, not 1.
  const MakeMapTool::MAPPATTENDATA& b = tool->m_kPattenList.at(2);
  EXPECT_EQ((std::vector<int>{b.LvStone1, b.LvStone2, b.LvStone3}), (std::vector<int>{-3, 4, 0}));
}

TEST_F(Generate, APatternSheetBuildsTheColourLookup) {
  // Row 1 lacks its second colour, row 2's is malformed: both take their place on the line from
  // row 1's first colour to row 2's.
  Sheet("QRD_블록 - 패턴",
        "key\tname\t높이1\t높이2\t높이3\t높이4\t높이5\t컬러1\t컬러2\t컬러3\t컬러4\t컬러5\n"
        "1\ta\tgrass\tdirt\t\t\t\t0,255,0\t\t\t\t\n"
        "2\tb\tsand\tstone\t\t\t\t255,0,0\t1,2\t\t\t\n");
  tool->MakeBlockPattern();
  // Two rows with two named heights each give four entries. Empty height cells give none.
  ASSERT_EQ(tool->m_kPTBlockData.size(), 4u);
  const engine::Vec3 green{0, 1, 0}, red{1, 0, 0};
  const engine::Vec3 colours[] = {green, green, red, red};
  const int band[] = {0, 1, 0, 1}, block[] = {GRASS, DIRT, SAND, STONE};
  for (int i = 0; i < 4; ++i) {
    const MakeMapTool::PTBLOCKDATA& e = tool->m_kPTBlockData[static_cast<std::size_t>(i)];
    EXPECT_LT(engine::Vec3::distance(e.vColor, colours[i]), 1e-5f) << i;
    // An entry holds its block only in the slot of its own height band, and the other slots stay
    // 0.
    for (int k = 0; k < MakeMapTool::MAXPATTERN; ++k) EXPECT_EQ(e.nBlock[k], k == band[i] ? block[i] : 0) << i;
  }
  // The height is cut into five bands of 12.8 cells each. So 12 still lies in the first band and
  // 13 in the second, 25 is in the second, and 60 falls in the last, where no row names a block
  // and the answer is 0. A height below 0 counts as the first band.
  tool->m_nHeight = 64;
  struct CASE {
    Color c;
    int h;
    int block;
  };
  const CASE cases[] = {
      {{0.1f, 0.9f, 0.0f, 1}, 0, GRASS}, {{0.9f, 0.1f, 0.0f, 1}, 12, SAND},  {{0.9f, 0.1f, 0.0f, 1}, 13, STONE},
      {{0.1f, 0.9f, 0.0f, 1}, 25, DIRT}, {{0.5f, 0.5f, 0.0f, 1}, 0, GRASS},  // a tie: the first wins
      {{0.1f, 0.9f, 0.0f, 1}, 60, 0},    {{0.1f, 0.9f, 0.0f, 1}, -5, GRASS},
  };
  // Both colours and heights are matched: the band is fixed by the height, and among its entries
  // the nearest colour gives the block.
  for (const CASE& c : cases) EXPECT_EQ(tool->FindColor(c.c, c.h), c.block) << c.h;
  EXPECT_EQ(tool->GetBlockbyPattern({0.9f, 0.1f, 0.0f, 1}, 0), SAND);

  // One row has no line: a missing colour takes the row's own first colour's place.
  tool->m_kBlockPatten.clear();
  // The entries, the rows and the sheet of the first half are all dropped, so that the single
  // entry expected below can come only from the new sheet.
  tool->m_kPTBlockData.clear();
  tables->m_mkTable.clear();
  Sheet("QRD_블록 - 패턴", "key\tname\t높이1\t컬러1\n1\ta\tgrass\t\n");
  tool->MakeBlockPattern();
  ASSERT_EQ(tool->m_kPTBlockData.size(), 1u);
  // With one row the line between first and last colour has no length, and a place on it worked
  // out by division would be 0 / 0. The colour has to stay a finite number.
  const engine::Vec3 v = tool->m_kPTBlockData[0].vColor;
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(Generate, TheMaskGivesTheColumnStacks) {
  std::shared_ptr<Texture> mask = Mask();
  mask->setPixel(0, 0, WithAlpha(kGrass, 0.5f));  // 20
  mask->setPixel(1, 0, WithAlpha(kDirt, 0.5f));   // 20, below the dirt height
  mask->setPixel(2, 0, WithAlpha(kStone, 0.5f));  // 20
  mask->setPixel(3, 0, WithAlpha(kSand, 0.5f));   // 20, below the sand height
  mask->setPixel(4, 0, WithAlpha(kGrass, 0.0f));  // 0
  mask->setPixel(5, 0, WithAlpha(kDirt, 0.8f));   // 32: above the grass height
  mask->setPixel(6, 0, WithAlpha(kDirt, 0.7f));   // 28: neither
  mask->setPixel(7, 0, WithAlpha(kGrass, 0.8f));  // 32: above the grass height
  mask->setPixel(8, 0, WithAlpha(kSand, 0.6f));   // 24: above the sand height
  mask->setPixel(9, 3, WithAlpha(kGrass, 1.0f));  // rows count from the bottom
  mask->apply();
  // Alpha is held in 8 bits: heights from the stored pixel.
  auto top = [&](int x, int z) { return static_cast<int>(mask->pixel(x, z).a * 40.0f); };
  // These guard the stacks written out below: 0.5 has to be stored as 128 / 255, which gives 20.08
  // and so 20, because 127 / 255 would give 19.
  ASSERT_EQ(top(0, 0), 20);
  ASSERT_EQ(top(5, 0), 32);
  MapGenerator gen(data);
  ASSERT_TRUE(gen.Generate(*face, mask.get(), nullptr, row));
  struct CASE {
    int x, z;
    std::string stack;
  };
  // Strings read from y 0 up, with a dot for the empty cell left between the underground and the
  // surface. For the first, 16 underground cells fill y 0 to 15, y 16 is empty, dirt lies at 17 to
  // 19 and grass at 20. A colour whose top is outside its own range ends in a single stone, as
  // with grass at 32, above the limit of 30. Dirt above the grass limit gets grass on top.
  const CASE cases[] = {
      {0, 0, Under(16) + ".dddg"},
      {1, 0, Under(17) + ".ddd"},
      {2, 0, Under(19) + ".S"},
      {3, 0, Under(19) + ".s"},
      {4, 0, "g"},
      {5, 0, Under(28) + ".dddg"},
      {6, 0, Under(27) + ".S"},
      {7, 0, Under(31) + ".S"},
      {8, 0, Under(23) + ".S"},
      {9, 3, Under(39) + ".S"},
      {10, 10, "S"},
  };
  for (const CASE& c : cases) {
    std::string got = Stack(c.x, c.z);
    // Underground rolls may give a resource block.
    for (char& ch : got) ch = ch == 'U' ? 'S' : ch;
    EXPECT_EQ(got, c.stack) << c.x << "," << c.z;
  }
  // Flatness scales the height; the noise only with an amplitude above 0.
  for (float amp : {0.0f, 0.37f}) {
    row.m_fPyungTanRate = 0.5f;
    row.m_fAmp = amp;
    ASSERT_TRUE(gen.Generate(*face, mask.get(), nullptr, row));
    // A flatness of 0.5 keeps half the height, so the full-alpha pixel drops from 40 to 20. That
    // is below the grass limit, which is why its top is grass here and stone above.
    float h = mask->pixel(9, 3).a * 0.5f;
    // The amplitude scales the noise coordinates, not the result. At 0 the noise is left out
    // altogether, not sampled at the origin.
    if (amp > 0) h *= engine::math::perlin(amp * 9, amp * 3);
    const int n = static_cast<int>(h * 40.0f);
    EXPECT_EQ(Stack(9, 3).size(), static_cast<std::size_t>(n + 1)) << amp;
    EXPECT_EQ(face->GetBlock(9, n, 3), GRASS) << amp;
  }
}

TEST_F(Generate, PureAndDarkGreenBothGrowTreesAndAnEmptyModelListRollsNone) {
  std::shared_ptr<Texture> mask = Mask();
  mask->setPixel(6, 0, WithAlpha(kDarkGreen, 0.5f));
  mask->setPixel(7, 0, WithAlpha(kGrass, 0.5f));
  mask->apply();
  // At a rate of 1 every green pixel should grow a tree, so the trees show exactly which greens
  // are recognised.
  row.m_fTreeRate = 1.0f;
  MapGenerator gen(data);
  std::vector<engine::Vec3Int> trees;
  gen.m_kPlantTree = [&trees](int x, int y, int z) { trees.push_back({x, y, z}); };
  // Three values for two green pixels: the third must be left over, which shows that the other
  // pixels draw nothing.
  engine::globalRandom().force({0.0f, 0.0f, 5.0f});
  ASSERT_TRUE(gen.Generate(*face, mask.get(), nullptr, row));
  // Trees are reported in the order of the pixels, each at the height of the column's top block.
  EXPECT_EQ(trees, (std::vector<engine::Vec3Int>{{6, 20, 0}, {7, 20, 0}}));
  EXPECT_EQ(engine::globalRandom().forcedLeft(), 1u);  // one roll per green pixel
  // Draws the leftover value so that the forced list below starts empty and its count means
  // something.
  engine::globalRandom().range(0, 10);                 // the value left over

  // The scene's generator with no tree models draws nothing.
  tool->m_kWorldImage = mask;
  engine::globalRandom().force({0.0f});
  tool->__MakeMap(false, row);
  // The forced value is still there: without models no roll is made, and so later random results
  // do not shift.
  EXPECT_EQ(engine::globalRandom().forcedLeft(), 1u);
  EXPECT_EQ(face->GetBlock(6, 20, 0), GRASS);
}

TEST_F(Generate, AMaskOfAnotherWidthOrNotSquareIsRefused) {
  face->SetBlock(1, 1, 1, STONE);
  const std::vector<std::uint8_t> before = Cells();
  MapGenerator gen(data);
  // One mask too wide, one too narrow, and one of the right width that is not square.
  for (auto [w, hgt] : {std::pair{256, 256}, std::pair{64, 64}, std::pair{128, 64}}) {
    // The log is emptied on each pass, so the count of 1 below belongs to this mask alone.
    h.log().clear();
    std::shared_ptr<Texture> mask = Mask(w, hgt);
    EXPECT_FALSE(gen.Generate(*face, mask.get(), nullptr, row)) << w << "x" << hgt;
    EXPECT_EQ(Cells(), before) << w << "x" << hgt;
    EXPECT_EQ(face->W(), N);
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "as wide as the face"), 1);
  }
  // No picture clears the face.
  EXPECT_FALSE(gen.Generate(*face, nullptr, nullptr, row));
  EXPECT_EQ(face->GetBlock(1, 1, 1), 0);
}

TEST_F(Generate, TheCommandsGenerateFromThePlanetSheetAndTheScenesMasks) {
  // The last column is the height that becomes m_nHeight, and the water column holds a word that
  // is turned into a bool. The split literals join into one header line.
  Sheet("행성 - 맵생성",
        "key\tmask\t높이증폭\t나무세트\t나무분포률\t평탄률\t건물세트\t물\t잔디높이\t진흙높이\t모래높이\t분류\t자원높이"
        "값\t높"
        "이값\n"
        "1\tmask_1\t0\t1\t0\t0.5\t1\t있음\t30\t26\t22\t기본\t18\t40\n"
        "2\tmask_2\t0\t1\t0\t0\t1\t없음\t30\t26\t22\t기본\t18\t40\n"
        "3\tnone\t0\t1\t0\t0\t1\t없음\t30\t26\t22\t기본\t18\t40\n");
  tool->LoadPattern();
  ASSERT_EQ(tool->m_kPlanetList.size(), 3u);
  EXPECT_TRUE(tool->m_kPlanetList.at(1).m_bWater);
  EXPECT_FALSE(tool->m_kPlanetList.at(2).m_bWater);
  EXPECT_EQ(tool->m_kPlanetList.at(1).m_nHeight, 40);
  EXPECT_FLOAT_EQ(tool->m_kPlanetList.at(1).m_fPyungTanRate, 0.5f);
  std::shared_ptr<Texture> one = Mask(), two = Mask();
  one->setPixel(2, 2, WithAlpha(kGrass, 1.0f));
  two->setPixel(2, 2, WithAlpha(kStone, 1.0f));
  two->name = "mask_2";
  // Rows find their picture by name, so the order in this list does not matter, and row 3 has no
  // match.
  tool->m_kMasks = {one, two};
  tool->m_PattenID = 1;
  tool->RunCommand("MakeMap");
  EXPECT_EQ(face->GetBlock(2, 20, 2), GRASS);  // 1 · (1 - 0.5) · 40
  EXPECT_EQ(face->GetHeight(2, 2), 20);        // the meshes (and heights) were rebuilt
  tool->RunCommand("MakePlanet");
  // Row 2 was generated; row 3's mask is missing, which clears the face and ends the run.
  EXPECT_EQ(tool->m_PattenID, 2);
  EXPECT_EQ(face->m_nMapID, 2);
  // Row 2 had put stone at the top and bottom of this column, so two empty cells show that the
  // face was cleared afterwards.
  EXPECT_EQ(face->GetBlock(2, 40, 2), 0);
  EXPECT_EQ(face->GetBlock(2, 0, 2), 0);
}

TEST_F(Generate, ColumnHeightsGoToTheTerrainAndBack) {
  auto& terrain = SceneObject::create("Terrain", root.get())->addComponent<engine::render::TerrainField>();
  tool->m_kTerrain = Ref<engine::render::TerrainField>(&terrain);
  tool->m_kWorldImage = Mask();
  tool->m_kPlanetList[1] = row;
  tool->m_PattenID = 1;
  Column(3, 4, 0, 32, STONE);
  // Heights are brought up to date by the rebuild, so without it TakeMapHeight would still see the
  // column as flat.
  face->MakeMesh();
  tool->TakeMapHeight();
  // The terrain stores a fraction of the 64 cells: 32 / 64 = 0.5.
  EXPECT_FLOAT_EQ(terrain.heightFraction(3, 4), 0.5f);
  // The mirrored cell stays at 0, which shows that x and z are not swapped on the way.
  EXPECT_FLOAT_EQ(terrain.heightFraction(4, 3), 0.0f);
  tool->FromTerrainHeight();
  EXPECT_EQ(face->GetHeight(3, 4), 32);
  EXPECT_EQ(face->GetBlock(3, 32, 4), STONE);
  EXPECT_EQ(face->GetHeight(4, 3), 0);
}

TEST_F(Generate, AlphaGoesToTheTerrainStraightOrTransposed) {
  auto& terrain = SceneObject::create("Terrain", root.get())->addComponent<engine::render::TerrainField>();
  tool->m_kTerrain = Ref<engine::render::TerrainField>(&terrain);
  std::shared_ptr<Texture> mask = Mask();
  // x and z have different weights, so a transposed copy cannot pass for a straight one, and each
  // value is a whole number of 255ths that the picture can hold exactly.
  for (int z = 0; z < N; ++z)
    for (int x = 0; x < N; ++x) mask->setPixel(x, z, {0, 0, 0, static_cast<float>((x + 3 * z) % 256) / 255.0f});
  tool->m_kWorldImage = mask;
  tool->m_fAmp = 0.0f;
  tool->m_fHeightRate = 0.75f;
  tool->FromImageToTerrain();
  // A few frames are run before the terrain is read.
  h.step(3);
  EXPECT_EQ(terrain.resolution(), N);
  EXPECT_EQ(terrain.size, (engine::Vec3{N, 64, N}));
  for (int z = 0; z < N; ++z)
    for (int x = 0; x < N; ++x) ASSERT_FLOAT_EQ(terrain.heightFraction(x, z), mask->pixel(x, z).a * 0.75f);
  tool->ImageApplay();
  // The amplitude is 0, so the noise is sampled at the origin for every cell and is one constant
  // factor. The height rate of 0.75 plays no part in this path.
  const float noise = engine::math::perlin(0, 0);
  for (int z = 0; z < N; ++z)
    for (int x = 0; x < N; ++x) ASSERT_FLOAT_EQ(terrain.heightFraction(x, z), mask->pixel(z, x).a * noise);
}

TEST_F(Generate, TheHeightPictureIsAGreyTga) {
  auto& terrain = SceneObject::create("Terrain", root.get())->addComponent<engine::render::TerrainField>();
  tool->m_kTerrain = Ref<engine::render::TerrainField>(&terrain);
  tool->m_kWorldImage = Mask();
  Column(3, 4, 0, 32, STONE);
  face->MakeMesh();
  tool->TakeMapHeight();
  const std::filesystem::path folder = std::filesystem::path(ZRVexalLib::ZRLib::pathForDocumentsPath()) / "heightmap";
  // The folder is made first, so a file that is absent after the refused commands cannot be put
  // down to a missing folder.
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "Heightmap.tga";
  // Zero, a negative number and a word are all refused without writing a picture.
  for (const char* line : {"HeightMap 0", "HeightMap -2", "HeightMap x"}) {
    tool->RunCommand(line);
    EXPECT_FALSE(std::filesystem::exists(file)) << line;
  }
  tool->RunCommand("HeightMap 64");
  const std::optional<engine::Bytes> tga = engine::platform::files::readAll(file);
  ASSERT_TRUE(tga);
  // A header of 18 bytes and four bytes per pixel: 18 + 128 * 128 * 4 = 65554.
  ASSERT_EQ(tga->size(), 18u + N * N * 4u);
  const engine::Bytes& b = *tga;
  EXPECT_EQ(b[2], 2);  // uncompressed true colour
  // Width and height are stored with the low byte first.
  EXPECT_EQ(b[12] | b[13] << 8, N);
  EXPECT_EQ(b[14] | b[15] << 8, N);
  EXPECT_EQ(b[16], 32);
  // 32 / 64 in every channel at (3, 4), 0 elsewhere; rows from the bottom.
  const std::size_t at = 18u + 4u * (3u + N * 4u);
  // A half of 255 is 127.5, so either way of rounding is accepted.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[at + i], 128, 1) << i;
  // The mirrored pixel (4, 3) is black, so the picture is not transposed.
  EXPECT_EQ(b[18 + 4 * (4 + N * 3)], 0);
}

TEST_F(Generate, AConeValueOfAHalfFillsTheLowerHalfOfItsColumn) {
  std::shared_ptr<Texture> mask = Mask();
  mask->setPixel(0, 0, kRed);  // a peak of height 1 and radius 20
  mask->apply();
  tool->m_kWorldImage = mask;
  HeightAlgorithm field;
  field.SetArray(mask->pixels(), N, 64);
  // Ten cells from a peak of radius 20 the cone has fallen to 1 - 10 / 20 = 0.5. It is checked on
  // the field first, so that a failure below points at the column filling.
  ASSERT_FLOAT_EQ(field.GetHeight(10, 0), 0.5f);
  tool->MakeProgramHeight();
  // The value gives a number of cells, 0.5 * 64 = 32, so the top block sits at y 31. The mask
  // generator differs: there the height is the top block's own y, and a column has one cell more.
  EXPECT_EQ(Stack(10, 0), std::string(32, 'g'));  // block 1 in cells 0 to 31
  EXPECT_EQ(Stack(0, 0), std::string(64, 'g'));
}

}  // namespace
