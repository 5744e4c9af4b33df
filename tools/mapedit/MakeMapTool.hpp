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

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "tools/mapedit/MapEdit.hpp"

class MapEditManager;
class ZRBuildObject;
namespace engine {
class SceneObject;
namespace render {
class MeshHolder;
}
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
  // The edits over m_gBlockMap: the height window (m_nDelDownHeight, m_nDelUpHeight), the undo
  // groups and the cells of the last surface fill.
  MapEdit m_kEdit;
  // The command table, in table order.
  std::vector<MAPCOMMAND> m_kCommands;

  // The scene reads and writes the height window by these names.
  int GetDelDownHeight() const { return m_kEdit.m_nDelDownHeight; }
  void SetDelDownHeight(int n) { m_kEdit.m_nDelDownHeight = n; }
  int GetDelUpHeight() const { return m_kEdit.m_nDelUpHeight; }
  void SetDelUpHeight(int n) { m_kEdit.m_nDelUpHeight = n; }

 private:
  MapEdit::UNDERGROUND Underground() const { return {RANDOMTEST, m_nStone}; }
  // The edits reach the face the scene gave.
  MapEdit& Edit();
  // A surface fill at the clicked cell by the plane the hit normal names; nothing for another.
  void ClickFill(const engine::Vec3& vCell, const engine::Vec3& vNormal);
  void PlaceBuilding(const engine::Vec3& vPoint);
  bool m_bLoadFlag = false;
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
