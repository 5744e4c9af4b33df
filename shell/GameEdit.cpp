/*
 * Runs the ship editor page, where taps on the ship add, paint, turn or remove blocks. ClickEvent
 * turns a screen tap into a cell and a face, ClickBlock picks the action from the mode flags and
 * the selected item, and the change goes to m_kAirObject with an undo snapshot taken first.
 * UpdateState keeps flags, markers and preview in step with the mode. Open backs up the ship, so
 * that leaving can either save the edit to the hero and the server or restore the backup.
 */
#include "shell/GameEdit.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "shell/edit/ZREditCtrl.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/controls/ZRCamera.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;
using ZRVexalLib::ZRMath;

namespace {

// The hull block limit by flight slot level.
constexpr const char* kSlotSheet = "무기업그레이드 - 비행슬롯";
constexpr const char* kSlotColumn = "개수";
// Tutorial flags: the block-limit step and the one after it.
constexpr int kTutoLimitFlag = 9;
constexpr int kTutoNextFlag = 10;
// The quest that counts placed blocks.
constexpr int kPlaceQuest = 2;
// The ship catalogue's package list.
constexpr int kAirShopPackages = 4;

constexpr const char* kNoPlace = "배치 할 수 없는 위치입니다";

void Toast(const std::string& sz) {
  if (NoticeMessage* toast = NoticeMessage::Instance()) {
    toast->Show(ZRLib::Localize(sz));
  } else {
    engine::log::warn("GameEdit: no toast for \"" + sz + "\"");
  }
}

void Sound(const char* szName) {
  if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound(szName, nullptr, 1.0f);
}

void HpText(const std::string& szSign, int nItem, const engine::Color& kColor) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  ZRDemageManager* damage = ZRDemageManager::Instance();
  if (data == nullptr || damage == nullptr) return;
  damage->ShowHpText(szSign + std::to_string(data->GetItemData(nItem).hp), kColor, 0.0f);
}

void SetActive(const engine::Ref<engine::SceneObject>& kRef, bool bActive) {
  if (engine::SceneObject* o = kRef.get()) o->setActive(bActive);
}

// Walks the whole subtree, so that the block objects below the preview get the layer too.
void SetLayerDeep(engine::SceneObject& o, int nLayer) {
  o.setLayer(nLayer);
  for (int i = 0; i < o.childCount(); ++i) {
    if (engine::SceneObject* c = o.child(i)) SetLayerDeep(*c, nLayer);
  }
}

void Missing(const char* szWhat) { engine::log::warn(std::string("GameEdit: no ") + szWhat); }

}  // namespace

// --- Shape tables ---

int GameEdit::GetNowShape(SHAPE tool) {
  // The shape shown in the preview, which ignores the tapped face. The placed shape can differ: a
  // SLANT previews as 26 but becomes 28 on face 1.
  switch (tool) {
    case SHAPE::NORMAL:
      return 0;
    case SHAPE::SLANT:
      return 26;
    case SHAPE::HSLANT:
      return 30;
    case SHAPE::HALF:
      return 3;
    case SHAPE::QURT3:
      return 5;
    case SHAPE::QURT:
      return 4;
    case SHAPE::STICK:
      return 12;
    case SHAPE::STAIR:
      return 7;
  }
  return 0;
}

int GameEdit::CalShape(SHAPE tool, int nFace, int nClickedShape) {
  // An unknown face counts as face 0.
  if (nFace < 0 || nFace > 5) nFace = 0;
  // Faces 0..4 per tool; face 5 below.
  static constexpr int kShapes[8][5] = {
      {0, 0, 0, 0, 0}, {26, 28, 27, 29, 28}, {30, 32, 31, 33, 32}, {3, 3, 3, 3, 3},
      {5, 5, 5, 5, 5}, {4, 4, 4, 4, 4},      {14, 14, 13, 13, 12}, {7, 9, 8, 10, 9},
  };
  // The tool's numeric value is the row index, so the table rows must stay in the order of the
  // SHAPE values. SLANT on face 2 reads row 1, column 2 and gives 27.
  const int t = static_cast<int>(tool);
  if (t < 0 || t > 7) return 0;
  if (nFace < 5) return kShapes[t][nFace];
  switch (tool) {
    case SHAPE::NORMAL:
      return 0;
    case SHAPE::SLANT:
      // On face 5 the slants also depend on the shape of the tapped block: 26 gives 50, 27 gives
      // 49, 28 gives 48, and the rest, 29 included, give 47. HSLANT below follows the same pattern
      // with 53 to 56.
      switch (nClickedShape) {
        case 26:
          return 50;
        case 27:
          return 49;
        case 28:
          return 48;
        default:
          return 47;
      }
    case SHAPE::HSLANT:
      switch (nClickedShape) {
        case 30:
          return 56;
        case 31:
          return 55;
        case 32:
          return 54;
        default:
          return 53;
      }
    case SHAPE::HALF:
      return 21;
    case SHAPE::QURT3:
      return 52;
    case SHAPE::QURT:
      return 51;
    case SHAPE::STICK:
      return 12;
    case SHAPE::STAIR:
      return 24;
  }
  return 0;
}

