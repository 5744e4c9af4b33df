/*
 * Keeps a block object's cells in the sparse map m_kData and turns them into a body mesh. The cell
 * writers only change the map and set _bUpdated; a later Run clears the flag and goes through
 * UpdateObject and LoadMeshFunc to RebuildMesh, so many edits between two runs cost one rebuild.
 * The mesher reads the cells back through callbacks that end in Find, which uses a temporary flat
 * table during the build. Loading a document fills the map through ApplyDocument and then relies
 * on the same flag, while hits take a separate path from Hit to OnHit.
 */
#include "world/object/ZRBuildObject.hpp"

#include <string>

#include "blockworld/mesh/ZRMakeBlock.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "world/ship/ZRShoot.hpp"

using engine::SceneObject;
using engine::Vec3;

// The flag starts set when there are cells, so the first Run builds a mesh of the copy's own.
// Sharing m_kMesh would have two objects destroy one mesh and lower the live count twice, and a
// copied cell view would point into the source's map.
ZRBuildObject::ZRBuildObject(const ZRBuildObject& other)
    : ZRObject(other),
      m_szName(other.m_szName),
      m_vInfo(other.m_vInfo),
      m_kData(other.m_kData),
      m_nLevel(other.m_nLevel),
      m_nPattenID(other.m_nPattenID),
      m_HeightDelta(other.m_HeightDelta),
      _bUpdated(!other.m_kData.empty()) {}

// --- Keys and ranges ------------------------------------------------------------------------------

int ZRBuildObject::GetSellX(int num) const { return SELLWIDTH > 0 ? num % SELLWIDTH : 0; }
// Undoes GetKey: with a width of 64, cell (3, 5, 2) has key 3 + 64 * (5 + 64 * 2) = 8515, and 8515
// / 64 = 133, 133 % 64 = 5.
int ZRBuildObject::GetSellY(int num) const { return SELLWIDTH > 0 ? (num / SELLWIDTH) % SELLWIDTH : 0; }
// For the same key, 8515 / 4096 gives back z = 2.
int ZRBuildObject::GetSellZ(int num) const { return SELLWIDTH > 0 ? num / (SELLWIDTH * SELLWIDTH) : 0; }

// Has to come before GetKey, which does not check: at width 64, (64, 0, 0) would yield key 64, the
// key of cell (0, 1, 0). A width of 0 or less makes every cell outside.
bool ZRBuildObject::IsInside(int x, int y, int z) const {
  return x >= 0 && y >= 0 && z >= 0 && x < SELLWIDTH && y < SELLWIDTH && z < SELLWIDTH;
}

bool ZRBuildObject::IsInsideKey(int nKey) const {
  return SELLWIDTH > 0 && nKey >= 0 && nKey < SELLWIDTH * SELLWIDTH * SELLWIDTH;
}

// op is the name of the calling writer, so the log line tells which operation was refused.
bool ZRBuildObject::CheckWrite(const char* op, int x, int y, int z) const {
  if (IsInside(x, y, z)) return true;
  engine::log::warn(engine::text::format("ZRBuildObject::{0}: '{1}': cell ({2}, {3}, {4}) is outside the {5}-wide map; nothing stored",
                                         {op, object().path(), x, y, z, SELLWIDTH}));
  return false;
}

const ZRBuildObject::BlockData* ZRBuildObject::Find(int nKey) const {
  // The table is trusted only while the map has the size it had when the table was filled;
  // otherwise, or for a key beyond the table, the map itself is searched. In-place edits of a cell
  // need no refresh, because std::map nodes do not move and the pointers stay good.
  if (!m_kCellView.empty() && m_kData.size() == m_nCellViewCount && nKey >= 0 &&
      static_cast<std::size_t>(nKey) < m_kCellView.size()) {
    return m_kCellView[static_cast<std::size_t>(nKey)];
  }
  const auto it = m_kData.find(nKey);
  return it != m_kData.end() ? &it->second : nullptr;
}

// Gives writable access for in-place edits. It never inserts, which is how the colour and shape
// writers leave an empty cell empty.
ZRBuildObject::BlockData* ZRBuildObject::Cell(int x, int y, int z) {
  if (!IsInside(x, y, z)) return nullptr;
  auto it = m_kData.find(GetKey(x, y, z));
  return it != m_kData.end() ? &it->second : nullptr;
}

