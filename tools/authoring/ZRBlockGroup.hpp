#pragma once
// ZRBlockGroup: a reusable piece of terrain, DX x DZ map columns of 64 cells, one block id per
// cell (cell (x, y, z) at y + 64·(z + DZ·x)). Cut out of a face map, stamped into a map through a
// cell callback, and kept in the block-group file "{docs}/BlockGroup/{name}.bytes": a compressed
// stream of DX, DZ (Int32) and the length-prefixed cells. A plain object made for one use.

#include <cstdint>
#include <string>

#include "engine/core/bytes.hpp"
#include "foundation/framework/ZRStruct.hpp"

class ZRFaceMap;
class ZRFile;

class ZRBlockGroup {
 public:
  static constexpr int HEIGHT = 64;
  // Widest and deepest group a file or a cut may give.
  static constexpr int MAXSIZE = 1024;
  static constexpr const char* FOLDER = "BlockGroup";

  // Fields, in declared order.
  int m_nDelX = 0;
  int m_nDelZ = 0;
  ZRFaceMap* m_kMap = nullptr;  // what TakeMap reads; null for a sized group
  engine::Bytes m_bData;

  // A group to be cut out of kMap: no cells yet.
  explicit ZRBlockGroup(ZRFaceMap* kMap);
  // nSize x nSize empty columns, no map.
  explicit ZRBlockGroup(int nSize);

  // Writes the group's file. A group with no cells, or a refused name, writes nothing (logged).
  void Save(const std::string& szfile) const;
  // Reads the group's file; a missing, unreadable or malformed file leaves the group as it was.
  // True when the group was replaced.
  bool Load(const std::string& szfile);
  // The group from an inflated stream; false (logged, group unchanged) unless it holds
  // 0 < DX, DZ <= MAXSIZE and exactly DX·DZ·64 cells, with nothing after them.
  bool Read(ZRFile& cf);
  // The stream Save compresses.
  ZRFile Write() const;

  // Copies the box x in [sx, ex), y in [sy, ey), z in [sz, ez) of the map into new cells. The
  // group is one column wider and one row deeper than the box (those stay empty) and cells keep
  // their map heights. Refused (logged, group unchanged) without a map or for a box whose group
  // would lie outside 1..MAXSIZE on either side.
  void TakeMap(int sx, int sy, int sz, int ex, int ey, int ez);
  // Every non-empty cell to _Setblock(sx + x - DX/2, sy + y, sz + z - DZ/2, block): centred on
  // (sx, sz), standing on sy.
  void ApplyMap(int sx, int sy, int sz, const ZRStruct::dlSetblock& _Setblock) const;
  // One cell, the low byte of nBlock; ignored outside the group or for nBlock <= 0.
  void AddData(int x, int y, int z, int nBlock);

 private:
  std::size_t Index(int x, int y, int z) const;
};
