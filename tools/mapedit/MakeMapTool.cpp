/*
 * Drives interactive editing of one block map, from start-up and typed commands to mouse clicks,
 * undo, loading and planting. Input arrives as a text line in RunCommand or a press in OnPress,
 * and cell edits then pass through Edit(), which first settles any pending fill and points the
 * shared MapEdit at the current face. Brush values are read from the MapCtrl singleton at each
 * call, with fallbacks when there is none. OnceRun loads the planet rows that tree planting and
 * the MapMake panel later look up.
 */
#include "tools/mapedit/MakeMapTool.hpp"

#include <algorithm>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "tools/mapedit/MapEditManager.hpp"
#include "world/object/ZRBuildObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Uses the face map's own conversion, so a coordinate computed here falls in the same cell as it
// does for the face.
int Trunc(float v) { return ZRFaceMap::ToCell(v); }

// What the save steps leave to the content tool.
constexpr const char* kNothingWritten = "no file was written; maps are written by \"zrtool map\"";

}  // namespace

// --- The command line ----------------------------------------------------------------------------

MapCommandLine::MapCommandLine(std::string_view szLine) : m_kWords(engine::text::split(szLine, ' ')) {}

// Returns a reference, so an index out of range needs a string that outlives the call; the static
// one serves. References to real words last only as long as this line object.
const std::string& MapCommandLine::Word(int i) const {
  static const std::string none;
  return i >= 0 && i < Count() ? m_kWords[static_cast<std::size_t>(i)] : none;
}

int MapCommandLine::Int(int i) const { return ZRLib::ConvertInt(Word(i)); }

engine::Vec3 MapCommandLine::Point(int i) const {
  return {static_cast<float>(Int(i)), static_cast<float>(Int(i + 1)), static_cast<float>(Int(i + 2))};
}

std::optional<engine::Vec3Int> MapCommandLine::Position(int i) const {
  // Word 0 is the command, so "cmd 4 5 6" has a count of 4 and Position(1) gives (4, 5, 6), while
  // "cmd 4 5" has 3 and gives none.
  if (Count() < i + 3) return std::nullopt;
  return engine::Vec3Int{Int(i), Int(i + 1), Int(i + 2)};
}

MakeMapTool::MakeMapTool() {
  const std::span<const MAPCOMMAND> edits = EditCommands();
  m_kCommands.assign(edits.begin(), edits.end());
}

void MakeMapTool::Submit() {
  const engine::ui::TextInput* input = m_kInput.get();
  if (input == nullptr) return;
  RunCommand(input->text());
}

void MakeMapTool::RunCommand(std::string_view szLine) {
  const MapCommandLine line(szLine);
  const std::string& word = line.Word(0);
  // Every entry is compared; one word names one command at most.
  for (const MAPCOMMAND& c : m_kCommands) {
    // The null test must come first, because comparing a std::string with a null pointer is
    // undefined.
    const bool named = word == c.szName || (c.szShort != nullptr && word == c.szShort);
    // nWords leaves out the command itself: a command with nWords 3 needs a count of at least 4.
    // Surplus words are accepted.
    if (!named || line.Count() < c.nWords + 1) continue;
    // The bookkeeping does not wait for a running fill; the command's edits do.
    Records().EndUndo();  // edits made outside a command stay a group of their own
    Records().BeginUndo();
    c.Run(*this, line);
    Records().EndUndo(true);
  }
}

// --- Start-up ------------------------------------------------------------------------------------

void MakeMapTool::onStart() {
  // A static of ZRMapManager, so this holds beyond this tool.
  ZRMapManager::g_bLight = false;
  startRoutine(StartRun(), "StartRun");
}

engine::Routine MakeMapTool::StartRun() {
  while (!ZRGlobal::g_bGameStart) co_await engine::nextFrame();
  co_await engine::seconds(1.0f);
  // A missing manager or root only skips the showing; OnceRun still follows.
  if (ZRMapManager* manager = ZRMapManager::Instance()) {
    if (engine::SceneObject* root = manager->m_gVisable.get()) root->setActive(true);
  }
  OnceRun();
}