// --- Cell writes ----------------------------------------------------------------------------------

void ZRBuildObject::SetBlock(int x, int y, int z, int nBlock, int nShape, int nColor) {
  if (!CheckWrite("SetBlock", x, y, z)) return;
  // Dropped before the map changes: a new cell would be missing from the view, and an erased one
  // would leave a dangling pointer in it.
  DropCellView();
  // The masks wrap rather than clamp: item 70000 is stored as 4464, and shape 257 as 1.
  m_kData[GetKey(x, y, z)] = BlockData{static_cast<std::uint16_t>(nBlock & 0xFFFF), static_cast<std::uint8_t>(nShape & 0xFF),
                                       static_cast<std::uint8_t>(nColor & 0xFF)};
  _bUpdated = true;
}

void ZRBuildObject::_AddBlock(int x, int y, int z, int nBlock, int nShape, int nBlock2, int nColor) {
  // Checked here as well as in SetBlock so that a refusal is logged under this name.
  if (!CheckWrite("_AddBlock", x, y, z)) return;
  SetBlock(x, y, z, (nBlock + 256 * nBlock2) & 0xFFFF, nShape, nColor);
}

void ZRBuildObject::AddBlock(int x, int y, int z, int nBlock, int nShape, int nColor) {
  // Unlike the other writers, this one ignores an outside cell without a log line.
  if (!IsInside(x, y, z)) return;
  // Item 300 is split into 44 and 1, which _AddBlock joins again as 44 + 256 * 1 = 300.
  _AddBlock(x, y, z, nBlock % 256, nShape, nBlock / 256, nColor);
}

void ZRBuildObject::UpdateBlock(int x, int y, int z, int nBlock) {
  if (!CheckWrite("UpdateBlock", x, y, z)) return;
  DropCellView();
  BlockData& cell = m_kData[GetKey(x, y, z)];  // an empty cell starts all zero
  cell.nBlock = static_cast<std::uint16_t>(nBlock & 0xFFFF);
  _bUpdated = true;
}

void ZRBuildObject::UpdateBlock(int nKey, int nBlock) {
  if (!IsInsideKey(nKey)) {
    engine::log::warn(engine::text::format("ZRBuildObject::UpdateBlock: '{0}': key {1} is outside the {2}-wide map; nothing stored",
                                           {object().path(), nKey, SELLWIDTH}));
    return;
  }
  // The key is turned back into coordinates so that the other overload does the storing and marks
  // the object dirty.
  UpdateBlock(GetSellX(nKey), GetSellY(nKey), GetSellZ(nKey), nBlock);
}

void ZRBuildObject::UpdateColor(int x, int y, int z, int nColor) {
  if (!CheckWrite("UpdateColor", x, y, z)) return;
  // The cell view need not be dropped: only a byte inside an existing node changes, so no pointer
  // is affected.
  if (BlockData* cell = Cell(x, y, z)) cell->nColor = static_cast<std::uint8_t>(nColor & 0xFF);
  _bUpdated = true;
}

void ZRBuildObject::UpdateShape(int x, int y, int z, int nShape) {
  if (!CheckWrite("UpdateShape", x, y, z)) return;
  if (BlockData* cell = Cell(x, y, z)) cell->nShape = static_cast<std::uint8_t>(nShape & 0xFF);
  _bUpdated = true;
}

void ZRBuildObject::UpdateBlockShape(int x, int y, int z, int nBlock, int nShape) {
  if (!CheckWrite("UpdateBlockShape", x, y, z)) return;
  if (BlockData* cell = Cell(x, y, z)) {
    cell->nBlock = static_cast<std::uint16_t>(nBlock & 0xFFFF);
    cell->nShape = static_cast<std::uint8_t>(nShape & 0xFF);
  }
  _bUpdated = true;
}

void ZRBuildObject::DelBlock(int x, int y, int z) {
  if (!CheckWrite("DelBlock", x, y, z)) return;
  DropCellView();
  // Erasing a key that is not in the map does nothing, yet the object is still marked dirty and
  // rebuilds.
  m_kData.erase(GetKey(x, y, z));
  _bUpdated = true;
}

