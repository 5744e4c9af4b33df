#include "blockworld/face/ZRFaceMap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>

#include "blockworld/face/ZRCircleData.hpp"
#include "blockworld/meshing/ZRMapSell.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/map/ZRMeshManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

int Trunc(float v) { return ZRFaceMap::ToCell(v); }

// Block ids that hide a neighbour's face: full cubes (shape 0). Without the block table every
// id counts as a cube, which is what the table says for terrain.
std::array<bool, 256> FullCubes() {
  std::array<bool, 256> cube{};
  const ZRArrayManager* data = ZRArrayManager::Instance();
  for (int id = 1; id < 256; ++id) {
    cube[static_cast<std::size_t>(id)] =
        data == nullptr || data->m_kBlock[static_cast<std::size_t>(id)].nShape == ZREnum::BLOCKSHAPE::NORMAL;
  }
  return cube;
}

// The shading rules of one cell over a block reader that answers 0 outside the face. MakeLight
// runs it with unchecked reads inside the face and checked reads on its rim.
template <class Read>
std::uint8_t ShadeBits(int x, int y, int z, const Read& block, const std::array<bool, 256>& cube) {
  std::uint8_t bits = 0;
  auto solid = [&](int tx, int ty, int tz) { return block(tx, ty, tz) > 0; };
  auto hidden = [&](int nFace) {
    const int* n = ZRFaceMap::g_vNormal[nFace];
    const int b = block(x + n[0], y + n[1], z + n[2]);
    return b >= 1 && cube[static_cast<std::size_t>(b)];
  };
  if (!hidden(0) && solid(x, y - 1, z - 1)) bits |= 1u << 4;
  if (!hidden(1) && solid(x, y - 1, z + 1)) bits |= 1u << 5;
  if (!hidden(2) && solid(x + 1, y - 1, z)) bits |= 1u << 6;
  if (!hidden(3) && solid(x - 1, y - 1, z)) bits |= 1u << 7;
  if (!hidden(4)) {
    const int t = y + 1;
    if (solid(x + 1, t, z + 1)) bits |= 1u << 0;
    if (solid(x + 1, t, z - 1)) bits |= 1u << 1;
    if (solid(x - 1, t, z + 1)) bits |= 1u << 2;
    if (solid(x - 1, t, z - 1)) bits |= 1u << 3;
    if (solid(x, t, z + 1)) bits |= (1u << 0) | (1u << 2);
    if (solid(x + 1, t, z)) bits |= (1u << 0) | (1u << 1);
    if (solid(x, t, z - 1)) bits |= (1u << 1) | (1u << 3);
    if (solid(x - 1, t, z)) bits |= (1u << 2) | (1u << 3);
  }
  return bits;
}

constexpr std::array<std::uint8_t, 256> kRowNumbers = [] {
  std::array<std::uint8_t, 256> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i);
  return rows;
}();

struct RowSums {
  unsigned solid = 0, removed = 0, rolled = 0;
  int high = 0;  // the highest solid row from 2 up, 0 for none
};

// One column of a load: the cell pairs (id, shading byte) into c; from row 2 up the removed
// cells emptied and the id `from` written as `to`, with the counts the load keeps; rows 0 and 1
// as stored. Written to be vectorised over the whole column: no branch, no row index but a
// table's.
RowSums FillColumn(const std::uint8_t* __restrict blocks, const std::uint8_t* __restrict lights,
                   const std::uint8_t* __restrict removed, std::uint8_t* __restrict c, int rows, std::uint8_t from,
                   std::uint8_t to) {
  RowSums s;
  std::uint8_t high = 0;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t id = blocks[y];
    const std::uint8_t row = kRowNumbers[static_cast<std::size_t>(y)];
    const unsigned solid = static_cast<unsigned>(id != 0) & static_cast<unsigned>(row >= 2);
    const unsigned del = solid & static_cast<unsigned>(removed[y] == 1);
    s.solid += solid;
    s.removed += del;
    high = std::max(high, static_cast<std::uint8_t>(row * solid));
    s.rolled |= (solid & (del ^ 1u)) & static_cast<unsigned>(ZRFaceMap::IsRolledBlock(id));
    const std::uint8_t v = del != 0 ? 0 : id;
    c[2 * y] = (v == from) & (row >= 2) ? to : v;
    c[2 * y + 1] = lights[y];
  }
  s.high = high;
  return s;
}

}  // namespace

void ZRFaceMap::onDestroy() { Close(); }

// --- Loading ------------------------------------------------------------------------------------

void ZRFaceMap::MakeChildren() {
  auto child = [this](const char* name) {
    engine::Ref<engine::SceneObject> o = engine::SceneObject::create(name, &object());
    o->transform().setLocalPosition(engine::Vec3::zero());
    o->transform().setLocalScale(engine::Vec3::one());
    o->transform().setLocalRotation(engine::Quat{});
    return o;
  };
  m_ObjectDir = child("ObjectDir");
  m_StartObject = child("StartObject");
  m_MapSellDir = child("MapSellDir");
}

