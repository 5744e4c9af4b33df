// The authoring tools' own files, read from their inflated streams: the first input byte picks
// the block group (0), the clipboard (1) or the build order (2). A file a reader takes is
// written back and must read again to the same content.
#include <cstdint>

#include "foundation/storage/ZRFile.hpp"
#include "tests/fuzz/FuzzSupport.hpp"
#include "tools/authoring/ZRAutoAirFile.hpp"
#include "tools/authoring/ZRAirBlockCopy.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  ZRFile in(fuzz::View(data + 1, size - 1));
  switch (data[0] % 3) {
    case 0: {
      ZRBlockGroup group(nullptr);
      if (!group.Read(in)) return 0;
      int cells = 0;
      group.ApplyMap(0, 0, 0, [&](int, int, int, int) { ++cells; });
      ZRFile out(group.Write().ToArray());
      ZRBlockGroup again(nullptr);
      if (!again.Read(out) || again.m_bData != group.m_bData || again.m_nDelX != group.m_nDelX) __builtin_trap();
      break;
    }
    case 1: {
      ZRAirBlockCopy copy;
      if (!copy.Read(in)) return 0;
      ZRFile out(copy.Write().ToArray());
      ZRAirBlockCopy again;
      if (!again.Read(out) || again.m_bData != copy.m_bData || again.m_bDataColor != copy.m_bDataColor)
        __builtin_trap();
      break;
    }
    default: {
      ZRAutoAirFile order;
      if (!order.Read(in, "fuzz")) return 0;
      ZRFile out(order.Write().ToArray());
      ZRAutoAirFile again;
      if (!again.Read(out, "fuzz") || again.m_kOrder != order.m_kOrder) __builtin_trap();
      break;
    }
  }
  return 0;
}
