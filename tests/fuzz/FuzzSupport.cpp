/*
 * Builds the one runtime that all harness inputs of a process share, with its data and persistent
 * folders under a randomly named temporary root that is removed at exit.
 */
#include "tests/fuzz/FuzzSupport.hpp"

#include <cstdlib>
#include <system_error>

#include "blockworld/register_types.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

namespace fuzz {
namespace {

std::filesystem::path g_root;

void RemoveRoot() {
  // The error_code overload does not throw on file system errors; an exception leaving an exit
  // handler would terminate the process.
  std::error_code ec;
  if (!g_root.empty()) std::filesystem::remove_all(g_root, ec);
}

}  // namespace

engine::Runtime& Rt() {
  // Kept for the whole process: harness inputs share it, and tearing it down at exit would run
  // after the statics it uses.
  static engine::Runtime* rt = [] {
    QuietLog();
    std::random_device rd;
    g_root = std::filesystem::temp_directory_path() / ("zr-fuzz-" + std::to_string(rd()));
    std::filesystem::create_directories(g_root / "data" / "Resources");
    std::filesystem::create_directories(g_root / "persistent");
    std::atexit(RemoveRoot);
    engine::RuntimeConfig c;
    // Time moves only when a harness advances it, and real time follows the same clock, so results
    // do not depend on how fast an input runs.
    c.clock = engine::ClockKind::Manual;
    c.realTime = engine::RealTimeSource::FollowClock;
    c.dataPath = g_root / "data";
    c.persistentPath = g_root / "persistent";
    c.secretStore = [] { return std::make_unique<engine::platform::MemorySecretStore>(); };
    auto* made = new engine::Runtime(c);
    foundation::registerTypes(made->registry());
    blockworld::registerTypes(made->registry());
    world::registerTypes(made->registry());
    opponents::registerTypes(made->registry());
    net::registerTypes(made->registry());
    return made;
  }();
  return *rt;
}

}  // namespace fuzz
