#pragma once
// ZRAirBlockCopy: the aircraft tool's clipboard. A box of a ship's cells copied into three byte
// planes of a 64-cube (item, shape, colour; cell (x, y, z) at y + 64·z + 4096·x, item 0 empty),
// pasted back through a callback at an offset, and kept in the clipboard file
// "{docs}/BuilBlock/{name}.bytes": a compressed stream of the three planes, each length-prefixed.
// Cells keep their ship coordinates. A plain object owned by the tool that made it.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/bytes.hpp"

class ZRAirObject;
class ZRFile;

class ZRAirBlockCopy {
 public:
  static constexpr int SELLSIZE = 64;
  static constexpr std::size_t PLANE = static_cast<std::size_t>(SELLSIZE) * SELLSIZE * SELLSIZE;
  static constexpr const char* FOLDER = "BuilBlock";

  using dlSetblock = std::function<void(int x, int y, int z, int nBlock, int nShape, int nColor)>;

  // Absent until the first copy or load.
  std::optional<engine::Bytes> m_bData;
  std::optional<engine::Bytes> m_bDataShape;
  std::optional<engine::Bytes> m_bDataColor;

  // Replaces the planes by the box x in [sx, ex), y in [sy, ey), z in [sz, ez) of kObject;
  // rows below y 0 are skipped.
  void TakeMap(int sx, int sy, int sz, int ex, int ey, int ez, const ZRAirObject& kObject);
  // Every cell with an item to callback(sx + x, sy + y, sz + z, item, shape, colour), z outer,
  // x inner; nothing before a copy or load.
  void ApplyMap(int sx, int sy, int sz, const dlSetblock& callback) const;
  // Writes the clipboard file; nothing (logged) before a copy or for a refused name.
  void Save(const std::string& szfile) const;
  // Reads the clipboard file; a missing, unreadable or malformed file leaves the clipboard as
  // it was. True when the planes were replaced.
  bool Load(const std::string& szfile);
  // The planes from an inflated stream; false (logged, clipboard unchanged) unless it holds
  // exactly three buffers of PLANE bytes.
  bool Read(ZRFile& cf);
  // The stream Save compresses; empty before a copy or load.
  ZRFile Write() const;
  // One cell (bytes: the low byte of each value); ignored outside the cube or for an item <= 0.
  void AddData(int x, int y, int z, int nBlock, int nShape, int nColor);

  bool HasPlanes() const { return m_bData && m_bDataShape && m_bDataColor; }

  static std::size_t Index(int x, int y, int z) {
    return static_cast<std::size_t>(y) + SELLSIZE * static_cast<std::size_t>(z) +
           SELLSIZE * SELLSIZE * static_cast<std::size_t>(x);
  }

 private:
  // Three zeroed planes in place of any.
  void MakePlanes();
};