void ZRFaceMap::MakeSellGroups(int nID) {
  m_kSellGroup.clear();
  const int n = WORLDSIZE / ZRSellGroup::SELLSIZE;
  if (n <= 0) return;
  m_kSellGroup.resize(static_cast<std::size_t>(n * n));
  for (int sz = 0; sz < n; ++sz) {
    for (int sx = 0; sx < n; ++sx) {
      engine::Ref<engine::SceneObject> o;
      ZRSellGroup* group = nullptr;
      if (ZRSellGroup* preb = m_gMeshPreb.get()) {
        o = engine::instantiate(&preb->object(), m_MapSellDir.get());
        group = o ? o->getComponent<ZRSellGroup>() : nullptr;
      }
      if (group == nullptr) {
        if (o) engine::destroy(o.get());
        o = engine::SceneObject::create("sell", m_MapSellDir.get());
        group = &o->addComponent<ZRSellGroup>();
      }
      o->transform().setLocalRotation(engine::Quat{});
      o->setName("sell_" + std::to_string(sx) + "_" + std::to_string(sz));
      group->Create(this, nID, sx, sz);
      m_kSellGroup[static_cast<std::size_t>(sx + sz * n)] = engine::Ref<ZRSellGroup>(group);
    }
  }
}

engine::Ref<engine::SceneObject> ZRFaceMap::MakeProp(const std::string& name) {
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (resources == nullptr) return {};
  engine::Ref<engine::SceneObject> o = resources->GetTemplate(name);
  if (o) o->setParent(m_ObjectDir.get(), false);
  return o;
}

bool ZRFaceMap::Load(int nID) {
  m_nTotalCount = 0;
  m_nAddCount = 0;
  Close();
  m_bLoadEndTask = false;
  m_bLoadFail = false;
  m_bLoad = true;
  m_nMapID = nID;

  const std::string path = "MapData/Map_" + std::to_string(nID);
  auto fail = [&](const std::string& why) {
    engine::log::error("ZRFaceMap::Load: \"" + path + "\" " + why + "; the face stays unloaded");
    Close();
    m_bLoadFail = true;
    return false;
  };
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<const engine::Bytes> asset = resources ? resources->bytes(path) : nullptr;
  if (asset == nullptr) return fail("is not a resource");
  // The whole file is checked before the face changes, so a bad file costs nothing loaded.
  std::string error;
  std::optional<ZRMapFile> doc = ZRMapFile::Open(*asset, error);
  if (!doc) return fail("is malformed: " + error);

  MakeChildren();
  WORLDSIZE = doc->Worldsize;
  m_nSellWidth = WORLDSIZE / 32;
  m_nSellHeight = 1;
  HEIGHT = ZRMapFile::HEIGHT;
  m_fAmp = doc->Amp;
  MakeSellGroups(nID);

  m_StartObject->transform().setLocalPosition(doc->StartPos);
  m_StartObject->transform().setLocalEuler({0.0f, doc->Yaw, 0.0f});

  for (const MAPOBJECT& prop : doc->ObjectDir) {
    engine::Ref<engine::SceneObject> o = MakeProp(prop.name);
    if (!o) continue;  // a prop the resources lack is left out
    o->setName(prop.name);
    o->transform().setLocalPosition(prop.pos);
    o->transform().setLocalEuler(prop.rot);
    o->transform().setLocalScale(prop.scale);
  }

  if (!LoadBlockData(*doc)) return fail("does not fit the face");
  TurretLoad(*doc);
  if (ZRMapManager* manager = ZRMapManager::Instance()) manager->CreateMask();
  InitFindBlock();
  return true;
}

