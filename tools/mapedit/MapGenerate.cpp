// The map tool's generation from mask pictures and its terrain sketch pad: the three sheets
// read at set-up, the colour-to-block lookup, the generator's entry points, and the terrain
// heights with their grey height picture.

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/codec/image.hpp"
#include "engine/core/log.hpp"
#include "engine/core/noise.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/tool_stubs.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tools/authoring/HeightAlgorithm.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "tools/mapedit/MapGenerator.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kPlanetSheet = "행성 - 맵생성";
constexpr const char* kResourceSheet = "주사위맵 - 자원분포";
constexpr const char* kPatternSheet = "QRD_블록 - 패턴";
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Alpha is dropped here, so it carries no weight in the colour distances below.
engine::Vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// --- The sheets ------------------------------------------------------------------------------------

void MakeMapTool::LoadPattern() {
  // Without a table manager the planet list stays as it was.
  const ZRTableManager* t = ZRTableManager::Instance();
  if (t == nullptr) return;
  const int n = t->GetTableCount(kPlanetSheet);
  const ZRTableManager::ZRLoadCSV* sheet = t->GetTable(kPlanetSheet);
  for (int k = 1; k <= n; ++k) {
    // The count includes keyless lines (a blank last line): keys the sheet lacks are skipped.
    if (sheet == nullptr || !sheet->m_mkData.contains(k)) continue;
    PLANETDATA d;
    d.m_nID = k;
    d.m_szMask = t->GetTable(kPlanetSheet, "mask", k);
    d.m_fAmp = t->GetTableFloat(kPlanetSheet, "높이증폭", k);
    d.m_TreeSet = t->GetTableInt(kPlanetSheet, "나무세트", k);
    d.m_fTreeRate = t->GetTableFloat(kPlanetSheet, "나무분포률", k);
    d.m_fPyungTanRate = t->GetTableFloat(kPlanetSheet, "평탄률", k);
    d.m_BuildSet = t->GetTableInt(kPlanetSheet, "건물세트", k);
    // Only the exact word "없음" (none) turns water off; other text, an empty one included, turns it
    // on.
    d.m_bWater = t->GetTable(kPlanetSheet, "물", k) != "없음";
    d.m_nGrassHeight = t->GetTableInt(kPlanetSheet, "잔디높이", k);
    d.m_nDirtHeight = t->GetTableInt(kPlanetSheet, "진흙높이", k);
    d.m_nSandHeight = t->GetTableInt(kPlanetSheet, "모래높이", k);
    d.m_szPattern = t->GetTable(kPlanetSheet, "분류", k);
    d.m_ResHeight = t->GetTableInt(kPlanetSheet, "자원높이값", k);
    d.m_nHeight = t->GetTableInt(kPlanetSheet, "높이값", k);
    // The sheet key is the planet id that MakeMap looks up; reading the same key again replaces
    // the row.
    m_kPlanetList[k] = d;
  }
}

void MakeMapTool::MakeMaplist() {
  const ZRTableManager* t = ZRTableManager::Instance();
  const ZRTableManager::ZRLoadCSV* sheet = t != nullptr ? t->GetTable(kResourceSheet) : nullptr;
  if (sheet == nullptr) return;
  // These names pair by position with the fields array in the loop below, so a column added or
  // moved here must be added or moved there as well.
  static constexpr const char* kColumns[] = {"초급원석", "저급원석", "중급원석", "고급원석", "최고급원석", "극강원석",
                                             "골드",     "루비",     "에메랄드", "석탄",     "우라늄"};
  for (const auto& row : sheet->m_mkData) {
    const int k = row.first;
    if (k == 0) continue;  // a keyless line (a blank last line) is no row
    MAPPATTENDATA d;
    d.nID = k;
    int* fields[] = {&d.LvStone1, &d.LvStone2, &d.LvStone3, &d.LvStone4, &d.LvStone5, &d.LvStone6,
                     &d.Gold,     &d.Ruby,     &d.Emerald,  &d.Coal,     &d.Uranium};
    // Each positive value adds to the running sum and takes it; 0 and below stay as they are.
    int s = 0;
    // The stored numbers are running sums, not the sheet's own values: cells of 10, 0 and 5 are
    // stored as 10, 0 and 15. A reader needing one column's own share must subtract the last
    // positive entry before it.
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
      const int v = sheet->GetInt(k, kColumns[i]);
      if (v <= 0) {
        *fields[i] = v;
      } else {
        s += v;
        *fields[i] = s;
      }
    }
    m_kPattenList[k] = d;
  }
}