int GameEdit::CalShape(int nFace) const {
  // Takes the tapped block's shape from bits 16 to 23 of the packed cell, so ClickBlock must have
  // stored that cell before a block is placed.
  return CalShape(__SHAPE, nFace, static_cast<int>((m_kSelectBlockData >> 16) & 0xFF));
}

int GameEdit::NextShape(int nShape) {
  static const std::vector<std::vector<int>> kCycles = {
      {7, 8, 9, 10}, {22, 23, 24, 25}, {26, 27, 28, 29, 47, 48, 49, 50}, {30, 31, 32, 33, 53, 54, 55, 56}};
  for (const auto& cycle : kCycles) {
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      // The modulo closes the cycle: 7 goes to 8 and 10 back to 7. The longer lists run through
      // both groups of a slant, so 29 is followed by 47 and 50 by 26.
      if (cycle[i] == nShape) return cycle[(i + 1) % cycle.size()];
    }
  }
  // A shape outside the lists, such as 3 or 12, has no turned form and comes back unchanged.
  return nShape;
}

int GameEdit::GetFace(const engine::Vec3& vNormal) {
  // Expects a normal in the ship's own frame. The faces are 0 for -z, 1 for +z, 2 for +x, 3 for
  // -x, 4 for +y and 5 for -y; a normal along no axis also ends as 0.
  constexpr float kEps = 0.001f;
  if (ZRMath::IsEqual(vNormal.z, -1.0f, kEps)) return 0;
  if (ZRMath::IsEqual(vNormal.z, 1.0f, kEps)) return 1;
  if (ZRMath::IsEqual(vNormal.y, -1.0f, kEps)) return 5;
  if (ZRMath::IsEqual(vNormal.y, 1.0f, kEps)) return 4;
  if (ZRMath::IsEqual(vNormal.x, -1.0f, kEps)) return 3;
  if (ZRMath::IsEqual(vNormal.x, 1.0f, kEps)) return 2;
  return 0;
}

std::uint32_t GameEdit::CellValue(const ZRStruct::BlockData& kCell) {
  // Block number in the low 16 bits, shape from bit 16, colour from bit 24. Block 5 with shape 26
  // and colour 2 packs to 0x021A0005. The block number must fit in 16 bits or it would spill into
  // the shape.
  return static_cast<std::uint32_t>(kCell.nBlock) | (static_cast<std::uint32_t>(kCell.nShape) << 16) |
         (static_cast<std::uint32_t>(kCell.nColor) << 24);
}

// --- Helpers ---

EditInvenDlg* GameEdit::Palette() const {
  EditInvenDlg* palette = EditInvenDlg::Instance();
  if (palette == nullptr) Missing("editor palette");
  return palette;
}

std::string GameEdit::ItemType(int nItem) {
  // An empty cell or missing data yields an empty type, which matches none of the type rules in
  // this page.
  if (nItem <= 0) return {};
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem).type : std::string();
}

// --- Properties ---

void GameEdit::NSelectID(int value) {
  _nColor = 0;
  // Stored before the state changes, because UpdateState reads it for the item data and the
  // preview.
  _nSelectID = value;
  if (value <= 0 || ItemType(value) != "color") {
    m_State(STATE::BLOCK);
    return;
  }
  m_State(STATE::COLOR);
  _nColor = ZRGlobal::GetColorItem(value);
  // Entering COLOR has already drawn the swatch with colour 0, so it is drawn again now that the
  // real colour is known.
  ShowColor();
}

void GameEdit::ShowColor() {
  // The eraser is a colour item with a reserved value: it shows its own icon here, and ClickBlock
  // turns it into colour 0.
  if (_nColor == kEraser) {
    SetActive(m_gEraser, true);
    SetActive(m_gColor, false);
    return;
  }
  SetActive(m_gEraser, false);
  SetActive(m_gColor, true);
  if (engine::ui::Image* swatch = m_kColor.get()) {
    engine::Color c = ZRGlobal::GetColor(_nColor);
    c.a = 1.0f;
    swatch->color = c;
  }
}

void GameEdit::SELECT_SHAPE(SHAPE value) {
  __SHAPE = value;
  // Choosing a shape goes back to the item in m_nPreSelect, which also leaves the delete and
  // rotate modes, since both states it can lead to clear these flags.
  NSelectID(m_nPreSelect);
  UpdateSelect();
  if (ZRButton* button = m_kShapeBtn.get()) button->OnClickEvent();
}

void GameEdit::m_State(STATE value) {
  _State = value;
  UpdateState();
}

