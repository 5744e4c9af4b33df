/*
 * Turns a JSON description into a square picture and writes it as a PNG. RunMask calls
 * ReadDescription, which reads and parses the file and hands the document to Rasterise; there a
 * Reader turns each list entry into a Shape, and Paint then lays the shapes down one after
 * another. Paint asks Bounds which cells to visit and Depth how far inside the shape each one
 * lies. Reading ends before the picture is allocated, so a bad entry late in the list stops the
 * run with nothing painted. Failures travel as false or an empty optional, with the reason in the
 * caller's error string.
 */
#include "tools/kit/ZRMaskTool.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/files.hpp"
#include "tools/ZRToolFiles.hpp"
#include "tools/mapedit/MapGenerator.hpp"

namespace ZRMaskTool {

namespace {

// Bounds of a description: its file, its shapes and points, how far a point may lie off the
// picture, and the painting work (cells visited times the edges each one is measured against).
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxShapes = 1024;
constexpr std::size_t kMaxPoints = 1024;
// With this limit a coordinate plus a radius or half a width stays within 131072, so the casts to
// int in Bounds cannot overflow.
constexpr double kMaxCoordinate = 65536.0;
// One fill of a 1024-wide picture costs 1048576, so 381 of them fit and the 382nd is refused.
constexpr double kMaxWork = 400.0e6;

// A name's index here is also the index of its colour in MapGenerator's m_kPalette, so both must
// keep the same order.
constexpr std::array<const char*, 8> kPaletteNames{"Grass",     "Sand", "Stone", "Dirt",
                                                   "TreeGrass", "Bora", "Red",   "Blue"};

struct Point {
  double x = 0, z = 0;
};

// One shape read from the description; depth is the signed distance to its edge, positive inside.
struct Shape {
  // Depth treats a kind it does not test by name as a polygon, so a new kind needs its own branch
  // there.
  std::string kind;
  std::optional<engine::Color32> color;
  std::optional<double> height;
  double soft = 0;
  std::vector<Point> points;  // rect: from, to; disc and ellipse: the centre; polygon, line: the points
  double rx = 0, rz = 0;      // disc: rx = radius; ellipse: the radii
  // Stays 0 for the other kinds, which lets Bounds widen their boxes by half of it without effect.
  double width = 0;           // line
};

// Checks and converts JSON values, and puts the reason for a refusal into the string given at
// construction. That string is held by reference and must outlive the Reader. The where argument
// is the path of the value, such as shapes[2].points[0][1], and heads the message.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  // The result is always false, so a caller can record the reason and refuse in one return
  // statement.
  bool Fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

  // Both ends of the range are allowed, and out is written only on success.
  bool Number(const engine::Json& v, const std::string& where, double lo, double hi, double& out) {
    if (!v.is_number()) return Fail(where, "is not a number");
    const double d = v.get<double>();
    // NaN is neither below lo nor above hi, so the comparisons alone would let it through.
    if (!std::isfinite(d) || d < lo || d > hi) {
      return Fail(where, "lies outside " + Text(lo) + ".." + Text(hi));
    }
    out = d;
    return true;
  }

  bool ReadPoint(const engine::Json& v, const std::string& where, Point& p) {
    if (!v.is_array() || v.size() != 2) return Fail(where, "is not a point [x, z]");
    return Number(v[0], where + "[0]", -kMaxCoordinate, kMaxCoordinate, p.x) &&
           Number(v[1], where + "[1]", -kMaxCoordinate, kMaxCoordinate, p.z);
  }

