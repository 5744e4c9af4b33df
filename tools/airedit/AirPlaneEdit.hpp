#pragma once
// AirPlaneEdit: the aircraft authoring scene's one component. The author places, replaces,
// recolours, reshapes and deletes the blocks of a 32-wide ship with the mouse and a few keys,
// undoes edits, loads, creates and saves ship assets ("AirCraft/{name}"), renders ship icons,
// records and replays a build order (ZRAutoAirFile) and batch-converts every ship asset. The
// console line (Submit) and the selection box operations live in AirPlaneEditConsole.cpp and
// AirSelectOps. The placement rules are AirPlaceOps's. A scene component owned by its object;
// main thread only.
//
// Pick boxes: the edited object keeps one unit box per cell under "EditDir" on layer 14, named
// "{x},{y},{z},{item}"; every operation that rewrites many cells rebuilds them (RebuildPickBoxes).

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "tools/airedit/AirPlaceOps.hpp"
#include "tools/authoring/ZRAirBlockCopy.hpp"
#include "tools/authoring/ZRAutoAirFile.hpp"
#include "tools/voxel/BlockConverter.hpp"

class ZRAirObject;
class ZRUserBuild;
namespace engine {
class SceneObject;
namespace render {
class Camera;
}  // namespace render
namespace ui::kit2 {
class Label;
class TextInput;
}  // namespace ui::kit2
}  // namespace engine

class AirPlaneEdit : public engine::Component {
 public:
  using SHAPE = AirPlaceOps::SHAPE;
  using BlockMap = AirPlaceOps::BlockMap;

  // A cell in transit during moves and rotations.
  struct TDATA {
    int x = 0;
    int y = 0;
    int z = 0;
    std::uint16_t nBlock = 0;
    std::uint8_t nShape = 0;
    std::uint8_t nColor = 0;
  };

  // A half-open box of cells: x in [sx, ex), y in [sy, ey), z in [sz, ez).
  struct SELECTBOX {
    int sx = 0, sy = 0, sz = 0;
    int ex = 0, ey = 0, ez = 0;
  };

  // Rays meet layer 14 (Edit) only.
  static constexpr std::uint32_t kPickMask = 16384;

  // --- Fields, in declared order (the scene sets the references) ---------------------------------

  engine::Ref<engine::render::Camera> m_kCaptureCam;
  ZREnum::BLOCKSHAPE m_Shape = ZREnum::BLOCKSHAPE::NORMAL;
  ZREnum::COLORNUMBER m_Color = ZREnum::COLORNUMBER::NONE;
  std::string m_szName = "noname";
  engine::Ref<ZRAirObject> m_kAirObject;  // the edited object: m_kAir or m_kUserBuild
  engine::Ref<ZRUserBuild> m_kUserBuild;
  engine::Ref<ZRAirObject> m_kAir;
  engine::Ref<ZRAirObject> m_kCopyBuild;  // the copy preview; inactive until a copy or import
  ZREnum::GITEM m_kSelectItem = ZREnum::GITEM::tree;
  engine::Ref<engine::ui::kit2::Label> m_kInfo;       // cell under the pointer, command echoes
  engine::Ref<engine::ui::kit2::Label> m_kInfo2;      // the stats line
  engine::Ref<engine::SceneObject> m_gSelect;         // the marker
  engine::Ref<engine::ui::kit2::TextInput> m_kInput;  // the console line
  bool m_bChange = true;                              // replace mode
  bool m_bAutoSave = false;
  bool m_bColor = false;
  bool m_bShape = false;
  bool m_bBlock = false;
  bool m_bUserBuild = false;
  BlockConverter m_BlockConverter;
  engine::Ref<engine::SceneObject> m_gMeshDir;
  AirPlaceOps::AirUndo m_kUndo;
  std::string m_szBlockCopy;
  ZRStruct::BlockData m_kSelectBlock;
  engine::Vec3Int m_vMouse;
  engine::Vec3 m_vNormal;
  ZRAirBlockCopy m_kCopyData;
  ZRAutoAirFile m_kAutoFile;
  engine::Vec3Int m_StartPos{15, 6, 13};
  std::map<int, int> m_kConvertData;
  engine::Ref<engine::SceneObject> m_gSelectBox;

