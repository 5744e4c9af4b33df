// AirPlaneEdit's console line and the operations on its selection box. The cell work is
// AirSelectOps's, over a copy of the target's block map that is then stored back.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tools/airedit/AirPlaneEdit.hpp"
#include "tools/airedit/AirSelectOps.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using AirSelectOps::BOX;
using AirSelectOps::RESULT;
using ZRVexalLib::ZRLib;
using BlockMap = AirSelectOps::BlockMap;

int Int(const std::string& word) { return ZRLib::ConvertInt(word); }

// The object's cells by their coordinates in the tool's grid.
BlockMap TakeCells(const ZRBuildObject& kObject) {
  // The object's keys are turned into coordinates and then into the tool's own keys, so the two
  // numberings need not agree. The result is a copy: operations can move cells about in it, and
  // the object changes when StoreCells is called.
  BlockMap out;
  for (const auto& [key, cell] : kObject.GetData()) {
    const int x = kObject.GetSellX(key), y = kObject.GetSellY(key), z = kObject.GetSellZ(key);
    // Cells outside the tool's grid are left out, and since StoreCells clears the object first,
    // they do not come back after an operation.
    if (AirPlaceOps::IsInside(x, y, z)) out[AirPlaceOps::Key(x, y, z)] = cell;
  }
  return out;
}

// The object's block map replaced by kMap; marks it dirty.
void StoreCells(ZRBuildObject& kObject, const BlockMap& kMap) {
  // Without the clear, a moved cell would also remain at its old place.
  kObject.Clear();
  constexpr int W = AirSelectOps::W;
  // The key is x + y * W + z * W * W, and this takes it apart again. With W at 32, key 16560 gives
  // x = 16, y = 517 % 32 = 5 and z = 16.
  for (const auto& [key, cell] : kMap)
    kObject.SetBlock(key % W, (key / W) % W, key / (W * W), cell.nBlock, cell.nShape, cell.nColor);
  // Makes the next onUpdate work out the power and the stats line again.
  kObject.m_bUpdated(true);
}

// One line for the cells an operation could not keep; szLost says why cells were left behind.
void Report(std::string_view szOp, const RESULT& r, std::string_view szLost = "met a cell already claimed") {
  // The two counts have separate causes and get separate lines; when both are zero nothing is
  // logged.
  if (r.nOutside > 0)
    engine::log::warn(
        engine::text::format("AirPlaneEdit::{0}: {1} cells would leave the {2}-wide grid; they are dropped",
                             {szOp, r.nOutside, AirSelectOps::W}));
  if (r.nLost > 0)
    engine::log::warn(
        engine::text::format("AirPlaneEdit::{0}: {1} cells {2}; they are dropped", {szOp, r.nLost, szLost}));
}

template <class E>
std::string EnumName(int n) {
  // The number comes from typed text and may match no enumerator. ToName then gives an empty name
  // and the number itself is shown.
  const std::string_view name = ZREnum::ToName(static_cast<E>(n));
  return name.empty() ? std::to_string(n) : std::string(name);
}

bool IsPart(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Without the item table no item counts as a part. The type comparison below is exact, capitals
  // included.
  if (data == nullptr) return false;
  const std::string type = data->GetItemData(nItem).type;
  return type == "weapon" || type == "Buster";
}

// Both types hold half-open bounds, and the values are passed by position, so the order of the
// fields must agree.
BOX ToBox(const AirPlaneEdit::SELECTBOX& b) { return {b.sx, b.sy, b.sz, b.ex, b.ey, b.ez}; }

}  // namespace

