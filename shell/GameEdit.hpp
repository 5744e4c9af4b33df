#pragma once
// GameEdit: the player's ship block editor, a page (PageUI) reached through Instance(). It works
// on the player's ship itself in an editing pose: taps place, paint, remove or turn cells, with
// undo; leaving saves (after an advert) or reverts. Its shown state pauses the inventory upload.
// The dialogs above the shell are reached through g_kServices. Main thread only.
//
// Cell values (m_kSelectBlockData) pack the item in bits 0-15, the shape in bits 16-23 and the
// colour in bits 24-31.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine
class EditInvenDlg;
class ZRAirObject;
class ZRButton;

class GameEdit : public PageUI<GameEdit> {
 public:
  // Shape tools.
  enum class SHAPE : int { NORMAL = 0, SLANT = 1, HSLANT = 2, HALF = 3, QURT3 = 4, QURT = 5, STICK = 6, STAIR = 7 };
  // What the panels and the preview show.
  enum class STATE : int { BLOCK = 0, COLOR = 1, DELETE = 2, ROTATE = 3 };

  using CBFunction = std::function<void()>;
  using CellMap = std::map<int, ZRStruct::BlockData>;

  // The dialogs the editor opens (the dialogs install them). An empty entry logs a warning and
  // does nothing.
  struct Services {
    // The ship catalogue on list nType (a page: it replaces the editor).
    ZRSlot<void(int nType), "GameEdit::ShowAirShop", "AirShopDlg"> ShowAirShop;
    // The block change dialog, and the callback its next close runs.
    ZRSlot<void(), "GameEdit::ShowChangeBlock", "ChangeBlockDlg"> ShowChangeBlock;
    ZRSlot<void(CBFunction kClose), "GameEdit::SetChangeBlockClose", "ChangeBlockDlg"> SetChangeBlockClose;
    // The shape shop.
    ZRSlot<void(), "GameEdit::ShowShapeShop", "ShapeShopDlg"> ShowShapeShop;
  };
  static inline Services g_kServices;

  // Ship width of the editor.
  static constexpr int W = 32;
  // The block every ship starts with; never removed.
  static constexpr int kStartItem = 2;
  // Where a new ship's starting block and the preview's block sit.
  static constexpr int kStartX = 16, kStartY = 5, kStartZ = 16;
  // The colour index of the eraser.
  static constexpr int kEraser = 8;
  // Seconds of the placement animation, and its offset of the hit point.
  static constexpr float kMoveTime = 0.3f;
  static constexpr engine::Vec3 kMoveOffset{-0.5f, -4.5f, -0.5f};
  // The ship's centre object while edited.
  static constexpr engine::Vec3 kCenterPos{0.5f, -8.0f, 2.5f};
  // The picking boxes' layer mask, and the preview's layer.
  static constexpr std::uint32_t kEditMask = 0x4000;
  static constexpr int kPreviewLayer = 5;

  // Fields, in declared order (scene values, then state).
  engine::Ref<ZRAirObject> m_kAirObject;                        // the ship being edited: the player's ship
  int m_nPreSelect = 0;                                         // the item last chosen in the palette
  engine::Ref<engine::SceneObject> m_gEditPan;                  // editor panel, shown while editing
  engine::Ref<engine::SceneObject> m_gCamera;                   // camera anchor; its camera serves ClickEvent
  engine::Ref<engine::SceneObject> m_gPos;                      // where the ship stands while edited
  engine::Ref<engine::SceneObject> m_gEditCamPos;               // start point of the placement animation
  engine::Ref<ZRButton> m_kShapeBtn;                            // the shape button
  engine::Ref<engine::SceneObject> m_gColorUI;                  // colour panel
  engine::Ref<engine::SceneObject> m_gColor;                    // colour swatch group
  engine::Ref<engine::SceneObject> m_gEraser;                   // eraser group
  engine::Ref<engine::ui::Image> m_kColor;                      // swatch image
  engine::Ref<engine::SceneObject> m_gDelete;                   // delete panel
  engine::Ref<engine::SceneObject> m_gRotate;                   // rotate panel
  std::vector<engine::Ref<engine::SceneObject>> m_gHideObject;  // hidden while the page is open
  engine::Ref<ZRAirObject> m_kSelectBlock;                      // one-block preview of the selected item
  engine::Bytes m_bBackupBuffer;                                // the player's ship document as the page opened
  // Undo snapshots of the ship's cells; the latest EditInvenDlg::kMaxUndo are kept.
  std::deque<CellMap> m_kUndo;
  std::uint32_t m_kSelectBlockData = 0;  // the cell value clicked last; 0 when empty
  engine::Vec3 m_vMovePos;               // target point of the placement animation

  // --- Page steps ---
  // Usage-log code of the editor.
  int GetUINumber() override { return 3; }
  // The backup of the player's ship, the undo list cleared, the hidden objects hidden, then the
  // page's open.
  void Open() override;
  // The hidden objects shown again, then the page's close.
  void Close() override;
  void OnceFunction() override;
  void _Open() override;
  void _Close() override;

  // --- Properties ---
  // The ship changed since the page opened or since the last save question.
  bool m_bUpdated() const { return _updated; }
  void m_bUpdated(bool value) { _updated = value; }
  // The item selected for placing or painting; 0 for none. Setting it picks BLOCK or COLOR.
  int NSelectID() const { return _nSelectID; }
  void NSelectID(int value);
  // The colour index of the selected colour item; 0 when the selection is no colour.
  int NColor() const { return _nColor; }
  SHAPE SELECT_SHAPE() const { return __SHAPE; }
  void SELECT_SHAPE(SHAPE value);
  STATE m_State() const { return _State; }
  void m_State(STATE value);
  bool BDelete() const { return _bDelete; }
  void BDelete(bool value);
  bool m_bRotateBlock() const { return _bRotateBlock; }
  void m_bRotateBlock(bool value);
  // A placement animation runs.
  bool IsMoving() const { return _moveflag; }