bool ZRFaceMap::LoadBlockData(const ZRMapFile& doc) {
  const int w = doc.Worldsize;
  const std::size_t cells = ZRMapFile::CellCount(w);
  if (w != WORLDSIZE || cells == 0 || doc.Blockdata.size() != cells || doc.Lightdata.size() != cells) {
    engine::log::error("ZRFaceMap::LoadBlockData: a map of width " + std::to_string(w) + " with " +
                       std::to_string(doc.Blockdata.size()) + " cells does not fit a face of width " +
                       std::to_string(WORLDSIZE));
    return false;
  }
  // Before anything else of the load draws from the shared generator.
  InitResBlock();
  LoadDelData();
  if (m_bDelBuffer && m_bDelBuffer->size() != cells) {
    // A buffer made for another width (the server's block map of a 256-wide face) would mark
    // the wrong cells and be written past its end.
    engine::log::warn("ZRFaceMap::LoadBlockData: the removed-cell buffer holds " +
                      std::to_string(m_bDelBuffer->size()) + " bytes, not the " + std::to_string(cells) +
                      " of a face of width " + std::to_string(w) + "; nothing counts as removed");
    m_bDelBuffer.reset();
    CreateDelBuffer();
  }
  // Every cell and column is written below.
  const std::size_t height = static_cast<std::size_t>(HEIGHT);
  const std::size_t columns = static_cast<std::size_t>(w) * static_cast<std::size_t>(w);
  m_bBlockBuffer.resize(cells);
  CellsChanged();
  InitResCount();
  m_kResPos.clear();
  m_kHeight.resize(columns);

  // The cells in storage order, y + 64 (z + W x), each column from the top. The placeholders
  // roll afterwards in the order their rolls were always drawn (z, then x, then y from the top),
  // so a face keeps its layout; until then a cell, and a height over it, hold the placeholder.
  const std::uint8_t* blocks = doc.Blockdata.data();
  const std::uint8_t* lights = doc.Lightdata.data();
  std::vector<std::uint8_t> none;
  if (!m_bDelBuffer) none.assign(height, 0);
  VERTEXBLOCK* out = m_bBlockBuffer.data();
  // This class's own conversion of every id that does not roll, asked once (it depends on the
  // id alone); a subclass's is asked cell by cell.
  const bool own = typeid(*this) == typeid(ZRFaceMap);
  std::array<std::uint8_t, 256> converted{};
  for (int id = 1; id < 256; ++id) {
    converted[static_cast<std::size_t>(id)] =
        static_cast<std::uint8_t>(!own || IsRolledBlock(id) ? id : ConvertBlock(id, 2));
  }
  const int rows = HEIGHT;
  // This class changes one id at most (65) besides the rolls: then a plain compare does.
  std::uint8_t from = 0, to = 0;
  int changes = 0;
  for (int id = 1; id < 256; ++id) {
    if (converted[static_cast<std::size_t>(id)] == id) continue;
    ++changes;
    from = static_cast<std::uint8_t>(id);
    to = converted[static_cast<std::size_t>(id)];
  }
  const bool oneChange = own && changes <= 1 && rows <= 256;
  // A placeholder to roll: its cell index, with kGold set for the gold one.
  constexpr std::uint32_t kGold = 1u << 31;
  std::vector<std::uint32_t> rolls;
  std::vector<std::uint16_t> rollZ;  // the z of each
  const auto width = static_cast<std::size_t>(w);
  std::vector<std::uint32_t> start(width + 1, 0);  // rolls by z, then where each z starts
  int total = 0, gone = 0;
  auto fill = [&](auto ownConversion) {
    std::size_t z = 0;
    for (std::size_t column = 0; column < columns; ++column) {
      const std::size_t base = column * height;
      const std::uint8_t* b = blocks + base;
      const std::uint8_t* l = lights + base;
      const std::uint8_t* r = m_bDelBuffer ? m_bDelBuffer->data() + base : none.data();
      VERTEXBLOCK* c = out + base;
      bool rolled = false;
      int high = 0;  // the highest solid row from 2 up, 0 for none
      // Rows 0 and 1 are the floor: kept as stored, never counted, never a height.
      if (oneChange) {
        const RowSums sums = FillColumn(b, l, r, reinterpret_cast<std::uint8_t*>(c), rows, from, to);
        total += static_cast<int>(sums.solid);
        gone += static_cast<int>(sums.removed);
        high = sums.high;
        rolled = sums.rolled != 0;
      } else {
        for (int y = HEIGHT - 1; y >= 2; --y) {
          const std::uint8_t id = b[y];
          const bool solid = id != 0;
          const bool del = solid & (r[y] == 1);
          total += solid;
          gone += del;
          rolled |= !del && IsRolledBlock(id);
          if (solid && high == 0) high = y;
          auto v = static_cast<std::uint8_t>(del ? 0 : converted[id]);
          if constexpr (!decltype(ownConversion)::value) {
            if (solid && !del && !IsRolledBlock(id)) v = static_cast<std::uint8_t>(ConvertBlock(id, y));
          }
          c[y].nBlock = v;
          c[y].m_kFace.m_bValues = l[y];
        }
        for (int y = 0; y < 2 && y < rows; ++y) {
          c[y].nBlock = b[y];
          c[y].m_kFace.m_bValues = l[y];
        }
      }
      m_kHeight[column] = high >= 2 ? HDATA{static_cast<std::uint8_t>(high), c[high].nBlock} : HDATA{};
      if (rolled) {
        for (int y = high; y >= 2; --y) {
          if (IsRolledBlock(b[y]) && r[y] != 1) {
            rolls.push_back(static_cast<std::uint32_t>(base + static_cast<std::size_t>(y)) | (b[y] == 227 ? kGold : 0));
            ++start[z + 1];
            rollZ.push_back(static_cast<std::uint16_t>(z));
          }
        }
      }
      if (++z == width) z = 0;
    }
  };
  if (own) {
    fill(std::true_type{});
  } else {
    fill(std::false_type{});
  }
  m_nTotalCount += total;
  m_nAddCount += gone;

  if (!rolls.empty()) {
    // The drawing order is a stable counting sort by z: within one z the cells stay by x, then
    // y from the top. The rolls are drawn in it, then written back in storage order.
    auto cell = [](std::uint32_t roll) { return static_cast<std::size_t>(roll & ~kGold); };
    for (std::size_t z = 0; z < width; ++z) start[z + 1] += start[z];
    std::vector<std::uint32_t> at(rolls.size());
    std::vector<std::uint32_t> drawing(rolls.size());
    for (std::size_t k = 0; k < rolls.size(); ++k) {
      at[k] = start[rollZ[k]]++;
      drawing[at[k]] = rolls[k];
    }
    std::vector<std::uint8_t> drawn(rolls.size());
    for (std::size_t n = 0; n < drawing.size(); ++n) {
      const std::uint32_t roll = drawing[n];
      drawn[n] = static_cast<std::uint8_t>(
          ConvertBlock((roll & kGold) != 0 ? 227 : 226, static_cast<int>(cell(roll) % height)));
    }
    for (std::size_t k = 0; k < rolls.size(); ++k) {
      const std::size_t i = cell(rolls[k]);
      const std::size_t column = i / height;
      const std::uint8_t block = drawn[at[k]];
      out[i].nBlock = block;
      HDATA& top = m_kHeight[column];
      if (top.Height == i - column * height) top.Block = block;
    }
  }
  AddHiddenBlock();
  return true;
}

