/*
 * Draws text and canvas images through the GL backend and checks the resulting pixels, along with
 * the glyph face that supplies advances and kerning. A drawing test builds the harness first, then
 * a camera and a canvas as scene objects, steps the harness so a frame is drawn, and reads the
 * screen back. Text checks count lit pixels inside and outside a rectangle, while image checks
 * probe single pixels.
 */
#include <gtest/gtest.h>

#include "engine/platform/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/glyph_face.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "gl_fixture.hpp"

namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::render;

// Returns null when the font file cannot be read, which the caller has to check before handing the
// bytes to a Font.
std::shared_ptr<const engine::Bytes> mainFontBytes() {
  auto bytes = engine::platform::files::readAll(ZR_TEST_MAIN_FONT);
  return bytes ? std::make_shared<const engine::Bytes>(std::move(*bytes)) : nullptr;
}

// Screen pixels, bottom row first.
std::vector<Color32> screen(GlHarness& g, int w, int h) {
  std::vector<Color32> px(static_cast<std::size_t>(w) * h);
  g.backend().readTarget(nullptr, engine::RectInt(0, 0, w, h), px);
  return px;
}

struct Lit {
  int inside = 0;
  int outside = 0;
};

// Splits each index into a column and a row and tests the pixel's centre against the rectangle.
// With w = 480, index 24040 is x = 40, y = 50, and its centre (40.5, 50.5) lies just inside a
// rectangle starting at (40, 50).
Lit countLit(const std::vector<Color32>& px, int w, const engine::Rect& r) {
  Lit l;
  for (std::size_t i = 0; i < px.size(); ++i) {
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    // A pixel counts as lit once one channel reaches 40, so the faintest antialiased fringes pass
    // as background.
    if (px[i].r < 40 && px[i].g < 40 && px[i].b < 40) continue;
    (r.contains(Vec2(x + 0.5f, y + 0.5f)) ? l.inside : l.outside)++;
  }
  return l;
}

// A black screen with one overlay text at rect (pixels, origin bottom-left).
engine::ui::Text& placeText(const std::string& s, const engine::Rect& r, int size) {
  auto cam = SceneObject::create("camera");
  auto& c = cam->addComponent<Camera>();
  c.clear = CameraClear::SolidColor;
  c.background = Color(0, 0, 0, 1);
  auto canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::ui::Canvas>();
  auto label = SceneObject::create("Label", canvas.get(), true);
  // With both anchors and the pivot at the corner, the anchored position is the label's lower-left
  // corner and the size delta is its full size.
  label->rect()->setAnchors({0, 0}, {0, 0});
  label->rect()->setPivot({0, 0});
  label->rect()->setAnchoredPosition({r.x, r.y});
  label->rect()->setSizeDelta({r.width, r.height});
  auto& t = label->addComponent<engine::ui::Text>();
  t.setText(s);
  t.fontSize = size;
  t.color = Color(1, 1, 1, 1);
  // The local handles are dropped on return, so this reference is good only as long as the scene
  // keeps the label alive.
  return t;
}

TEST(GlyphFace, MeasuresWithRealAdvancesWhileALoaderIsInstalled) {
  auto bytes = mainFontBytes();
  ASSERT_TRUE(bytes) << "the build copies the main font to " << ZR_TEST_MAIN_FONT;
  Font font("Main", FontMetrics{});
  font.data = bytes;
  // This first measurement needs no face loader installed. The default metrics give half an em per
  // code point, and the three-byte syllable counts once: 4 * 0.5 * 20 = 40.
  const float fixed = font.measure("Wi 적", 20);
  EXPECT_FLOAT_EQ(fixed, 4 * 0.5f * 20);
  Font::setFaceLoader([](const std::shared_ptr<const engine::Bytes>& b) -> std::shared_ptr<FontFace> {
    return gl::GlyphFace::load(b);
  });
  auto face = std::dynamic_pointer_cast<gl::GlyphFace>(font.face());
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->hasGlyph(U'적'));
  EXPECT_FALSE(face->hasGlyph(0x1F600));
  // A wide capital, a narrow letter, a space and a full-width syllable.
  EXPECT_GT(face->advance(0, 'W', 20), face->advance(0, 'i', 20));
  // A full-width syllable advances about one em, which is 20 at this size, with 4 allowed either
  // way.
  EXPECT_NEAR(face->advance(0, U'적', 20), 20.0f, 4.0f);
  // The first argument of advance is the preceding character, 0 for none. The sum therefore walks
  // the text pair by pair, as measure has to do to include kerning.
  EXPECT_FLOAT_EQ(font.measure("Wi 적", 20),
                  face->advance(0, 'W', 20) + face->advance('W', 'i', 20) + face->advance('i', ' ', 20) +
                      face->advance(' ', U'적', 20));
  EXPECT_NE(font.measure("Wi 적", 20), fixed);
  // The font's kerning table moves some pairs closer.
  int kerned = 0;
  // Measures the same right-hand letter with and without its predecessor; a difference means the
  // pair is kerned. One such pair in the list is enough.
  for (const char* pair : {"AV", "To", "Ty", "LT", "Yo", "VA"}) {
    kerned += face->advance(pair[0], pair[1], 20) != face->advance(0, pair[1], 20);
  }
  EXPECT_GT(kerned, 0);
  // A missing glyph is a box of its own in the atlas.
  const gl::GlyphFace::Glyph box = face->glyph(0x1F600, 20);
  EXPECT_TRUE(box.missing);
  EXPECT_GT(box.width, 2);
  // The loader is static state and would otherwise stay installed for later tests. Measuring again
  // with the same Font also shows that it does not hold on to the face's advances.
  Font::setFaceLoader(nullptr);
  EXPECT_FLOAT_EQ(font.measure("Wi 적", 20), fixed) << "headless metrics come back";
}

