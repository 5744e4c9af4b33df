#pragma once
// MapEdit: the cell edits of the map authoring tools over one face map: the edit primitive with
// its height window and undo records, box fills and replacements, the checkerboard, lines, the
// surface fills that spread from a cell, the underground re-roll and fill, and tree planting.
// A plain object over a face it does not own: the authoring scene's MakeMapTool holds one for
// its tool face map, and a content recipe can hold one over any face. The face must outlive
// the edits made through it. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

class ZRFaceMap;

class MapEdit {
 public:
  // A cell and the block it held before an edit.
  struct UNDODATA {
    int x = 0;
    int y = 0;
    int z = 0;
    int nBlock = 0;
  };
  // A box of cells, start and end; each operation says whether the end is included.
  struct SELECTBOX {
    int sx = 0, sy = 0, sz = 0;
    int ex = 0, ey = 0, ez = 0;
  };
  // What an underground roll draws from: the roll's upper bound and the pattern's stone block.
  struct UNDERGROUND {
    int nRandomTest = 20000;
    int nStone = 0;
  };

  // Closed undo groups kept; the oldest goes first.
  static constexpr std::size_t kUndoGroups = 32;
  // A surface fill stops once it has visited more cells than this.
  static constexpr std::size_t kFillLimit = 3000;
  // The block an underground fill writes where its roll gives no block.
  static constexpr int kUnderFullBlank = 218;

  explicit MapEdit(ZRFaceMap* kMap = nullptr) : m_kMap(kMap) {}

  // --- The edit primitive and undo --------------------------------------------------------------

  // Ignored at or below m_nDelDownHeight and at or above m_nDelUpHeight (each when >= 0);
  // otherwise records the cell's block in the open undo group and writes it through the
  // face's UpdateBlock (shading and the chunk's rebuild queue).
  void SetBlock(int x, int y, int z, int nBlock);
  // As SetBlock, with the blocks 65, 55, 78 and 79 written as 227.
  void SetBuildBlock(int x, int y, int z, int nBlock);
  // Opens a group when none is open.
  void BeginUndo();
  // The cell's present block into the open group; a cell off the face holds nothing to restore.
  void AddUndo(int x, int y, int z);
  // Closes the open group into m_kUndo; an empty one is dropped unless bKeepEmpty (a command
  // that ran stays one group even when it left no record, so one replay takes back one command).
  void EndUndo(bool bKeepEmpty = false);
  // Restores the last closed group, latest record first (so a cell edited twice gets back the
  // block it had before the first edit), without the window and without new records; then
  // drops the group. False when no group is kept.
  bool UndoPlay();
  bool IsUndoOpen() const { return m_kUndoList.has_value(); }

  // --- Box fills and replacements (ends included; z outer, y, x inner; then MakeMesh) ------------

  void FillBlock(const SELECTBOX& box, int nblock);
  // Cells holding n1 become n2.
  void ChangeMapBlock(const SELECTBOX& box, int n1, int n2);
  // Every non-empty cell becomes n2.
  void ChangeAllMapBlock(const SELECTBOX& box, int n2);
  // The top non-empty cell of each column above box.sy becomes n1.
  void UpChangeMapBlock(const SELECTBOX& box, int n1);
  // Tiles of gridx by gridz over x0 <= x < x1, z0 <= z < z1 (box.sx..ex, box.sz..ez), the
  // non-empty cells of y0 <= y < y1 taking nblock1 and nblock2 in turn, one extra turn per row.
  // Tiles are full-sized, so the last may reach past the end. A grid below 1 changes nothing
  // and answers false.
  bool Full1(const SELECTBOX& box, int gridx, int gridz, int nblock1, int nblock2);
  // The non-empty cells of the half-open box become nblock.
  void FullBlock(int sx, int sy, int sz, int ex, int ey, int ez, int nblock);

  // --- Lines (no mesh rebuild; the touched chunks are queued) -------------------------------------

  // A cell every 0.5 along v1 to v2, v2 excluded; a cell met twice is written twice.
  void Line(const engine::Vec3& v1, const engine::Vec3& v2, int nBlock);
  // The same points, each widened to a box of radii (rx, ry, rz); nothing for a line of length 0.
  void LineEX(const engine::Vec3& v1, const engine::Vec3& v2, int nRadiusX, int nRadiusY, int nRadiusZ, int nBlock);