void ZRFaceMap::TurretLoad(const ZRMapFile& doc) {
  m_kTurretlist.clear();
  if (!doc.Turret) return;
  for (const TURRETINFO& t : *doc.Turret) {
    if (!t.m_szname.empty()) m_kTurretlist.push_back(t);
  }
}

void ZRFaceMap::InitFindBlock() {
  m_kFindBlock = {m_nResblock1, m_nResblock2};
  for (int b = 212; b <= 225; ++b) m_kFindBlock.push_back(b);
}

void ZRFaceMap::CreateMap(int nID, int nWidth) {
  if (!ZRMapFile::IsWidth(nWidth)) {
    engine::log::error("ZRFaceMap::CreateMap: a face of width " + std::to_string(nWidth) +
                       " cannot be meshed and is refused (a multiple of " + std::to_string(ZRMapFile::kGroupWidth) +
                       " from " + std::to_string(ZRMapFile::kGroupWidth) + " to " +
                       std::to_string(ZRMapFile::kMaxWorldsize) + ")");
    return;
  }
  WORLDSIZE = nWidth;
  m_bLoadEndTask = false;
  m_bLoadFail = false;
  m_nSellHeight = 1;
  HEIGHT = ZRMapFile::HEIGHT;
  Close();
  m_bLoad = true;
  MakeChildren();
  m_nMapID = nID;
  m_kUpdateSell.clear();
  MakeSellGroups(nID);
  ClearBlock();
  if (!m_bIUpdateSell && isActiveAndEnabled()) startRoutine(IUpdateSell(), "IUpdateSell");
}

void ZRFaceMap::Close() {
  m_bIUpdateSell = false;
  m_bILoadRun = false;
  m_bLoad = false;
  stopAllRoutines();
  // The groups close before their root is destroyed: a destroyed object's references read
  // empty at once, so closing them after would skip their chunks and leave the meshes counted.
  for (engine::Ref<ZRSellGroup>& group : m_kSellGroup) {
    if (ZRSellGroup* g = group.get()) g->Close();
  }
  for (engine::Ref<engine::SceneObject>* dir : {&m_ObjectDir, &m_StartObject, &m_MapSellDir}) {
    if (engine::SceneObject* o = dir->get()) engine::destroy(o);
    *dir = {};
  }
  m_kSellGroup.clear();
  m_kSendDeleteSell.clear();
  m_kUpdateSell.clear();
}

engine::Vec3 ZRFaceMap::GetStartPos() const {
  const engine::SceneObject* o = m_StartObject.get();
  return o ? o->transform().position() : engine::Vec3::zero();
}

float ZRFaceMap::GetLookPos() const {
  const engine::SceneObject* o = m_StartObject.get();
  return o ? o->transform().euler().y : 0.0f;
}

// --- Cells --------------------------------------------------------------------------------------

void ZRFaceMap::ClearBlock() {
  m_bBlockBuffer.assign(ZRMapFile::CellCount(WORLDSIZE), VERTEXBLOCK{});
  CellsChanged();
}

void ZRFaceMap::SetBlock(int x, int y, int z, int nBlock) {
  if (!IsInside(x, y, z)) return;
  m_bBlockBuffer[Index(x, y, z)].NBlock(static_cast<std::uint8_t>(nBlock));
  CellsChanged();
}

int ZRFaceMap::GetVertexBlock(int x, int y, int z) const {
  if (!IsInside(x, y, z)) return Zero.nBlock | (Zero.m_kFace.m_bValues << 8);
  return GetVertexBlockUnchecked(x, y, z);
}

