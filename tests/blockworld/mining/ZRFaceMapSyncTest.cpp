// The face's side of the multiplayer terrain: the values sent for edits, the batching every
// 0.1 s, edits kept while the link refuses them, and the server's block map, restore buffer and
// cell push, all of them checked as outside input.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "MiningFixture.hpp"
#include "engine/codec/zlib.hpp"

namespace {

using facetest::Cell;
using facetest::EmptyMap;
using miningtest::Mining;
using miningtest::STONE;

constexpr int kItemOfStone = 73;  // the block table row of STONE names this item

class Sync : public Mining {
 protected:
  void SetUp() override {
    Mining::SetUp();
    data->m_kBlock[STONE].nItemID = kItemOfStone;
    data->m_kGItemdata.resize(100);
    data->m_kGItemdata[kItemOfStone].nblock = STONE;
    ZRGlobal::g_bSingleGame = false;
    mode = 2;  // MULTI
    ZRFaceMap::g_kServices.SendUserBlock = [this](const std::vector<ZRStruct::MAPBLOCK>& list) {
      if (!linked) return false;
      requests.push_back(list);
      return true;
    };
  }
  static std::vector<std::tuple<int, int, int, int>> Values(const std::vector<ZRStruct::MAPBLOCK>& list) {
    std::vector<std::tuple<int, int, int, int>> v;
    for (const auto& b : list) v.emplace_back(b.x, b.y, b.z, b.nblock);
    return v;
  }
  // A server block map with the given bytes set, compressed as the world reply carries it.
  static engine::Bytes ServerMap(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes,
                                 std::size_t size = ZRFaceMap::ServerMapSize()) {
    engine::Bytes map(size, 0);
    for (const auto& [i, b] : bytes) map[i] = b;
    return engine::zlib::deflate(map);
  }

  bool linked = true;
  std::vector<std::vector<ZRStruct::MAPBLOCK>> requests;
};

TEST_F(Sync, RemovalsCarryTheServerBytePlus128) {
  face->ServerBlock(ServerMap({{Cell(256, 11, 5, 10), 5}, {Cell(256, 12, 5, 10), 200}}));
  Box(10, 12, 5, 5, 10, 10);
  for (int x : {10, 11, 12}) face->AddDelBlock(x, 5, 10);
  face->AddDelBlock(13, 5, 10);  // an empty cell sends nothing
  face->AddSendBlock(14, 5, 10, STONE);  // a placed block goes as its item
  face->AddSendBlock(15, 5, 10, 9);      // a block without an item is not told
  EXPECT_EQ(Values(face->m_kSendDeleteSell),
            (std::vector<std::tuple<int, int, int, int>>{{10, 5, 10, 128}, {11, 5, 10, 133}, {12, 5, 10, 200},
                                                         {14, 5, 10, kItemOfStone}}));
  EXPECT_EQ(face->GetBlock(11, 5, 10), 0);
  EXPECT_EQ(face->GetBlock(14, 5, 10), STONE);
  EXPECT_EQ(face->GetServerBlock(11, 5, 10), 5);
  EXPECT_EQ(face->GetServerBlock(256, 5, 10), 0);
}

TEST_F(Sync, SinglePlayQueuesNothingAndRunsNoSender) {
  ZRGlobal::g_bSingleGame = true;
  mode = 1;
  Box(20, 24, 2, 6, 20, 24);
  face->Select();
  face->Hit(true, {22, 4, 22}, 10, false);
  h.step(10);
  EXPECT_EQ(debris.size(), 10u);
  EXPECT_TRUE(face->m_kSendDeleteSell.empty());
  EXPECT_TRUE(requests.empty());
}

TEST_F(Sync, BlastsWithinATenthOfASecondGoOutInOneRequestInTheirOrder) {
  Box(20, 30, 2, 8, 20, 30);
  face->Select();  // the sender sends at once (nothing yet), then every 0.1 s
  face->Hit(true, {22, 4, 22}, 3, false);
  h.step(2);
  face->Hit(true, {28, 4, 28}, 2, false);
  h.step(4);  // frame 6 of 1/60: the first 0.1 s has passed
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Values(requests[0]), (std::vector<std::tuple<int, int, int, int>>{
                                     {22, 4, 22, 128}, {22, 4, 23, 128}, {21, 4, 22, 128}, {28, 4, 28, 128}, {28, 4, 29, 128}}));
  EXPECT_TRUE(face->m_kSendDeleteSell.empty());
  h.stepSeconds(0.5f);
  EXPECT_EQ(requests.size(), 1u);  // nothing new, nothing sent
  // The face's unload stops the sender and drops what waits.
  face->AddDelBlock(25, 4, 25);
  face->Close();
  EXPECT_TRUE(face->m_kSendDeleteSell.empty());
  h.stepSeconds(0.5f);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(Sync, EditsMadeWhileNotLoggedInWaitForTheLogin) {
  linked = false;
  Box(20, 24, 2, 6, 20, 24);
  face->Select();
  face->AddDelBlock(20, 2, 20);
  h.stepSeconds(0.5f);
  face->AddDelBlock(21, 2, 20);
  h.stepSeconds(0.5f);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(face->m_kSendDeleteSell.size(), 2u);
  linked = true;
  h.stepSeconds(0.2f);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Values(requests[0]), (std::vector<std::tuple<int, int, int, int>>{{20, 2, 20, 128}, {21, 2, 20, 128}}));
}

