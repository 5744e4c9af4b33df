// ZRLib's captures and textures: a camera's render target cropped to what it drew against a key
// colour, plain captures to files, resampling, round thumbnails and image files.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/texture.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"

namespace ZRVexalLib {

namespace {

using engine::render::RenderTarget;
using engine::render::Texture;
using TexturePtr = std::shared_ptr<Texture>;

// Makes target the active render target for its lifetime, then restores the previous one.
class ActiveTarget {
 public:
  // The initialiser reads the old target before the body sets the new one; the other order would
  // save the new target as the one to restore. Neither pointer is owned, so both targets must
  // outlive the guard.
  explicit ActiveTarget(RenderTarget* target) : previous_(RenderTarget::active()) { RenderTarget::setActive(target); }
  // Runs on every way out of the scope, and nested guards unwind in reverse order, each putting
  // back what it found.
  ~ActiveTarget() { RenderTarget::setActive(previous_); }
  // A copy would restore the same previous target a second time, at some later moment.
  ActiveTarget(const ActiveTarget&) = delete;
  ActiveTarget& operator=(const ActiveTarget&) = delete;

 private:
  RenderTarget* previous_;
};

// The w x w square at the origin of rt, w its width. Rows the target does not have keep `fill`.
TexturePtr ReadSquare(RenderTarget& rt, engine::Color32 fill) {
  // The width serves for both sides. A 512 x 256 target gives a 512 x 512 texture whose rows 256
  // to 511 hold fill; a 256 x 512 target gives only the 256 rows from the origin.
  const int w = rt.width();
  auto tex = std::make_shared<Texture>(w, w, false);
  // Filled before the read, so that rows the target lacks count as key colour in MakeTexture and
  // cannot widen its crop box.
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), fill);
  tex->setPixels32(pixels);
  {
    ActiveTarget active(&rt);
    tex->readPixels(engine::RectInt(0, 0, w, std::min(w, rt.height())), 0, 0);
  }
  tex->apply();
  return tex;
}

// An empty buffer stands for a failed encode. It returns false before the path is touched, so an
// image already there stays as it was.
bool WriteImage(const engine::Bytes& bytes, const std::filesystem::path& path) {
  if (bytes.empty()) return false;
  return engine::platform::files::writeAll(path, bytes, {.atomic = true});
}

// Shared by both CaptureImage overloads: an nsize x nsize square from the origin, with no crop and
// no key colour handling. A null rt reads with no render target active.
void Capture(int nsize, RenderTarget* rt, const std::string& szPath, bool bJpg) {
  auto tex = std::make_shared<Texture>(nsize, nsize, false);
  {
    ActiveTarget active(rt);
    tex->readPixels(engine::RectInt(0, 0, nsize, nsize), 0, 0);
  }
  tex->apply();
  // A failed encode or write is dropped: the tools try again with the next capture.
  WriteImage(bJpg ? tex->encodeJpg() : tex->encodePng(), szPath);
}

// Gives nullopt when safeJoin refuses the name. The refusal is logged here, so SaveImage and
// LoadImage return without a message of their own.
std::optional<std::filesystem::path> PersistentFile(const std::string& szname) {
  auto path = engine::platform::files::safeJoin(ZRLib::GetPersistentDataPath(), szname);
  if (!path) engine::log::warn("image file name refused: '" + szname + "'");
  return path;
}

}  // namespace

