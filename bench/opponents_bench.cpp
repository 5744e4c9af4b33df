// A war stage's computer side: 100 flying units with behaviour scripts hunting the player's
// ship over a generated 256 x 256 face for 60 s of game time (3600 frames at 60 fps). Each
// walks a hunting script (home search, range tests, cool-down, attack, chase, idle and dodge)
// and its weapon part fires pooled projectiles. Reports the mean and the worst simulation time
// of one frame (the whole runtime step).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "tools/ZRMapTool.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/ZRItemObject.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
using engine::Vec3;

// Writes a one-component missile template to a temporary data folder, starts a runtime over it,
// and builds a face, one ship and 100 armed units that share a single parsed script. One untimed
// step starts them, then 3600 steps are timed one by one. The end state is counted while the
// runtime still lives, and the folder is removed last. The script nests its conditions as keys: an
// enemy in range leads to an attack or a random sideways move, one out of range to an approach,
// and no enemy to idling.
constexpr const char* kHunt = R"({"AI": {
  "적검색": {},
  "적이있다": {
    "사정거리에 있다": {"일반공격가능하다": {"공격": {}}, "확률 50 YES": {"램덤하게 평행이동": {}}},
    "사정거리에 없다": {"적 근처에 간다": {}}
  },
  "적이없다": {"아이들": {}}
}})";

// The persistent folder lies inside the data folder, so the one removal at the end of the
// benchmark takes both.
engine::RuntimeConfig Config(const std::filesystem::path& data) {
  engine::RuntimeConfig c;
  c.dataPath = data;
  c.persistentPath = data / "persistent";
  return c;
}

// Health goes in twice, through the m_nHp field and through SetHP, and the power component sits on
// the same scene object as the body that KPower ties it to.
void Arm(SceneObject& o, ZRObject& object, int hp) {
  ZRPower& power = o.addComponent<ZRPower>();
  power.m_nHp = hp;
  power.SetHP(static_cast<float>(hp));
  object.KPower(&power);
}

void BM_HuntingStage(benchmark::State& state) {
  // The process id keeps two benchmark processes on one machine from sharing, and then deleting,
  // the same folder.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("zr_ai_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data / "Resources" / "Missile");
  const Json shell{{"format", "engine-template/1"},
                   {"root", {{"name", "Shell"}, {"components", Json::array({{{"type", "ZRMissile"}}})}}}};
  const std::string shellText = shell.dump();
  // The file stem must stay equal to the m_szMissile given to each gun below, "Shell".
  engine::platform::files::writeAll(data / "Resources" / "Missile" / "Shell.template.json",
                                    engine::Bytes(shellText.begin(), shellText.end()));
  double mean = 0, worst = 0;
  long shots = 0;
  int hunting = 0, fired = 0;
  {
    engine::Runtime rt(Config(data));
    foundation::registerTypes(rt.registry());
    blockworld::registerTypes(rt.registry());
    world::registerTypes(rt.registry());
    opponents::registerTypes(rt.registry());
    // Two generators are seeded: the global one, and the local `layout` for the starting positions
    // and speeds. Extra draws from the global one therefore cannot move the units.
    engine::globalRandom().seed(7);

    engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
    ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    ZRMapManager& maps = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
    SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
    ZRPoolManager& pools = SceneObject::create("ZRPoolManager", root.get())->addComponent<ZRPoolManager>();
    ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
    face.WORLDSIZE = 256;
    face.LoadBlockData(ZRMapTool::Generate(ZRMapTool::Settings{}));
    maps.m_kSelectMap = &face;

    SceneObject* heroObject = SceneObject::create("Hero", root.get()).get();
    ZRHero& hero = heroObject->addComponent<ZRHero>();
    // At one damage a shell, a hit from each of the 100 units on each of the 3600 frames comes to
    // 360,000, far below this billion.
    Arm(*heroObject, hero, 1000000000);
    hero.m_nID = 7;
    // The ship is on team 7 and the units are on team 1, so the two sides differ.
    hero.NTeam = 7;
    hero.SetPos({128, 60, 128});
    profile.m_gHero = &hero;

    auto script = std::make_shared<const Json>(Json::parse(kHunt));
    engine::Random layout(11);
    for (int i = 0; i < 100; ++i) {
      SceneObject* o = SceneObject::create("Drone", root.get()).get();
      o->setTag("AI");
      ZRAirObject& unit = o->addComponent<ZRAirObject>();
      Arm(*o, unit, 1000000);
      unit.m_nID = 10000001 + i;
      unit.NTeam = 1;
      // A ring 40 to 120 around the ship, so some hunt at once and some idle first.
      const float a = layout.range(0.0f, 6.2831853f);
      const float r = layout.range(40.0f, 120.0f);
      // With the ship at 128, 128 and a radius of at most 120, x and z stay within 8 to 248,
      // inside the 256-wide face.
      unit.SetPos({128 + r * std::sin(a), layout.range(40.0f, 70.0f), 128 + r * std::cos(a)});
      SceneObject* gun = SceneObject::create("Gun", o).get();
      gun->setTag("AI");
      SceneObject::create("dummy", gun);
      ZRItemObject& part = gun->addComponent<ZRItemObject>();
      part.m_szMissile = "Shell";
      part.m_fSpeed = 60.0f;
      part.m_nDamage = 1;
      part.m_nBlockCount = 1;
      unit.m_kWeapon.push_back(&part);
      ZRAIEntity& ai = o->addComponent<ZRAIEntity>();
      ai.m_fCooltime = 1;
      ai.m_Range = 64;
      ai.m_fSightRange = 128;
      ai.m_Speed = 24.0f + static_cast<float>(layout.range(4, 12));
      ai.m_bFirstAttack = true;
      // The script is parsed once and handed over as a shared pointer to const, so 100 units add
      // no parsing.
      ai.Create(&unit, script);
    }
    rt.step();  // wake and start everything

    for (auto _ : state) {
      double sum = 0;
      // Both figures start afresh in each iteration, so the counters describe the last one.
      worst = 0;
      for (int frame = 0; frame < 3600; ++frame) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        sum += ms;
        worst = std::max(worst, ms);
      }
      mean = sum / 3600.0;
    }
    // These counts are a snapshot after the last frame: a unit that has lost its enemy by then
    // does not count as hunting. They must be taken before the scope closes and the runtime goes.
    for (ZRAIEntity* ai : engine::Scene::findObjectsOfType<ZRAIEntity>()) {
      hunting += ai->GetEnemy() != nullptr;
      fired += ai->m_fShoottime > 0;
    }
    for (const auto& [name, pool] : pools.m_Pool) {
      if (pool) shots += static_cast<long>(pool->m_List.size());
    }
  }
  // The error-code overload does not throw on a file system error, so a failed clean-up cannot
  // lose the results.
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  state.counters["frame_mean_ms"] = mean;
  state.counters["frame_worst_ms"] = worst;
  state.counters["pooled_shells"] = static_cast<double>(shots);
  state.counters["units_hunting"] = hunting;
  state.counters["units_fired"] = fired;
}
// A second iteration would go on from where the first left the units, not from the starting ring.
BENCHMARK(BM_HuntingStage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
