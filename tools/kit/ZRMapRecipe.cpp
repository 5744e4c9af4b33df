/*
 * Turns a JSON recipe into a face map by driving the map authoring tool's own components. Build
 * reads and parses the text, then one Builder applies the sections in a fixed order: base, edit,
 * groups, turrets, props and start, before Finish copies everything into a ZRMapFile. Cells live
 * in the tool's face map, while amplitude, start, units and props gather in the Builder's fields.
 * The order matters, since later sections read the cells and continue the random rolls that
 * earlier ones left. The first failure ends the run, and its place and reason go back through one
 * error string. RunMap puts the command line around this and writes the file.
 */
#include "tools/kit/ZRMapRecipe.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/codec/image.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tools/ZRMapTool.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/ZRToolWorld.hpp"
#include "tools/authoring/ZRBlockGroup.hpp"
#include "tools/kit/ZRGroupTool.hpp"
#include "tools/kit/ZRMaskTool.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"

namespace ZRMapRecipe {

namespace {

// Read limits in bytes: 1 << 20 is 1 MiB for the recipe text, 16 << 20 is 16 MiB for a picture
// file.
constexpr std::size_t kMaxRecipeBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxPictureBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxLines = 4096;
constexpr std::size_t kMaxLineLength = 256;
constexpr std::size_t kMaxEntries = 1024;  // groups, turrets or props
constexpr std::size_t kMaxNameLength = 64;
// Bounds a coordinate on both sides of zero. Whole numbers of this size are exact in a float, and
// the later casts to int cannot overflow.
constexpr double kMaxCoordinate = 4096.0;
constexpr int kFirstUnitId = 10000000;

// The first failure, with where it was found.
class Problem {
 public:
  // Keeps a reference, so the caller's string must outlive this object. The string is left alone
  // until something fails.
  explicit Problem(std::string& error) : error_(error) {}
  // The result is false on every call, so a check can report and give up in one statement: return
  // fail(where, what). A second call would overwrite the first reason, which is why callers return
  // at once.
  bool operator()(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

 private:
  std::string& error_;
};

// Refuses unknown members, so a misspelt "lift" is reported instead of being silently ignored. It
// does not demand that a member is present: callers test contains() first, because operator[] on a
// const JSON object must not be given a missing key.
bool Members(const engine::Json& v, const std::string& where, std::initializer_list<std::string_view> known,
             Problem& fail) {
  if (!v.is_object()) return fail(where, "is not an object");
  for (const auto& [key, value] : v.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      std::string list;
      for (std::string_view k : known) list.append(list.empty() ? "" : ", ").append(k);
      return fail(where, "has no member \"" + key + "\" (" + list + ")");
    }
  }
  return true;
}

bool Number(const engine::Json& v, const std::string& where, double lo, double hi, double& out, Problem& fail) {
  if (!v.is_number()) return fail(where, "is not a number");
  const double d = v.get<double>();
  // NaN compares false with both limits, so the range test alone would let it through; isfinite
  // catches it.
  if (!std::isfinite(d) || d < lo || d > hi) {
    // The limits are printed as whole numbers, which is exact for the callers here because they
    // all pass whole limits.
    return fail(where, "lies outside " + std::to_string(static_cast<long long>(lo)) + ".." +
                           std::to_string(static_cast<long long>(hi)));
  }
  // Written only once the checks have passed, so a caller's default value survives a refusal.
  out = d;
  return true;
}

// Goes through double, which holds every int exactly, so limits up to 0x7fffffff are compared
// without rounding. 12 and 12.0 are both accepted, 12.5 is not, and the range check makes the cast
// safe from overflow.
bool Whole(const engine::Json& v, const std::string& where, int lo, int hi, int& out, Problem& fail) {
  double d = 0;
  if (!Number(v, where, lo, hi, d, fail)) return false;
  if (d != std::floor(d)) return fail(where, "takes a whole number");
  out = static_cast<int>(d);
  return true;
}

// n must not exceed 3, the room in out. With n = 2 the values land in out[0] and out[1] and the
// third stays as the caller set it; the turret "at" relies on this for x and z.
bool Vector(const engine::Json& v, const std::string& where, std::size_t n, std::array<float, 3>& out, Problem& fail) {
  if (!v.is_array() || v.size() != n) return fail(where, "is not an array of " + std::to_string(n) + " numbers");
  for (std::size_t i = 0; i < n; ++i) {
    double d = 0;
    if (!Number(v[i], where + "[" + std::to_string(i) + "]", -kMaxCoordinate, kMaxCoordinate, d, fail)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

// A name the game looks a template or ship up by: printable ASCII, no path.
bool Name(const engine::Json& v, const std::string& where, std::string& out, Problem& fail) {
  if (!v.is_string()) return fail(where, "is not a text");
  const std::string& s = v.get_ref<const std::string&>();
  if (s.empty() || s.size() > kMaxNameLength) {
    return fail(where, "must hold 1 to " + std::to_string(kMaxNameLength) + " characters");
  }
  for (unsigned char c : s) {
    // Space and control characters fall below 0x21, and the UTF-8 bytes of non-ASCII letters lie
    // above 0x7e, so both are refused.
    if (c < 0x21 || c > 0x7e || c == '/' || c == '\\') return fail(where, "holds a character a name cannot");
  }
  out = s;
  return true;
}

// Joins the text to the recipe's folder without touching the disk; a missing file is reported
// later by whoever reads it. With operator/ an absolute path replaces the folder instead of being
// appended.
bool Path(const engine::Json& v, const std::string& where, const std::filesystem::path& folder,
          std::filesystem::path& out, Problem& fail) {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) return fail(where, "is not a path");
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() > 1024 || s.find('\0') != std::string::npos) return fail(where, "is not a path");
  out = folder / s;
  return true;
}

// A picture for a base: a PNG file or a mask description.
std::shared_ptr<engine::render::Texture> Picture(const std::filesystem::path& path, const std::string& where,
                                                 Problem& fail) {
  std::string error;
  std::optional<engine::Image> image;
  // The comparison is exact, so ".JSON" goes to the picture decoder.
  if (path.extension() == ".json") {
    image = ZRMaskTool::ReadDescription(path.string(), error);
  } else {
    const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(path, kMaxPictureBytes);
    if (bytes) image = engine::image::decodeImage(*bytes);
    // One message covers a missing file, one over the size limit and one that does not decode,
    // since all three leave image empty.
    if (!image) error = "cannot read \"" + path.string() + "\" as a picture";
  }
  if (!image) {
    fail(where, error);
    return nullptr;
  }
  // The picture's width becomes the face's width in Base, so it has to be a legal face size: 256 x
  // 256 passes, 256 x 128 and 100 x 100 do not.
  if (image->width != image->height || !ZRMapFile::IsWidth(image->width)) {
    fail(where, "the picture is " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                    "; it must be square and as wide as a face (a multiple of 128 up to 1024)");
    return nullptr;
  }
  auto texture = std::make_shared<engine::render::Texture>(image->width, image->height);
  texture->setPixels32(image->pixels);
  texture->name = path.stem().string();
  return texture;
}

// Accepts an optional minus and one to six digits, so std::stoi can neither throw nor overflow on
// an accepted word. "-999999" passes; "", "-", "+5" and "1234567" fail.
bool IsInteger(const std::string& w) {
  std::size_t i = w.size() > 1 && w[0] == '-' ? 1 : 0;
  if (i == w.size() || w.size() - i > 6) return false;
  for (; i < w.size(); ++i) {
    if (w[i] < '0' || w[i] > '9') return false;
  }
  return true;
}

// The map tool's commands a recipe may run, with the argument words that name blocks (counted
// from 1) and how many optional words they take beyond the table's count.
struct EDITCOMMAND {
  std::string_view name;
  // Word 1 is the first word after the command's name, so {3, 4} for Chess means its third and
  // fourth arguments are block ids.
  std::vector<int> blockWords;
  int optional = 0;
};
// The list of what a recipe may run. Long and short names need a row each, because Edit matches
// the written word against name alone; a command known to the tool but absent here is refused.
const std::vector<EDITCOMMAND>& EditCommands() {
  static const std::vector<EDITCOMMAND> commands = {
      {"Upchange", {1}},   {"uc", {1}},           {"change", {1, 2}}, {"cg", {1, 2}},    {"all", {1}}, {"al", {1}},
      {"Fill", {1}},       {"Full", {}},          {"Fl", {}},         {"Chess", {3, 4}}, {"Line", {}}, {"LineEX", {}},
      {"UnderRes", {}, 1}, {"UnderFull", {1}, 1},
  };
  return commands;
}

// Good for one run: units_ and props_ are appended to and nothing is reset, so each recipe needs a
// fresh Builder.
class Builder {
 public:
  Builder(const std::filesystem::path& recipe, std::string& error) : folder_(recipe.parent_path()), fail_(error) {}

  std::optional<ZRMapFile> Run(const engine::Json& r, const std::optional<engine::Bytes>& pack) {
    if (!Members(r, "the recipe", {"note", "seed", "base", "edit", "groups", "turrets", "props", "start"}, fail_)) {
      return std::nullopt;
    }
    if (r.contains("note") && !r["note"].is_string()) return Refuse("note", "is not a text");
    int seed = 1;
    // The lower limit of 0 keeps the seed non-negative, so the cast to std::uint32_t further down
    // preserves its value.
    if (r.contains("seed") && !Whole(r["seed"], "seed", 0, 0x7fffffff, seed, fail_)) return std::nullopt;
    if (!r.contains("base")) return Refuse("the recipe", "has no \"base\"");

    // Comes before the first scene object is created; LoadPack and MakeTool report a null object
    // as a missing scene world.
    ZRTool::OwnWorld world;
    root_ = engine::SceneObject::create("ZRMapRecipe");
    if (pack && !LoadPack(*pack)) return std::nullopt;
    // The shared generators every roll draws from start from the recipe's seed.
    ZRVexalLib::ZRLib::RandomInit(seed);
    // Seeding follows the pack load, so any numbers drawn while loading cannot shift the map's
    // rolls. Moving it earlier could make the same recipe give a different map.
    engine::globalRandom().seed(static_cast<std::uint32_t>(seed));
    if (!MakeTool()) return std::nullopt;
    if (!Base(r["base"], pack.has_value())) return std::nullopt;
    if (r.contains("edit") && !Edit(r["edit"])) return std::nullopt;
    // Runs once after the last edit line, and also when there is no edit section. It has to
    // precede the groups and the turrets, which work on the cells it leaves.
    tool_->FinishFull();
    if (r.contains("groups") && !Groups(r["groups"])) return std::nullopt;
    // Turrets follow the groups because an "at" unit stands on the column's top cell: over a
    // stamped tower it stands on the roof, not on the ground that was there before.
    if (r.contains("turrets") && !Turrets(r["turrets"])) return std::nullopt;
    if (r.contains("props") && !Props(r["props"])) return std::nullopt;
    if (r.contains("start") && !Start(r["start"])) return std::nullopt;
    return Finish();
  }

 private:
  // Run returns an optional, so it cannot return fail_'s false directly; this reports the same way
  // and yields the empty result.
  std::nullopt_t Refuse(const std::string& where, const std::string& what) {
    fail_(where, what);
    return std::nullopt;
  }

  bool LoadPack(const engine::Bytes& pack) {
    if (!root_) return fail_("the data pack", "no scene world for the table build");
    ZRTool::PackManagers managers;
    std::string why;
    if (!ZRTool::LoadPackManagers(*root_, pack, managers, why)) return fail_("the data pack", why);
    // Set only after a successful load. Base tests it for null to know whether a mask base has
    // tables to read its row from.
    tables_ = managers.tables;
    return true;
  }

  // Builds the scene the tool expects: face map, tool and control, each on its own object under
  // root_. The raw pointers kept here belong to those objects and must not be deleted.
  bool MakeTool() {
    engine::SceneObject* faceObject = engine::SceneObject::create("BlockMap", root_.get()).get();
    engine::SceneObject* toolObject = engine::SceneObject::create("MakeMapTool", root_.get()).get();
    engine::SceneObject* ctrlObject = engine::SceneObject::create("MapCtrl", root_.get()).get();
    if (faceObject == nullptr || toolObject == nullptr || ctrlObject == nullptr) {
      return fail_("the recipe", "no scene world for the map tool");
    }
    face_ = &faceObject->addComponent<MapEditManager>();
    tool_ = &toolObject->addComponent<MakeMapTool>();
    ctrl_ = &ctrlObject->addComponent<MapCtrl>();
    // The control is given the tool and the tool its face map, so all three components must exist
    // before this wiring.
    ctrl_->m_kMapTool = engine::Ref<MakeMapTool>(tool_);
    tool_->m_gBlockMap = engine::Ref<MapEditManager>(face_);
    tool_->m_gSelect = engine::SceneObject::create("Select", toolObject);
    tool_->m_gSelectBox = engine::SceneObject::create("SelectBox", toolObject);
    // The box starts hidden, so commands before the first "box" line work on the tool's whole box
    // and Chess is refused.
    tool_->m_gSelectBox->setActive(false);
    return true;
  }

  // An empty face of width w, without chunk groups: the recipe reads and writes cells alone.
  void EmptyFace(int w) {
    // The size fields are set before ClearBlock, and the settings base indexes the block buffer
    // right afterwards, so the buffer must match them by then. The tool holds its own copy of the
    // width, which has to agree with the face's.
    face_->WORLDSIZE = w;
    face_->HEIGHT = ZRMapFile::HEIGHT;
    face_->ClearBlock();
    tool_->m_nWidth = w;
  }

  bool Base(const engine::Json& b, bool havePack) {
    // Counts how many base kinds are named, and exactly one is allowed: {} gives 0 and "mask"
    // together with "cone" gives 2, both refused.
    const int kinds = static_cast<int>(b.is_object() && b.contains("settings")) +
                      static_cast<int>(b.is_object() && b.contains("mask")) +
                      static_cast<int>(b.is_object() && b.contains("cone"));
    if (!b.is_object() || kinds != 1) return fail_("base", "must hold one of \"settings\", \"mask\" or \"cone\"");
    if (b.contains("settings")) {
      // Each kind checks its own member list, so an "amp" beside "settings" is refused rather than
      // ignored.
      if (!Members(b, "base", {"settings"}, fail_)) return false;
      if (!b["settings"].is_string()) return fail_("base.settings", "is not a text");
      std::string error;
      const std::optional<ZRMapTool::Settings> s = ZRMapTool::ParseSettings(b["settings"].get<std::string>(), error);
      if (!s) return fail_("base.settings", error);
      const ZRMapFile generated = ZRMapTool::Generate(*s);
      EmptyFace(generated.Worldsize);
      for (std::size_t i = 0; i < generated.Blockdata.size(); ++i)
        face_->m_bBlockBuffer[i].NBlock(generated.Blockdata[i]);
      // The loop wrote straight into the buffer instead of going through SetBlock, so the face is
      // told about the change once at the end.
      face_->CellsChanged();
      amp_ = generated.Amp;
      start_ = generated.StartPos;
      yaw_ = generated.Yaw;
      // Units of the generated map come first in units_; Turrets later appends to them and numbers
      // its own after them.
      if (generated.Turret) units_ = *generated.Turret;
      return true;
    }
    if (b.contains("cone")) {
      if (!Members(b, "base", {"cone", "amp"}, fail_)) return false;
      std::filesystem::path path;
      if (!Path(b["cone"], "base.cone", folder_, path, fail_)) return false;
      // Without "amp" the tool's own default amplitude is used, and that same value is stored in
      // the file.
      double amp = tool_->m_fAmp;
      if (b.contains("amp") && !Number(b["amp"], "base.amp", 0, 1000, amp, fail_)) return false;
      tool_->m_kWorldImage = Picture(path, "base.cone", fail_);
      if (!tool_->m_kWorldImage) return false;
      // A 512 x 512 picture gives a face 512 cells wide.
      EmptyFace(tool_->m_kWorldImage->width());
      tool_->m_fAmp = static_cast<float>(amp);
      amp_ = tool_->m_fAmp;
      // Takes no arguments, so the picture, the empty face and the amplitude must already be set
      // on the tool.
      tool_->MakeProgramHeight();
      return true;
    }
    if (!Members(b, "base", {"mask", "planet", "amp", "height", "flatness"}, fail_)) return false;
    if (!havePack || tables_ == nullptr) {
      return fail_("base.mask", "a mask base reads its row of \"행성 - 맵생성\" from the data pack: give the pack");
    }
    std::filesystem::path path;
    if (!Path(b["mask"], "base.mask", folder_, path, fail_)) return false;
    int planet = 0;
    if (!b.contains("planet")) return fail_("base", "a mask base needs \"planet\"");
    if (!Whole(b["planet"], "base.planet", 1, 100000, planet, fail_)) return false;
    // Must come before the lookup, which searches the tool's planet list.
    tool_->LoadPattern();
    const auto row = tool_->m_kPlanetList.find(planet);
    if (row == tool_->m_kPlanetList.end()) {
      return fail_("base.planet", "\"행성 - 맵생성\" of the data pack has no row " + std::to_string(planet));
    }
    // The generation panel's fields over the row, as the tool's panel sets them.
    MakeMapTool::PLANETDATA& data = row->second;
    double v = 0;
    // data refers to the row inside the tool's own list, so an override here reaches MakeMap,
    // which is handed only the planet number. Members left out keep the row's values.
    if (b.contains("amp")) {
      if (!Number(b["amp"], "base.amp", 0, 1000, v, fail_)) return false;
      data.m_fAmp = static_cast<float>(v);
    }
    if (b.contains("height")) {
      int h = 0;
      if (!Whole(b["height"], "base.height", 0, ZRMapFile::HEIGHT, h, fail_)) return false;
      data.m_nHeight = h;
    }
    if (b.contains("flatness")) {
      if (!Number(b["flatness"], "base.flatness", 0, 1, v, fail_)) return false;
      data.m_fPyungTanRate = static_cast<float>(v);
    }
    tool_->m_kWorldImage = Picture(path, "base.mask", fail_);
    if (!tool_->m_kWorldImage) return false;
    EmptyFace(tool_->m_kWorldImage->width());
    tool_->m_PattenID = planet;
    tool_->MakeMap(false, planet);
    // Read after the overrides, so the file stores the amplitude the map was made with, whether
    // from the row or from "amp".
    amp_ = data.m_fAmp;
    return true;
  }

  // The selection box shown over cells sx..ex, sy..ey, sz..ez as the tool reads it back: the
  // box object's centre and scale such that GetSelectBox gives those ends.
  bool ShowBox(const std::array<int, 6>& c, const std::string& where) {
    engine::SceneObject* box = tool_->m_gSelectBox.get();
    const int limits[3] = {face_->W(), ZRMapFile::HEIGHT, face_->W()};
    std::array<float, 3> centre{}, scale{};
    for (int i = 0; i < 3; ++i) {
      const int s = c[static_cast<std::size_t>(i)], e = c[static_cast<std::size_t>(i) + 3];
      // The end may equal the size itself, so on a face 256 wide both 255 and 256 are accepted
      // along x and z.
      if (s < 0 || e < s || e > limits[i]) {
        return fail_(where, "a box runs from 0 <= start <= end to the face's size (" + std::to_string(face_->W()) +
                                ", 64, " + std::to_string(face_->W()) + ")");
      }
      // Integer division rounds a half up: cells 20..63 give centre (20 + 63 + 1) / 2 = 42 and
      // scale 43, and 0..255 give centre 128 and scale 255.
      centre[static_cast<std::size_t>(i)] = static_cast<float>((s + e + 1) / 2);
      scale[static_cast<std::size_t>(i)] = static_cast<float>(e - s);
    }
    box->transform().setLocalPosition({centre[0], centre[1], centre[2]});
    box->transform().setLocalScale({scale[0], scale[1], scale[2]});
    box->setActive(true);
    // Centre and scale are a roundabout way to hold two ends, so the box is read back and
    // compared. A mismatch stops the recipe instead of letting edits run over other cells.
    const MapEdit::SELECTBOX got = tool_->GetSelectBox();
    if (got.sx != c[0] || got.sy != c[1] || got.sz != c[2] || got.ex != c[3] || got.ey != c[4] || got.ez != c[5]) {
      return fail_(where, "the selection box cannot take these ends");
    }
    return true;
  }

  bool Block(const std::string& word, const std::string& where) {
    // std::stoi needs a word already checked by IsInteger; Edit does that for every argument
    // before calling this.
    const int b = std::stoi(word);
    if (b < 0 || b > 255) return fail_(where, "block " + word + " is not a block id 0..255");
    return true;
  }

  bool Edit(const engine::Json& lines) {
    if (!lines.is_array() || lines.size() > kMaxLines) {
      return fail_("edit", "must be an array of at most " + std::to_string(kMaxLines) + " command lines");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string where = "edit[" + std::to_string(i) + "]";
      if (!lines[i].is_string()) return fail_(where, "is not a command line");
      const std::string& text = lines[i].get_ref<const std::string&>();
      if (text.size() > kMaxLineLength) return fail_(where, "is longer than " + std::to_string(kMaxLineLength));
      const MapCommandLine line(text);
      const std::string& word = line.Word(0);
      // Applies to every argument of every line, so the Int and stoi calls below only meet numbers
      // of at most six digits.
      for (int k = 1; k < line.Count(); ++k) {
        if (!IsInteger(line.Word(k))) return fail_(where, "word \"" + line.Word(k) + "\" is not a whole number");
      }
      const int args = line.Count() - 1;
      // "box", "marker", "block" and "window" change nothing on the face. They set scene state
      // that stays in force for the following lines until set again, so the order of lines
      // matters.
      if (word == "box") {
        if (args == 0) {
          tool_->m_gSelectBox->setActive(false);
          continue;
        }
        if (args != 6) return fail_(where, "\"box\" takes sx sy sz ex ey ez, or nothing to hide it");
        std::array<int, 6> c{};
        for (int k = 0; k < 6; ++k) c[static_cast<std::size_t>(k)] = line.Int(k + 1);
        if (!ShowBox(c, where)) return false;
        continue;
      }
      if (word == "marker") {
        if (args != 3) return fail_(where, "\"marker\" takes x y z");
        tool_->m_gSelect->transform().setLocalPosition(
            {static_cast<float>(line.Int(1)), static_cast<float>(line.Int(2)), static_cast<float>(line.Int(3))});
        continue;
      }
      if (word == "block") {
        if (args != 1) return fail_(where, "\"block\" takes one block id");
        if (!Block(line.Word(1), where)) return false;
        // Both fields are set each time, so "block 4" after "block 0" switches the eraser off
        // again as well as choosing the brush.
        ctrl_->DEL = line.Int(1) == 0;
        ctrl_->BLOCK = static_cast<MapCtrl::BLOCENUM>(line.Int(1));
        continue;
      }
      if (word == "window") {
        if (args != 2) return fail_(where, "\"window\" takes the lowest and highest layer (-1 for no limit)");
        if (line.Int(1) < -1 || line.Int(2) < -1) return fail_(where, "a limit is a layer, or -1 for none");
        tool_->SetDelDownHeight(line.Int(1));
        tool_->SetDelUpHeight(line.Int(2));
        continue;
      }
      // Two lookups: this one decides whether a recipe may run the command, and the tool's own
      // table below gives the number of words it takes.
      const auto command = std::find_if(EditCommands().begin(), EditCommands().end(),
                                        [&](const EDITCOMMAND& c) { return c.name == word; });
      if (command == EditCommands().end()) {
        return fail_(where,
                     "\"" + word +
                         "\" is no edit a recipe runs (Upchange, uc, change, cg, all, al, Fill, Full, Fl, Chess, "
                         "Line, LineEX, UnderRes, UnderFull; box, marker, block, window)");
      }
      const std::span<const MakeMapTool::MAPCOMMAND> table = MakeMapTool::EditCommands();
      const auto row = std::find_if(table.begin(), table.end(), [&](const MakeMapTool::MAPCOMMAND& c) {
        // A command may have no short name, so szShort is tested for null before it is compared.
        return word == c.szName || (c.szShort != nullptr && word == c.szShort);
      });
      if (row == table.end()) return fail_(where, "\"" + word + "\" is not in the map tool's table");
      // For a command with one optional word and a table count of n, both n and n + 1 words pass.
      if (args < row->nWords || args > row->nWords + command->optional) {
        return fail_(where,
                     "\"" + word + "\" takes " + std::to_string(row->nWords) +
                         (command->optional > 0 ? " or " + std::to_string(row->nWords + command->optional) : "") +
                         " words");
      }
      for (int k : command->blockWords) {
        // The k <= args test skips a block word that the line does not have.
        if (k <= args && !Block(line.Word(k), where)) return false;
      }
      if ((word == "Chess") && !tool_->m_gSelectBox->activeInHierarchy()) {
        return fail_(where, "\"Chess\" tiles the shown selection box: give a \"box\" first");
      }
      // No result is looked at here, so wrong words and a hidden box for Chess have to be refused
      // above.
      tool_->RunCommand(text);
      // Nothing is taken back in a recipe; a whole-face command would keep millions of records.
      tool_->m_kEdit.m_kUndo.clear();
    }
    return true;
  }

  // Stamps go down in list order, each onto the cells the earlier ones left.
  bool Groups(const engine::Json& list) {
    if (!list.is_array() || list.size() > kMaxEntries) return fail_("groups", "must be an array of groups");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "groups[" + std::to_string(i) + "]";
      const engine::Json& g = list[i];
      if (!Members(g, where, {"file", "at", "resources", "note"}, fail_)) return false;
      std::filesystem::path path;
      std::array<float, 3> at{};
      if (!g.contains("file") || !g.contains("at")) return fail_(where, "a group needs \"file\" and \"at\"");
      if (!Path(g["file"], where + ".file", folder_, path, fail_) || !Vector(g["at"], where + ".at", 3, at, fail_)) {
        return false;
      }
      bool resources = true;
      if (g.contains("resources")) {
        if (!g["resources"].is_boolean()) return fail_(where + ".resources", "is not true or false");
        resources = g["resources"].get<bool>();
      }
      // A group file, or a group's source (".json"), read as zrtool group reads it.
      std::optional<ZRGroupTool::Source> source;
      // Either source or file ends up holding the group. Both are declared outside the branches
      // because the reference chosen below must stay valid through ApplyMap.
      ZRBlockGroup file(nullptr);
      if (path.extension() == ".json") {
        const std::optional<std::string> text = engine::platform::files::readText(path);
        if (!text) return fail_(where + ".file", "cannot read \"" + path.string() + "\"");
        std::string why;
        source = ZRGroupTool::Parse(*text, why);
        if (!source) return fail_(where + ".file", "\"" + path.string() + "\": " + why);
        if (source->kind != ZRGroupTool::KIND::GROUP) {
          return fail_(where + ".file", "\"" + path.string() + "\" is a model, not a block group");
        }
      } else {
        ZRFile cf;
        if (!cf.Load(path.string()))
          return fail_(where + ".file", "cannot read \"" + path.string() + "\" as a group file");
        // Makes Read start at the first byte, whatever position Load left behind.
        cf.Seek(0);
        if (!file.Read(cf)) return fail_(where + ".file", "\"" + path.string() + "\" is not a whole block group");
      }
      ZRBlockGroup& group = source ? source->kGroup : file;
      // The casts drop the fraction towards zero, so 64.9 stamps at cell 64.
      const int x = static_cast<int>(at[0]), y = static_cast<int>(at[1]), z = static_cast<int>(at[2]);
      MakeMapTool* tool = tool_;
      if (resources) {
        // The resource roll draws from the shared generators, so adding a group or changing its
        // "resources" can also alter the rolls of the groups after it.
        group.ApplyMap(x, y, z, [tool](int cx, int cy, int cz, int b) { tool->SetResMakeBlock(cx, cy, cz, b); });
      } else {
        group.ApplyMap(x, y, z, [tool](int cx, int cy, int cz, int b) { tool->SetBlock(cx, cy, cz, b); });
      }
    }
    return true;
  }

  // The highest solid cell of column (x, z); -1 for an empty column.
  int Top(int x, int z) const {
    // Scans from the top down, so the roof or overhang counts, not the ground beneath it. The -1
    // for an empty column lets Top + 1 come out as layer 0.
    for (int y = ZRMapFile::HEIGHT - 1; y >= 0; --y) {
      if (face_->GetBlock(x, y, z) != 0) return y;
    }
    return -1;
  }

  bool Turrets(const engine::Json& list) {
    if (!list.is_array() || list.size() > kMaxEntries) return fail_("turrets", "must be an array of units");
    std::int32_t id = kFirstUnitId;
    // Starts past the highest number in use, so new ids cannot clash with the base's units: if its
    // highest is 10000004 the first new unit gets 10000005, and with no base units it gets
    // 10000000.
    for (const TURRETINFO& u : units_) id = std::max(id, u.m_nNumber + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "turrets[" + std::to_string(i) + "]";
      const engine::Json& t = list[i];
      if (!Members(t, where, {"name", "type", "level", "at", "pos", "lift", "note"}, fail_)) return false;
      TURRETINFO u;
      if (!t.contains("name")) return fail_(where, "a unit needs \"name\"");
      if (!Name(t["name"], where + ".name", u.m_szname, fail_)) return false;
      int type = 0, level = 1;
      if (t.contains("type") && !Whole(t["type"], where + ".type", 0, 7, type, fail_)) return false;
      if (t.contains("level") && !Whole(t["level"], where + ".level", 1, 60, level, fail_)) return false;
      // The two tests are equal when both members are present or both are missing, so one
      // comparison demands exactly one of them.
      if (t.contains("at") == t.contains("pos"))
        return fail_(where, "a unit stands \"at\" [x, z] or at \"pos\" [x, y, z]");
      std::array<float, 3> p{};
      if (t.contains("pos")) {
        if (t.contains("lift")) return fail_(where, "\"lift\" goes with \"at\"");
        if (!Vector(t["pos"], where + ".pos", 3, p, fail_)) return false;
      } else {
        std::array<float, 3> at{};
        if (!Vector(t["at"], where + ".at", 2, at, fail_)) return false;
        const int x = static_cast<int>(at[0]), z = static_cast<int>(at[1]);
        // Checked before Top reads the column, so no cell outside the face is asked for.
        if (x < 0 || z < 0 || x >= face_->W() || z >= face_->W()) return fail_(where + ".at", "lies off the face");
        double lift = 0;
        if (t.contains("lift") && !Number(t["lift"], where + ".lift", 0, 64, lift, fail_)) return false;
        // The unit stands in the first free layer over the top cell: with the top at 30 and "lift"
        // 16, y is 31 + 16 = 47.
        p = {static_cast<float>(x), static_cast<float>(Top(x, z) + 1) + static_cast<float>(lift),
             static_cast<float>(z)};
      }
      u.m_nNumber = id++;
      u.nLevel = level;
      u.m_AIType = type;
      u.m_vPos = {p[0], p[1], p[2]};
      units_.push_back(u);
    }
    return true;
  }

  bool Props(const engine::Json& list) {
    if (!list.is_array() || list.size() > kMaxEntries) return fail_("props", "must be an array of props");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "props[" + std::to_string(i) + "]";
      const engine::Json& p = list[i];
      if (!Members(p, where, {"name", "pos", "rot", "scale", "note"}, fail_)) return false;
      MAPOBJECT o;
      if (!p.contains("name") || !p.contains("pos")) return fail_(where, "a prop needs \"name\" and \"pos\"");
      // Left out, "rot" means no rotation and "scale" means full size. The position is taken as
      // written, without looking at the ground under it.
      std::array<float, 3> pos{}, rot{0, 0, 0}, scale{1, 1, 1};
      if (!Name(p["name"], where + ".name", o.name, fail_) || !Vector(p["pos"], where + ".pos", 3, pos, fail_)) {
        return false;
      }
      if (p.contains("rot") && !Vector(p["rot"], where + ".rot", 3, rot, fail_)) return false;
      if (p.contains("scale") && !Vector(p["scale"], where + ".scale", 3, scale, fail_)) return false;
      o.pos = {pos[0], pos[1], pos[2]};
      o.rot = {rot[0], rot[1], rot[2]};
      o.scale = {scale[0], scale[1], scale[2]};
      props_.push_back(o);
    }
    return true;
  }