// The preferences keep the colour count under "ColorTable" and each colour as three floats. With a
// count of 2 the keys read are 0_1, 0_2, 0_3 and 1_1, 1_2, 1_3, for red, green and blue; alpha is
// set to 1.
bool MakeMapTool::OnceRun() {
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) {
    const engine::platform::Preferences& prefs = rt->preferences();
    if (prefs.has("ColorTable")) {
      const int n = prefs.getInt("ColorTable");
      // A negative count would become a huge size once cast, so it is raised to 0; the loop below
      // then does not run either.
      m_kColorTable.assign(static_cast<std::size_t>(std::max(n, 0)), engine::Color{});
      for (int i = 0; i < n; ++i) {
        const std::string key = std::to_string(i);
        m_kColorTable[static_cast<std::size_t>(i)] = {prefs.getFloat(key + "_1"), prefs.getFloat(key + "_2"),
                                                      prefs.getFloat(key + "_3"), 1.0f};
      }
    }
  }
  MakeMaplist();
  MakeBlockPattern();
  // Fills m_kPlanetList, where GetPatternData looks; an id without a row there gives default
  // values.
  LoadPattern();
  CreateMap();
  return true;
}

// --- The brush panel -----------------------------------------------------------------------------

int MakeMapTool::m_ID() const {
  const MapCtrl* ctrl = MapCtrl::Instance();
  // The fallback 1 equals the panel's own initial file number.
  return ctrl != nullptr ? ctrl->m_nFile : 1;
}

int MakeMapTool::m_kblock() const {
  const MapCtrl* ctrl = MapCtrl::Instance();
  return ctrl != nullptr ? ctrl->GetBlock() : 0;
}

int MakeMapTool::m_nRadius() const {
  const MapCtrl* ctrl = MapCtrl::Instance();
  return ctrl != nullptr ? ctrl->m_nRange : 0;
}

bool MakeMapTool::m_bChange() const {
  const MapCtrl* ctrl = MapCtrl::Instance();
  return ctrl != nullptr && ctrl->CHANGE;
}

// --- Selection, marker, pointer ------------------------------------------------------------------

MakeMapTool::SELECTBOX MakeMapTool::GetSelectBox() const {
  // A hidden or absent box means the whole map here, whereas CheckSell treats the same state as
  // containing nothing. This method reads the local position; CheckSell and Full1 read the world
  // position.
  const engine::SceneObject* box = m_gSelectBox.get();
  if (box == nullptr || !box->activeInHierarchy()) return kWholeBox;
  const engine::Vec3Int c = ZRMapManager::ConvertPos(box->transform().localPosition());
  const engine::Vec3 s = box->transform().localScale();
  // A centre of 10 with a scale of 4 gives 8 to 12. A centre of 1 with a scale of 6 would start at
  // -2 and is raised to 0, ending at 4. The upper end is not limited to the map's size.
  auto lo = [](int c, float s) { return std::max(Trunc(static_cast<float>(c) - s * 0.5f), 0); };
  auto hi = [](int c, float s) { return Trunc(s * 0.5f + static_cast<float>(c)); };
  return {lo(c.x, s.x), lo(c.y, s.y), lo(c.z, s.z), hi(c.x, s.x), hi(c.y, s.y), hi(c.z, s.z)};
}

engine::Vec3Int MakeMapTool::GetMarker() const {
  const engine::SceneObject* marker = m_gSelect.get();
  return marker != nullptr ? ZRMapManager::ConvertPos(marker->transform().localPosition()) : engine::Vec3Int{};
}

// The borders are excluded: with a centre of 10 and a scale of 4 on an axis, 8 and 12 are outside
// and 8.5 is inside.
bool MakeMapTool::CheckSell(float x, float y, float z) const {
  const engine::SceneObject* box = m_gSelectBox.get();
  if (box == nullptr || !box->activeInHierarchy()) return false;
  const engine::Vec3 p = box->transform().position();
  const engine::Vec3 h = box->transform().localScale() * 0.5f;
  return x > p.x - h.x && x < p.x + h.x && y > p.y - h.y && y < p.y + h.y && z > p.z - h.z && z < p.z + h.z;
}

void MakeMapTool::_Load(int) { m_bLoadFlag = true; }

