// The map tool's block groups, model conversion and resource seeding.
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapBlockGroup.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "tools/voxel/MakeVoxel.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/ship/ZRAirObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Shared ending of the error lines; each method puts its own name in front.
constexpr const char* kNoFace = "the scene gave no tool face map (m_gBlockMap)";

// Goes through the face map's own conversion, so a model position and the map agree on the cell.
int Trunc(float v) { return ZRFaceMap::ToCell(v); }

// The models' create steps load their cells over a few frames; the copy waits this long at most.
constexpr int kModelLoadFrames = 600;

}  // namespace

// --- The resource roll and the cell setters -----------------------------------------------------

int MakeMapTool::GetResourceBlock() {
  // One roll per call, and the matching counter goes up here, before the caller writes the cell.
  // The counters therefore tell how many resource blocks were rolled, and VoxelMaker zeroes them
  // to report a single run.
  const int b = MapBlockGroup::ResourceOfRoll(ZRLib::Random(1, RANDOMTEST));
  if (b == MapBlockGroup::kRes3) ++m_nResCount3;
  if (b == MapBlockGroup::kRes1) ++m_nResCount1;
  if (b == MapBlockGroup::kRes2) ++m_nResCount2;
  return b;
}

int MakeMapTool::ConvertOldblock(int nBlock) { return MapBlockGroup::ConvertOldblock(nBlock); }

// A rolled resource replaces the given block; a roll of 0 or less keeps it. Each call rolls anew,
// so writing the same cells twice can spread the resources differently.
void MakeMapTool::SetResMakeBlock(int x, int y, int z, int nBlock) {
  const int r = GetResourceBlock();
  SetBlock(x, y, z, r > 0 ? r : nBlock);
}

void MakeMapTool::SetResMakeBlockOld(int x, int y, int z, int nBlock) {
  // Only the incoming block is converted. A rolled resource is written as it comes.
  const int c = ConvertOldblock(nBlock);
  const int r = GetResourceBlock();
  SetBlock(x, y, z, r > 0 ? r : c);
}

void MakeMapTool::SetResMakeBlock_ByGroup(int x, int y, int z, int nBlock) {
  const int r = GetResourceBlock();
  // The rolled value is kept in v so that the face and the group get the same block. Calling
  // SetResMakeBlock here would hide the result, and a second roll could put something else into
  // the saved group.
  const int v = r > 0 ? r : nBlock;
  SetBlock(x, y, z, v);
  m_kBlockGroup.AddData(x, y, z, v);
}

// --- Export and import ---------------------------------------------------------------------------

bool MakeMapTool::ExportBlock() {
  // The selection must exist and be active; otherwise nothing is exported and no line is logged,
  // only false comes back.
  const engine::SceneObject* box = m_gSelectBox.get();
  if (box == nullptr || !box->activeInHierarchy()) return false;
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::ExportBlock: ") + kNoFace);
    return false;
  }
  FinishFull();
  const SELECTBOX b = GetSelectBox();
  ZRBlockGroup group(face);
  // The group copies the selected region out of the face, then is saved under m_szBlockGroup, the
  // name the import methods load.
  group.TakeMap(b.sx, b.sy, b.sz, b.ex, b.ey, b.ez);
  group.Save(m_szBlockGroup);
  return true;
}

void MakeMapTool::ImportBlock(int x, int y, int z) {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::ImportBlock: ") + kNoFace);
    return;
  }
  ZRBlockGroup group(face);
  group.Load(m_szBlockGroup);
  // Each cell that ApplyMap hands over goes through the resource roll, so the imported result can
  // differ from the saved group and from one import to the next. The mesh is built once, after the
  // last cell.
  group.ApplyMap(x, y, z, [this](int tx, int ty, int tz, int b) { SetResMakeBlock(tx, ty, tz, b); });
  face->MakeMesh();
}

void MakeMapTool::ImportBlockOld(int x, int y, int z) {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::ImportBlockOld: ") + kNoFace);
    return;
  }
  ZRBlockGroup group(face);
  group.Load(m_szBlockGroup);
  // Same path as ImportBlock, except that each block id is converted from the old numbering before
  // the roll.
  group.ApplyMap(x, y, z, [this](int tx, int ty, int tz, int b) { SetResMakeBlockOld(tx, ty, tz, b); });
  face->MakeMesh();
}

