// Map files: the whole file checked by ZRMapFile::Open, and the turret section on its own. The
// first input byte picks which; a map the reader takes is written back and read again.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string>

#include "blockworld/face/ZRMapFile.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const engine::ByteView in = fuzz::View(data + 1, size - 1);
  std::string error;
  if (data[0] & 1) {
    if (auto list = ZRMapFile::ReadTurrets(in, error)) {
      std::string again;
      if (!ZRMapFile::ReadTurrets(ZRMapFile::WriteTurrets(*list), again)) __builtin_trap();
    }
    return 0;
  }
  if (auto map = ZRMapFile::Open(in, error)) {
    std::string why;
    if (auto saved = map->Save(why)) {
      if (!ZRMapFile::Open(*saved, why)) __builtin_trap();
    }
  }
  return 0;
}
