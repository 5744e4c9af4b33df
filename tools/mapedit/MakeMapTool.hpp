#pragma once
// MakeMapTool: the map authoring scene's tool. It owns the edits of one tool face map
// (MapEditManager): its start-up after the tool root, the one-line command field and its table
// of commands, the selection box and the marker, mouse clicks that fill a surface or place a
// building, and creating, loading and "saving" the face. MapCtrl (the brush and file panel),
// MapMake (the generation panel) and MapToolClickEvent (the pointer forwarder) are its scene
// companions. Scene components owned by their objects; main thread only.
//
// Each command line that runs is one undo group, and so is each click fill that edits; UndoPlay
// (a scene button) takes back the last group. The underground commands write without records
// (their group restores nothing).
//
// It also generates the face from mask pictures (MapGenerator), keeps the terrain sketch pad of
// heights, and fills cavities ("Full"): that search alone runs on a worker thread, and the face
// is not edited until its cells are written.
//
// Block groups go in and out of the face with resource seeding, the voxelisers turn the scene's
// model into seeded cells, and the level-of-detail work coarsens the face in place, previews it
// as a plane and runs over every stage map one step a frame (one such run at a time).

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/thread.hpp"
#include "engine/render/texture.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "tools/mapedit/MapEdit.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"
#include "tools/voxel/BlockConverter.hpp"

class MapEditManager;
class ZRAirObject;
class ZRBuildObject;
namespace engine {
class SceneObject;
namespace render {
class Camera;
class MeshHolder;
class TerrainField;
class Texture;
}  // namespace render
namespace ui {
class Text;
class TextInput;
}  // namespace ui
}  // namespace engine

// The command field's text split at every single space (two spaces give an empty word).
// Word 0 is the command.
class MapCommandLine {
 public:
  explicit MapCommandLine(std::string_view szLine);
  int Count() const { return static_cast<int>(m_kWords.size()); }
  // "" beyond the last word.
  const std::string& Word(int i) const;
  // The word read as a decimal integer; 0 for anything else.
  int Int(int i) const;
  // Words i, i + 1 and i + 2 as a point of integers.
  engine::Vec3 Point(int i) const;
  // Words i to i + 2 as a cell when the line reaches that far; none otherwise (the command then
  // takes the marker).
  std::optional<engine::Vec3Int> Position(int i) const;

 private:
  std::vector<std::string> m_kWords;
};

class MakeMapTool : public engine::Component {
 public:
  using UNDODATA = MapEdit::UNDODATA;
  using SELECTBOX = MapEdit::SELECTBOX;

  // One planet generation row (the sheet "행성 - 맵생성"), fields in declared order.
  struct PLANETDATA {
    int m_nID = 0;
    std::string m_szMask;
    float m_fAmp = 0.0f;
    int m_TreeSet = 0;
    int m_BuildSet = 0;
    float m_fTreeRate = 0.0f;
    bool m_bWater = false;
    int m_nGrassHeight = 0;
    int m_nDirtHeight = 0;
    int m_nSandHeight = 0;
    float m_fPyungTanRate = 0.0f;
    std::string m_szPattern;
    int m_ResHeight = 0;
    int m_nHeight = 0;
  };

  // One resource distribution row (the sheet "주사위맵 - 자원분포") as running thresholds.
  struct MAPPATTENDATA {
    int nID = 0;
    int LvStone1 = 0, LvStone2 = 0, LvStone3 = 0, LvStone4 = 0, LvStone5 = 0, LvStone6 = 0;
    int Gold = 0, Ruby = 0, Emerald = 0, Coal = 0, Uranium = 0;
  };
  // Height bands of a block pattern row.
  static constexpr int MAXPATTERN = 5;
  // One block pattern row (the sheet "QRD_블록 - 패턴"): block names and colours by band.
  struct BLOCKPATTERNDATA {
    std::array<std::string, MAXPATTERN> m_szHeight;
    std::array<engine::Color, MAXPATTERN> m_kColor;
  };
  // One entry of the colour-to-block lookup: a colour and one block id per band (0 = none).
  struct PTBLOCKDATA {
    engine::Vec3 vColor;
    std::array<int, MAXPATTERN> nBlock{};
  };

  // One command of the command line: its names (the second may be null), the argument words it
  // needs, and what it does with the line.
  struct MAPCOMMAND {
    const char* szName;
    const char* szShort;
    int nWords;
    void (*Run)(MakeMapTool& kTool, const MapCommandLine& kLine);
  };
  // The editing commands.
  static std::span<const MAPCOMMAND> EditCommands();

