/*
 * Builds one chunk's terrain mesh in stages. Each MakeList pass refreshes the scratch volume
 * through Snapshot and appends records to m_kList; MakeMeshObject then has MakeMeshVertex turn the
 * records into a mesh and gives it to the scene object's holder and collider. Scratch and build
 * buffers are borrowed from the shared mesher on first need and return through EndTaskMeshVertex
 * or the destructor. The public cell readers ask the face directly, while ReadBlock prefers the
 * scratch during a build.
 */
#include "blockworld/meshing/ZRMapSell.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/meshing/ZRSellGroup.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

const ZRMapSell::BlockTable& EmptyTable() {
  static const ZRMapSell::BlockTable table{};
  return table;
}

// Layer of terrain colliders; terrain-only rays test it alone.
constexpr int kBlockMapLayer = static_cast<int>(ZREnum::GameLayer::BlockMap);


}  // namespace

// Both readers keep this chunk's address, so the chunk has to stay where it was constructed.
ZRMapSell::ZRMapSell(ZRFaceMap* kMap)
    : m_kParentMap(kMap),
      m_kGetBlock([this](int x, int y, int z) { return ReadBlock(x, y, z); }),
      m_kReader{&ZRMapSell::ReadBlockOf, this} {}

ZRMapSell::~ZRMapSell() {
  // The storage goes back to the mesher; the object dies with the group's scene objects.
  if (m_kBuffers) ZRChunkMesher::Shared().GiveBuffers(std::move(m_kBuffers));
  if (m_kScratch) ZRChunkMesher::Shared().GiveScratch(std::move(m_kScratch));
}

bool ZRMapSell::Create(ZRSellGroup* kSellGroup, int nID, int sx, int sz) {
  m_kSellGroup = kSellGroup;
  m_nMapID = nID;
  m_nSellX = sx;
  m_nSellY = 0;
  m_nSellZ = sz;
  // Snapshot's reuse test does not compare chunk coordinates, so a copy made for the previous ones
  // has to be invalidated here.
  m_bVolumeHeld = false;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Points into the manager's table rather than copying it, so the table must outlive its use
  // here. The lookup happens only in Create.
  m_kBlock = data != nullptr ? &data->m_kBlock : nullptr;
  return true;
}

// The early return keeps the global mesh count right: it drops once per mesh, however often this
// is called. The holder lets go of the mesh before it is destroyed.
void ZRMapSell::DropMesh() {
  if (!m_kMesh) return;
  if (engine::SceneObject* o = m_gObject.get()) {
    if (auto* holder = o->getComponent<engine::render::MeshHolder>()) holder->mesh.reset();
  }
  m_kMesh->destroy();
  m_kMesh.reset();
  ZRMakeMesh::G_MeshCount(ZRMakeMesh::G_MeshCount() - 1);
}

void ZRMapSell::Close() {
  // The mesh is dropped even when the object is already on its way out with the face's objects.
  DropMesh();
  if (engine::SceneObject* o = m_gObject.get()) engine::destroy(o);
  m_gObject = {};
  EndTaskMeshVertex();
}

const ZRMapSell::BlockTable& ZRMapSell::Table() const { return m_kBlock != nullptr ? *m_kBlock : EmptyTable(); }

// --- Rebuild steps --------------------------------------------------------------------------------

void ZRMapSell::Snapshot() const {
  ZRChunkMesher& mesher = ZRChunkMesher::Shared();
  if (!m_kScratch) {
    m_kScratch = mesher.TakeScratch();
    m_bVolumeHeld = false;
  }
  // Needed on every call, even when the copy is reused, because another chunk's pass may have
  // redirected the shared mesher. It must come before Volume(), which returns whichever scratch is
  // in use.
  mesher.Use(m_kScratch.get());
  ZRChunkVolume& v = mesher.Volume();
  if (m_kParentMap == nullptr) {
    v.Fill(nullptr, 0, 0, m_nSellX, m_nSellZ);
    return;
  }
  const auto& cells = m_kParentMap->m_bBlockBuffer;
  // Within one rebuild the copy stands while the face reports no cell write since it was made.
  const std::uint64_t edits = m_kParentMap->CellEdits();
  // The edit count belongs to the whole face, so a write in a distant chunk also forces a refill.
  // Address and size catch a replaced buffer whose count happens to match.
  if (m_bVolumeHeld && edits == m_nVolumeEdits && cells.data() == m_pVolumeCells && cells.size() == m_nVolumeCells) {
    return;
  }
  // A face whose column height is not 64 has no cells this mesher can read.
  const bool usable = m_kParentMap->HEIGHT == ZRChunkVolume::SY;
  v.Fill(usable ? cells.data() : nullptr, usable ? cells.size() : 0, m_kParentMap->WORLDSIZE, m_nSellX, m_nSellZ);
  m_bVolumeHeld = true;
  m_nVolumeEdits = edits;
  m_pVolumeCells = cells.data();
  m_nVolumeCells = cells.size();
}

