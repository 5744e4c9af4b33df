/*
 * Voxelises a textured model into a byte grid, shows the grid as box objects and writes it out as
 * a building document. Maker drives the run: it resets the grid, MakeBlock casts rays from six
 * sides into m_kData, and MakeBox turns the records into grid cells. The document and the boxes
 * are then both made from the grid, so it has to be filled first. Colours become blocks in two
 * steps, from the nearest table colour to the texture at that index, and from its name to a block
 * number.
 */
#include "tools/voxel/BlockMaker.hpp"

#include <cstddef>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/voxel/VoxelModel.hpp"

namespace {

constexpr int kLayer = 14;

int Trunc(float f) { return engine::math::truncToInt(f); }

// The block's member name, or its decimal number when no member has the value.
std::string BlockName(int nBlock) {
  // The fallback to digits gives a value without a member a usable name too, so a texture named
  // after such a number can still be matched.
  const std::string_view name = ZREnum::ToName(static_cast<ZREnum::OLDBLOC>(nBlock));
  return name.empty() ? std::to_string(nBlock) : std::string(name);
}

}  // namespace

// Reserves one byte per cell for a full 256-cube, 16,777,216 bytes, whatever m_nWidth is set to
// later.
BlockMaker::BlockMaker() : BLOCKDATA(std::size_t{256} * 256 * 256, 0) {}

// The texture check comes before anything is cleared, so a refused run leaves the previous result
// as it was.
void BlockMaker::Maker() {
  if (!m_kTexture) {
    engine::log::warn("BlockMaker: no model texture to read colours from; nothing is made");
    return;
  }
  m_vColorArray.clear();
  for (const engine::Color& c : m_kColorArray) m_vColorArray.emplace_back(c.r, c.g, c.b);
  // SetData touches just the cells that were hit, so blocks of an earlier run would otherwise
  // remain.
  std::fill(BLOCKDATA.begin(), BLOCKDATA.end(), std::uint8_t{0});
  if (engine::SceneObject* old = m_gDir.get()) engine::destroy(old);
  m_gDir = nullptr;
  // Without a root there is no folder and no boxes are shown, but the grid and the document are
  // still made.
  if (engine::SceneObject* root = m_gRoot.get()) {
    m_gDir = engine::SceneObject::create("dir", root);
    m_gDir->transform().setLocalPosition({0, 0, 0});
  }
  MakeBlock();
  MakeBox();
}

// Cells outside the grid are dropped silently. Only the low byte is kept, so 260 would be stored
// as 4.
void BlockMaker::SetData(int x, int y, int z, int nBlock) {
  if (!InGrid(x, y, z)) return;
  BLOCKDATA[Index(x, y, z)] = static_cast<std::uint8_t>(nBlock & 0xFF);
}

// Reads outside the width give 0, the same as an empty cell.
int BlockMaker::GetData(int x, int y, int z) const {
  if (x < 0 || y < 0 || z < 0 || x >= m_nWidth || y >= m_nWidth || z >= m_nWidth) return 0;
  return BLOCKDATA[Index(x, y, z)];
}

// Start points lie on the sides of the cube from 0 to m_nWidth, and the pair (i, j) runs over the
// other two axes.
engine::Vec3 BlockMaker::GetVect(int nFace, int i, int j) const {
  const float fi = static_cast<float>(i);
  const float fj = static_cast<float>(j);
  const float w = static_cast<float>(m_nWidth);
  switch (nFace) {
    case 0:
      return {fi, fj, 0.0f};
    case 1:
      return {fi, fj, w};
    case 2:
      return {w, fi, fj};
    case 3:
      return {0.0f, fi, fj};
    case 4:
      return {fi, w, fj};
    case 5:
      return {fi, 0.0f, fj};
    default:
      return {};
  }
}

bool BlockMaker::Raycast(int nFace, const engine::Vec3& vStart, engine::Color& kColor, engine::Vec3& vHit) {
  if (nFace < 0 || nFace > 5) return false;
  m_temp.push_back(vStart);
  engine::physics::RayHit hit;
  if (!VoxelModel::Cast(vStart, m_vFaceArray[nFace], kLayer, hit)) return false;
  kColor = GetTexture(hit.uv);
  vHit = hit.point;
  return true;
}

engine::Color BlockMaker::GetTexture(const engine::Vec2& uv) const { return VoxelModel::Texel(m_kTexture.get(), uv); }

void BlockMaker::MakeFaceBlock(int nFace) {
  if (nFace < 0 || nFace > 5) return;
  const engine::Vec3 dir = m_vFaceArray[nFace];
  for (int i = 0; i < m_nWidth; ++i) {
    for (int j = 0; j < m_nWidth; ++j) {
      engine::Color kColor = engine::Color::clear();
      engine::Vec3 vHit;
      if (!Raycast(nFace, GetVect(nFace, i, j), kColor, vHit)) continue;
      engine::Vec3 s = vHit;
      // One record per hit; vHit is written only on a hit, so the loop ends at the first miss
      // without adding a record.
      while (true) {
        m_kData.push_back({vHit, kColor});
        s = s + dir;
        if (!Raycast(nFace, s, kColor, vHit)) break;
      }
    }
  }
}

