// The map tool's level-of-detail derivation, previews, captures, batch runs and colour table.
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tools/authoring/ZRPlanMesh.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "tools/mapedit/MapLod.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Shared ending of the error lines; the calling method's or batch's name goes in front.
constexpr const char* kNoFace = "the scene gave no tool face map (m_gBlockMap)";

// A level below 1 would divide by zero or never advance.
bool RefusedLevel(const char* szWhat, int nLOD) {
  // True means refused, so callers return on true. They ask before FinishFull and before setting
  // g_LODWORK, which leaves the face and the globals untouched by a refused call.
  if (nLOD >= 1) return false;
  engine::log::warn(engine::text::format("{0}: a level of {1} is refused; it must be 1 or more", {szWhat, nLOD}));
  return true;
}

// The tool face map with its counters cleared for the next map of a batch; null (logged) when
// the scene gave none.
MapEditManager* FreshFace(MapEditManager* face, const char* szBatch) {
  if (face == nullptr) {
    engine::log::error(std::string(szBatch) + ": " + kNoFace);
    return nullptr;
  }
  // Without this the per-map log lines could carry over counts from the map before. The per-block
  // table m_nBlockCnt is not cleared here.
  face->m_nGemblockCnt = 0;
  face->m_nResblockCnt = 0;
  face->m_nBlockCount = 0;
  return face;
}

// The map id of stage-map slot i (0-based); 0 when there is none.
int StageMapId(int i) {
  // Slots count from 0 but GetMapID is asked from 1, so slot 0 asks for 1. A missing data table
  // also gives 0, and the batch loops skip such slots.
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetMapID(i + 1) : 0;
}

}  // namespace

// --- Sampling, cubes and flattening --------------------------------------------------------------

void MakeMapTool::MakeLODBlock() {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::MakeLODBlock: ") + kNoFace);
    return;
  }
  // The level comes from the global, so a caller such as AutoLOD has to set ZRGlobal::LOD first.
  const int nLOD = ZRGlobal::LOD;
  if (RefusedLevel("LOD", nLOD)) return;
  FinishFull();
  // Set before the cells are written and the mesh is built, and left on afterwards; AutoLOD
  // switches it off again before loading the next map at full detail.
  ZRGlobal::g_LODWORK = true;
  MapLod::MakeLODBlock(*face, GetSelectBox(), nLOD);
  face->MakeMesh();
}

void MakeMapTool::MakeLODBlockUP(int nLOD) {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::MakeLODBlockUP: ") + kNoFace);
    return;
  }
  // The level is the argument here; ZRGlobal::LOD is neither read nor changed. The mesh also comes
  // from MakeMeshUP instead of MakeMesh.
  if (RefusedLevel("LODUP", nLOD)) return;
  FinishFull();
  ZRGlobal::g_LODWORK = true;
  MapLod::MakeLODBlockUP(*face, GetSelectBox(), nLOD);
  face->MakeMeshUP();
}

void MakeMapTool::SetLodBlock(int sx, int sy, int sz, int nlod, int nBlock) {
  // Writes the cells only: the mesh is left to the caller, and a missing face is passed over
  // without a log line. A level below 1 writes nothing because the loops have no steps.
  if (MapEditManager* face = m_gBlockMap.get()) MapLod::SetLodBlock(*face, sx, sy, sz, nlod, nBlock);
}

void MakeMapTool::MakeTestLODBlock() {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::MakeTestLODBlock: ") + kNoFace);
    return;
  }
  const int nLOD = ZRGlobal::LOD;
  if (RefusedLevel("AutoTestLOD", nLOD)) return;
  FinishFull();
  ZRGlobal::g_LODWORK = true;
  // Empties everything above y 0 in the selected columns up to the box's upper end, so the height
  // of the selection decides how much is flattened.
  MapLod::MakeTestLODBlock(*face, GetSelectBox(), nLOD);
  face->MakeMesh();
}

bool MakeMapTool::IsLod2(int nID) { return MapLod::IsLod2(nID); }

// --- The plane preview and the capture -----------------------------------------------------------

