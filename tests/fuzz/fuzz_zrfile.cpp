// The byte stream's typed reads over stored and received bytes: a script of reads taken from
// the input's front runs over its rest; then seeks and writes at positions the input picks.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <memory>

#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

void RunOp(ZRFile& f, std::uint8_t op) {
  switch (op % 18) {
    case 0: (void)f.GetByte(); break;
    case 1: (void)f.GetChar(); break;
    case 2: (void)f.GetInt16(); break;
    case 3: (void)f.GetUInt16(); break;
    case 4: (void)f.GetInt32(); break;
    case 5: (void)f.GetUInt32(); break;
    case 6: (void)f.GetInt64(); break;
    case 7: (void)f.GetUInt64(); break;
    case 8: (void)f.GetFloat(); break;
    case 9: (void)f.GetDouble(); break;
    case 10: (void)f.GetString(); break;
    case 11: (void)f.GetStringLong(); break;
    case 12: (void)f.GetBuffer(); break;
    case 13: (void)f.GetBuffer(static_cast<std::int32_t>(op) * 97 - 4000); break;
    case 14: {
      std::uint8_t dest[64];
      f.GetBufferByBuffer(std::span<std::uint8_t>(dest, op % 65));
      break;
    }
    case 15: f.GetBufferSkip(); break;
    case 16: f.Seek(f.GetPosition() + op); break;
    case 17: {
      ZRJSon doc;
      f.ExportJSon(doc);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::size_t ops = size > 0 ? std::min<std::size_t>(data[0] % 17, size - 1) : 0;
  const engine::ByteView body = fuzz::View(data, size).subspan(ops + (size > 0 ? 1 : 0));
  ZRFile f(body);
  for (std::size_t i = 0; i < ops; ++i) {
    try {
      RunOp(f, data[1 + i]);
    } catch (const ZRDataError&) {
    }
  }
  // Writes over a fixed stream and a growable one, at positions past their ends.
  for (bool growable : {false, true}) {
    auto stream = std::make_shared<ZRMemoryStream>(engine::Bytes(body.begin(), body.end()), growable);
    ZRFile w(stream);
    try {
      for (std::size_t i = 0; i < ops; ++i) {
        const std::uint8_t op = data[1 + i];
        if (op & 1) w.Seek(static_cast<std::size_t>(op) << (op % 13));
        if (op & 2) w.PutInt64(op);
        if (op & 4) w.PutString(std::string(op, 'a'));
        if (op & 8) w.PutBuffer(body, op, body.size());
        if (op & 16) w.PutBuffer(body);
      }
    } catch (const ZRDataError&) {
    }
  }
  return 0;
}
