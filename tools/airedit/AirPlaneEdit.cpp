/*
 * Turns mouse and keyboard input into edits of one block ship and keeps its stats label, pick
 * boxes, undo history and asset files in step. In a frame, Pick casts a ray onto a box whose name
 * gives the cell, and OnKeys acts on that cell; a press runs Pick again and goes on to ClickBlock,
 * which rewrites the cell or places a neighbour. These paths share m_kAirObject, a reference that
 * may be null. Snapshots hold the block map, so they are taken before the change. Icon making and
 * replay run as routines over several frames, while batch conversion finishes within one call.
 */
#include "tools/airedit/AirPlaneEdit.hpp"

#include <filesystem>
#include <sstream>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/media/CaptrueObject.hpp"
#include "ui/widgets/ZRInput.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/structures/ZRUserBuild.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kShipFolder = "AirCraft";
// Capture and MakeAllIconRun move the ship to this layer before the picture is taken.
constexpr int kCaptureLayer = 12;

// "{data}/Resources/{folder}/{name}{ext}"; none, with a log line, for a name that is a path.
std::optional<std::filesystem::path> DataResource(const std::string& szFolder, const std::string& szName,
                                                  const char* szExt) {
  // The bare name is checked before the extension is added. Callers take none as "write nothing".
  // Folder "AirCraft", name "scout" and ".bytes" give a path ending in
  // Resources/AirCraft/scout.bytes.
  if (!engine::platform::files::isPlainName(szName)) {
    engine::log::warn("AirPlaneEdit: the name \"" + szName + "\" is not a plain file name; nothing is written");
    return std::nullopt;
  }
  return engine::platform::files::safeJoin(ZRLib::GetDataPath() / "Resources" / szFolder, szName + szExt);
}

// A vector as the log shows it: "(x, y, z)" with one decimal.
std::string VecText(const engine::Vec3& v) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return out.str();
}

// A number as the status lines show it: "100", "12.5".
std::string Num(float f) {
  // A default stream keeps six significant digits, so 12.5 prints as "12.5" but 1234567 prints as
  // "1.23457e+06".
  std::ostringstream out;
  out << f;
  return out.str();
}

// Byte-sized values such as a cell's colour and shape promote to int and pick this overload, so
// they print as digits and not as characters.
std::string Num(int n) { return std::to_string(n); }

// The names of the ship assets, in the resource loader's order.
std::vector<std::string> ShipAssetNames() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  // Without a runtime the list is empty, so the loops over it in MakeAllIconRun and ConvertAll do
  // nothing.
  if (rt == nullptr) return {};
  return rt->resources().names<engine::Bytes>(kShipFolder);
}

}  // namespace

// --- Engine steps ----------------------------------------------------------------------------------

void AirPlaneEdit::onStart() {
  // The objects are created before one of them becomes the edited object. The copy preview is
  // created too but hidden at once, because an active preview is what GetTargetObject hands to
  // Flip, Rotate and the moves.
  if (ZRAirObject* air = m_kAir.get()) air->Create(0);
  if (ZRUserBuild* build = m_kUserBuild.get()) build->Create(0);
  if (ZRAirObject* copy = m_kCopyBuild.get()) {
    copy->Create(0);
    copy->object().setActive(false);
  }
  m_BlockConverter.m_gTarget = m_gMeshDir;
  // Editing starts on m_kAir whatever m_bUserBuild says; the flag takes effect at the next NewFile
  // or LoadFile, through TakeEditedObject.
  m_kAirObject = m_kAir;
  if (ZRAirObject* obj = m_kAirObject.get()) obj->EmptyCreate();
}

