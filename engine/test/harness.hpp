#pragma once
// Harness: the scene test fixture. One per test, on the stack; it owns a Runtime on the manual
// clock (1/60 s), temporary data and persistent folders (removed when it dies) and a log capture
// installed for its lifetime. Its destructor fails the current test when the number of error
// lines logged differs from expectErrors() (0 by default).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
class TypeRegistry;
}

namespace engine::test {

// Settings for one Harness; a plain value.
struct HarnessOptions {
  // Called in order after the engine's own registrations.
  std::vector<std::function<void(TypeRegistry&)>> registrations;
  float frameDelta = 1.0f / 60.0f;
  // The render backend; empty: the null backend.
  std::function<std::unique_ptr<render::RenderBackend>()> renderBackend{};
  int screenWidth = 1280;
  int screenHeight = 720;
};

// Writes test content under the content root ({data}/Resources, where resources load from);
// owned by the Harness, dies with it.
class ContentWriter {
 public:
  explicit ContentWriter(std::filesystem::path root) : root_(std::move(root)) {}
  // Paths are relative to the content root, extension included; folders are made as needed.
  // False (and a failed expectation) when the path escapes the root or the write fails.
  bool writeBytes(std::string_view path, const std::vector<std::uint8_t>& bytes);
  bool writeText(std::string_view path, std::string_view text);
  // A w x h PNG whose pixel (x, y) (origin bottom-left) is fn(x, y). ".png" is added to a path
  // without it, so a resource path works as is.
  bool writePng(std::string_view path, int w, int h, const std::function<Color32(int, int)>& fn);
  // A template file: ".template.json" is added to a path not ending in ".json".
  bool writeTemplate(std::string_view path, const nlohmann::ordered_json& json);
  bool remove(std::string_view path);
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

 private:
  // Declared first: the capture and folders outlive the runtime.
  struct Setup;
  std::unique_ptr<Setup> setup_;

 public:
  Runtime rt;
  ContentWriter content;

  void step(int frames = 1);
  // Frames covering s seconds at the frame delta (rounded up, 1e-6 s tolerance).
  void stepSeconds(float seconds);
  bool stepUntil(const std::function<bool()>& pred, int maxFrames = 600);
  // The test expects exactly n error lines.
  void expectErrors(int n) { expectedErrors_ = n; }
  log::CaptureSink& log();
  int errorLines() const;
  // The runtime's data path; the content root is its "Resources" folder.
  const std::filesystem::path& dataPath() const;
  std::filesystem::path contentRoot() const { return dataPath() / "Resources"; }
  const std::filesystem::path& persistentPath() const;

 private:
  int expectedErrors_ = 0;
};

}  // namespace engine::test
