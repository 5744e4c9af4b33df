#pragma once
// ZRMapFile: one planet-face map file "MapData/Map_{0}" opened and checked, and its writer.
// The file is a document (the zlib block of the BSON of one object) with the members
// "Worldsize", "Amp", "posx", "posy", "posz", "Yaw", "ObjectDir", "Blockdata", "Lightdata" and
// "Turret". Open checks every member against the face width before anything is used, so a
// face never loads part of a bad file; Save writes the same form back. Plain value; whoever
// opened it owns it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"

// One prop of a face: a template object placed under the face's "ObjectDir".
struct MAPOBJECT {
  std::string name;
  engine::Vec3 pos;
  engine::Vec3 rot;  // local Euler angles, degrees
  engine::Vec3 scale = engine::Vec3::one();
};

// One turret of a face, as the map file's turret section stores it. The turret manager takes
// the face's list of these when the face is selected.
struct TURRETINFO {
  std::string m_szname;
  std::int32_t m_nNumber = 0;
  std::int32_t nLevel = 0;
  std::int32_t m_AIType = 0;
  engine::Vec3 m_vPos;
};

class ZRMapFile {
 public:
  static constexpr int HEIGHT = 64;
  // Widest face a file may declare; 256 is what the game ships, 1024 the face map's default.
  static constexpr int kMaxWorldsize = 1024;

  std::int32_t Worldsize = 0;
  float Amp = 0.0f;
  engine::Vec3 StartPos;  // "posx", "posy", "posz"
  float Yaw = 0.0f;
  std::vector<MAPOBJECT> ObjectDir;
  engine::Bytes Blockdata;  // W·W·64 block ids, cell y + 64·(z + W·x)
  engine::Bytes Lightdata;  // W·W·64 shading bytes, same order
  // Every record of the turret section as stored (empty names included); nothing when the
  // file has no "Turret" member.
  std::optional<std::vector<TURRETINFO>> Turret;

  // W·W·64 for a width W.
  static std::size_t CellCount(int nWidth);

  // The file checked whole: it must inflate and decode to an object whose "Worldsize" is
  // 1..kMaxWorldsize, whose "Blockdata" and "Lightdata" are byte arrays of exactly W·W·64
  // bytes, whose "ObjectDir" (when present) is an array of objects and whose "Turret" (when
  // present) is a byte array holding a whole turret section. Otherwise nothing, with the reason
  // in error.
  static std::optional<ZRMapFile> Open(engine::ByteView asset, std::string& error);

  // The file's bytes. Open(Save()) gives this file back, and Save of that gives the same
  // bytes. Nothing, with the reason in error, when the arrays do not fit the width.
  std::optional<engine::Bytes> Save(std::string& error) const;

  // The turret section: Int32 n, then n records of String name, Int32 number, level, AI type,
  // Float x, y, z, all little-endian. Nothing (reason in error) for a cut-off or malformed one.
  static std::optional<std::vector<TURRETINFO>> ReadTurrets(engine::ByteView section, std::string& error);
  static engine::Bytes WriteTurrets(const std::vector<TURRETINFO>& list);
};