  static constexpr std::uint32_t kClickMask = 2048;  // rays meet layer 11 only
  // The box commands' box while the selection box is hidden.
  static constexpr SELECTBOX kWholeBox{0, 0, 0, 256, 64, 256};

  MakeMapTool();
  // A running fill's worker is waited for.
  ~MakeMapTool() override;

  void onStart() override;
  // Waits for the tool root's start, then a second; shows the planet root and sets up.
  engine::Routine StartRun();
  // The colour table from the preferences, then an empty face. True.
  bool OnceRun();

  // --- The brush panel's values ----------------------------------------------------------------

  int m_ID() const;       // the file number: the map id of loads and creation
  int m_kblock() const;   // the brush block
  int m_nRadius() const;  // the brush radius
  bool m_bChange() const;

  // --- Command line, selection and pointer -------------------------------------------------------

  // Runs the command field's text.
  void Submit();
  // Runs one command line: every command named by word 0 whose argument words are there, each
  // as one undo group. Unknown commands do nothing.
  void RunCommand(std::string_view szLine);
  // The selection box in cells: the box object's centre and scale, starts clamped at 0; the
  // whole kWholeBox while the box is hidden.
  SELECTBOX GetSelectBox() const;
  // The cell the marker names.
  engine::Vec3Int GetMarker() const;
  // Strictly inside the shown selection box (world position, half its scale each way).
  bool CheckSell(float x, float y, float z) const;
  void OnPress();
  void OnRelease() { m_bDrag = false; }
  void TakeEditCamera() {}
  void _Load(int num);

  // --- The face --------------------------------------------------------------------------------

  // An empty face of width m_nWidth under m_ID.
  void CreateMap();
  // The map file of m_ID, its block counts shown on m_kMapInfo.
  void LoadData();
  // The turret registry rebuilt and the save steps run; they write no file (maps are written
  // by the content tool), which one log line says.
  void SaveData();
  void Packing();
  void OnMakeAsset();

  // --- Edits (MapEdit over the tool face map, with the box, the brush and the rolls) -----------

  void SetBlock(int x, int y, int z, int nBlock) { Edit().SetBlock(x, y, z, nBlock); }
  void SetBuildBlock(int x, int y, int z, int nBlock) { Edit().SetBuildBlock(x, y, z, nBlock); }
  void BeginUndo() { Edit().BeginUndo(); }
  void AddUndo(int x, int y, int z) { Edit().AddUndo(x, y, z); }
  void EndUndo() { Edit().EndUndo(); }
  void UndoPlay();
  void FillBlock(int nblock) { Edit().FillBlock(GetSelectBox(), nblock); }
  void ChangeMapBlock(int n1, int n2) { Edit().ChangeMapBlock(GetSelectBox(), n1, n2); }
  void ChangeAllMapBlock(int n2) { Edit().ChangeAllMapBlock(GetSelectBox(), n2); }
  void UpChangeMapBlock(int n1) { Edit().UpChangeMapBlock(GetSelectBox(), n1); }
  // The checkerboard over the selection box object itself (world position and local scale).
  void Full1(int gridx, int gridz, int nblock1, int nblock2);
  void FullBlock(int sx, int sy, int sz, int ex, int ey, int ez, int nblock) {
    Edit().FullBlock(sx, sy, sz, ex, ey, ez, nblock);
  }
  void Line(const engine::Vec3& v1, const engine::Vec3& v2, int nBlock) { Edit().Line(v1, v2, nBlock); }
  void LineEX(const engine::Vec3& v1, const engine::Vec3& v2, int nRadiusX, int nRadiusY, int nRadiusZ, int nBlock) {
    Edit().LineEX(v1, v2, nRadiusX, nRadiusY, nRadiusZ, nBlock);
  }
  void FillBlockXZ(int sx, int sy, int sz, int nBlock) { Edit().FillBlockXZ(sx, sy, sz, nBlock); }
  void FillBlockXY(int sx, int sy, int sz, int nBlock) { Edit().FillBlockXY(sx, sy, sz, nBlock); }
  void FillBlockZY(int sx, int sy, int sz, int nBlock) { Edit().FillBlockZY(sx, sy, sz, nBlock); }
  void UpdateUnderResBlock() { Edit().UpdateUnderResBlock(GetSelectBox(), Underground()); }
  void UpdateUnderFullBlock(int nBlock) { Edit().UpdateUnderFullBlock(GetSelectBox(), nBlock, Underground()); }
  int GetUnderGroundBlock(int h, bool bMine) const;
  void TreeBatch(int nOnBlock, int nType);
  void MakeTree(int sx, int sz, int ex, int ez, int nOnBlock, int nType);
  // A random model of m_Trees copied into the face at the cell, its leaves in the current
  // pattern's leaf blocks (nType is not used).
  void CopyTreeBuild(int x, int y, int z, int nType);
  static std::string ConvertLeap(const std::string& szPattern);
  void ShaveBlock(const engine::Vec3& vPos, const engine::Vec3& vNormal, int nRadius);
  void FullBlock(const engine::Vec3& vPos, int nRadius);
  void PasteBlock(const engine::Vec3& vPos) { Edit().PasteBlock(vPos, m_kCopyList); }
  // A random building model under m_BuildingArrayDir[nType] copied into the face.
  void CopyBuild(int x, int y, int z, int nType);
  std::string GetBuildName(int nType, bool& bTurret) const;
  std::string GetTurret(int ntype) const;
  // The planet row, or an all-default record.
  PLANETDATA GetPatternData(int nID) const;

