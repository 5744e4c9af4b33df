/*
 * Holds copied cells in three parallel planes that share one index, and moves them between a ship,
 * a callback and a file. TakeMap and AddData fill the planes and ApplyMap replays them. Write and
 * Read must agree on the order item, shape, colour, since the stream does not name its planes.
 */
#include "tools/authoring/ZRAirBlockCopy.hpp"


#include "engine/core/log.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tools/authoring/ZRToolFile.hpp"
#include "world/ship/ZRAirObject.hpp"

void ZRAirBlockCopy::MakePlanes() {
  m_bData.emplace(PLANE, 0);
  m_bDataShape.emplace(PLANE, 0);
  m_bDataColor.emplace(PLANE, 0);
}

void ZRAirBlockCopy::TakeMap(int sx, int sy, int sz, int ex, int ey, int ez, const ZRAirObject& kObject) {
  // Fresh planes come first, so a box with no cells still replaces the old clipboard, with an
  // empty one.
  MakePlanes();
  // Only the cube's cells can be kept: the loops need not leave it.
  const int x0 = std::max(sx, 0), y0 = std::max(sy, 0), z0 = std::max(sz, 0);
  const int x1 = std::min(ex, SELLSIZE), y1 = std::min(ey, SELLSIZE), z1 = std::min(ez, SELLSIZE);
  for (int z = z0; z < z1; ++z)
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        AddData(x, y, z, kObject.GetBlock(x, y, z), kObject.GetShape(x, y, z), kObject.GetColor(x, y, z));
}

void ZRAirBlockCopy::AddData(int x, int y, int z, int nBlock, int nShape, int nColor) {
  // An item of 0 or less is ignored rather than stored, so it does not clear a cell added earlier.
  if (x < 0 || y < 0 || z < 0 || x >= SELLSIZE || y >= SELLSIZE || z >= SELLSIZE || nBlock <= 0) return;
  if (!HasPlanes()) MakePlanes();
  // Cell (1, 2, 3) lands at 2 + 64·3 + 4096·1 = 4290.
  const std::size_t i = Index(x, y, z);
  (*m_bData)[i] = static_cast<std::uint8_t>(nBlock & 0xFF);
  (*m_bDataShape)[i] = static_cast<std::uint8_t>(nShape & 0xFF);
  (*m_bDataColor)[i] = static_cast<std::uint8_t>(nColor & 0xFF);
}

void ZRAirBlockCopy::ApplyMap(int sx, int sy, int sz, const dlSetblock& callback) const {
  if (!HasPlanes() || !callback) return;
  for (int z = 0; z < SELLSIZE; ++z)
    for (int y = 0; y < SELLSIZE; ++y)
      for (int x = 0; x < SELLSIZE; ++x) {
        const std::size_t i = Index(x, y, z);
        const int item = (*m_bData)[i];
        // The shifted position is not checked against a grid here; the callback has to handle
        // cells outside its own.
        if (item != 0) callback(sx + x, sy + y, sz + z, item, (*m_bDataShape)[i], (*m_bDataColor)[i]);
      }
}

ZRFile ZRAirBlockCopy::Write() const {
  ZRFile cf;
  if (!HasPlanes()) return cf;
  cf.PutBuffer(*m_bData);
  cf.PutBuffer(*m_bDataShape);
  cf.PutBuffer(*m_bDataColor);
  return cf;
}

void ZRAirBlockCopy::Save(const std::string& szfile) const {
  if (!HasPlanes()) {
    engine::log::warn("ZRAirBlockCopy::Save: nothing was copied; nothing is written");
    return;
  }
  ZRToolFile::Save(FOLDER, szfile, Write());
}

bool ZRAirBlockCopy::Load(const std::string& szfile) {
  std::optional<ZRFile> cf = ZRToolFile::Load(FOLDER, szfile);
  return cf && Read(*cf);
}

bool ZRAirBlockCopy::Read(ZRFile& cf) {
  // Each plane has a 4-byte length before its 262144 bytes, 786444 in total.
  const std::size_t expected = 3 * (4 + PLANE);
  if (cf.GetStream()->Length() != expected) {
    engine::log::warn("ZRAirBlockCopy: a clipboard of " + std::to_string(cf.GetStream()->Length()) +
                      " bytes is refused (three planes make " + std::to_string(expected) + ")");
    return false;
  }
  std::optional<engine::Bytes> planes[3];
  try {
    for (std::optional<engine::Bytes>& plane : planes) {
      // The total can be right while a length prefix is wrong, so each plane's size is checked as
      // well.
      plane = cf.GetBuffer();
      if (!plane || plane->size() != PLANE) {
        engine::log::warn("ZRAirBlockCopy: a clipboard plane is not " + std::to_string(PLANE) +
                          " bytes; the clipboard is refused");
        return false;
      }
    }
  } catch (const ZRDataError& e) {
    engine::log::warn(std::string("ZRAirBlockCopy: a short clipboard is refused: ") + e.what());
    return false;
  }
  // The members change after the three planes have passed, so a refusal part way leaves the old
  // clipboard whole.
  m_bData = std::move(planes[0]);
  m_bDataShape = std::move(planes[1]);
  m_bDataColor = std::move(planes[2]);
  return true;
}