void GameEdit::BDelete(bool value) {
  _State = STATE::DELETE;
  UpdateState();
  // UpdateState has switched the rotate flag off by now, and entering ROTATE switches the delete
  // flag off in turn, so ClickBlock finds at most one of the two set.
  _bDelete = value;
}

void GameEdit::m_bRotateBlock(bool value) {
  _bRotateBlock = value;
  _State = STATE::ROTATE;
  UpdateState();
}

// --- Entry and exit ---

void GameEdit::BeginerShow() {
  engine::Ref<GameEdit> self(this);
  if (g_kServices.SetChangeBlockClose) {
    // The beginner path continues from the dialog's closing: __BeginGamePlay shows the talk
    // window, and its end leads to __BeginGamePlay2 and the war stage. The ref reads null if the
    // page has gone by then.
    g_kServices.SetChangeBlockClose([self] {
      if (GameEdit* page = self.get()) page->__BeginGamePlay();
    });
  } else {
    Missing("block change dialog for the beginner path");
  }
  Open();
}

void GameEdit::OnExitEdit() {
  // When CheckExit asks the save question it returns false, and the answer's callback closes the
  // page instead.
  if (CheckExit()) __CloseEdit();
}

void GameEdit::OnAirShop() {
  if (!CheckExit()) return;
  if (g_kServices.ShowAirShop) {
    g_kServices.ShowAirShop(kAirShopPackages);
  } else {
    Missing("ship catalogue");
  }
}

void GameEdit::OnShapeShop() {
  if (!CheckExit()) return;
  if (g_kServices.ShowShapeShop) {
    g_kServices.ShowShapeShop();
  } else {
    Missing("shape shop");
  }
  Close();
}

void GameEdit::OnChange() {
  if (g_kServices.ShowChangeBlock) {
    g_kServices.ShowChangeBlock();
  } else {
    Missing("block change dialog");
  }
}

// --- Editing ---

void GameEdit::ClickBlock(int nx, int ny, int nz, const engine::Vec3& vNormal, const engine::Vec3& vMovePos) {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) {
    Missing("ship to edit");
    return;
  }
  m_vMovePos = vMovePos;
  // Kept for CalShape, which needs the tapped block's shape later, when the new block lands.
  m_kSelectBlockData = CellValue(ship->GetBlockData(nx, ny, nz));
  const std::string szClicked = ItemType(ship->GetBlockLocal(nx, ny, nz));
  const std::string szSelect = ItemType(_nSelectID);

  // The modes come before the selected item: in rotate or delete mode a tap places and paints
  // nothing, whatever is selected.
  if (_bRotateBlock) {
    RotateBlock(nx, ny, nz);
    Sound("btt6");
    return;
  }
  if (_bDelete) {
    Delete(nx, ny, nz);
    Sound("blockdel");
    return;
  }
  if (szSelect == "color") {
    int nColor = ZRGlobal::GetColorItem(_nSelectID);
    // Paint applies to hull blocks only. A tap on a block that already has the colour stops two
    // lines below, before an undo entry is made or a paint item is used up.
    if (szClicked != "shipblock") return;
    if (nColor == kEraser) nColor = 0;
    if (ship->GetColor(nx, ny, nz) == nColor) return;
    AddUndo();
    ship->UpdateColor(nx, ny, nz, nColor);
    const int nItem = _nSelectID;
    if (EditInvenDlg* palette = Palette()) {
      // When DelItem returns false the selection moves to the item NextBlock names, so the player
      // can go on tapping.
      if (!palette->DelItem(nItem)) NSelectID(palette->NextBlock(nItem));
    }
    m_bUpdated(true);
    return;
  }
  if (szSelect == "shipblock") {
    const ZRHeroManager* profile = ZRHeroManager::Instance();
    const ZRTableManager* tables = ZRTableManager::Instance();
    const int nLevel = profile != nullptr ? profile->NSlotLevel() : 0;
    // Without the table the limit is 0, and no hull block can be added.
    const int nLimit = tables != nullptr ? tables->GetTableInt(kSlotSheet, kSlotColumn, nLevel) : 0;
    const ZRAirObject* player = ZRHero::Instance();
    if (player == nullptr) player = ship;
    // The limit covers hull blocks only; weapons and busters skip this test. With a limit of 20, a
    // ship of 19 blocks takes one more and a ship of 20 does not. The count comes from the hero,
    // or from the edited ship if there is no hero.
    if (player->m_nBlockCount >= nLimit) {
      // During the tutorial the first refusal moves the tutorial to its next step instead of
      // showing the toast. The flag is cleared here, so later refusals do show it.
      if (ZRShowUI::g_bValueList[kTutoLimitFlag]) {
        ZRShowUI::g_bValueList[kTutoLimitFlag] = false;
        ZRShowUI::g_bValueList[kTutoNextFlag] = true;
      } else {
        Toast("추가 하려면 업그레이드 해야합니다!");
      }
      return;
    }
  }
  Sound("blockadd");
  const int nFace = GetFace(vNormal);
  // Keeps the +z side of a weapon and the -z side of a buster free. A weapon put on the -z face of
  // a block at z = 5 would land at z = 4, with that block right on its +z side.
  if ((szSelect == "weapon" && nFace == 0) || (szClicked == "weapon" && nFace == 1) ||
      (szClicked == "Buster" && nFace == 0) || (szSelect == "Buster" && nFace == 1)) {
    Toast(kNoPlace);
    return;
  }
  // Turns a normal component into a step of -1, 0 or 1 with a small tolerance. A tap on the +y
  // face of cell (5, 5, 5) therefore targets (5, 6, 5).
  const auto step = [](float v) {
    return (ZRMath::IsEqual(v, 1.0f, 0.001f) ? 1 : 0) - (ZRMath::IsEqual(v, -1.0f, 0.001f) ? 1 : 0);
  };
  AddBlock(nx + step(vNormal.x), ny + step(vNormal.y), nz + step(vNormal.z), nFace);
}

