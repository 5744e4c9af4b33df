/*
 * Gives a test a runtime on a manual clock, with its own temporary folders and a captured log. Log
 * capture and folders come first, then the config that names the folders, then the runtime built
 * from it. The step calls move frames forward, and ContentWriter creates fixture files. On
 * destruction the runtime shuts down while the log is still captured, and an unexpected number of
 * error lines fails the test.
 */
#include "engine/test/harness.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/codec/image.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::test {
namespace {

std::filesystem::path makeTempRoot() {
  // The random number keeps test processes apart, and the counter keeps apart the harnesses inside
  // one process.
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto dir = base / ("engine-harness-" + std::to_string(rd()) + "-" + std::to_string(++counter));
    std::error_code ec;
    // create_directory() gives false for a folder that already exists, so a name in use is not
    // shared; the next attempt tries another.
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  ADD_FAILURE() << "Harness: could not make a temporary folder under " << base;
  return base / "engine-harness-unavailable";
}

RuntimeConfig makeConfig(const std::filesystem::path& root, const HarnessOptions& options) {
  RuntimeConfig c;
  const float frameDelta = options.frameDelta;
  c.renderBackend = options.renderBackend;
  c.screenWidth = options.screenWidth;
  c.screenHeight = options.screenHeight;
  c.clock = ClockKind::Manual;
  c.frameDelta = frameDelta;
  c.realTime = RealTimeSource::FollowClock;
  c.dataPath = root / "data";
  c.persistentPath = root / "persistent";
  c.secretStore = [] { return std::make_unique<platform::MemorySecretStore>(); };
  std::error_code ec;
  std::filesystem::create_directories(c.dataPath / "Resources", ec);
  std::filesystem::create_directories(c.persistentPath, ec);
  return c;
}

}  // namespace

// Holds what the runtime needs before it starts. Members initialise in declaration order, which
// matters here: setSink() takes capture, and makeConfig() takes root.
struct Harness::Setup {
  explicit Setup(const HarnessOptions& options)
      : capture(std::make_shared<log::CaptureSink>()),
        previousSink(log::setSink(capture)),
        root(makeTempRoot()),
        config(makeConfig(root, options)) {}
  // Harnesses that overlap must be destroyed in reverse order of creation, since each puts back
  // the sink that setSink() returned to it.
  ~Setup() {
    log::setSink(previousSink);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::shared_ptr<log::CaptureSink> capture;
  std::shared_ptr<log::Sink> previousSink;
  std::filesystem::path root;
  RuntimeConfig config;
};

// rt and content both read setup_->config, so setup_ has to be initialised before them.
Harness::Harness(HarnessOptions options)
    : setup_(std::make_unique<Setup>(options)),
      rt(setup_->config),
      content(setup_->config.dataPath / "Resources") {
  // Engine types register here as their modules arrive; then the test's own.
  for (const auto& reg : options.registrations) {
    if (reg) reg(rt.registry());
  }
}

Harness::~Harness() {
  rt.shutdown();  // destroy steps may log; count them too
  int errors = errorLines();
  // The count must match exactly, so an expected error that was not logged fails the test as well.
  if (errors != expectedErrors_) {
    std::string lines;
    for (const auto& e : setup_->capture->entries()) {
      if (e.level == log::Level::Error) lines += "\n  " + e.text;
    }
    ADD_FAILURE() << "Harness: " << errors << " error line(s) logged, " << expectedErrors_
                  << " expected:" << lines;
  }
}

void Harness::step(int frames) { rt.stepFrames(frames); }

void Harness::stepSeconds(float seconds) {
  // The negated comparison also turns away NaN, for which a plain "seconds <= 0" would be false.
  if (!(seconds > 0.0f)) return;
  // Rounds up to whole frames, less a small tolerance for float error. With a frameDelta of 0.1f,
  // 0.3f seconds divides to slightly over 3, which would round up to 4; the tolerance keeps it at
  // 3. 0.25 seconds still gives 3.
  double frames = std::ceil(static_cast<double>(seconds) / rt.config().frameDelta - 1e-4);
  rt.stepFrames(static_cast<int>(frames));
}

bool Harness::stepUntil(const std::function<bool()>& pred, int maxFrames) {
  return rt.runUntil(pred, maxFrames);
}

log::CaptureSink& Harness::log() { return *setup_->capture; }

int Harness::errorLines() const { return setup_->capture->count(log::Level::Error); }

const std::filesystem::path& Harness::dataPath() const { return setup_->config.dataPath; }
const std::filesystem::path& Harness::persistentPath() const {
  return setup_->config.persistentPath;
}

bool ContentWriter::writeBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path rel(path);
  // Normalising first exposes a path that climbs out midway: "a/../../b" becomes "../b" and is
  // refused, while "a/../b" becomes "b" and passes. Only the leading text is compared, so a file
  // named "..x" is refused too.
  if (rel.is_absolute() || rel.lexically_normal().string().rfind("..", 0) == 0) {
    ADD_FAILURE() << "ContentWriter: path \"" << path << "\" leaves the data folder";
    return false;
  }
  std::filesystem::path full = root_ / rel;
  std::error_code ec;
  std::filesystem::create_directories(full.parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened ends up here too, because the stream is already in a failed
  // state and the write does nothing.
  if (!out) {
    ADD_FAILURE() << "ContentWriter: could not write " << full;
    return false;
  }
  return true;
}

bool ContentWriter::writeText(std::string_view path, std::string_view text) {
  return writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
  // The length test has to come first: for a short s the subtraction would wrap around and
  // substr() would throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

bool ContentWriter::writePng(std::string_view path, int w, int h,
                             const std::function<Color32(int, int)>& fn) {
  if (w <= 0 || h <= 0) {
    ADD_FAILURE() << "ContentWriter::writePng: size " << w << " x " << h;
    return false;
  }
  // Each side is widened before multiplying, so a large image does not overflow int.
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Pixels are stored row by row: with w = 4, pixel (1, 2) lands at index 2 * 4 + 1 = 9. Without
    // fn, each pixel is a default Color32.
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = fn ? fn(x, y) : Color32{};
  }
  std::string file(path);
  if (!endsWith(file, ".png")) file += ".png";
  return writeBytes(file, image::encodePng(w, h, pixels));
}

bool ContentWriter::writeTemplate(std::string_view path, const nlohmann::ordered_json& json) {
  std::string file(path);
  // "hero" becomes "hero.template.json", while a path already ending in ".json" is used as given.
  if (!endsWith(file, ".json")) file += ".template.json";
  return writeText(file, json.dump(2));
}

// Gives false both when nothing was there and when removal failed, and adds no test failure in
// either case.
bool ContentWriter::remove(std::string_view path) {
  std::error_code ec;
  return std::filesystem::remove(root_ / std::filesystem::path(path), ec);
}

}  // namespace engine::test