  bool Color(const engine::Json& v, const std::string& where, engine::Color32& out) {
    if (v.is_string()) {
      const std::string& name = v.get_ref<const std::string&>();
      const MapGenerator generator;
      for (std::size_t i = 0; i < kPaletteNames.size(); ++i) {
        if (name != kPaletteNames[i]) continue;
        const engine::Color& c = generator.m_kPalette[i];
        out = engine::Color32(Byte(c.r), Byte(c.g), Byte(c.b), 255);
        return true;
      }
      return Fail(where, "names no palette colour (Grass, Sand, Stone, Dirt, TreeGrass, Bora, Red, Blue)");
    }
    if (!v.is_array() || v.size() != 3) return Fail(where, "is neither a palette name nor [r, g, b]");
    std::array<double, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
      if (!Number(v[i], where + "[" + std::to_string(i) + "]", 0, 255, rgb[i])) return false;
      // The casts below would cut a fraction off, so 12.5 is refused instead of being painted as
      // 12.
      if (rgb[i] != std::floor(rgb[i])) return Fail(where, "takes whole numbers 0..255");
    }
    out = engine::Color32(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                          static_cast<std::uint8_t>(rgb[2]), 255);
    return true;
  }

  // Rounds to the nearest step: 0.5 gives 127.5 and so 128. The clamp comes first because a larger
  // number would wrap when cast to eight bits.
  static std::uint8_t Byte(float f) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
  }

  // Shortens the six decimals of to_string for messages: 65536.000000 loses its zeros, then the
  // bare point, and reads 65536.
  static std::string Text(double d) {
    std::string s = std::to_string(d);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  // Goes from the kind to the member names, the common members and last the geometry. On false, s
  // may be partly filled and must be dropped.
  bool ReadShape(const engine::Json& v, const std::string& where, Shape& s) {
    if (!v.is_object()) return Fail(where, "is not an object");
    const auto kind = v.find("shape");
    if (kind == v.end() || !kind->is_string()) return Fail(where, "has no \"shape\" name");
    s.kind = kind->get<std::string>();
    // The members each kind takes beside the common ones.
    std::vector<std::string_view> own;
    if (s.kind == "fill") {
    } else if (s.kind == "rect") {
      own = {"from", "to"};
    } else if (s.kind == "disc") {
      own = {"center", "radius"};
    } else if (s.kind == "ellipse") {
      own = {"center", "radii"};
    } else if (s.kind == "polygon") {
      own = {"points"};
    } else if (s.kind == "line") {
      own = {"points", "width"};
    } else {
      return Fail(where, "shape \"" + s.kind + "\" is none of fill, rect, disc, ellipse, polygon, line");
    }
    // An unlisted member is an error, so "colour" written for "color" stops the run instead of
    // being ignored. A "note" is accepted and not read.
    for (const auto& [key, value] : v.items()) {
      const bool common = key == "shape" || key == "color" || key == "height" || key == "soft" || key == "note";
      if (!common && std::find(own.begin(), own.end(), key) == own.end()) {
        return Fail(where, "a " + s.kind + " has no member \"" + key + "\"");
      }
    }
    // Reading a missing key through operator[] of a const JSON value is undefined, so this check
    // must come before the geometry is read below.
    for (std::string_view key : own) {
      if (!v.contains(key)) return Fail(where, "a " + s.kind + " needs \"" + std::string(key) + "\"");
    }
    if (v.contains("color")) {
      engine::Color32 c;
      if (!Color(v["color"], where + ".color", c)) return false;
      s.color = c;
    }
    if (v.contains("height")) {
      double h = 0;
      if (!Number(v["height"], where + ".height", 0, 1, h)) return false;
      s.height = h;
    }
    if (!s.color && !s.height) return Fail(where, "sets neither \"color\" nor \"height\"");
    if (v.contains("soft") && !Number(v["soft"], where + ".soft", 0, kMaxSize, s.soft)) return false;
    if (s.kind == "rect") {
      Point a, b;
      if (!ReadPoint(v["from"], where + ".from", a) || !ReadPoint(v["to"], where + ".to", b)) return false;
      // Any two opposite corners will do: from [60, 40] to [10, 10] is stored as (10, 10), (60,
      // 40). Depth relies on the low corner coming first.
      s.points = {{std::min(a.x, b.x), std::min(a.z, b.z)}, {std::max(a.x, b.x), std::max(a.z, b.z)}};
    } else if (s.kind == "disc" || s.kind == "ellipse") {
      Point c;
      if (!ReadPoint(v["center"], where + ".center", c)) return false;
      s.points = {c};
      if (s.kind == "disc") {
        if (!Number(v["radius"], where + ".radius", 0, kMaxCoordinate, s.rx)) return false;
        // With equal radii, Depth and Bounds handle a disc by the ellipse formulas.
        s.rz = s.rx;
      } else {
        const engine::Json& r = v["radii"];
        if (!r.is_array() || r.size() != 2) return Fail(where + ".radii", "is not [rx, rz]");
        if (!Number(r[0], where + ".radii[0]", 0, kMaxCoordinate, s.rx) ||
            !Number(r[1], where + ".radii[1]", 0, kMaxCoordinate, s.rz)) {
          return false;
        }
        if (s.rx <= 0 || s.rz <= 0) return Fail(where + ".radii", "must both be above 0");
      }
    } else if (s.kind == "polygon" || s.kind == "line") {
      const engine::Json& pts = v["points"];
      const std::size_t least = s.kind == "polygon" ? 3 : 2;
      if (!pts.is_array() || pts.size() < least || pts.size() > kMaxPoints) {
        return Fail(where + ".points",
                    "must hold " + std::to_string(least) + " to " + std::to_string(kMaxPoints) + " points");
      }
      for (std::size_t i = 0; i < pts.size(); ++i) {
        Point p;
        if (!ReadPoint(pts[i], where + ".points[" + std::to_string(i) + "]", p)) return false;
        s.points.push_back(p);
      }
      if (s.kind == "line") {
        if (!Number(v["width"], where + ".width", 0, kMaxCoordinate, s.width)) return false;
        if (s.width <= 0) return Fail(where + ".width", "must be above 0");
      }
    }
    return true;
  }

 private:
  std::string& error_;
};

