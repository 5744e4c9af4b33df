/*
 * Turns a ship's cells, mounts, information point and meshes into a JSON document and back,
 * working on plain values alone. Make combines the block bytes from MakeBlock with the entries
 * built by TransJson. Read goes the other way and stops at the first failed check with a reason:
 * the width comes first, since the expected block size follows from it, then height, cells and, on
 * request, the parts. ReadTrans serves both lists, putting each name through IsPlainName and each
 * pose through Finite. Written documents are 32 wide with 4-byte cells, while Read also takes
 * other widths and 3-byte cells.
 */
#include "world/object/ZRShipDocument.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/text.hpp"
#include "foundation/storage/ZRDataError.hpp"

using engine::Json;
using engine::Vec3;

namespace {

Json TransJson(const char* nameKey, const ZRShipDocument::TRANSDATA& t) {
  return Json{{nameKey, t.m_szName},  {"PosX", t.m_vPos.x},     {"PosY", t.m_vPos.y},     {"PosZ", t.m_vPos.z},
              {"RotX", t.m_vRot.x},   {"RotY", t.m_vRot.y},     {"RotZ", t.m_vRot.z},     {"ScaleX", t.m_vScale.x},
              {"ScaleY", t.m_vScale.y}, {"ScaleZ", t.m_vScale.z}};
}

// A name from the document as a log line may show it: at most 64 bytes, valid UTF-8, NUL spelt out.
std::string Shown(const std::string& name) {
  std::string out;
  // The cut counts bytes and may split a character; the trip through UTF-16 makes the rest valid
  // UTF-8 again. Cutting first also keeps a huge name from being converted whole.
  for (char c : engine::text::utf16ToUtf8(engine::text::utf8ToUtf16(name.substr(0, 64)))) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  // Judged by the original size, so a name of 64 bytes gets no dots even when a spelt-out NUL made
  // the output longer.
  return name.size() > 64 ? out + "..." : out;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 ReadVec3(const Json& token, const char* kx, const char* ky, const char* kz) {
  return {ZRJSon::GetFloat(&token, kx), ZRJSon::GetFloat(&token, ky), ZRJSon::GetFloat(&token, kz)};
}

// The entries of a mount or mesh list; false, with the reason, for a malformed list.
bool ReadTrans(const Json& list, const char* listName, const char* nameKey, std::vector<ZRShipDocument::TRANSDATA>& out,
               std::string& szError) {
  if (!list.is_array()) {
    szError = std::string("\"") + listName + "\" is not a list";
    return false;
  }
  // Tested ahead of reserve, so a document cannot ask for room beyond MAXTRANS entries.
  if (list.size() > ZRShipDocument::MAXTRANS) {
    szError = engine::text::format("\"{0}\" holds {1} entries, more than the {2} a ship may place",
                                   {listName, list.size(), ZRShipDocument::MAXTRANS});
    return false;
  }
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    if (!e.is_object()) {
      szError = engine::text::format("\"{0}\" entry {1} is not an object", {listName, i});
      return false;
    }
    ZRShipDocument::TRANSDATA t;
    t.m_szName = ZRJSon::GetString(&e, nameKey);
    if (!ZRShipDocument::IsPlainName(t.m_szName)) {
      szError = engine::text::format("\"{0}\" entry {1} names \"{2}\", which is no plain template name",
                                     {listName, i, Shown(t.m_szName)});
      return false;
    }
    t.m_vPos = ReadVec3(e, "PosX", "PosY", "PosZ");
    t.m_vRot = ReadVec3(e, "RotX", "RotY", "RotZ");
    t.m_vScale = ReadVec3(e, "ScaleX", "ScaleY", "ScaleZ");
    if (!Finite(t.m_vPos) || !Finite(t.m_vRot) || !Finite(t.m_vScale)) {
      szError = engine::text::format("\"{0}\" entry {1} has a pose that is not a finite number", {listName, i});
      return false;
    }
    // Entries stored before a later one fails stay in the list; Read then drops its whole DATA, so
    // no caller of Read sees half a list.
    out.push_back(std::move(t));
  }
  return true;
}

}  // namespace