void MakeMapTool::MakeBlockPattern() {
  const ZRTableManager* t = ZRTableManager::Instance();
  const ZRTableManager::ZRLoadCSV* sheet = t != nullptr ? t->GetTable(kPatternSheet) : nullptr;
  if (sheet == nullptr) return;
  // The rows are all read before any lookup entry is built, because the second pass needs the
  // first row, the last row and the row count to place colours.
  for (const auto& row : sheet->m_mkData) {
    if (row.first == 0) continue;  // a keyless line (a blank last line) is no row
    BLOCKPATTERNDATA d;
    for (int i = 0; i < MAXPATTERN; ++i) {
      const std::string n = std::to_string(i + 1);
      const std::string name = sheet->GetString(row.first, "높이" + n);
      if (!name.empty()) d.m_szHeight[static_cast<std::size_t>(i)] = name;
      const std::string colour = sheet->GetString(row.first, "컬러" + n);
      const std::vector<std::string> parts = engine::text::split(colour, ',');
      // White with alpha 1 marks "no usable colour given": an empty cell, or one without exactly
      // three parts. A colour that is read gets alpha 0, so a cell of "255,255,255" is kept as
      // real white and not taken for the mark.
      engine::Color c = kWhite;
      if (!colour.empty() && parts.size() == 3) {
        c = {ZRLib::ConvertFloat(parts[0]) / 255.0f, ZRLib::ConvertFloat(parts[1]) / 255.0f,
             ZRLib::ConvertFloat(parts[2]) / 255.0f, 0.0f};
      }
      d.m_kColor[static_cast<std::size_t>(i)] = c;
    }
    m_kBlockPatten.push_back(d);
  }
  if (m_kBlockPatten.empty()) return;
  // Heights without a colour of their own get one from the straight line between the first colour
  // of the first row and the first colour of the last row. Rows are spaced evenly along it: with
  // five rows, row index 2 sits halfway.
  const engine::Vec3 v0 = Rgb(m_kBlockPatten.front().m_kColor[0]);
  const engine::Vec3 v1 = Rgb(m_kBlockPatten.back().m_kColor[0]);
  const float d = engine::Vec3::distance(v0, v1);
  const engine::Vec3 u = (v1 - v0).normalized();
  const int rows = static_cast<int>(m_kBlockPatten.size());
  const ZRArrayManager* data = ZRArrayManager::Instance();
  for (int r = 0; r < rows; ++r) {
    const BLOCKPATTERNDATA& row = m_kBlockPatten[static_cast<std::size_t>(r)];
    for (int i = 0; i < MAXPATTERN; ++i) {
      const std::string& name = row.m_szHeight[static_cast<std::size_t>(i)];
      if (name.empty()) continue;
      PTBLOCKDATA e;
      const engine::Color& c = row.m_kColor[static_cast<std::size_t>(i)];
      // The exact float comparison works because the mark is a copy of kWhite and was never
      // calculated.
      const bool white = c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
      // A single row has no line to place a colour on: it takes the line's start.
      const float along = rows > 1 ? d * static_cast<float>(r) / static_cast<float>(rows - 1) : 0.0f;
      e.vColor = white ? v0 + u * along : Rgb(c);
      // Each entry names a block only in the slot of its own height band. With no array manager it
      // gets 0, which FindColor skips.
      e.nBlock[static_cast<std::size_t>(i)] = data != nullptr ? data->GetBlock(name) : 0;
      m_kPTBlockData.push_back(e);
    }
  }
}

int MakeMapTool::FindColor(const engine::Color& c, int nHeight) const {
  // The height is taken as a share of m_nHeight and cut into five equal bands. With m_nHeight at
  // 50, height 9 gives 0.18 and band 0, while height 10 gives 0.2 and band 1. Heights above
  // m_nHeight stay in band 4.
  const float f = static_cast<float>(nHeight) / static_cast<float>(m_nHeight);
  const int band = f < 0.2f ? 0 : f < 0.4f ? 1 : f < 0.6f ? 2 : f < 0.8f ? 3 : 4;
  // The start value is far above the distance between two colours with channels from 0 to 1, so
  // the first entry of the band is taken.
  float best = 100000.0f;
  int block = 0;
  for (const PTBLOCKDATA& e : m_kPTBlockData) {
    const int b = e.nBlock[static_cast<std::size_t>(band)];
    if (b == 0) continue;
    const float dist = engine::Vec3::distance(e.vColor, Rgb(c));
    // The strict comparison keeps the earlier entry when two are equally near, so the order of the
    // sheet rows decides ties.
    if (dist < best) {
      best = dist;
      block = b;
    }
  }
  // Stays 0 when no entry has a block in this band.
  return block;
}