  // --- Face generation from mask pictures ---------------------------------------------------------

  // The planet generation sheet into m_kPlanetList, keys 1 to its row count.
  void LoadPattern();
  // The resource distribution sheet into m_kPattenList; nothing without the sheet.
  void MakeMaplist();
  // The block pattern sheet into m_kBlockPatten, and the colour lookup m_kPTBlockData.
  void MakeBlockPattern();
  // The first mask of m_kMasks of that name; none when absent.
  std::shared_ptr<engine::render::Texture> GetMask(const std::string& szName) const;
  // Generates from row nID when m_kPlanetList holds it.
  void MakeMap(bool byTerrainHeight, int nID);
  // The generator over the tool face map and m_kWorldImage (heights from m_kTerrain with
  // byTerrainHeight), trees from m_Trees. The meshes are not rebuilt.
  void __MakeMap(bool byTerrainHeight, const PLANETDATA& kData);
  // A new empty face, the row's mask, the generation, the meshes.
  void MakeMapWork(const PLANETDATA& kData);
  // The current row takes the scene's height and flatness (stored), then generates and meshes.
  void FromImageBlock();
  // Generates with the terrain's heights, then meshes.
  void FromTerrainHeight();
  // The block of the band of nHeight / m_nHeight whose lookup colour is nearest to c; 0 when
  // the band has none.
  int FindColor(const engine::Color& c, int nHeight) const;
  // The id of the block table row at FindColor's index.
  int GetBlockbyPattern(const engine::Color& c, int nheight) const;

  // --- Terrain heights and height pictures -------------------------------------------------------

  // Starts FromImageToTerrainRun: over two frames, the mask's alpha times m_fHeightRate (and the
  // noise when m_fAmp > 0) into the terrain.
  void FromImageToTerrain();
  engine::Routine FromImageToTerrainRun();
  // The mask's alpha times the noise into the terrain at once, transposed.
  void ImageApplay();
  // The face's column heights / 64 into the terrain.
  void TakeMapHeight();
  // The terrain's heights / fmax as a grey TGA "{documents}/heightmap/Heightmap.tga". fmax of 0
  // or less is refused with a log line.
  void MakeHeightMap(int fmax);
  // The cone height field of the mask into the face: column (x, z) gets block 1 below v · 64.
  void MakeProgramHeight();

  // --- Enclosed-space fill ("Full") -------------------------------------------------------------

  // Starts a fill at the cell: a worker thread records the cell and every empty cell joined to
  // it through face neighbours strictly inside the selection box, depth first in g_vDir order,
  // at most MAXX cells, each with an underground roll; IFullPlandrix writes them through SetBlock
  // once the worker has finished. Ignored, with a log line, while an earlier fill is unwritten.
  void FullPlandrix(int sx, int sy, int sz);
  // The worker's body: the search from m_vFullStart, then the flag cleared (release).
  void ThreadFullPlandrix();
  // The search from one cell, an explicit stack in place of recursion; the running count, or -1
  // once more than MAXX cells were met. Cells off the face are never recorded.
  int FullPlandrixStep(int nCount, int sx, int sy, int sz);
  // Waits a frame at a time for the worker, then writes the recorded cells.
  engine::Routine IFullPlandrix();
  // A fill not yet written: its worker is joined and its cells written now. Every edit of the
  // face calls it first, so the face never changes under a running worker.
  void FinishFull();
  bool IsFullPending() const { return m_bFullPending; }
  // The packed cell key: 8 bits per coordinate.
  static int FullKey(int x, int y, int z) { return (x & 255) | (y & 255) << 8 | (z & 255) << 16; }