bool ZRShipDocument::IsPlainName(std::string_view szName) {
  // The explicit length 3 brings the NUL into the set; a view built from the bare literal would
  // end before it.
  if (szName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  // Matches two dots anywhere, so "a..b" is refused as well, while "a.b" passes.
  if (szName.find("..") != std::string_view::npos) return false;
  return engine::text::firstInvalidUtf8(szName) == std::string_view::npos;
}

engine::Bytes ZRShipDocument::MakeBlock(const std::map<int, BlockData>& kData, int nWidth) {
  engine::Bytes block(BLOCKBYTES, 0);
  // The divisions below need a positive width; otherwise the answer is the zeroed block, which
  // reads as no cells.
  if (nWidth <= 0) return block;
  // Example for width 64: key 69844 is cell (20, 3, 17). The crop moves it to (4, 3, 1), and its
  // bytes start at 4 * (1 + 32 * 4 + 1024 * 3) = 12804.
  const int crop = nWidth == 64 ? 16 : 0;
  for (const auto& [key, cell] : kData) {
    if (cell.nBlock == 0 || key < 0) continue;
    const int x = key % nWidth - crop;
    const int y = (key / nWidth) % nWidth;
    const int z = key / (nWidth * nWidth) - crop;
    if (x < 0 || y < 0 || z < 0 || x >= WIDTH || y >= WIDTH || z >= WIDTH) continue;
    const std::size_t at = 4 * static_cast<std::size_t>(z + WIDTH * x + WIDTH * WIDTH * y);
    // The item's two bytes are not neighbours, the shape sits between them: item 300 is stored as
    // 44 here and 1 at offset 2.
    block[at] = static_cast<std::uint8_t>(cell.nBlock & 0xFF);
    block[at + 1] = cell.nShape;
    block[at + 2] = static_cast<std::uint8_t>(cell.nBlock >> 8);
    block[at + 3] = cell.nColor;
  }
  return block;
}

ZRJSon ZRShipDocument::Make(const std::map<int, BlockData>& kData, int nWidth, float fHeightDelta,
                            const std::vector<TRANSDATA>& kMounts, const std::optional<Vec3>& vInfo,
                            const std::vector<TRANSDATA>& kMeshes) {
  ZRJSon doc;
  // The written width is WIDTH whatever nWidth is, because MakeBlock has already brought the cells
  // to that size.
  doc.Add("SELLWIDTH", Json(WIDTH));
  // Must stay 1 as long as MakeBlock writes 4-byte cells, since Read picks the cell size from this
  // member.
  doc.Add("Colorversion", Json(1));
  doc.Add("block", MakeBlock(kData, nWidth));
  Json mounts = Json::array();
  for (const TRANSDATA& t : kMounts) mounts.push_back(TransJson("ID", t));
  doc.Add("ObjectArray", std::move(mounts));
  doc.Add("HeightDelta", Json(static_cast<double>(fHeightDelta)));
  if (vInfo) doc.Add("Info", Json{{"x", vInfo->x}, {"y", vInfo->y}, {"z", vInfo->z}});
  Json meshes = Json::array();
  for (const TRANSDATA& t : kMeshes) meshes.push_back(TransJson("Name", t));
  doc.Add("MeshArray", std::move(meshes));
  return doc;
}

std::optional<ZRShipDocument::DATA> ZRShipDocument::Read(const ZRJSon& doc, int nFixedWidth, bool bParts,
                                                         std::string& szError) {
  DATA data;
  int w = nFixedWidth;
  if (w == 0) {
    w = doc.GetInt("SELLWIDTH");
    if (w == 0) w = WIDTH;
  }
  // A fixed width passes this test too. The upper bound keeps the products below small: 64^3 cells
  // of 4 bytes are 1,048,576 bytes.
  if (w < 1 || w > MAXWIDTH) {
    szError = engine::text::format("\"SELLWIDTH\" {0} is outside 1..{1}", {w, MAXWIDTH});
    return std::nullopt;
  }
  data.m_nWidth = w;

  data.m_fHeightDelta = doc.GetFloat("HeightDelta");
  if (!std::isfinite(data.m_fHeightDelta)) {
    szError = "\"HeightDelta\" is not a finite number";
    return std::nullopt;
  }

  const std::size_t cellBytes = doc.GetInt("Colorversion") == 1 ? 4 : 3;
  std::optional<engine::Bytes> block;
  try {
    block = doc.GetBytes("block");
  } catch (const ZRDataError& e) {
    szError = e.what();
    return std::nullopt;
  }
  const std::size_t cells = static_cast<std::size_t>(w) * w * w;
  // The exact size is what keeps the unchecked indexing below in range: at width 32 with 4-byte
  // cells the last byte read is 131071 of 131072.
  if (!block || block->size() != cells * cellBytes) {
    szError = engine::text::format("\"block\" holds {0} bytes where {1} cells of {2} bytes need {3}",
                                   {block ? block->size() : 0, cells, cellBytes, cells * cellBytes});
    return std::nullopt;
  }
  // The document's order: index z + W * x + W^2 * y. The walk visits keys in rising order, so
  // each cell goes in at the end of the map.
  const engine::Bytes& b = *block;
  for (int z = 0; z < w; ++z) {
    for (int y = 0; y < w; ++y) {
      for (int x = 0; x < w; ++x) {
        // Document index and map key order the axes differently: at width 32, cell (1, 2, 3) is
        // read from index 2083 and stored under key 3137.
        const std::size_t at = cellBytes * static_cast<std::size_t>(z + w * x + w * w * y);
        const int item = b[at] + 256 * b[at + 2];
        if (item == 0) continue;
        data.m_kCells.emplace_hint(
            data.m_kCells.end(), x + w * (y + w * z),
            BlockData{static_cast<std::uint16_t>(item), b[at + 1], cellBytes == 4 ? b[at + 3] : std::uint8_t{0}});
      }
    }
  }
  if (!bParts) return data;

  if (const Json* info = doc.GetJson("Info")) {
    data.m_vInfo = ReadVec3(*info, "x", "y", "z");
    if (!Finite(data.m_vInfo)) {
      szError = "\"Info\" is not a finite point";
      return std::nullopt;
    }
  }
  if (const Json* mounts = doc.GetJson("ObjectArray")) {
    // Set before the list is read, so an empty "ObjectArray" can be told from a missing one.
    data.m_bObjectArray = true;
    if (!ReadTrans(*mounts, "ObjectArray", "ID", data.m_kMounts, szError)) return std::nullopt;
  }
  if (const Json* meshes = doc.GetJson("MeshArray")) {
    if (!ReadTrans(*meshes, "MeshArray", "Name", data.m_kMeshes, szError)) return std::nullopt;
  }
  return data;
}