  // --- Shape tables ---
  // The tool's default shape (also the preview's).
  static int GetNowShape(SHAPE tool);
  int GetNowShape() const { return GetNowShape(__SHAPE); }
  // Shape of a block placed with the tool on face nFace; face 5 depends on the clicked block's
  // shape.
  static int CalShape(SHAPE tool, int nFace, int nClickedShape);
  int CalShape(int nFace) const;
  // The next shape of a turning cycle; shapes outside the cycles map to themselves.
  static int NextShape(int nShape);
  // Face of a tap from the hit normal in the ship's frame: z -1 -> 0, z +1 -> 1, y -1 -> 5,
  // y +1 -> 4, x -1 -> 3, x +1 -> 2, anything else 0 (tolerance 0.001, first match wins).
  static int GetFace(const engine::Vec3& vNormal);
  // The packed value of a cell.
  static std::uint32_t CellValue(const ZRStruct::BlockData& kCell);

  // --- Entry and exit ---
  // The block change dialog's close runs __BeginGamePlay; then Open.
  void BeginerShow();
  // Leave through CheckExit.
  void OnExitEdit();
  void OnAirShop();
  void OnShapeShop();
  void OnChange();

  // --- Editing ---
  // One tap on the ship: the cell (nx, ny, nz), the hit normal in the ship's frame and the world
  // hit point. Rotate mode turns, delete mode removes, else a colour paints or an item is placed
  // on the tapped face.
  void ClickBlock(int nx, int ny, int nz, const engine::Vec3& vNormal, const engine::Vec3& vMovePos);
  // A pointer ray from the anchor's camera against the picking boxes, then ClickBlock.
  void ClickEvent();
  // Shape tools.
  void OnNormal() { SELECT_SHAPE(SHAPE::NORMAL); }
  void OnSamgak() { SELECT_SHAPE(SHAPE::SLANT); }
  void OnHalfSamgak() { SELECT_SHAPE(SHAPE::HSLANT); }
  void OnHalfSagak() { SELECT_SHAPE(SHAPE::HALF); }
  void OnQURT3Sagak() { SELECT_SHAPE(SHAPE::QURT3); }
  void OnHalf4Sagak() { SELECT_SHAPE(SHAPE::QURT); }
  void OnSteak() { SELECT_SHAPE(SHAPE::STICK); }
  void OnStair() { SELECT_SHAPE(SHAPE::STAIR); }
  // Modes.
  void OnBlock() { BDelete(false); }
  void OnDelete() { BDelete(!_bDelete); }
  void DeleteButton() { BDelete(!_bDelete); }
  void SelectDelete() { BDelete(true); }
  void OnRotateBlock() { m_bRotateBlock(!_bRotateBlock); }
  void OnUndo() { Undo(); }
  // The question "새로 만들겠습니까?"; yes makes a new ship.
  void OnCreate();
  // The ship's local pose back to identity.
  void OnRotateReset();
  // Show / hide the page's own object.
  void CloseAirShop();
  void AutoShape();
  void __Help();
  // The first cell holding nItem1 gets nItem2, shape and colour kept.
  void ChangeItem(int nItem1, int nItem2);
  void RunUpdate();
  void _LoadAir(int nSlot);
  void OnLoad() {}

  // The animated placement of the selection at (x, y, z); nothing while one runs.
  void AddBlock(int x, int y, int z, int nFace);
  // The placement itself.
  void _AddBlock(int x, int y, int z, int nFace);
  // Inside the ship, with a weapon's +z and a booster's -z neighbour free.
  bool IsBlockAdd(int x, int y, int z) const;
  bool CheckWeapon(int x, int y, int z) const;
  bool CheckBuster(int x, int y, int z) const;
  void Delete(int x, int y, int z);
  void RotateBlock(int x, int y, int z);
  // A snapshot of the ship's cells, and the palette's own.
  void AddUndo();
  void Undo();
  // A new ship: every item but the first hull block back to the palette, then the starting
  // block alone.
  void _Create();
  void UpdateSelect();
  void UpdateState();

  // --- Leaving ---
  // True when the caller may go on: a weapon, a booster and a hull block mounted, and nothing
  // changed. A change asks the save question (the change flag cleared first) and answers false.
  bool CheckExit();
  void SaveExit();
  void CopyAirBlock();
  void ReBlock();
  void __CloseEdit();
  void __BeginGamePlay();
  void __BeginGamePlay2();

  // --- Lifecycle ---
  void LoadHero();
  engine::Routine IRunStart();
  void Setting();
  engine::Routine IRun();

 private:
  EditInvenDlg* Palette() const;
  // The item type text of an item; "" for 0.
  static std::string ItemType(int nItem);
  // The swatch or the eraser for the current colour index.
  void ShowColor();
  // Ends a running placement animation without placing (the page closes).
  void StopMove();

  bool _updated = false;
  int _nSelectID = 0;
  int _nColor = 0;
  SHAPE __SHAPE = SHAPE::NORMAL;
  STATE _State = STATE::BLOCK;
  bool _bDelete = false;
  bool _bRotateBlock = false;
  bool _moveflag = false;
  ZRUITween m_kMoveTween;     // the placement animation
  engine::Vec3 m_vCenterPos;  // the preview centre's world position before the animation
};