// Works in three passes: read the target as a square, find the box of pixels that are not key,
// then copy that box with its alpha rewritten. Null means no target, nothing but key colour, or a
// box narrower than nMinWidth.
TexturePtr ZRLib::MakeTexture(engine::render::Camera* rdCam, const engine::Color& kAlpha, int nMinWidth) {
  if (rdCam == nullptr || !rdCam->target) {
    engine::log::warn("MakeTexture: the camera has no render target; nothing captured");
    return nullptr;
  }
  // The key as the 8-bit target stores it; a float key between two steps would match nothing.
  const engine::Color32 key32 = kAlpha.toColor32();
  // Turned back to floats just as each pixel is in the scan, so both sides of the comparison went
  // through the same rounding. A channel of 0.5, for instance, lies between 127/255 and 128/255.
  const engine::Color key = key32.toColor();
  const TexturePtr square = ReadSquare(*rdCam->target, key32);
  const int w = square->width();
  const std::vector<engine::Color32> px = square->pixels32();

  // The box of every pixel whose r, g, b differ from the key: the left, bottom, right and top
  // edges of the four scans.
  int c = 10000, d = 10000, e = 0, t = 0;
  bool any = false;
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < w; ++x) {
      const engine::Color p = px[static_cast<std::size_t>(y) * w + x].toColor();
      if (ZRMath::IsEqual(p, key)) continue;
      any = true;
      c = std::min(c, x);
      e = std::max(e, x);
      d = std::min(d, y);
      t = std::max(t, y);
    }
  }
  // Both edges are inclusive: columns 10 to 41 make a width of 32, which passes a minimum of 32
  // and fails one of 33. A minimum of zero or less acts as 1. The height is not tested.
  if (!any || e - c + 1 < std::max(nMinWidth, 1)) return nullptr;

  const int cw = e - c + 1;
  const int ch = t - d + 1;
  auto out = std::make_shared<Texture>(cw, ch, false);
  std::vector<engine::Color32> cropped(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  for (int y = d; y <= t; ++y) {
    for (int x = c; x <= e; ++x) {
      engine::Color32 p = px[static_cast<std::size_t>(y) * w + x];
      // Only the exact key is transparent, so anti-aliased edges near it stay opaque.
      const bool exactKey = p.r == key32.r && p.g == key32.g && p.b == key32.b && p.a == key32.a;
      // Key pixels lose their colour as well as their alpha. All others are forced to alpha 255,
      // so whatever was drawn half transparent comes out solid.
      p = exactKey ? engine::Color32(0, 0, 0, 0) : engine::Color32(p.r, p.g, p.b, 255);
      // Shifts the box to the origin. With c = 10, d = 20 and cw = 32, source pixel (12, 21) lands
      // at 1 * 32 + 2 = 34.
      cropped[static_cast<std::size_t>(y - d) * cw + (x - c)] = p;
    }
  }
  out->setPixels32(cropped);
  out->apply();
  return out;
}

// Nullopt means that there was no capture. A failed encode is still a value, an empty buffer, so
// callers have to test for both.
std::optional<engine::Bytes> ZRLib::MakeImageBuffer(engine::render::Camera* rdCam, const engine::Color& kAlpha) {
  const TexturePtr tex = MakeTexture(rdCam, kAlpha);
  if (!tex) return std::nullopt;
  return tex->encodePng();
}

// A missing capture ends quietly here, because MakeTexture has already logged a missing target and
// a picture of pure key colour is not an error.
void ZRLib::MakeImage(engine::render::Camera* rdCam, const std::string& szPath, const engine::Color& kAlpha) {
  const std::optional<engine::Bytes> bytes = MakeImageBuffer(rdCam, kAlpha);
  if (!bytes) return;
  if (!WriteImage(*bytes, szPath)) engine::log::warn("MakeImage: could not write '" + szPath + "'");
}

void ZRLib::CaptureImage(int nsize, engine::render::Camera* rdCam, const std::string& szPath, bool bJpg) {
  Capture(nsize, rdCam != nullptr ? rdCam->target.get() : nullptr, szPath, bJpg);
}

void ZRLib::CaptureImage(int nsize, engine::render::RenderTarget* rt, const std::string& szPath, bool bJpg) {
  Capture(nsize, rt, szPath, bJpg);
}

// The whole target at its own size, with pixels and alpha as read: no square, no crop, no key.
TexturePtr ZRLib::GetRTPixels(engine::render::RenderTarget* rt) {
  if (rt == nullptr) return nullptr;
  auto tex = std::make_shared<Texture>(rt->width(), rt->height(), false);
  {
    ActiveTarget active(rt);
    tex->readPixels(engine::RectInt(0, 0, rt->width(), rt->height()), 0, 0);
  }
  tex->apply();
  return tex;
}