// The distance from p to the segment a-b.
double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dz = b.z - a.z;
  const double len = dx * dx + dz * dz;
  // t is the place along the line through a and b that is nearest to p; the clamp moves it to an
  // end point when p lies beyond one. Two equal points have length 0, and t = 0 then measures to a
  // without dividing by zero.
  double t = len > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
  return std::sqrt(ex * ex + ez * ez);
}

// The signed distance from cell p to the shape's edge, positive (or 0) inside.
double Depth(const Shape& s, Point p) {
  // With infinite depth a fill gets its full height in each cell whatever soft is, since Paint
  // caps d / soft at 1.
  if (s.kind == "fill") return std::numeric_limits<double>::infinity();
  if (s.kind == "rect") {
    const Point& a = s.points[0];
    const Point& b = s.points[1];
    // The nearest side decides: in a rect from (10, 10) to (60, 40), cell (12, 30) gives
    // min(min(2, 48), min(20, 10)) = 2. Outside, at least one term is negative.
    return std::min(std::min(p.x - a.x, b.x - p.x), std::min(p.z - a.z, b.z - p.z));
  }
  if (s.kind == "disc" || s.kind == "ellipse") {
    const double dx = (p.x - s.points[0].x) / s.rx, dz = (p.z - s.points[0].z) / s.rz;
    // Exact for a disc. For an ellipse the sign is right but the size is scaled by the smaller
    // radius: with radii 40 and 20, a cell 20 from the centre along x gives (1 - 0.5) * 20 = 10,
    // though the edge is 20 away along x.
    return (1.0 - std::sqrt(dx * dx + dz * dz)) * std::min(s.rx, s.rz);
  }
  double nearest = std::numeric_limits<double>::infinity();
  const std::size_t n = s.points.size();
  if (s.kind == "line") {
    for (std::size_t i = 0; i + 1 < n; ++i)
      nearest = std::min(nearest, SegmentDistance(p, s.points[i], s.points[i + 1]));
    return s.width * 0.5 - nearest;
  }
  // A polygon: inside by the crossing rule, cells on an edge included.
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is covered and a description need
  // not repeat its first point.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = s.points[i];
    const Point& b = s.points[j];
    nearest = std::min(nearest, SegmentDistance(p, a, b));
    // Flips once for each edge that crosses a ray from p towards +x. The two > tests skip edges
    // level in z, which also keeps the divisor b.z - a.z from being 0.
    if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) inside = !inside;
  }
  return inside || nearest == 0 ? nearest : -nearest;
}

