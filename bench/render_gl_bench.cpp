// A block-terrain frame rendered offscreen at 1280 x 720 through the GL backend (Mesa's
// software rasteriser): 64 vertex-coloured terrain chunks under an atlas, sky, fog, a particle
// burst and an overlay text. Reports the milliseconds of the render step and of the rest of the
// frame (the simulation), mean and worst, with the renderer's counts of the last frame (draw
// calls, vertices, buffer uploads and their bytes).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/scene_look.hpp"
#include "engine/render/shader.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;
using namespace engine::render;

// A 32 x 32 column chunk of height-field cubes' top and side faces, coloured per column.
MeshPtr chunk(int cx, int cz) {
  auto m = std::make_shared<Mesh>("chunk");
  // Heights are sampled at world columns, so the wave runs on across chunk borders: x = 0 of chunk
  // 1 is column 32, next to column 31 of chunk 0. The result lies between 1 and 7.
  auto h = [&](int x, int z) {
    const float wx = static_cast<float>(cx * 32 + x), wz = static_cast<float>(cz * 32 + z);
    return static_cast<int>(std::floor(4 + 3 * std::sin(wx * 0.11f) * std::cos(wz * 0.09f)));
  };
  // Each face brings four vertices of its own, so neighbouring faces can differ in normal and
  // colour at a shared corner. base has to be read before the insert: for the second face it is 4,
  // giving indices 4, 5, 6 and 4, 6, 7. The four vertex arrays grow together and must stay equally
  // long.
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color32 col) {
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {a, b, c, d});
    m->normals.insert(m->normals.end(), {n, n, n, n});
    m->colors.insert(m->colors.end(), {col, col, col, col});
    m->uv.insert(m->uv.end(), {{0, 0}, {0.25f, 0}, {0.25f, 0.25f}, {0, 0.25f}});
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  for (int z = 0; z < 32; ++z) {
    for (int x = 0; x < 32; ++x) {
      const float y = static_cast<float>(h(x, z));
      const float X = static_cast<float>(cx * 32 + x), Z = static_cast<float>(cz * 32 + z);
      // The red channel varies from 70 to 99: x = 5, z = 4 gives 47 % 30 = 17, so 87.
      const Color32 grass{static_cast<std::uint8_t>(70 + (x * 7 + z * 3) % 30), 160, 60, 255};
      face({X, y, Z}, {X, y, Z + 1}, {X + 1, y, Z + 1}, {X + 1, y, Z}, {0, 1, 0}, grass);
      const Color32 dirt{130, 95, 60, 255};
      // A side is made only where the next column inside the chunk is lower, as one quad for the
      // whole drop: 6 beside 4 gives a quad 2 high. The last column, x = 31, makes none in this
      // direction.
      if (x + 1 < 32 && h(x + 1, z) < y) {
        const float lo = static_cast<float>(h(x + 1, z));
        face({X + 1, lo, Z}, {X + 1, y, Z}, {X + 1, y, Z + 1}, {X + 1, lo, Z + 1}, {1, 0, 0}, dirt);
      }
      if (z + 1 < 32 && h(x, z + 1) < y) {
        const float lo = static_cast<float>(h(x, z + 1));
        face({X, lo, Z + 1}, {X, y, Z + 1}, {X + 1, y, Z + 1}, {X + 1, lo, Z + 1}, {0, 0, 1}, dirt);
      }
    }
  }
  m->markChanged();
  return m;
}

