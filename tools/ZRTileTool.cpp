/*
 * Turns a JSON description into 32 x 32 tile images and writes each as a PNG. RunTiles reads the
 * text and hands it to Paint, which parses all tiles into Tile and Layer values before it paints
 * one. The table in Patterns joins both halves: ParseLayer checks a layer against its parameter
 * list, and the painter stored beside that list reads the checked values by the same keys.
 * Painters change one shared Canvas in turn, so layer order matters. All randomness comes from
 * hashes of a seed and a position, so the same text gives the same pixels.
 */
#include "tools/ZRTileTool.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/platform/files.hpp"
#include "tools/ZRToolFiles.hpp"

namespace ZRTileTool {

namespace {

using engine::Json;

// The bounds in Patterns and the "does not divide 32" message are written for a size of 32 and
// have to change together with it.
constexpr int N = kTileSize;
constexpr std::size_t kMaxSourceBytes = 1u << 20;

struct Rgb {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

// Clamping t keeps the result between a and b. With channels 0.2 and 0.6, t = 0.5 gives 0.4, and t
// = 3 gives 0.6.
Rgb Lerp(const Rgb& a, const Rgb& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// The result is not clamped, so a brightened channel may exceed 1 and later layers work on that
// value; ToImage clamps once at the end.
Rgb Scale(const Rgb& a, float f) { return {a.r * f, a.g * f, a.b * f}; }

// Row-major from the top left corner.
using Canvas = std::array<Rgb, N * N>;
// Wraps any coordinate onto the tile. In C++ the remainder of a negative number is not positive,
// hence the added N: x = -1 gives (-1 + 32) % 32 = 31.
Rgb& At(Canvas& c, int x, int y) { return c[static_cast<std::size_t>(((y % N + N) % N) * N + (x % N + N) % N)]; }

// Random numbers as pure functions of a seed and a place.
std::uint32_t Mix(std::uint32_t x) {
  // Xor-shifts and multiplications by odd numbers can each be undone, so different inputs never
  // give the same output. Zero stays zero.
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
// b is mixed before a joins it, so swapping the two coordinates gives a different input. Negative
// coordinates are fine, since their conversion to unsigned wraps; PaintPlanks uses -1 and -2.
std::uint32_t Hash(std::uint32_t seed, int a, int b) {
  return Mix(seed ^
             Mix(static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ Mix(static_cast<std::uint32_t>(b) + 0x632BE5ABu)));
}
// Keeps the top 24 bits, which a float holds exactly, so the result lies in 0 up to but not
// including 1. Callers rely on that: Unit(...) * N truncated to int stays a valid column.
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

// FNV-1a over the bytes of the name. The cast makes bytes above 127 hash alike whether char is
// signed or not. Any change here alters the random pattern of every tile.
std::uint32_t NameSeed(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// A sequence for painters that need several numbers per item. The state advances by a fixed odd
// step and Mix scrambles it, so the order and number of Next calls decide what each caller gets.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed) {}
  float Next() { return Unit(Mix(state_ += 0x9E3779B9u)); }

 private:
  std::uint32_t state_;
};

// Smooth value noise on a cells x cells lattice that wraps with the tile, 0..1.
float ValueNoise(std::uint32_t seed, int cells, float x, float y) {
  // Pixel position to lattice position: with 4 cells, x = 10 gives 1.25, that is cell 1 and a
  // fraction of 0.25.
  const float fx = x * static_cast<float>(cells) / N;
  const float fy = y * static_cast<float>(cells) / N;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  // Smoothstep has no slope at 0 and 1, so cells meet without a visible crease. The fraction 0.25
  // becomes 0.15625.
  auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float tx = s(fx - static_cast<float>(x0));
  const float ty = s(fy - static_cast<float>(y0));
  // Lattice indices wrap at cells, which makes the noise repeat with the tile: with 4 cells, the
  // right-hand neighbour of cell 3 is cell 0.
  auto v = [&](int ix, int iy) { return Unit(Hash(seed, (ix % cells + cells) % cells, (iy % cells + cells) % cells)); };
  const float top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
  const float bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Octaves of the noise at pixel centres, each twice as fine (at most one cell a pixel) and half as strong.
float Fbm(std::uint32_t seed, int cells, int octaves, int x, int y) {
  // Dividing by the summed weights keeps the result within 0..1: three octaves weigh 1 + 0.5 +
  // 0.25 = 1.75. At least one octave is needed, or this would divide zero by zero; the parameter
  // table sets that minimum.
  float sum = 0.0f, weight = 0.0f, amp = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed so that its lattice does not echo the coarser one. Starting
    // from 4 cells, the octaves use 4, 8, 16 and 32.
    sum += amp * ValueNoise(seed + static_cast<std::uint32_t>(o) * 0x68E31DA4u, std::min(cells << o, N),
                            static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    weight += amp;
    amp *= 0.5f;
  }
  return sum / weight;
}

// ---- layer parameters ----

enum class Kind { Number, Integer, Divisor, Color, Axis };

struct Param {
  const char* key;
  Kind kind;
  double lo, hi, def;  // numbers; a colour with def 1 is optional, 0 required
};

struct Values {
  std::map<std::string, double> number;
  std::map<std::string, Rgb> color;

  float F(const std::string& k) const { return static_cast<float>(number.at(k)); }
  // The cast truncates, so this suits parameters of a kind that ParseLayer has checked to be
  // whole.
  int I(const std::string& k) const { return static_cast<int>(number.at(k)); }
  // Null means an optional colour was left out. Painters dereference the result directly only for
  // colours their table entry requires. The pointer refers into this object's map.
  const Rgb* C(const std::string& k) const {
    auto it = color.find(k);
    return it == color.end() ? nullptr : &it->second;
  }
};

using PaintFn = void (*)(Canvas&, const Values&, std::uint32_t);

// Ties a pattern's name and accepted parameters to its painter. A key the painter reads must
// appear in params, spelled the same.
struct Pattern {
  const char* name;
  std::vector<Param> params;
  PaintFn paint;
};

Param Col(const char* key, bool optional = false) { return {key, Kind::Color, 0, 0, optional ? 1.0 : 0.0}; }
Param Amount(double def = 1.0) { return {"amount", Kind::Number, 0, 1, def}; }

// The noise 0..1 is stretched to -1..1, so the factor stays within 1 - amount to 1 + amount. With
// amount 0.1 and noise 0.75, it is 1.05.
void PaintNoise(Canvas& c, const Values& v, std::uint32_t seed) {
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      At(c, x, y) =
          Scale(At(c, x, y), 1.0f + v.F("amount") * (2.0f * Fbm(seed, v.I("cells"), v.I("octaves"), x, y) - 1.0f));
}

void PaintBlotches(Canvas& c, const Values& v, std::uint32_t seed) {
  const float lo = v.F("threshold");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float n = Fbm(seed, v.I("cells"), v.I("octaves"), x, y);
      // With threshold 0.5, noise of 0.575 gives t = 0.5, which the smoothstep below leaves at
      // 0.5: half of amount.
      const float t = std::clamp((n - lo) / 0.15f, 0.0f, 1.0f);
      At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), t * t * (3.0f - 2.0f * t) * v.F("amount"));
    }
}

void PaintSpeckle(Canvas& c, const Values& v, std::uint32_t seed) {
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Because Unit is below 1, density 0 paints no pixel and density 1 paints them all.
      if (Unit(Hash(seed, x, y)) >= v.F("density")) continue;
      // The strength, 0.6 to 1 times amount, needs a hash of its own. Reusing the one above would
      // tie it to the density test, where only low values pass.
      const float t = v.F("amount") * (0.6f + 0.4f * Unit(Hash(seed ^ 0x5bd1e995u, x, y)));
      At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), t);
    }
}

