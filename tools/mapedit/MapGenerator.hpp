#pragma once
// MapGenerator: fills a face map from a mask picture and one planet generation row. The
// picture's alpha gives each column's height (or the terrain's heights do), its colour picks
// the surface block through an eight-colour palette compared by direction, dirt layers go
// under grass and dirt, and below them an underground of stone with rare resource blocks;
// tree-coloured pixels may plant a tree. A plain object: the map authoring scene makes one per
// generation, and content recipes can make one over any face. Main thread only.

#include <array>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "tools/mapedit/MakeMapTool.hpp"

class ZRArrayManager;
class ZRFaceMap;
namespace engine::render {
class TerrainField;
class Texture;
}  // namespace engine::render

class MapGenerator {
 public:
  using PLANETDATA = MakeMapTool::PLANETDATA;
  // The palette's entries, in palette order.
  enum PALETTE : int { Grass, Sand, Stone, Dirt, TreeGrass, Bora, Red, Blue };

  // The block table the pattern blocks and the block kinds come from (none: every block 0).
  explicit MapGenerator(const ZRArrayManager* kData = nullptr) : m_kData(kData) {}

  // True when no palette entry lies nearer to c than p (by direction; alpha ignored). A black
  // colour belongs to every entry.
  bool IsCompareColor(const engine::Color& c, const engine::Color& p) const;
  bool Is(const engine::Color& c, PALETTE p) const { return IsCompareColor(c, m_kPalette[p]); }
  // The grass, dirt, sand and stone blocks of a pattern.
  void SetPatternBlocks(const std::string& szPattern);
  // The surface block of a pixel colour at height h under the row's height limits.
  int GetPantternBlock(const PLANETDATA& kData, const engine::Color& c, int h) const;
  // An underground roll on the shared generator (h is not used).
  int GetUnderGroundBlock(int h, bool bMine) const;
  bool IsGrass(int b) const { return TypeOf(b) == "grass"; }
  bool IsDirt(int b) const { return TypeOf(b) == "dirt"; }
  // The lowest block id of b's pattern with the given type; 0 when none.
  int GetBlockType(int b, const std::string& szType) const;

  // Replaces every cell of the face from the picture (heights from kTerrain when given). No
  // picture clears the face and stops; a picture that is not square or not as wide as the face
  // is refused with a log line and the face left as it was. The meshes are not rebuilt.
  // False when nothing was generated.
  bool Generate(ZRFaceMap& kMap, const engine::render::Texture* kImage, const engine::render::TerrainField* kTerrain,
                const PLANETDATA& kData);

  std::array<engine::Color, 8> m_kPalette{{{0.0f, 1.0f, 0.0f, 1.0f},
                                           {1.0f, 0.92156863f, 0.015686275f, 1.0f},
                                           {0.5f, 0.5f, 0.5f, 1.0f},
                                           {0.5f, 0.5f, 0.0f, 1.0f},
                                           {0.0f, 0.5f, 0.0f, 1.0f},
                                           {0.5f, 0.0f, 1.0f, 1.0f},
                                           {1.0f, 0.0f, 0.0f, 1.0f},
                                           {0.0f, 0.0f, 1.0f, 1.0f}}};
  int RANDOMTEST = 20000;
  int m_nGrass = 0;
  int m_nDirt = 0;
  int m_nSand = 0;
  int m_nStone = 0;
  // Plants a tree at a cell; without one no tree is rolled.
  std::function<void(int x, int y, int z)> m_kPlantTree;
  const ZRArrayManager* m_kData = nullptr;

 private:
  const std::string& TypeOf(int b) const;
};
