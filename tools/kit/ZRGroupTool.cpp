/*
 * Turns a drawn text source into the bytes of a block group or a model document. Parse checks the
 * kind, the legend, the drawing's size and then its cells, filling the one store of Source that
 * the kind selects. Build encodes that store, and RunGroup chains reading, Parse, Build and
 * writing, touching the output last so that a bad source leaves it as it was.
 */
#include "tools/kit/ZRGroupTool.hpp"

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "tools/ZRLayeredSource.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/voxel/BlockMaker.hpp"

namespace ZRGroupTool {

namespace {

using engine::Json;
using ZRLayeredSource::IsInt;

constexpr int MW = BlockMaker::BUILDWIDTH;
// The map tool stamps model cells up to this height.
constexpr int kModelTop = 60;
// A full 1024 x 1024 group drawn on a few layers stays well below this.
constexpr std::size_t kMaxSourceBytes = 16u << 20;

// A row character as an error line shows it: 'c', or its byte value when it is not printable ASCII.
std::string Shown(char c) {
  // Works for signed and unsigned char alike: a byte such as 0xC3 fails one of the two bounds, and
  // the cast below prints it as 195 instead of a negative number.
  if (c > ' ' && c <= '~') return std::string("'") + c + "'";
  return "byte " + std::to_string(static_cast<unsigned char>(c));
}

}  // namespace

std::optional<Source> Parse(std::string_view text, std::string& error) {
  const std::optional<Json> parsed = ZRLayeredSource::ReadObject(text, {"note", "kind", "legend", "layers"}, error);
  if (!parsed) return std::nullopt;
  const Json& root = *parsed;

  Source source;
  if (root.contains("kind")) {
    const Json& k = root["kind"];
    if (k == "model") {
      source.kind = KIND::MODEL;
    } else if (k != "group") {
      error = "\"kind\" is \"group\" or \"model\"";
      return std::nullopt;
    }
  }
  const bool model = source.kind == KIND::MODEL;
  // The upper id limit matches the cell storage: 65535 is the largest value the uint16 cast of a
  // model cell keeps.
  const int maxId = model ? 65535 : 255;
  const int maxY = model ? kModelTop : ZRBlockGroup::HEIGHT - 1;
  const std::size_t maxSide = model ? MW : ZRBlockGroup::MAXSIZE;

  std::map<char, int> legend;
  const bool read = ZRLayeredSource::ReadKeys(
      root, "legend",
      [&](char key, const Json& v, const std::string& where) {
        // The range test comes first, so the conversion to int below sees just values that fit.
        if (!IsInt(v, 1, maxId)) {
          error = where + ": a block id from 1 to " + std::to_string(maxId);
          return false;
        }
        legend[key] = v.get<int>();
        return true;
      },
      error);
  if (!read) return std::nullopt;

  const std::optional<ZRLayeredSource::Extent> extent = ZRLayeredSource::ReadLayers(root, maxY, true, error);
  if (!extent) return std::nullopt;
  const std::size_t cols = extent->cols;
  const std::size_t rows = extent->rows;
  // Checked before the offsets and the cell buffer are worked out, since both rely on sides within
  // the limit.
  if (cols > maxSide || rows > maxSide) {
    error = engine::text::format("the drawing is {0} x {1} cells; a {2} is at most {3} x {3}",
                                 {cols, rows, model ? "model" : "group", maxSide});
    return std::nullopt;
  }

  // A model stands centred on its grid; a group is the drawing itself.
  // The model's middle column and row land on the grid's centre, where the map tool's stamp puts
  // its point.
  const int ox = model ? MW / 2 - static_cast<int>(cols) / 2 : 0;
  // With MW 64, 5 rows give 32 - 2 = 30, so they fill z 30 to 34 with the middle one on 32. The
  // full 64 rows give 0, so the offset does not go negative.
  const int oz = model ? MW / 2 - static_cast<int>(rows) / 2 : 0;
  if (!model) {
    // A drawing without columns or rows still gets sides of 1; the cell count below then turns it
    // down.
    source.kGroup.m_nDelX = static_cast<int>(std::max<std::size_t>(cols, 1));
    source.kGroup.m_nDelZ = static_cast<int>(std::max<std::size_t>(rows, 1));
    // The buffer gets its full size, zero-filled, before a cell is added. A 5 x 3 group has 15 *
    // HEIGHT entries.
    source.kGroup.m_bData.assign(
        static_cast<std::size_t>(source.kGroup.m_nDelX) * source.kGroup.m_nDelZ * ZRBlockGroup::HEIGHT, 0);
  }
  std::size_t count = 0;
  const bool drawn = ZRLayeredSource::WalkCells(
      root["layers"], ox, 0, oz, rows, false,
      [&](std::size_t i, std::size_t r, std::size_t, int x, int y, int z, char key) {
        auto kind = legend.find(key);
        if (kind == legend.end()) {
          error = engine::text::format("layer {0}, row {1}: {2} is not in the legend", {i, r, Shown(key)});
          return false;
        }
        if (model) {
          // The key is unique because x and y both stay below MW. With MW 64, cell (30, 2, 31)
          // gets 30 + 64 * (2 + 64 * 31) = 127134.
          source.kModel[x + MW * (y + MW * z)] = ZRStruct::BlockData{static_cast<std::uint16_t>(kind->second), 0, 0};
        } else {
          source.kGroup.AddData(x, y, z, kind->second);
        }
        ++count;
        return true;
      },
      error);
  if (!drawn) return std::nullopt;
  // Counts drawn cells, so a source with layers made up of empty characters is refused too.
  if (count == 0) {
    error = "the layers hold no cell";
    return std::nullopt;
  }
  return source;
}

// Expects a Source that Parse returned. RunGroup takes an empty result as a failed encoding.
engine::Bytes Build(const Source& source) {
  if (source.kind == KIND::MODEL) return BlockMaker::MakeDocument(source.kModel);
  return ZRVexalLib::ZRLib::compressByte(source.kGroup.Write().ToArray());
}

// Needs two entries in args, source then output.
int RunGroup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<engine::Bytes> text = engine::platform::files::readAll(args[0], kMaxSourceBytes);
  if (!text) {
    err << "zrtool group: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::string error;
  const std::optional<Source> source =
      Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
  if (!source) {
    err << "zrtool group: " << args[0] << ": " << error << "\n";
    return 1;
  }
  const engine::Bytes bytes = Build(*source);
  if (bytes.empty()) {
    err << "zrtool group: " << args[0] << ": the file cannot be encoded\n";
    return 1;
  }
  // On failure the reason arrives in error, which is free for reuse because Parse succeeded.
  if (!ZRTool::WriteFileAtomically(args[1], bytes, error)) {
    err << "zrtool group: " << error << "\n";
    return 1;
  }
  if (source->kind == KIND::MODEL) {
    // The map holds occupied cells, so this is the number of blocks drawn, while a group reports
    // its footprint below.
    out << "zrtool group: a model of " << source->kModel.size() << " cells, " << bytes.size() << " bytes -> " << args[1]
        << "\n";
  } else {
    out << "zrtool group: " << source->kGroup.m_nDelX << " x " << source->kGroup.m_nDelZ << " columns, " << bytes.size()
        << " bytes -> " << args[1] << "\n";
  }
  return 0;
}

}  // namespace ZRGroupTool