void AirPlaneEdit::onUpdate() {
  using engine::input::Input;
  using engine::input::Key;
  ZRAirObject* obj = m_kAirObject.get();
  if (obj != nullptr) {
    // The power and the stats label are worked out again just on frames where the object reports a
    // change. Code that rewrites the block map through SetBlock, such as Undo and StoreCells,
    // therefore raises this flag itself.
    if (obj->m_bUpdated()) {
      obj->CalPower();
      ShowStats();
    }
    obj->UpdateBlock();
  }
  if (ZRAirObject* copy = m_kCopyBuild.get(); copy != nullptr && copy->object().activeSelf()) copy->UpdateBlock();

  const engine::ui::kit2::TextInput* input = m_kInput.get();
  // While a text field has the focus, letters and Backspace belong to it; without this return,
  // typing "w" would change the brush and Backspace would undo an edit. The block updates above
  // still run.
  if ((input != nullptr && input->isFocused()) || ZRInput::IsFocus()) return;

  PICK kPick;
  if (obj != nullptr && Pick(kPick)) OnKeys(kPick);
  if (Input::keyDown(Key::Backspace)) Undo();
  if (Input::keyDown(Key::W)) m_kSelectItem = ZREnum::GITEM::weapon;
  if (Input::keyDown(Key::B)) m_kSelectItem = ZREnum::GITEM::Buster;
}

// Returns false when there is no edited object, no main camera or no box under the mouse. The
// fields of kPick are filled after the hit is confirmed, so callers must not read them on false.
bool AirPlaneEdit::Pick(PICK& kPick) const {
  const ZRAirObject* obj = m_kAirObject.get();
  const engine::render::Camera* cam = engine::render::Camera::main();
  if (obj == nullptr || cam == nullptr) return false;
  engine::physics::RayHit hit;
  const engine::Ray ray = cam->screenPointToRay(engine::input::Input::mousePosition());
  if (!engine::physics::Physics::rayCast(ray, hit, engine::math::kInfinity, kPickMask) || hit.collider == nullptr) {
    return false;
  }
  kPick.szName = hit.collider->object().name();
  kPick.vPoint = hit.point;
  kPick.vWorldNormal = hit.normal;
  // Undoing the ship's rotation puts the normal on the grid's own axes, so the neighbour found by
  // PlaceFace is right for a turned ship too.
  kPick.vNormal = obj->object().transform().rotation().inverse() * hit.normal;
  // "{x},{y},{z},{item}"; any other name is cell (0, 0, 0).
  const std::vector<std::string> parts = engine::text::split(kPick.szName, ',');
  kPick.vCell = {};
  // The name "16,5,16,3" splits into four parts and gives cell (16, 5, 16). The fourth part is not
  // used here; OnKeys asks the object for the item instead.
  if (parts.size() == 4) {
    kPick.vCell = {ZRLib::ConvertInt(parts[0]), ZRLib::ConvertInt(parts[1]), ZRLib::ConvertInt(parts[2])};
  }
  return true;
}

// Needs a non-null edited object, which onUpdate has tested and Pick requires. It runs on each
// frame with a box under the mouse, so the marker, m_vMouse, m_kSelectBlock and the info label
// follow the pointer without a key press.
void AirPlaneEdit::OnKeys(const PICK& kPick) {
  using engine::input::Input;
  using engine::input::Key;
  ZRAirObject* obj = m_kAirObject.get();
  const int x = kPick.vCell.x, y = kPick.vCell.y, z = kPick.vCell.z;
  if (engine::SceneObject* marker = m_gSelect.get()) marker->transform().setLocalPosition(obj->GetBlockPos(x, y, z));
  m_vMouse = kPick.vCell;
  m_vNormal = kPick.vNormal;
  // The item and the cell data are read before the keys are handled, so on the frame of a Delete
  // the label still names the item that was there.
  const int nItem = obj->GetBlock(x, y, z);
  m_kSelectBlock = obj->GetBlockData(x, y, z);
  if (Input::keyDown(Key::Delete)) {
    // The snapshot must come before the delete, or Undo would restore a map without the block.
    AddUndo();
    if (!obj->DelBlock_AirEdit(x, y, z)) engine::log::error("끊어진것 있다");
  }
  // Works as a picker: the brush takes the item of the hovered cell.
  if (Input::keyDown(Key::Return)) m_kSelectItem = static_cast<ZREnum::GITEM>(nItem);
  // R and C rewrite the hovered cell without an undo snapshot.
  if (Input::keyDown(Key::R)) {
    m_kSelectBlock.nShape = static_cast<std::uint8_t>(NextShape(m_kSelectBlock.nShape));
    obj->AddBlock(x, y, z, nItem, m_kSelectBlock.nShape, m_kSelectBlock.nColor);
  }
  if (Input::keyDown(Key::C)) {
    // The shape passed below comes from m_kSelectBlock, which R has already updated, so pressing R
    // and C in one frame changes both.
    m_kSelectBlock.nColor = static_cast<std::uint8_t>(NextColor(m_kSelectBlock.nColor));
    obj->AddBlock(x, y, z, nItem, m_kSelectBlock.nShape, m_kSelectBlock.nColor);
  }
  std::string szItemName;
  if (const ZRArrayManager* items = ZRArrayManager::Instance()) szItemName = items->GetItemName(nItem);
  if (engine::ui::kit2::Label* info = m_kInfo.get()) {
    info->setText(Num(x) + "," + Num(y) + "," + Num(z) + "=" + Num(nItem) + "(" + szItemName +
                  ") color: " + Num(m_kSelectBlock.nColor) + " shape:" + Num(m_kSelectBlock.nShape));
  }
}

