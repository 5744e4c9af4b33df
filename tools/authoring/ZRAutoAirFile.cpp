/*
 * Keeps the order in which a ship's cells were filled, stores and reloads it, and uses it to
 * choose the cell for the next block. AddData and Read both build m_kOrder with one step per cell,
 * and Write turns it into the stream that Read parses. On the placing side GetBlock looks up the
 * item's type and hands over to a finder, which puts its candidates through CheckPos. The finders
 * read the hero's cells afresh through Cell on each call, so an answer holds only until the ship
 * changes.
 */
#include "tools/authoring/ZRAutoAirFile.hpp"

#include <cstddef>
#include <system_error>
#include <unordered_set>

#include "blockworld/face/ZRSphereData.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/resources/resources.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "world/ship/ZRHero.hpp"

using engine::Vec3Int;

namespace {

constexpr const char* kName = "Autofile";
// One step is five Int32 values, 20 bytes. Write, Read and this size must change together, since
// Read derives from it how many steps a stream can hold.
constexpr std::size_t kStepBytes = 5 * sizeof(std::int32_t);

}  // namespace

// --- The order and its file -----------------------------------------------------------------------

void ZRAutoAirFile::Create() { m_kOrder.clear(); }

bool ZRAutoAirFile::ExistsFile(int x, int y, int z) const {
  // This scan makes each AddData cost grow with the order's length; Read checks for repeats with a
  // hash set instead.
  for (const SHIPDATA& s : m_kOrder) {
    if (s.x == x && s.y == y && s.z == z) return true;
  }
  return false;
}

void ZRAutoAirFile::AddData(int x, int y, int z, int nItem, int nShape) {
  if (ExistsFile(x, y, z)) return;
  m_kOrder.push_back(SHIPDATA{x, y, z, nItem, nShape});
}

std::filesystem::path ZRAutoAirFile::FilePath() {
  const std::filesystem::path& data = ZRVexalLib::ZRLib::GetDataPath();
  if (data.empty()) return {};
  return data / "Resources" / "Gamedata" / (std::string(kName) + ".bytes");
}

void ZRAutoAirFile::Save() {
  const std::filesystem::path path = FilePath();
  if (path.empty()) {
    engine::log::warn("ZRAutoAirFile::Save: the app has no data folder; the build order is not written");
    return;
  }
  std::error_code ec;
  // A folder that already exists is no error here, and a failure to make one arrives in ec instead
  // of as an exception.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    engine::log::warn("ZRAutoAirFile::Save: cannot make \"" + path.parent_path().string() + "\": " + ec.message());
    return;
  }
  Write().Save(path.string());
  // The store caches what it read (misses too); the next Load must see this file.
  if (engine::Resources* resources = engine::Resources::current()) resources->forget(std::string("Gamedata/") + kName);
}

ZRFile ZRAutoAirFile::Write() const {
  ZRFile file;
  file.PutInt32(static_cast<std::int32_t>(m_kOrder.size()));
  for (const SHIPDATA& s : m_kOrder) {
    file.PutInt32(s.x);
    file.PutInt32(s.y);
    file.PutInt32(s.z);
    file.PutInt32(s.nItemNumber);
    file.PutInt32(s.nShape);
  }
  return file;
}

void ZRAutoAirFile::Load() {
  // Clearing first means a missing or refused resource leaves an empty order, although Read by
  // itself would keep the old one.
  Create();
  ZRFile file;
  if (!file.LoadGamedata(kName)) return;
  Read(file, std::string("the resource \"Gamedata/") + kName + "\"");
}

void ZRAutoAirFile::LoadOld() {
  Create();
  ZRFile file;
  if (!file.LoadResources(kName)) return;
  Read(file, std::string("the pack entry \"") + kName + "\"");
}

bool ZRAutoAirFile::Read(ZRFile& file, const std::string& source) {
  // Length covers the whole stream, so the sums below assume that reading starts at its beginning.
  const std::size_t length = file.GetStream()->Length();
  if (length < sizeof(std::int32_t)) {
    engine::log::warn("ZRAutoAirFile: " + source + " holds " + std::to_string(length) +
                      " bytes, too few for a count; no steps read");
    return false;
  }
  const std::int32_t count = file.GetInt32();
  // A stream of 44 bytes has room for (44 - 4) / 20 = 2 steps, so a count of 3 is refused before
  // memory is reserved or the old order is cleared. A count below the room is accepted and the
  // bytes after its steps go unread.
  const std::size_t room = (length - sizeof(std::int32_t)) / kStepBytes;
  if (count < 0 || static_cast<std::size_t>(count) > room) {
    engine::log::warn("ZRAutoAirFile: " + source + " lists " + std::to_string(count) + " steps but holds room for " +
                      std::to_string(room) + "; no steps read");
    return false;
  }
  // The first step per cell wins, as in AddData; the set keeps a long file linear.
  std::unordered_set<Vec3Int> cells;
  m_kOrder.clear();
  m_kOrder.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    SHIPDATA s;
    s.x = file.GetInt32();
    s.y = file.GetInt32();
    s.z = file.GetInt32();
    s.nItemNumber = file.GetInt32();
    s.nShape = file.GetInt32();
    // Dropped repeats close the gap, so an index into m_kOrder, such as GetBlock's num, counts
    // kept steps and not steps in the file.
    if (cells.insert(Vec3Int{s.x, s.y, s.z}).second) m_kOrder.push_back(s);
  }
  return true;
}