// --- Cell reads -----------------------------------------------------------------------------------

const ZRBuildObject::BlockData& ZRBuildObject::GetBlockData(int x, int y, int z) const {
  // Without this test an outside coordinate could alias the key of another cell. Zero is static,
  // so the returned reference stays valid; a reference to a stored cell lasts only until that cell
  // is erased.
  if (!IsInside(x, y, z)) return Zero;
  return GetBlockData(GetKey(x, y, z));
}

const ZRBuildObject::BlockData& ZRBuildObject::GetBlockData(int num) const {
  const BlockData* cell = Find(num);
  return cell != nullptr ? *cell : Zero;
}

int ZRBuildObject::GetBlock(int x, int y, int z) const { return GetBlockData(x, y, z).nBlock; }

int ZRBuildObject::GetBlock(const Vec3& vPos) const {
  // Object points are centred in x and z but start at 0 in y, so only x and z are shifted: at
  // width 64, the point (-1.5, 2.7, 0.2) reads cell (30, 2, 32).
  const int half = SELLWIDTH / 2;
  return GetBlock(engine::math::truncToInt(vPos.x + static_cast<float>(half)), engine::math::truncToInt(vPos.y),
                  engine::math::truncToInt(vPos.z + static_cast<float>(half)));
}

int ZRBuildObject::GetShape(int x, int y, int z) const { return GetBlockData(x, y, z).nShape; }

int ZRBuildObject::GetColor(int x, int y, int z) const { return GetBlockData(x, y, z).nColor; }

engine::Color ZRBuildObject::_GetColor(int x, int y, int z) const {
  if (!IsInside(x, y, z)) return engine::Color::white();
  // Find is used instead of GetBlockData so that an empty cell, which is white, can be told from a
  // stored cell with colour number 0, which takes its palette entry.
  const BlockData* cell = Find(GetKey(x, y, z));
  return cell != nullptr ? ZRGlobal::GetColor(cell->nColor) : engine::Color::white();
}

int ZRBuildObject::_GetShape(int /*x*/, int /*y*/, int /*z*/, int nBlock) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return 0;
  // The item is made unsigned before masking, so the index stays within 0..255; item 300 picks row
  // 44.
  return ZREnum::ToInt(data->m_kBlock[static_cast<std::size_t>(static_cast<unsigned>(nBlock) & 0xFFu)].nShape);
}

// --- Copies and queries ---------------------------------------------------------------------------

void ZRBuildObject::CopyBlock(ZRBuildObject& kObject) const {
  kObject.m_kData.clear();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  for (const auto& [key, cell] : m_kData) {
    int item = data != nullptr ? data->GetItemFromBlock(cell.nBlock) : 0;
    // Falling back to item 1 keeps the copied cell from holding item 0, which CopyBlockMap skips.
    if (item == 0) item = 1;
    // Coordinates are taken with this object's width and the key is rebuilt with kObject's, so the
    // widths may differ. Cells that do not fit a narrower target are logged and left out.
    kObject.SetBlock(GetSellX(key), GetSellY(key), GetSellZ(key), item, cell.nShape, cell.nColor);
  }
}

void ZRBuildObject::CopyBlockMap(int sx, int sy, int sz, const ZRStruct::dlSetblock& _Setblock) const {
  if (!_Setblock) return;
  const int half = SELLWIDTH / 2;
  // The map's key order is the z, y, x walk.
  for (const auto& [key, cell] : m_kData) {
    const int y = GetSellY(key);
    if (y > 60 || cell.nBlock == 0) continue;
    // The object is centred on sx and sz but stands on sy: at width 64 with sx = 100, column 0
    // goes to 68 and column 32 to 100.
    _Setblock(sx - half + GetSellX(key), sy + y, sz - half + GetSellZ(key), cell.nBlock);
  }
}

