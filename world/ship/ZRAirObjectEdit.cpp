// ZRAirObject: the editing operations of the ship editor, the ship dialogs and the aircraft tool.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "world/ship/ZRAirObject.hpp"

using engine::SceneObject;
using ZRVexalLib::ZRLib;

namespace {

// The four numbers are joined by commas, so item 7 at (3,0,5) is named "3,0,5,7". AddEditBox
// compares the whole name, item included, while DelEditBox goes through IsBoxOf and looks at the
// position alone.
std::string BoxName(int x, int y, int z, int nItem) { return engine::text::format("{0},{1},{2},{3}", {x, y, z, nItem}); }

// Whether a picking box's name begins with the numbers x, y and z.
bool IsBoxOf(const std::string& name, int x, int y, int z) {
  // The parts are compared as whole texts, not as a prefix of the name: a search for x = 1 must
  // not hit "12,0,5,7".
  const std::vector<std::string> parts = engine::text::split(name, ',');
  if (parts.size() < 3) return false;
  const int want[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    if (parts[static_cast<std::size_t>(i)] != std::to_string(want[i])) return false;
  }
  return true;
}

// The position is local to the folder, so the boxes move and turn with the ship's centre object.
void MakeEditBox(SceneObject& dir, const std::string& name, const engine::Vec3& pos) {
  SceneObject* box = SceneObject::create(name, &dir).get();
  box->setLayer(ZREnum::ToInt(ZREnum::GameLayer::Edit));
  box->transform().setLocalPosition(pos);
  box->addComponent<engine::physics::BoxShape>();
}

}  // namespace

// A cell outside the grid is ignored. Inside it, the old part goes first, then the cell is
// written, then the box and the new part are made, and the power and size are worked out last,
// from the finished state.
void ZRAirObject::AddBlock(int x, int y, int z, int nBlock, int nShape, int nColor) {
  if (!IsInside(x, y, z)) return;
  const int key = GetKey(x, y, z);
  // A replaced cell takes its part with it.
  if (m_kData.find(key) != m_kData.end()) DropPart(key);
  ZRBuildObject::AddBlock(x, y, z, nBlock, nShape, nColor);
  // Read back from the grid, so that the box and the part follow what was stored rather than the
  // argument.
  const int item = GetBlock(x, y, z);
  AddEditBox(x, y, z, item);
  ItemObjectAttach(item, key);
  CalPower();
  CallSize();
}

// Copies by coordinates and not by key, because a key depends on the width of the grid it belongs
// to. Cells the target already holds elsewhere are not cleared here.
void ZRAirObject::AddBlock(ZRBuildObject& kTarget) const {
  for (const auto& [key, cell] : m_kData) {
    kTarget.SetBlock(GetSellX(key), GetSellY(key), GetSellZ(key), cell.nBlock, cell.nShape, cell.nColor);
  }
}

// Finds the part by the key in its m_nPosNumber and stops at the first match. A ship with no item
// body, or a cell with no part, is left alone.
void ZRAirObject::DropPart(int nKey) {
  SceneObject* body = m_gItemBody.get();
  if (body == nullptr) return;
  for (int i = 0; i < body->childCount(); ++i) {
    SceneObject* c = body->child(i);
    // A destroyed child can still be in the list; skipping it keeps the search from stopping at a
    // dead part of the same cell.
    if (c == nullptr || c->isDestroyed()) continue;
    ZRItemObject* part = c->getComponent<ZRItemObject>();
    if (part == nullptr || part->m_nPosNumber != nKey) continue;
    // The entry has to leave the list along with the object: ZRHero::WeaponSetting counts empty
    // entries too, so a leftover one would shift the slot numbers after it.
    std::erase_if(m_kWeapon, [part](const engine::Ref<ZRItemObject>& w) { return w.get() == part; });
    engine::destroy(c);
    return;
  }
}

void ZRAirObject::ClearBlock() {
  m_kData.clear();
  _bUpdated = true;
  if (SceneObject* body = m_gItemBody.get()) {
    // Destroying a child may take it out of the list at once: collect first.
    std::vector<SceneObject*> parts;
    for (int i = 0; i < body->childCount(); ++i) parts.push_back(body->child(i));
    for (SceneObject* c : parts) {
      if (c != nullptr) engine::destroy(c);
    }
  }
  m_kWeapon.clear();
}

// --- Picking boxes --------------------------------------------------------------------------------

