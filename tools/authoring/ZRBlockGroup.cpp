/*
 * Cuts a box of terrain into a flat byte array, keeps it in a tool file and stamps it back through
 * a callback. TakeMap or Read fills the cells, Write lays them out for Save, and ApplyMap replays
 * them. The two sides and the array belong together: the sized constructor, TakeMap and Read set
 * all three, and Index relies on the match.
 */
#include "tools/authoring/ZRBlockGroup.hpp"

#include <optional>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tools/authoring/ZRToolFile.hpp"

namespace {

// The parameter is 64 bits wide so that TakeMap can pass a difference that does not fit an int.
bool IsSize(std::int64_t n) { return n > 0 && n <= ZRBlockGroup::MAXSIZE; }

std::size_t CellCount(int dx, int dz) {
  return static_cast<std::size_t>(dx) * static_cast<std::size_t>(dz) * ZRBlockGroup::HEIGHT;
}

}  // namespace

ZRBlockGroup::ZRBlockGroup(ZRFaceMap* kMap) : m_kMap(kMap) {}

ZRBlockGroup::ZRBlockGroup(int nSize) {
  // A refused size leaves both sides 0 and the array empty, a state in which Save and ApplyMap do
  // nothing.
  if (!IsSize(nSize)) {
    engine::log::warn("ZRBlockGroup: a size of " + std::to_string(nSize) + " makes an empty group");
    return;
  }
  m_nDelX = m_nDelZ = nSize;
  m_bData.assign(CellCount(nSize, nSize), 0);
}

std::size_t ZRBlockGroup::Index(int x, int y, int z) const {
  // y runs fastest, then z, then x. With DZ = 4, cell (1, 2, 3) lies at 2 + 64 * (3 + 4 * 1) =
  // 450.
  return static_cast<std::size_t>(y) +
         HEIGHT * (static_cast<std::size_t>(z) + static_cast<std::size_t>(m_nDelZ) * static_cast<std::size_t>(x));
}

ZRFile ZRBlockGroup::Write() const {
  ZRFile cf;
  cf.PutInt32(m_nDelX);
  cf.PutInt32(m_nDelZ);
  cf.PutBuffer(m_bData);
  return cf;
}

void ZRBlockGroup::Save(const std::string& szfile) const {
  if (m_bData.empty()) {
    engine::log::warn("ZRBlockGroup::Save: the group has no cells; nothing is written");
    return;
  }
  ZRToolFile::Save(FOLDER, szfile, Write());
}

bool ZRBlockGroup::Load(const std::string& szfile) {
  std::optional<ZRFile> cf = ZRToolFile::Load(FOLDER, szfile);
  return cf && Read(*cf);
}

bool ZRBlockGroup::Read(ZRFile& cf) {
  try {
    const std::int32_t dx = cf.GetInt32();
    const std::int32_t dz = cf.GetInt32();
    if (!IsSize(dx) || !IsSize(dz)) {
      engine::log::warn("ZRBlockGroup: a group of " + std::to_string(dx) + " x " + std::to_string(dz) +
                        " columns is refused");
      return false;
    }
    const std::int32_t length = cf.GetInt32();
    if (length < 0 || static_cast<std::size_t>(length) != CellCount(dx, dz)) {
      engine::log::warn("ZRBlockGroup: " + std::to_string(length) + " cell bytes do not fill " + std::to_string(dx) +
                        " x " + std::to_string(dz) + " columns; the group is refused");
      return false;
    }
    // Comparing with what is left, before the buffer is read, refuses both short and overlong
    // files. A 1 x 1 group takes 12 + 64 = 76 bytes in all.
    if (cf.GetStream()->Length() - cf.GetPosition() != static_cast<std::size_t>(length)) {
      engine::log::warn("ZRBlockGroup: the file does not hold exactly its " + std::to_string(length) +
                        " cell bytes; the group is refused");
      return false;
    }
    // The cells go into a local first, so an exception here leaves the members untouched.
    engine::Bytes cells = cf.GetBuffer(length);
    m_nDelX = dx;
    m_nDelZ = dz;
    m_bData = std::move(cells);
    return true;
  } catch (const ZRDataError& e) {
    engine::log::warn(std::string("ZRBlockGroup: a short group file is refused: ") + e.what());
    return false;
  }
}

void ZRBlockGroup::TakeMap(int sx, int sy, int sz, int ex, int ey, int ez) {
  if (m_kMap == nullptr) {
    engine::log::warn("ZRBlockGroup::TakeMap: the group has no map to cut from");
    return;
  }
  // Widening before the subtraction keeps far-apart corners from overflowing. A box from 10 to 14
  // gives 5 columns, of which 0 to 3 are filled.
  const std::int64_t dx = static_cast<std::int64_t>(ex) - sx + 1;
  const std::int64_t dz = static_cast<std::int64_t>(ez) - sz + 1;
  if (!IsSize(dx) || !IsSize(dz)) {
    engine::log::warn("ZRBlockGroup::TakeMap: a box of " + std::to_string(dx) + " x " + std::to_string(dz) +
                      " columns is refused");
    return;
  }
  m_nDelX = static_cast<int>(dx);
  m_nDelZ = static_cast<int>(dz);
  // The zero fill matters because AddData skips empty blocks and would leave old cells standing.
  m_bData.assign(CellCount(m_nDelX, m_nDelZ), 0);
  // x and z are shifted to the group's origin but y is not; AddData drops heights of 64 and above.
  for (int z = sz; z < ez; ++z)
    for (int y = std::max(sy, 0); y < ey; ++y)
      for (int x = sx; x < ex; ++x) AddData(x - sx, y, z - sz, m_kMap->GetBlock(x, y, z));
}

void ZRBlockGroup::AddData(int x, int y, int z, int nBlock) {
  // The bounds must be checked per axis: z = DZ would otherwise land in column (x + 1, 0), still
  // inside the array.
  if (x < 0 || y < 0 || z < 0 || y >= HEIGHT || x >= m_nDelX || z >= m_nDelZ || nBlock <= 0) return;
  const std::size_t i = Index(x, y, z);
  if (i < m_bData.size()) m_bData[i] = static_cast<std::uint8_t>(nBlock & 0xFF);
}

void ZRBlockGroup::ApplyMap(int sx, int sy, int sz, const ZRStruct::dlSetblock& _Setblock) const {
  if (m_bData.empty() || m_nDelZ <= 0 || !_Setblock) return;
  if (m_bData.size() < CellCount(m_nDelX, m_nDelZ)) return;
  for (int z = 0; z < m_nDelZ; ++z)
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < m_nDelX; ++x) {
        const int b = m_bData[Index(x, y, z)];
        // Empty cells are skipped, so the map keeps its blocks there. The halves round down: DX =
        // 5 covers sx - 2 to sx + 2, and DX = 4 covers sx - 2 to sx + 1.
        if (b != 0) _Setblock(sx + x - m_nDelX / 2, sy + y, sz + z - m_nDelZ / 2, b);
      }
}