  bool Start(const engine::Json& s) {
    if (!Members(s, "start", {"pos", "yaw"}, fail_)) return false;
    if (!s.contains("pos")) return fail_("start", "needs \"pos\"");
    std::array<float, 3> p{};
    if (!Vector(s["pos"], "start.pos", 3, p, fail_)) return false;
    double yaw = 0;
    if (s.contains("yaw") && !Number(s["yaw"], "start.yaw", -360, 360, yaw, fail_)) return false;
    // Replaces both the start and the yaw of a settings base: a "start" without "yaw" sets the yaw
    // to 0 rather than keeping the base's.
    start_ = engine::Vec3{p[0], p[1], p[2]};
    yaw_ = static_cast<float>(yaw);
    return true;
  }

  std::optional<ZRMapFile> Finish() {
    ZRMapFile file;
    face_->SaveBlockData(file);
    file.Amp = amp_;
    const int w = face_->W();
    // On a face 256 wide the default is column 128, 128: a top at 30 gives height 40, an empty
    // column gives -1 + 10 = 9, and a top at 60 is held at the highest layer.
    file.StartPos = start_.value_or(engine::Vec3{
        static_cast<float>(w / 2), static_cast<float>(std::min(Top(w / 2, w / 2) + 10, ZRMapFile::HEIGHT - 1)),
        static_cast<float>(w / 2)});
    file.Yaw = yaw_;
    file.ObjectDir = props_;
    // Set even when units_ is empty, so the file then carries an empty unit list rather than none.
    file.Turret = units_;
    return file;
  }

