#include "tools/ZRMapTool.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"

namespace ZRMapTool {

namespace {

// Block ids of the sample block sheet.
constexpr std::uint8_t GRASS = 1;
constexpr std::uint8_t DIRT = 2;
constexpr std::uint8_t SAND = 3;
constexpr std::uint8_t STONE = 4;
constexpr std::uint8_t GRANITE = 69;
constexpr std::uint8_t MARBLE = 70;
constexpr std::uint8_t RESOURCE = 226;  // rolled into the planet's resources at load
constexpr std::uint8_t GEM = 227;       // rolled into gold or plain stone at load

// The rows of "QRD_블록 - 패턴" by key, band by band: the shore, the surface, the cells under
// it, the body and the deepest band with the floor rows.
struct Pattern {
  std::uint8_t shore, surface, under, body, deep;
  bool worn;  // the under layer shows through on worn banks
};
constexpr Pattern kPatterns[] = {{SAND, GRASS, DIRT, STONE, GRANITE, true},
                                 {SAND, SAND, STONE, GRANITE, MARBLE, false}};

std::uint32_t Hash(std::uint32_t seed, int x, int y, int z) {
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h = (h ^ (h >> 13)) * 0xC2B2AE3Du;
  h ^= static_cast<std::uint32_t>(y) * 0x27D4EB2Fu;
  h = (h ^ (h >> 15)) * 0x165667B1u;
  h ^= static_cast<std::uint32_t>(z) * 0x9E3779B9u;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  return h ^ (h >> 13);
}

float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in [0, 1) on a lattice of the given period.
float Noise2(std::uint32_t seed, float x, float z, float period) {
  const float fx = x / period, fz = z / period;
  const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
  const float tx = Smooth(fx - static_cast<float>(ix)), tz = Smooth(fz - static_cast<float>(iz));
  auto v = [&](int a, int b) { return Unit(Hash(seed, ix + a, 0, iz + b)); };
  const float a = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
  const float b = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
  return a + (b - a) * tz;
}

// Value noise in [0, 1) at a point given in lattice units.
float Lattice3(std::uint32_t seed, float fx, float fy, float fz) {
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy)),
            iz = static_cast<int>(std::floor(fz));
  const float tx = Smooth(fx - static_cast<float>(ix)), ty = Smooth(fy - static_cast<float>(iy)),
              tz = Smooth(fz - static_cast<float>(iz));
  auto v = [&](int a, int b, int c) { return Unit(Hash(seed, ix + a, iy + b, iz + c)); };
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(v(0, 0, 0), v(1, 0, 0), tx), x10 = lerp(v(0, 1, 0), v(1, 1, 0), tx);
  const float x01 = lerp(v(0, 0, 1), v(1, 0, 1), tx), x11 = lerp(v(0, 1, 1), v(1, 1, 1), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

float Noise3(std::uint32_t seed, int x, int y, int z, int period) {
  const float p = static_cast<float>(period);
  return Lattice3(seed, static_cast<float>(x) / p, static_cast<float>(y) / p, static_cast<float>(z) / p);
}

// Value noise in [0, 1) on a lattice flattened into lenses: period p across, p / 2 up.
float Lens(std::uint32_t seed, int x, int y, int z, float p) {
  return Lattice3(seed, static_cast<float>(x) / p, static_cast<float>(y) * 2.0f / p, static_cast<float>(z) / p);
}

// The level of that noise which about the given share of cells lies above: 1 - 0.644 share^(13/32),
// fitted to the noise's tail from 0.2 % to 50 %, by square roots alone so that every machine
// rounds it alike; above 1 for no share at all.
float Above(float share) {
  if (share <= 0.0f) return 2.0f;
  float r = std::min(share, 0.5f);
  for (int i = 0; i < 5; ++i) r = std::sqrt(r);
  const float r4 = r * r * r * r;
  return 1.0f - 0.644f * r4 * r4 * r4 * r;
}

// Four octaves from a 64-cell period down, in [0, 1).
float Hills(std::uint32_t seed, int x, int z) {
  float sum = 0.0f, weight = 0.0f, amp = 1.0f, period = 64.0f;
  for (int o = 0; o < 4; ++o) {
    sum += amp * Noise2(seed + 101u * static_cast<std::uint32_t>(o), static_cast<float>(x), static_cast<float>(z), period);
    weight += amp;
    amp *= 0.5f;
    period *= 0.5f;
  }
  return sum / weight;
}

bool ParseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// The turret section: units on a ring around the centre, a quarter to three eighths of the width
// out, at angles from the seed, in ascending id order: turrets, then stations, then drones.
template <class Height>
std::vector<TURRETINFO> Units(const Settings& st, const Height& height) {
  std::vector<TURRETINFO> list;
  const int w = st.width;
  std::int32_t id = 10000000;
  auto place = [&](const std::string& name, int type, int n, float lift) {
    for (int i = 0; i < n; ++i) {
      const std::uint32_t k = static_cast<std::uint32_t>(list.size());
      const float angle = 6.2831853f * Unit(Hash(st.seed ^ 0x7E7E7E7Eu, static_cast<int>(k), type, 1));
      const float radius = static_cast<float>(w) * (0.25f + 0.125f * Unit(Hash(st.seed ^ 0x3D3D3D3Du, static_cast<int>(k), type, 2)));
      const int x = std::clamp(static_cast<int>(static_cast<float>(w / 2) + radius * std::cos(angle)), 8, w - 9);
      const int z = std::clamp(static_cast<int>(static_cast<float>(w / 2) + radius * std::sin(angle)), 8, w - 9);
      const float y = static_cast<float>(height(x, z) + 1) + lift;
      list.push_back({name, id++, st.level, type, {static_cast<float>(x), y, static_cast<float>(z)}});
    }
  };
  place("AI_Turret_1", 0, st.turrets, 0.0f);
  place("AI_Station_1", 5, st.stations, 0.0f);
  place("NPC_S_" + std::to_string(st.family) + "_1", 1, st.drones, 16.0f);
  return list;
}

}  // namespace

std::optional<Settings> ParseSettings(std::string_view text, std::string& error) {
  Settings s;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view pair = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t eq = pair.find('=');
    double v = 0;
    if (eq == std::string_view::npos || !ParseNumber(pair.substr(eq + 1), v)) {
      error = std::string("\"").append(pair).append("\" is not key=number");
      return std::nullopt;
    }
    const std::string_view key = pair.substr(0, eq);
    auto in = [&](double lo, double hi) {
      if (v >= lo && v <= hi) return true;
      error = std::string(key) + " " + std::string(pair.substr(eq + 1)) + " lies outside " + engine::text::shortest(lo) +
              ".." + engine::text::shortest(hi);
      return false;
    };
    auto whole = [&] {
      if (v == std::floor(v)) return true;
      error = std::string(key) + " takes a whole number";
      return false;
    };
    if (key == "seed") {
      if (!in(0, 4294967295.0) || !whole()) return std::nullopt;
      s.seed = static_cast<std::uint32_t>(v);
    } else if (key == "width") {
      if (!in(ZRMapFile::kGroupWidth, ZRMapFile::kMaxWorldsize) || !whole()) return std::nullopt;
      if (!ZRMapFile::IsWidth(static_cast<int>(v))) {
        error = "width " + std::string(pair.substr(eq + 1)) + " is not a multiple of " +
                std::to_string(ZRMapFile::kGroupWidth) + ", the width of a chunk group";
        return std::nullopt;
      }
      s.width = static_cast<int>(v);
    } else if (key == "hills") {
      if (!in(0, 40)) return std::nullopt;
      s.hills = static_cast<float>(v);
    } else if (key == "ground") {
      if (!in(4, 56) || !whole()) return std::nullopt;
      s.ground = static_cast<int>(v);
    } else if (key == "plains") {
      if (!in(0, 1)) return std::nullopt;
      s.plains = static_cast<float>(v);
    } else if (key == "caves") {
      if (!in(0, 1)) return std::nullopt;
      s.caves = static_cast<float>(v);
    } else if (key == "water") {
      if (!in(0, 60) || !whole()) return std::nullopt;
      s.water = static_cast<int>(v);
    } else if (key == "pattern") {
      if (!in(1, 2) || !whole()) return std::nullopt;
      s.pattern = static_cast<int>(v);
    } else if (key == "grassline" || key == "dirtline" || key == "resline") {
      if (!in(0, ZRMapFile::HEIGHT) || !whole()) return std::nullopt;
      (key == "grassline" ? s.grassline : key == "dirtline" ? s.dirtline : s.resline) = static_cast<int>(v);
    } else if (key == "ores") {
      if (!in(0, 4)) return std::nullopt;
      s.ores = static_cast<float>(v);
    } else if (key == "turrets" || key == "drones") {
      if (!in(0, 16) || !whole()) return std::nullopt;
      (key == "turrets" ? s.turrets : s.drones) = static_cast<int>(v);
    } else if (key == "stations") {
      if (!in(0, 4) || !whole()) return std::nullopt;
      s.stations = static_cast<int>(v);
    } else if (key == "family") {
      if (!in(1, 3) || !whole()) return std::nullopt;
      s.family = static_cast<int>(v);
    } else if (key == "level") {
      if (!in(1, 60) || !whole()) return std::nullopt;
      s.level = static_cast<int>(v);
    } else {
      error = "unknown setting \"" + std::string(key) +
              "\" (seed, width, hills, ground, plains, caves, water, pattern, grassline, dirtline, resline, ores, "
              "turrets, stations, drones, family, level)";
      return std::nullopt;
    }
  }
  return s;
}