// --- Ship reads -----------------------------------------------------------------------------------

int ZRAutoAirFile::Cell(int x, int y, int z) {
  const ZRHero* hero = ZRHero::Instance();
  // Without a hero each cell reads as empty. CheckPos then finds no occupied neighbour and
  // refuses, so the finders end in their zero result.
  return hero != nullptr ? hero->GetBlockLocal(x, y, z) : 0;
}

std::string ZRAutoAirFile::ItemType(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem).type : std::string();
}

bool ZRAutoAirFile::HasTypeZ(int x, int y, const std::string& szType) {
  for (int z = 0; z < SELLWIDTH; ++z) {
    const int item = Cell(x, y, z);
    if (item > 0 && ItemType(item) == szType) return true;
  }
  return false;
}

// --- Finders --------------------------------------------------------------------------------------

bool ZRAutoAirFile::CheckPos(int x, int y, int z) const {
  // Refusing 0 on each axis is what lets (0, 0, 0) mean "none" for results that passed this check.
  // It also keeps the reads at -1 below from going under 0; at coordinate 31 the reads at +1 ask
  // for index 32.
  if (x <= 0 || y <= 0 || z <= 0 || x >= SELLWIDTH || y >= SELLWIDTH || z >= SELLWIDTH) return false;
  if (Cell(x, y, z) > 0) return false;
  // Nothing goes right after a weapon (at z - 1) or right before a booster (at z + 1).
  if (const int item = Cell(x, y, z - 1); item > 0 && ItemType(item) == "weapon") return false;
  if (const int item = Cell(x, y, z + 1); item > 0 && ItemType(item) == "Buster") return false;
  // One of the six face neighbours must be occupied; touching along an edge or at a corner does
  // not count.
  return Cell(x, y, z + 1) > 0 || Cell(x, y, z - 1) > 0 || Cell(x + 1, y, z) > 0 || Cell(x - 1, y, z) > 0 ||
         Cell(x, y + 1, z) > 0 || Cell(x, y - 1, z) > 0;
}

bool ZRAutoAirFile::IsBlockZ(int x, int y) const {
  for (int z = 0; z < SELLWIDTH; ++z) {
    if (Cell(x, y, z) > 0) return true;
  }
  return false;
}

bool ZRAutoAirFile::IsWeaponZ(int x, int y) const { return HasTypeZ(x, y, "weapon"); }

bool ZRAutoAirFile::IsBusterZ(int x, int y) const { return HasTypeZ(x, y, "Buster"); }

int ZRAutoAirFile::GetMaxZ(int x, int y) const {
  // A column whose cell 31 is occupied gives 32, which CheckPos refuses, so callers need no test
  // of their own for a full column.
  for (int z = SELLWIDTH - 1; z >= 0; --z) {
    if (Cell(x, y, z) > 0) return z + 1;
  }
  return 1;
}

int ZRAutoAirFile::GetMinZ(int x, int y) const {
  // Only the lower half is searched: a lowest block at 9 gives 8, while one at 20 gives 0. That 0,
  // and the -1 for a block at 0, are both refused by CheckPos.
  for (int z = 0; z < SELLWIDTH / 2; ++z) {
    if (Cell(x, y, z) > 0) return z - 1;
  }
  return 0;
}

int ZRAutoAirFile::GetMinY(int x, int z) const {
  for (int y = 0; y < SELLWIDTH; ++y) {
    if (Cell(x, y, z) > 0) return y - 1;
  }
  return 0;
}

Vec3Int ZRAutoAirFile::FindBlockEmpty(int x, int y, int z) const {
  int dx = 0, dy = 0, dz = 0;
  // Starting at 1 passes over the centre. The offsets are tried in table order, so the first
  // accepted one is the nearest only because the table is sorted that way.
  for (int i = 1; ZRSphereData::GetData(i, dx, dy, dz); ++i) {
    const Vec3Int p{x + dx, y + dy, z + dz};
    if (Cell(p.x, p.y, p.z) <= 0 && CheckPos(p.x, p.y, p.z)) return p;
  }
  return Vec3Int::zero();
}

Vec3Int ZRAutoAirFile::GetCollectBlockPos(int x, int y, int z) const {
  if (Cell(x, y, z) <= 0 && CheckPos(x, y, z)) return {x, y, z};
  return FindBlockEmpty(x, y, z);
}