// --- Pointer and placement -------------------------------------------------------------------------

void AirPlaneEdit::OnPress() {
  if (!engine::input::Input::mouseButton(0)) return;
  PICK kPick;
  // A press that meets no box leaves before AddUndo, so it adds no entry to the undo history.
  if (!Pick(kPick)) return;
  engine::log::info(kPick.szName + " " + VecText(kPick.vPoint) + " " + VecText(kPick.vWorldNormal) + " " +
                    VecText(kPick.vNormal));
  AddUndo();
  ClickBlock(kPick.vCell.x, kPick.vCell.y, kPick.vCell.z, kPick.vNormal);
}

void AirPlaneEdit::ClickBlock(int nx, int ny, int nz, const engine::Vec3& vNormal) {
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return;
  // This read must come before the placement below: CalShape takes the clicked block's shape from
  // m_kSelectBlock when it works out the shape of the new neighbour.
  m_kSelectBlock = obj->GetBlockData(nx, ny, nz);
  // With m_bColor alone set, the cell gets the brush's colour and keeps its own shape and item.
  // With the three flags off it is written back with the values it had.
  if (m_bChange) {
    // Replace mode: the clicked cell takes the brush's parts its flags name.
    const int nColor = m_bColor ? static_cast<int>(m_Color) : m_kSelectBlock.nColor;
    const int nShape = m_bShape ? static_cast<int>(m_Shape) : m_kSelectBlock.nShape;
    const int nItem = m_bBlock ? static_cast<int>(m_kSelectItem) : m_kSelectBlock.nBlock;
    obj->AddBlock(nx, ny, nz, nItem, nShape, nColor);
    return;
  }
  // The offset leads from the clicked cell to the one that is filled. For cell (16, 5, 16) an
  // offset of (0, 1, 0) places the block at (16, 6, 16), and nFace goes along so that the shape
  // can suit the face.
  const AirPlaceOps::FACE f = AirPlaceOps::PlaceFace(vNormal);
  AddBlock(nx + f.vOffset.x, ny + f.vOffset.y, nz + f.vOffset.z, f.nFace);
}

int AirPlaneEdit::CalShape(int nFace) const {
  // Three inputs decide the shape: the group of the brush shape, the clicked face and the shape of
  // the block that was clicked.
  return AirPlaceOps::CalShape(SELECT_SHAPE(), nFace, m_kSelectBlock.nShape);
}

void AirPlaneEdit::AddBlock(int x, int y, int z, int nFace) {
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return;
  // Must be worked out before m_Shape is overwritten below, because CalShape reads the brush shape
  // from it.
  const int nShape = CalShape(nFace);
  // The brush keeps the last placed shape.
  m_Shape = static_cast<ZREnum::BLOCKSHAPE>(nShape);
  // A cell past the grid is refused by the object's bounded write.
  obj->AddBlock(x, y, z, static_cast<int>(m_kSelectItem), nShape, static_cast<int>(m_Color));
  // Build steps are recorded here, so replacing, deleting and the R and C keys add none. The
  // colour is not part of a step, which is why AutoPlayRun has to supply one.
  if (m_bAutoSave) m_kAutoFile.AddData(x, y, z, static_cast<int>(m_kSelectItem), nShape);
}