int MakeMapTool::GetBlockbyPattern(const engine::Color& c, int nheight) const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // FindColor's result serves as an index into m_kBlock, and the id of the row found there is
  // returned. The range check guards against an index outside the table.
  const int i = FindColor(c, nheight);
  if (data == nullptr || i < 0 || i >= static_cast<int>(data->m_kBlock.size())) return 0;
  return data->m_kBlock[static_cast<std::size_t>(i)].nID;
}

// --- Generation ------------------------------------------------------------------------------------

std::shared_ptr<engine::render::Texture> MakeMapTool::GetMask(const std::string& szName) const {
  // Names must match exactly, and empty slots are passed over. The result shares ownership, so a
  // picture kept by the caller outlives its removal from m_kMasks.
  for (const auto& m : m_kMasks) {
    if (m && m->name == szName) return m;
  }
  return nullptr;
}

void MakeMapTool::MakeMap(bool byTerrainHeight, int nID) {
  // An unknown id does nothing and logs nothing. The mask is not loaded here: whatever
  // m_kWorldImage holds at the time is used.
  const auto it = m_kPlanetList.find(nID);
  if (it != m_kPlanetList.end()) __MakeMap(byTerrainHeight, it->second);
}

void MakeMapTool::__MakeMap(bool byTerrainHeight, const PLANETDATA& kData) {
  // A running fill is joined and its cells are written first; otherwise its worker would read the
  // face while the generator changes it.
  FinishFull();
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error("MakeMap: the scene gave no tool face map (m_gBlockMap)");
    return;
  }
  MapGenerator gen(ZRArrayManager::Instance());
  // The palette is positional, so the order of these blocks must match what MapGenerator expects.
  gen.m_kPalette = {Grass, Sand, Stone, Dirt, TreeGrass, Bora, Red, Blue};
  // The tree callback holds this tool by pointer; the generator that owns it is local and ends
  // with this call.
  gen.RANDOMTEST = RANDOMTEST;
  // An empty model list rolls no tree.
  if (!m_Trees.empty()) gen.m_kPlantTree = [this](int x, int y, int z) { CopyTreeBuild(x, y, z, 0); };
  const engine::render::TerrainField* terrain = byTerrainHeight ? m_kTerrain.get() : nullptr;
  if (byTerrainHeight && terrain == nullptr) {
    engine::log::warn("MakeMap: the scene gave no terrain; nothing is generated");
    return;
  }
  gen.Generate(*face, m_kWorldImage.get(), terrain, kData);
  // The counts are copied out because the generator is gone once this function returns.
  m_nGrass = gen.m_nGrass;
  m_nDirt = gen.m_nDirt;
  m_nSand = gen.m_nSand;
  m_nStone = gen.m_nStone;
}

void MakeMapTool::MakeMapWork(const PLANETDATA& kData) {
  // The planet data comes from the caller, so no row in m_kPlanetList is needed. The mask must be
  // set between CreateMap and __MakeMap, since the generator reads it from m_kWorldImage.
  CreateMap();
  m_kWorldImage = GetMask(kData.m_szMask);
  __MakeMap(false, kData);
  if (MapEditManager* face = m_gBlockMap.get()) face->MakeMesh();
}

void MakeMapTool::FromImageBlock() {
  const auto it = m_kPlanetList.find(m_PattenID);
  if (it == m_kPlanetList.end()) return;
  // The tool's current height and flatness are written into the list row itself, so later runs for
  // this id, "MakePlanet" among them, use them too. The picture is the one already in
  // m_kWorldImage, not the row's mask.
  it->second.m_nHeight = m_nHeight;
  it->second.m_fPyungTanRate = m_fPyungTanRate;
  MakeMap(false, m_PattenID);
  if (MapEditManager* face = m_gBlockMap.get()) face->MakeMesh();
}

