#pragma once
// ZRShipDocument: the ship document in plain values. The one writer's encoding (Make: a 32-wide
// cell block, the mounts, the information point and the decoration meshes, in the members'
// order) and the readers' checks (Read: everything a reader takes from a document, checked as
// outside input before the object is touched). The build objects gather the scene parts and
// place what Read answers; the content tool writes the sample ships through Make. Plain
// functions over values; nothing is kept.
//
// Members: "SELLWIDTH" (int, W), "Colorversion" (1: 4-byte cells, else 3-byte cells), "block"
// (W^3 cells, cell (x, y, z) at index z + W * x + W^2 * y: item bits 0-7, shape, item bits 8-15
// and, for 4-byte cells, colour), "ObjectArray" (turret mounts), "HeightDelta" (how far the
// object is lowered), "Info" ({"x", "y", "z"}, only when the object has an information panel),
// "MeshArray" (decoration meshes). A mount is {"ID", "PosX", "PosY", "PosZ", "RotX", "RotY",
// "RotZ", "ScaleX", "ScaleY", "ScaleZ"}, a mesh the same with "Name" for "ID".

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/storage/ZRJSon.hpp"

class ZRShipDocument {
 public:
  using BlockData = ZRStruct::BlockData;

  // Width of every written document, and the widest a ship reader takes.
  static constexpr int WIDTH = 32;
  static constexpr int MAXWIDTH = 64;
  // Bytes of the written cell block: 32^3 cells of 4 bytes.
  static constexpr std::size_t BLOCKBYTES = std::size_t{WIDTH} * WIDTH * WIDTH * 4;
  // Most mounts or meshes a document may place; each one is a template instance, and a ship
  // has room for at most one per hull cell anyway.
  static constexpr std::size_t MAXTRANS = 1024;

  // A mount or a decoration mesh: the template's name and the local pose of its instance.
  struct TRANSDATA {
    std::string m_szName;
    engine::Vec3 m_vPos;
    engine::Vec3 m_vRot;  // Euler degrees
    engine::Vec3 m_vScale = engine::Vec3::one();
  };

  // What a reader takes from a document, checked.
  struct DATA {
    int m_nWidth = WIDTH;
    float m_fHeightDelta = 0.0f;
    // Cell key x + W * (y + W * z) -> cell; only cells whose item is not 0.
    std::map<int, BlockData> m_kCells;
    engine::Vec3 m_vInfo;
    bool m_bObjectArray = false;  // the document has an "ObjectArray"
    std::vector<TRANSDATA> m_kMounts;
    std::vector<TRANSDATA> m_kMeshes;
  };

  // The 131,072-byte cell block of a block map of width nWidth (keys x + W * (y + W * z)). A
  // 64-wide map keeps its middle 32 columns in x and z (x and z from 16) and its lowest 32
  // layers; cells outside the crop, and cells of item 0, are not written.
  static engine::Bytes MakeBlock(const std::map<int, BlockData>& kData, int nWidth);
  // The whole document, members in the writer's order; "Info" only when vInfo is given.
  static ZRJSon Make(const std::map<int, BlockData>& kData, int nWidth, float fHeightDelta,
                     const std::vector<TRANSDATA>& kMounts, const std::optional<engine::Vec3>& vInfo,
                     const std::vector<TRANSDATA>& kMeshes);

  // Reads doc as a reader does: with nFixedWidth 0 the document's width ("SELLWIDTH", 0 or
  // missing meaning 32, else 1..64), otherwise that width whatever the document says; with
  // bParts also "Info", "ObjectArray" and "MeshArray". Nothing, with the reason in szError, for
  // a width out of range, a "block" that is missing, not bytes or not exactly W^3 cells long, a
  // height, pose or information value that is not a finite number, a mount or mesh list that is
  // not a list of objects or longer than MAXTRANS, and a name that is not UTF-8 or could reach
  // outside its template folder ("/", "\", "..", NUL). An empty name names no template.
  static std::optional<DATA> Read(const ZRJSon& doc, int nFixedWidth, bool bParts, std::string& szError);

  // A template name a document may pick: UTF-8 without "/", "\", ".." or NUL.
  static bool IsPlainName(std::string_view szName);
};