void GameEdit::ClickEvent() {
  engine::SceneObject* anchor = m_gCamera.get();
  const engine::render::Camera* camera = anchor != nullptr ? anchor->getComponent<engine::render::Camera>() : nullptr;
  ZRAirObject* ship = m_kAirObject.get();
  if (camera == nullptr || ship == nullptr) return;
  engine::physics::RayHit hit;
  if (!engine::physics::Physics::rayCast(camera->screenPointToRay(engine::input::Input::mousePosition()), hit,
                                         engine::math::kInfinity, kEditMask)) {
    return;
  }
  if (hit.collider == nullptr) return;
  // The edit colliders carry their cell as an "x,y,z" object name; a hit on an object with fewer
  // than three parts is ignored.
  const std::vector<std::string> parts = engine::text::split(hit.collider->object().name(), ',');
  if (parts.size() < 3) return;
  // The hit normal is in world space, while GetFace compares with the ship's axes. Without the
  // inverse rotation, a ship the player has turned would report wrong faces.
  const engine::Vec3 vNormal = ship->object().transform().rotation().inverse() * hit.normal;
  ClickBlock(ZRLib::ConvertInt(parts[0]), ZRLib::ConvertInt(parts[1]), ZRLib::ConvertInt(parts[2]), vNormal, hit.point);
}

void GameEdit::OnCreate() {
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    Missing("message box for the new-ship question");
    return;
  }
  engine::Ref<GameEdit> self(this);
  // The ship is replaced only through the first callback; the other answer has no action.
  box->Show(
      [self] {
        if (GameEdit* page = self.get()) page->_Create();
      },
      nullptr, "블록조립", "새로 만들겠습니까?");
}

void GameEdit::OnRotateReset() {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) return;
  engine::Transform& t = ship->object().transform();
  t.setLocalPosition(engine::Vec3::zero());
  t.setLocalRotation(engine::Quat::identity());
  t.setLocalScale(engine::Vec3::one());
}

void GameEdit::CloseAirShop() { object().setActive(true); }

void GameEdit::AutoShape() { object().setActive(false); }

void GameEdit::__Help() {
  if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
    tip->Show(ZRLib::Localize("블록을 붙이면 HP가 올라갑니다!"), nullptr);
  } else {
    Missing("tip banner");
  }
}

void GameEdit::ChangeItem(int nItem1, int nItem2) {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) return;
  for (const auto& [key, cell] : ship->GetData()) {
    if (cell.nBlock == nItem1) {
      ship->UpdateBlock(key, nItem2);
      // Changes the first matching cell only; further cells with the same item keep it.
      return;
    }
  }
}

void GameEdit::RunUpdate() {
  if (ZRAirObject* ship = m_kAirObject.get()) ship->UpdateBlock();
}

void GameEdit::_LoadAir(int /*nSlot*/) { LoadHero(); }

void GameEdit::AddBlock(int x, int y, int z, int nFace) {
  // One block at a time: while a preview is in flight further taps are dropped, because the flight
  // uses the one preview object and one saved position.
  if (_nSelectID <= 0 || _moveflag) return;
  m_vMovePos += kMoveOffset;
  // Checked before the flight, so a refused cell costs no item and leaves no undo entry.
  if (!IsBlockAdd(x, y, z)) {
    Toast(kNoPlace);
    return;
  }
  ZRAirObject* preview = m_kSelectBlock.get();
  engine::SceneObject* centre = preview != nullptr ? preview->m_gCenterObject.get() : nullptr;
  if (centre == nullptr) {
    // No preview to fly: the block is placed at once.
    _AddBlock(x, y, z, nFace);
    return;
  }
  engine::Transform& t = centre->transform();
  m_vCenterPos = t.position();
  _moveflag = true;
  if (engine::SceneObject* start = m_gEditCamPos.get()) t.setPosition(start->transform().position());
  engine::Ref<GameEdit> self(this);
  engine::Ref<engine::SceneObject> moved(centre);
  m_kMoveTween.Kill();
  // The block is added when the flight ends, not at the tap. The refs cover a page or preview
  // destroyed on the way: without the page nothing is placed.
  m_kMoveTween.p = engine::tween::move(t, m_vMovePos, kMoveTime)->onComplete([self, moved, x, y, z, nFace] {
    GameEdit* page = self.get();
    if (page == nullptr) return;
    page->m_kMoveTween.p.reset();
    page->_AddBlock(x, y, z, nFace);
    if (engine::SceneObject* c = moved.get()) {
      c->transform().setPosition(page->m_vCenterPos);
      c->transform().setLocalPosition(engine::Vec3::zero());
    }
    // Cleared last, after the preview is back at its place, so the next flight starts from a
    // settled object.
    page->_moveflag = false;
  });
}