void MakeMapTool::FromTerrainHeight() {
  // The heights come from the scene's terrain here, so without one __MakeMap warns and generates
  // nothing, and the face is still remeshed.
  ZRGlobal::g_LODWORK = false;
  MakeMap(true, m_PattenID);
  if (MapEditManager* face = m_gBlockMap.get()) face->MakeMesh();
}

// --- Terrain heights -------------------------------------------------------------------------------

namespace {

// The common preparation; the mask's width, or 0 when there is nothing to work on.
int PrepareTerrain(const engine::render::Texture* image, MapEditManager* face, engine::render::TerrainField* terrain,
                   const char* what) {
  ZRGlobal::g_LODWORK = false;
  if (image == nullptr || face == nullptr || terrain == nullptr) {
    engine::log::warn(std::string(what) + ": the scene gave no mask picture, face map or terrain");
    return 0;
  }
  const int w = image->width();
  // Callers use this one width for the picture, the height grid and the face, so a 256 x 128
  // picture or one of another width than the face is refused before anything is resized.
  if (w != image->height() || w != face->W()) {
    engine::log::warn(std::string(what) + ": the mask is " + std::to_string(w) + " x " +
                      std::to_string(image->height()) + "; it must be square and as wide as the face (" +
                      std::to_string(face->W()) + ")");
    return 0;
  }
  face->WORLDSIZE = w;
  // Terrain heights are fractions of this vertical size of 64: a grid value of 0.5 stands for 32
  // blocks. TakeMapHeight relies on the same 64.
  terrain->size = {static_cast<float>(w), 64.0f, static_cast<float>(w)};
  terrain->setResolution(w);
  return w;
}

using Grid = std::vector<std::vector<float>>;

}  // namespace

void MakeMapTool::FromImageToTerrain() {
  ZRGlobal::g_LODWORK = false;
  startRoutine(FromImageToTerrainRun(), "FromImageToTerrainRun");
}

engine::Routine MakeMapTool::FromImageToTerrainRun() {
  FinishFull();  // the face's width is set below
  const int w = PrepareTerrain(m_kWorldImage.get(), m_gBlockMap.get(), m_kTerrain.get(), "FromImageToTerrain");
  if (w == 0) co_return;
  co_await engine::nextFrame();
  // The pointers are fetched again because the scene may have changed them during the frame wait.
  // A picture of another width ends the run, as everything below is sized by w.
  const engine::render::Texture* image = m_kWorldImage.get();
  engine::render::TerrainField* terrain = m_kTerrain.get();
  if (image == nullptr || terrain == nullptr || image->width() != w) co_return;
  Grid grid(static_cast<std::size_t>(w), std::vector<float>(static_cast<std::size_t>(w), 0.0f));
  for (int z = 0; z < image->height(); ++z)
    for (int x = 0; x < w; ++x) {
      // The mask's alpha is the height: alpha 0.5 at a rate of 1 gives 0.5, or 32 blocks. Noise
      // scales it only for an m_fAmp above 0; otherwise the mask's heights are used unchanged.
      float v = image->pixel(x, z).a * m_fHeightRate;
      if (m_fAmp > 0.0f) v *= engine::math::perlin(m_fAmp * static_cast<float>(x), m_fAmp * static_cast<float>(z));
      grid[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = v;
    }
  terrain->setHeights(0, 0, grid);
  co_await engine::nextFrame();
}

void MakeMapTool::ImageApplay() {
  FinishFull();  // the face's width is set below
  const int w = PrepareTerrain(m_kWorldImage.get(), m_gBlockMap.get(), m_kTerrain.get(), "ImageApplay");
  if (w == 0) return;
  // A width other than 0 means PrepareTerrain found the picture, face and terrain, and nothing
  // waits in between, so they are used without another check.
  const engine::render::Texture& image = *m_kWorldImage;
  Grid grid(static_cast<std::size_t>(w), std::vector<float>(static_cast<std::size_t>(w), 0.0f));
  for (int z = 0; z < image.height(); ++z)
    for (int x = 0; x < w; ++x) {
      // Indexed by x first: the terrain takes the picture transposed.
      grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)] =
          image.pixel(x, z).a * engine::math::perlin(m_fAmp * static_cast<float>(x), m_fAmp * static_cast<float>(z));
    }
  m_kTerrain->setHeights(0, 0, grid);
}