// Records are appended without a check for duplicates, so running the same direction twice in one
// rebuild doubles its faces. The flags change even when num is out of range.
void ZRMapSell::MakeList(int num) {
  m_bWorking = true;
  m_bFast = false;
  if (num < 0 || num > 4) return;
  // Each pass reads the face as it is now: an edit between two passes shows in the later ones.
  Snapshot();
  ZRChunkMesher::Shared().MakeblockData(num, Table(), ZRGlobal::g_LODWORK, m_kList);
}

engine::SceneObject* ZRMapSell::MeshObject() {
  if (engine::SceneObject* o = m_gObject.get()) return o;
  engine::SceneObject* parent = m_kSellGroup != nullptr ? &m_kSellGroup->object() : nullptr;
  const engine::SceneObject* templ = m_kSellGroup != nullptr ? m_kSellGroup->m_kTemplates.get() : nullptr;
  engine::Ref<engine::SceneObject> o;
  if (templ != nullptr) o = engine::instantiate(templ, parent);
  if (!o) {
    // Without a template the chunk still shows and collides: a plain object on the terrain layer.
    o = engine::SceneObject::create(GetName(), parent);
    o->setLayer(kBlockMapLayer);
  }
  // A template may already carry some of these components, so just the absent ones are added.
  // MakeMeshObject uses the holder and collider without a null check and relies on this.
  if (o->getComponent<engine::render::MeshHolder>() == nullptr) o->addComponent<engine::render::MeshHolder>();
  if (o->getComponent<engine::render::MeshDrawer>() == nullptr) o->addComponent<engine::render::MeshDrawer>();
  if (o->getComponent<engine::physics::MeshShape>() == nullptr) o->addComponent<engine::physics::MeshShape>();
  const int gx = m_kSellGroup != nullptr ? m_kSellGroup->m_nSellX : 0;
  const int gz = m_kSellGroup != nullptr ? m_kSellGroup->m_nSellZ : 0;
  // The position is relative to the group's corner: with m_nSellX = 3 in a group at column 0, the
  // chunk sits at x = 96.
  o->transform().setLocalPosition({static_cast<float>(32 * m_nSellX - ZRSellGroup::SELLSIZE * gx), 0.0f,
                                   static_cast<float>(32 * m_nSellZ - ZRSellGroup::SELLSIZE * gz)});
  o->transform().setLocalRotation(engine::Quat{});
  m_gObject = o;
  return o.get();
}

void ZRMapSell::MakeMeshObject(bool bclosed) {
  engine::SceneObject* o = MeshObject();
  DropMesh();
  engine::render::MeshPtr mesh = MakeMeshVertex();
  m_kMesh = mesh;
  o->getComponent<engine::render::MeshHolder>()->mesh = mesh;
  auto* collider = o->getComponent<engine::physics::MeshShape>();
  // Until this call the collider still refers to the mesh DropMesh has destroyed. After an empty
  // build both calls pass null and it stays without one.
  collider->setMesh(nullptr);
  collider->setMesh(mesh);
  if (bclosed) EndTaskMeshVertex();
}

engine::render::MeshPtr ZRMapSell::MakeMeshVertex() {
  // The counts describe what the buffers hold, so newly borrowed storage must start with both at
  // zero.
  if (!m_kBuffers) {
    m_kBuffers = ZRChunkMesher::Shared().TakeBuffers();
    m_dwVertexCount = 0;
    m_dwIndexCount = 0;
  }
  ZRMakeMesh builder(*m_kBuffers, m_dwVertexCount, m_dwIndexCount);
  builder.MAXVERTEX = kBufferSize;
  builder.MAXINDEX = kBufferSize;
  // The corner shading and the shaped emitters read neighbours from a fresh copy of the chunk.
  Snapshot();
  m_bVolumeFresh = true;
  // The box faces' shading reads the same copy inline.
  const ZRChunkVolume& v = m_kScratch->m_kVolume;
  // The base is cell (0, 0, 0), element 1 + 66 + 2244 = 2311, so coordinates of -1 give negative
  // offsets that still land inside the array; (-1, -1, -1) is element 0.
  m_kReader.cells = v.data() + ZRChunkVolume::Index(0, 0, 0);
  m_kReader.strideX = ZRChunkVolume::kStrideX;
  m_kReader.strideY = ZRChunkVolume::kStrideY;
  m_kReader.strideZ = ZRChunkVolume::kStrideZ;
  // Both bounds are inclusive and match ZRChunkVolume::Holds.
  m_kReader.lo[0] = m_kReader.lo[1] = m_kReader.lo[2] = -1;
  m_kReader.hi[0] = ZRChunkVolume::SX;
  m_kReader.hi[1] = ZRChunkVolume::SY;
  m_kReader.hi[2] = ZRChunkVolume::SZ;
  // Column (0, 0) is element 34 + 1 = 35, which leaves room for the border columns at -1.
  m_kReader.columns = v.solidColumns() + ZRChunkVolume::kSolidStrideX + 1;
  m_kReader.columnStrideX = ZRChunkVolume::kSolidStrideX;
  MakeMeshData(builder, m_kList);
  // The reader outlives this build but the scratch may soon be lent to another chunk, so its
  // pointers must not remain.
  m_kReader.cells = nullptr;
  m_kReader.columns = nullptr;
  m_bVolumeFresh = false;
  m_kList.clear();
  // Carried over for a build left open: after 24 vertices and 36 indices, the next builder starts
  // at those counts.
  m_dwVertexCount = builder.m_dwVertexCount;
  m_dwIndexCount = builder.m_dwIndexCount;
  return builder.GetMesh();
}