Vec3Int ZRAutoAirFile::GetNearBlock(int x, int y, int z) const {
  int dx = 0, dy = 0, dz = 0;
  // CheckPos has no part here because it refuses occupied cells; each offset goes straight to
  // Cell.
  for (int i = 0; ZRSphereData::GetData(i, dx, dy, dz); ++i) {
    if (Cell(x + dx, y + dy, z + dz) > 0) return {x + dx, y + dy, z + dz};
  }
  return Vec3Int::zero();
}

Vec3Int ZRAutoAirFile::GetEmptyPos() const {
  int dx = 0, dy = 0, dz = 0;
  for (int i = 0; ZRSphereData::GetData(i, dx, dy, dz); ++i) {
    if (CheckPos(15 + dx, 6 + dy, 15 + dz)) return {15 + dx, 6 + dy, 15 + dz};
  }
  return Vec3Int::zero();
}

Vec3Int ZRAutoAirFile::GetEmptyBusterPos() const {
  for (int x = 0; x < SELLWIDTH; ++x) {
    for (int y = 0; y < SELLWIDTH; ++y) {
      const int z = GetMinZ(x, y);
      if (IsBlockZ(x, y) && !IsBusterZ(x, y) && CheckPos(x, y, z)) return {x, y, z};
    }
  }
  return Vec3Int::zero();
}

Vec3Int ZRAutoAirFile::GetCollectBusterPos() const {
  for (const SHIPDATA& s : m_kOrder) {
    // The step supplies only the column: its recorded z is ignored in favour of the cell under the
    // column's lowest block. Columns that already hold a booster are passed over, so repeated
    // calls move on through the order as boosters are placed.
    if (ItemType(s.nItemNumber) != "Buster" || IsBusterZ(s.x, s.y)) continue;
    const int z = GetMinZ(s.x, s.y);
    if (CheckPos(s.x, s.y, z)) return {s.x, s.y, z};
  }
  return GetEmptyBusterPos();
}

Vec3Int ZRAutoAirFile::GetCollectWeaponPos() const {
  for (const SHIPDATA& s : m_kOrder) {
    if (ItemType(s.nItemNumber) != "weapon" || IsWeaponZ(s.x, s.y)) continue;
    // The column holds no weapon at this point, so an occupied cell means some other block took
    // the recorded place, and the weapon goes above the column's highest block instead.
    if (Cell(s.x, s.y, s.z) > 0) {
      const int z = GetMaxZ(s.x, s.y);
      if (CheckPos(s.x, s.y, z)) return {s.x, s.y, z};
    } else if (CheckPos(s.x, s.y, s.z)) {
      return {s.x, s.y, s.z};
    }
  }
  // One row offset is tried for all weapon steps before the next offset. A step at y = 6 is tried
  // at rows 4, 5, 6, 7, 8 and 9. IsBlockZ is needed because GetMaxZ would answer 1 for an empty
  // column.
  for (int d = -2; d <= 3; ++d) {
    for (const SHIPDATA& s : m_kOrder) {
      if (ItemType(s.nItemNumber) != "weapon") continue;
      const int y = s.y + d;
      if (!IsBlockZ(s.x, y) || IsWeaponZ(s.x, y)) continue;
      const int z = GetMaxZ(s.x, y);
      if (CheckPos(s.x, y, z)) return {s.x, y, z};
    }
  }
  return Vec3Int::zero();
}

Vec3Int ZRAutoAirFile::GetCollectEnginePos() const {
  // There is one draw per call and no retry. With 5 steps in the order only draws 1 to 4 reach a
  // step, and 5 to 19 return none, so a later call may succeed where this one did not.
  const int index = engine::globalRandom().range(1, 20);
  if (static_cast<std::size_t>(index) >= m_kOrder.size()) return Vec3Int::zero();
  const SHIPDATA& s = m_kOrder[static_cast<std::size_t>(index)];
  const int y = GetMinY(s.x, s.z);
  return CheckPos(s.x, y, s.z) ? Vec3Int{s.x, y, s.z} : Vec3Int::zero();
}

Vec3Int ZRAutoAirFile::GetBlock(int num, int nItem) const {
  const std::string type = ItemType(nItem);
  if (type == "engine") return GetCollectEnginePos();
  if (type == "Buster") return GetCollectBusterPos();
  if (type == "weapon") return GetCollectWeaponPos();
  // This test stands before the range check, so num matters to "shipblock" items alone and may lie
  // outside the order for the others.
  if (type != "shipblock") return GetEmptyPos();
  if (num < 0 || static_cast<std::size_t>(num) >= m_kOrder.size()) return Vec3Int::zero();
  const SHIPDATA& s = m_kOrder[static_cast<std::size_t>(num)];
  return GetCollectBlockPos(s.x, s.y, s.z);
}