void PaintFlecks(Canvas& c, const Values& v, std::uint32_t seed) {
  // Each fleck takes exactly three numbers in a fixed order, so raising count adds flecks without
  // moving the earlier ones.
  Rng rng(seed);
  for (int i = 0; i < v.I("count"); ++i) {
    const float cx = rng.Next() * N;
    const float cy = rng.Next() * N;
    const float r = v.F("radius") * (0.75f + 0.5f * rng.Next());
    // The largest radius, 8 * 1.25 = 10, gives a reach of 11 and a box 23 pixels wide. As that is
    // less than the tile, wrapping never brings the loop to the same pixel twice, which would
    // blend it twice.
    const int reach = static_cast<int>(std::ceil(r)) + 1;
    const int px = static_cast<int>(std::floor(cx));
    const int py = static_cast<int>(std::floor(cy));
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const float ox = static_cast<float>(px + dx) + 0.5f - cx;
        const float oy = static_cast<float>(py + dy) + 0.5f - cy;
        // A hash per pixel makes the rim ragged, between 0.8 and 1.2 times r. The minimum of 0.71
        // is just over half a pixel's diagonal, so the pixel holding the centre is painted even
        // for the smallest fleck.
        const float edge =
            std::max(r * (0.8f + 0.4f * Unit(Hash(seed + static_cast<std::uint32_t>(i), px + dx, py + dy))), 0.71f);
        if (std::sqrt(ox * ox + oy * oy) > edge) continue;
        // ox + oy is negative toward the top left, which brightens that side. With r = 2 and ox =
        // oy = -1 the shade is 1 + 0.35 * 2 / 4 = 1.175.
        const float shade = std::clamp(1.0f - 0.35f * (ox + oy) / (2.0f * r), 0.6f, 1.4f);
        At(c, px + dx, py + dy) = Lerp(At(c, px + dx, py + dy), Scale(*v.C("color"), shade), v.F("amount"));
      }
    // Flecks with a radius under one pixel get no highlight. The position may fall left of or
    // above the tile, and At wraps it.
    if (const Rgb* h = v.C("highlight"); h != nullptr && r >= 1.0f) {
      const int hx = static_cast<int>(std::floor(cx - r * 0.35f));
      const int hy = static_cast<int>(std::floor(cy - r * 0.35f));
      At(c, hx, hy) = Lerp(At(c, hx, hy), *h, v.F("amount"));
    }
  }
}

