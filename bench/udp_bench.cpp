// The position link's per-frame apply: 1,024 datagrams from the relay, queued between two
// frames, handed in one frame to 50 remote ships and 50 computer units by id. Times are per
// frame and per datagram.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::SceneObject;

// The scene, the ids and the datagrams are built once, before the timed loop, so an iteration
// costs only the handling of messages that are already encoded.
void BM_Apply1024To50ShipsAnd50Units(benchmark::State& state) {
  engine::Runtime rt;
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  auto& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  auto& units = SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
  auto& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  auto& udp = SceneObject::create("ZRUdpManager", root.get())->addComponent<ZRUdpManager>();
  auto& hero = SceneObject::create("Hero", root.get())->addComponent<ZRObject>();
  hero.m_nID = 7;
  profile.m_gHero = &hero;
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < 50; ++i) {
    const std::int32_t id = 1001 + i;
    auto& ship = SceneObject::create("Ship", root.get())->addComponent<ZRUser>();
    ship.m_nID = id;
    users.m_kList[id] = &ship;
    ids.push_back(id);
  }
  // The unit ids follow the 50 ship ids in the same vector, so taking ids in turn addresses 50
  // ships, then 50 units, and starts again.
  for (std::int32_t i = 0; i < 50; ++i) {
    const std::int32_t id = ZRTurretManager::kFirstNumber + i;
    auto& unit = SceneObject::create("Unit", root.get())->addComponent<ZRObject>();
    unit.m_nID = id;
    ZRTurretManager::TURRETINFO info;
    info.m_nNumber = id;
    info.kTurret = &unit.object();
    units.m_kTurretlist.tryAdd(id, info);
    ids.push_back(id);
  }
  std::vector<engine::Bytes> datagrams;
  for (int i = 0; i < 1024; ++i) {
    const float f = static_cast<float>(i);
    // The 1,024 messages go round 100 ids, so the first 24 ids get 11 each and the others 10.
    // Message 150 goes to ids[50], the first unit, at x 30 and z 225.
    const std::array<std::uint8_t, 11> d =
        ZRUdpManager::MakeMoveData(ids[static_cast<std::size_t>(i) % ids.size()], {f * 0.2f, 30, 255 - f * 0.2f}, f);
    datagrams.emplace_back(d.begin(), d.end());
  }
  udp.m_kUDP.serverEndpoint = {"127.0.0.1", 40000};
  udp.m_bConnected = true;
  // One step runs before the timing, which keeps the first frame of the new components out of the
  // figures.
  rt.step();

  for (auto _ : state) {
    // onUpdate has to find a full queue in each iteration, so the same batch is queued again with
    // the clock stopped.
    state.PauseTiming();
    for (const engine::Bytes& d : datagrams) udp.m_kUDP.QueueMessage(d, "127.0.0.1", 40000);
    state.ResumeTiming();
    udp.onUpdate();
  }
  if (udp.m_nDroppedID != 0) state.SkipWithError("datagrams dropped");
  // A rate is count over time and kInvert turns it round, so the counter is time per datagram: a
  // frame of 512 us shows as 0.5 us.
  state.counters["per_datagram"] = benchmark::Counter(1024.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::destroy(root.get());
  rt.step();
}
BENCHMARK(BM_Apply1024To50ShipsAnd50Units)->Unit(benchmark::kMicrosecond);

}  // namespace
