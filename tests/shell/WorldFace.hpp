#pragma once
// The multiplayer world's face for shell tests: a 256-wide map with one column of cells,
// written where the face's load finds it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/face/ZRMapFile.hpp"
#include "engine/test/harness.hpp"

namespace shelltest {

inline void WriteWorldFace(engine::test::ContentWriter& content, int nMapID) {
  ZRMapFile f;
  f.Worldsize = ZRFaceMap::kServerWidth;
  f.Blockdata.assign(ZRMapFile::CellCount(f.Worldsize), 0);
  f.Lightdata.assign(ZRMapFile::CellCount(f.Worldsize), 0);
  for (int y = 0; y < 20; ++y) f.Blockdata[static_cast<std::size_t>(y) + 64u * (16u + 256u * 16u)] = 4;
  std::string error;
  const std::optional<engine::Bytes> bytes = f.Save(error);
  ASSERT_TRUE(bytes) << error;
  ASSERT_TRUE(content.writeBytes("MapData/Map_" + std::to_string(nMapID) + ".bytes", *bytes));
}

}  // namespace shelltest