ZRMapFile Generate(const Settings& st) {
  const int w = st.width;
  const int top = ZRMapFile::HEIGHT - 1;
  ZRFaceMap face;  // a detached face: only its cells and shading are used
  face.WORLDSIZE = w;
  face.ClearBlock();
  std::vector<ZRStruct::VERTEXBLOCK>& cells = face.m_bBlockBuffer;
  const std::uint32_t seed = st.seed;
  const Pattern& pattern = kPatterns[st.pattern - 1];
  auto at = [w](int x, int z) {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(w) + static_cast<std::size_t>(z);
  };
  std::vector<int> heights(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), 0);

  for (int x = 0; x < w; ++x) {
    for (int z = 0; z < w; ++z) {
      float h = static_cast<float>(st.ground) + st.hills * (2.0f * Hills(seed, x, z) - 1.0f);
      // Plains: where the slow mask falls below the share, the ground eases to the mean.
      const float mask = Noise2(seed ^ 0x5A5A5A5Au, static_cast<float>(x), static_cast<float>(z), 96.0f);
      if (mask < st.plains) {
        const float t = std::min(1.0f, (st.plains - mask) / 0.08f);
        h += (static_cast<float>(st.ground) - h) * Smooth(t);
      }
      // Knolls: short steep rises over hills and plains alike, half the amplitude high.
      const float knoll = Noise2(seed ^ 0x7C7C7C7Cu, static_cast<float>(x), static_cast<float>(z), 12.0f);
      if (knoll > 0.7f) h += 0.5f * st.hills * Smooth((knoll - 0.7f) / 0.3f);
      heights[at(x, z)] = std::clamp(static_cast<int>(std::lround(h)), 3, top - 2);
    }
  }
  const int centre = heights[at(w / 2, w / 2)];

  for (int x = 0; x < w; ++x) {
    for (int z = 0; z < w; ++z) {
      const int height = heights[at(x, z)];
      // The steepest step to a neighbour, and the fall over three cells.
      int slope = 0, bank = 0;
      for (const auto& d : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        const int dx = d.first, dz = d.second;
        auto step = [&](int n) {
          return std::abs(height - heights[at(std::clamp(x + n * dx, 0, w - 1), std::clamp(z + n * dz, 0, w - 1))]);
        };
        slope = std::max(slope, step(1));
        bank = std::max(bank, step(3));
      }
      // The surface: sand by the water, bare stone on crests over the grass line and on steep
      // slopes, and below the dirt line worn banks where the layer under the surface shows.
      const bool shore = st.water > 0 && height <= st.water + 1;
      std::uint8_t surface = shore ? pattern.shore : pattern.surface;
      std::uint8_t under = shore ? pattern.shore : pattern.under;
      // Bare stone is rock to the top.
      const bool bare = !shore && (height > st.grassline || slope >= 2);
      if (bare) {
        surface = STONE;
        under = pattern.body;
      } else if (!shore && pattern.worn && height < st.dirtline && bank >= 2 &&
                 Noise2(seed ^ 0x6B6B6B6Bu, static_cast<float>(x), static_cast<float>(z), 16.0f) > 0.4f) {
        surface = pattern.under;
      }
      // Veins reach up to the first cell under bare stone and the second under grass or dirt,
      // within the miners' reach of the ground, and never into the sand of the shores.
      const int veins = shore ? 4 : bare ? 1 : 2;
      // The deepest band rises in waves from 20 to 28 cells under the surface.
      const int deep =
          20 + static_cast<int>(8.0f * Noise2(seed ^ 0x4E4E4E4Eu, static_cast<float>(x), static_cast<float>(z), 32.0f));
      const std::size_t column = face.Index(x, 0, z);
      for (int y = 0; y <= height; ++y) {
        const int depth = height - y;
        std::uint8_t b = pattern.body;
        if (y < 2 || depth >= deep) {
          b = pattern.deep;
        } else if (depth == 0) {
          b = surface;
        } else if (depth <= 3) {
          b = under;
        }
        if (y >= 2 && depth >= veins) {
          // Veins: lenses of the placeholders under the top layers, thickest below the resource
          // line; gems only from ten cells down.
          const bool low = y < st.resline;
          const float iron = st.ores * (low ? 0.04f : 0.004f * static_cast<float>(std::min(depth, 6)));
          const float gem = depth >= 10 ? st.ores * (low ? 0.004f : 0.0015f) : 0.0f;
          if (Lens(seed ^ 0x2D2D2D2Du, x, y, z, 4.0f) > Above(gem)) {
            b = GEM;
          } else if (Lens(seed ^ 0xC3C3C3C3u, x, y, z, 5.0f) > Above(iron)) {
            b = RESOURCE;
          }
        }
        cells[column + static_cast<std::size_t>(y)].NBlock(b);
      }
      // Caves: hollows a few cells under the surface, never through the floor rows.
      if (st.caves > 0.0f) {
        const float threshold = 1.0f - 0.3f * st.caves;
        for (int y = std::max(3, height - 14); y <= height - 3; ++y) {
          if (Noise3(seed ^ 0x1F1F1F1Fu, x, y, z, 12) > threshold) cells[column + static_cast<std::size_t>(y)].NBlock(0);
        }
      }
    }
  }

  ZRMapFile file;
  face.SaveBlockData(file);
  file.Amp = st.hills;
  file.StartPos = {static_cast<float>(w / 2), static_cast<float>(std::min(centre + 10, top)), static_cast<float>(w / 2)};
  file.Yaw = 0.0f;
  file.Turret = Units(st, [&](int x, int z) { return heights[at(x, z)]; });
  return file;
}

int RunMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<Settings> settings = ParseSettings(args[1], error);
  if (!settings) {
    err << "zrtool map: " << error << "\n";
    return 2;
  }
  std::optional<engine::Bytes> bytes = Generate(*settings).Save(error);
  if (!bytes) {
    err << "zrtool map: " << error << "\n";
    return 1;
  }
  const std::filesystem::path target(args[0]);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (ec || !engine::platform::files::writeAll(target, *bytes, {.atomic = true})) {
    err << "zrtool map: cannot write \"" << args[0] << "\"\n";
    return 1;
  }
  out << "zrtool map: " << settings->width << " x " << settings->width << " x " << ZRMapFile::HEIGHT << ", seed "
      << settings->seed << ", " << bytes->size() << " bytes -> " << args[0] << "\n";
  return 0;
}

}  // namespace ZRMapTool
