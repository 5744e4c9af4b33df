/*
 * Runs a text script over a block map and writes the resulting ship document. Run cuts the text
 * into lines, wraps the words of each in a Line and gives it to Step, which picks the action by
 * the first word and changes one State shared by the whole script. Refused arguments and steps
 * throw Refusal; Run catches it and gives up, so a half-done step does not reach a result. The
 * brush, the selection box, the preview and the last clicked cell carry over from line to line, so
 * the order of commands matters.
 */
#include "tools/kit/ZRShipScript.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/airedit/AirPlaceOps.hpp"
#include "tools/airedit/AirSelectOps.hpp"
#include "tools/authoring/ZRAirBlockCopy.hpp"

namespace ZRShipScript {

namespace {

using AirSelectOps::BlockMap;
using AirSelectOps::BOX;
using AirSelectOps::RESULT;
constexpr int W = AirSelectOps::W;

// A script of a few thousand lines is far below this.
constexpr std::size_t kMaxSourceBytes = 1u << 20;
// Coordinates a line may name; anything past the grid is refused by the step itself.
constexpr int kMaxCoord = 1024;

// The pick normals of the faces 0..5 (-z, +z, +x, -x, +y, -y).
const engine::Vec3 kFaceNormal[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

// The authoring scene's state that a script drives.
struct State {
  BlockMap cells;    // the edited ship
  BlockMap preview;  // the copy preview's cells
  bool bPreview = false;
  // Filled by Copy and pasted into the preview at once; Paste later takes its cells from the
  // preview, not from here.
  ZRAirBlockCopy clip;
  std::optional<BOX> box;  // the selection box while it shows
  AirPlaceOps::BRUSH brush{static_cast<int>(ZREnum::GITEM::tree), static_cast<int>(ZREnum::BLOCKSHAPE::NORMAL),
                           static_cast<int>(ZREnum::COLORNUMBER::NONE)};
  // Its shape goes into CalShape for "add" as well as "click", so an earlier click can affect a
  // later add.
  ZRStruct::BlockData selected;  // the cell last clicked
  // Off until AutoStart; no command turns it off again.
  bool bAutoSave = false;
  ZRAutoAirFile order;
  float fHeightDelta = 0.0f;

  // Without a selection box the box operations cover the whole grid. Copy is the exception and
  // refuses.
  BOX Box() const { return box ? *box : AirSelectOps::WholeGrid(); }
  // What Flip, Rotate and the axis moves act on: the preview while it shows, otherwise the ship.
  BlockMap& Target() { return bPreview ? preview : cells; }
};

// Thrown for a refused line; Run adds the line number.
struct Refusal {
  std::string why;
};

// The words of one command. Word 0 is the command itself, so arguments count from 1. At least one
// word must be given, and the readers index without a range test, so Expect has to run before
// them.
class Line {
 public:
  explicit Line(std::vector<std::string> w) : m_w(std::move(w)) {}
  const std::string& Cmd() const { return m_w[0]; }
  std::size_t Args() const { return m_w.size() - 1; }
  void Expect(std::size_t n) const {
    if (Args() != n) throw Refusal{engine::text::format("\"{0}\" takes {1} arguments, not {2}", {Cmd(), n, Args()})};
  }
  int Int(std::size_t i, int lo, int hi) const {
    const std::string& s = m_w[i];
    int v = 0;
    // from_chars skips no blanks and takes no leading plus, so "+5" is refused. It stops at the
    // first character that does not fit, so end must be compared to refuse "12x"; a number too
    // large for int sets ec.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
      throw Refusal{
          engine::text::format("argument {0} of \"{1}\" is a whole number from {2} to {3}", {i, Cmd(), lo, hi})};
    return v;
  }
  float Float(std::size_t i) const {
    const std::string& s = m_w[i];
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
      throw Refusal{engine::text::format("argument {0} of \"{1}\" is a finite number", {i, Cmd()})};
    return v;
  }
  int Item(std::size_t i) const { return Int(i, 0, 65535); }
  int Byte(std::size_t i) const { return Int(i, 0, 255); }
  int Coord(std::size_t i) const { return Int(i, -kMaxCoord, kMaxCoord); }

 private:
  std::vector<std::string> m_w;
};

// A step that dropped cells is refused: content never loses cells unnoticed.
void Check(const Line& l, const RESULT& r) {
  // The counts come back after the operation has run, so the map may already have changed. The
  // exception ends the whole run and the State is dropped with it.
  if (r.nOutside > 0)
    throw Refusal{
        engine::text::format("\"{0}\" would carry {1} cells past the {2}-wide grid", {l.Cmd(), r.nOutside, W})};
  if (r.nLost > 0)
    throw Refusal{engine::text::format("\"{0}\" would lose {1} cells (a claimed cell, or outside the turned box)",
                                       {l.Cmd(), r.nLost})};
}

// AddBlock: the brush's shape by CalShape from the face; the brush keeps the placed shape.
void AddBlock(State& s, int x, int y, int z, int nFace) {
  const int nShape = AirPlaceOps::CalShape(AirPlaceOps::SelectShape(s.brush.nShape), nFace, s.selected.nShape);
  // The next placement starts from this shape, not from the one selectshape chose.
  s.brush.nShape = nShape;
  if (s.brush.nItem == 0) throw Refusal{"the brush holds no item (item 0) to place"};
  if (!AirPlaceOps::SetCell(s.cells, x, y, z, s.brush.nItem, nShape, s.brush.nColor))
    throw Refusal{engine::text::format("cell ({0}, {1}, {2}) is outside the {3}-cube", {x, y, z, W})};
  // Recorded only once SetCell has accepted the cell. The colour is not passed on, so a replay
  // cannot bring it back.
  if (s.bAutoSave) s.order.AddData(x, y, z, s.brush.nItem, nShape);
}

void Copy(State& s, const Line& l) {
  if (!s.box) throw Refusal{"\"" + l.Cmd() + "\" copies the selection box; none is shown"};
  AirSelectOps::Copy(s.cells, *s.box, s.clip);
  // The preview is not emptied: an earlier copy stays in it.
  s.bPreview = true;
  Check(l, AirSelectOps::Paste(s.clip, s.preview, 0, 0, 0));
}

// Names match exactly, case included: "Copy" is a command and "copy" is unknown. A branch that
// reads arguments checks their count first.
void Step(State& s, const Line& l) {
  const std::string& c = l.Cmd();
  if (c == "select" || c == "sl") {
    l.Expect(1);
    s.brush.nItem = l.Item(1);
  } else if (c == "selectcolor" || c == "sc") {
    l.Expect(1);
    s.brush.nColor = l.Byte(1);
  } else if (c == "selectshape" || c == "ss") {
    l.Expect(1);
    s.brush.nShape = l.Byte(1);
  } else if (c == "add") {
    l.Expect(4);
    AddBlock(s, l.Coord(1), l.Coord(2), l.Coord(3), l.Int(4, 0, 5));
  } else if (c == "click") {
    l.Expect(4);
    const int x = l.Coord(1), y = l.Coord(2), z = l.Coord(3), nFace = l.Int(4, 0, 5);
    // IsInside is asked first, so a key is formed only for a cell within the grid.
    const auto it = AirPlaceOps::IsInside(x, y, z) ? s.cells.find(AirPlaceOps::Key(x, y, z)) : s.cells.end();
    if (it == s.cells.end())
      throw Refusal{engine::text::format("there is no cell at ({0}, {1}, {2}) to click", {x, y, z})};
    // Must be set before AddBlock, which reads the clicked cell's shape from it.
    s.selected = it->second;
    const AirPlaceOps::FACE f = AirPlaceOps::PlaceFace(kFaceNormal[nFace]);
    AddBlock(s, x + f.vOffset.x, y + f.vOffset.y, z + f.vOffset.z, f.nFace);
  } else if (c == "box") {
    l.Expect(6);
    const BOX b{l.Coord(1), l.Coord(2), l.Coord(3), l.Coord(4), l.Coord(5), l.Coord(6)};
    // Ends are exclusive, so the single cell (16, 5, 16) is "box 16 5 16 17 6 17", and an end
    // equal to its start would hold no cell.
    if (b.ex <= b.sx || b.ey <= b.sy || b.ez <= b.sz) throw Refusal{"a box's ends lie past its starts"};
    s.box = b;
  } else if (c == "nobox") {
    l.Expect(0);
    s.box.reset();
  } else if (c == "new") {
    l.Expect(0);
    s.cells.clear();
    // Placed directly and not through AddBlock, so a running recording does not contain the core.
    // Brush, box and preview stay as they were.
    AirPlaceOps::SetCell(s.cells, W / 2, 5, W / 2, static_cast<int>(ZREnum::GITEM::CoreEngine), s.brush.nShape,
                         s.brush.nColor);
  } else if (c == "Copy" || c == "cp") {
    if (l.Args() > 0) throw Refusal{"a script writes no clipboard file; \"" + c + "\" takes no file"};
    Copy(s, l);
  } else if (c == "cx") {
    l.Expect(0);
    Copy(s, l);
    // Copy has to come first: it reads the cells before they go, and it throws when no box is
    // shown, which makes the dereference here valid.
    AirSelectOps::Delete(s.cells, *s.box);
  } else if (c == "Import") {
    if (l.Args() > 0) throw Refusal{"a script reads no clipboard file; \"Import\" takes no file"};
    // Shows the preview again with whatever cells its map holds; nothing is read or copied.
    s.bPreview = true;
  } else if (c == "Paste" || c == "pt") {
    l.Expect(0);
    if (!s.bPreview) throw Refusal{"\"" + c + "\" has no copy preview to paste"};
    Check(l, AirSelectOps::Paste(s.preview, s.cells));
    // From here on Flip, Rotate and the axis moves act on the ship again.
    s.bPreview = false;
  } else if (c == "Flip" || c == "ff") {
    l.Expect(0);
    Check(l, AirSelectOps::Flip(s.Target()));
  } else if (c == "Rotate" || c == "rr") {
    l.Expect(0);
    Check(l, AirSelectOps::Rotate(s.Target(), s.Box()));
  } else if (c == "change" || c == "cg") {
    l.Expect(2);
    // This and the other recolouring and replacing commands work on the ship even while the
    // preview shows, unlike Flip, Rotate and the axis moves.
    Check(l, AirSelectOps::Change(s.cells, s.Box(), l.Item(1), l.Item(2)));
  } else if (c == "color" || c == "cc") {
    l.Expect(2);
    Check(l, AirSelectOps::ChangeColor(s.cells, s.Box(), l.Byte(1), l.Byte(2)));
  } else if (c == "cg2") {
    l.Expect(4);
    Check(l, AirSelectOps::Change2(s.cells, s.Box(), l.Item(1), l.Byte(2), l.Item(3), l.Byte(4)));
  } else if (c == "cg3") {
    l.Expect(6);
    Check(l, AirSelectOps::Change3(s.cells, s.Box(), l.Item(1), l.Byte(2), l.Byte(3), l.Item(4), l.Byte(5), l.Byte(6)));
  } else if (c == "yy+" || c == "yy-") {
    l.Expect(0);
    Check(l, AirSelectOps::MoveUp(s.cells, c == "yy+"));
  } else if (c.size() >= 2 && c.size() <= 3 && (c[0] == 'x' || c[0] == 'y' || c[0] == 'z') &&
             (c.substr(1) == "+" || c.substr(1) == "-" || c.substr(1) == "++" || c.substr(1) == "--")) {
    l.Expect(0);
    // The sign comes from the second character and a doubled sign means ten cells: "x+" gives 1,
    // "z--" gives -10.
    const int step = (c[1] == '+' ? 1 : -1) * (c.size() == 3 ? 10 : 1);
    const int dx = c[0] == 'x' ? step : 0, dy = c[0] == 'y' ? step : 0, dz = c[0] == 'z' ? step : 0;
    Check(l, AirSelectOps::Move(s.Target(), s.Box(), dx, dy, dz));
    // The selection box moves with its cells.
    if (s.box)
      *s.box = {s.box->sx + dx, s.box->sy + dy, s.box->sz + dz, s.box->ex + dx, s.box->ey + dy, s.box->ez + dz};
  } else if (c == "AutoStart") {
    l.Expect(0);
    s.order.Create();
    s.bAutoSave = true;
  } else if (c == "AutoPlay") {
    l.Expect(0);
    // The replay: the cells cleared, then every recorded step in order, in white.
    s.cells.clear();
    // Sets the cells without AddBlock, so the replay is not recorded again and the list does not
    // grow while it is walked. Cells placed by other means, such as the core from "new", are gone
    // afterwards.
    for (const ZRAutoAirFile::SHIPDATA& d : s.order.m_kOrder)
      AirPlaceOps::SetCell(s.cells, d.x, d.y, d.z, d.nItemNumber, d.nShape,
                           static_cast<int>(ZREnum::COLORNUMBER::WHITE));
  } else if (c == "HeightDelta") {
    l.Expect(1);
    s.fHeightDelta = l.Float(1);
  } else if (c == "load" || c == "ld" || c == "FixBlockSystem" || c == "Convert") {
    throw Refusal{"\"" + c + "\" reads the game's ship assets; a script builds from its own lines only"};
  } else if (c == "all") {
    throw Refusal{"\"all\" reads the item table, which a script does not load; use \"change\""};
  } else {
    throw Refusal{"unknown command \"" + c + "\""};
  }
}

// Accepts the characters from space to tilde. Tabs are refused, and so are the bytes of non-ASCII
// text, whether char is signed (below space) or unsigned (above tilde).
bool Printable(std::string_view line) {
  for (const char ch : line)
    if (ch < ' ' || ch > '~') return false;
  return true;
}

}  // namespace

// Stops at the first refused line and returns nothing of the ship built so far.
std::optional<Result> Run(std::string_view text, std::string& error) {
  error.clear();
  State s;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further newline find gives npos, which min turns into the end of the text, so a
    // last line without a newline still runs.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines and comments are skipped, so the number matches the line in the
    // file.
    ++number;
    // Lines may end in CR LF; a carriage return left in place would fail the Printable test.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Comments leave before the character test, so they may hold non-ASCII text.
    if (line.empty() || line.front() == '#') continue;
    try {
      if (!Printable(line)) throw Refusal{"a command line is printable ASCII"};
      std::vector<std::string> w = engine::text::split(line, ' ');
      for (const std::string& word : w)
        if (word.empty()) throw Refusal{"an empty word (a space at an end, or two in a row)"};
      Step(s, Line(std::move(w)));
    } catch (const Refusal& r) {
      error = engine::text::format("line {0}: {1}", {number, r.why});
      return std::nullopt;
    }
  }
  // Only the ship's own cells count; cells still waiting in the preview are left out of the
  // result.
  if (s.cells.empty()) {
    error = "the script leaves no cell";
    return std::nullopt;
  }
  Result result;
  result.kShip.fHeightDelta = s.fHeightDelta;
  result.kShip.kCells = std::move(s.cells);
  result.kOrder = std::move(s.order);
  return result;
}

// The test is case-sensitive, so "a.TXT" goes to the layered form, and the length test excludes a
// path that is just ".txt".
bool IsScript(const std::string& szPath) { return szPath.size() > 4 && szPath.ends_with(".txt"); }

int RunShip(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!IsScript(args[0])) return ZRShipTool::RunShip(args, out, err);
  const std::optional<engine::Bytes> text = engine::platform::files::readAll(args[0], kMaxSourceBytes);
  if (!text) {
    err << "zrtool ship: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::string error;
  const std::optional<Result> result =
      Run(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
  if (!result) {
    err << "zrtool ship: " << args[0] << ": " << error << "\n";
    return 1;
  }
  const engine::Bytes bytes = ZRShipTool::Build(result->kShip);
  // An empty encoding is caught before the write, so the output file is not touched in that case.
  if (bytes.empty() || !ZRTool::WriteFileAtomically(args[1], bytes, error)) {
    err << "zrtool ship: " << (bytes.empty() ? "the document cannot be encoded" : error) << "\n";
    return 1;
  }
  out << "zrtool ship: " << result->kShip.kCells.size() << " cells by script, " << bytes.size() << " bytes -> "
      << args[1] << "\n";
  return 0;
}

}  // namespace ZRShipScript