int ZRFaceMap::GetBlock(int x, int y, int z) const {
  return IsInside(x, y, z) ? m_bBlockBuffer[Index(x, y, z)].nBlock : 0;
}

int ZRFaceMap::GetBlock(const engine::Vec3& vPos) const { return GetBlock(Trunc(vPos.x), Trunc(vPos.y), Trunc(vPos.z)); }

void ZRFaceMap::UpdateBlock(int x, int y, int z, int nBlock, bool bFast) {
  if (!IsInside(x, y, z)) return;
  VERTEXBLOCK& cell = m_bBlockBuffer[Index(x, y, z)];
  CellsChanged();
  // A removal (0 or below) leaves air, never the low byte of a negative id.
  cell.NBlock(static_cast<std::uint8_t>(nBlock > 0 ? nBlock : 0));
  if (nBlock > 0) {
    MakeBox(x, y, z, cell);
  } else {
    for (int nFace = 0; nFace < 5; ++nFace) {
      const int* n = g_vNormal[nFace];
      const int tx = x + n[0], ty = y + n[1], tz = z + n[2];
      if (!IsInside(tx, ty, tz)) continue;
      VERTEXBLOCK& other = m_bBlockBuffer[Index(tx, ty, tz)];
      if (other.nBlock != 0) MakeBox(tx, ty, tz, other);
    }
  }
  if (ZRMapSell* sell = GetMapSell(x, z)) {
    sell->m_bFast = bFast;
    AddUpdateSell(sell);
  }
}

// --- Shading ------------------------------------------------------------------------------------

bool ZRFaceMap::IsBlockFace(int nFace, int x, int y, int z) const {
  if (nFace < 0 || nFace > 5) return false;
  const int* n = g_vNormal[nFace];
  const int b = GetBlock(x + n[0], y + n[1], z + n[2]);
  if (b < 1) return false;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data == nullptr || data->m_kBlock[static_cast<std::size_t>(b)].nShape == ZREnum::BLOCKSHAPE::NORMAL;
}

void ZRFaceMap::MakeFace(int nFace, int x, int y, int z, VERTEXBLOCK& kBlock) {
  CellsChanged();  // kBlock is a cell of the buffer, as a rule
  auto solid = [this](int tx, int ty, int tz) { return GetBlock(tx, ty, tz) > 0; };
  switch (nFace) {
    case 0:
      if (solid(x, y - 1, z - 1)) kBlock.m_nFace0(1);
      break;
    case 1:
      if (solid(x, y - 1, z + 1)) kBlock.m_nFace1(1);
      break;
    case 2:
      if (solid(x + 1, y - 1, z)) kBlock.m_nFace2(1);
      break;
    case 3:
      if (solid(x - 1, y - 1, z)) kBlock.m_nFace3(1);
      break;
    case 4: {
      const int t = y + 1;
      if (solid(x + 1, t, z + 1)) kBlock.m_nFace4_0(1);
      if (solid(x + 1, t, z - 1)) kBlock.m_nFace4_1(1);
      if (solid(x - 1, t, z + 1)) kBlock.m_nFace4_2(1);
      if (solid(x - 1, t, z - 1)) kBlock.m_nFace4_3(1);
      if (solid(x, t, z + 1)) {
        kBlock.m_nFace4_0(1);
        kBlock.m_nFace4_2(1);
      }
      if (solid(x + 1, t, z)) {
        kBlock.m_nFace4_0(1);
        kBlock.m_nFace4_1(1);
      }
      if (solid(x, t, z - 1)) {
        kBlock.m_nFace4_1(1);
        kBlock.m_nFace4_3(1);
      }
      if (solid(x - 1, t, z)) {
        kBlock.m_nFace4_2(1);
        kBlock.m_nFace4_3(1);
      }
      break;
    }
    default:
      break;
  }
}

void ZRFaceMap::MakeBox(int x, int y, int z, VERTEXBLOCK& kBlock) {
  for (int nFace = 0; nFace < 5; ++nFace) {
    if (!IsBlockFace(nFace, x, y, z)) MakeFace(nFace, x, y, z, kBlock);
  }
}

void ZRFaceMap::MakeLight() {
  const int w = WORLDSIZE;
  if (m_bBlockBuffer.size() != ZRMapFile::CellCount(w)) return;
  CellsChanged();
  const std::array<bool, 256> cube = FullCubes();
  const VERTEXBLOCK* cells = m_bBlockBuffer.data();
  auto unchecked = [&](int x, int y, int z) { return static_cast<int>(cells[Index(x, y, z)].nBlock); };
  auto checked = [this](int x, int y, int z) { return GetBlock(x, y, z); };
  // A cell's bits depend only on its neighbours' block ids, so the cells may be shaded in
  // memory order. Inside the rim every neighbour lies in the face and is read unchecked: a
  // 256-wide face shades in 27 ms this way against 131 ms cell by cell through checked reads.
  for (int x = 0; x < w; ++x) {
    for (int z = 0; z < w; ++z) {
      const bool rim = x == 0 || z == 0 || x == w - 1 || z == w - 1;
      for (int y = 0; y < HEIGHT; ++y) {
        VERTEXBLOCK& cell = m_bBlockBuffer[Index(x, y, z)];
        if (rim || y == 0 || y == HEIGHT - 1) {
          cell.m_kFace.m_bValues |= ShadeBits(x, y, z, checked, cube);
        } else {
          cell.m_kFace.m_bValues |= ShadeBits(x, y, z, unchecked, cube);
        }
      }
    }
  }
}