void AirPlaneEdit::Convert_SetBlock(int x, int y, int z) {
  ZRAirObject* obj = m_kAirObject.get();
  // ConvertCell may give no cell, and then nothing is written. Otherwise the converted cell gets
  // item 1 with shape 0 and colour 0.
  const std::optional<engine::Vec3Int> cell = AirPlaceOps::ConvertCell(x, y, z);
  if (obj != nullptr && cell) obj->AddBlock(cell->x, cell->y, cell->z, 1, 0, 0);
}

// Touches no file: it sets the brush to NONE, and the cells stay as they are.
void AirPlaneEdit::DeleteFile() { m_kSelectItem = ZREnum::GITEM::NONE; }

// Brush numbers start at 0 and items are one higher, so brush 0 selects item 1.
void AirPlaneEdit::_SelectBrush(int num) { m_kSelectItem = static_cast<ZREnum::GITEM>(num + 1); }

// --- Undo ------------------------------------------------------------------------------------------

void AirPlaneEdit::AddUndo() {
  // Must be called before the edit it protects, as it hands over the block map as it stands at
  // that moment.
  if (const ZRAirObject* obj = m_kAirObject.get()) m_kUndo.Add(obj->GetData());
}

void AirPlaneEdit::Undo() {
  ZRAirObject* obj = m_kAirObject.get();
  BlockMap kMap;
  // Any snapshot is restored, the first edit's included.
  if (obj == nullptr || !m_kUndo.Undo(kMap)) return;
  // Clearing first removes cells that were added after the snapshot; writing the old cells alone
  // would leave them standing. No snapshot of the present state is taken, so an undo cannot itself
  // be undone.
  obj->Clear();
  for (const auto& [key, cell] : kMap) {
    obj->SetBlock(obj->GetSellX(key), obj->GetSellY(key), obj->GetSellZ(key), cell.nBlock, cell.nShape, cell.nColor);
  }
  obj->m_bUpdated(true);
  RebuildPickBoxes();
}

void AirPlaneEdit::RebuildPickBoxes() {
  if (ZRAirObject* obj = m_kAirObject.get()) {
    // The old boxes go first, or they would stay beside the new ones and Pick could return cells
    // that no longer hold a block.
    obj->DeleteEditDir();
    obj->CreateColliderBox();
  }
}

// --- Files -----------------------------------------------------------------------------------------

void AirPlaneEdit::TakeEditedObject() {
  if (m_bUserBuild) {
    // If m_kUserBuild is empty, the edited object becomes null here. NewFile and LoadFile
    // therefore fetch and test it again after this call.
    m_kAirObject = engine::Ref<ZRAirObject>(m_kUserBuild.get());
  } else {
    m_kAirObject = m_kAir;
  }
}

std::string AirPlaneEdit::StatsLine() const {
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return {};
  return "블록개수 : " + Num(obj->GetBlockCount()) + " HP :" + Num(obj->GetHP()) + " 가격 : " + Num(obj->GetPrice());
}

void AirPlaneEdit::ShowStats() {
  // With no edited object StatsLine is empty, which blanks the label.
  if (engine::ui::kit2::Label* info = m_kInfo2.get()) info->setText(StatsLine());
}

void AirPlaneEdit::NewFile() {
  // The object edited until now is emptied before the switch. If m_bUserBuild has changed since,
  // its blocks and boxes would otherwise stay in the scene beside the new ship.
  if (ZRAirObject* old = m_kAirObject.get()) {
    old->object().setName("noname");
    old->Create(0);
    RebuildPickBoxes();
  }
  TakeEditedObject();
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return;
  // The core goes to the middle column, at height 0 for a user build and 5 for the other object.
  // With a SELLWIDTH of 32 the latter is (16, 5, 16), the cell that Save fills.
  const int y = m_bUserBuild ? 0 : 5;
  obj->AddBlock(obj->SELLWIDTH / 2, y, obj->SELLWIDTH / 2, static_cast<int>(ZREnum::GITEM::CoreEngine),
                static_cast<int>(m_Shape), static_cast<int>(m_Color));
  if (engine::ui::kit2::Label* info = m_kInfo2.get()) {
    info->setText("블록개수 : " + Num(obj->GetBlockCount()) + " HP :" + Num(obj->GetHP()));
  }
}

