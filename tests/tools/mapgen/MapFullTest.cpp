// The enclosed-space fill: the cavity search on its worker thread, its bounds and limit, and the
// cells written on the main thread once the worker has finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "foundation/lib/ZRLib.hpp"
#include "tests/tools/mapedit/MapEditFixture.hpp"
#include "tools/mapedit/MakeMapTool.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3Int;
using mapedittest::STONE;

class Full : public mapedittest::MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    ZRVexalLib::ZRLib::RandomInit(5);
    Ref<SceneObject> o = SceneObject::create("MakeMapTool", root.get());
    tool = &o->addComponent<MakeMapTool>();
    tool->m_gBlockMap = Ref<MapEditManager>(face);
    tool->m_gSelect = SceneObject::create("Select", o.get());
    tool->m_gSelectBox = SceneObject::create("SelectBox", o.get());
    tool->m_gSelectBox->setActive(false);
    tool->m_nStone = STONE;
  }
  // A solid stone cube over 0..n-1 with the given cells carved out.
  void Cube(int n, const std::vector<Vec3Int>& kHoles) {
    for (int x = 0; x < n; ++x)
      for (int y = 0; y < n; ++y)
        for (int z = 0; z < n; ++z) face->SetBlock(x, y, z, STONE);
    for (const Vec3Int& c : kHoles) face->SetBlock(c.x, c.y, c.z, 0);
  }
  // Runs frames until the fill is written (the worker may take a while to be scheduled).
  void Settle() {
    for (int i = 0; i < 20000 && tool->IsFullPending(); ++i) {
      h.step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(tool->IsFullPending());
  }
  std::set<int> RecordedKeys() const {
    std::set<int> keys;
    for (const auto& [key, block] : tool->m_kUseBlock) keys.insert(key);
    return keys;
  }
  static bool IsRoll(int b) { return b == STONE || b == 65 || b == 226; }

  MakeMapTool* tool = nullptr;
};

std::vector<Vec3Int> Row(int x0, int x1, int y, int z) {
  std::vector<Vec3Int> v;
  for (int x = x0; x <= x1; ++x) v.push_back({x, y, z});
  return v;
}

TEST_F(Full, ACavityIsFilledFromItsStartAfterTheWorkerHasFinished) {
  const std::vector<Vec3Int> cavity = Row(2, 11, 5, 7);  // ten cells
  struct CASE {
    Vec3Int vStart;
    std::size_t nCells;  // recorded
    const char* szWhat;
  };
  const CASE cases[] = {
      {{2, 5, 7}, 10, "an empty start in the cavity"},
      {{1, 5, 7}, 11, "a stone start beside it: replaced, and the search goes on"},
      {{1, 5, 9}, 1, "a stone start with no empty neighbour: only itself"},
      {{300, 5, 7}, 0, "a start off the face (its 8-bit key would be x 44)"},
  };
  for (const CASE& c : cases) {
    face->ClearBlock();
    Cube(16, cavity);
    tool->FullPlandrix(c.vStart.x, c.vStart.y, c.vStart.z);
    const std::vector<std::uint8_t> before = Cells();
    ASSERT_TRUE(tool->IsFullPending()) << c.szWhat;
    Settle();
    ASSERT_EQ(tool->m_kUseBlock.size(), c.nCells) << c.szWhat;
    std::set<int> expected;
    if (c.nCells > 0) expected.insert(MakeMapTool::FullKey(c.vStart.x, c.vStart.y, c.vStart.z));
    if (c.nCells > 1)
      for (const Vec3Int& v : cavity) expected.insert(MakeMapTool::FullKey(v.x, v.y, v.z));
    EXPECT_EQ(RecordedKeys(), expected) << c.szWhat;
    for (const Vec3Int& v : cavity) {
      const bool filled = expected.count(MakeMapTool::FullKey(v.x, v.y, v.z)) > 0;
      EXPECT_EQ(IsRoll(face->GetBlock(v.x, v.y, v.z)), filled) << c.szWhat;
    }
    // Nothing else changed.
    int changed = 0;
    const std::vector<std::uint8_t> after = Cells();
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_LE(changed, static_cast<int>(c.nCells)) << c.szWhat;
    EXPECT_EQ(face->GetBlock(12, 5, 7), STONE) << c.szWhat;
  }
}

TEST_F(Full, TheCommandStartsAboveTheMarkerAndTheFaceWaitsForTheWorker) {
  const std::vector<Vec3Int> cavity = Row(2, 11, 5, 7);
  Cube(16, cavity);
  tool->m_gSelect->transform().setLocalPosition({3.2f, 4.6f, 7.5f});
  for (const char* name : {"Fl", "Full"}) {
    face->ClearBlock();
    Cube(16, cavity);
    const std::vector<std::uint8_t> before = Cells();
    tool->RunCommand(name);
    // Written on the main thread only, after the worker: no frame has run yet.
    EXPECT_EQ(Cells(), before) << name;
    EXPECT_EQ(tool->m_vFullStart, (Vec3Int{3, 5, 7})) << name;
    Settle();
    EXPECT_EQ(tool->m_kUseBlock.size(), 10u) << name;
  }
  // An edit issued while a fill runs waits for it: the cavity is written first, then changed.
  face->ClearBlock();
  Cube(16, cavity);
  tool->m_nStone = 9;
  tool->RunCommand("Full");
  tool->RunCommand("change 9 7");
  EXPECT_FALSE(tool->IsFullPending());
  for (const Vec3Int& v : cavity) {
    const int b = face->GetBlock(v.x, v.y, v.z);
    EXPECT_TRUE(b == 7 || b == 65 || b == 226) << b;
  }
}