void ZRAirObject::CreateColliderBox() {
  // The old folder goes first, so calling this again rebuilds the boxes instead of doubling them.
  DeleteEditDir();
  SceneObject* dir = SceneObject::create("EditDir", &CenterObject()).get();
  // From here on AddEditBox and DelEditBox have a folder to work in; without one they do nothing,
  // which keeps ships outside the editor free of boxes.
  m_gEditDir = dir;
  // A new folder holds no box yet, so no name is looked up.
  const float half = static_cast<float>(SELLWIDTH / 2);
  for (const auto& [key, cell] : m_kData) {
    const int x = GetSellX(key);
    const int y = GetSellY(key);
    const int z = GetSellZ(key);
    // The grid is centred on x and z but stands on y = 0, and 0.5 moves from a cell's corner to
    // its middle. At width 32, half is 16: x = 0 gives -15.5, x = 31 gives 15.5, and y = 0 gives
    // 0.5.
    MakeEditBox(*dir, BoxName(x, y, z, cell.nBlock),
                {static_cast<float>(x) - half + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(z) - half + 0.5f});
  }
}

void ZRAirObject::DeleteEditDir() {
  if (SceneObject* dir = m_gEditDir.get()) engine::destroy(dir);
  m_gEditDir = nullptr;
}

// The same item placed twice on one cell gets a single box, since the name is looked up first.
void ZRAirObject::AddEditBox(int x, int y, int z, int nItem) {
  SceneObject* dir = m_gEditDir.get();
  if (dir == nullptr) return;
  const std::string name = BoxName(x, y, z, nItem);
  if (ZRLib::FindChild(dir, name) != nullptr) return;
  const float half = static_cast<float>(SELLWIDTH / 2);
  MakeEditBox(*dir, name,
              {static_cast<float>(x) - half + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(z) - half + 0.5f});
}

void ZRAirObject::DelEditBox(int x, int y, int z) {
  SceneObject* dir = m_gEditDir.get();
  if (dir == nullptr) return;
  for (int i = 0; i < dir->childCount(); ++i) {
    SceneObject* c = dir->child(i);
    // The item is left out of the match because DelBlock_AirEdit has already erased the cell by
    // the time it calls this.
    if (c != nullptr && !c->isDestroyed() && IsBoxOf(c->name(), x, y, z)) {
      engine::destroy(c);
      return;
    }
  }
}

// --- Removal --------------------------------------------------------------------------------------

bool ZRAirObject::IsAllLinkBlock(int sx, int sy, int sz) const {
  // Tells whether the occupied cells near (sx, sy, sz) still hang together once that cell is gone;
  // the caller must have erased it already. Only nearby cells have to be reached, but the path
  // between them may run through the whole ship, so a ring cut at one place still counts as
  // linked.
  const int w = SELLWIDTH;
  if (w <= 0) return true;
  std::vector<int> candidates;
  for (const auto& [key, cell] : m_kData) {
    if (cell.nBlock == 0 || !IsInsideKey(key)) continue;
    const int x = GetSellX(key);
    const int y = GetSellY(key);
    const int z = GetSellZ(key);
    // Both ends count: sx = 10 takes x from 6 to 14, so at most 9 x 9 x 9 = 729 cells are
    // candidates.
    if (x >= sx - 4 && x <= sx + 4 && y >= sy - 4 && y <= sy + 4 && z >= sz - 4 && z <= sz + 4) candidates.push_back(key);
  }
  // With no neighbour or just one, there is no pair that could have come apart.
  if (candidates.size() < 2) return true;

  // One breadth-first search from the first candidate over the occupied cells, with its own
  // queue (no recursion): a 64-wide ship has 262,144 cells.
  const std::size_t cells = static_cast<std::size_t>(w) * w * w;
  enum : std::uint8_t { EMPTY = 0, FULL = 1, SEEN = 2 };
  std::vector<std::uint8_t> state(cells, EMPTY);
  for (const auto& [key, cell] : m_kData) {
    if (cell.nBlock != 0 && IsInsideKey(key)) state[static_cast<std::size_t>(key)] = FULL;
  }
  // Marks the candidates still to be found. The first one is the start of the search, so it is
  // neither marked nor counted in left.
  std::vector<std::uint8_t> wanted(cells, 0);
  for (std::size_t i = 1; i < candidates.size(); ++i) wanted[static_cast<std::size_t>(candidates[i])] = 1;
  std::size_t left = candidates.size() - 1;

  std::vector<int> queue{candidates.front()};
  state[static_cast<std::size_t>(candidates.front())] = SEEN;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int key = queue[head];
    const int x = GetSellX(key);
    const int y = GetSellY(key);
    const int z = GetSellZ(key);
    for (const auto& n : vNormal) {
      const int nx = x + n[0];
      const int ny = y + n[1];
      const int nz = z + n[2];
      // Must come before GetKey: with keys laid out as x + y*w + z*w*w, x = 32 in a 32-wide grid
      // would give the key of x = 0 in the next row and link two opposite sides.
      if (nx < 0 || ny < 0 || nz < 0 || nx >= w || ny >= w || nz >= w) continue;
      const int next = GetKey(nx, ny, nz);
      std::uint8_t& s = state[static_cast<std::size_t>(next)];
      if (s != FULL) continue;
      // Marked when queued, not when visited, so a cell enters the queue once and the search ends.
      s = SEEN;
      if (wanted[static_cast<std::size_t>(next)] != 0 && --left == 0) return true;
      queue.push_back(next);
    }
  }
  // The queue ran dry with candidates left over, so they belong to another piece.
  return false;
}

