// The executable's offscreen run: the sandbox flight drawn by the GL renderer, its screen saved 5 s
// of game time in (the run ends there, well before its 30 s of play), and the picture's
// statistics held to the ranges recorded from the stage's look (sky above, terrain below, the
// ship ahead of the camera). Without an EGL context the test is skipped with the reason, or fails
// under CI=true.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/codec/image.hpp"
#include "engine/render/gl/gl_context.hpp"

namespace {

namespace fs = std::filesystem;

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

enum class Kind { Sky, Terrain, Ship, Other };

// Sky: clearly blue. Terrain: green over red and blue. Ship: light and grey (its hull, and the
// shots' glow beside it).
Kind KindOf(engine::Color32 c) {
  const int r = c.r, g = c.g, b = c.b;
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (b >= 150 && b > r + 40 && b > g + 10) return Kind::Sky;
  if (g >= 80 && g > r + 10 && g > b + 20) return Kind::Terrain;
  if (hi - lo < 25 && hi >= 90) return Kind::Ship;
  return Kind::Other;
}

struct Stats {
  double skyTop = 0;        // share of sky in the top third
  double terrainBottom = 0; // share of terrain in the bottom sixth
  double skyBottom = 0;     // share of sky in the bottom sixth
  double terrainTop = 0;    // share of terrain in the top third
  double ship = 0;          // share of ship pixels in the whole frame
  double shipX = 0, shipY = 0;  // their centre, as fractions of the width and height from the top left
  double dominant = 0;      // share of the most common colour
  int colours = 0;          // distinct colours
  int brightest = 0;
};

Stats Measure(const engine::Image& img) {
  Stats s;
  const int w = img.width, h = img.height;
  long skyTop = 0, terrainTop = 0, terrainBottom = 0, skyBottom = 0, ship = 0;
  double sx = 0, sy = 0;
  std::vector<std::uint32_t> all;
  all.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = 0; row < h; ++row) {
    const int y = h - 1 - row;  // from the top
    for (int x = 0; x < w; ++x) {
      const engine::Color32 c = img.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      const Kind k = KindOf(c);
      if (y < h / 3) {
        skyTop += k == Kind::Sky;
        terrainTop += k == Kind::Terrain;
      }
      if (y >= h - h / 6) {
        terrainBottom += k == Kind::Terrain;
        skyBottom += k == Kind::Sky;
      }
      if (k == Kind::Ship) {
        ++ship;
        sx += x;
        sy += y;
      }
      const std::uint32_t v = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
      all.push_back(v);
      s.brightest = std::max({s.brightest, int{c.r}, int{c.g}, int{c.b}});
    }
  }
  std::sort(all.begin(), all.end());
  std::size_t run = 0, best = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    run = i > 0 && all[i] == all[i - 1] ? run + 1 : 1;
    best = std::max(best, run);
    if (i == 0 || all[i] != all[i - 1]) ++s.colours;
  }
  const double top = static_cast<double>(w) * (h / 3), bottom = static_cast<double>(w) * (h / 6);
  s.skyTop = static_cast<double>(skyTop) / top;
  s.terrainTop = static_cast<double>(terrainTop) / top;
  s.terrainBottom = static_cast<double>(terrainBottom) / bottom;
  s.skyBottom = static_cast<double>(skyBottom) / bottom;
  s.ship = static_cast<double>(ship) / (static_cast<double>(w) * h);
  if (ship > 0) {
    s.shipX = sx / static_cast<double>(ship) / w;
    s.shipY = sy / static_cast<double>(ship) / h;
  }
  s.dominant = static_cast<double>(best) / static_cast<double>(all.size());
  return s;
}

TEST(SandboxScreenshot, FiveSecondsInShowTheShipOverTheTerrainUnderTheSky) {
  std::string why;
  if (!engine::render::gl::createOffscreenContext(&why)) {
    if (UnderCi()) FAIL() << "no offscreen GL context: " << why;
    GTEST_SKIP() << "no offscreen GL context: " << why;
  }
  const fs::path dir = fs::path(testing::TempDir()) / "zrgame-screenshot";
  fs::remove_all(dir);
  fs::create_directories(dir / "persistent");
  const fs::path shot = dir / "sandbox-5s.png";
  const fs::path log = dir / "run.log";
  const std::string command = std::string("\"") + ZR_GAME_EXE + "\" --offscreen --screenshot \"" + shot.string() +
                              "\" --at 5 --game-seconds 30 --seed 7 --seconds 100 --data \"" + ZR_CONTENT_DATA +
                              "\" --persistent \"" + (dir / "persistent").string() + "\" > \"" + log.string() +
                              "\" 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = ReadText(log);
  ASSERT_EQ(status, 0) << "zrgame failed:\n" << out;
  // Play ended at the shot, not at the end of its 30 s.
  const std::string verdict = "sandbox summary: ended at the screenshot after ";
  const std::size_t at = out.find(verdict);
  ASSERT_NE(at, std::string::npos) << out;
  const double played = std::strtod(out.c_str() + at + verdict.size(), nullptr);
  EXPECT_GT(played, 4.0) << out;
  EXPECT_LT(played, 5.0) << out;
  const std::string bytes = ReadText(shot);
  const auto img = engine::image::decodeImage(
      engine::ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(img) << "no picture in " << shot;
  EXPECT_EQ(img->width, 1280);
  EXPECT_EQ(img->height, 720);

  const Stats s = Measure(*img);
  const std::string figures = (testing::Message() << "sky top " << s.skyTop << ", terrain top " << s.terrainTop << ", terrain bottom "
                                  << s.terrainBottom << ", sky bottom " << s.skyBottom << ", ship " << s.ship << " at ("
                                  << s.shipX << ", " << s.shipY << "), dominant colour " << s.dominant << ", "
                                  << s.colours << " colours, brightest " << s.brightest).GetString();
  std::printf("%s\n", figures.c_str());
  SCOPED_TRACE(figures);
  // Not black, not one colour.
  EXPECT_GT(s.brightest, 100);
  EXPECT_LT(s.dominant, 0.6);
  EXPECT_GT(s.colours, 50);
  // The sky fills the top, the terrain the bottom, and neither shows in the other's band.
  EXPECT_GT(s.skyTop, 0.8);
  EXPECT_LT(s.terrainTop, 0.02);
  EXPECT_GT(s.terrainBottom, 0.75);
  EXPECT_LT(s.skyBottom, 0.02);
  // The ship ahead of the chase camera: a few percent of the frame, about the centre.
  EXPECT_GT(s.ship, 0.005);
  EXPECT_LT(s.ship, 0.1);
  EXPECT_NEAR(s.shipX, 0.5, 0.12);
  EXPECT_NEAR(s.shipY, 0.4, 0.2);
}

}  // namespace