void PaintStripes(Canvas& c, const Values& v, std::uint32_t seed) {
  const int axis = v.I("axis");
  const float period = v.F("period");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // u across the lines, w along them.
      const int u = axis == 0 ? y : axis == 1 ? x : (x + y) % N;
      const int w = axis == 0 ? x : y;
      const float shift =
          v.F("wobble") *
          (2.0f * ValueNoise(seed, 4, static_cast<float>(w) + 0.5f, static_cast<float>(u) + 0.5f) - 1.0f);
      // The added 256 is a multiple of every allowed period, so it moves no line but keeps the
      // argument of fmod positive. For u = 0, shift -1 and period 4 the result is 3; without it
      // fmod would give -1, which is below any width and would paint the pixel.
      const float p = std::fmod(static_cast<float>(u) + shift + 8.0f * N, period);
      if (p < v.F("width")) At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), v.F("amount"));
    }
}

void PaintVeins(Canvas& c, const Values& v, std::uint32_t seed) {
  const float width = v.F("width");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float d = std::fabs(Fbm(seed, v.I("cells"), v.I("octaves"), x, y) - 0.5f);
      // Strength falls from amount at the centre line to nothing at the rim: width 0.05 and noise
      // 0.52 give 1 - 0.02 / 0.05 = 0.6. The table's minimum width of 0.001 keeps the division
      // valid.
      if (d < width) At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), v.F("amount") * (1.0f - d / width));
    }
}

// Height is at most 16 and divides 32, so the number of courses is even and the alternating shift
// carries on into the tile below.
void PaintBricks(Canvas& c, const Values& v, std::uint32_t seed) {
  const int h = v.I("height");
  const int l = v.I("length");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const int course = y / h;
      // Wrapping the shifted column keeps a brick that crosses the edge whole. With length 16, an
      // odd course has columns 24..31 at bx 0..7 and columns 0..7 at bx 8..15, all brick 0 with
      // one brightness.
      const int bx = (x + (course % 2) * (l / 2)) % N;
      if (y % h == h - 1 || bx % l == l - 1) {
        At(c, x, y) = *v.C("mortar");
        continue;
      }
      At(c, x, y) = Scale(At(c, x, y), 1.0f + v.F("vary") * (2.0f * Unit(Hash(seed, course, bx / l)) - 1.0f));
    }
}