void BlockMaker::MakeBlock() {
  m_kData.clear();
  if (engine::SceneObject* target = m_gTarget.get()) VoxelModel::MakeHittable(*target, kLayer);
  for (int nFace = 0; nFace < 6; ++nFace) MakeFaceBlock(nFace);
}

// Finds the nearest table colour by straight distance in RGB. For (0.9, 0.1, 0), red at (1, 0, 0)
// is 0.14 away and mid grey 0.75, so red's index wins. On a tie the earlier entry stays.
int BlockMaker::GetBlock(const engine::Color& kColor) const {
  const engine::Vec3 rgb(kColor.r, kColor.g, kColor.b);
  float best = 1000.0f;
  int index = 0;
  for (std::size_t n = 0; n < m_vColorArray.size(); ++n) {
    // Pure black entries are skipped, so they can't be chosen by distance. If no entry is left,
    // index 0 is used.
    if (m_vColorArray[n] == engine::Vec3::zero()) continue;
    const float d = (m_vColorArray[n] - rgb).magnitude();
    if (d < best) {
      best = d;
      index = static_cast<int>(n);
    }
  }
  return ConvertToBlock(index);
}

// Looks for the block whose name equals the texture's, ignoring ASCII case, among the values 0 to
// 254. A bad index, a missing texture or an unknown name gives 0, which counts as empty.
int BlockMaker::ConvertToBlock(int n) const {
  if (n < 0 || n >= static_cast<int>(m_kTexArry.size()) || !m_kTexArry[static_cast<std::size_t>(n)]) return 0;
  const std::string name = engine::text::toUpperAscii(m_kTexArry[static_cast<std::size_t>(n)]->name);
  for (int v = 0; v < 255; ++v) {
    if (engine::text::toUpperAscii(BlockName(v)) == name) return v;
  }
  return 0;
}

// Goes the other way, from block to texture index, with an exact, case-sensitive match. A result
// of 0 can mean the first texture or no match.
int BlockMaker::ConvertToArray(int nBlock) const {
  const std::string name = BlockName(nBlock);
  for (std::size_t n = 0; n < m_kTexArry.size(); ++n) {
    if (m_kTexArry[n] && m_kTexArry[n]->name == name) return static_cast<int>(n);
  }
  return 0;
}

engine::render::TexturePtr BlockMaker::GetBlockTexture(int nBlock) const {
  const int n = ConvertToArray(nBlock);
  // The bound is checked because ConvertToArray returns 0 even when the array is empty.
  return n < static_cast<int>(m_kTexArry.size()) ? m_kTexArry[static_cast<std::size_t>(n)] : nullptr;
}

void BlockMaker::MakeBox() {
  // Records that fall in the same cell overwrite each other, and they come in face order, so the
  // last face to reach a cell decides its block.
  for (const BLockData& d : m_kData)
    SetData(Trunc(d.m_vPos.x), Trunc(d.m_vPos.y), Trunc(d.m_vPos.z), GetBlock(d.m_Color));
  AddBuillData();
  ShowBoxes();
}

void BlockMaker::ShowBoxes() {
  engine::SceneObject* dir = m_gDir.get();
  const engine::SceneObject* box = m_gBox.get();
  // Needs both the folder and the template box; without either, the grid stays as data only.
  if (dir == nullptr || box == nullptr) return;
  for (int z = 0; z < m_nWidth; ++z) {
    for (int y = 0; y < MAXHEIGHT; ++y) {
      for (int x = 0; x < m_nWidth; ++x) {
        const int block = GetData(x, y, z);
        if (block <= 0) continue;
        engine::Ref<engine::SceneObject> copy = engine::instantiate(box, dir);
        // Switches the copy on even if the template is kept inactive.
        copy->setActive(true);
        copy->setName(std::to_string(block));
        copy->transform().setLocalPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        if (auto* r = copy->getComponent<engine::render::Renderer>())
          r->material()->setMainTexture(GetBlockTexture(block));
      }
    }
  }
}