TEST_F(Sync, TheServerMapLeavesItsCellsEmptyAtEntry) {
  Put(5, [] {
    ZRMapFile f = EmptyMap(256);
    for (int x : {30, 31}) facetest::Column(f, x, 40, 0, 10);
    return f;
  }());
  face->ServerBlock(ServerMap({{Cell(256, 30, 10, 40), 5}, {Cell(256, 31, 9, 40), 200}}));
  ASSERT_TRUE(face->Load(5));
  EXPECT_EQ(face->GetBlock(30, 10, 40), 0);
  EXPECT_EQ(face->GetBlock(31, 9, 40), 0);
  EXPECT_EQ(face->GetBlock(31, 10, 40), STONE);
  EXPECT_EQ(face->m_nAddCount, 2);
}

TEST_F(Sync, ABlockMapOfTheWrongSizeIsRefused) {
  const std::size_t size = ZRFaceMap::ServerMapSize();
  const engine::Bytes maps[] = {ServerMap({{0, 1}}, size - 1), ServerMap({{0, 1}}, size + 1),
                                engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  int warned = 0;
  for (const engine::Bytes& map : maps) {
    face->m_bDelBuffer = engine::Bytes(10, 1);
    face->ServerBlock(map);
    EXPECT_FALSE(face->m_bServerBlock);
    EXPECT_EQ(face->GetServerBlock(0, 0, 0), 0);
    // Nothing of an earlier stage counts as removed.
    ASSERT_TRUE(face->m_bDelBuffer);
    EXPECT_EQ(face->m_bDelBuffer->size(), size);
    EXPECT_FALSE(face->IsDelBlock(std::size_t{0}));
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "ZRFaceMap::ServerBlock"), ++warned);
  }
  // Without a map a removal goes as 128.
  face->SetBlock(1, 5, 1, STONE);
  face->AddDelBlock(1, 5, 1);
  EXPECT_EQ(Values(face->m_kSendDeleteSell), (std::vector<std::tuple<int, int, int, int>>{{1, 5, 1, 128}}));
}

TEST_F(Sync, ARestoreBufferPlacesItemsAndEmptiesMarkedCells) {
  Box(50, 52, 2, 2, 50, 50);
  engine::Bytes buffer(Cell(256, 52, 2, 50) + 1, 0);  // cut off after the last cell it names
  buffer[Cell(256, 50, 2, 50)] = 133;
  buffer[Cell(256, 51, 2, 50)] = 0;
  buffer[Cell(256, 52, 2, 50)] = 200;
  buffer[Cell(256, 40, 7, 40)] = kItemOfStone;
  buffer[Cell(256, 41, 7, 40)] = 5;  // an item that places no block
  face->RestoreBlock(buffer);
  EXPECT_EQ(face->GetBlock(50, 2, 50), 0);
  EXPECT_EQ(face->GetBlock(51, 2, 50), STONE);
  EXPECT_EQ(face->GetBlock(52, 2, 50), 0);
  EXPECT_EQ(face->GetBlock(41, 7, 40), 0);
  face->RestoreBlock({});
  EXPECT_EQ(face->GetBlock(51, 2, 50), STONE);
  // The server map and the removed cells stay as they were.
  EXPECT_FALSE(face->m_bServerBlock);
  EXPECT_FALSE(face->IsDelBlock(50, 2, 50));
}

TEST_F(Sync, ACellPushSetsNewBlockIdsOnly) {
  face->SetBlock(60, 3, 60, STONE);
  const engine::Json push = engine::Json::parse(R"({"Msg": "ReceveDelBlock", "blocks": [
      {"x": 60, "y": 3, "z": 61, "block": 9},
      {"x": 60, "y": 3, "z": 60, "block": 1},
      {"x": 60, "y": 3, "z": 60, "block": 4},
      {"x": 60, "y": 3, "z": 62, "block": 0},
      {"x": 60, "y": 3, "z": 63, "block": 300},
      {"x": 60, "y": 3, "z": 64, "block": "9"},
      {"x": 999, "y": 3, "z": 60, "block": 9},
      7]})");
  face->ReceveDelBlock(push);
  EXPECT_EQ(face->GetBlock(60, 3, 61), 9);
  EXPECT_EQ(face->GetBlock(60, 3, 60), STONE);
  EXPECT_EQ(face->GetBlock(60, 3, 63), 0);
  EXPECT_EQ(face->GetBlock(60, 3, 64), 0);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "3 of 8 entries"), 1);
  face->ReceveDelBlock(engine::Json::object());
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no \"blocks\" array"), 1);
}

}  // namespace