void PaintPlanks(Canvas& c, const Values& v, std::uint32_t seed) {
  const int h = v.I("height");
  for (int y = 0; y < N; ++y) {
    const int board = y / h;
    // The arguments -1 and -2 draw per-board numbers that cannot coincide with the per-row draw
    // below, whose argument is y and never negative.
    const int joint = static_cast<int>(Unit(Hash(seed, board, -1)) * N);
    const float boardShade = 1.0f + v.F("vary") * (2.0f * Unit(Hash(seed, board, -2)) - 1.0f);
    // One value per pixel row gives the streaks along the board; wave then varies their strength
    // between 0.6 and 1 along x.
    const float row = 2.0f * Unit(Hash(seed, board, y)) - 1.0f;
    for (int x = 0; x < N; ++x) {
      if (y % h == h - 1 || x == joint) {
        At(c, x, y) = *v.C("seam");
        continue;
      }
      const float wave =
          0.6f + 0.4f * ValueNoise(seed ^ 0xA511E9B3u, 4, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      At(c, x, y) = Scale(At(c, x, y), boardShade * (1.0f + v.F("grain") * row * wave));
    }
  }
}

// Adding N keeps the dividend positive, since offset is at most 31, and changes no remainder
// because spacing divides N. Spacing 16 with offset 4 puts seams at 4 and 20.
void PaintPanels(Canvas& c, const Values& v, std::uint32_t) {
  const int s = v.I("spacing");
  const int o = v.I("offset");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if ((x - o + N) % s == 0 || (y - o + N) % s == 0) At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), v.F("amount"));
}

// Size stops at 16 so that an even number of squares fits across the tile; an odd number would put
// equal squares side by side where tiles meet.
void PaintChecker(Canvas& c, const Values& v, std::uint32_t) {
  const int s = v.I("size");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if ((x / s + y / s) % 2 == 1) At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), v.F("amount"));
}

void PaintBevel(Canvas& c, const Values& v, std::uint32_t) {
  const int w = v.I("width");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Distances to the nearer of the top and left edges, and of the bottom and right ones. Each
      // pixel takes the nearer rim, and ties, such as the top right corner, go to the light one.
      // With width 2 the outer pixel gets all of amount, the next one half.
      const int light = std::min(x, y);
      const int dark = std::min(N - 1 - x, N - 1 - y);
      if (light < w && light <= dark) {
        At(c, x, y) =
            Lerp(At(c, x, y), {1, 1, 1}, v.F("amount") * static_cast<float>(w - light) / static_cast<float>(w));
      } else if (dark < w) {
        At(c, x, y) =
            Lerp(At(c, x, y), {0, 0, 0}, v.F("amount") * static_cast<float>(w - dark) / static_cast<float>(w));
      }
    }
}

void PaintDisc(Canvas& c, const Values& v, std::uint32_t) {
  const float r = v.F("radius");
  const float ring = v.F("ring");
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Distances run from pixel centres, so the default centre 16 lies between columns 15 and 16
      // and the disc is symmetric. With radius 8 and ring 2, distances from 6 to 8 are painted.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - v.F("x"), static_cast<float>(y) + 0.5f - v.F("y"));
      if (d <= r && (ring <= 0.0f || d >= r - ring)) At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), v.F("amount"));
    }
}

void PaintRect(Canvas& c, const Values& v, std::uint32_t) {
  const int x0 = v.I("x"), y0 = v.I("y"), w = v.I("w"), h = v.I("h"), ring = v.I("ring");
  // The end is cut at the tile's edge instead of wrapping: x = 24 with w = 16 paints columns 24 to
  // 31.
  for (int y = y0; y < std::min(y0 + h, N); ++y)
    for (int x = x0; x < std::min(x0 + w, N); ++x) {
      const bool inside = x >= x0 + ring && x < x0 + w - ring && y >= y0 + ring && y < y0 + h - ring;
      // Ring 0 needs its own test, because every pixel of the rectangle then counts as inside and
      // none would be painted.
      if (ring == 0 || !inside) At(c, x, y) = Lerp(At(c, x, y), *v.C("color"), v.F("amount"));
    }
}