void MakeMapTool::OnPress() {
  using engine::input::Input;
  if (!Input::mouseButtonDown(0)) return;
  m_bDrag = true;
  engine::physics::RayHit hit;
  const engine::render::Camera* cam = engine::render::Camera::main();
  const bool bHit = cam != nullptr && engine::physics::Physics::rayCast(cam->screenPointToRay(Input::mousePosition()),
                                                                        hit, engine::math::kInfinity, kClickMask);
  MapEditManager* face = m_gBlockMap.get();
  // With the zero normal ClickFill matches no plane, so a Z click that hits nothing changes no
  // cell, though it still closes an open undo group and clears the last fill's cells.
  if (!bHit) hit = {};  // a missed ray: a zero point and a zero normal
  if (bHit && face != nullptr) {
    m_vPrevPos = ZRMapManager::ConvertPos(face->SelectPos(hit.point, hit.normal));
    // Build stage wins over the Z key: a hit places a building and returns before the fill is
    // considered.
    if (m_bBuildStage) {
      PlaceBuilding(hit.point);
      return;
    }
  }
  if (!Input::key(engine::input::Key::Z) || face == nullptr) return;
  // A fill is a single click, so the drag flag raised above is taken back.
  m_bDrag = false;
  ClickFill(face->SelectPos(hit.point, hit.normal), hit.normal);
}

void MakeMapTool::ClickFill(const engine::Vec3& vCell, const engine::Vec3& n) {
  MapEdit& edit = Edit();
  edit.ClearFill();
  const int b = m_kblock();
  const int x = Trunc(vCell.x), y = Trunc(vCell.y), z = Trunc(vCell.z);
  // Equal within the vectors' tolerance: a mesh's face normal may carry a signed zero.
  auto is = [&n](float dx, float dy, float dz) { return n == engine::Vec3{dx, dy, dz}; };
  // Closes whatever group is still open, so that undoing this fill does not take earlier edits
  // with it.
  edit.EndUndo();
  edit.BeginUndo();
  // The fill spreads in the plane of the clicked face. A top or bottom face fills along x and z at
  // the clicked height, a face towards z fills along x and y, and a face towards x fills along z
  // and y. A slanted normal fits none and fills nothing.
  if (is(0, 1, 0) || is(0, -1, 0)) {
    edit.FillBlockXZ(x, y, z, b);
  } else if (is(0, 0, 1) || is(0, 0, -1)) {
    edit.FillBlockXY(x, y, z, b);
  } else if (is(1, 0, 0) || is(-1, 0, 0)) {
    edit.FillBlockZY(x, y, z, b);
  }
  edit.EndUndo();
}

// Adds a scene object under the face's object folder, not cells, so nothing is recorded for undo.
void MakeMapTool::PlaceBuilding(const engine::Vec3& vPoint) {
  engine::SceneObject* prefab = m_gBuildPrefab.get();
  MapEditManager* face = m_gBlockMap.get();
  if (prefab == nullptr || face == nullptr) return;
  engine::Ref<engine::SceneObject> o = engine::instantiate(prefab, face->m_ObjectDir.get());
  if (!o) return;
  o->transform().setLocalPosition(engine::Vec3::zero());
  // Set in world space after parenting, so the folder's own transform does not shift the result: a
  // hit at (5, 3, 7) puts the building at (5, 4, 7).
  o->transform().setPosition(vPoint + engine::Vec3{0.0f, 1.0f, 0.0f});
  // The all-zero quaternion the tool once set stands for no rotation.
  o->transform().setLocalRotation(engine::Quat{});
  o->setName(prefab->name());
}

// --- The face ------------------------------------------------------------------------------------

MapEdit& MakeMapTool::Edit() {
  // The fill's worker reads the face, so its cells must be written before another edit changes
  // what it is searching.
  FinishFull();
  return Records();
}

MapEdit& MakeMapTool::Records() {
  // Taken afresh at each use, so that a reassigned or vanished face is not reached through an old
  // pointer.
  m_kEdit.m_kMap = m_gBlockMap.get();
  return m_kEdit;
}

void MakeMapTool::CreateMap() {
  // The face is replaced without going through Edit(), so the pending fill has to be settled here;
  // otherwise the worker could read a face that is being rebuilt.
  FinishFull();
  if (MapEditManager* face = m_gBlockMap.get()) {
    face->CreateMap(m_ID(), m_nWidth);
  } else {
    engine::log::error("MakeMapTool::CreateMap: the scene gave no tool face map (m_gBlockMap)");
  }
  m_gBuildList = engine::Ref<engine::SceneObject>(ZRLib::FindChild(m_gWorldEditDir.get(), "Building"));
}

