#pragma once
// MapEditManager: the tool face map of the map authoring scene. A face map that counts the
// blocks it meets while a map file loads, rebuilds its height map with every full mesh
// rebuild (so height queries follow the edited cells), and can mesh the upward faces alone for
// level-of-detail work. A scene component, alive as long as the authoring scene; main thread
// only.

#include <array>

#include "blockworld/face/ZRFaceMap.hpp"

class MapEditManager : public ZRFaceMap {
 public:
  // Counted by ConvertBlock while a map loads; MakeMapTool::LoadData resets the first three.
  int m_nResblockCnt = 0;              // cells of block 226
  int m_nGemblockCnt = 0;              // cells of blocks 55 and 227
  int m_nBlockCount = 0;               // non-empty cells
  std::array<int, 256> m_nBlockCnt{};  // cells per block id, over every load of the scene's life

  MapEditManager() = default;

  // The base full rebuild, then the height map from the cells.
  void MakeMesh() override;
  // Counts the cell (the loader asks for every non-empty, not removed cell from y = 2 up), then
  // the base conversion (in authoring mode the block as the file holds it).
  int ConvertBlock(int nBlock, int h) override;
  // Every mesh group's upward-face pass alone, then its meshes; heights and shading stay.
  void MakeMeshUP();
  // The two lowest layers filled with block 1.
  void MakePlane();
  void MakeAsset() {}
  void MakeAssetTest() {}
};
