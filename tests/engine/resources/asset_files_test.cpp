/*
 * Checks the loaders that turn content files into meshes, materials, sprites, sounds and fonts. A
 * test writes files into the harness's content under a path with its extension, asks Resources for
 * the same path without it, and compares the object or expects null. Damaged input is made by
 * altering good bytes, and the harness log shows the reason for a refusal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/audio/sound_clip.hpp"
#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/mesh_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Bytes;
using engine::Color;
using engine::Color32;
using engine::Resources;
namespace meshfile = engine::meshfile;

class Assets : public ::testing::Test {
 protected:
  engine::test::Harness h;
  // Refers into h's runtime, so it must stay declared after h: members are initialized in
  // declaration order.
  Resources& res = h.rt.resources();
  int warnings(std::string_view needle) {
    return h.log().countContaining(engine::log::Level::Warning, needle);
  }
};

engine::render::Mesh quad() {
  engine::render::Mesh m("quad");
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.colors = {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(1, 2, 3, 4)};
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

TEST_F(Assets, MeshFilesRoundTripEveryArray) {
  const engine::render::Mesh m = quad();
  Bytes file = meshfile::encode(m);
  // A 20-byte header, then 12 + 12 + 8 + 4 = 36 bytes for each of 4 vertices and 4 bytes for each
  // of 6 indices: 20 + 144 + 24 = 188.
  EXPECT_EQ(file.size(), 20u + 4 * (12 + 12 + 8 + 4) + 6 * 4);
  ASSERT_TRUE(h.content.writeBytes("Mesh/quad.mesh", file));
  auto back = res.mesh("Mesh/quad");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, "quad");
  EXPECT_EQ(back->vertices, m.vertices);
  EXPECT_EQ(back->normals, m.normals);
  EXPECT_EQ(back->uv, m.uv);
  EXPECT_EQ(back->colors, m.colors);
  EXPECT_EQ(back->indices, m.indices);

  engine::render::Mesh bare("bare");  // positions and indices only
  bare.vertices = m.vertices;
  bare.indices = m.indices;
  // Arrays that were empty when encoded come back empty, not filled with zeros.
  auto b = meshfile::decode(meshfile::encode(bare), "bare");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->normals.empty());
  EXPECT_TRUE(b->colors.empty());
}

TEST_F(Assets, DamagedMeshFilesAreRefused) {
  const Bytes good = meshfile::encode(quad());
  // Overwrites one 32-bit header field in a copy of the good file: the version at byte 4, the
  // vertex count at 8, the index count at 12 and the flags at 16.
  auto patched = [&](std::size_t at, std::uint32_t v) {
    Bytes b = good;
    std::memcpy(&b[at], &v, 4);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes longer = good;
  longer.push_back(0);
  Bytes badIndex = good;
  // The quad has vertices 0 to 3, so 4 is the smallest index out of range; it replaces the last
  // one in the file.
  std::uint32_t four = 4;
  std::memcpy(&badIndex[badIndex.size() - 4], &four, 4);
  // Each entry breaks one rule and names a word its warning must contain. The huge vertex count
  // has to hit the limit, while 1000 passes that check and fails because the file is too short for
  // it.
  const Case cases[] = {
      {"truncated", truncated, "bytes"},
      {"trailing byte", longer, "bytes"},
      {"huge vertex count", patched(8, 0xFFFFFFFFu), "limit"},
      {"vertex count past the data", patched(8, 1000), "bytes"},
      {"index count not triangles", patched(12, 5), "multiple of 3"},
      {"version 2", patched(4, 2), "version"},
      {"unknown flag", patched(16, 8 | 7), "flags"},
      {"index past the vertices", badIndex, "names a vertex"},
      {"not a mesh", Bytes{'M', 'E', 'S'}, "header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps growing and several cases share the word "bytes", so only the increase is
    // checked.
    int before = warnings(c.reason);
    EXPECT_EQ(meshfile::decode(c.bytes, "m"), nullptr);
    EXPECT_EQ(warnings(c.reason), before + 1);
  }
  h.content.writeBytes("Mesh/cut.mesh", truncated);
  EXPECT_EQ(res.mesh("Mesh/cut"), nullptr);
}

TEST_F(Assets, MaterialFilesSetColoursTexturesAndFloats) {
  h.content.writePng("Texture/terrain", 4, 2, [](int x, int) { return Color32(x * 60, 0, 0); });
  h.content.writeText("Materials/ground.mat.json", R"({
    "shader": "ZRShader",
    "colors": {"_Color": "#FF000080", "_Tint": [0, 0.5, 1, 1]},
    "textures": {"_MainTex": {"res": "Texture/terrain", "offset": [0.25, 0], "scale": [2, 3]},
                 "_Detail": {"res": "Texture/none"}},
    "floats": {"radius": 2.5}})");
  auto m = res.material("Materials/ground");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "ground");
  ASSERT_NE(m->shader, nullptr);
  EXPECT_EQ(m->shader->name(), "ZRShader");
  // Hex colours are read as red, green, blue, alpha: the final 80 is 128, an alpha of about 0.502.
  // The array form of _Tint gives the channels as fractions directly.
  EXPECT_EQ(m->color(), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(m->getColor("_Tint"), Color(0, 0.5f, 1, 1));
  EXPECT_EQ(m->mainTexture(), res.texture("Texture/terrain"));
  EXPECT_EQ(m->mainTexture()->width(), 4);
  EXPECT_EQ(m->mainTextureOffset(), engine::Vec2(0.25f, 0));
  EXPECT_EQ(m->mainTextureScale(), engine::Vec2(2, 3));
  // A missing texture does not fail the material: the slot stays null and one warning is logged.
  EXPECT_EQ(m->getTexture("_Detail"), nullptr);
  EXPECT_EQ(warnings("Texture/none"), 1);
  EXPECT_FLOAT_EQ(m->getFloat("radius"), 2.5f);

  // In order: a hex colour that is too short, a number given as a string, an unknown top-level
  // key, an unknown key in a texture entry, and text that is not JSON. Each one refuses the whole
  // material.
  const char* bad[] = {R"({"colors": {"_Color": "#FFF"}})", R"({"floats": {"r": "1"}})",
                       R"({"colour": {}})", R"({"textures": {"_MainTex": {"res": "T", "tile": 1}}})",
                       "not json"};
  for (int i = 0; i < 5; ++i) {
    const std::string path = "Materials/bad" + std::to_string(i);
    h.content.writeText(path + ".mat.json", bad[i]);
    EXPECT_EQ(res.material(path), nullptr) << bad[i];
  }
}

TEST_F(Assets, SpritesComeFromSpriteFilesOrWholeTextures) {
  h.content.writePng("Texture/atlas", 64, 32, [](int, int) { return Color32(9, 9, 9); });
  h.content.writePng("Sprite/plain", 8, 4, [](int, int) { return Color32(1, 1, 1); });
  h.content.writeText("Sprite/bar.sprite.json",
                      R"({"texture": "Texture/atlas", "rect": [16, 0, 32, 8], "pivot": [0, 0.5],
                          "border": [2, 1, 2, 1]})");
  // 40 + 32 = 72 runs past the atlas width of 64, whereas the bar above ends at 16 + 32 = 48.
  h.content.writeText("Sprite/outside.sprite.json", R"({"texture": "Texture/atlas", "rect": [40, 0, 32, 8]})");
  auto bar = res.sprite("Sprite/bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->texture, res.texture("Texture/atlas"));
  EXPECT_EQ(bar->rect.x, 16);
  EXPECT_EQ(bar->rect.width, 32);
  EXPECT_EQ(bar->pivot, engine::Vec2(0, 0.5f));
  EXPECT_EQ(bar->border, engine::Vec4(2, 1, 2, 1));
  // There is no sprite file at this path, so the sprite is made from the image and its rectangle
  // spans all 8 x 4 pixels.
  auto plain = res.sprite("Sprite/plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name, "plain");
  EXPECT_EQ(plain->rect.width, 8);
  EXPECT_EQ(plain->rect.height, 4);
  EXPECT_EQ(res.sprite("Sprite/outside"), nullptr);
  EXPECT_EQ(warnings("does not lie inside"), 1);
}

// Builds a 44-byte header for 16-bit mono PCM followed by dataBytes of silence. Numbers are copied
// in host byte order, which matches the format's little-endian fields only on a little-endian
// machine.
Bytes wav(std::uint32_t rate, std::uint32_t dataBytes) {
  Bytes b;
  auto put = [&b](const void* p, std::size_t n) {
    const auto* c = static_cast<const std::uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  };
  auto u32 = [&put](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
  u32(36 + dataBytes);
  put("WAVE", 4);
  put("fmt ", 4);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second: one channel of 2-byte samples. At rate 8000 that is 16000, so 8000 data
  // bytes last 0.5 s.
  u32(rate * 2);
  u16(2);
  u16(16);
  put("data", 4);
  u32(dataBytes);
  b.resize(b.size() + dataBytes, 0);
  return b;
}

TEST_F(Assets, SoundsFromWavOrDescriptionWithNameAndLength) {
  h.content.writeBytes("EffectSound/boom.wav", wav(8000, 8000));  // 0.5 s of 16-bit mono
  h.content.writeText("EffectSound/long.sound.json", R"({"length": 1.25})");
  auto boom = res.sound("EffectSound/boom");
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->name, "boom");
  EXPECT_NEAR(boom->length, 0.5f, 1e-4);
  auto all = res.loadAll<engine::audio::SoundClip>("EffectSound");
  ASSERT_EQ(all.size(), 2u);
  // Compares pointers: loading the folder must return the clip already loaded, not a second copy.
  EXPECT_EQ(all[0], boom);
  EXPECT_EQ(all[1]->name, "long");
  EXPECT_FLOAT_EQ(all[1]->length, 1.25f);
}

// A minimal sfnt: head (units per em 2048) and hhea (ascent 1638, descent -410, gap 0).
Bytes tinyFont() {
  Bytes b;
  auto be32 = [&b](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  };
  auto be16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
  };
  be32(0x00010000);
  be16(2);
  be16(0);
  be16(0);
  be16(0);
  // A 12-byte header and two 16-byte directory records put head at 44; its 54 bytes put hhea at
  // 98. The directory entries below must carry these same offsets and lengths.
  const std::uint32_t headAt = 12 + 32, hheaAt = headAt + 54;
  b.insert(b.end(), {'h', 'e', 'a', 'd'});
  // The table checksum is left at 0, so this font loads only while checksums are not enforced.
  be32(0);
  be32(headAt);
  be32(54);
  b.insert(b.end(), {'h', 'h', 'e', 'a'});
  be32(0);
  be32(hheaAt);
  be32(36);
  b.resize(headAt + 54 + 36, 0);
  b[headAt + 18] = 2048 >> 8;
  b[headAt + 19] = 2048 & 0xFF;
  // Writes big-endian, going through the unsigned type so that a negative value splits into its
  // two's complement bytes: -410 is 0xFE66, stored as FE then 66.
  auto put16 = [&b](std::size_t at, std::int16_t v) {
    b[at] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
  };
  put16(hheaAt + 4, 1638);
  put16(hheaAt + 6, -410);
  return b;
}

TEST_F(Assets, FontsGiveANamedHandleWithMetrics) {
  h.content.writeBytes("Fonts/Main.ttf", tinyFont());
  h.content.writeText("Fonts/Digits.font.json", R"({"ascent": 0.7, "descent": 0.3, "advance": 0.6})");
  Bytes cut = tinyFont();
  // 60 bytes keep the whole 44-byte directory but cut into head, which should reach byte 98, so
  // the directory points past the end of the data.
  cut.resize(60);
  h.content.writeBytes("Fonts/Cut.ttf", cut);
  auto main = res.font("Fonts/Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->name, "Main");
  // Font units divided by units per em: 1638 / 2048 is about 0.8 and 410 / 2048 about 0.2, with
  // the descent turned positive. Together they make one em, hence a line height of 20 at size 20.
  EXPECT_NEAR(main->metrics.ascent, 0.8f, 1e-3);
  EXPECT_NEAR(main->metrics.descent, 0.2f, 1e-3);
  EXPECT_NEAR(main->lineHeight(20), 20.0f, 0.05f);
  ASSERT_NE(main->data, nullptr);
  auto digits = res.font("Fonts/Digits");
  ASSERT_NE(digits, nullptr);
  // The string is 5 bytes long, but the advance applies per code point: 3 * 0.6 * 10 = 18.
  EXPECT_FLOAT_EQ(digits->measure("12\xEA\xB0\x80", 10), 18.0f);  // three code points
  EXPECT_EQ(res.font("Fonts/Cut"), nullptr);
}

}  // namespace
