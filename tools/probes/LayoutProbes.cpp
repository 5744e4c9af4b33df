/*
 * Lays points or object copies out in space when a probe starts, and checks a rate formula by
 * inverting it. The spiral works in two stages: the whole point list is laid and logged at once,
 * then a routine places the boxes over time, so the list must be filled before the routine starts.
 * The other probes finish in one pass and keep no list.
 */
#include "tools/probes/LayoutProbes.hpp"

#include "blockworld/face/ZRSphereData.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "foundation/lib/ZRMath.hpp"

using engine::Vec2;

void Testalg::onStart() {
  Test2();
  startRoutine("IRun");
}

template <class More>
void Testalg::Lay(More more) {
  m_kList.clear();
  Vec2 p;
  for (int d = 0; d < 2; ++d) {
    p = p + g_Dir[static_cast<std::size_t>(d)];
    AddData(p);
  }
  for (int run = 0; more(run); ++run) {
    const Vec2 dir = g_Dir[static_cast<std::size_t>((run + 2) % 4)];
    // The cut to a whole number makes the length grow every second run: 2.0 and 2.5 both give 2,
    // 3.0 and 3.5 give 3. Run 0 goes from (1, -1) to (-1, -1), run 1 on to (-1, 1).
    const int length = static_cast<int>(2.0f + 0.5f * static_cast<float>(run));
    for (int step = 0; step < length; ++step) {
      p = p + dir;
      AddData(p);
    }
  }
}

void Testalg::Test2() {
  Lay([](int run) { return run < kRuns; });
}

// The size is tested between whole runs, so the list can overshoot: nCount 5 passes 4 points after
// run 0 and stops at 6.
void Testalg::MakeSnailData(int nCount) {
  Lay([this, nCount](int) { return static_cast<int>(m_kList.size()) < nCount; });
}

void Testalg::AddData(const Vec2& v) {
  m_kList.push_back(v);
  engine::log::info(engine::text::format("({0:F1}, {1:F1})", {v.x, v.y}));
}

engine::Routine Testalg::IRun() {
  // A copy of the list: the points placed are those laid before the first box.
  const std::vector<Vec2> points = m_kList;
  for (const Vec2& p : points) {
    if (engine::Ref<engine::SceneObject> box = engine::instantiate(m_gBox.get(), &object())) {
      box->transform().setLocalPosition({p.x, p.y, 0.0f});
    }
    co_await engine::seconds(kBoxInterval);
  }
}

void HexaTest::onStart() {
  const engine::ui::Image* image = m_Target.get();
  if (image == nullptr) return;
  const auto width = static_cast<int>(vSize.x);
  const auto height = static_cast<int>(vSize.y);
  for (const Vec2& p : ZRVexalLib::ZRMath::MakeHedron(0, 0, width, height, hexaDx)) {
    if (engine::Ref<engine::SceneObject> cell = engine::instantiate(&image->object(), &object())) {
      cell->transform().setLocalPosition({p.x, p.y, 0.0f});
    }
  }
}

void bombtest::onStart() {
  for (std::int32_t n = 0; n < m_nCount; ++n) {
    int x = 0;
    int y = 0;
    int z = 0;
    // The first index without a table entry ends the loop, even below m_nCount.
    if (!ZRSphereData::GetData(n, x, y, z)) return;
    engine::Ref<engine::SceneObject> piece = engine::instantiate(m_gObject.get());
    if (!piece) return;
    piece->transform().setPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
  }
}

// Bounds 10 and 20 with fx 15 give 1 - 5 / 10 = 0.5, which FromRate turns back into 15. The bounds
// must differ, since their difference is the divisor.
float test1::GetRate(int x1, int x2, float fx) {
  return 1.0f - (static_cast<float>(x2) - fx) / static_cast<float>(x2 - x1);
}

float test1::FromRate(int x1, int x2, float rate) {
  return rate * static_cast<float>(x2 - x1) + static_cast<float>(x1);
}

void test1::onStart() {
  const float rate = GetRate(X1, X2, fx);
  engine::log::info(engine::text::format("{0} {1}", {rate, FromRate(X1, X2, rate)}));
}