int MakeMapTool::_GetHeight(int x, int z) {
  MapEditManager* face = m_gBlockMap.get();
  // 0 stands for a missing face as well as for a height of 0.
  return face != nullptr ? face->GetHeight(x, z) : 0;
}

int MakeMapTool::_GetBlock(int x, int z) {
  MapEditManager* face = m_gBlockMap.get();
  // The block is read at the column's own height, which pairs it with what _GetHeight returns for
  // the same x and z.
  return face != nullptr ? face->GetBlock(x, face->GetHeight(x, z), z) : 0;
}

void MakeMapTool::MakePlan() {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::MakePlan: ") + kNoFace);
    return;
  }
  const int nLOD = ZRGlobal::LOD;
  if (RefusedLevel("Plan", nLOD)) return;
  FinishFull();
  ZRPlanMesh plan;
  // The plan mesh knows nothing of the face; it asks for blocks and heights through these two
  // callbacks. The cells are only read, so the preview does not alter the map.
  plan.Make(
      256, nLOD, [this](int x, int z) { return _GetBlock(x, z); }, [this](int x, int z) { return _GetHeight(x, z); });
  face->Close();
  if (engine::SceneObject* o = face->m_gMeshObject.get()) {
    // Switched on after Close, so that the object is active when it receives the plan mesh.
    o->setActive(true);
    if (auto* holder = o->getComponent<engine::render::MeshHolder>()) holder->mesh = plan.GetMesh();
  }
}

void MakeMapTool::CaptureImage(int nMapID) {
  // The file is named by map id alone, so map 31 gives MapCapture/31.png and a repeated run uses
  // the same path.
  const std::string path = ZRLib::pathForDocumentsPath() + "/MapCapture/" + std::to_string(nMapID) + ".png";
  ZRLib::CaptureImage(2048, m_gCapture.get(), path, false);
}

// --- Batch runs ----------------------------------------------------------------------------------

bool MakeMapTool::StartBatch(std::string_view szName) {
  // One batch at a time: the runs share the face and the global level and give up control between
  // frames, so a second one would load its maps in the middle of the first.
  if (m_kBatch.running()) {
    engine::log::warn(std::string(szName) + ": refused; a batch run is still going");
    return false;
  }
  if (szName == "AutoLOD") {
    m_kBatch = startRoutine(AutoLOD(), "AutoLOD");
  } else if (szName == "AutoTestLOD") {
    m_kBatch = startRoutine(AutoTestLOD(), "AutoTestLOD");
  } else if (szName == "CalBlockCount") {
    m_kBatch = startRoutine(CalBlockCount(), "CalBlockCount");
  } else {
    // An unknown name also returns false, but without a log line.
    return false;
  }
  return true;
}

engine::Routine MakeMapTool::AutoLOD() {
  std::string info;
  for (int i = 0; i < MAXMAPCOUNT; ++i) {
    const int id = StageMapId(i);
    if (id == 0) continue;
    MapEditManager* face = FreshFace(m_gBlockMap.get(), "AutoLOD");
    if (face == nullptr) co_return;
    // Level 1 with the flag off gives the full-detail map for the capture. Both must be reset for
    // each map, because the reduction further down leaves them changed.
    ZRGlobal::LOD = 1;
    ZRGlobal::g_LODWORK = false;
    face->Load(id);
    face->MakeMesh();
    engine::log::info(engine::text::format("make {0}", {id}));
    // Lets a frame pass between building the mesh and taking the picture.
    co_await engine::nextFrame();
    CaptureImage(id);
    co_await engine::nextFrame();
    // MakeLODBlock takes its level from this global, so it is set just before the call. The
    // capture is already taken by then and shows the full map.
    ZRGlobal::LOD = IsLod2(id) ? 8 : 16;
    ZRGlobal::g_LODWORK = true;
    MakeLODBlock();
    co_await engine::nextFrame();
    // Fetched again because the face may have gone away during the waits.
    if (const MapEditManager* f = m_gBlockMap.get()) {
      info += engine::text::format("{0}] {1}       {2}       {3}",
                                   {id, f->m_nGemblockCnt, f->m_nResblockCnt, f->m_nBlockCount}) +
              "\n";
    }
    co_await engine::nextFrame();
  }
  // The counts of all maps are gathered and logged as one block at the end, between no other lines
  // of the run.
  engine::log::info(info);
  const MapEditManager* face = m_gBlockMap.get();
  for (int b = 0; b < 256; ++b) {
    const std::string_view member = ZREnum::ToName(static_cast<ZREnum::OLDBLOC>(b));
    // Ids without an enum name are listed by number.
    const std::string name = member.empty() ? std::to_string(b) : std::string(member);
    const int n = face != nullptr ? face->m_nBlockCnt[static_cast<std::size_t>(b)] : 0;
    engine::log::info(engine::text::format("{0} : {1} ", {name, n}));
  }
  co_await engine::nextFrame();
}