// Built on the first call and kept until the program ends, so the Pattern pointers held by layers
// stay valid. Defaults pass through the same range check as given numbers and must satisfy it.
const std::vector<Pattern>& Patterns() {
  const Param cells{"cells", Kind::Divisor, 1, 32, 4};
  const Param octaves{"octaves", Kind::Integer, 1, 4, 1};
  static const std::vector<Pattern> patterns = {
      {"noise", {Amount(0.1), cells, octaves}, PaintNoise},
      {"blotches", {Col("color"), cells, octaves, {"threshold", Kind::Number, 0, 1, 0.5}, Amount()}, PaintBlotches},
      {"speckle", {Col("color"), {"density", Kind::Number, 0, 1, 0.1}, Amount()}, PaintSpeckle},
      {"flecks",
       {Col("color"),
        Col("highlight", true),
        {"count", Kind::Integer, 0, 64, 6},
        {"radius", Kind::Number, 0.5, 8, 1.5},
        Amount()},
       PaintFlecks},
      {"stripes",
       {Col("color"),
        {"axis", Kind::Axis, 0, 2, 0},
        {"period", Kind::Divisor, 1, 32, 4},
        {"width", Kind::Number, 0, 32, 1},
        {"wobble", Kind::Number, 0, 4, 0},
        Amount()},
       PaintStripes},
      {"veins", {Col("color"), cells, octaves, {"width", Kind::Number, 0.001, 0.5, 0.05}, Amount()}, PaintVeins},
      {"bricks",
       {Col("mortar"),
        {"height", Kind::Divisor, 2, 16, 8},
        {"length", Kind::Divisor, 2, 32, 16},
        {"vary", Kind::Number, 0, 1, 0.1}},
       PaintBricks},
      {"planks",
       {Col("seam"),
        {"height", Kind::Divisor, 2, 32, 8},
        {"vary", Kind::Number, 0, 1, 0.1},
        {"grain", Kind::Number, 0, 1, 0.08}},
       PaintPlanks},
      {"panels",
       {Col("color"), {"spacing", Kind::Divisor, 1, 32, 16}, {"offset", Kind::Integer, 0, 31, 0}, Amount()},
       PaintPanels},
      {"checker", {Col("color"), {"size", Kind::Divisor, 1, 16, 8}, Amount()}, PaintChecker},
      {"bevel", {{"width", Kind::Integer, 1, 8, 1}, Amount(0.15)}, PaintBevel},
      {"disc",
       {Col("color"),
        {"x", Kind::Number, 0, 32, 16},
        {"y", Kind::Number, 0, 32, 16},
        {"radius", Kind::Number, 0, 32, 8},
        {"ring", Kind::Number, 0, 32, 0},
        Amount()},
       PaintDisc},
      {"rect",
       {Col("color"),
        {"x", Kind::Integer, 0, 31, 8},
        {"y", Kind::Integer, 0, 31, 8},
        {"w", Kind::Integer, 1, 32, 16},
        {"h", Kind::Integer, 1, 32, 16},
        {"ring", Kind::Integer, 0, 16, 0},
        Amount()},
       PaintRect},
  };
  return patterns;
}

// Accepts exactly "#" and six hex digits in either case. "#ff8000" gives 255, 128 and 0, stored as
// 1, about 0.502 and 0.
std::optional<Rgb> ParseColor(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string s = v.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      const char ch = s[static_cast<std::size_t>(1 + 2 * i + k)];
      int digit = -1;
      if (ch >= '0' && ch <= '9') digit = ch - '0';
      if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channel[i] = value;
  }
  return Rgb{channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f};
}

// The pattern points into the table of Patterns and is not owned.
struct Layer {
  const Pattern* pattern = nullptr;
  Values values;
};

struct Tile {
  // Paint takes an empty name to mean that the tile starts from color.
  std::string base;
  Rgb color;
  std::vector<Layer> layers;
};