void BM_TerrainFrame1280x720(benchmark::State& state) {
  RuntimeConfig config;
  config.screenWidth = 1280;
  config.screenHeight = 720;
  config.dataPath = "/tmp";
  config.persistentPath = "/tmp/render-gl-bench";
  std::string why;
  // The factory writes its failure reason into why through the reference, so why is declared
  // before the runtime that receives the factory.
  config.renderBackend = [&why]() -> std::unique_ptr<RenderBackend> {
    gl::GlOptions o;
    o.fallbackFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    return gl::GlBackend::createOffscreen(&why, o);
  };
  Runtime rt(config);
  // The test looks at the backend the runtime really holds, so a run on any other kind is skipped
  // instead of being reported as GL timings. The reference cast near the end relies on it.
  if (!dynamic_cast<gl::GlBackend*>(&rt.render().backend())) {
    state.SkipWithError(("no offscreen GL context: " + why).c_str());
    return;
  }
  SceneLook& look = rt.render().look();
  look.sky = std::make_shared<Material>(Shader::find("Skybox"));
  look.sky->setColor(Color(0.3f, 0.5f, 0.9f, 1));
  look.fog = true;
  look.fogMode = FogMode::Linear;
  look.fogStart = 40;
  look.fogEnd = 200;
  auto atlas = std::make_shared<Texture>(64, 64);
  // x ^ y stays within 0 to 63, and the remainder keeps red between 200 and 255, so the byte
  // cannot overflow: 63 wraps to 7 and gives 207.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) atlas->setPixel32(x, y, Color32{static_cast<std::uint8_t>(200 + (x ^ y) % 56), 230, 230, 255});
  atlas->apply();
  auto blocks = std::make_shared<Material>(Shader::find("Blocks"));
  blocks->setMainTexture(atlas);
  std::vector<Ref<SceneObject>> objects;
  for (int cz = 0; cz < 8; ++cz) {
    for (int cx = 0; cx < 8; ++cx) {
      auto o = SceneObject::create("chunk");
      o->addComponent<MeshHolder>(chunk(cx, cz));
      o->addComponent<MeshDrawer>().setSharedMaterial(blocks);
      objects.push_back(o);
    }
  }
  auto cam = SceneObject::create("camera");
  // The farthest terrain corner is about 306 units from the camera, inside the far plane at 400,
  // though linear fog is already complete at 200.
  cam->addComponent<Camera>().farClip = 400;
  cam->transform().setPosition({128, 30, -20});
  cam->transform().lookAt({128, 0, 120});
  auto sparks = SceneObject::create("sparks");
  sparks->transform().setPosition({128, 12, 30});
  sparks->addComponent<ParticleEmitter>().emission.rateOverTime = 200.0f;
  auto canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<ui::Canvas>();
  auto label = SceneObject::create("Label", canvas.get(), true);
  label->rect()->setSizeDelta({800, 80});
  label->addComponent<ui::Text>().setText("적 전투기를 모두 파괴하세요!");
  // One frame runs before the timing starts, so work done only in the first frame stays out of the
  // mean and the worst.
  rt.step();

  double renderSum = 0, renderWorst = 0, frameSum = 0, frameWorst = 0;
  std::int64_t frames = 0;
  using Clock = std::chrono::steady_clock;
  // Each pass draws twice, once inside step() and once alone. The time the benchmark library
  // prints therefore includes an extra draw; the counters separate the parts.
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rt.step();
    const double frame = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // The render step alone: the same frame view drawn again.
    const auto t1 = Clock::now();
    rt.render().renderStep(0.0f);
    const double render = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    // The step's own draw is not timed, so the second draw stands in for it: a 12 ms step and a 9
    // ms draw leave 3 ms. The two draws can differ, and the clamp keeps a slower second one from
    // giving a negative time.
    const double simulation = std::max(0.0, frame - render);
    renderSum += render;
    renderWorst = std::max(renderWorst, render);
    // Despite their names, frameSum and frameWorst hold the simulation share, not the whole frame.
    frameSum += simulation;
    frameWorst = std::max(frameWorst, simulation);
    ++frames;
  }
  state.counters["render_mean_ms"] = renderSum / static_cast<double>(frames);
  state.counters["render_worst_ms"] = renderWorst;
  state.counters["simulation_mean_ms"] = frameSum / static_cast<double>(frames);
  state.counters["simulation_worst_ms"] = frameWorst;
  // The renderer's own counts of the last frame.
  const gl::GlStats& stats = dynamic_cast<gl::GlBackend&>(rt.render().backend()).stats();
  state.counters["draws"] = stats.drawCalls;
  state.counters["vertices"] = static_cast<double>(stats.vertices);
  state.counters["buffer_uploads"] = stats.bufferUploads;
  state.counters["upload_bytes"] = static_cast<double>(stats.uploadBytes);
  rt.shutdown();
}
// The fixed count makes each run average the same 60 frames, and frames is never zero in the
// divisions above.
BENCHMARK(BM_TerrainFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