TEST(GlText, KoreanTextPutsGlyphPixelsInsideItsRectangleAndNoneOutside) {
  // Has to come before the harness: without a context the harness's backend factory would record a
  // failure where a skip is wanted.
  REQUIRE_GL();
  GlHarness g(480, 160);
  const engine::Rect r(40, 50, 400, 60);
  auto& t = placeText("적 전투기를 모두 파괴하세요!", r, 24);
  t.alignment = engine::ui::TextAnchor::MiddleCenter;
  g.h.step();
  ASSERT_TRUE(Font::fallback()) << "the backend serves texts without a font with the main font";
  engine::render::gl::saveScreenshot(g.h.rt.render(), std::string(ZR_TEST_OUTPUT_DIR) + "/gl_text.png");
  const Lit lit = countLit(screen(g, 480, 160), 480, r);
  EXPECT_GT(lit.inside, 400);
  EXPECT_EQ(lit.outside, 0);
  // Laid out with the face's advances: the line is narrower than the fixed metrics say.
  EXPECT_LT(t.preferredWidth(), 16 * 24.0f);
  // The line has 16 code points, so this floor of 192 is half an em for each, and the ceiling of
  // 384 above is a full em for each. Wide syllables mixed with narrow spaces land between the two.
  EXPECT_GT(t.preferredWidth(), 8 * 24.0f);
}

TEST(GlText, RichTextColoursAndAMissingGlyphDrawnAsABox) {
  REQUIRE_GL();
  GlHarness g(200, 80);
  const engine::Rect r(20, 20, 160, 40);
  // The closing tag returns to the label's own white, so red pixels can only come from the letters
  // and white ones from the box.
  placeText("<color=#ff0000>AB</color>\U0001F600", r, 32);
  g.h.step();
  const std::vector<Color32> px = screen(g, 200, 80);
  int red = 0, white = 0;
  // Both start outside the 200 columns, so the first white pixel replaces them.
  int boxLeft = 1000, boxRight = -1;
  for (std::size_t i = 0; i < px.size(); ++i) {
    const int x = static_cast<int>(i) % 200;
    if (px[i].r > 200 && px[i].g < 60) ++red;
    if (px[i].r > 200 && px[i].g > 200 && px[i].b > 200) {
      ++white;
      boxLeft = std::min(boxLeft, x);
      boxRight = std::max(boxRight, x);
    }
  }
  EXPECT_GT(red, 50) << "the tagged letters are red";
  // Fatal on purpose: with no white pixel, mid would be (1000 - 1) / 2 = 499, past the end of a
  // row, and the loop below would read beyond the vector.
  ASSERT_GT(white, 20) << "the missing glyph draws a white box";
  // Hollow: the box's middle column is dark half way up.
  const int mid = (boxLeft + boxRight) / 2;
  int litInColumn = 0;
  for (int y = 0; y < 80; ++y) {
    const Color32 p = px[static_cast<std::size_t>(y) * 200 + mid];
    if (p.r > 200 && p.g > 200) ++litInColumn;
  }
  // A hollow box crosses its middle column only at the bottom and top edges, so 2 to 8 lit pixels
  // allow edges of one to four pixels. A filled box would light its whole height.
  EXPECT_GE(litInColumn, 2);
  EXPECT_LE(litInColumn, 8);
  EXPECT_EQ(g.h.errorLines(), 0);
}

}  // namespace