// Stops at the first problem and puts where in front of the message. Unknown members are rejected
// before any value is read, so a misspelled key is reported by name instead of silently leaving a
// default in force.
std::optional<Layer> ParseLayer(const Json& j, const std::string& where, std::string& error) {
  // contains has to come before the lookup: on a const Json, operator[] requires the key to exist.
  if (!j.is_object() || !j.contains("pattern") || !j["pattern"].is_string()) {
    error = where + ": a layer is an object with a \"pattern\" name";
    return std::nullopt;
  }
  const std::string name = j["pattern"].get<std::string>();
  Layer layer;
  for (const Pattern& p : Patterns())
    if (name == p.name) layer.pattern = &p;
  if (layer.pattern == nullptr) {
    error = where + ": unknown pattern \"" + name + "\"";
    return std::nullopt;
  }
  for (const auto& [k, v] : j.items()) {
    if (k == "pattern" || k == "note") continue;
    const std::string& key = k;
    const bool known = std::any_of(layer.pattern->params.begin(), layer.pattern->params.end(),
                                   [&](const Param& p) { return key == p.key; });
    if (!known) {
      error = where + ": unknown member \"" + k + "\" of " + name;
      return std::nullopt;
    }
  }
  for (const Param& p : layer.pattern->params) {
    const std::string at = where + " " + name + " \"" + p.key + "\"";
    const bool given = j.contains(p.key);
    if (p.kind == Kind::Color) {
      if (!given) {
        if (p.def == 0.0) {
          error = at + " is missing";
          return std::nullopt;
        }
        // No entry is stored, and that is how Values::C comes to return null.
        continue;
      }
      const std::optional<Rgb> c = ParseColor(j[p.key]);
      if (!c) {
        error = at + " is not a colour \"#rrggbb\"";
        return std::nullopt;
      }
      layer.values.color[p.key] = *c;
      continue;
    }
    if (p.kind == Kind::Axis) {
      double axis = p.def;
      if (given) {
        const Json& a = j[p.key];
        // A value that is not a string becomes an empty one, matches no axis name and so ends in
        // the same error.
        const std::string s = a.is_string() ? a.get<std::string>() : std::string();
        axis = s == "x" ? 0 : s == "y" ? 1 : s == "diagonal" ? 2 : -1;
        if (axis < 0) {
          error = at + " is not \"x\", \"y\" or \"diagonal\"";
          return std::nullopt;
        }
      }
      layer.values.number[p.key] = axis;
      continue;
    }
    double value = p.def;
    if (given) {
      const Json& n = j[p.key];
      if (!n.is_number() || !std::isfinite(n.get<double>())) {
        error = at + " is not a number";
        return std::nullopt;
      }
      value = n.get<double>();
    }
    const bool whole = value == std::floor(value);
    // The test for at least 1 comes first so that the remainder is never taken by zero. 8 passes;
    // 6 leaves a remainder of 2 and is refused.
    const bool divides = whole && value >= 1 && N % static_cast<int>(value) == 0;
    if (value < p.lo || value > p.hi || (p.kind != Kind::Number && !whole) || (p.kind == Kind::Divisor && !divides)) {
      error = at + " is outside " + std::to_string(static_cast<int>(p.lo)) + ".." +
              std::to_string(static_cast<int>(p.hi)) +
              (p.kind == Kind::Divisor   ? " or does not divide 32"
               : p.kind == Kind::Integer ? " or not whole"
                                         : "");
      return std::nullopt;
    }
    layer.values.number[p.key] = value;
  }
  return layer;
}

// Checks one tile by itself. Whether its base exists is left to Paint, because the base may be
// described later in the text.
std::optional<Tile> ParseTile(const std::string& name, const Json& j, std::string& error) {
  const std::string where = "tile \"" + name + "\"";
  // RunTiles builds the output file name from this name.
  if (!engine::platform::files::isPlainName(name)) {
    error = where + ": the name is no plain file name";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = where + ": not an object";
    return std::nullopt;
  }
  for (const auto& [k, v] : j.items()) {
    if (k != "note" && k != "base" && k != "color" && k != "layers") {
      error = where + ": unknown member \"" + k + "\"";
      return std::nullopt;
    }
  }
  Tile tile;
  // Equal answers mean that both are present or neither is, and both cases are refused.
  if (j.contains("base") == j.contains("color")) {
    error = where + ": needs either a \"base\" or a \"color\"";
    return std::nullopt;
  }
  if (j.contains("base")) {
    if (!j["base"].is_string()) {
      error = where + ": \"base\" is not a tile name";
      return std::nullopt;
    }
    tile.base = j["base"].get<std::string>();
  } else {
    const std::optional<Rgb> c = ParseColor(j["color"]);
    if (!c) {
      error = where + ": \"color\" is not a colour \"#rrggbb\"";
      return std::nullopt;
    }
    tile.color = *c;
  }
  if (j.contains("layers")) {
    if (!j["layers"].is_array()) {
      error = where + ": \"layers\" is not an array";
      return std::nullopt;
    }
    for (const Json& l : j["layers"]) {
      // Layers are counted from 1 in messages, using the number already accepted.
      std::optional<Layer> layer = ParseLayer(l, where + " layer " + std::to_string(tile.layers.size() + 1), error);
      if (!layer) return std::nullopt;
      tile.layers.push_back(std::move(*layer));
    }
  }
  return tile;
}