// The cells a shape may touch, clipped to the picture: x0, z0, x1, z1 (inclusive); none when empty.
std::optional<std::array<int, 4>> Bounds(const Shape& s, int size) {
  if (s.kind == "fill") return std::array<int, 4>{0, 0, size - 1, size - 1};
  double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  if (s.kind == "disc" || s.kind == "ellipse") {
    x0 = s.points[0].x - s.rx;
    x1 = s.points[0].x + s.rx;
    z0 = s.points[0].z - s.rz;
    z1 = s.points[0].z + s.rz;
  } else {
    x0 = x1 = s.points[0].x;
    z0 = z1 = s.points[0].z;
    for (const Point& p : s.points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      z0 = std::min(z0, p.z);
      z1 = std::max(z1, p.z);
    }
    const double half = s.width * 0.5;
    x0 -= half;
    x1 += half;
    z0 -= half;
    z1 += half;
  }
  // Cells sit at whole coordinates, so the low side rounds up and the high side down: 10.2 to 12.8
  // leaves cells 11 and 12.
  const int ix0 = static_cast<int>(std::max(0.0, std::ceil(x0)));
  const int iz0 = static_cast<int>(std::max(0.0, std::ceil(z0)));
  const int ix1 = static_cast<int>(std::min(static_cast<double>(size - 1), std::floor(x1)));
  const int iz1 = static_cast<int>(std::min(static_cast<double>(size - 1), std::floor(z1)));
  // Ends here for a shape wholly off the picture or between two cells, such as x from 10.2 to 10.8
  // (11 > 10). It is not painted and adds no work.
  if (ix0 > ix1 || iz0 > iz1) return std::nullopt;
  return std::array<int, 4>{ix0, iz0, ix1, iz1};
}

// Expects a picture as high as it is wide, since the width alone bounds both axes. Colour and
// alpha change separately, so a shape without a height keeps the alpha already there.
void Paint(const Shape& s, engine::Image& image) {
  const std::optional<std::array<int, 4>> box = Bounds(s, image.width);
  if (!box) return;
  const auto [x0, z0, x1, z1] = *box;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const double d = Depth(s, {static_cast<double>(x), static_cast<double>(z)});
      if (!(d >= 0)) continue;
      engine::Color32& px = image.pixels[static_cast<std::size_t>(z) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)];
      if (s.color) {
        px.r = s.color->r;
        px.g = s.color->g;
        px.b = s.color->b;
      }
      if (s.height) {
        // A soft of 0 means full height at once and must not reach the division.
        const double t = s.soft > 0 ? std::min(1.0, d / s.soft) : 1.0;
        // Moves from the old alpha to the new by t: over alpha 0, height 0.9 with soft 12 at depth
        // 6 gives t = 0.5 and 229.5 * 0.5 = 114.75, stored as 115.
        const double a = static_cast<double>(px.a) + (*s.height * 255.0 - static_cast<double>(px.a)) * t;
        px.a = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 255.0)));
      }
    }
  }
}

}  // namespace