  // --- Block groups, model conversion and resource seeding ----------------------------------------

  // The selection box (ends excluded) saved as the block group m_szBlockGroup; false while the
  // box is hidden.
  bool ExportBlock();
  // The block group m_szBlockGroup stamped centred on (x, z) from y, each cell through the
  // resource roll (ImportBlockOld: old numbering converted first); then the meshes. A group
  // without a file stamps nothing.
  void ImportBlock(int x, int y, int z);
  void ImportBlockOld(int x, int y, int z);
  // A resource site: the group stamped from y - 3 without rolls, the "OilEffect" template at
  // y + 13 under the face's objects (when there is one), and an AI unit m_szTurret at height 30.
  void OnResBatch(int x, int y, int z);
  // The face map's width through the surface-walk voxeliser (m_BlockConverter over its target
  // and m_kVoxelImage) into the face and a new group, saved as "file_{today}".
  void BlockMaker();
  // The carving voxeliser over m_gVoxelTarget at width m_nWidth into the face and a new group,
  // saved as m_szBlockGroup; the resource counters start again from 0.
  void VoxelMaker();
  // Every building model under m_gBuildList rebuilt and copied into the face at its position.
  void BuildingApplay();
  // Waits until the models' create steps have loaded their cells (a few frames), then copies
  // each into the face at its world position (each coordinate truncated) through SetBlock.
  engine::Routine BuildingCopyRun(std::vector<engine::Ref<ZRBuildObject>> kModels);
  // The create step of every tree and building model and of both work objects.
  void CreateObject();
  // The selection box into the ship work object m_kAirObject, nWidth wide (see
  // MapBlockGroup::CopyAirBlock); its mesh rebuilt and its document built. No file is written.
  void CopyAirBlock(int nWidth);
  // A roll from 1 up to RANDOMTEST (excluded): 65, 226 or 227 counted in m_nResCount3, 1, 2;
  // 0 for no resource.
  int GetResourceBlock();
  // Cell setters through SetBlock: the roll's block when it gives one, else nBlock (the old
  // numbering converted); _ByGroup also writes the cell into m_kBlockGroup.
  void SetResMakeBlock(int x, int y, int z, int nBlock);
  void SetResMakeBlockOld(int x, int y, int z, int nBlock);
  void SetResMakeBlock_ByGroup(int x, int y, int z, int nBlock);
  static int ConvertOldblock(int nBlock);

  // --- Level of detail, previews, captures and batch runs ----------------------------------------

  // The selection box sampled in place at ZRGlobal::LOD (MapLod), then the meshes. A level
  // below 1 is refused with a log line.
  void MakeLODBlock();
  // Cubes of nLOD cells coloured by the column tops, then the upward faces alone.
  void MakeLODBlockUP(int nLOD);
  void SetLodBlock(int sx, int sy, int sz, int nlod, int nBlock);
  // Every column flattened to its sampled cell at y 0, then the meshes.
  void MakeTestLODBlock();
  // The face's chunks replaced by one plane mesh of step ZRGlobal::LOD on m_gMeshObject.
  void MakePlan();
  int _GetBlock(int x, int z);
  int _GetHeight(int x, int z);
  // m_gCapture's picture, 2048 square, as "{documents}/MapCapture/{nMapID}.png".
  void CaptureImage(int nMapID);
  static bool IsLod2(int nID);
  // The batch runs over the stage maps, one step a frame. Started through StartBatch.
  engine::Routine AutoLOD();
  engine::Routine AutoTestLOD();
  engine::Routine CalBlockCount();
  // Starts the batch routine of that name; refused with a log line while one runs (two would
  // coarsen one face in turn). False when refused or unknown.
  bool StartBatch(std::string_view szName);
  bool IsBatchRunning() const { return m_kBatch.running(); }
  // The colour table of m_kWorldImage (distance m_Colorfdist) into m_kColorTable and the
  // preferences, and one tile picture per colour.
  void MakeColorTable();
  static float GetMinDist(const engine::Vec3& rr, const std::vector<engine::Vec3>& vTemp);
  // A 32 x 32 picture of kColor as "{data}/Resources/Texture/tile{num}.png".
  void SaveTile(const engine::Color& kColor, int num);