Vec3 ZRBuildObject::SelectPos(const Vec3& vPos, const Vec3& vNormal) const {
  // Stepping back along the normal moves from the face into the block that was hit. At width 64, a
  // hit at (5.3, 2.0, 1.5) on a top face with normal (0, 1, 0) gives v = (5.3, 1.0, 1.5) and the
  // cell (5, 1, 1).
  const Vec3 v = vPos - vNormal;
  const float w = static_cast<float>(SELLWIDTH);
  const int half = SELLWIDTH / 2;
  // A face looking towards negative x lies on its block's lower edge, so the step back reaches the
  // far edge: face x = 5 gives v.x = 6, and subtracting 1 returns to cell 5. dz does the same for
  // z.
  const float dx = vNormal.x < 0.0f ? 1.0f : 0.0f;
  const float dz = vNormal.z < 0.0f ? 1.0f : 0.0f;
  // Half the width is added before truncating and removed afterwards so that negative positions
  // inside the map round down: -0.5 becomes 31.5, then 31, then -1. The result is centred, as
  // GetBlock(Vec3) expects.
  const int x = engine::math::truncToInt(v.x + 0.5f * w - dx) - half;
  const int y = engine::math::truncToInt(v.y);
  const int z = engine::math::truncToInt(v.z + 0.5f * w - dz) - half;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

int ZRBuildObject::GetRandomResBlock() const {
  const ZRTableManager* tables = ZRTableManager::Instance();
  // Answers 0 while there is no table manager.
  return tables != nullptr ? ZRGlobal::GetResBlock(tables->GetTable("maplist", "ResBlock1", m_nPattenID)) : 0;
}

int ZRBuildObject::GetRandomResBlock2() const {
  const ZRTableManager* tables = ZRTableManager::Instance();
  return tables != nullptr ? ZRGlobal::GetResBlock(tables->GetTable("maplist", "ResBlock2", m_nPattenID)) : 0;
}

// --- Object steps ---------------------------------------------------------------------------------

void ZRBuildObject::Close() {
  // DeleteFile is virtual, so a subclass's own version runs here, before the base class closes.
  DeleteFile();
  ZRObject::Close();
}

void ZRBuildObject::SetPos(const Vec3& vPos) { transform().setPosition(vPos); }

void ZRBuildObject::Create(int nID) {
  m_kData.clear();
  ZRObject::Create(nID);
}

void ZRBuildObject::DropMesh() {
  // This early return lets DeleteFile and onDestroy both call in: the second call finds no mesh,
  // and the count is lowered once per mesh.
  if (!m_kMesh) return;
  if (SceneObject* body = m_gBody.get()) {
    // The holder is cleared only if it still shows this object's mesh; a different mesh placed
    // there is left alone. It has to happen before destroy, or the body would keep a destroyed
    // mesh.
    if (auto* holder = body->getComponent<engine::render::MeshHolder>(); holder != nullptr && holder->mesh == m_kMesh) {
      holder->mesh.reset();
    }
  }
  m_kMesh->destroy();
  m_kMesh.reset();
  ZRMakeMesh::G_MeshCount(ZRMakeMesh::G_MeshCount() - 1);
}

void ZRBuildObject::onDestroy() {
  ZRObject::onDestroy();
  DropMesh();
}

void ZRBuildObject::DeleteFile() {
  // The mesh goes even when the body is already on its way out with the object.
  DropMesh();
  // The body goes after DropMesh, which reaches the mesh holder through it.
  if (SceneObject* body = m_gBody.get()) engine::destroy(body);
  // Each reference is cleared after its object is destroyed, so running DeleteFile again finds
  // nothing more to destroy.
  m_gBody = nullptr;
  if (SceneObject* item = m_gItemBody.get()) engine::destroy(item);
  m_gItemBody = nullptr;
  m_kData.clear();
  if (SceneObject* temp = m_gTempdir.get()) engine::destroy(temp);
  m_gTempdir = nullptr;
  if (SceneObject* meshes = m_gMeshDir.get()) engine::destroy(meshes);
  m_gMeshDir = nullptr;
  ZRObject::DeleteFile();
}

bool ZRBuildObject::RebuildMesh() {
  SceneObject* body = m_gBody.get();
  if (body == nullptr) {
    engine::log::warn("ZRBuildObject::LoadMeshFunc: '" + object().path() + "' has no Body; no mesh built");
    return false;
  }
  DropMesh();
  ZRMakeBlock maker;
  const int w = SELLWIDTH;
  // The cell view for the mesher's reads, dropped when it is done (a nested rebuild from a
  // callback keeps the outer one's).
  const bool bView = m_kCellView.empty() && w > 0 && w <= ZRShipDocument::MAXWIDTH;
  // At width 64 the table has 262144 entries, most of them usually null; wider maps than MAXWIDTH
  // are read from the map directly.
  if (bView) {
    m_kCellView.assign(static_cast<std::size_t>(w) * w * w, nullptr);
    for (const auto& [key, cell] : m_kData) {
      // Keys outside the table are skipped, as m_kData is public and can be filled without the
      // writers' checks.
      if (key >= 0 && static_cast<std::size_t>(key) < m_kCellView.size())
        m_kCellView[static_cast<std::size_t>(key)] = &cell;
    }
    m_nCellViewCount = m_kData.size();
  }
  // A destructor ends the view, so it is also emptied if the mesher or a callback throws. bOwn
  // keeps a nested rebuild from emptying a table that the outer one is still using.
  struct ViewEnd {
    ZRBuildObject* self;
    bool bOwn;
    ~ViewEnd() {
      if (bOwn) self->m_kCellView = {};
    }
  } viewEnd{this, bView};
  // ConvertBlock and _GetShape are virtual, so a subclass can change what is drawn without
  // touching the stored cells.
  m_kMesh = maker.Create([this](int x, int y, int z) { return ConvertBlock(x, y, z); },
                         [this](int x, int y, int z, int nBlock) { return _GetShape(x, y, z, nBlock); },
                         [this](int x, int y, int z) { return _GetColor(x, y, z); }, w, w, w, 0);
  auto* holder = body->getComponent<engine::render::MeshHolder>();
  if (holder == nullptr) holder = &body->addComponent<engine::render::MeshHolder>();
  holder->mesh = m_kMesh;
  return true;
}

bool ZRBuildObject::LoadMeshFunc() {
  if (!RebuildMesh()) return false;
  // Runs after each successful build in edit mode, because the collider must follow the new mesh
  // once the old one has been destroyed.
  if (ZRGlobal::g_bEditmode) AddCollideBox();
  return true;
}

void ZRBuildObject::AddCollideBox() {
  SceneObject* body = m_gBody.get();
  if (body == nullptr) return;
  auto* collider = body->getComponent<engine::physics::MeshShape>();
  if (collider == nullptr) collider = &body->addComponent<engine::physics::MeshShape>();
  // The collider lets go of its former mesh first, and stays without one if the body has no
  // holder.
  collider->setMesh(nullptr);
  const auto* holder = body->getComponent<engine::render::MeshHolder>();
  collider->setMesh(holder != nullptr ? holder->mesh : nullptr);
}

bool ZRBuildObject::Run() {
  if (_bUpdated) {
    // Cleared before the rebuild, so a cell written while UpdateObject runs sets the flag again
    // and is picked up by the next Run.
    _bUpdated = false;
    UpdateObject();
  }
  return true;
}

void ZRBuildObject::OnLoadEnd() {
  HpEvent();
  // Set last, so whoever sees the flag knows that HpEvent has finished.
  m_bLoadEnd = true;
}

// --- Hits -----------------------------------------------------------------------------------------

bool ZRBuildObject::Hit(ZRObject* kKiller, const Vec3& /*vPos*/, const Vec3& /*vNormal*/, const Vec3& /*vExPos*/,
                        int /*fBlockCount*/, float /*fPower*/, float /*fRadius*/, float /*fUpPower*/, int nDamage,
                        const std::string& /*szTag*/) {
  // Stored first because both the enemy call below and OnHit read the killer from this field.
  m_gKiller = kKiller;
  HitReAction();
  // Made before OnHit, so the enemy is reported even for a hit that OnHit ignores. The service is
  // optional and may be unset.
  if (g_kServices.SetEnemy) g_kServices.SetEnemy(*this, m_gKiller.get());
  OnHit(nDamage);
  return true;
}

void ZRBuildObject::OnHit(int nDamage) {
  ZRPower* power = KPower();
  // Once HP is down to 0, further hits stop here and cannot trigger SetDie again.
  if (power == nullptr || m_bDieFlag || GetHP() <= 0.0f) return;
  power->UpdateHP(-nDamage);
  // With 30 HP, a hit of 50 passes the guard above, brings HP to 0 or less and leads to SetDie in
  // the same call.
  if (GetHP() <= 0.0f) SetDie();
  m_fHittimer = engine::Time::now();
  if (g_kServices.SetEnemy) g_kServices.SetEnemy(*this, m_gKiller.get());
}

// --- Documents ------------------------------------------------------------------------------------

engine::Bytes ZRBuildObject::GetJSonByte() {
  auto pose = [](const SceneObject& o) {
    const engine::Transform& t = o.transform();
    return ZRShipDocument::TRANSDATA{o.name(), t.localPosition(), t.localEuler(), t.localScale()};
  };
  std::vector<ZRShipDocument::TRANSDATA> mounts;
  for (const ZRShoot* mount : object().getComponentsInChildren<ZRShoot>()) mounts.push_back(pose(mount->object()));
  // Stays empty when the panel service is unset or returns no panel.
  std::optional<Vec3> info;
  if (g_kServices.UnitPanel) {
    if (const SceneObject* panel = g_kServices.UnitPanel(*this)) info = panel->transform().localPosition();
  }
  std::vector<ZRShipDocument::TRANSDATA> meshes;
  if (const SceneObject* dir = m_gMeshDir.get()) {
    for (int i = 0; i < dir->childCount(); ++i) {
      const SceneObject* c = dir->child(i);
      // A child already marked destroyed can still be in the list and must not be saved.
      if (c != nullptr && !c->isDestroyed()) meshes.push_back(pose(*c));
    }
  }
  const ZRJSon doc = ZRShipDocument::Make(m_kData, SELLWIDTH, m_HeightDelta, mounts, info, meshes);
  // Both ways of failing, an empty optional and a thrown ZRDataError, end in empty bytes, so
  // callers need only test for emptiness.
  try {
    std::optional<engine::Bytes> bytes = doc.ToArray();
    return bytes ? std::move(*bytes) : engine::Bytes{};
  } catch (const ZRDataError& e) {
    engine::log::error("ZRBuildObject::GetJSonByte: '" + object().path() + "': the ship document has no binary form (" +
                       e.what() + "); nothing is written");
    return {};
  }
}

bool ZRBuildObject::Save(const std::string& /*szFile*/) {
  (void)GetJSonByte();
  return true;
}

void ZRBuildObject::ApplyDocument(const ZRShipDocument::DATA& kDoc) {
  DropCellView();
  m_kData.clear();
  // The width comes before the cells because every key is read with it; the old cells, keyed by
  // the former width, are already gone.
  SELLWIDTH = kDoc.m_nWidth;
  BodyCreate();
  m_HeightDelta = kDoc.m_fHeightDelta;
  engine::Transform& t = transform();
  // The shift is relative: an object at height 10 with a delta of 1.5 ends at 8.5, and applying
  // another document lowers it further from there.
  t.setLocalPosition(t.localPosition() - Vec3{0.0f, m_HeightDelta, 0.0f});
  // The reader's cells are keyed x + W * (y + W * z) inside the map and in its order: what
  // adding each one would store.
  m_kData = kDoc.m_kCells;
  // The map was assigned directly, past the writers that mark changes, so the flag is set here for
  // the next Run to build the mesh.
  if (!m_kData.empty()) _bUpdated = true;
}

bool ZRBuildObject::LoadJSon() {
  if (!m_kJSon.IsLoad()) return false;
  std::string error;
  // The whole document is read into a separate value before the object is touched, which is what
  // lets a refusal leave it unchanged.
  const std::optional<ZRShipDocument::DATA> doc = ZRShipDocument::Read(m_kJSon, ZRShipDocument::MAXWIDTH, false, error);
  // Closed before the result is tested, so a refused document does not stay in the holder either.
  m_kJSon.Close();
  if (!doc) {
    engine::log::warn("ZRBuildObject::LoadJSon: '" + object().path() + "': the building document is refused (" + error +
                      "); the object is left as it was");
    return false;
  }
  ApplyDocument(*doc);
  m_szName = object().name();
  return true;
}