void AirPlaneEdit::LoadFile(const std::string& szName) {
  // As in NewFile, the old object loses its boxes and blocks before the switch, because the load
  // may go to the other object.
  if (ZRAirObject* old = m_kAirObject.get()) {
    old->DeleteEditDir();
    old->ClearBlock();
  }
  TakeEditedObject();
  m_szName = szName;
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return;
  obj->Load(szName);
  // The boxes are made from the loaded cells, so this has to follow Load.
  obj->CreateColliderBox();
  ShowStats();
}

// Loads the current name again and ignores the number. LoadFile then assigns m_szName to itself,
// which leaves a string unchanged.
void AirPlaneEdit::_Load(int /*num*/) { LoadFile(m_szName); }

bool AirPlaneEdit::WriteShip(const std::string& szName) {
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return false;
  const std::optional<std::filesystem::path> path = DataResource(kShipFolder, szName, ".bytes");
  if (!path || !ZRShipDocument::IsPlainName(szName)) return false;
  // The document ZRBuildObject::Save builds (and does not write).
  const engine::Bytes bytes = obj->GetBuffer();
  if (bytes.empty()) {
    engine::log::warn("AirPlaneEdit: the ship \"" + szName + "\" has no document; nothing is written");
    return false;
  }
  // An error while making the folder is not reported from ec; it shows up as the write below
  // failing.
  std::error_code ec;
  std::filesystem::create_directories(path->parent_path(), ec);
  if (!engine::platform::files::writeAll(*path, bytes)) {
    engine::log::warn("AirPlaneEdit: " + path->string() + " could not be written");
    return false;
  }
  engine::log::info("AirPlaneEdit: saved " + path->string());
  return true;
}

void AirPlaneEdit::Save() {
  ZRAirObject* obj = m_kAirObject.get();
  // The test for "noname" is made here and not in SaveAs, which writes under whatever m_szName
  // holds.
  if (obj == nullptr || m_szName == "noname") return;
  obj->AddBlock(16, 5, 16, static_cast<int>(ZREnum::GITEM::CoreEngine), 0, 0);
  SaveAs();
}

void AirPlaneEdit::SaveAs() { WriteShip(m_szName); }

void AirPlaneEdit::Capture() {
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return;
  ZRLib::SetSceneObjectLayer(&obj->object(), kCaptureLayer);
  if (const std::optional<std::filesystem::path> path = DataResource("Texture", m_szName, ".png")) {
    ZRCapture::MakeFile(m_kCaptureCam.get(), path->string());
  }
}

void AirPlaneEdit::MakeAllIcon() {
  if (m_kIconRun.running()) {
    engine::log::warn("AirPlaneEdit::MakeAllIcon: the icons are being made already; this start is ignored");
    return;
  }
  m_kIconRun = startRoutine(MakeAllIconRun(), "MakeAllIcon");
}

