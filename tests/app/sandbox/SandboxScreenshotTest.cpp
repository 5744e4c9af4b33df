// The executable's offscreen run: the sandbox flight drawn by the GL renderer, its screen saved 5 s
// of game time in (the run ends there, well before its 30 s of play), and the picture's
// statistics held to the ranges recorded from the stage's look (sky above, terrain below, the
// ship ahead of the camera). Without an EGL context the test is skipped with the reason, or fails
// under CI=true.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// Sky: clearly blue and light (the sky is never darker in red than 60; the ship's blue is).
bool IsSky(engine::Color32 c) { return c.b >= 150 && c.b > c.r + 40 && c.b > c.g + 10 && c.r >= 60; }

// Colour groups as the eye tells them apart: grey and white (little saturation), then by hue red
// to brown and orange, yellow to sand, green, and blue to violet.
enum Group { Grey, Brown, Yellow, Green, Blue };
constexpr const char* kGroupNames[] = {"grey", "brown", "yellow", "green", "blue"};

int GroupOf(engine::Color32 c) {
  const int r = c.r, g = c.g, b = c.b;
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi == 0 || (hi - lo) * 100 < 15 * hi) return Grey;
  const double d = hi - lo;
  double h = hi == r   ? 60.0 * std::fmod((g - b) / d, 6.0)
             : hi == g ? 60.0 * ((b - r) / d + 2.0)
                       : 60.0 * ((r - g) / d + 4.0);
  if (h < 0) h += 360.0;
  return h < 40 || h >= 340 ? Brown : h < 70 ? Yellow : h < 170 ? Green : Blue;
}

// Groups holding at least share of the pixels counted.
int Groups(const std::map<int, long>& counts, double share) {
  long all = 0;
  for (const auto& [g, n] : counts) all += n;
  int groups = 0;
  for (const auto& [g, n] : counts) groups += all > 0 && static_cast<double>(n) >= share * static_cast<double>(all);
  return groups;
}

std::string Describe(const std::map<int, long>& counts) {
  std::string out;
  for (const auto& [g, n] : counts) {
    if (!out.empty()) out += ' ';
    out.append(kGroupNames[g]).append(":").append(std::to_string(n));
  }
  return out;
}

struct Stats {
  double skyTop = 0;         // share of sky in the top band
  double terrainBottom = 0;  // share of other than sky in the bottom sixth
  double skyBottom = 0;     // share of sky in the bottom sixth
  double terrainTop = 0;    // share of other than sky in the top band, outside the ship's box
  double ship = 0;          // share of the ship's pixels (not sky, in its box) in the whole frame
  double shipX = 0, shipY = 0;  // their centre, as fractions of the width and height from the top left
  std::map<int, long> terrainGroups;  // colour groups of the bottom quarter
  std::map<int, long> shipGroups;     // colour groups of the ship's pixels
  double dominant = 0;      // share of the most common colour
  int colours = 0;          // distinct colours
  int brightest = 0;
};

// The ship flies ahead of the chase camera, in the middle half across and above the horizon.
bool InShipBox(int x, int y, int w, int h) { return x >= w / 4 && x < w - w / 4 && y >= h / 6 && y < h / 2; }
// The top third clear of the play page's controls: its clock above, its buttons on the left and
// its camera slider on the right.
bool InTopBand(int x, int y, int w, int h) { return y >= h / 10 && y < h / 3 && x >= w / 6 && x < w - w / 6; }

Stats Measure(const engine::Image& img) {
  Stats s;
  const int w = img.width, h = img.height;
  long skyTop = 0, terrainTop = 0, terrainBottom = 0, skyBottom = 0, ship = 0, topBand = 0;
  double sx = 0, sy = 0;
  std::vector<std::uint32_t> all;
  all.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = 0; row < h; ++row) {
    const int y = h - 1 - row;  // from the top
    for (int x = 0; x < w; ++x) {
      const engine::Color32 c = img.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      const bool sky = IsSky(c);
      const bool shipBox = InShipBox(x, y, w, h);
      if (InTopBand(x, y, w, h)) {
        ++topBand;
        skyTop += sky;
        terrainTop += !sky && !shipBox;
      }
      if (y >= h - h / 6) {
        terrainBottom += !sky;
        skyBottom += sky;
      }
      if (y >= h - h / 4 && !sky) ++s.terrainGroups[GroupOf(c)];
      if (shipBox && !sky) {
        ++ship;
        sx += x;
        sy += y;
        ++s.shipGroups[GroupOf(c)];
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
  const double top = static_cast<double>(std::max(topBand, 1L)), bottom = static_cast<double>(w) * (h / 6);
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
  const std::string figures =
      (testing::Message() << "sky top " << s.skyTop << ", terrain top " << s.terrainTop << ", terrain bottom "
                          << s.terrainBottom << ", sky bottom " << s.skyBottom << ", ship " << s.ship << " at ("
                          << s.shipX << ", " << s.shipY << "), dominant colour " << s.dominant << ", " << s.colours
                          << " colours, brightest " << s.brightest << "; terrain groups " << Describe(s.terrainGroups)
                          << "; ship groups " << Describe(s.shipGroups))
          .GetString();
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
  // The block tiles: grass, dirt, sand and stone read apart (at least four colour groups of 2 % or
  // more of the ground); the ship's hull is painted, not one grey (two groups of 5 % or more).
  EXPECT_GE(Groups(s.terrainGroups, 0.02), 4);
  EXPECT_GE(Groups(s.shipGroups, 0.05), 2);
}

}  // namespace