// The first word picks the command and the rest are its arguments. Case matters: "Copy" and
// "Import" are known, "copy" and "import" are not. A command with too few arguments, or an unknown
// word, changes nothing and shows no message.
void AirPlaneEdit::Submit() {
  auto* input = m_kInput.get();
  if (input == nullptr) return;
  const std::vector<std::string> w = engine::text::split(input->text(), ' ');
  const std::string& cmd = w[0];
  // The command itself is not counted: "cg 5 7" has two arguments, in w[1] and w[2].
  const std::size_t nArgs = w.size() - 1;
  auto info = [this](const std::string& text) {
    if (auto* label = m_kInfo.get()) label->setText(text);
  };

  // The item, colour and shape commands work on the edited object's cells inside the box.
  auto boxEdit = [this](std::string_view szOp, auto op) {
    // The map is snapshot, copied, changed by op and stored back, in that order. A missing object
    // ends the call before AddUndo, so no entry is added for an edit that did not happen.
    ZRAirObject* air = m_kAirObject.get();
    if (air == nullptr) return;
    AddUndo();
    BlockMap cells = TakeCells(*air);
    const RESULT r = op(cells, ToBox(GetSelectBox()));
    StoreCells(*air, cells);
    Report(szOp, r);
  };

  if (cmd == "select" || cmd == "sl") {
    if (nArgs < 1) return;
    const int n = Int(w[1]);
    m_kSelectItem = static_cast<ZREnum::GITEM>(n);
    info(engine::text::format("선택 {0}", {EnumName<ZREnum::GITEM>(n)}));
  } else if (cmd == "selectcolor" || cmd == "sc") {
    if (nArgs < 1) return;
    const int n = Int(w[1]);
    m_Color = static_cast<ZREnum::COLORNUMBER>(n);
    info(engine::text::format("선택 칼러 {0}", {EnumName<ZREnum::COLORNUMBER>(n)}));
  } else if (cmd == "selectshape" || cmd == "ss") {
    if (nArgs < 1) return;
    const int n = Int(w[1]);
    m_Shape = static_cast<ZREnum::BLOCKSHAPE>(n);
    info(engine::text::format("선택 모양 {0}", {EnumName<ZREnum::BLOCKSHAPE>(n)}));
  } else if (cmd == "load" || cmd == "ld") {
    if (nArgs < 1) return;
    m_szName = w[1];
    LoadFile(w[1]);
    info(engine::text::format("불러오기 {0}", {w[1]}));
  } else if (cmd == "Copy" || cmd == "cp") {
    // "cp wing" also saves the copy under the name "wing". With no name, or with more than one
    // word, the name is cleared and the copy goes to m_kCopyData and the preview.
    if (nArgs == 1) {
      m_szBlockCopy = w[1];
      engine::log::info("Export " + w[1]);
    } else {
      m_szBlockCopy.clear();
      engine::log::info("Copy");
    }
    ExportBlock();
    info("Copy ");
  } else if (cmd == "cx") {
    // Without a box nothing was copied, so nothing is cut.
    if (ExportBlock()) DeleteSelectBlock();
  } else if (cmd == "Import") {
    if (nArgs >= 1) {
      m_szBlockCopy = w[1];
      engine::log::info("Import " + w[1]);
    } else {
      m_szBlockCopy.clear();
    }
    // "Import wing 4 0 8" puts the copy at (4, 0, 8). With fewer than three coordinates the
    // marker's local position is used, its fractions cut off, or (0, 0, 0) if there is no marker.
    if (nArgs >= 4) {
      ImportBlock(Int(w[2]), Int(w[3]), Int(w[4]));
    } else {
      const engine::Vec3 p = m_gSelect ? m_gSelect->transform().localPosition() : engine::Vec3{};
      ImportBlock(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z));
    }
  } else if (cmd == "Paste" || cmd == "pt") {
    ZRAirObject* air = m_kAirObject.get();
    ZRAirObject* preview = m_kCopyBuild.get();
    if (air == nullptr) return;
    AddUndo();
    // Cells are taken at the preview's own coordinates, so whatever moved, flipped or turned the
    // preview beforehand decides where they land.
    if (preview != nullptr && preview->object().activeSelf()) {
      BlockMap cells = TakeCells(*air);
      Report("Paste", AirSelectOps::Paste(TakeCells(*preview), cells));
      StoreCells(*air, cells);
    }
    RebuildPickBoxes();
    // Hiding the preview ends the paste: from here on GetTargetObject returns the edited object
    // again.
    if (preview != nullptr) preview->object().setActive(false);
  } else if (cmd == "Flip" || cmd == "ff") {
    // While the preview is shown it is the one flipped, so a copy can be mirrored before it is
    // pasted. The selection box plays no part.
    ZRAirObject* target = GetTargetObject();
    if (target == nullptr) return;
    AddUndo();
    BlockMap cells = TakeCells(*target);
    Report("Flip", AirSelectOps::Flip(cells));
    StoreCells(*target, cells);
    RebuildPickBoxes();
  } else if (cmd == "all") {
    if (nArgs < 1) return;
    const int n = Int(w[1]);
    // IsPart is handed over as a function, which lets ChangeAll ask about an item's type without
    // reaching the item table itself.
    boxEdit("all", [n](BlockMap& m, const BOX& b) { return AirSelectOps::ChangeAll(m, b, n, IsPart); });
    info(engine::text::format("전부 바꿈 {0}", {n}));
  } else if (cmd == "change" || cmd == "cg") {
    if (nArgs < 2) return;
    const int from = Int(w[1]), to = Int(w[2]);
    boxEdit("change", [=](BlockMap& m, const BOX& b) { return AirSelectOps::Change(m, b, from, to); });
    info(engine::text::format("바꿈 {0}", {from}));
  } else if (cmd == "color" || cmd == "cc") {
    if (nArgs < 2) return;
    const int from = Int(w[1]), to = Int(w[2]);
    boxEdit("color", [=](BlockMap& m, const BOX& b) { return AirSelectOps::ChangeColor(m, b, from, to); });
    info(engine::text::format("칼러 바꿈  {0} {1}", {from, to}));
  } else if (cmd == "cg2") {
    if (nArgs < 4) return;
    // The values to look for come first and the new ones after them: "cg2 5 1 7 2" sets a = 5, c =
    // 1, na = 7 and nc = 2. "cg3" follows the same order with three of each.
    const int a = Int(w[1]), c = Int(w[2]), na = Int(w[3]), nc = Int(w[4]);
    boxEdit("cg2", [=](BlockMap& m, const BOX& b) { return AirSelectOps::Change2(m, b, a, c, na, nc); });
  } else if (cmd == "cg3") {
    if (nArgs < 6) return;
    const int a = Int(w[1]), c = Int(w[2]), s = Int(w[3]), na = Int(w[4]), nc = Int(w[5]), ns = Int(w[6]);
    boxEdit("cg3", [=](BlockMap& m, const BOX& b) { return AirSelectOps::Change3(m, b, a, c, s, na, nc, ns); });
  } else if (cmd == "FixBlockSystem") {
    FixBlockSystem();
  } else if (cmd == "Convert") {
    ConvertFile();
  } else if (cmd == "Rotate" || cmd == "rr") {
    RotateBlock(90);
  } else if (cmd == "yy+" || cmd == "yy-") {
    // MoveUpBlock takes no snapshot of its own, so it has to be taken here.
    AddUndo();
    MoveUpBlock(cmd == "yy+");
  } else if (cmd.size() >= 2 && cmd.size() <= 3 && (cmd[0] == 'x' || cmd[0] == 'y' || cmd[0] == 'z') &&
             (cmd.substr(1) == "+" || cmd.substr(1) == "-" || cmd.substr(1) == "++" || cmd.substr(1) == "--")) {
    // The sign gives the direction and a doubled sign means ten cells: "x+" is a step of 1, and
    // "z--" is -10, which calls MoveBlock(0, 0, -10).
    const int step = (cmd[1] == '+' ? 1 : -1) * (cmd.size() == 3 ? 10 : 1);
    AddUndo();
    MoveBlock(cmd[0] == 'x' ? step : 0, cmd[0] == 'y' ? step : 0, cmd[0] == 'z' ? step : 0);
  }
}