void MakeMapTool::TakeMapHeight() {
  ZRGlobal::g_LODWORK = false;
  FinishFull();
  MapEditManager* face = m_gBlockMap.get();
  engine::render::TerrainField* terrain = m_kTerrain.get();
  if (face == nullptr || terrain == nullptr) {
    engine::log::warn("TakeMapHeight: the scene gave no face map or terrain");
    return;
  }
  const int w = face->W();
  terrain->size = {static_cast<float>(w), 64.0f, static_cast<float>(w)};
  // The resolution follows the mask when there is one, while the grid below is always as wide as
  // the face.
  terrain->setResolution(m_kWorldImage ? m_kWorldImage->width() : w);
  Grid grid(static_cast<std::size_t>(w), std::vector<float>(static_cast<std::size_t>(w), 0.0f));
  for (int z = 0; z < w; ++z)
    for (int x = 0; x < w; ++x)
      grid[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] =
          static_cast<float>(face->GetHeight(x, z)) * 0.015625f;
  terrain->setHeights(0, 0, grid);
}

void MakeMapTool::MakeHeightMap(int fmax) {
  // A missing number reads 0, and a scale of 0 or less has no grey to give.
  if (fmax <= 0) {
    engine::log::warn("HeightMap: the height scale must be above 0 (got " + std::to_string(fmax) +
                      "); no picture is written");
    return;
  }
  // The picture shows the terrain's heights; the face gives only the width. Edited blocks
  // therefore appear in it only after TakeMapHeight has copied them to the terrain.
  const MapEditManager* face = m_gBlockMap.get();
  const engine::render::TerrainField* terrain = m_kTerrain.get();
  if (face == nullptr || terrain == nullptr) {
    engine::log::warn("HeightMap: the scene gave no face map or terrain");
    return;
  }
  const int w = face->W();
  engine::render::Texture picture(w, w);
  for (int z = 0; z < w; ++z)
    for (int x = 0; x < w; ++x) {
      // The height in blocks is divided by fmax: a fraction of 0.5 on a terrain 64 high is 32
      // blocks, which gives 0.5 for an fmax of 64 and 1.0 for 32. It goes into alpha too, the
      // channel from which the terrain import reads heights.
      const float h = terrain->heightFraction(x, z) * terrain->size.y / static_cast<float>(fmax);
      picture.setPixel(x, z, {h, h, h, h});
    }
  picture.apply();
  const std::filesystem::path file =
      std::filesystem::path(ZRLib::pathForDocumentsPath()) / "heightmap" / "Heightmap.tga";
  engine::platform::files::writeAll(file, picture.encodeTga());
}

void MakeMapTool::MakeProgramHeight() {
  FinishFull();
  MapEditManager* face = m_gBlockMap.get();
  const engine::render::Texture* image = m_kWorldImage.get();
  if (face == nullptr || image == nullptr) {
    engine::log::warn("MakeProgramHeight: the scene gave no face map or mask picture");
    return;
  }
  const int w = image->width();
  if (w != image->height() || w != face->W()) {
    engine::log::warn("MakeProgramHeight: the mask is " + std::to_string(w) + " x " + std::to_string(image->height()) +
                      "; it must be square and as wide as the face (" + std::to_string(face->W()) + ")");
    return;
  }
  face->WORLDSIZE = w;
  HeightAlgorithm field;
  field.m_fAmp = m_fAmp;
  const std::vector<engine::Color> pixels = image->pixels();
  field.SetArray(pixels, w, 64);
  for (int z = 0; z < w; ++z)
    for (int x = 0; x < w; ++x) {
      const float v = field.GetHeight(x, z);
      // Fills the column from y = 0 for as long as k is below v * 64: a value of 2.5 writes y = 0,
      // 1 and 2, and a value of 0 or less writes nothing. Cells above the column are not cleared,
      // and no mesh is rebuilt here.
      for (int k = 0; static_cast<float>(k) < v * 64.0f; ++k) face->UpdateBlock(x, k, z, 1, false);
    }
}

// --- MapMake -----------------------------------------------------------------------------------------

void MapMake::CreateMap() {
  // Without a tool nothing happens, and the planet data is not even built.
  if (MakeMapTool* tool = m_kMapTool.get()) tool->MakeMapWork(MakePatternData());
}
