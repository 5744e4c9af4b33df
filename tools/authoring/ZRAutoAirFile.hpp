#pragma once
// ZRAutoAirFile: a build order, the cells of a ship in the order the author placed them, each
// with its item and shape; the first step recorded for a cell wins. It is stored as the
// auto-build file "Autofile" and read back from the resource "Gamedata/Autofile" (compressed) or
// from the data-pack entry "Autofile" (the plain stream). The position finders pick a cell of the
// player's ship (ZRHero::Instance(), read 32 wide) for a new block; each returns (0, 0, 0) when
// it finds none. A plain object owned by whoever records or replays; main thread only.
//
// The stream, little-endian: Int32 count, then per step Int32 x, y, z, item, shape.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

class ZRFile;

class ZRAutoAirFile {
 public:
  // The ship width the finders assume.
  static constexpr int SELLWIDTH = 32;

  struct SHIPDATA {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t nItemNumber = 0;
    std::int32_t nShape = 0;

    bool operator==(const SHIPDATA&) const = default;
  };

  // No two steps share a cell.
  std::vector<SHIPDATA> m_kOrder;

  ZRAutoAirFile() = default;

  // Empties the order.
  void Create();
  // Appends a step unless the cell is already listed.
  void AddData(int x, int y, int z, int nItem, int nShape);
  bool ExistsFile(int x, int y, int z) const;

  // Writes the compressed stream to FilePath(), where Load finds it.
  void Save();
  // The order read from the resource "Gamedata/Autofile"; empty when it is missing or refused.
  void Load();
  // The same from the data-pack entry "Autofile".
  void LoadOld();
  // "{data}/Resources/Gamedata/Autofile.bytes"; empty when the app has no data folder.
  static std::filesystem::path FilePath();

  // Where a block of item nItem goes, by the item's type: "engine", "Buster" and "weapon" by
  // their own finders, "shipblock" at step num of the order (none when num is outside it), any
  // other type anywhere next to the ship.
  engine::Vec3Int GetBlock(int num, int nItem) const;

  // Finders over the player's ship; occupied means an item above 0.
  // Inside 1..31 on every axis, empty, not under a weapon's front (z - 1) nor before a booster
  // (z + 1), and next to an occupied cell.
  bool CheckPos(int x, int y, int z) const;
  // Some cell of the column (x, y, 0..31) is occupied / holds a "weapon" / holds a "Buster".
  bool IsBlockZ(int x, int y) const;
  bool IsWeaponZ(int x, int y) const;
  bool IsBusterZ(int x, int y) const;
  // 1 + the highest occupied z of the column; 1 when it is empty.
  int GetMaxZ(int x, int y) const;
  // The lowest occupied z in 0..15, minus 1; 0 when none of them is occupied.
  int GetMinZ(int x, int y) const;
  // The lowest occupied y of the column (x, 0..31, z), minus 1; 0 when it is empty.
  int GetMinY(int x, int z) const;
  // The nearest empty cell, the centre excluded, that CheckPos accepts.
  engine::Vec3Int FindBlockEmpty(int x, int y, int z) const;
  // The cell itself when it is empty and CheckPos accepts it, else FindBlockEmpty.
  engine::Vec3Int GetCollectBlockPos(int x, int y, int z) const;
  // The nearest occupied cell, the centre included.
  engine::Vec3Int GetNearBlock(int x, int y, int z) const;
  // The cell nearest to (15, 6, 15) that CheckPos accepts.
  engine::Vec3Int GetEmptyPos() const;
  // The first column (x outer, y inner) with blocks and no booster whose GetMinZ cell is
  // accepted.
  engine::Vec3Int GetEmptyBusterPos() const;
  // Below the booster steps of the order, in order; else GetEmptyBusterPos.
  engine::Vec3Int GetCollectBusterPos() const;
  // On or at the weapon steps of the order; then on the columns up to two rows before and three
  // after them.
  engine::Vec3Int GetCollectWeaponPos() const;
  // Under the step at a random index 1..19.
  engine::Vec3Int GetCollectEnginePos() const;

  // The order from a stream (source names it in log lines), replacing the old one; a count
  // the stream cannot hold is refused with a log line and the order kept.
  bool Read(ZRFile& file, const std::string& source);
  // The stream Save compresses.
  ZRFile Write() const;

 private:
  // The item of a ship cell (0 when empty or without a ship) and the table type of an item.
  static int Cell(int x, int y, int z);
  static std::string ItemType(int nItem);
  // Some cell of the column (x, y, 0..31) holds an item of the type.
  static bool HasTypeZ(int x, int y, const std::string& szType);
};