// A missing or hidden box stands for the whole grid, so "all", "cg" and the moves then reach the
// full ship. ExportBlock is stricter and refuses to work without a visible box.
AirPlaneEdit::SELECTBOX AirPlaneEdit::GetSelectBox() const {
  const engine::SceneObject* box = m_gSelectBox.get();
  const BOX b = box != nullptr && box->activeSelf()
                    ? AirSelectOps::SelectBox(box->transform().position(), box->transform().localScale())
                    : AirSelectOps::WholeGrid();
  return {b.sx, b.sy, b.sz, b.ex, b.ey, b.ez};
}

// Flip, MoveBlock and RotateBlock go through this choice. The item, colour and shape commands,
// DeleteSelectBlock and MoveUpBlock work on the edited object even while the preview is shown.
ZRAirObject* AirPlaneEdit::GetTargetObject() const {
  ZRAirObject* preview = m_kCopyBuild.get();
  if (preview != nullptr && preview->object().activeSelf()) return preview;
  return m_kAirObject.get();
}

void AirPlaneEdit::SetCopyBlock(int x, int y, int z, int nBlock, int nShape, int nColor) {
  // Serves as the callback through which ApplyMap fills the preview; without a preview the cells
  // are dropped.
  if (ZRAirObject* preview = m_kCopyBuild.get()) preview->AddBlock(x, y, z, nBlock, nShape, nColor);
}