#include "engine/ui/image.hpp"

namespace {

using engine::ui::FillMethod;
using engine::ui::ImageType;

// Canvas images over a black 64 x 64 screen, their rectangle at (16, 16)..(48, 48).
TEST(GlCanvas, ImagesDrawSimpleSlicedFilledAndTextureImagesByTheirSettings) {
  REQUIRE_GL();
  // An 8 x 8 sprite: a 2-pixel green frame around blue.
  auto framed = std::make_shared<Texture>(8, 8);
  // Point filtering keeps texels unblended, so the probes can compare exact colours.
  framed->filter = FilterMode::Point;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
      framed->setPixel32(x, y, edge ? Color32{0, 255, 0, 255} : Color32{0, 0, 255, 255});
    }
  framed->apply();
  auto halves = std::make_shared<Texture>(2, 1);
  halves->filter = FilterMode::Point;
  halves->setPixel32(0, 0, Color32{255, 0, 0, 255});
  halves->setPixel32(1, 0, Color32{0, 255, 0, 255});
  halves->apply();

  const Color32 black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  // A screen pixel, counted from the bottom left, and its expected colour; alpha is not compared.
  struct Probe {
    int x, y;
    Color32 want;
  };
  struct Case {
    const char* name;
    ImageType type;
    FillMethod method;
    // Its meaning depends on the method: 0 is the left for Horizontal and the bottom for
    // Radial360, 1 is the top for Vertical.
    int origin;
    float amount;
    bool framedSprite;  // else no sprite: white tinted red
    bool textureImage;
    std::vector<Probe> probes;
  };
  // Probes sit on both sides of an expected edge. The picture's centre is (32, 32), so a clockwise
  // quarter from the bottom fills only the lower left. Pixel (21, 32) tells Sliced from Simple: it
  // is 5 pixels in, past the 4-unit sliced border and so blue, while stretching 8 texels over 32
  // pixels makes the 2-texel frame 8 pixels wide, so there it is green.
  const Case cases[] = {
      {"simple untextured", ImageType::Simple, FillMethod::Horizontal, 0, 1, false, false,
       {{20, 20, red}, {46, 46, red}, {10, 32, black}, {52, 32, black}}},
      {"horizontal half from the left", ImageType::Filled, FillMethod::Horizontal, 0, 0.5f, false, false,
       {{20, 32, red}, {44, 32, black}}},
      {"vertical half from the top", ImageType::Filled, FillMethod::Vertical, 1, 0.5f, false, false,
       {{32, 44, red}, {32, 20, black}}},
      {"radial quarter clockwise from the bottom", ImageType::Filled, FillMethod::Radial360, 0, 0.25f, false, false,
       {{22, 22, red}, {42, 22, black}, {22, 42, black}, {42, 42, black}}},
      {"radial nothing", ImageType::Filled, FillMethod::Radial360, 0, 0.0f, false, false,
       {{22, 22, black}, {42, 42, black}}},
      {"sliced keeps its border width", ImageType::Sliced, FillMethod::Horizontal, 0, 1, true, false,
       {{17, 32, green}, {21, 32, blue}, {32, 32, blue}, {46, 32, green}, {32, 46, green}}},
      {"simple stretches the whole sprite", ImageType::Simple, FillMethod::Horizontal, 0, 1, true, false,
       {{17, 32, green}, {21, 32, green}, {32, 32, blue}}},
      {"texture image with the right half of its uvs", ImageType::Simple, FillMethod::Horizontal, 0, 1, false, true,
       {{18, 18, green}, {46, 46, green}, {32, 32, green}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh harness for each case keeps the previous case's camera and picture out of this one.
    GlHarness g;
    auto cam = SceneObject::create("camera");
    auto& camera = cam->addComponent<Camera>();
    camera.clear = CameraClear::SolidColor;
    camera.background = Color(0, 0, 0, 1);
    auto canvas = SceneObject::create("Canvas", nullptr, true);
    canvas->addComponent<engine::ui::Canvas>();
    auto pic = SceneObject::create("Picture", canvas.get(), true);
    pic->rect()->setAnchors({0, 0}, {0, 0});
    pic->rect()->setPivot({0, 0});
    pic->rect()->setAnchoredPosition({16, 16});
    pic->rect()->setSizeDelta({32, 32});
    if (c.textureImage) {
      auto& ti = pic->addComponent<engine::ui::TextureImage>();
      ti.texture = halves;
      // Starts at u = 0.5 and spans 0.5, so only the right, green texel of halves is sampled.
      ti.uvRect = engine::Rect(0.5f, 0, 0.5f, 1);
    } else {
      auto& img = pic->addComponent<engine::ui::Image>();
      img.type = c.type;
      img.fillMethod = c.method;
      img.fillOrigin = c.origin;
      img.fillAmount = c.amount;
      if (c.framedSprite) {
        auto sprite = std::make_shared<Sprite>(Sprite::whole(framed));
        sprite->border = engine::Vec4(2, 2, 2, 2);
        sprite->pixelsPerUnit = 50;  // the border is 4 canvas units
        img.sprite = sprite;
      } else {
        img.color = Color(1, 0, 0, 1);
      }
    }
    g.h.step();
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << "pixel " << p.x << ", " << p.y);
      Color32 out[1];
      g.backend().readTarget(nullptr, engine::RectInt(p.x, p.y, 1, 1), out);
      EXPECT_EQ(out[0].r, p.want.r);
      EXPECT_EQ(out[0].g, p.want.g);
      EXPECT_EQ(out[0].b, p.want.b);
    }
  }
}

}  // namespace