engine::Routine AirPlaneEdit::MakeAllIconRun() {
  // The list of names lives in the routine's own frame until the loop ends, so szName stays valid
  // across the wait.
  for (const std::string& szName : ShipAssetNames()) {
    ZRAirObject* obj = m_kAirObject.get();
    if (obj == nullptr) co_return;
    // The current name follows the run, so afterwards m_szName is the last ship listed.
    m_szName = szName;
    obj->Load(szName);
    co_await engine::endOfFrame();
    // The object may have gone or been switched during the wait, so the pointer from before it
    // must not be used again.
    obj = m_kAirObject.get();
    if (obj == nullptr) co_return;
    ZRLib::SetSceneObjectLayer(&obj->object(), kCaptureLayer);
    if (const std::optional<std::filesystem::path> path = DataResource("Texture", szName, ".png")) {
      ZRLib::MakeImage(m_kCaptureCam.get(), path->string(), engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
  }
}

// --- Build order -----------------------------------------------------------------------------------

void AirPlaneEdit::AutoStart() {
  m_kAutoFile.Create();
  // AutoSave does not clear this flag, so placements made after a save are still recorded.
  m_bAutoSave = true;
}

void AirPlaneEdit::AutoSave() {
  m_kAutoFile.Save();
  if (ZRFileManager* files = ZRFileManager::Instance()) files->Save();
}

void AirPlaneEdit::AutoPlay() {
  if (m_kPlayRun.running()) {
    engine::log::warn("AirPlaneEdit::AutoPlay: a replay is running; this start is ignored");
    return;
  }
  // The order is read from its file first, so a replay shows the stored steps, and recorded steps
  // must go through AutoSave to be part of it.
  m_kAutoFile.Load();
  m_kPlayRun = startRoutine(AutoPlayRun(), "AutoPlay");
}

engine::Routine AirPlaneEdit::AutoPlayRun() {
  if (ZRAirObject* obj = m_kAirObject.get()) obj->ClearBlock();
  co_await engine::nextFrame();
  // The order is copied: a load during the replay does not change the steps under it.
  const std::vector<ZRAutoAirFile::SHIPDATA> kOrder = m_kAutoFile.m_kOrder;
  for (const ZRAutoAirFile::SHIPDATA& s : kOrder) {
    ZRAirObject* obj = m_kAirObject.get();
    if (obj == nullptr) co_return;
    // Writes straight to the object and not through this class's AddBlock, so a replay is not
    // recorded again and the stored shapes are used as they are.
    obj->AddBlock(s.x, s.y, s.z, s.nItemNumber, s.nShape, static_cast<int>(ZREnum::COLORNUMBER::WHITE));
    // At 0.2 seconds a step, an order of 50 blocks takes about 10 seconds.
    co_await engine::seconds(0.2f);
  }
}

// --- Batch conversions -----------------------------------------------------------------------------

int AirPlaneEdit::SystemChangeBlock(int /*x*/, int /*y*/, int /*z*/, int nBlock) {
  // The coordinates are there to fit the _ChangeBlock callback; the result depends on the item
  // alone.
  return AirPlaceOps::SystemChangeItem(nBlock);
}

int AirPlaneEdit::ChangeBlock(int /*x*/, int /*y*/, int /*z*/, int nBlock) {
  return AirPlaceOps::ChangeItem(m_kConvertData, nBlock);
}

// The edited object serves as the workbench: ships are loaded into it one after another and
// written back under their own names, replacing the files. It is left holding the last one, while
// m_szName keeps its value. A ship that cannot be written does not stop the loop.
void AirPlaneEdit::ConvertAll(const std::function<int(int, int, int, int)>& kChange) {
  ZRAirObject* obj = m_kAirObject.get();
  if (obj == nullptr) return;
  for (const std::string& szName : ShipAssetNames()) {
    obj->_ChangeBlock = kChange;
    obj->Load(szName);
    WriteShip(szName);
  }
  // Later loads in the scene read the ships unconverted.
  obj->_ChangeBlock = nullptr;
}

void AirPlaneEdit::FixBlockSystem() {
  ConvertAll([this](int x, int y, int z, int nBlock) { return SystemChangeBlock(x, y, z, nBlock); });
}

void AirPlaneEdit::ConvertFile() {
  // A missing manager or sheet adds no pairs, but the ships are still loaded and saved with the
  // pairs that m_kConvertData already holds.
  if (const ZRTableManager* tables = ZRTableManager::Instance()) {
    if (const ZRTableManager::ZRLoadCSV* sheet = tables->GetTable("변환아이템 - 시트1")) {
      for (const auto& [key, row] : sheet->m_mkData) {
        if (key == 0) continue;  // the header line
        // The first row of an id wins, and entries of earlier runs stay.
        m_kConvertData.try_emplace(sheet->GetInt(key, "ID"), sheet->GetInt(key, "New"));
      }
    }
  }
  ConvertAll([this](int x, int y, int z, int nBlock) { return ChangeBlock(x, y, z, nBlock); });
}