  // --- Engine steps ------------------------------------------------------------------------------

  void onStart() override;
  void onUpdate() override;

  // --- The scene's controls -----------------------------------------------------------------------

  void NewFile();
  // Refused while the name is "noname"; the core cell at (16, 5, 16), then SaveAs.
  void Save();
  // The edited object's document to "{data}/Resources/AirCraft/{m_szName}.bytes"; a name that
  // is a path, or that the document refuses, writes nothing (logged).
  void SaveAs();
  void Capture();
  // Starts the icon routine; refused (logged) while one runs.
  void MakeAllIcon();
  engine::Routine MakeAllIconRun();
  void AutoStart();
  void AutoSave();
  // Starts the replay routine; refused (logged) while one runs.
  void AutoPlay();
  engine::Routine AutoPlayRun();
  void OnPress();
  void ClickBlock(int nx, int ny, int nz, const engine::Vec3& vNormal);
  void AddBlock(int x, int y, int z, int nFace);
  void Convert_SetBlock(int x, int y, int z);
  void DeleteFile();
  void Load() {}
  void SelectBrush() {}
  void BlockMaker() {}

  // --- The console (AirPlaneEditConsole.cpp) ---------------------------------------------------------

  void Submit();
  bool ExportBlock();
  void ImportBlock(int x, int y, int z);

  // The stats line "블록개수 : {0} HP :{1} 가격 : {2}" of the edited object.
  std::string StatsLine() const;
  bool IsIconRunning() const { return m_kIconRun.running(); }
  bool IsPlayRunning() const { return m_kPlayRun.running(); }

 private:
  friend struct AirPlaneEditAccess;  // the tests' window on the private operations

  void AddUndo();
  void Undo();
  SHAPE SELECT_SHAPE() const { return AirPlaceOps::SelectShape(static_cast<int>(m_Shape)); }
  int CalShape(int nFace) const;
  static int NextShape(int nShape) { return AirPlaceOps::NextShape(nShape); }
  static int NextColor(int n) { return AirPlaceOps::NextColor(n); }
  void LoadFile(const std::string& szName);
  int ChangeBlock(int x, int y, int z, int nBlock);
  int SystemChangeBlock(int x, int y, int z, int nBlock);
  void FixBlockSystem();
  void ConvertFile();
  void _Load(int num);
  void _SelectBrush(int num);

  // The pick boxes of the edited object made again from its block map.
  void RebuildPickBoxes();
  // The edited object becomes m_kUserBuild or m_kAir by m_bUserBuild.
  void TakeEditedObject();
  // Every "AirCraft" ship asset loaded through the conversion callback and saved again.
  void ConvertAll(const std::function<int(int, int, int, int)>& kChange);
  // The document of the edited object written as that asset name; true when written.
  bool WriteShip(const std::string& szName);
  void ShowStats();
  // The ray from the main camera through the mouse onto a pick box: its cell and local normal.
  struct PICK {
    engine::Vec3Int vCell;
    engine::Vec3 vNormal;
    engine::Vec3 vPoint;
    engine::Vec3 vWorldNormal;
    std::string szName;
  };
  bool Pick(PICK& kPick) const;
  void OnKeys(const PICK& kPick);

  // --- Selection box operations (AirPlaneEditConsole.cpp, AirSelectOps) ---------------------------

  SELECTBOX GetSelectBox() const;
  // The copy preview while its object is active, else the edited object.
  ZRAirObject* GetTargetObject() const;
  void SetCopyBlock(int x, int y, int z, int nBlock, int nShape, int nColor);
  void DeleteSelectBlock();
  void MoveBlock(int dx, int dy, int dz);
  void MoveUpBlock(bool bflag);
  void RotateBlock(int angle);

  engine::RoutineHandle m_kIconRun;
  engine::RoutineHandle m_kPlayRun;
};