  std::filesystem::path folder_;
  Problem fail_;
  // Parent of every scene object created here; the raw component pointers below depend on it.
  engine::Ref<engine::SceneObject> root_;
  ZRTableManager* tables_ = nullptr;
  MapEditManager* face_ = nullptr;
  MakeMapTool* tool_ = nullptr;
  MapCtrl* ctrl_ = nullptr;
  float amp_ = 0.0f;
  // Empty until a settings base or a "start" section sets it; Finish then picks the marker over
  // the centre column.
  std::optional<engine::Vec3> start_;
  float yaw_ = 0.0f;
  std::vector<TURRETINFO> units_;
  std::vector<MAPOBJECT> props_;
};

// Needs at least one character before the ending and matches its case exactly, so ".json" alone
// and "A.JSON" count as settings text.
bool NamesJson(const std::string& argument) {
  return argument.size() > 5 && argument.compare(argument.size() - 5, 5, ".json") == 0;
}

}  // namespace

std::optional<ZRMapFile> Build(const std::filesystem::path& recipe, const std::optional<engine::Bytes>& pack,
                               std::string& error) {
  const std::optional<std::string> text = engine::platform::files::readText(recipe, kMaxRecipeBytes);
  if (!text) {
    error = "cannot read \"" + recipe.string() + "\" (missing, or over " + std::to_string(kMaxRecipeBytes) + " bytes)";
    return std::nullopt;
  }
  std::string why;
  const std::optional<engine::Json> doc = engine::json::parse(*text, why);
  if (!doc) {
    error = recipe.string() + ": " + why;
    return std::nullopt;
  }
  // The Builder writes its reason straight into error, and it lives only for this statement.
  std::optional<ZRMapFile> file = Builder(recipe, error).Run(*doc, pack);
  // Puts the recipe's path in front, which gives messages such as: recipe.json: edit[3]: "block"
  // takes one block id.
  if (!file) error = recipe.string() + ": " + error;
  return file;
}

int RunMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // No settings text ends in ".json", so such an argument is a recipe even when it is missing.
  if (!NamesJson(args[1])) {
    if (args.size() > 2) {
      err << "zrtool map: a data pack goes with a recipe file (\"" << args[1] << "\" is none)\n";
      return 2;
    }
    return ZRMapTool::RunMap(args, out, err);
  }
  std::optional<engine::Bytes> pack;
  if (args.size() > 2) {
    // The pack may be up to 256 MiB and is read before the recipe, so an unreadable pack is
    // reported first.
    pack = engine::platform::files::readAll(args[2], std::size_t{256} << 20);
    if (!pack) {
      err << "zrtool map: cannot read the data pack \"" << args[2] << "\"\n";
      return 1;
    }
  }
  std::string error;
  const std::optional<ZRMapFile> file = Build(args[1], pack, error);
  // One error string serves building, encoding and writing. When Build fails, Save is skipped and
  // Build's reason stays in place for the message.
  std::optional<engine::Bytes> bytes = file ? file->Save(error) : std::nullopt;
  // The output path is first touched here, after the whole map has been built and encoded, so a
  // refused recipe leaves an existing file as it was.
  if (!bytes || !ZRTool::WriteFileAtomically(args[0], *bytes, error)) {
    err << "zrtool map: " << error << "\n";
    return 1;
  }
  out << "zrtool map: recipe " << args[1] << ", " << file->Worldsize << " x " << file->Worldsize << ", "
      << (file->Turret ? file->Turret->size() : 0) << " units, " << file->ObjectDir.size() << " props, "
      << bytes->size() << " bytes -> " << args[0] << "\n";
  return 0;
}

}  // namespace ZRMapRecipe
