#pragma once
// What a test of the game scene needs around it: its scene file, materials, templates and UI
// documents under the harness's content root (as the content build lays them out), and stepping
// paced by the wall clock for runs against the loopback servers.

#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>
#include <thread>

#include "engine/test/harness.hpp"

namespace shelltest {

#if defined(ZR_CONTENT_TEMPLATES) && defined(ZR_CONTENT_UI)
// The scene files and materials, which stand beside the UI folder in the content sources.
inline void CopyScenesAndMaterials(engine::test::Harness& h) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(ZR_CONTENT_UI).parent_path();
  for (const auto& [from, to] : {std::pair{"scenes", "Scenes"}, std::pair{"materials", "Materials"}}) {
    fs::create_directories(h.contentRoot() / to);
    fs::copy(content / from, h.contentRoot() / to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

inline void CopySceneContent(engine::test::Harness& h) {
  namespace fs = std::filesystem;
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(ZR_CONTENT_TEMPLATES, h.contentRoot(), copy);
  fs::create_directories(h.contentRoot() / "UI");
  fs::copy(ZR_CONTENT_UI, h.contentRoot() / "UI", copy);
  CopyScenesAndMaterials(h);
}
#endif

// Steps until pred holds, a millisecond apart so the servers' threads keep up.
inline bool StepUntilPaced(engine::test::Harness& h, const std::function<bool()>& pred, int maxFrames = 3000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

}  // namespace shelltest