// Removes a cell only if its surroundings stay connected. The cell is erased first, because the
// test has to see the ship without it, and put back unchanged if the test fails.
bool ZRAirObject::DelBlock_AirEdit(int x, int y, int z) {
  if (!IsInside(x, y, z)) return false;
  const int key = GetKey(x, y, z);
  auto it = m_kData.find(key);
  if (it == m_kData.end()) return false;
  const BlockData old = it->second;
  m_kData.erase(it);
  const auto started = std::chrono::steady_clock::now();
  if (!IsAllLinkBlock(x, y, z)) {
    m_kData[key] = old;
    return false;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  engine::log::info(engine::text::format("delay {0}", {seconds}));
  _bUpdated = true;
  // The part and the box are touched only after the test has passed, so a refused removal has
  // nothing but the cell to restore.
  DropPart(key);
  DelEditBox(x, y, z);
  CalPower();
  return true;
}

// Removal without the connection test of DelBlock_AirEdit; it ends in LoadObjectFunc instead of
// CalPower.
void ZRAirObject::DelBlock(int nKey) {
  if (!IsInsideKey(nKey)) return;
  _bUpdated = true;
  DropPart(nKey);
  m_kData.erase(nKey);
  LoadObjectFunc();
}

// --- Whole-ship edits and checks ------------------------------------------------------------------

void ZRAirObject::Flip() {
  // SetBlock writes into m_kData, so the walk needs its own copy. The move saves copying the map,
  // and the clear after it matters because a moved-from map has no promised content.
  const std::map<int, BlockData> copy = std::move(m_kData);
  m_kData.clear();
  for (const auto& [key, cell] : copy) {
    // Mirrors along x only: at width 32, x = 5 goes to 26 and x = 31 to 0. The shape is mirrored
    // as well, or slanted blocks would face the wrong way.
    SetBlock(SELLWIDTH - 1 - GetSellX(key), GetSellY(key), GetSellZ(key), cell.nBlock, FlipShape(cell.nShape), cell.nColor);
  }
  _bUpdated = true;
}

// True with one cell of item 2 or with two cells of type "shipblock". A single "shipblock" without
// item 2 gives false, as does an empty ship.
bool ZRAirObject::DeleteAllowBlock() const {
  int hull = 0;
  for (const auto& [key, cell] : m_kData) {
    if (cell.nBlock == 2) return true;
    if (ItemData(cell.nBlock).type == "shipblock" && ++hull >= 2) return true;
  }
  return false;
}

bool ZRAirObject::CheckShipblockItem() const {
  for (const auto& [key, cell] : m_kData) {
    if (ItemData(cell.nBlock).type == "shipblock") return true;
  }
  return false;
}

namespace {

// Looks at the live part objects under the item body, whereas GetWeaponItemCount and
// GetBusterItemCount count grid cells. The answers can differ while cells and parts are out of
// step.
bool HasPartOfType(const SceneObject* body, const std::string& type) {
  if (body == nullptr) return false;
  for (int i = 0; i < body->childCount(); ++i) {
    const SceneObject* c = body->child(i);
    if (c == nullptr || c->isDestroyed()) continue;
    const ZRItemObject* part = c->getComponent<ZRItemObject>();
    if (part != nullptr && part->m_kItem.type == type) return true;
  }
  return false;
}

}  // namespace

bool ZRAirObject::CheckWeaponItem() const { return HasPartOfType(m_gItemBody.get(), "weapon"); }

bool ZRAirObject::CheckBusterItem() const { return HasPartOfType(m_gItemBody.get(), "Buster"); }

int ZRAirObject::GetWeaponItemCount() const {
  int n = 0;
  for (const auto& [key, cell] : m_kData) n += ItemData(cell.nBlock).type == "weapon" ? 1 : 0;
  return n;
}

int ZRAirObject::GetBusterItemCount() const {
  int n = 0;
  for (const auto& [key, cell] : m_kData) n += ItemData(cell.nBlock).type == "Buster" ? 1 : 0;
  return n;
}

// Hands over one item per cell but leaves the cells in place, so calling it twice adds the items
// twice.
void ZRAirObject::AllMoveInven() const {
  if (!g_kServices.AddInvenItem) return;
  for (const auto& [key, cell] : m_kData) g_kServices.AddInvenItem(cell.nBlock, 1, 0);
}
