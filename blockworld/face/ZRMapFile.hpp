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
  // A face is meshed in chunk groups of 128 x 128 columns, so its width is a whole number of
  // groups: 128, 256 (what the game ships), ... up to 1024 (the face map's default, 8 x 8
  // groups). A narrower face or one with a part group would load but never finish meshing.
  static constexpr int kGroupWidth = 128;
  static constexpr int kMaxWorldsize = 1024;
  // What a document may hold beyond its two cell arrays: the other members, the props and the
  // turret section. With it a 256-wide map may inflate to 16 MiB, a 1024-wide one to 136 MiB.
  static constexpr std::size_t kMaxExtraBytes = std::size_t{8} << 20;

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
  // A width a face can mesh: a multiple of kGroupWidth from kGroupWidth to kMaxWorldsize.
  static bool IsWidth(int nWidth);
  // The most bytes the document of a map of width W may take: its two cell arrays and
  // kMaxExtraBytes. Reading a file inflates no more than this.
  static std::size_t MaxDocumentBytes(int nWidth);

  // The file checked whole: it must inflate and decode to an object whose "Worldsize" is a
  // width IsWidth accepts, whose "Blockdata" and "Lightdata" are byte arrays of exactly W·W·64
  // bytes, whose "ObjectDir" (when present) is an array of objects and whose "Turret" (when
  // present) is a byte array holding a whole turret section. Otherwise nothing, with the reason
  // in error. The head of the document is read first: a width declared there that no face can
  // mesh, or a document longer than that width allows, is refused before the rest inflates,
  // and the rest inflates to MaxDocumentBytes(W) at most. Bytes after the document are ignored.
  static std::optional<ZRMapFile> Open(engine::ByteView asset, std::string& error);

  // The file's bytes. Open(Save()) gives this file back, and Save of that gives the same
  // bytes. Nothing, with the reason in error, for what Open would refuse: a width IsWidth does
  // not accept, arrays that do not fit the width, or a document past MaxDocumentBytes(W).
  std::optional<engine::Bytes> Save(std::string& error) const;

  // The turret section: Int32 n, then n records of String name, Int32 number, level, AI type,
  // Float x, y, z, all little-endian. Nothing (reason in error) for a cut-off or malformed one.
  static std::optional<std::vector<TURRETINFO>> ReadTurrets(engine::ByteView section, std::string& error);
  static engine::Bytes WriteTurrets(const std::vector<TURRETINFO>& list);
};