void ZRFaceMap::MakeHeight() {
  const int w = WORLDSIZE;
  m_kHeight.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), HDATA{});
  if (m_bBlockBuffer.size() != ZRMapFile::CellCount(w)) return;
  for (int x = 0; x < w; ++x) {
    for (int z = 0; z < w; ++z) {
      for (int y = HEIGHT - 1; y >= 0; --y) {
        const int b = m_bBlockBuffer[Index(x, y, z)].nBlock;
        if (b == 0) continue;
        m_kHeight[static_cast<std::size_t>(z) + static_cast<std::size_t>(w) * static_cast<std::size_t>(x)] = {
            static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(b)};
        break;
      }
    }
  }
}

void ZRFaceMap::SaveBlockData(ZRMapFile& doc) {
  MakeLight();
  doc.Worldsize = WORLDSIZE;
  doc.Blockdata.resize(m_bBlockBuffer.size());
  doc.Lightdata.resize(m_bBlockBuffer.size());
  for (std::size_t i = 0; i < m_bBlockBuffer.size(); ++i) {
    doc.Blockdata[i] = m_bBlockBuffer[i].nBlock;
    doc.Lightdata[i] = m_bBlockBuffer[i].m_kFace.m_bValues;
  }
}

// --- Chunks -------------------------------------------------------------------------------------

ZRSellGroup* ZRFaceMap::FindGroup(int gx, int gz) const {
  for (const engine::Ref<ZRSellGroup>& ref : m_kSellGroup) {
    ZRSellGroup* g = ref.get();
    if (g != nullptr && g->m_nMapID > 0 && g->m_nSellX == gx && g->m_nSellZ == gz) return g;
  }
  return nullptr;
}

ZRSellGroup* ZRFaceMap::GetSellGroup(int x, int z) const { return FindGroup(x / 128, z / 128); }

ZRMapSell* ZRFaceMap::GetMapSell(int x, int z) const {
  // Outside the face the truncating divisions would name the chunk of another column.
  if (x < 0 || z < 0 || x >= WORLDSIZE || z >= WORLDSIZE) return nullptr;
  ZRSellGroup* g = FindGroup(x / 128, z / 128);
  return g ? g->GetSell(x / 32, z / 32) : nullptr;
}

void ZRFaceMap::AddUpdateSell(ZRMapSell* kSell) {
  if (kSell == nullptr) return;
  const int key = kSell->m_nSellX + 1000 * kSell->m_nSellZ;
  for (const auto& entry : m_kUpdateSell) {
    if (entry.first == key) return;
  }
  m_kUpdateSell.emplace_back(key, kSell);
}

// --- Heights ------------------------------------------------------------------------------------

void ZRFaceMap::CheckHeight(int x, int z) {
  HDATA& rec = m_kHeight[static_cast<std::size_t>(z) + static_cast<std::size_t>(WORLDSIZE) * static_cast<std::size_t>(x)];
  const int h = rec.Height;
  if (h < 2 || GetBlock(x, h, z) != 0) return;
  for (int y = h - 1; y >= 0; --y) {
    const int b = GetBlock(x, y, z);
    if (b > 0) {
      rec = {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(b)};
      return;
    }
  }
}

int ZRFaceMap::GetHeight(int x, int z) {
  if (x < 0 || z < 0 || x >= WORLDSIZE || z >= WORLDSIZE ||
      m_kHeight.size() != static_cast<std::size_t>(WORLDSIZE) * static_cast<std::size_t>(WORLDSIZE)) {
    return 0;
  }
  CheckHeight(x, z);
  return m_kHeight[static_cast<std::size_t>(z) + static_cast<std::size_t>(WORLDSIZE) * static_cast<std::size_t>(x)].Height;
}

int ZRFaceMap::GetHeightBlock(int x, int z) {
  if (x < 0 || z < 0 || x >= WORLDSIZE || z >= WORLDSIZE ||
      m_kHeight.size() != static_cast<std::size_t>(WORLDSIZE) * static_cast<std::size_t>(WORLDSIZE)) {
    return 0;
  }
  CheckHeight(x, z);
  return m_kHeight[static_cast<std::size_t>(z) + static_cast<std::size_t>(WORLDSIZE) * static_cast<std::size_t>(x)].Block;
}