void ZRMapSell::EndTaskMeshVertex() {
  m_bWorking = false;
  m_kList.clear();
  m_dwVertexCount = 0;
  m_dwIndexCount = 0;
  // Moving leaves the pointer null, so a repeated call does nothing here and the next build
  // borrows afresh.
  if (m_kBuffers) ZRChunkMesher::Shared().GiveBuffers(std::move(m_kBuffers));
  if (m_kScratch) ZRChunkMesher::Shared().GiveScratch(std::move(m_kScratch));
  m_bVolumeHeld = false;
}

// --- Cell readers -----------------------------------------------------------------------------------

int ZRMapSell::GetBlock(int x, int y, int z) const {
  // Local coordinates may leave the chunk: x = -1 in chunk column 2 reads face column 63.
  return m_kParentMap == nullptr ? 0 : m_kParentMap->GetBlock(x + 32 * m_nSellX, y, z + 32 * m_nSellZ);
}

int ZRMapSell::GetVertexBlock(int x, int y, int z) const {
  return m_kParentMap == nullptr ? 0 : m_kParentMap->GetVertexBlock(x + 32 * m_nSellX, y, z + 32 * m_nSellZ);
}

int ZRMapSell::ReadBlock(int x, int y, int z) const {
  // While the build reads, the volume in use is this chunk's own scratch (Snapshot).
  if (m_bVolumeFresh && m_kScratch) {
    const int b = m_kScratch->m_kVolume.block(x, y, z);
    // Zero is a valid empty cell; only -1 means outside the bordered copy. So x = 32 is answered
    // from the border and x = 33 by the face.
    if (b >= 0) return b;
  }
  return GetBlock(x, y, z);
}

int ZRMapSell::ReadBlockOf(const void* kSell, int x, int y, int z) {
  return static_cast<const ZRMapSell*>(kSell)->ReadBlock(x, y, z);
}

bool ZRMapSell::IsBlock(int x, int y, int z) const {
  const int b = GetBlock(x, y, z);
  if (b < 1) return false;
  return ZRGlobal::g_LODWORK || _GetShape(x, y, z, b) == ZREnum::ToInt(ZREnum::BLOCKSHAPE::NORMAL);
}

// Row 0 is not examined, so a column whose sole block is at y = 0 gives the same 0 as an empty
// one.
int ZRMapSell::GetHeight(int x, int height, int z) const {
  for (int y = height; y >= 1; --y) {
    if (GetBlock(x, y, z) > 0) return y;
  }
  return 0;
}

int ZRMapSell::GetBlockLOD(int x, int y, int z) const {
  const int b = GetBlock(x, y, z);
  return b <= 20 ? b : 0;
}

int ZRMapSell::_GetShape(int, int, int, int nBlock) const {
  // The mask keeps the index within the 256 entries, even for a full cell value: 0x0305 looks up
  // entry 5.
  return ZREnum::ToInt(Table()[static_cast<std::size_t>(nBlock & 0xFF)].nShape);
}

engine::Vec3 ZRMapSell::GetPostion() const {
  return {32.0f * static_cast<float>(m_nSellX), 0.0f, 32.0f * static_cast<float>(m_nSellZ)};
}

engine::render::MeshPtr ZRMapSell::GetMesh() const { return m_kMesh; }

std::string ZRMapSell::GetName() const {
  return "Sell_" + std::to_string(m_nMapID) + "_" + std::to_string(m_nSellX) + "_" + std::to_string(m_nSellZ);
}

// The slice depth t follows the face normal. For i = 5, j = 7, t = 9, directions 0 and 1 give (5,
// 7, 9), 2 and 3 give (9, 5, 7), and 4 gives (5, 9, 7). A direction out of range is treated as 0.
void ZRMapSell::Convert(int nFace, int i, int j, int t, int& x, int& y, int& z) {
  const int* n = ZRChunkMesher::vDir[nFace < 0 || nFace > 4 ? 0 : nFace];
  if (n[0] != 0) {
    x = t, y = i, z = j;
  } else if (n[1] == 0) {
    x = i, y = j, z = t;
  } else {
    x = i, y = t, z = j;
  }
}