// Writes error only on failure. A description without "shapes" is valid and gives a clear picture.
std::optional<engine::Image> Rasterise(const engine::Json& d, std::string& error) {
  Reader read(error);
  if (!d.is_object()) {
    read.Fail("the description", "is not a JSON object");
    return std::nullopt;
  }
  for (const auto& [key, value] : d.items()) {
    if (key != "size" && key != "shapes" && key != "note") {
      read.Fail("the description", "has no member \"" + key + "\" (size, shapes, note)");
      return std::nullopt;
    }
  }
  double size = 0;
  if (!d.contains("size")) {
    read.Fail("the description", "has no \"size\"");
    return std::nullopt;
  }
  if (!read.Number(d["size"], "size", 1, kMaxSize, size)) return std::nullopt;
  // Number lets 64.5 through, and the cast below would cut it to 64.
  if (size != std::floor(size)) {
    read.Fail("size", "must be a whole number");
    return std::nullopt;
  }
  const int w = static_cast<int>(size);
  std::vector<Shape> shapes;
  if (d.contains("shapes")) {
    const engine::Json& list = d["shapes"];
    if (!list.is_array() || list.size() > kMaxShapes) {
      read.Fail("shapes", "must be an array of at most " + std::to_string(kMaxShapes) + " shapes");
      return std::nullopt;
    }
    double work = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      Shape s;
      if (!read.ReadShape(list[i], "shapes[" + std::to_string(i) + "]", s)) return std::nullopt;
      // The cost is the box area times the number of points, so 100 by 100 cells with 50 points
      // add 500000. The max with 1 makes a fill, which has no points, count its cells too.
      if (const std::optional<std::array<int, 4>> box = Bounds(s, w)) {
        const double cells =
            static_cast<double>((*box)[2] - (*box)[0] + 1) * static_cast<double>((*box)[3] - (*box)[1] + 1);
        work += cells * static_cast<double>(std::max<std::size_t>(1, s.points.size()));
      }
      // Tested after each shape, so the message names the entry that crossed the bound.
      if (work > kMaxWork) {
        read.Fail("shapes[" + std::to_string(i) + "]",
                  "brings the painting past its bound; use fewer or smaller shapes");
        return std::nullopt;
      }
      shapes.push_back(std::move(s));
    }
  }
  engine::Image image;
  image.width = w;
  image.height = w;
  image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), engine::Color32(0, 0, 0, 0));
  // The order of the list matters: a later shape covers earlier colours and eases its height in
  // from the alpha they left.
  for (const Shape& s : shapes) Paint(s, image);
  return image;
}

std::optional<engine::Image> ReadDescription(const std::string& path, std::string& error) {
  const std::optional<std::string> text = engine::platform::files::readText(path, kMaxFileBytes);
  if (!text) {
    error = "cannot read \"" + path + "\" (missing, or over " + std::to_string(kMaxFileBytes) + " bytes)";
    return std::nullopt;
  }
  std::string why;
  const std::optional<engine::Json> doc = engine::json::parse(*text, why);
  if (!doc) {
    error = path + ": " + why;
    return std::nullopt;
  }
  std::optional<engine::Image> image = Rasterise(*doc, error);
  // Puts the file before the reason, as in "a.json: size: must be a whole number".
  if (!image) error = path + ": " + error;
  return image;
}

// The caller must supply both entries of args; their number is not tested here.
int RunMask(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<engine::Image> image = ReadDescription(args[0], error);
  if (!image) {
    err << "zrtool mask: " << error << "\n";
    return 1;
  }
  const engine::Bytes png = engine::image::encodePng(*image);
  // The empty test comes first, so nothing is written when encoding fails, and the message repeats
  // it to pick the matching reason.
  if (png.empty() || !ZRTool::WriteFileAtomically(args[1], png, error)) {
    err << "zrtool mask: " << (png.empty() ? std::string("the picture cannot be encoded") : error) << "\n";
    return 1;
  }
  out << "zrtool mask: " << image->width << " x " << image->height << ", " << png.size() << " bytes -> " << args[1]
      << "\n";
  return 0;
}

}  // namespace ZRMaskTool
