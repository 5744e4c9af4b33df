/*
 * Checks that UTF-8 decoding yields one U+FFFD for each bad byte, and that text width comes from a
 * loaded face when there is one and from the font's own metrics otherwise.
 */
#include <gtest/gtest.h>

#include "engine/render/font.hpp"

namespace {

using engine::render::decodeUtf8;
using engine::render::Font;
using engine::render::FontFace;

TEST(Font, DecodesUtf8AndReplacesEachMalformedByte) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> want;
  };
  // Bad sequences are not collapsed: the three bytes of a surrogate give three replacements, and a
  // character cut short gives one for each byte present.
  const Case cases[] = {
      {"ascii and Hangul", "a적!", {U'a', U'적', U'!'}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"cut off at the end", "a\xEC\xA0", {U'a', 0xFFFD, 0xFFFD}},
      {"stray continuation", "\x80z", {0xFFFD, U'z'}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeUtf8(c.text), c.want);
  }
}

// Half the size per code point, plus 1 after 'A'.
struct StepFace : FontFace {
  // The extra 1 depends on the preceding code point, so "AB" at size 20 is 10 + 11 = 21 while "BA"
  // stays 20.
  float advance(char32_t previous, char32_t, float size) override {
    return size * 0.5f + (previous == U'A' ? 1.0f : 0.0f);
  }
};

TEST(Font, MeasuresThroughTheInstalledFaceLoaderAndFallsBackToItsMetrics) {
  Font font("Test", {});
  EXPECT_FLOAT_EQ(font.measure("AB", 20), 20.0f);
  int loads = 0;
  Font::setFaceLoader([&loads](const std::shared_ptr<const engine::Bytes>&) -> std::shared_ptr<FontFace> {
    ++loads;
    return std::make_shared<StepFace>();
  });
  EXPECT_FLOAT_EQ(font.measure("AB", 20), 20.0f) << "a described font has no face";
  font.data = std::make_shared<const engine::Bytes>(engine::Bytes{1, 2, 3});
  EXPECT_FLOAT_EQ(font.measure("AB", 20), 21.0f);
  EXPECT_FLOAT_EQ(font.measure("BA", 20), 20.0f);
  EXPECT_EQ(loads, 1) << "the face is made once per loader";
  // The loader is shared by all fonts and captures a local by reference, so it must be removed
  // before the test ends. Removing it also drops the face already made.
  Font::setFaceLoader(nullptr);
  EXPECT_FLOAT_EQ(font.measure("AB", 20), 20.0f);
  EXPECT_EQ(font.face(), nullptr);
}

}  // namespace