void MakeMapTool::OnResBatch(int x, int y, int z) {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::OnResBatch: ") + kNoFace);
    return;
  }
  ZRBlockGroup group(face);
  group.Load(m_szBlockGroup);
  // The group is sunk three cells below the given y and written with plain SetBlock, so its blocks
  // arrive without resource rolls. For y 20 the group starts from 17, and the effect below sits at
  // 33.
  group.ApplyMap(x, y - 3, z, [this](int tx, int ty, int tz, int b) { SetBlock(tx, ty, tz, b); });
  face->MakeMesh();

  // The effect is optional: without a resource manager or the prefab, this step is passed over and
  // the unit is still placed.
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) {
    if (engine::Ref<engine::SceneObject> effect = resources->GetPrefab("OilEffect")) {
      effect->setName("OilEffect");
      effect->setParent(face->m_ObjectDir.get(), false);
      // The position is local to m_ObjectDir, so the cell coordinates are used directly as an
      // offset from that parent.
      effect->transform().setLocalPosition({static_cast<float>(x), static_cast<float>(y + 13), static_cast<float>(z)});
      effect->transform().setLocalEuler(engine::Vec3::zero());
      effect->transform().setLocalScale(engine::Vec3::one());
    }
  }
  ZRTurretManager* turrets = ZRTurretManager::Instance();
  // By this point the blocks and the mesh are done, so a missing registry costs only the unit.
  if (turrets == nullptr) {
    engine::log::warn("MakeMapTool::OnResBatch: no turret registry; no unit is placed");
    return;
  }
  // The unit's height is fixed at 30 and does not follow y, unlike the group and the effect.
  turrets->AddDrone(0, m_szTurret, {static_cast<float>(x), 30.0f, static_cast<float>(z)}, 0.0f, m_kAItype,
                    m_nTurretLevel, 0, 0, 0);
  turrets->AllShow();
}

// --- Model conversion ----------------------------------------------------------------------------

void MakeMapTool::BlockMaker() {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::BlockMaker: ") + kNoFace);
    return;
  }
  FinishFull();
  // SetResMakeBlock_ByGroup adds to m_kBlockGroup, so it starts from a new group; otherwise cells
  // of an earlier conversion would be saved along with this one.
  m_kBlockGroup = ZRBlockGroup(256);
  m_BlockConverter.Converter(*face, m_kVoxelImage,
                             [this](int x, int y, int z, int b) { SetResMakeBlock_ByGroup(x, y, z, b); });
  face->MakeMesh();
  // Saved under a name built from the day's string, not under m_szBlockGroup, so ImportBlock picks
  // this file up only if that name is set to it.
  const std::string name = "file_" + ZRLib::GetTodayString();
  m_kBlockGroup.Save(name);
  engine::log::info(engine::text::format("{0} 으로 저장", {name}));
}

void MakeMapTool::VoxelMaker() {
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error(std::string("MakeMapTool::VoxelMaker: ") + kNoFace);
    return;
  }
  FinishFull();
  // Cleared so that the closing log line counts this conversion alone.
  m_nResCount1 = m_nResCount2 = m_nResCount3 = 0;
  m_kBlockGroup = ZRBlockGroup(256);
  MakeVoxel voxel;
  // The callback writes the face and fills the group in one pass, so m_kBlockGroup has to be
  // replaced before this call and saved after it.
  voxel.Make(m_nWidth, m_gVoxelTarget.get(), m_kVoxelImage,
             [this](int x, int y, int z, int b) { SetResMakeBlock_ByGroup(x, y, z, b); });
  face->MakeMesh();
  // Goes to m_szBlockGroup, so a following ImportBlock loads this model, and rolls for resources
  // again on top of those already in it.
  m_kBlockGroup.Save(m_szBlockGroup);
  engine::log::info(engine::text::format("{0} 저장 Res1 : {1} Res2 : {2} Res3 : {3} ",
                                         {m_szBlockGroup, m_nResCount1, m_nResCount2, m_nResCount3}));
}

// --- Models --------------------------------------------------------------------------------------