TexturePtr ZRLib::ResizeTexture(const Texture& pSource, const engine::Vec2& size, ImageFilterMode pFilterMode) {
  // A size of 0.8 truncates to 0 and is raised to 1, which keeps the divisions by w and h below
  // defined.
  const int w = std::clamp(engine::math::truncToInt(size.x), 1, Texture::kMaxSize);
  const int h = std::clamp(engine::math::truncToInt(size.y), 1, Texture::kMaxSize);
  const int W = pSource.width();
  const int H = pSource.height();
  const std::vector<engine::Color> src = pSource.pixels();
  // Every read goes through here, clamped into the source.
  auto at = [&](int x, int y) -> const engine::Color& {
    // Needs a source of at least 1 x 1, since std::clamp requires its lower bound not to exceed
    // the upper. The result refers into src, which lives as long as the lambda is used.
    x = std::clamp(x, 0, W - 1);
    y = std::clamp(y, 0, H - 1);
    return src[static_cast<std::size_t>(y) * W + x];
  };
  // Source pixels per output pixel on each axis; they set the size of the box that Average sums.
  const float rx = static_cast<float>(W) / w;
  const float ry = static_cast<float>(H) / h;

  std::vector<engine::Color> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Column i % w and row i / w, mapped to the source. For w = 4 and W = 8, i = 6 is column 2 and
    // row 1, so px = 2 / 4 * 8 = 4.
    const float px = static_cast<float>(i % w) / w * W;
    const float py = static_cast<float>(i / w) / h * H;
    switch (pFilterMode) {
      case ImageFilterMode::Nearest:
        // Rounding can step past the edge: going from 2 to 8 columns, the last px is 1.75 and
        // rounds to 2, which at() brings back to 1.
        out[i] = at(static_cast<int>(engine::math::roundToEven(px)), static_cast<int>(engine::math::roundToEven(py)));
        break;
      case ImageFilterMode::Biliner: {
        const int x0 = std::min(engine::math::floorToInt(px), W - 1);
        // At px = 1.25 this blends columns 1 and 2 with tx = 0.25. At a whole px, or in the last
        // column, x0 and x1 coincide and the blend changes nothing.
        const int x1 = std::min(engine::math::ceilToInt(px), W - 1);
        const int y0 = std::min(engine::math::floorToInt(py), H - 1);
        const int y1 = std::min(engine::math::ceilToInt(py), H - 1);
        const float tx = px - static_cast<float>(x0);
        const float ty = py - static_cast<float>(y0);
        const engine::Color bottom = engine::Color::lerp(at(x0, y0), at(x1, y0), tx);
        const engine::Color top = engine::Color::lerp(at(x0, y1), at(x1, y1), tx);
        out[i] = engine::Color::lerp(bottom, top, ty);
        break;
      }
      case ImageFilterMode::Average: {
        // The end is exclusive. With rx = 2, px = 4 covers columns 3 and 4, while px = 0 is cut to
        // column 0 alone.
        const int xs = std::max(engine::math::floorToInt(px - rx / 2), 0);
        const int xe = std::min(engine::math::ceilToInt(px + rx / 2), W);
        const int ys = std::max(engine::math::floorToInt(py - ry / 2), 0);
        const int ye = std::min(engine::math::ceilToInt(py + ry / 2), H);
        engine::Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = ys; y < ye; ++y) {
          for (int x = xs; x < xe; ++x) {
            sum = sum + at(x, y);
            ++n;
          }
        }
        // Divides by the pixels really summed, so boxes cut off at the border do not turn darker.
        out[i] = n > 0 ? engine::Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n) : at(static_cast<int>(px), static_cast<int>(py));
        break;
      }
    }
  }
  auto tex = std::make_shared<Texture>(w, h, false);
  tex->setPixels(out);
  tex->apply();
  return tex;
}

// Nearest-pixel scaling inside a circle, white outside it. The radius is half the width and the
// centre is (r, r), so the height should equal the width for a centred circle.
TexturePtr ZRLib::ScaleTexture(const Texture& source, int targetWidth, int targetHeight) {
  auto tex = std::make_shared<Texture>(targetWidth, targetHeight, false);
  const int tw = tex->width();
  const int th = tex->height();
  const int r = tw / 2;
  const float sx = static_cast<float>(source.width()) / tw;
  const float sy = static_cast<float>(source.height()) / th;
  std::vector<engine::Color> out(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th), engine::Color::white());
  for (int i = 0; i < th; ++i) {
    for (int j = 0; j < tw; ++j) {
      // For 64 x 64, r = 32: corner (0, 0) gives 2048 > 1024 and stays white, while row 0, column
      // 32 gives exactly 1024 and is filled.
      if (r * r < (r - i) * (r - i) + (r - j) * (r - j)) continue;
      out[static_cast<std::size_t>(i) * tw + j] =
          source.pixel(engine::math::truncToInt(sx * j), engine::math::truncToInt(sy * i));
    }
  }
  tex->setPixels(out);
  tex->apply();
  return tex;
}

// Writes JPEG data whatever extension szname has, so alpha is lost.
void ZRLib::SaveImage(const Texture& tImage, const std::string& szname) {
  const auto path = PersistentFile(szname);
  if (!path) return;
  Texture copy(tImage.width(), tImage.height(), false);
  copy.setPixels32(tImage.pixels32());
  if (!WriteImage(copy.encodeJpg(), *path)) engine::log::warn("SaveImage: could not write '" + szname + "'");
}

// Null covers a refused name, a missing or unreadable file and bytes that do not decode; callers
// cannot tell these apart. A requested size below 1 is raised to 1.
TexturePtr ZRLib::LoadImage(const std::string& szname, int dx2, int dy) {
  const auto path = PersistentFile(szname);
  if (!path || !engine::platform::files::exists(*path)) return nullptr;
  const std::optional<engine::Bytes> bytes = engine::platform::files::readAll(*path);
  if (!bytes) return nullptr;
  auto tex = std::make_shared<Texture>(std::max(dx2, 1), std::max(dy, 1), false);
  if (!tex->loadImage(*bytes)) return nullptr;
  return tex;
}

}  // namespace ZRVexalLib