void GameEdit::StopMove() {
  if (!_moveflag) return;
  m_kMoveTween.Kill();
  ZRAirObject* preview = m_kSelectBlock.get();
  if (engine::SceneObject* c = preview != nullptr ? preview->m_gCenterObject.get() : nullptr) {
    c->transform().setLocalPosition(engine::Vec3::zero());
  }
  // The completion callback is the other place that clears this flag. Left set after a killed
  // flight, it would make AddBlock refuse all later blocks.
  _moveflag = false;
}

void GameEdit::_AddBlock(int x, int y, int z, int nFace) {
  // The selection is read when the block lands. The local copy keeps the item for the HP text, as
  // NSelectID below may already have moved the selection on.
  const int nItem = _nSelectID;
  ZRAirObject* ship = m_kAirObject.get();
  if (nItem <= 0 || ship == nullptr) return;
  AddUndo();
  ship->AddBlock(x, y, z, nItem, CalShape(nFace), 0);
  if (EditInvenDlg* palette = Palette()) {
    if (!palette->DelItem(nItem)) NSelectID(palette->NextBlock(nItem));
  }
  HpText("+", nItem, engine::Color::yellow());
  m_bUpdated(true);
  if (GamePlay::g_kServices.CheckUpdateData) {
    GamePlay::g_kServices.CheckUpdateData(kPlaceQuest, 1);
  } else {
    Missing("quest progress");
  }
}

bool GameEdit::IsBlockAdd(int x, int y, int z) const {
  // Valid cells run from 0 to W - 1 on each axis. The type rules that follow look at one
  // neighbour.
  if (x < 0 || y < 0 || z < 0 || x >= W || y >= W || z >= W) return false;
  const std::string szSelect = ItemType(_nSelectID);
  if (szSelect == "weapon" && !CheckWeapon(x, y, z)) return false;
  if (szSelect == "Buster" && !CheckBuster(x, y, z)) return false;
  return true;
}

bool GameEdit::CheckWeapon(int x, int y, int z) const {
  const ZRAirObject* ship = m_kAirObject.get();
  // The cell on the weapon's +z side must be empty; CheckBuster asks the same of the -z side. This
  // also catches neighbours other than the tapped block, which the face test in ClickBlock cannot
  // see.
  return ship == nullptr || ship->GetBlockLocal(x, y, z + 1) == 0;
}

bool GameEdit::CheckBuster(int x, int y, int z) const {
  const ZRAirObject* ship = m_kAirObject.get();
  return ship == nullptr || ship->GetBlockLocal(x, y, z - 1) == 0;
}

void GameEdit::Delete(int x, int y, int z) {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) return;
  const int nItem = ship->GetBlockLocal(x, y, z);
  // A tap always names a stored cell; an empty one has nothing to remove.
  if (nItem == 0) return;
  // Three cases are refused with the box: the last block of the ship, the start item, and a hull
  // block when the ship does not allow its removal.
  if (ship->GetBlockCount() == 1 || nItem == kStartItem ||
      (ItemType(nItem) == "shipblock" && !ship->DeleteAllowBlock())) {
    if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) {
      box->Show("메세지", "삭제가 불가합니다!");
    } else {
      Missing("message box for a refused removal");
    }
    return;
  }
  AddUndo();
  // The ship refuses a removal that would split it. The item goes back to the palette only after
  // this succeeds, so a refusal hands out nothing.
  if (!ship->DelBlock_AirEdit(x, y, z)) {
    Toast("블록의 연결이 끊어집니다!");
    return;
  }
  if (EditInvenDlg* palette = Palette()) palette->AddItem(nItem, 1);
  HpText("-", nItem, engine::Color::red());
  m_bUpdated(true);
  // Stays in delete mode, so the next tap removes another block.
  BDelete(true);
}

void GameEdit::RotateBlock(int x, int y, int z) {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) return;
  const int nShape = ship->GetShape(x, y, z);
  // Shape 0 has no turned form, so an unshaped block is refused like an empty cell.
  if (ship->GetBlockLocal(x, y, z) == 0 || nShape == 0) {
    Toast("모양 블록을 클릭하여야 합니다!");
    return;
  }
  AddUndo();
  ship->UpdateShape(x, y, z, NextShape(nShape));
  m_bUpdated(true);
}