void MakeMapTool::CreateObject() {
  // Empty references are common to all the lists below, so the null test sits here once.
  auto create = [](ZRBuildObject* o) {
    if (o != nullptr) o->Create(0);
  };
  for (engine::Ref<ZRBuildObject>& t : m_Trees) create(t.get());
  for (engine::Ref<ZRBuildObject>& t : m_Trees2) create(t.get());
  if (engine::SceneObject* dir = m_BuildingDir.get()) {
    for (ZRBuildObject* o : dir->getComponentsInChildren<ZRBuildObject>(true)) create(o);
  }
  for (engine::Ref<engine::SceneObject>& d : m_BuildingArrayDir) {
    if (engine::SceneObject* dir = d.get()) {
      for (ZRBuildObject* o : dir->getComponentsInChildren<ZRBuildObject>(true)) create(o);
    }
  }
  create(m_kBuildObject.get());
  // The ship converts to a ZRBuildObject pointer, so it takes the same create step as the
  // buildings.
  create(m_kAirObject.get());
}

void MakeMapTool::BuildingApplay() {
  engine::SceneObject* list = m_gBuildList.get();
  if (list == nullptr) return;
  std::vector<engine::Ref<ZRBuildObject>> models;
  for (ZRBuildObject* o : list->getComponentsInChildren<ZRBuildObject>(true)) {
    // Each object takes its model's name, then starts its create step. The cells may arrive some
    // frames later, which is why the copy runs as a routine.
    o->object().setName(o->m_szName);
    o->Create(0);
    models.emplace_back(o);
  }
  // The list is moved into the routine, which outlives this call. An empty list starts nothing.
  if (!models.empty()) startRoutine(BuildingCopyRun(std::move(models)), "BuildingCopyRun");
}

engine::Routine MakeMapTool::BuildingCopyRun(std::vector<engine::Ref<ZRBuildObject>> kModels) {
  // Capturing by reference holds across the waits because kModels is a by-value parameter and
  // lives in the routine's own frame.
  auto loaded = [&kModels] {
    for (const engine::Ref<ZRBuildObject>& m : kModels) {
      // A model that has gone away counts as loaded; otherwise it would hold up the others until
      // the frame limit.
      if (const ZRBuildObject* o = m.get(); o != nullptr && !o->IsLoad()) return false;
    }
    return true;
  };
  // Ends as soon as all models are loaded, or after 600 frames, about 10 seconds at 60 frames per
  // second. After the limit the copy goes ahead with whatever is there.
  for (int i = 0; i < kModelLoadFrames && !loaded(); ++i) co_await engine::nextFrame();
  for (const engine::Ref<ZRBuildObject>& m : kModels) {
    // Looked up again because a model can disappear while the routine waits.
    const ZRBuildObject* o = m.get();
    if (o == nullptr) continue;
    const engine::Vec3 p = o->transform().position();
    // The model's world position, turned into a cell, is the origin of the copy. Blocks go in by
    // plain SetBlock, with no resource roll.
    o->CopyBlockMap(Trunc(p.x), Trunc(p.y), Trunc(p.z), [this](int x, int y, int z, int b) { SetBlock(x, y, z, b); });
  }
}

// --- Box to ship ---------------------------------------------------------------------------------

void MakeMapTool::CopyAirBlock(int nWidth) {
  MapEditManager* face = m_gBlockMap.get();
  ZRAirObject* air = m_kAirObject.get();
  if (face == nullptr || air == nullptr) {
    engine::log::warn("aircopy: the scene gave no tool face map or no ship work object (m_kAirObject)");
    return;
  }
  FinishFull();
  // Cells of the selected box go into the ship object, and the count that comes back is used for
  // the log line only.
  const int n = MapBlockGroup::CopyAirBlock(*face, GetSelectBox(), *air, nWidth);
  air->UpdateBlock();
  const std::string name = air->object().name();
  air->Save((ZRLib::GetDataPath() / "Resources" / "AirCraft" / (name + ".bytes")).string());
  engine::log::info(engine::text::format(
      "aircopy: {0} cells into the ship \"{1}\"; no file was written; ships are written by \"zrtool ship\"",
      {n, name}));
}

// Forwards to the linked tool; with no tool linked the call does nothing.
void MapCtrl::CreateObject() {
  if (MakeMapTool* tool = m_kMapTool.get()) tool->CreateObject();
}
