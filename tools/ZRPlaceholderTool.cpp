/*
 * Paints flat, rimmed pictures for a list of resource paths and writes them as PNG files.
 * RunPlaceholders reads the list, has ReadList check all of it, and only then paints and writes
 * entry by entry, so a refused line stops the run before the first file. Colours come from a hash
 * of the path alone, which is why a picture does not change when the list is reordered or
 * extended.
 */
#include "tools/ZRPlaceholderTool.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>

#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"
#include "engine/resources/resources.hpp"
#include "tools/ZRToolFiles.hpp"

namespace ZRPlaceholderTool {

namespace {

constexpr std::size_t kMaxListBytes = 1u << 20;

// This is 32-bit FNV-1a followed by shift and multiply steps that carry high bits down into the
// low ones. The cast to an unsigned byte gives non-ASCII characters the same hash whether char is
// signed or not. Changing any step recolours the pictures.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  // Spread neighbouring names ("gem_2", "gem_4") apart.
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return h;
}

// Why a path cannot name a picture; null when it can.
const char* Refusal(const std::string& path) {
  if (!engine::Resources::validPath(path)) return "not a relative path of plain parts";
  if (path.find('/') == std::string::npos) return "no folder";
  return nullptr;
}

// Takes h from 0 up to but not including 360, and s and v from 0 to 1. The strongest channel gets
// c, the next x, and m lifts all three. At h = 90, fmod gives 1.5, so x is half of c and the
// result is a yellowish green.
engine::Color32 FromHsv(float h, float s, float v) {
  const float c = v * s;
  const float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60) {
    r = c, g = x;
  } else if (h < 120) {
    r = x, g = c;
  } else if (h < 180) {
    g = c, b = x;
  } else if (h < 240) {
    g = x, b = c;
  } else if (h < 300) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  auto byte = [m](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f + m, 0.0f, 1.0f) * 255.0f)); };
  return engine::Color32(byte(r), byte(g), byte(b), 255);
}

}  // namespace

std::optional<std::vector<Entry>> ReadList(std::string_view text, std::vector<std::string>& problems) {
  problems.clear();
  std::vector<Entry> entries;
  std::set<std::string> seen;
  int number = 0;
  std::size_t start = 0;
  // The <= lets the last line through without a newline at its end; after a closing newline it
  // costs one empty pass, which is skipped. A refused line does not end the loop, so the caller
  // gets every problem at once.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = engine::text::trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    Entry entry;
    entry.path = line;
    const std::size_t gap = line.find_first_of(" \t");
    if (gap != std::string::npos) {
      entry.path = line.substr(0, gap);
      const std::string word = engine::text::trim(line.substr(gap));
      if (word != "clear") {
        problems.push_back("line " + std::to_string(number) + ": \"" + line + "\" refused: \"" + word +
                           "\" is no option (only \"clear\")");
        continue;
      }
      entry.clear = true;
    }
    if (const char* why = Refusal(entry.path)) {
      problems.push_back("line " + std::to_string(number) + ": \"" + entry.path + "\" refused: " + why);
      continue;
    }
    // The first mention of a path wins: a later repeat is dropped even when only one of the two
    // says "clear".
    if (seen.insert(entry.path).second) entries.push_back(std::move(entry));
  }
  if (!problems.empty()) return std::nullopt;
  return entries;
}

engine::Image Paint(const Entry& entry) {
  engine::Image image;
  image.width = kSize;
  image.height = kSize;
  if (entry.clear) {
    image.pixels.assign(static_cast<std::size_t>(kSize * kSize), engine::Color32(0, 0, 0, 0));
    return image;
  }
  const std::uint32_t h = NameHash(entry.path);
  const float hue = static_cast<float>(h % 360u);
  // Different bits of the hash feed saturation (0.45 to 0.75) and value (0.65 to 0.90), so they
  // vary apart from each other.
  const float saturation = 0.45f + 0.3f * static_cast<float>((h >> 9) % 64u) / 63.0f;
  const float value = 0.65f + 0.25f * static_cast<float>((h >> 15) % 64u) / 63.0f;
  const engine::Color32 fill = FromHsv(hue, saturation, value);
  const engine::Color32 rim = FromHsv(hue, saturation, value * 0.5f);
  image.pixels.resize(static_cast<std::size_t>(kSize * kSize));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The smallest distance to a side decides: columns 0, 1, 30 and 31 belong to the rim, while
      // 2 and 29 can be fill.
      const bool edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y}) < kBorder;
      image.pixels[static_cast<std::size_t>(y * kSize + x)] = edge ? rim : fill;
    }
  return image;
}

int RunPlaceholders(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> text = engine::platform::files::readText(args[0], kMaxListBytes);
  if (!text) {
    err << "zrtool placeholders: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::vector<std::string> problems;
  const std::optional<std::vector<Entry>> entries = ReadList(*text, problems);
  if (!entries) {
    for (const std::string& p : problems) err << "zrtool placeholders: " << args[0] << ": " << p << "\n";
    err << "zrtool placeholders: nothing written\n";
    return 1;
  }
  const std::filesystem::path folder(args[1]);
  std::string error;
  for (const Entry& e : *entries) {
    // The extension is appended to the path, so a dot within a name is kept. The first failure
    // ends the run, and pictures written before it stay.
    if (!ZRTool::WriteFileAtomically(folder / (e.path + ".png"), engine::image::encodePng(Paint(e)), error)) {
      err << "zrtool placeholders: " << error << "\n";
      return 1;
    }
  }
  out << "zrtool placeholders: " << entries->size() << " pictures -> " << args[1] << "\n";
  return 0;
}

}  // namespace ZRPlaceholderTool