int ZRFaceMap::GetHeight(const engine::Vec3& vPos) { return GetHeight(Trunc(vPos.x), Trunc(vPos.z)); }

int ZRFaceMap::GetHeight(int x, int y, int z) const {
  const ZRMapSell* sell = GetMapSell(x, z);
  if (sell == nullptr) return 0;
  return sell->GetHeight(((x % 32) + 32) % 32, y, ((z % 32) + 32) % 32);
}

bool ZRFaceMap::NearAnyFace(double x, double y, double z) {
  constexpr double lo = -ZRMapFile::kMaxWorldsize, hi = 2.0 * ZRMapFile::kMaxWorldsize;
  return x >= lo && x <= hi && y >= lo && y <= hi && z >= lo && z <= hi;
}

float ZRFaceMap::CalHeightByAI(const engine::Vec3& vPos) {
  const int g = m_nGrid;
  if (g <= 0 || !std::isfinite(vPos.x) || !std::isfinite(vPos.z)) return 22.0f;
  // Grid corners in 64 bits: a far position's corner and the next one do not overflow.
  const std::int64_t x0 = std::int64_t{Trunc(vPos.x / static_cast<float>(g))} * g;
  const std::int64_t z0 = std::int64_t{Trunc(vPos.z / static_cast<float>(g))} * g;
  const std::int64_t x1 = x0 + g;
  const std::int64_t z1 = z0 + g;
  auto h = [this](std::int64_t x, std::int64_t z) {
    const bool in = x >= 0 && z >= 0 && x < WORLDSIZE && z < WORLDSIZE;
    return static_cast<float>(std::max(in ? GetHeight(static_cast<int>(x), static_cast<int>(z)) : 0, 20));
  };
  const float h00 = h(x0, z0), h10 = h(x1, z0), h01 = h(x0, z1), h11 = h(x1, z1);
  const float fx = (vPos.x - static_cast<float>(x0)) / static_cast<float>(g);
  const float fz = (vPos.z - static_cast<float>(z0)) / static_cast<float>(g);
  return ((h00 + (h10 - h00) * fx) + (h01 + (h11 - h01) * fz)) * 0.5f + 2.0f;
}

bool ZRFaceMap::IsFlat(const engine::Vec3& vPos, int nRadius) {
  const int h = GetHeight(vPos);
  const int cx = Trunc(vPos.x);
  const int cz = Trunc(vPos.z);
  // The face in play is the selected face, so its own width bounds the site.
  const int w = WORLDSIZE;
  for (int n = 0; n < 100; ++n) {
    int ox = 0, oz = 0;
    if (!ZRCircleData::GetData(n, ox, oz)) break;
    if (ox >= nRadius || oz >= nRadius) continue;
    const int x = cx + ox;
    const int z = cz + oz;
    if (x < 9 || z < 9 || x >= w - 8 || z >= w - 8) return false;
    if (std::abs(GetHeight(x, z) - h) >= 2) return false;
  }
  return true;
}

int ZRFaceMap::ConvertLODBLOK(int x, int z, int nBlock) { return nBlock <= 0 ? 0 : GetHeightBlock(x, z); }

// --- Hit positions ------------------------------------------------------------------------------

engine::Vec3 ZRFaceMap::SelectPos(const engine::Vec3& vPos, const engine::Vec3& vNormal) const {
  return GetEditBlock(vPos - vNormal, vNormal);
}

