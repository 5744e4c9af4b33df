// Value widgets: a page of 200 widgets refreshing every 0.3 s for 60 s of game time (3600 frames
// at 60 fps), keys taken in turn from the whole key table, shown as texts, sliders, count-ups and
// show/hide children. Reports the mean and worst time of one frame (the whole runtime step) in
// microseconds. Then the cost of one key lookup by the key's place in the table (first, middle,
// last, unlisted), and of the same kind of map as it grows from 16 to 4096 keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/register_types.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::SceneObject;
using UITYPE = ValueUI::UITYPE;

engine::RuntimeConfig Config(const std::filesystem::path& data) {
  engine::RuntimeConfig c;
  c.dataPath = data;
  c.persistentPath = data / "persistent";
  return c;
}

struct Game {
  explicit Game(const std::filesystem::path& data) : rt(Config(data)) {
    foundation::registerTypes(rt.registry());
    blockworld::registerTypes(rt.registry());
    world::registerTypes(rt.registry());
    net::registerTypes(rt.registry());
    ui::registerTypes(rt.registry());
    root = SceneObject::create("ZRMainGame");
    SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
    SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
    SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
    SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
    SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
    ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    SceneObject* heroObject = SceneObject::create("Hero", root.get()).get();
    ZRHero& hero = heroObject->addComponent<ZRHero>();
    ZRPower& power = heroObject->addComponent<ZRPower>();
    power.m_nHp = 1000;
    power.SetHP(800.0f);
    hero.KPower(&power);
    profile.m_gHero = &hero;
  }
  engine::Runtime rt;
  engine::Ref<SceneObject> root;
};

void BM_ValuePage(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("zr_value_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data / "Resources");
  double mean = 0, worst = 0;
  {
    Game game(data);
    engine::Ref<SceneObject> page = SceneObject::create("Page", nullptr, true);
    page->addComponent<engine::ui::Canvas>();
    const std::vector<std::string_view> keys = ValueUI::KeyList();
    for (int i = 0; i < 200; ++i) {
      SceneObject* o = SceneObject::create("Value" + std::to_string(i), page.get(), true).get();
      o->setActive(false);
      UITYPE type = UITYPE::TEXT;
      switch (i % 8) {
        case 5: type = UITYPE::SLIDER; break;
        case 6: type = UITYPE::INC_NUMBER; break;
        case 7: type = UITYPE::SHOWHIDE; break;
        default: break;
      }
      if (type == UITYPE::SLIDER) {
        o->addComponent<engine::ui::Slider>();
      } else {
        o->addComponent<engine::ui::Text>();
      }
      if (type == UITYPE::SHOWHIDE) SceneObject::create("visible", o, true);
      ValueUI& w = o->addComponent<ValueUI>();
      w.m_szValues = std::string(keys[static_cast<std::size_t>(i) % keys.size()]);
      w.m_Type = type;
      if (i % 4 == 0) w.m_szFormat = "= {0}";
      o->setActive(true);
    }
    ZRGlobal::g_bGameStart = true;
    game.rt.step();

    for (auto _ : state) {
      double sum = 0;
      worst = 0;
      for (int frame = 0; frame < 3600; ++frame) {
        const auto t0 = std::chrono::steady_clock::now();
        game.rt.step();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        sum += us;
        worst = std::max(worst, us);
      }
      mean = sum / 3600.0;
    }
    ZRGlobal::g_bGameStart = false;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  state.counters["frame_mean_us"] = mean;
  state.counters["frame_worst_us"] = worst;
}
BENCHMARK(BM_ValuePage)->Iterations(1)->Unit(benchmark::kMillisecond);

// One lookup of a key by its place in the table. Each of these keys answers a constant, so only
// the place differs; the label gives the place of the key in the table.
void BM_KeyLookupByPlace(benchmark::State& state) {
  static const char* const kKeys[] = {"일일미션보상", "UPLOADFILE", "Select_Buster", "최대멀티회수", "no such key"};
  const std::string_view key = kKeys[state.range(0)];
  const std::vector<std::string_view> keys = ValueUI::KeyList();
  const auto at = std::find(keys.begin(), keys.end(), key);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("zr_value_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data / "Resources");
  {
    Game game(data);
    SceneObject* o = SceneObject::create("w", game.root.get()).get();
    ValueUI& w = o->addComponent<ValueUI>();
    for (auto _ : state) benchmark::DoNotOptimize(w.GetValueString(key));
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  state.SetLabel(at != keys.end() ? "place " + std::to_string(at - keys.begin()) + " of " + std::to_string(keys.size())
                                  : std::string("unlisted"));
}
BENCHMARK(BM_KeyLookupByPlace)->DenseRange(0, 4);

// The same map as the table (key view to answer) with n keys: the find of its last key.
void BM_KeyMapGrowth(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> names;
  names.reserve(n);
  for (std::size_t i = 0; i < n; ++i) names.push_back("Select_Key_" + std::to_string(i));
  std::unordered_map<std::string_view, std::string (*)()> map;
  for (const std::string& s : names) map.emplace(s, [] { return std::string("1"); });
  const std::string probe = names.back();
  for (auto _ : state) benchmark::DoNotOptimize(map.find(probe)->second());
}
BENCHMARK(BM_KeyMapGrowth)->RangeMultiplier(4)->Range(16, 4096);

}  // namespace