void MakeMapTool::LoadData() {
  FinishFull();
  ZRGlobal::g_LODWORK = false;
  MapEditManager* face = m_gBlockMap.get();
  if (face == nullptr) {
    engine::log::error("MakeMapTool::LoadData: the scene gave no tool face map (m_gBlockMap)");
    return;
  }
  // Zeroed before Load and shown after it, so the info text carries nothing over from the previous
  // map.
  face->m_nGemblockCnt = 0;
  face->m_nResblockCnt = 0;
  face->m_nBlockCount = 0;
  face->Load(m_ID());
  face->Select();
  // Remembers which planet row belongs to the loaded map; CopyTreeBuild picks its leaf blocks by
  // it, even if the panel's file number changes later.
  m_PattenID = m_ID();
  m_fAmp = face->m_fAmp;
  m_gBuildList = engine::Ref<engine::SceneObject>(ZRLib::FindChild(m_gWorldEditDir.get(), "Building"));
  if (engine::ui::Text* info = m_kMapInfo.get()) {
    info->setText(engine::text::format("Gemblock {0} , ResBlock {1} , Colorblock {2}",
                                       {face->m_nGemblockCnt, face->m_nResblockCnt, face->m_nBlockCount}));
  }
}

void MakeMapTool::SaveData() {
  // The panel may have moved to another number since the load, so the face takes the current one
  // before its Save step. A step whose manager is absent is skipped and the others still run.
  if (MapEditManager* face = m_gBlockMap.get()) face->m_nMapID = m_ID();
  if (ZRTurretManager* turrets = ZRTurretManager::Instance()) turrets->Applay();
  if (MapEditManager* face = m_gBlockMap.get()) face->Save();
  if (ZRTableManager* tables = ZRTableManager::Instance()) tables->Packing();
  if (ZRFileManager* files = ZRFileManager::Instance()) files->Save();
  engine::log::info(std::string("MakeMapTool::SaveData: map ") + std::to_string(m_ID()) + ": " + kNothingWritten);
}

void MakeMapTool::Packing() {
  if (ZRTableManager* tables = ZRTableManager::Instance()) tables->Packing();
  if (ZRFileManager* files = ZRFileManager::Instance()) files->Save();
  engine::log::info(std::string("MakeMapTool::Packing: ") + kNothingWritten);
}

void MakeMapTool::OnMakeAsset() {
  if (MapEditManager* face = m_gBlockMap.get()) face->MakeAsset();
}

// --- Edits ---------------------------------------------------------------------------------------

void MakeMapTool::UndoPlay() {
  MapEdit& edit = Edit();
  // A group left open is closed first, so that it becomes the last group and is the one taken
  // back.
  edit.EndUndo();
  edit.UndoPlay();
}

void MakeMapTool::Full1(int gridx, int gridz, int nblock1, int nblock2) {
  const engine::SceneObject* box = m_gSelectBox.get();
  if (box == nullptr) {
    engine::log::warn("Chess: the scene gave no selection box; nothing changes");
    return;
  }
  const engine::Vec3 p = box->transform().position();
  const engine::Vec3 s = box->transform().localScale();
  // Works on a hidden box too, unlike GetSelectBox. Starts are not raised to 0, and the centre is
  // not turned into a cell before the half scale is applied; only the finished corners are
  // converted.
  const SELECTBOX b{Trunc(p.x - s.x * 0.5f), Trunc(p.y - s.y * 0.5f), Trunc(p.z - s.z * 0.5f),
                    Trunc(p.x + s.x * 0.5f), Trunc(p.y + s.y * 0.5f), Trunc(p.z + s.z * 0.5f)};
  if (!Edit().Full1(b, gridx, gridz, nblock1, nblock2)) {
    engine::log::warn("Chess: a grid of " + std::to_string(gridx) + " x " + std::to_string(gridz) +
                      " cells cannot tile (each side needs at least 1); nothing changes");
  }
}

// The unnamed height has no influence: the result depends on bMine, RANDOMTEST and m_nStone.
int MakeMapTool::GetUnderGroundBlock(int, bool bMine) const {
  return MapEdit::GetUnderGroundBlock(Underground(), bMine);
}

void MakeMapTool::TreeBatch(int nOnBlock, int nType) {
  // Only the x and z extent of the box is used; its height does not limit where trees go.
  const SELECTBOX b = GetSelectBox();
  MakeTree(b.sx, b.sz, b.ex, b.ez, nOnBlock, nType);
  if (MapEditManager* face = m_gBlockMap.get()) face->MakeMesh();
}

