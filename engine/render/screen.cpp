/*
 * Holds the screen size and dots per inch in file-local variables and checks new values before
 * storing them, so both sides stay within 1..16384 and the dpi stays above zero.
 */
#include "engine/render/screen.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace engine::render {
namespace {

int gWidth = 1280;
int gHeight = 720;
float gDpi = 160.0f;

}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::setSize(int width, int height) {
  constexpr int kMax = 16384;
  if (width < 1 || height < 1 || width > kMax || height > kMax) {
    log::warn("Screen::setSize: " + std::to_string(width) + " x " + std::to_string(height) +
              " clamped into 1..16384");
  }
  gWidth = math::clamp(width, 1, kMax);
  gHeight = math::clamp(height, 1, kMax);
}

float Screen::dpi() { return gDpi; }

void Screen::setDpi(float dpi) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too; the old value stays.
  if (!(dpi > 0.0f)) {
    log::warn("Screen::setDpi: dpi must be positive");
    return;
  }
  gDpi = dpi;
}

}  // namespace engine::render