void GameEdit::AddUndo() {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) return;
  // Stores a full copy of the cells, so it must run before the change it is meant to undo. The
  // palette records its own step below, which keeps block and item history in pairs.
  m_kUndo.push_back(ship->GetData());
  while (m_kUndo.size() > EditInvenDlg::kMaxUndo) m_kUndo.pop_front();
  if (EditInvenDlg* palette = Palette()) palette->AddUndo();
}

void GameEdit::Undo() {
  ZRAirObject* ship = m_kAirObject.get();
  if (m_kUndo.empty() || ship == nullptr) return;
  // The snapshot is moved out before its entry is popped, so the cells are not copied a second
  // time.
  CellMap snapshot = std::move(m_kUndo.back());
  m_kUndo.pop_back();
  ship->Clear();
  ship->m_kData = std::move(snapshot);
  ship->m_bUpdated(true);
  if (EditInvenDlg* palette = Palette()) palette->Undo();
  ship->DeleteEditDir();
  // Rebuilt after the cells are swapped, because taps find their cell through the collider names;
  // old colliders would still name the removed layout.
  ship->CreateColliderBox();
  ship->CalPower();
  ship->CallSize();
}

void GameEdit::_Create() {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) return;
  AddUndo();
  EditInvenDlg* palette = Palette();
  bool bSetAside = false;
  for (const auto& [key, cell] : ship->GetData()) {
    // One hull block is held back, since the new ship starts with a block that is not taken from
    // the palette. A ship of five hull blocks and one weapon returns four hull blocks and the
    // weapon.
    if (!bSetAside && ItemType(cell.nBlock) == "shipblock") {
      bSetAside = true;
      continue;
    }
    if (palette != nullptr && cell.nBlock != 0) palette->AddItem(cell.nBlock, 1);
  }
  if (palette != nullptr) palette->UpdateData();
  // Must come after the loop, which still reads the old cells.
  ship->ClearBlock();
  ship->AddBlock(kStartX, kStartY, kStartZ, kStartItem, 0, 0);
  ship->DeleteEditDir();
  ship->CreateColliderBox();
}

void GameEdit::UpdateSelect() {
  ZRAirObject* preview = m_kSelectBlock.get();
  if (preview == nullptr) return;
  preview->object().setActive(true);
  preview->Clear();
  // The preview is a ship of its own with one block in the start cell; with nothing selected it is
  // left empty.
  if (_nSelectID > 0) preview->SetBlock(kStartX, kStartY, kStartZ, _nSelectID, GetNowShape(), 0);
  preview->m_bUpdated(true);
  preview->UpdateBlock();
}

void GameEdit::UpdateState() {
  auto preview = [this](bool bShow) {
    if (ZRAirObject* p = m_kSelectBlock.get()) p->object().setActive(bShow);
  };
  switch (_State) {
    case STATE::BLOCK:
      _bDelete = false;
      _bRotateBlock = false;
      SetActive(m_gRotate, false);
      SetActive(m_gDelete, false);
      SetActive(m_gColorUI, false);
      if (const ZRArrayManager* data = ZRArrayManager::Instance()) {
        ValueUI::g_kSelectItemData = data->GetItemData(_nSelectID);
      }
      // Shows the preview again, which the other three states hide.
      UpdateSelect();
      break;
    case STATE::COLOR:
      _bDelete = false;
      _bRotateBlock = false;
      preview(false);
      SetActive(m_gRotate, false);
      SetActive(m_gDelete, false);
      SetActive(m_gColorUI, true);
      ShowColor();
      break;
    case STATE::DELETE:
      // Only the opposite flag is reset here; BDelete sets the delete flag itself after this call.
      _bRotateBlock = false;
      SetActive(m_gDelete, true);
      preview(false);
      SetActive(m_gRotate, false);
      SetActive(m_gColorUI, false);
      break;
    case STATE::ROTATE:
      _bDelete = false;
      SetActive(m_gRotate, true);
      preview(false);
      SetActive(m_gDelete, false);
      SetActive(m_gColorUI, false);
      break;
  }
}

// --- Leaving ---

bool GameEdit::CheckExit() {
  const ZRAirObject* ship = m_kAirObject.get();
  if (ship == nullptr) {
    Missing("ship to check");
    return true;
  }
  // The parts are tested in turn and the first one missing gives the toast: a ship without weapon
  // and buster reports the weapon.
  if (!ship->CheckWeaponItem()) {
    Toast("무기를 장착해야 합니다.");
    return false;
  }
  if (!ship->CheckBusterItem()) {
    Toast("부스터를 장착해야 합니다.");
    return false;
  }
  if (!ship->CheckShipblockItem()) {
    Toast("블록을 장착해야 합니다.");
    return false;
  }
  // True means the caller may leave at once, which needs a complete ship with no unsaved change.
  if (!m_bUpdated()) return true;
  m_bUpdated(false);
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    Missing("message box for the save question");
    return false;
  }
  engine::Ref<GameEdit> self(this);
  box->Show(
      [self] {
        if (GameEdit* page = self.get()) page->SaveExit();
      },
      [self] {
        if (GameEdit* page = self.get()) page->ReBlock();
      },
      "저장", "저장하시겠습니까?");
  // Leaving is now up to the answer: SaveExit or ReBlock, which both close the page.
  return false;
}