void MakeMapTool::MakeTree(int sx, int sz, int ex, int ez, int nOnBlock, int nType) {
  // The callback comes back into this same MapEdit through CopyTreeBuild and SetBlock, so cells
  // can change while its MakeTree is still at work.
  Edit().MakeTree(sx, sz, ex, ez, nOnBlock, m_TreeRate,
                  [this, nType](int x, int y, int z) { CopyTreeBuild(x, y, z, nType); });
}

// Gives the pattern name under which leaf blocks are looked up. Four patterns borrow another's
// leaves, for example snow ("눈") takes those of ice ("얼음"); the match is exact and other names
// pass unchanged.
std::string MakeMapTool::ConvertLeap(const std::string& szPattern) {
  if (szPattern == "연두잔디") return "잔디";
  if (szPattern == "눈") return "얼음";
  if (szPattern == "메카닉") return "사막";
  if (szPattern == "고등잔디") return "바위";
  return szPattern;
}

void MakeMapTool::CopyTreeBuild(int x, int y, int z, int) {
  if (m_Trees.empty()) {
    engine::log::warn("MakeMapTool::CopyTreeBuild: the scene gave no tree models; no tree is planted");
    return;
  }
  // The upper bound has to be exclusive for the pick to be a valid index, and the empty list was
  // ruled out above.
  const int pick = engine::globalRandom().range(0, static_cast<int>(m_Trees.size()));
  const ZRBuildObject* model = m_Trees[static_cast<std::size_t>(pick)].get();
  if (model == nullptr) return;
  const std::string pattern = ConvertLeap(GetPatternData(m_PattenID).m_szPattern);
  // The callback holds the local pattern by reference, so it must not be kept beyond this call.
  model->CopyBlockMap(x, y, z, [this, &pattern](int tx, int ty, int tz, int nBlock) {
    // Ids 89 to 92 are the model's leaves, and each such cell rolls for itself, so one tree can
    // mix leaf blocks. Other cells are copied as they are.
    if (nBlock >= 89 && nBlock <= 92) {
      const ZRArrayManager* data = ZRArrayManager::Instance();
      const std::vector<int> leaves = data != nullptr ? data->GetPatternBlocks("나뭇잎", pattern) : std::vector<int>{};
      int k = engine::globalRandom().range(0, 4);
      // A roll past the end falls back to the first leaf. With two leaves, rolls 0, 2 and 3 give
      // the first and 1 gives the second. Entries after the fourth are not chosen.
      if (k >= static_cast<int>(leaves.size())) k = 0;
      // A pattern without leaf blocks keeps the model's own leaf.
      if (!leaves.empty()) nBlock = leaves[static_cast<std::size_t>(k)];
    }
    SetBlock(tx, ty, tz, nBlock);
  });
}

// The radius comes from the brush panel; the integer argument is not used.
void MakeMapTool::ShaveBlock(const engine::Vec3& vPos, const engine::Vec3& vNormal, int) {
  Edit().ShaveBlock(vPos, vNormal, m_nRadius());
}

void MakeMapTool::FullBlock(const engine::Vec3& vPos, int) { Edit().FullBlock(vPos, m_nRadius()); }

void MakeMapTool::CopyBuild(int x, int y, int z, int nType) {
  // A type out of range, an empty slot or a folder without models copies nothing and logs nothing.
  if (nType < 0 || nType >= static_cast<int>(m_BuildingArrayDir.size())) return;
  const engine::SceneObject* dir = m_BuildingArrayDir[static_cast<std::size_t>(nType)].get();
  if (dir == nullptr) return;
  const std::vector<ZRBuildObject*> models = dir->getComponentsInChildren<ZRBuildObject>(true);
  if (models.empty()) return;
  const ZRBuildObject* model =
      models[static_cast<std::size_t>(engine::globalRandom().range(0, static_cast<int>(models.size())))];
  model->CopyBlockMap(x, y, z, [this](int tx, int ty, int tz, int nBlock) { SetBlock(tx, ty, tz, nBlock); });
}

