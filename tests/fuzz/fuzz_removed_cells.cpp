// The removed-cell file of a single-player stage (ZRFaceMap::LoadDelData). With the first input
// byte odd the rest is the file as stored; with it even, the rest is the file's inflated content
// (a buffer length, then the bytes), which the harness saves as the game does.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tests/fuzz/FaceSetup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZRFaceMap& face = fuzz::Face(128);
  if (size == 0) return 0;
  ZRGlobal::g_bSingleGame = true;
  ZRGlobal::g_bEditmode = false;
  const std::string path = face.GetDelFilePath();
  const engine::ByteView in = fuzz::View(data + 1, size - 1);
  if (data[0] & 1) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(in.data()), static_cast<std::streamsize>(in.size()));
  } else {
    ZRFile file(in);
    file.Save(path);
  }
  face.LoadDelData();
  for (int i : {0, 1, 127}) (void)face.IsDelBlock(i, i % 64, i);
  (void)face.IsDelBlock(static_cast<std::size_t>(ZRMapFile::CellCount(128) - 1));
  (void)face.IsDelBlock(static_cast<std::size_t>(ZRMapFile::CellCount(128)));
  return 0;
}