engine::Routine MakeMapTool::AutoTestLOD() {
  for (int i = 0; i < MAXMAPCOUNT; ++i) {
    const int id = StageMapId(i);
    if (id == 0) continue;
    MapEditManager* face = FreshFace(m_gBlockMap.get(), "AutoTestLOD");
    if (face == nullptr) co_return;
    // Each map is tested at level 8; the choice between 8 and 16 made in AutoLOD does not apply
    // here.
    ZRGlobal::LOD = 8;
    ZRGlobal::g_LODWORK = true;
    face->Load(id);
    co_await engine::nextFrame();
    // Works on the current selection box, as the button-sized call does, so the box should cover
    // the map before the batch starts.
    MakeTestLODBlock();
    co_await engine::nextFrame();
    co_await engine::nextFrame();
  }
  co_await engine::nextFrame();
}

engine::Routine MakeMapTool::CalBlockCount() {
  std::string info;
  // Map ids directly; every load happens in this first frame.
  for (int id = 1; id <= MAXMAPCOUNT; ++id) {
    MapEditManager* face = FreshFace(m_gBlockMap.get(), "CalBlockCount");
    if (face == nullptr) co_return;
    face->Load(id);
    // Read straight after Load with no wait between, so the count has to be complete when Load
    // returns.
    info += engine::text::format("{0} {1}", {id, face->m_nBlockCount}) + "\n";
  }
  engine::log::info(info);
  co_await engine::nextFrame();
}

// --- The colour table ----------------------------------------------------------------------------

float MakeMapTool::GetMinDist(const engine::Vec3& rr, const std::vector<engine::Vec3>& vTemp) {
  return MapLod::GetMinDist(rr, vTemp);
}

void MakeMapTool::MakeColorTable() {
  const engine::render::Texture* image = m_kWorldImage.get();
  if (image == nullptr) {
    engine::log::warn("test: no mask picture (m_kWorldImage); the colour table stays as it is");
    return;
  }
  // A larger m_Colorfdist gives fewer colours, and so fewer tiles and stored entries.
  m_kColorTable = MapLod::MakeColorTable(*image, m_Colorfdist);
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  // Readers need this count: a smaller table leaves the higher-numbered keys and tiles of an
  // earlier run in place.
  if (rt != nullptr) rt->preferences().setInt("ColorTable", static_cast<int>(m_kColorTable.size()));
  for (std::size_t j = 0; j < m_kColorTable.size(); ++j) {
    const engine::Color& c = m_kColorTable[j];
    // Tiles count from 1 and preference keys from 0: the first colour is tile1.png and the keys
    // 0_1, 0_2 and 0_3 for red, green and blue.
    SaveTile(c, static_cast<int>(j) + 1);
    // Without a runtime the tiles are still written; only the preferences are skipped.
    if (rt == nullptr) continue;
    const std::string key = std::to_string(j);
    rt->preferences().setFloat(key + "_1", c.r);
    rt->preferences().setFloat(key + "_2", c.g);
    rt->preferences().setFloat(key + "_3", c.b);
  }
}

void MakeMapTool::SaveTile(const engine::Color& kColor, int num) {
  const std::filesystem::path file =
      ZRLib::GetDataPath() / "Resources" / "Texture" / ("tile" + std::to_string(num) + ".png");
  engine::platform::files::writeAll(file, MapLod::MakeTile(kColor));
}