// Types 1 to 4 are turrets and 5 to 7 are buildings drawn at random from the table. Any other type
// returns an empty name and leaves bTurret as the caller set it, so the caller must initialise it.
std::string MakeMapTool::GetBuildName(int nType, bool& bTurret) const {
  static constexpr const char* kKinds[] = {"smallbuilding", "waterbuilding", "resbuilding"};
  if (nType >= 1 && nType <= 3) {
    bTurret = true;
    return GetTurret(nType);
  }
  // Reported as a turret but without a name, so an empty result does not by itself mean an unknown
  // type.
  if (nType == 4) {
    bTurret = true;
    return {};
  }
  if (nType >= 5 && nType <= 7) {
    bTurret = false;
    const ZRTableManager* tables = ZRTableManager::Instance();
    if (tables == nullptr) return {};
    // The kind is indexed from 5, so type 6 draws a "waterbuilding" row. No matching row gives an
    // empty name.
    return tables->RandomTable("Buildinglist", "type", kKinds[nType - 5], "NAME").value_or(std::string());
  }
  return {};
}

std::string MakeMapTool::GetTurret(int ntype) const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return {};
  switch (ntype) {
    case 1:
      return data->FindTurret(1, 1);
    case 2:
      return data->FindTurret(0, 2);
    case 3:
      return data->FindTurret(1, 3);
    default:
      return {};
  }
}

MakeMapTool::PLANETDATA MakeMapTool::GetPatternData(int nID) const {
  // Uses find because operator[] would insert an empty row for an unknown id, and is not available
  // in a const method.
  const auto it = m_kPlanetList.find(nID);
  return it != m_kPlanetList.end() ? it->second : PLANETDATA{};
}

// --- MapCtrl, MapMake, MapToolClickEvent -----------------------------------------------------------

int MapCtrl::GetBlock() const {
  if (DEL) return 0;
  // The enumerators' values are the block ids themselves, so the cast is the whole conversion:
  // stone1 gives 76 whatever COLOR holds.
  if (BLOCK != BLOCENUM::None) return static_cast<int>(BLOCK);
  return static_cast<int>(COLOR);
}

void MapCtrl::Test() {
  engine::render::MeshHolder* holder = m_kMeshFilter.get();
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (holder == nullptr || resources == nullptr) return;
  holder->mesh = resources->GetMeshAsset("1");
}

void MapCtrl::LoadMap() {
  // LoadData takes its number from the MapCtrl singleton through m_ID(), while the panel below
  // takes this object's m_nFile; they agree as long as this object is that singleton.
  if (MakeMapTool* tool = m_kMapTool.get()) tool->LoadData();
  if (MapMake* panel = MapMake::Instance()) {
    panel->PatternID = m_nFile;
    panel->GetPatternData();
  }
}

void MapMake::GetPatternData() {
  const MakeMapTool* tool = m_kMapTool.get();
  if (tool == nullptr) return;
  // An id without a row resets the panel's values to defaults, while PatternID keeps the id that
  // was asked for.
  const MakeMapTool::PLANETDATA d = tool->GetPatternData(PatternID);
  m_szMask = d.m_szMask;
  m_fAmp = d.m_fAmp;
  m_TreeSet = d.m_TreeSet;
  m_BuildSet = d.m_BuildSet;
  m_fTreeRate = d.m_fTreeRate;
  m_bWater = d.m_bWater;
  m_nGrassHeight = d.m_nGrassHeight;
  m_nDirtHeight = d.m_nDirtHeight;
  m_nSandHeight = d.m_nSandHeight;
  m_fPyungTanRate = d.m_fPyungTanRate;
  m_szPattern = d.m_szPattern;
  m_ResHeight = d.m_ResHeight;
  m_nHeight = d.m_nHeight;
}

MakeMapTool::PLANETDATA MapMake::MakePatternData() const {
  // The values are matched by position, so they must follow the order in which PLANETDATA declares
  // its fields. Swapping two neighbouring integers would still compile and mix up the heights.
  return {PatternID,      m_szMask,      m_fAmp,        m_TreeSet,       m_BuildSet,  m_fTreeRate, m_bWater,
          m_nGrassHeight, m_nDirtHeight, m_nSandHeight, m_fPyungTanRate, m_szPattern, m_ResHeight, m_nHeight};
}

// Down and up are forwarded independently; no pressed state is kept, so a release is passed on
// without checking for an earlier press.
void MapToolClickEvent::onPointerDown(const engine::ui::PointerEvent&) {
  if (!PressFunction.empty()) PressFunction.invoke();
}

void MapToolClickEvent::onPointerUp(const engine::ui::PointerEvent&) {
  if (!RelaseFunction.empty()) RelaseFunction.invoke();
}