  // --- Surface fills (no mesh rebuild) ------------------------------------------------------------

  // Forgets the cells the last fill visited; a click starts here.
  void ClearFill() { m_kFillData.clear(); }
  // From a cell, depth first over the eight neighbours in its plane that are solid and open on
  // the plane's free side: the top in XZ, both z sides in XY, both x sides in ZY. Each solid
  // visited cell takes nBlock. At most kFillLimit + 1 cells are visited between two ClearFill.
  void FillBlockXZ(int sx, int sy, int sz, int nBlock);
  void FillBlockXY(int sx, int sy, int sz, int nBlock);
  void FillBlockZY(int sx, int sy, int sz, int nBlock);
  std::size_t FillCount() const { return m_kFillData.size(); }

  // --- The underground (ends included; columns z outer, x inner; then MakeMesh) ------------------

  // The y of the column's highest block above box.sy scanning down from box.ey; none when it
  // has none.
  std::optional<int> TopOf(const SELECTBOX& box, int x, int z) const;
  // Below each column's top, from two cells under it down to above box.sy, each solid cell is
  // rolled again (a mine roll); a roll of no block leaves it. No window, no undo record.
  void UpdateUnderResBlock(const SELECTBOX& box, const UNDERGROUND& kRoll);
  // Each column with a block is written from its top down to above box.sy, empty cells too:
  // with nBlock, or with mine rolls when nBlock is 0 (kUnderFullBlank for a roll of no block).
  // No window, no undo record.
  void UpdateUnderFullBlock(const SELECTBOX& box, int nBlock, const UNDERGROUND& kRoll);
  // An underground block from the shared generator: 65 for a roll of 2, 226 for 11 to 500, else
  // the stone; rolls from 1 up to nRandomTest (a tenth of it in a mine), the end excluded.
  static int GetUnderGroundBlock(const UNDERGROUND& kRoll, bool bMine);
  // The same roll from a generator of the caller's own (a worker thread's).
  static int GetUnderGroundBlock(const UNDERGROUND& kRoll, bool bMine, engine::SubtractiveRandom& kRandom);

  // --- Trees (no mesh rebuild) ---------------------------------------------------------------------

  // Over sx <= x < ex, sz <= z < ez (z outer): a column whose top (the face's height map) holds
  // nOnBlock plants a tree at its top cell when the engine's generator draws 0 from
  // [0, nTreeRate).
  void MakeTree(int sx, int sz, int ex, int ez, int nOnBlock, int nTreeRate,
                const std::function<void(int x, int y, int z)>& kPlant);

  // --- Operations the scene offers but nothing calls -------------------------------------------------

  // Erases a square of side 2r - 1 across the face the normal points out of, around vPos.
  void ShaveBlock(const engine::Vec3& vPos, const engine::Vec3& vNormal, int nRadius);
  // The block at vPos poured into the empty cells of the columns around it, (r - 1) / 2 + 1
  // cells down from vPos.y.
  void FullBlock(const engine::Vec3& vPos, int nRadius);
  // Each record written moved by vPos (truncated).
  void PasteBlock(const engine::Vec3& vPos, const std::vector<UNDODATA>& kCopyList);

  // --- Fields ----------------------------------------------------------------------------------------

  ZRFaceMap* m_kMap = nullptr;
  int m_nDelDownHeight = -1;  // -1: no limit
  int m_nDelUpHeight = -1;    // -1: no limit
  // Closed groups, oldest first, at most kUndoGroups.
  std::deque<std::vector<UNDODATA>> m_kUndo;
  // The open group, when one is.
  std::optional<std::vector<UNDODATA>> m_kUndoList;

 private:
  enum class Plane { XZ, XY, ZY };
  void FillPlane(Plane plane, int sx, int sy, int sz, int nBlock);
  void MakeMesh();
  int Block(int x, int y, int z) const;
  // Cells a surface fill visited.
  std::set<std::array<int, 3>> m_kFillData;
};