bool AirPlaneEdit::ExportBlock() {
  const engine::SceneObject* box = m_gSelectBox.get();
  ZRAirObject* air = m_kAirObject.get();
  // False tells the "cx" command that nothing was copied, so it must not delete.
  if (box == nullptr || !box->activeSelf() || air == nullptr) return false;
  AirSelectOps::Copy(TakeCells(*air), ToBox(GetSelectBox()), m_kCopyData);
  if (ZRLib::IsString(m_szBlockCopy)) m_kCopyData.Save(m_szBlockCopy);
  // The preview is not emptied: an earlier copy stays in it.
  if (ZRAirObject* preview = m_kCopyBuild.get()) {
    preview->object().setActive(true);
    // No offset is added here, whereas ImportBlock passes the cell at which the copy should
    // appear.
    m_kCopyData.ApplyMap(0, 0, 0, [this](int x, int y, int z, int b, int s, int c) { SetCopyBlock(x, y, z, b, s, c); });
  }
  RebuildPickBoxes();
  return true;
}

void AirPlaneEdit::ImportBlock(int x, int y, int z) {
  ZRAirObject* preview = m_kCopyBuild.get();
  if (preview == nullptr) return;
  // The preview is shown before the name is tested, so "Import" without a name brings back what
  // the preview still holds.
  preview->object().setActive(true);
  if (!ZRLib::IsString(m_szBlockCopy)) return;
  // Empties the preview before the loaded cells are added, so an imported copy does not mix with
  // an earlier one.
  preview->Create(0);
  m_kCopyData.Load(m_szBlockCopy);
  m_kCopyData.ApplyMap(x, y, z,
                       [this](int cx, int cy, int cz, int b, int s, int c) { SetCopyBlock(cx, cy, cz, b, s, c); });
}

void AirPlaneEdit::DeleteSelectBlock() {
  // Must be the edited object and not GetTargetObject: on a cut, ExportBlock has just shown the
  // preview, and the delete would remove the copy instead of the original.
  ZRAirObject* air = m_kAirObject.get();
  if (air == nullptr) return;
  AddUndo();
  BlockMap cells = TakeCells(*air);
  AirSelectOps::Delete(cells, ToBox(GetSelectBox()));
  StoreCells(*air, cells);
  // The cut cells are gone, so are their boxes.
  RebuildPickBoxes();
}

void AirPlaneEdit::MoveBlock(int dx, int dy, int dz) {
  ZRAirObject* target = GetTargetObject();
  if (target == nullptr) return;
  AddUndo();
  // The box is read before its scene object moves; read afterwards, it would select the cells at
  // the destination. Moving x in [4, 8) by 1 shifts cells 4 to 7 to 5 to 8 and leaves the box on
  // [5, 9), so repeating the command carries the same cells on.
  const BOX box = ToBox(GetSelectBox());
  if (engine::SceneObject* gBox = m_gSelectBox.get()) {
    engine::Transform& t = gBox->transform();
    t.setPosition(t.position() + engine::Vec3{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)});
  }
  BlockMap cells = TakeCells(*target);
  Report("MoveBlock", AirSelectOps::Move(cells, box, dx, dy, dz));
  StoreCells(*target, cells);
  // Pick reads the cell from a box's name, so the boxes must be made again after the cells are
  // stored, or clicks would go to the old places.
  RebuildPickBoxes();
}

void AirPlaneEdit::MoveUpBlock(bool bflag) {
  ZRAirObject* air = m_kAirObject.get();
  if (air == nullptr) return;
  BlockMap cells = TakeCells(*air);
  // Neither the selection box nor the preview is used: the cells of the whole edited object are
  // handed over, and bflag is true for "yy+".
  Report("MoveUpBlock", AirSelectOps::MoveUp(cells, bflag));
  StoreCells(*air, cells);
  RebuildPickBoxes();
}

// The console's only angle is 90: one quarter turn.
void AirPlaneEdit::RotateBlock(int /*angle*/) {
  ZRAirObject* target = GetTargetObject();
  if (target == nullptr) return;
  AddUndo();
  BlockMap cells = TakeCells(*target);
  // The turn covers the cells of the selection box, and the box object itself is not turned. Cells
  // counted as lost have another cause here than in a move, hence the separate wording for the
  // log.
  Report("RotateBlock", AirSelectOps::Rotate(cells, ToBox(GetSelectBox())), "lay outside the box");
  StoreCells(*target, cells);
  RebuildPickBoxes();
}
