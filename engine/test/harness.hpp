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

#include "engine/core/log.hpp"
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
};

// Writes test content under the data folder; owned by the Harness, dies with it.
class ContentWriter {
 public:
  explicit ContentWriter(std::filesystem::path root) : root_(std::move(root)) {}
  // Paths are relative to the data folder; folders are made as needed. False (and a failed
  // expectation) when the path escapes the folder or the write fails.
  bool writeBytes(std::string_view path, const std::vector<std::uint8_t>& bytes);
  bool writeText(std::string_view path, std::string_view text);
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
  const std::filesystem::path& dataPath() const;
  const std::filesystem::path& persistentPath() const;

 private:
  int expectedErrors_ = 0;
};

}  // namespace engine::test
