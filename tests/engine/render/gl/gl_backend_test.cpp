/*
 * Draws small scenes through the OpenGL backend and compares the pixels read back with colours
 * worked out by hand. Helper functions build an orthographic camera, a quad at z = 5 and its
 * drawer; a test then steps the harness to render a frame and reads from a render target, or from
 * the screen when the target is null. Rows count from the bottom. Meshes and textures are edited
 * in memory and reach the GPU only after markChanged() or apply() and a further step. REQUIRE_GL()
 * comes first in each test, before a harness is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/codec/image.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/render/line_drawer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/render/shader.hpp"
#include "engine/scene/scene_object.hpp"
#include "gl_fixture.hpp"

namespace {

using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace engine::render;

// A camera at the origin looking along +z, seeing x and y in -1..1.
Camera& orthoCamera(SceneObject& o, Color background, RenderTargetPtr target = nullptr) {
  // orthographicSize is half the view height; x matches -1..1 only because the callers draw to
  // square surfaces. On 64 pixels a coordinate v then falls at (v + 1) * 32. A null target means
  // the screen.
  auto& c = o.addComponent<Camera>();
  c.orthographic = true;
  c.orthographicSize = 1.0f;
  c.clear = CameraClear::SolidColor;
  c.background = background;
  c.target = std::move(target);
  return c;
}

// A quad in the plane z = 5 from lo to hi, uvs 0..1 over it.
MeshPtr quad(Vec2 lo, Vec2 hi, Vec2 uvLo = {0, 0}, Vec2 uvHi = {1, 1}) {
  auto m = std::make_shared<Mesh>("quad");
  // Corners run lower left, lower right, upper right, upper left, and the two triangles share the
  // diagonal from lo to hi. Callers that move a corner by index rely on this order.
  m->vertices = {{lo.x, lo.y, 5}, {hi.x, lo.y, 5}, {hi.x, hi.y, 5}, {lo.x, hi.y, 5}};
  m->uv = {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}};
  m->indices = {0, 1, 2, 0, 2, 3};
  m->markChanged();
  return m;
}

MeshDrawer& drawMesh(SceneObject& o, MeshPtr mesh, MaterialPtr material) {
  // The drawer takes its mesh from the holder on the same object, so both components are needed.
  o.addComponent<MeshHolder>(std::move(mesh));
  auto& d = o.addComponent<MeshDrawer>();
  d.setSharedMaterial(std::move(material));
  return d;
}

Color32 pixelOf(GlHarness& g, const RenderTarget* target, int x, int y) {
  // Reads a single pixel with y counted from the bottom, so it can only be used after a step has
  // drawn the frame.
  Color32 out[1];
  g.backend().readTarget(target, engine::RectInt(x, y, 1, 1), out);
  return out[0];
}

// The default tolerance absorbs rounding to 8 bits in the shader output and in the colour
// conversion.
void expectColor(Color32 got, Color32 want, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

TEST(GlBackend, ColouredQuadIntoATargetReadsBackItsColourAndUploadsOnlyOnChange) {
  REQUIRE_GL();
  GlHarness g;
  auto target = std::make_shared<RenderTarget>(64, 64);
  auto cam = SceneObject::create("camera");
  orthoCamera(*cam, Color(0, 0, 0, 1), target);
  auto mat = std::make_shared<Material>(Shader::find("Unlit/Color"));
  mat->setColor(Color(0.2f, 0.6f, 0.9f, 1));
  // Covers pixels 16 to 48 both ways, so (20, 44) is inside near a corner, while (4, 4) and (60,
  // 32) show the background.
  MeshPtr mesh = quad({-0.5f, -0.5f}, {0.5f, 0.5f});
  auto obj = SceneObject::create("quad");
  drawMesh(*obj, mesh, mat);
  g.h.step();

  expectColor(pixelOf(g, target.get(), 32, 32), Color(0.2f, 0.6f, 0.9f, 1).toColor32());
  expectColor(pixelOf(g, target.get(), 20, 44), Color(0.2f, 0.6f, 0.9f, 1).toColor32());
  expectColor(pixelOf(g, target.get(), 4, 4), Color32{0, 0, 0, 255});
  expectColor(pixelOf(g, target.get(), 60, 32), Color32{0, 0, 0, 255});

  // This counter keeps running across frames, so it is compared with an earlier reading.
  const std::int64_t uploads = g.backend().stats().meshUploads;
  g.h.step(3);
  EXPECT_EQ(g.backend().stats().meshUploads, uploads) << "an unchanged mesh is not uploaded again";
  // Pulls the upper right corner out to about pixel 60. Pixel (54, 54) lay outside the old quad
  // and is covered now, which proves that the new vertices were drawn and not just counted.
  mesh->vertices[2] = {0.9f, 0.9f, 5};
  mesh->markChanged();
  g.h.step();
  EXPECT_EQ(g.backend().stats().meshUploads, uploads + 1);
  expectColor(pixelOf(g, target.get(), 54, 54), Color(0.2f, 0.6f, 0.9f, 1).toColor32());
}

TEST(GlBackend, FrameCountersShowDrawsVerticesAndUploadsOfThatFrameOnly) {
  REQUIRE_GL();
  GlHarness g;
  auto target = std::make_shared<RenderTarget>(64, 64);
  auto cam = SceneObject::create("camera");
  orthoCamera(*cam, Color(0, 0, 0, 1), target);
  auto mat = std::make_shared<Material>(Shader::find("Unlit/Color"));
  MeshPtr mesh = quad({-0.5f, -0.5f}, {0.5f, 0.5f});
  auto obj = SceneObject::create("quad");
  drawMesh(*obj, mesh, mat);
  // Beyond the view: neither drawn nor uploaded.
  auto away = SceneObject::create("away");
  drawMesh(*away, quad({4.0f, 4.0f}, {5.0f, 5.0f}), mat);
  // Positions, uvs and indices of the quad in view.
  const std::int64_t bytes = 4 * sizeof(Vec3) + 4 * sizeof(Vec2) + 6 * sizeof(std::uint32_t);
  struct Frame {
    bool change;
    int uploads;
    std::int64_t bytes;
  };
  // Three uploads are the positions, the uvs and the indices. Only the first frame and the one
  // after markChanged() have them; a counter that was not reset each frame would still show 3 in
  // the second row.
  const Frame frames[] = {{false, 3, bytes}, {false, 0, 0}, {false, 0, 0}, {true, 3, bytes}, {false, 0, 0}};
  for (const Frame& f : frames) {
    // No vertex differs here: the mark alone makes the backend send the buffers again.
    if (f.change) mesh->markChanged();
    g.h.step();
    const engine::render::gl::GlStats& s = g.backend().stats();
    EXPECT_EQ(s.drawCalls, 1);
    // Counts the indices drawn, two triangles of three, not the 4 stored vertices.
    EXPECT_EQ(s.vertices, 6);
    EXPECT_EQ(s.bufferUploads, f.uploads);
    EXPECT_EQ(s.uploadBytes, f.bytes);
  }
}

TEST(GlBackend, VertexColouredAtlasBlockDrawsItsTileColourTimesTheVertexColour) {
  REQUIRE_GL();
  GlHarness g;
  // A 2 x 2 atlas of 8-pixel tiles; the block uses the bottom-right tile.
  const Color32 tiles[4] = {{255, 0, 0, 255}, {40, 200, 80, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  auto atlas = std::make_shared<Texture>(16, 16);
  // Keeps texels unblended, so pixels along the edge of the tile do not mix with the tiles next to
  // it.
  atlas->filter = FilterMode::Point;
  // Tiles are numbered from the bottom row: texel (12, 3) gives (3 / 8) * 2 + 12 / 8 = 1, the
  // green tile that uv 0.5..1 by 0..0.5 selects.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) atlas->setPixel32(x, y, tiles[(y / 8) * 2 + x / 8]);
  atlas->apply();
  auto mat = std::make_shared<Material>(Shader::find("Blocks"));
  mat->setMainTexture(atlas);
  MeshPtr mesh = quad({-1, -1}, {1, 1}, {0.5f, 0.0f}, {1.0f, 0.5f});
  // Only green is reduced: 200 * 128 / 255 is about 100, while red and blue keep the tile's 40 and
  // 80.
  mesh->colors.assign(4, Color32{255, 128, 255, 255});
  mesh->markChanged();
  auto cam = SceneObject::create("camera");
  orthoCamera(*cam, Color(0, 0, 0, 1));
  auto block = SceneObject::create("block");
  drawMesh(*block, mesh, mat);
  g.h.step();
  EXPECT_EQ(g.backend().programFor("Blocks", true), engine::render::gl::Program::VertexColor);
  expectColor(pixelOf(g, nullptr, 10, 50), Color32{40, 100, 80, 255});
  expectColor(pixelOf(g, nullptr, 50, 12), Color32{40, 100, 80, 255});

  // A texture change is uploaded again and shows.
  const std::int64_t uploads = g.backend().stats().textureUploads;
  g.h.step();
  EXPECT_EQ(g.backend().stats().textureUploads, uploads);
  // Repaints just the tile in use, x 8..15 and y 0..7. The 64 single writes count as one upload,
  // because apply() is what marks the texture as changed.
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) atlas->setPixel32(x, y, Color32{200, 200, 200, 255});
  atlas->apply();
  g.h.step();
  EXPECT_EQ(g.backend().stats().textureUploads, uploads + 1);
  expectColor(pixelOf(g, nullptr, 32, 32), Color32{200, 100, 200, 255});
}

TEST(GlBackend, ReadTargetOfARenderTargetEqualsTheScreenCaptureOfTheSameFrame) {
  REQUIRE_GL();
  GlHarness g;
  auto target = std::make_shared<RenderTarget>(64, 64);
  const Color background(0.1f, 0.2f, 0.3f, 1);
  auto screenCam = SceneObject::create("screen camera");
  // Both cameras see the same scene with the same settings; only the destination differs.
  orthoCamera(*screenCam, background);
  auto targetCam = SceneObject::create("target camera");
  orthoCamera(*targetCam, background, target);
  auto red = std::make_shared<Material>(Shader::find("Unlit/Color"));
  red->setColor(Color(1, 0, 0, 1));
  auto glass = std::make_shared<Material>(Shader::find("Transparent/Diffuse"));
  glass->setColor(Color(0, 1, 0, 0.5f));
  auto a = SceneObject::create("a");
  drawMesh(*a, quad({-0.8f, -0.6f}, {0.3f, 0.4f}), red);
  auto b = SceneObject::create("b");
  // Moves the glass quad from z = 5 to z = 4, in front of the red one, so it blends over it: half
  // green on red gives (128, 128, 0).
  b->transform().setPosition({0, 0, -1});
  drawMesh(*b, quad({-0.2f, -0.9f}, {0.7f, 0.2f}), glass);
  g.h.step();

  std::vector<Color32> fromTarget(64 * 64);
  g.backend().readTarget(target.get(), engine::RectInt(0, 0, 64, 64), fromTarget);
  auto capture = g.h.rt.render().captureScreen();
  ASSERT_EQ(capture->width(), 64);
  const std::vector<Color32> fromScreen = capture->pixels32();
  // Compares exactly, with no tolerance: both reads must agree on row order as well as on colour.
  EXPECT_TRUE(std::equal(fromTarget.begin(), fromTarget.end(), fromScreen.begin(),
                         [](Color32 x, Color32 y) { return x == y; }));
  // Bottom row first: the red quad is in the lower left, the blend of both where they overlap.
  expectColor(fromScreen[static_cast<std::size_t>(16) * 64 + 10], Color32{255, 0, 0, 255});
  // Column 35, row 20 is about (0.11, -0.36) in view units, inside both quads. Column 10 is left
  // of the glass, and (60, 60) is outside both.
  expectColor(fromScreen[static_cast<std::size_t>(20) * 64 + 35], Color32{128, 128, 0, 255}, 3);
  expectColor(fromScreen[static_cast<std::size_t>(60) * 64 + 60], background.toColor32());
}

TEST(GlBackend, ShaderThatDoesNotCompileIsAnErrorNamingIt) {
  REQUIRE_GL();
  GlHarness g;
  std::string why;
  // The vertex source is valid and the fragment source uses an undeclared name, so the message has
  // to point at the fragment stage. Failure is reported as program 0 with the text in why.
  const unsigned id = engine::render::gl::compileProgram(
      "broken-glow", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
      "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = undefinedThing; }\n", &why);
  EXPECT_EQ(id, 0u);
  EXPECT_NE(why.find("shader \"broken-glow\" (fragment) does not compile"), std::string::npos) << why;
}

TEST(GlBackend, SceneWithSkyFogParticlesAndALineSavesAScreenshot) {
  REQUIRE_GL();
  GlHarness g(320, 180);
  auto& look = g.h.rt.render().look();
  look.sky = std::make_shared<Material>(Shader::find("Skybox/Gradient"));
  look.sky->setColor(Color(0.25f, 0.45f, 0.85f, 1));
  look.fog = true;
  // Linear fog is nothing up to 5 units and complete from 60 on, so the far end of the ground, at
  // z = 72, fades out entirely while the near part keeps its colour.
  look.fogMode = FogMode::Linear;
  look.fogStart = 5;
  look.fogEnd = 60;
  look.fogColor = Color(0.7f, 0.75f, 0.8f, 1);
  auto cam = SceneObject::create("camera");
  auto& c = cam->addComponent<Camera>();
  c.clear = CameraClear::Sky;
  cam->transform().setPosition({0, 4, -10});
  cam->transform().lookAt({0, 0, 10});
  // A strip of terrain running away from the camera, vertex-coloured green to brown.
  auto ground = std::make_shared<Mesh>("ground");
  // Makes 21 rows of two vertices, from z = -8 to z = 72, which starts just in front of the camera
  // at z = -10.
  for (int i = 0; i <= 20; ++i) {
    const float z = i * 4.0f - 8.0f;
    ground->vertices.push_back({-12, 0, z});
    ground->vertices.push_back({12, 0, z});
    const Color32 col = i % 2 ? Color32{70, 150, 60, 255} : Color32{120, 90, 50, 255};
    ground->colors.insert(ground->colors.end(), {col, col});
    ground->normals.insert(ground->normals.end(), {{0, 1, 0}, {0, 1, 0}});
    if (i > 0) {
      // k is the first vertex of this row and k - 2 that of the row before. For i = 1 the
      // triangles are 0, 2, 3 and 0, 3, 1. Row 0 has no row before it, hence the test above.
      const std::uint32_t k = static_cast<std::uint32_t>(i * 2);
      ground->indices.insert(ground->indices.end(), {k - 2, k, k + 1, k - 2, k + 1, k - 1});
    }
  }
  ground->markChanged();
  auto terrain = SceneObject::create("terrain");
  drawMesh(*terrain, ground, std::make_shared<Material>(Shader::find("Standard")));
  auto sparks = SceneObject::create("sparks");
  sparks->transform().setPosition({0, 2, 6});
  auto& e = sparks->addComponent<ParticleEmitter>();
  e.main.startColor = Color(1, 0.6f, 0.2f, 1);
  e.main.startSize = 0.8f;
  e.main.startSpeed = 2.0f;
  // Emits all the particles at once; the ten steps below give them time to spread from the
  // emitter.
  e.emit(40);
  auto beam = SceneObject::create("beam");
  auto& line = beam->addComponent<LineDrawer>();
  line.setPositions(std::vector<Vec3>{{-3, 1, 3}, {0, 3, 8}, {3, 1, 3}});
  line.startWidth = line.endWidth = 0.2f;
  line.startColor = Color(1, 1, 0, 1);
  line.endColor = Color(1, 0, 1, 1);
  g.h.step(10);

  const std::filesystem::path file = std::filesystem::path(ZR_TEST_OUTPUT_DIR) / "gl_scene.png";
  std::string why;
  // Goes through the file on disk, so encoding, writing and decoding are covered along with the
  // drawing.
  ASSERT_TRUE(engine::render::gl::saveScreenshot(g.h.rt.render(), file, &why)) << why;
  auto bytes = engine::platform::files::readAll(file);
  ASSERT_TRUE(bytes);
  auto decoded = engine::image::decodeImage(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 320);
  // Sky on top, fogged ground below, more than a few colours.
  const Color32 top = decoded->pixels[static_cast<std::size_t>(175) * 320 + 10];
  // The index is row * width + column with the bottom row first, so row 175 of 180 is near the top
  // and row 5 near the bottom.
  const Color32 bottom = decoded->pixels[static_cast<std::size_t>(5) * 320 + 160];
  EXPECT_GT(top.b, top.r);
  // Both ground colours have more green than blue and the fog colour has the reverse, so near
  // ground must not be lost in fog.
  EXPECT_GT(bottom.g, bottom.b);
  std::vector<std::uint32_t> colours;
  // Packs each colour into one integer so it can be sorted; alpha is left out.
  for (Color32 p : decoded->pixels) colours.push_back(p.r << 16 | p.g << 8 | p.b);
  std::sort(colours.begin(), colours.end());
  // std::unique drops only adjacent repeats, which is why the list is sorted first. The distance
  // to the end it returns is the number of distinct colours.
  EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 20);
}

}  // namespace

namespace {

// The window path drawn headless through SDL's offscreen video driver (an EGL pbuffer).
TEST(GlBackend, WindowContextDrawsTheSameFrameThroughSdl) {
  REQUIRE_GL();
  // The final 0 keeps a driver already set in the environment. This has to run before the window
  // is created, since SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::test::HarnessOptions o;
  o.screenWidth = 64;
  o.screenHeight = 64;
  std::string why;
  // On failure the factory returns null and leaves the reason in why, which is declared before the
  // harness so that the captured reference stays valid.
  o.renderBackend = [&why]() -> std::unique_ptr<RenderBackend> {
    auto b = engine::render::gl::GlBackend::createWindow("test", 64, 64, &why);
    if (!b) return nullptr;
    return b;
  };
  engine::test::Harness h(o);
  auto* gl = dynamic_cast<engine::render::gl::GlBackend*>(&h.rt.render().backend());
  // Without a window the harness does not hold a GlBackend, so the cast gives null and the test is
  // skipped, not failed.
  if (!gl) GTEST_SKIP() << "no SDL window here: " << why;
  EXPECT_NE(engine::render::gl::nativeWindow(gl->context()), nullptr);
  auto cam = SceneObject::create("camera");
  orthoCamera(*cam, Color(0, 0, 0, 1));
  auto mat = std::make_shared<Material>(Shader::find("Unlit/Color"));
  mat->setColor(Color(1, 0.5f, 0, 1));
  auto obj = SceneObject::create("quad");
  drawMesh(*obj, quad({-0.5f, -0.5f}, {0.5f, 0.5f}), mat);
  h.step(2);
  Color32 out[1];
  gl->readTarget(nullptr, engine::RectInt(32, 32, 1, 1), out);
  expectColor(out[0], Color32{255, 128, 0, 255});
}

}  // namespace

namespace {

TEST(GlBackend, CamerasDrawByDepthIntoTheirViewportsWithTheirClearAndCullingMask) {
  REQUIRE_GL();
  GlHarness g;
  auto green = std::make_shared<Material>(Shader::find("Unlit/Color"));
  green->setColor(Color(0, 1, 0, 1));
  auto blue = std::make_shared<Material>(Shader::find("Unlit/Color"));
  blue->setColor(Color(0, 0, 1, 1));
  auto left = SceneObject::create("left");
  drawMesh(*left, quad({-1, -1}, {0, 1}), green);
  auto wide = SceneObject::create("wide");
  // The layer number is the bit position in a culling mask: 1u << 8 sees this quad, and 1u << 0
  // sees the green one, which stays on the default layer.
  wide->setLayer(8);
  drawMesh(*wide, quad({-1, -1}, {1, 1}), blue);
  // Made first, drawn second: depth decides.
  auto cornerCam = SceneObject::create("corner camera");
  Camera& corner = orthoCamera(*cornerCam, Color(1, 1, 1, 1));
  corner.depth = 1;
  // The upper right quarter, pixels 32 to 63 both ways. The whole view is fitted into it, so the
  // blue quad fills the quarter and nothing else.
  corner.viewport = engine::Rect(0.5f, 0.5f, 0.5f, 0.5f);
  // Keeps the colours the main camera has already drawn. The white background must not appear
  // anywhere.
  corner.clear = CameraClear::DepthOnly;
  corner.cullingMask = 1u << 8;
  auto mainCam = SceneObject::create("main camera");
  Camera& main = orthoCamera(*mainCam, Color(1, 0, 0, 1));
  main.cullingMask = 1u << 0;
  g.h.step();
  expectColor(pixelOf(g, nullptr, 16, 16), Color32{0, 255, 0, 255});
  // The right half has no green quad, so the main camera's red clear shows here; blue would mean
  // that the corner camera drew outside its viewport.
  expectColor(pixelOf(g, nullptr, 48, 16), Color32{255, 0, 0, 255});
  expectColor(pixelOf(g, nullptr, 16, 48), Color32{0, 255, 0, 255});
  expectColor(pixelOf(g, nullptr, 48, 48), Color32{0, 0, 255, 255});
  // Just inside the quarter, which starts at pixel 32, so an offset of a few pixels in the
  // viewport would show.
  expectColor(pixelOf(g, nullptr, 34, 34), Color32{0, 0, 255, 255});
}

}  // namespace

namespace {

// A 2048-pixel atlas of 32-pixel tiles drawn texel for texel, samples held half a texel inside
// each triangle's texture box: a field of one-tile quads, seen near, far and at grazing angles,
// shows only its own tile, never a texel of the tiles around it (without the inset a few dozen
// pixels a frame do).
TEST(GlBackend, AnAtlasTileDrawnWithPointFilteringNeverShowsItsNeighbours) {
  REQUIRE_GL();
  GlHarness g(320, 240);
  auto atlas = std::make_shared<Texture>(2048, 2048);
  // Everything is blue except tile (1, 1), so any blue in a frame is a texel taken from outside
  // the tile.
  std::vector<Color32> pixels(static_cast<std::size_t>(2048) * 2048, Color32{0, 0, 255, 255});
  for (int y = 32; y < 64; ++y) {
    for (int x = 32; x < 64; ++x) pixels[static_cast<std::size_t>(y) * 2048 + x] = Color32{255, 0, 0, 255};
  }
  atlas->setPixels32(pixels);
  atlas->filter = FilterMode::Point;
  atlas->apply();
  auto material = std::make_shared<Material>(Shader::find("Standard"));
  material->setMainTexture(atlas);
  // The setting under test, in texels: samples stay half a texel inside the texture box of their
  // triangle.
  material->setFloat("_TexelInset", 0.5f);

  // 96 x 96 unit cells on y = 0, each its own quad over tile (1, 1), with the corner order of a
  // block face: (1, 1), (1, 0), (0, 1), (0, 0) in tiles, triangles 0-1-2 and 3-2-1.
  constexpr float kTile = 1.0f / 64.0f;
  auto field = std::make_shared<Mesh>("field");
  for (int x = -48; x < 48; ++x) {
    for (int z = 0; z < 96; ++z) {
      // Taken before the four vertices are added, so that it is the index of the first of them.
      const auto base = static_cast<std::uint32_t>(field->vertices.size());
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      field->vertices.insert(field->vertices.end(),
                             {{fx + 1, 0, fz + 1}, {fx + 1, 0, fz}, {fx, 0, fz + 1}, {fx, 0, fz}});
      // One tile is 32 of 2048 texels, 1/64, so the uvs run from 1/64 to 2/64, exactly on the
      // border of the red tile, where rounding can pick a neighbour.
      field->uv.insert(field->uv.end(),
                       {{2 * kTile, 2 * kTile}, {2 * kTile, kTile}, {kTile, 2 * kTile}, {kTile, kTile}});
      field->colors.insert(field->colors.end(), 4, Color32{255, 255, 255, 255});
      field->normals.insert(field->normals.end(), 4, Vec3{0, 1, 0});
      field->indices.insert(field->indices.end(), {base, base + 1, base + 2, base + 3, base + 2, base + 1});
    }
  }
  field->markChanged();
  auto ground = SceneObject::create("ground");
  drawMesh(*ground, field, material);

  struct View {
    const char* name;
    Vec3 eye;
    Vec3 target;
  };
  // The angles vary how steeply the uvs change from pixel to pixel; the grazing ones put many
  // small quads, and so many tile borders, into the frame.
  const View views[] = {
      {"near, looking down", {0.3f, 2.5f, 1.0f}, {0.1f, 0.0f, 4.0f}},
      {"middle, oblique", {3.7f, 12.0f, -6.0f}, {0.0f, 0.0f, 30.0f}},
      {"far, grazing", {0.45f, 1.2f, -2.0f}, {0.0f, 0.0f, 90.0f}},
      {"high above", {0.5f, 60.0f, 40.0f}, {0.6f, 0.0f, 40.2f}},
      {"low, across", {-40.0f, 0.7f, 10.0f}, {40.0f, 0.0f, 70.0f}},
      {"lowest, along", {0.05f, 0.3f, -1.0f}, {0.02f, 0.1f, 95.0f}},
  };
  auto cam = SceneObject::create("camera");
  auto& c = cam->addComponent<Camera>();
  c.clear = CameraClear::SolidColor;
  // Green counts neither as tile nor as neighbour, so empty parts of a view do not disturb the
  // counts.
  c.background = Color(0, 1, 0, 1);
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    cam->transform().setPosition(v.eye);
    // Must follow setPosition(), since the direction is worked out from where the camera stands.
    cam->transform().lookAt(v.target);
    g.h.step(1);
    std::vector<Color32> shot(static_cast<std::size_t>(320) * 240);
    g.backend().readTarget(nullptr, engine::RectInt(0, 0, 320, 240), shot);
    int tile = 0, neighbour = 0;
    for (Color32 p : shot) {
      // Uses thresholds instead of exact red, so a shaded tile still counts.
      tile += p.r > 40 && p.g < 40 && p.b < 40;
      neighbour += p.b > 40;
    }
    // At least a fifth of the frame, more than 15360 of 76800 pixels, must show the tile;
    // otherwise a view that missed the field would pass the next check with nothing drawn.
    EXPECT_GT(tile, 320 * 240 / 5);
    EXPECT_EQ(neighbour, 0);
  }
}

}  // namespace
