// Loading the data pack: 40 sheets of 500 rows (10 columns, Korean and ASCII text, numbers
// with thousands separators), built by the pack builder, then inflated, decoded and parsed
// into the table store; and the keyed lookups the typed-data build makes afterwards.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "tools/ZRPackBuilder.hpp"

namespace {

constexpr int kSheets = 40;
constexpr int kRows = 500;

std::vector<ZRPackBuilder::Sheet> MakeSheets() {
  std::vector<ZRPackBuilder::Sheet> sheets;
  for (int s = 0; s < kSheets; ++s) {
    std::string text = "ID\tname\t이름\tLevel\tHP\tPrice\tGroup\tRate\tIcon\tInfo\r\n";
    for (int r = 1; r <= kRows; ++r) {
      const std::string n = std::to_string(r);
      text += n + "\titem_" + n + "\t아이템 " + n + "\t" + std::to_string(r % 30) + "\t" + std::to_string(r * 37) +
              "\t" + std::to_string(r / 10 + 1) + "," + std::to_string(100 + r % 900) + "\tgroup" +
              std::to_string(r % 7) + "\t" + std::to_string(r % 100) + ".5\ticon_" + n + "\t설명 텍스트 " + n +
              "\r\n";
    }
    sheets.push_back({"시트" + std::to_string(s) + " - 데이터", std::move(text)});
  }
  return sheets;
}

struct Fixture {
  Fixture() : pack(*ZRPackBuilder::BuildPack(MakeSheets()).bytes), object(engine::SceneObject::create("Managers")) {
    files = &object->addComponent<ZRFileManager>();
    tables = &object->addComponent<ZRTableManager>();
  }
  engine::Runtime rt;
  engine::Bytes pack;
  engine::Ref<engine::SceneObject> object;
  ZRFileManager* files;
  ZRTableManager* tables;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// The whole start-up cost: pack bytes to an indexed table store.
void BM_LoadAndIndexPack(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.tables->m_mkTable.clear();
    f.files->LoadPack(f.pack);
    f.tables->Load();
    benchmark::DoNotOptimize(f.tables->m_mkTable.size());
  }
  state.counters["pack_bytes"] = static_cast<double>(f.pack.size());
  state.counters["rows"] = static_cast<double>(kSheets * kRows);
  state.SetItemsProcessed(state.iterations() * kSheets * kRows);
}
BENCHMARK(BM_LoadAndIndexPack)->Unit(benchmark::kMillisecond);

// Inflating and decoding the pack document alone.
void BM_DecodePack(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(f.files->LoadPack(f.pack));
}
BENCHMARK(BM_DecodePack)->Unit(benchmark::kMillisecond);

// Reading the index and parsing every sheet text from a decoded pack.
void BM_IndexSheets(benchmark::State& state) {
  Fixture& f = Shared();
  f.files->LoadPack(f.pack);
  for (auto _ : state) {
    f.tables->m_mkTable.clear();
    f.tables->Load();
  }
  state.SetItemsProcessed(state.iterations() * kSheets * kRows);
}
BENCHMARK(BM_IndexSheets)->Unit(benchmark::kMillisecond);

// One keyed integer lookup: sheet, row and column by hash, the cell read as a number.
void BM_GetTableInt(benchmark::State& state) {
  Fixture& f = Shared();
  f.files->LoadPack(f.pack);
  f.tables->m_mkTable.clear();
  f.tables->Load();
  std::int32_t key = 1;
  std::int64_t sum = 0;
  for (auto _ : state) {
    sum += f.tables->GetTableInt("시트17 - 데이터", "price", key);
    key = key % kRows + 1;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetTableInt);

}  // namespace