// The canvas has its top row first and the image its bottom row first, so row 0 of the canvas
// lands in row 31.
engine::Image ToImage(const Canvas& c) {
  engine::Image image;
  image.width = N;
  image.height = N;
  image.pixels.resize(static_cast<std::size_t>(N * N));
  // Channels pushed out of range by the layers are cut here, then rounded: 0.5 becomes 127.5 and
  // then 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const Rgb& p = c[static_cast<std::size_t>(y * N + x)];
      image.pixels[static_cast<std::size_t>((N - 1 - y) * N + x)] =
          engine::Color32(byte(p.r), byte(p.g), byte(p.b), 255);
    }
  return image;
}

}  // namespace

std::optional<std::map<std::string, engine::Image>> Paint(std::string_view text, std::string& error) {
  error.clear();
  std::string why;
  const std::optional<Json> parsed = engine::json::parse(text, why);
  if (!parsed) {
    error = "not JSON: " + why;
    return std::nullopt;
  }
  const Json& root = *parsed;
  if (!root.is_object() || !root.contains("tiles") || !root["tiles"].is_object()) {
    error = "the description is not an object with a \"tiles\" object";
    return std::nullopt;
  }
  for (const auto& [k, v] : root.items()) {
    if (k != "note" && k != "tiles") {
      error = "unknown member \"" + k + "\"";
      return std::nullopt;
    }
  }
  std::map<std::string, Tile> tiles;
  for (const auto& [name, j] : root["tiles"].items()) {
    std::optional<Tile> tile = ParseTile(name, j, error);
    if (!tile) return std::nullopt;
    tiles.emplace(name, std::move(*tile));
  }

  // Finished canvases are kept, so a base shared by several tiles is painted once. open holds the
  // tiles whose base is still being painted.
  std::map<std::string, Canvas> painted;
  std::set<std::string> open;
  // A tile's canvas, its base painted first; false with the reason on a missing or looping base.
  std::function<bool(const std::string&)> paint = [&](const std::string& name) {
    if (painted.contains(name)) return true;
    const Tile& tile = tiles.at(name);
    Canvas canvas;
    if (!tile.base.empty()) {
      if (!tiles.contains(tile.base)) {
        error = "tile \"" + name + "\": no tile \"" + tile.base + "\" to base it on";
        return false;
      }
      // If a is based on b and b on a, painting a opens a, then b, then reaches a again, where the
      // insert fails. A tile based on itself is caught the same way.
      if (!open.insert(name).second) {
        error = "tile \"" + name + "\": its bases loop";
        return false;
      }
      if (!paint(tile.base)) return false;
      open.erase(name);
      // Works on a copy, so the layers of this tile leave the base's canvas as it is for others.
      canvas = painted.at(tile.base);
    } else {
      canvas.fill(tile.color);
    }
    const std::uint32_t seed = NameSeed(name);
    // The seed depends on the layer's index, so inserting or removing a layer changes the random
    // choices of those after it.
    for (std::size_t i = 0; i < tile.layers.size(); ++i) {
      tile.layers[i].pattern->paint(canvas, tile.layers[i].values,
                                    Mix(seed + static_cast<std::uint32_t>(i) * 0x9E3779B9u));
    }
    painted.emplace(name, canvas);
    return true;
  };
  std::map<std::string, engine::Image> images;
  for (const auto& [name, tile] : tiles) {
    if (!paint(name)) return std::nullopt;
    images.emplace(name, ToImage(painted.at(name)));
  }
  return images;
}

// Reads args[0] and args[1] without checking the count, so the caller must pass both. Returns 0 on
// success and 1 on failure.
int RunTiles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> text = engine::platform::files::readText(args[0], kMaxSourceBytes);
  if (!text) {
    err << "zrtool tiles: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::string error;
  // All tiles are painted before the first is written, so an error in the description leaves the
  // output folder untouched.
  const std::optional<std::map<std::string, engine::Image>> tiles = Paint(*text, error);
  if (!tiles) {
    err << "zrtool tiles: " << args[0] << ": " << error << "\n";
    return 1;
  }
  const std::filesystem::path folder(args[1]);
  for (const auto& [name, image] : *tiles) {
    // A failed write ends the run, and the tiles written before it stay in the folder.
    if (!ZRTool::WriteFileAtomically(folder / (name + ".png"), engine::image::encodePng(image), error)) {
      err << "zrtool tiles: " << error << "\n";
      return 1;
    }
  }
  out << "zrtool tiles: " << tiles->size() << " tiles -> " << args[1] << "\n";
  return 0;
}

}  // namespace ZRTileTool