// Takes two passes: the first finds the bounds of the filled cells, the second moves them into the
// building's own grid. An empty grid leaves the start values unused, since the second pass then
// adds nothing.
void BlockMaker::AddBuillData() {
  m_kBuildData.clear();
  int minX = 10000, maxX = 0, minY = 10000, minZ = 10000, maxZ = 0;
  for (int x = 0; x < m_nWidth; ++x) {
    for (int z = 0; z < m_nWidth; ++z) {
      for (int y = 0; y < MAXHEIGHT; ++y) {
        if (GetData(x, y, z) <= 0) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
      }
    }
  }
  constexpr int W = BUILDWIDTH;
  const int half = W / 2;
  for (int y = 0; y < MAXHEIGHT; ++y) {
    for (int z = 0; z < m_nWidth; ++z) {
      for (int x = 0; x < m_nWidth; ++x) {
        const int block = GetData(x, y, z);
        if (block <= 0) continue;
        // Centres the model on x and z: with cells from 10 to 20, x 10 lands at half - 5, 15 at
        // half and 20 at half + 5. Height is shifted so that the lowest cell sits at 0.
        const int bx = x - minX - (maxX - minX) / 2 + half;
        const int by = y - minY;
        const int bz = z - minZ - (maxZ - minZ) / 2 + half;
        // Parts that stick out of the building's cube are cut off, not scaled down.
        if (bx < 0 || by < 0 || bz < 0 || bx >= W || by >= W || bz >= W) continue;
        // The key packs x fastest, then y, then z; MakeDocument unpacks it in the same order.
        m_kBuildData[bx + W * (by + W * bz)] = ZRStruct::BlockData{static_cast<std::uint16_t>(block), 0, 0};
      }
    }
  }
  m_kBuildDocument = MakeDocument(m_kBuildData);
  const engine::SceneObject* target = m_gTarget.get();
  // The document stays in m_kBuildDocument even when no file is written; the target is needed for
  // the file's name.
  if (target == nullptr || m_kBuildDocument.empty()) return;
  const std::optional<std::filesystem::path> file = BuildingFile(target->name());
  if (!file) return;
  if (!engine::platform::files::makeDir(file->parent_path())) {
    engine::log::warn("BlockMaker: cannot make the folder " + file->parent_path().string());
    return;
  }
  std::string error;
  if (!ZRTool::WriteFileAtomically(*file, m_kBuildDocument, error)) {
    engine::log::warn("BlockMaker: the building document " + file->string() + " is not written: " + error);
    return;
  }
  engine::log::info("BlockMaker: wrote " + file->string());
}

// Splits a number into three base-255 digits, 65025 being 255 squared. For 65538 that gives r 1, g
// 257 - 255 = 2 and b 3, each then divided by 255.
engine::Color BlockMaker::GetColor(int nBlock) {
  const int r = nBlock / 65025;
  const int g = nBlock / 255 - r * 255;
  const int b = nBlock % 255;
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// Returns the coordinate along the axis the face looks down, cut to a whole cell: z for faces 0
// and 1, x for 2 and 3, y for 4 and 5.
int BlockMaker::GetValue(int nFace, const engine::Vec3& v) {
  switch (nFace) {
    case 0:
    case 1:
      return Trunc(v.z);
    case 2:
    case 3:
      return Trunc(v.x);
    case 4:
    case 5:
      return Trunc(v.y);
    default:
      return 0;
  }
}

engine::Vec3 BlockMaker::NextVector(int nFace, const engine::Vec3& v) const {
  if (nFace < 0 || nFace > 5) return v;
  return v + m_vFaceArray[nFace];
}

engine::Bytes BlockMaker::MakeDocument(const std::map<int, ZRStruct::BlockData>& kCells) {
  constexpr int W = BUILDWIDTH;
  // Cell (x, y, z) at z + W * x + W^2 * y, four bytes: item low byte, shape, item high byte, colour.
  engine::Bytes block(std::size_t{W} * W * W * 4, 0);
  for (const auto& [key, cell] : kCells) {
    // Cells that are skipped keep the zero bytes the buffer was filled with, so they read as
    // empty.
    if (cell.nBlock == 0 || key < 0 || key >= W * W * W) continue;
    const int x = key % W;
    const int y = (key / W) % W;
    const int z = key / (W * W);
    const std::size_t at = 4 * static_cast<std::size_t>(z + W * x + W * W * y);
    // The item number is split around the shape byte: 260 is stored as 4 here and 1 two bytes on.
    block[at] = static_cast<std::uint8_t>(cell.nBlock & 0xFF);
    block[at + 1] = cell.nShape;
    block[at + 2] = static_cast<std::uint8_t>(cell.nBlock >> 8);
    block[at + 3] = cell.nColor;
  }
  ZRJSon doc;
  doc.Add("SELLWIDTH", engine::Json(W));
  doc.Add("Colorversion", engine::Json(1));
  doc.Add("block", block);
  doc.Add("ObjectArray", engine::Json::array());
  doc.Add("HeightDelta", engine::Json(0.0));
  doc.Add("MeshArray", engine::Json::array());
  std::optional<engine::Bytes> bytes = doc.ToArray();
  // An empty result stands for a failed conversion, which AddBuillData checks before it writes.
  return bytes ? std::move(*bytes) : engine::Bytes{};
}

std::optional<std::filesystem::path> BlockMaker::BuildingFile(std::string_view szName) {
  const std::filesystem::path folder = ZRVexalLib::ZRLib::GetDataPath() / "Resources" / "Gamedata";
  // The name alone is checked: "{name}.bytes" would let ".." through as a plain "...bytes".
  std::optional<std::filesystem::path> file = engine::platform::files::safeJoin(folder, szName);
  // Appends to the file name itself, where the path's slash operator would add a folder level. A
  // dot in the name survives: "a.b" becomes "a.b.bytes".
  if (file) *file += ".bytes";
  return file;
}