void GameEdit::SaveExit() {
  __CloseEdit();
  // The ship is sent before the advert, which drops its completion for a blocked player.
  CopyAirBlock();
  if (ZRADManager* ads = ZRADManager::Instance()) {
    ads->Show(nullptr);
  } else {
    Missing("advert service");
  }
}

void GameEdit::CopyAirBlock() {
  ZRAirObject* ship = m_kAirObject.get();
  ZRHero* hero = ZRHero::Instance();
  if (ship != nullptr) {
    // Serialised once, so the hero and the server get the same bytes. A failed send is logged,
    // while the hero has the new ship all the same.
    const engine::Bytes kShip = ship->GetJSonByte();
    ZRAirObject* player = hero != nullptr ? static_cast<ZRAirObject*>(hero) : ship;
    player->CopyBuffer(kShip);
    if (ZRSocketManager* link = ZRSocketManager::Instance()) {
      if (!link->UpdateAirObject(kShip)) engine::log::info("GameEdit: not logged in; the edited ship is not sent");
    } else {
      Missing("server link to send the ship");
    }
  } else {
    Missing("ship to save");
  }
  // Settles the palette after a save; ReBlock calls ReInven in its place when the edit is thrown
  // away.
  if (EditInvenDlg* palette = Palette()) palette->MoveToInven();
}

void GameEdit::ReBlock() {
  if (EditInvenDlg* palette = Palette()) palette->ReInven();
  ZRAirObject* player = ZRHero::Instance();
  if (player == nullptr) player = m_kAirObject.get();
  // Restores the bytes Open stored before the first change, to the same object they came from: the
  // hero, or the edited ship without one.
  if (player != nullptr) player->CopyBuffer(m_bBackupBuffer);
  __CloseEdit();
}

void GameEdit::__CloseEdit() {
  Close();
  if (Space_Map* map = Space_Map::Instance()) {
    map->ResetUI();
    map->Show(-1);
  } else {
    Missing("space map to return to");
  }
}

void GameEdit::__BeginGamePlay() {
  TalkMessageDlg* talk = TalkMessageDlg::Instance();
  engine::Ref<GameEdit> self(this);
  // Shared by both cases: the talk window runs it at its end, and without that window it runs at
  // once, so the beginner path does not get stuck.
  CBFunction next = [self] {
    if (GameEdit* page = self.get()) page->__BeginGamePlay2();
  };
  if (talk == nullptr) {
    Missing("talk window; the war stage starts at once");
    next();
    return;
  }
  talk->Show("HP가 올라갔습니다. 다시 전투를 시작합니다!", std::move(next));
}

void GameEdit::__BeginGamePlay2() {
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->OnPlayMap();
  Close();
  if (GamePlay* play = GamePlay::Instance()) {
    play->Show(true);
  } else {
    Missing("play page for the war stage");
  }
}

// --- Lifecycle ---

void GameEdit::Open() {
  if (ZRHero* hero = ZRHero::Instance()) {
    // Taken before the page opens and anything can be edited; ReBlock depends on it.
    m_bBackupBuffer = hero->GetJSonByte();
  } else if (ZRAirObject* ship = m_kAirObject.get()) {
    m_bBackupBuffer = ship->GetJSonByte();
  }
  // Old snapshots belong to an earlier visit, and undoing into them would bring back cells from
  // before the new backup.
  m_kUndo.clear();
  for (const auto& o : m_gHideObject) SetActive(o, false);
  PageUI<GameEdit>::Open();
}

void GameEdit::Close() {
  // Brings back what Open hid, so the two calls have to stay paired.
  for (const auto& o : m_gHideObject) SetActive(o, true);
  PageUI<GameEdit>::Close();
}

void GameEdit::OnceFunction() {
  m_kUIType = ZREnum::UITYPE::EDIT;
  PageUI<GameEdit>::OnceFunction();
}

void GameEdit::_Open() {
  ZRAirObject* ship = m_kAirObject.get();
  if (ship != nullptr) ship->m_bDontProgresbar = true;
  LoadHero();
  if (ship != nullptr) ZRObject::g_kSelectObject = engine::Ref<ZRObject>(ship);
  if (EditInvenDlg* palette = Palette()) palette->Open();
  SetActive(m_gEditPan, true);
  if (ship != nullptr) ship->object().setActive(true);
  // A page opened again would otherwise have two refresh loops working on the same ship.
  stopRoutine("IRun");
  if (canRunRoutines()) {
    startRoutine(IRun(), "IRun");
  } else {
    engine::log::warn("GameEdit: the page cannot run routines; no preview or ship refresh");
  }
  PageUI<GameEdit>::_Open();
}