TEST_F(Full, ASecondFullWhileOneIsUnwrittenIsIgnored) {
  Cube(16, Row(2, 11, 5, 7));
  for (const Vec3Int& v : Row(2, 4, 9, 9)) face->SetBlock(v.x, v.y, v.z, 0);
  tool->FullPlandrix(2, 5, 7);
  tool->FullPlandrix(2, 9, 9);
  EXPECT_EQ(tool->m_vFullStart, (Vec3Int{2, 5, 7}));
  Settle();
  EXPECT_EQ(tool->m_kUseBlock.size(), 10u);
  for (const Vec3Int& v : Row(2, 4, 9, 9)) EXPECT_EQ(face->GetBlock(v.x, v.y, v.z), 0);
  // Once written, the next one runs.
  tool->FullPlandrix(2, 9, 9);
  Settle();
  EXPECT_EQ(tool->m_kUseBlock.size(), 3u);
  for (const Vec3Int& v : Row(2, 4, 9, 9)) EXPECT_TRUE(IsRoll(face->GetBlock(v.x, v.y, v.z)));
}

TEST_F(Full, WithTheBoxHiddenTheZeroPlanesAreNeverEntered) {
  // A closed 4 x 4 x 4 room in the face's corner: only its cells at 1 to 3 are reached.
  std::vector<Vec3Int> room;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      for (int z = 0; z < 4; ++z) room.push_back({x, y, z});
  Cube(6, room);
  tool->FullPlandrix(2, 2, 2);
  Settle();
  EXPECT_EQ(tool->m_kUseBlock.size(), 27u);
  for (const Vec3Int& v : room) {
    const bool inner = v.x > 0 && v.y > 0 && v.z > 0;
    EXPECT_EQ(face->GetBlock(v.x, v.y, v.z) != 0, inner) << v.x << "," << v.y << "," << v.z;
  }
}

// The recursion the worker's loop stands for, over a small box.
int Recursive(const ZRFaceMap& f, const Vec3Int& lo, const Vec3Int& hi, int nMax, std::vector<int>& order,
              std::set<int>& seen, int n, int x, int y, int z) {
  const int key = MakeMapTool::FullKey(x, y, z);
  if (seen.count(key)) return n;
  if (++n > nMax) return -1;
  seen.insert(key);
  order.push_back(key);
  const int d[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& v : d) {
    const int nx = x + v[0], ny = y + v[1], nz = z + v[2];
    if (nx < hi.x && ny < hi.y && nz < hi.z && nx > lo.x && ny > lo.y && nz > lo.z && f.GetBlock(nx, ny, nz) == 0) {
      n = Recursive(f, lo, hi, nMax, order, seen, n, nx, ny, nz);
      if (n == -1) return -1;
    }
  }
  return n;
}

TEST_F(Full, AnOpenRegionStopsAtTheLimitInDepthFirstOrder) {
  // Scattered pillars make the walk turn; the box bounds it.
  for (int x = 3; x < 30; x += 4)
    for (int z = 2; z < 30; z += 3) Column(x, z, 0, (x * 7 + z) % 9);
  tool->m_gSelectBox->transform().setLocalPosition({15.0f, 6.0f, 15.0f});
  tool->m_gSelectBox->transform().setLocalScale({30.0f, 12.0f, 30.0f});
  tool->m_gSelectBox->setActive(true);
  for (int limit : {1, 50, 700, 5000}) {
    tool->MAXX = limit;
    const MakeMapTool::SELECTBOX b = tool->GetSelectBox();
    std::vector<int> order;
    std::set<int> seen;
    Recursive(*face, {b.sx, b.sy, b.sz}, {b.ex, b.ey, b.ez}, limit, order, seen, 0, 5, 3, 5);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(std::min(limit, 6000))) << "the box holds fewer cells";
    tool->FullPlandrix(5, 3, 5);
    Settle();
    std::vector<int> got;
    for (const auto& [key, block] : tool->m_kUseBlock) got.push_back(key);
    EXPECT_EQ(got, order) << limit;
    // Each fill writes its cells; undo it for the next limit.
    tool->UndoPlay();
  }
  // The real limit over the open face.
  face->ClearBlock();
  tool->m_gSelectBox->setActive(false);
  tool->MAXX = 200000;
  tool->FullPlandrix(1, 1, 1);
  Settle();
  EXPECT_EQ(tool->m_kUseBlock.size(), 200000u);
  int filled = 0;
  for (std::uint8_t b : Cells()) filled += b != 0;
  EXPECT_EQ(filled, 200000);
}

}  // namespace