engine::Vec3 ZRFaceMap::GetEditBlock(const engine::Vec3& v, const engine::Vec3& vNormal) const {
  // Shifting by half the width before truncating rounds down for coordinates down to -W/2.
  const int half = WORLDSIZE / 2;
  const int x = Trunc(v.x + static_cast<float>(WORLDSIZE) * 0.5f - (vNormal.x < 0 ? 1.0f : 0.0f)) - half;
  const int z = Trunc(v.z + static_cast<float>(half) - (vNormal.z < 0 ? 1.0f : 0.0f)) - half;
  const int y = Trunc(v.y);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// --- Computer-miner searches --------------------------------------------------------------------

engine::Vec3 ZRFaceMap::ParmingCheck() const {
  return g_kServices.GetParmingCheck ? g_kServices.GetParmingCheck() : engine::Vec3::zero();
}

void ZRFaceMap::CreateAIParming() {
  m_kAIParming.clear();
  for (const engine::Vec2& p : ZRLib::MakeSnailData(1024)) {
    m_kAIParming.push_back({static_cast<float>(PARMINGGRID) * p.x + 128.0f, static_cast<float>(PARMINGGRID) * p.y + 128.0f});
  }
}

engine::Vec3 ZRFaceMap::GetResAreaBlock(int nArea, bool bGold, int Count) {
  if (m_kAIParming.empty()) CreateAIParming();
  const int count = static_cast<int>(m_kAIParming.size());
  // Negative area numbers wrap like positive ones.
  const engine::Vec2& a = m_kAIParming[static_cast<std::size_t>(((nArea % count) + count) % count)];
  const int ax = Trunc(a.x);
  const int az = Trunc(a.y);
  for (int i = m_AiParming_x; i < PARMINGGRID; ++i) {
    for (int j = m_AiParming_z; j < PARMINGGRID; ++j) {
      for (int y = HEIGHT - 1; y >= 2; --y) {
        const int b = GetBlock(i + ax, y, j + az);
        if (b == 0) continue;
        const bool target = Count >= 3 || (b > 4 && (!bGold || b == 55 || b == m_nResblock1 ||
                                                      b == m_nResblock2 || b == m_nResblock3));
        if (!target) continue;
        m_AiParming_x = i;
        m_AiParming_z = j;
        return {static_cast<float>(i + ax), static_cast<float>(y), static_cast<float>(j + az)};
      }
    }
  }
  return engine::Vec3::zero();
}

bool ZRFaceMap::GetNextAreaNumber(int nArea, int Count) {
  m_AiParming_x = 0;
  m_AiParming_z = 0;
  return !engine::Vec3::exactlyEqual(GetResAreaBlock(nArea, true, Count), engine::Vec3::zero());
}

engine::Vec3 ZRFaceMap::GetNextArea(int nArea) {
  if (m_kAIParming.empty()) CreateAIParming();
  m_AiParming_x = 0;
  m_AiParming_z = 0;
  const int count = static_cast<int>(m_kAIParming.size());
  const engine::Vec2& a = m_kAIParming[static_cast<std::size_t>(((nArea % count) + count) % count)];
  return {a.x + 4.0f, 64.0f, a.y + 4.0f};
}

engine::Vec3 ZRFaceMap::FindCenterResBlock() { return FindNearBlock(m_kFindBlock, {128.0f, 0.0f, 128.0f}); }

engine::Vec3 ZRFaceMap::FindNearResBlock(const engine::Vec3& vPos) { return FindNearBlock(m_kFindBlock, vPos); }

int ZRFaceMap::CompareDist(const engine::Vec3& a, const engine::Vec3& b) const {
  const engine::Vec3 p = ParmingCheck();
  return Trunc((p - a).magnitude() - (p - b).magnitude());
}

engine::Vec3 ZRFaceMap::FindNearBlock(const std::vector<int>& kBlock, const engine::Vec3& vPos) {
  if (!m_bSearchflag) {
    // CompareDist treats distances within 1 as equal, which no library sort accepts as an
    // ordering; an insertion sort takes it as it is.
    for (std::size_t i = 1; i < m_kResPos.size(); ++i) {
      for (std::size_t j = i; j > 0 && CompareDist(m_kResPos[j], m_kResPos[j - 1]) < 0; --j) {
        std::swap(m_kResPos[j], m_kResPos[j - 1]);
      }
    }
    m_bSearchflag = true;
  }
  for (const engine::Vec3& pos : m_kResPos) {
    const engine::Vec3 r = GetResBlock(pos, kBlock);
    if (engine::Vec3::exactlyEqual(r, engine::Vec3::zero())) continue;
    if ((r - vPos).magnitude() > 32.0f) m_bSearchflag = false;
    return r;
  }
  return GetNearBlock(kBlock);
}

engine::Vec3 ZRFaceMap::GetResBlock(const engine::Vec3& vPos, const std::vector<int>& kBlock) const {
  // Air never matches, even when the list holds 0: a 0 there is a resource the planet does not
  // have (its item list answers 0 out of range), and the miners that ask want a cell to dig,
  // not the empty cell next to them.
  for (int dz = -3; dz <= 3; ++dz) {
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const engine::Vec3 p = vPos + engine::Vec3{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
        const int b = GetBlock(p);
        if (b != 0 && std::find(kBlock.begin(), kBlock.end(), b) != kBlock.end()) return p;
      }
    }
  }
  return engine::Vec3::zero();
}

engine::Vec3 ZRFaceMap::GetNearBlock(const std::vector<int>& kBlock) {
  const engine::Vec3 p = ParmingCheck();
  for (int n = 0; n < 1000; ++n) {
    int ox = 0, oz = 0;
    if (!ZRCircleData::GetData(n, ox, oz)) break;
    const int x = Trunc(p.x + static_cast<float>(ox));
    const int z = Trunc(p.z + static_cast<float>(oz));
    const int h = GetHeight(x, z);
    if (h < 20) continue;
    // The candidate column itself, searched around its top cell.
    const engine::Vec3 r = GetResBlock({static_cast<float>(x), static_cast<float>(h), static_cast<float>(z)}, kBlock);
    if (!engine::Vec3::exactlyEqual(r, engine::Vec3::zero())) return r;
  }
  engine::Random& random = engine::globalRandom();
  const int r1 = random.range(64, 180);
  const int r2 = random.range(64, 180);
  return {static_cast<float>(r1), 40.0f, static_cast<float>(r2)};
}
