#pragma once
// BlockMaker: the stand-alone surface-walk voxeliser. Rays step through the model from six
// sides of a 256-wide grid; each surface point met becomes the block whose palette colour is
// nearest to the model's texel there (palette entry n stands for the block named like block
// texture n). The grid keeps layers 0..63; the result is shown as one box per block and becomes
// a 64-wide building document, centred on x = z = 32, written to
// "{data}/Resources/Gamedata/{target name}.bytes". A plain object; main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine {
class SceneObject;
}

class BlockMaker {
 public:
  struct BLockData {
    engine::Vec3 m_vPos;
    engine::Color m_Color;
  };

  // Width of the building document's object; its centre 32 is W / 2.
  static constexpr int BUILDWIDTH = 64;

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gTarget;  // the model; its name names the document
  engine::Ref<engine::SceneObject> m_gBox;     // template of one display box
  engine::Ref<engine::SceneObject> m_gDir;     // the boxes' folder, remade on every run
  engine::Ref<engine::SceneObject> m_gRoot;    // where the folder goes; no boxes without it
  static constexpr int MAXHEIGHT = 64;
  static constexpr int m_nWidth = 256;
  std::vector<std::uint8_t> BLOCKDATA;  // cell (x, y, z) at y + 256 * z + 65536 * x
  engine::render::TexturePtr m_kTexture;
  std::vector<engine::render::TexturePtr> m_kTexArry;  // named after blocks
  std::vector<engine::Vec3> m_vColorArray;
  std::vector<engine::Color> m_kColorArray;
  std::vector<engine::Vec3> m_temp;  // every ray start
  engine::Vec3 m_vFaceArray[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  std::vector<BLockData> m_kData;
  // The building's cells, keyed x + W * (y + W * z) with W = BUILDWIDTH, and its document.
  std::map<int, ZRStruct::BlockData> m_kBuildData;
  engine::Bytes m_kBuildDocument;

  BlockMaker();

  // The "Maker" button: the grid cleared, the model walked, the grid, document and boxes made.
  // Refused (logged) without a texture, the only colour source.
  void Maker();

  // The low byte of nBlock; dropped outside 0 <= x, z <= 255, 0 <= y <= 63.
  void SetData(int x, int y, int z, int nBlock);
  int GetData(int x, int y, int z) const;
  engine::Vec3 GetVect(int nFace, int i, int j) const;
  // A ray from vStart along the face's direction on layer 14; a hit sets kColor to the texel.
  bool Raycast(int nFace, const engine::Vec3& vStart, engine::Color& kColor, engine::Vec3& vHit);
  engine::Color GetTexture(const engine::Vec2& uv) const;
  void MakeFaceBlock(int nFace);
  void MakeBlock();
  // The block of the nearest palette entry that is not black; 0 when none.
  int GetBlock(const engine::Color& kColor) const;
  // The block whose name equals block texture n's, ignoring case; 0 when none.
  int ConvertToBlock(int n) const;
  // The first block texture named exactly as the block; 0 when none.
  int ConvertToArray(int nBlock) const;
  engine::render::TexturePtr GetBlockTexture(int nBlock) const;
  void MakeBox();
  // Fills the building's cells and document and writes the document.
  void AddBuillData();
  static engine::Color GetColor(int nBlock);
  static int GetValue(int nFace, const engine::Vec3& v);
  engine::Vec3 NextVector(int nFace, const engine::Vec3& v) const;

  // The 64-wide building document of the cells (the building reader's "block" of 64^3 cells).
  static engine::Bytes MakeDocument(const std::map<int, ZRStruct::BlockData>& kCells);
  // "{data}/Resources/Gamedata/{name}.bytes"; nothing (logged) for a name that is not plain.
  static std::optional<std::filesystem::path> BuildingFile(std::string_view szName);

 private:
  static bool InGrid(int x, int y, int z) {
    return x >= 0 && z >= 0 && y >= 0 && x < m_nWidth && z < m_nWidth && y < MAXHEIGHT;
  }
  static std::size_t Index(int x, int y, int z) {
    return static_cast<std::size_t>(y) + 256u * static_cast<std::size_t>(z) + 65536u * static_cast<std::size_t>(x);
  }
  void ShowBoxes();
};