namespace {

TEST(GlText, BestFitUsesTheFaceMetricsAndStaysInsideItsRectangle) {
  REQUIRE_GL();
  GlHarness g(320, 120);
  const engine::Rect r(20, 40, 200, 40);
  auto& t = placeText("적 전투기를 모두 파괴하세요!", r, 14);
  t.bestFit = true;
  t.minSize = 8;
  t.maxSize = 40;
  // Keeps the sentence on one line where it could wrap at 200 pixels, so the width is what limits
  // the size.
  t.horizontalOverflow = engine::ui::HorizontalOverflow::Overflow;
  g.h.step();
  const int size = t.resolvedFontSize();
  // Strictly between the limits, so the rectangle decided the size and not minSize or maxSize.
  EXPECT_LT(size, 40);
  EXPECT_GT(size, 8);
  const std::string line = t.visibleText();
  // The small slack absorbs float rounding; the next check has none, since one size larger must
  // clearly overshoot.
  EXPECT_LE(t.measure(line, static_cast<float>(size)), r.width + 1e-3f);
  EXPECT_GT(t.measure(line, static_cast<float>(size + 1)), r.width) << "the largest size that fits";
  const Lit lit = countLit(screen(g, 320, 120), 320, r);
  EXPECT_GT(lit.inside, 200);
  EXPECT_EQ(lit.outside, 0);
}

}  // namespace

namespace {

// A camera canvas fills its camera's view at its plane distance, in front of the scene.
TEST(GlCanvas, CameraCanvasDrawsThroughItsCamera) {
  REQUIRE_GL();
  GlHarness g;
  auto camObj = SceneObject::create("camera");
  auto& cam = camObj->addComponent<Camera>();
  cam.clear = CameraClear::SolidColor;
  cam.background = Color(0, 0, 0, 1);
  cam.viewport = engine::Rect(0, 0, 0.5f, 1);  // the left half of the screen
  auto canvas = SceneObject::create("Canvas", nullptr, true);
  auto& c = canvas->addComponent<engine::ui::Canvas>();
  c.mode = engine::ui::RenderMode::Camera;
  c.camera = &cam;
  c.planeDistance = 10;
  auto pic = SceneObject::create("Picture", canvas.get(), true);
  // Anchors at a quarter and three quarters with no extra size give the middle half of the canvas.
  // The camera's view is 32 x 64 pixels, so the picture covers x 8 to 24 and y 16 to 48: (16, 32)
  // is inside, while (3, 32) and (16, 60) are not.
  pic->rect()->setAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  pic->rect()->setSizeDelta({0, 0});
  pic->addComponent<engine::ui::Image>().color = Color(0, 1, 0, 1);
  g.h.step(2);
  auto at = [&](int x, int y) {
    Color32 out[1];
    g.backend().readTarget(nullptr, engine::RectInt(x, y, 1, 1), out);
    return out[0];
  };
  EXPECT_EQ(at(16, 32).g, 255);
  EXPECT_EQ(at(16, 60).g, 0);
  EXPECT_EQ(at(3, 32).g, 0);
  EXPECT_EQ(at(48, 32).g, 0) << "outside the camera's viewport";
}

}  // namespace