void GameEdit::_Close() {
  // Comes first, so a preview in flight is stopped and put back before the editor's objects are
  // switched off.
  StopMove();
  ZRHero* hero = ZRHero::Instance();
  if (hero != nullptr) hero->Show(false);
  SetActive(m_gEditPan, false);
  if (EditInvenDlg* palette = EditInvenDlg::Instance()) palette->Close();
  if (ZRAirObject* ship = m_kAirObject.get()) {
    ship->DeleteEditDir();
    // Undoes Setting, which switched this camera component off for the edit.
    if (ZRCamera* follow = ship->object().getComponent<ZRCamera>()) follow->setEnabled(true);
  }
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) profile->UpdatePrice();
  PageUI<GameEdit>::_Close();
}

void GameEdit::LoadHero() {
  // Drops a setup still waiting from an earlier call, so Setting does not run twice for one load.
  stopRoutine("IRunStart");
  if (canRunRoutines()) {
    startRoutine(IRunStart(), "IRunStart");
  } else {
    engine::log::warn("GameEdit: the page cannot run routines; the ship is not set up");
  }
  if (ZRAirObject* ship = m_kAirObject.get()) ZRObject::g_kSelectObject = engine::Ref<ZRObject>(ship);
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->Show(true);
    hero->ResetHP();
    if (ZRAction* mover = hero->object().getComponent<ZRAction>()) mover->setEnabled(false);
  }
}

engine::Routine GameEdit::IRunStart() {
  co_await engine::nextFrame();
  for (;;) {
    const ZRAirObject* ship = m_kAirObject.get();
    if (ship == nullptr) co_return;
    // The ship is fetched again each frame, as it may go away during the wait; the routine then
    // ends without setting anything up.
    if (ship->object().activeInHierarchy()) break;
    co_await engine::nextFrame();
  }
  for (;;) {
    const ZRAirObject* ship = m_kAirObject.get();
    if (ship == nullptr) co_return;
    // Setting builds colliders from the ship's blocks, so it has to wait until loading is done.
    if (ship->m_bLoad) break;
    co_await engine::nextFrame();
  }
  Setting();
}

void GameEdit::Setting() {
  if (ZRBgmManager* music = ZRBgmManager::Instance()) music->PlayEdit();
  ZRAirObject* ship = m_kAirObject.get();
  if (ship != nullptr) {
    engine::Transform& t = ship->object().transform();
    if (engine::SceneObject* stand = m_gPos.get()) t.setPosition(stand->transform().position());
    t.setRotation(engine::Quat::identity());
    t.setLocalScale(engine::Vec3::one());
    if (engine::SceneObject* centre = ship->m_gCenterObject.get()) centre->transform().setLocalPosition(kCenterPos);
  }
  engine::render::SceneLook::current().fog = false;
  if (ship != nullptr) {
    // Off while editing, since the main camera is placed by hand below; _Close turns it on again.
    if (ZRCamera* follow = ship->object().getComponent<ZRCamera>()) follow->setEnabled(false);
  }
  for (ZREditCtrl* ctrl : object().getComponentsInChildren<ZREditCtrl>(true)) ctrl->Begin();
  if (ship != nullptr) ship->CreateColliderBox();
  engine::render::Camera* main = engine::render::Camera::main();
  if (engine::SceneObject* anchor = m_gCamera.get(); anchor != nullptr && main != nullptr) {
    // The main camera takes the anchor's pose. ClickEvent casts its ray through the camera on that
    // anchor, so the two have to match for a tap to hit the block the player sees.
    main->transform().setPosition(anchor->transform().position());
    main->transform().setRotation(anchor->transform().rotation());
  }
}

engine::Routine GameEdit::IRun() {
  co_await engine::nextFrame();
  for (;;) {
    ZRAirObject* preview = m_kSelectBlock.get();
    // Without a preview only its setup is skipped; the palette selection and the ship refresh
    // below still run.
    if (preview == nullptr) break;
    if (preview->object().activeInHierarchy()) {
      preview->EmptyCreate();
      // Follows EmptyCreate, so objects made by that call get the preview layer as well.
      SetLayerDeep(preview->object(), kPreviewLayer);
      break;
    }
    co_await engine::nextFrame();
  }
  co_await engine::seconds(1.0f);
  if (EditInvenDlg* palette = Palette()) palette->OnSelect(0);
  // Refreshes the ship once per frame and has no exit of its own; _Open stops it by name before
  // starting a new one.
  for (;;) {
    if (ZRAirObject* ship = m_kAirObject.get()) ship->UpdateBlock();
    co_await engine::nextFrame();
  }
}
