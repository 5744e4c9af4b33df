#pragma once
// MapBlockGroup: the map tool's plain conversions around block groups: the resource roll's
// table, the old block numbering, and a box of a face copied into a block object (a ship). Plain
// functions over the objects handed in; main thread only.

#include "tools/mapedit/MapEdit.hpp"

class ZRFaceMap;
class ZRBuildObject;

class MapBlockGroup {
 public:
  // The resource blocks a roll may give.
  static constexpr int kRes3 = 65;   // a roll of 2
  static constexpr int kRes1 = 226;  // rolls 101 to 400
  static constexpr int kRes2 = 227;  // rolls 401 to 800
  // The item of a face block that has none, and of every coloured block.
  static constexpr int kColorItem = 18;

  // The resource block of one roll; 0 (no resource) for the other rolls.
  static int ResourceOfRoll(int r);
  // Old block numbering to the current one; ids the table does not name stay.
  static int ConvertOldblock(int nBlock);
  // The box's cells (ends excluded) into kObject, emptied first and made nWidth wide: cell
  // (sx + k, y, z) goes to (k, y - sy, z - sz) with its block's item (kColorItem for none), or
  // kColorItem carrying the colour number of a colour item. Cells that land at nWidth or beyond
  // on any axis are skipped. The number of cells written.
  static int CopyAirBlock(const ZRFaceMap& kMap, const MapEdit::SELECTBOX& box, ZRBuildObject& kObject, int nWidth);
};