  // --- Fields ------------------------------------------------------------------------------------

  int RANDOMTEST = 20000;
  engine::Color Grass{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color Sand{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color Stone{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color Dirt{0.5f, 0.5f, 0.0f, 1.0f};
  engine::Color TreeGrass{0.0f, 0.5f, 0.0f, 1.0f};
  engine::Color Bora{0.5f, 0.0f, 1.0f, 1.0f};
  engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
  int MAXMAPCOUNT = 150;
  int m_nGrass = 0;
  int m_nDirt = 0;
  int m_nSand = 0;
  int m_nStone = 0;
  std::map<int, PLANETDATA> m_kPlanetList;
  std::string m_szBlockGroup = "Build_1";
  engine::Ref<engine::SceneObject> m_gWorldEditDir;
  engine::Ref<engine::ui::TextInput> m_kInput;
  engine::Ref<engine::SceneObject> m_gBuildList;
  float m_fAmp = 0.1f;
  int m_nHeight = 64;
  int m_nWidth = 256;
  float m_fPyungTanRate = 0.5f;
  float m_fHeightRate = 1.0f;
  engine::Ref<MapEditManager> m_gBlockMap;
  int m_PattenID = 1;
  engine::Ref<engine::ui::Text> m_kMapInfo;
  engine::Ref<engine::SceneObject> m_gSelect;
  std::vector<engine::Ref<ZRBuildObject>> m_Trees;
  std::vector<engine::Ref<ZRBuildObject>> m_Trees2;
  engine::Ref<engine::SceneObject> m_BuildingDir;
  std::vector<engine::Ref<engine::SceneObject>> m_BuildingArrayDir;
  int m_TreeRate = 100;
  bool m_bBuildStage = false;
  engine::Ref<engine::SceneObject> m_gSelectBox;
  engine::Ref<engine::SceneObject> m_gBuildPrefab;
  bool m_bDrag = false;
  engine::Vec3Int m_vPrevPos;
  std::vector<engine::Color> m_kColorTable;
  float m_Colorfdist = 1.0f;
  std::vector<UNDODATA> m_kCopyList;
  // The resource site's AI unit, the capture camera, the voxelisers' inputs and the work
  // objects (scene); the resource counters and the group the voxelisers fill.
  int m_nTurretLevel = 0;
  std::string m_szTurret;
  ZREnum::AIOBJECTTYPE m_kAItype = ZREnum::AIOBJECTTYPE::DRONE;
  engine::Ref<engine::render::Camera> m_gCapture;
  engine::render::TexturePtr m_kVoxelImage;
  engine::Ref<engine::SceneObject> m_gVoxelTarget;
  BlockConverter m_BlockConverter;
  engine::Ref<ZRBuildObject> m_kBuildObject;
  engine::Ref<ZRAirObject> m_kAirObject;
  int m_nResCount1 = 0;
  int m_nResCount2 = 0;
  int m_nResCount3 = 0;
  ZRBlockGroup m_kBlockGroup{256};
  // The edits over m_gBlockMap: the height window (m_nDelDownHeight, m_nDelUpHeight), the undo
  // groups and the cells of the last surface fill.
  MapEdit m_kEdit;
  // The command table, in table order.
  std::vector<MAPCOMMAND> m_kCommands;
  // Generation: resource rows, block pattern rows and the colour lookup, the current mask, the
  // scene's masks and its terrain sketch pad.
  std::map<int, MAPPATTENDATA> m_kPattenList;
  std::vector<BLOCKPATTERNDATA> m_kBlockPatten;
  std::vector<PTBLOCKDATA> m_kPTBlockData;
  std::shared_ptr<engine::render::Texture> m_kWorldImage;
  std::vector<std::shared_ptr<engine::render::Texture>> m_kMasks;
  engine::Ref<engine::render::TerrainField> m_kTerrain;
  // The enclosed-space fill: neighbour order, the cell limit, the worker's flag, the start and
  // the exclusive bounds, and the recorded cells (key, block) in recording order.
  const std::array<engine::Vec3Int, 6> g_vDir{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
  int MAXX = 200000;
  std::atomic<bool> m_bThrFlag{false};
  engine::Vec3Int m_vFullStart;
  engine::Vec3Int m_vFullMin;
  engine::Vec3Int m_vFullMax;
  std::vector<std::pair<int, int>> m_kUseBlock;

  // The scene reads and writes the height window by these names.
  int GetDelDownHeight() const { return m_kEdit.m_nDelDownHeight; }
  void SetDelDownHeight(int n) { m_kEdit.m_nDelDownHeight = n; }
  int GetDelUpHeight() const { return m_kEdit.m_nDelUpHeight; }
  void SetDelUpHeight(int n) { m_kEdit.m_nDelUpHeight = n; }

 private:
  MapEdit::UNDERGROUND Underground() const { return {RANDOMTEST, m_nStone}; }
  // The edits reach the face the scene gave.
  MapEdit& Edit();
  // The same without waiting for a fill: for the undo bookkeeping alone.
  MapEdit& Records();
  // A surface fill at the clicked cell by the plane the hit normal names; nothing for another.
  void ClickFill(const engine::Vec3& vCell, const engine::Vec3& vNormal);
  void PlaceBuilding(const engine::Vec3& vPoint);
  bool m_bLoadFlag = false;
  // The fill's worker, its own generator (seeded from the shared one on the main thread), the
  // rolls' table and face it reads, the keys it has met, and whether its cells await writing.
  engine::Thread m_kFullThread;
  std::optional<engine::SubtractiveRandom> m_kFullRandom;
  MapEdit::UNDERGROUND m_kFullRoll;
  const ZRFaceMap* m_kFullFace = nullptr;
  std::vector<bool> m_kFullSeen;
  bool m_bFullPending = false;
  // The batch routine running, if any.
  engine::RoutineHandle m_kBatch;
};

// MapCtrl: the brush and file panel. Every field is the scene's.
class MapCtrl : public ZRSingleton<MapCtrl> {
 public:
  // Block ids of the named brush.
  enum class BLOCENUM : std::int32_t {
    None = 0,
    ResBlock = 226,
    GemBlock = 227,
    tempglass = 71,
    glass = 100,
    brick = 75,
    bricks = 237,
    tree = 52,
    tree1 = 53,
    tree2 = 54,
    gold = 55,
    asphalt = 56,
    stone1 = 76,
    stone2 = 77,
    concrete = 236,
    grass = 1,
    dirt = 2,
    sand = 3,
    stone = 4,
  };

  engine::Ref<MakeMapTool> m_kMapTool;
  bool CHANGE = false;
  bool DEL = false;
  ZREnum::COLORBLOC COLOR = ZREnum::COLORBLOC::NONE;
  BLOCENUM BLOCK = BLOCENUM::None;
  engine::Ref<engine::render::MeshHolder> m_kMeshFilter;
  int m_nFile = 1;
  int m_nRange = 0;

  // 0 with the eraser; else the named block when one is chosen; else the colour block.
  int GetBlock() const;
  // The baked mesh "1" into m_kMeshFilter.
  void Test();
  // The map file of m_nFile, then the generation panel shows its planet row.
  void LoadMap();
  // The tool's CreateObject.
  void CreateObject();
};

// MapMake: the generation parameter panel; its fields mirror the planet generation row.
class MapMake : public ZRSingleton<MapMake> {
 public:
  engine::Ref<MakeMapTool> m_kMapTool;
  int PatternID = 0;
  std::string m_szMask;
  float m_fAmp = 0.0f;
  int m_TreeSet = 0;
  int m_BuildSet = 0;
  float m_fTreeRate = 0.0f;
  bool m_bWater = false;
  int m_nGrassHeight = 0;
  int m_nDirtHeight = 0;
  int m_nSandHeight = 0;
  float m_fPyungTanRate = 0.0f;
  std::string m_szPattern;
  int m_ResHeight = 0;
  int m_nHeight = 0;

  // The tool's row PatternID into the panel.
  void GetPatternData();
  // A row of id PatternID from the panel: what a generation from the panel takes.
  MakeMapTool::PLANETDATA MakePatternData() const;
  // A fresh face generated from the panel's row.
  void CreateMap();
};

// MapToolClickEvent: forwards pointer-down and pointer-up on its screen element to the scene's
// bound calls.
class MapToolClickEvent : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr bool kUiComponent = true;
  engine::CallList PressFunction;
  engine::CallList RelaseFunction;
  void onPointerDown(const engine::ui::PointerEvent&) override;
  void onPointerUp(const engine::ui::PointerEvent&) override;
};
