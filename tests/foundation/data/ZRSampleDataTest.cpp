// Loads the whole sample data set of content/sheets through the table store and the typed-data
// build, and checks that it holds together as a playable game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"

namespace {

using engine::SceneObject;

// Builds a table store and a typed-data manager under one root and loads the .tsv files of the
// sample folder anew for each test. A file that fails to load ends SetUp, and the test body is
// then not run.
class SampleData : public ::testing::Test {
 protected:
  void SetUp() override {
    root = SceneObject::create("ZRMainGame");
    store = &SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    data = &SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    // Static, so hooks left by another test are cleared before the build.
    ZRArrayManager::g_kServices = {};
    const std::filesystem::path folder = ZR_SAMPLE_SHEETS;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".tsv") continue;
      ASSERT_TRUE(store->LoadFile(entry.path().string(), entry.path().filename().string())) << entry.path();
      ++files;
    }
    // A reply without sheets adds nothing to the loaded files but starts the typed-data build, so
    // it comes after the last file.
    store->ReceiveCSV(engine::Json::object());
  }

  // Returns an empty static sheet when the name is unknown, so the caller's loops run over nothing
  // and the failure is reported here. ASSERT_NE cannot be used, since it needs a function that
  // returns void.
  const ZRTableManager::ZRLoadCSV& Sheet(const char* name) {
    const ZRTableManager::ZRLoadCSV* sheet = store->GetTable(name);
    EXPECT_NE(sheet, nullptr) << name;
    static const ZRTableManager::ZRLoadCSV empty{};
    return sheet == nullptr ? empty : *sheet;
  }

  // Declared before root, so the harness is destroyed after the scene objects.
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<SceneObject> root;
  ZRTableManager* store = nullptr;
  ZRArrayManager* data = nullptr;
  int files = 0;
};

TEST_F(SampleData, BuildsWithoutComplaintAndEveryRowIsKeyed) {
  // Without this, a folder with no sheets could pass the loop below, which would have nothing to
  // check.
  EXPECT_GT(files, 20);
  EXPECT_TRUE(data->IsInit());
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
  // An empty or unkeyed line would be stored as row 0; the upgrade sheets have a real level 0.
  for (const auto& [name, sheet] : store->m_mkTable) {
    const auto* row0 = sheet.m_mkData.find(0);
    if (row0 != nullptr) {
      EXPECT_EQ(row0->front(), "0") << name;
    }
  }
}

TEST_F(SampleData, EveryStageIsWinnableAndItsMapResolves) {
  ASSERT_EQ(data->m_kStageDataList.size(), 72u);
  ASSERT_EQ(data->m_kPlanetDataList.size(), 12u);
  std::set<int> maps;
  // Collected in a first pass, because a stage may refer to the map of a later one.
  for (int n = 1; n <= 72; ++n) maps.insert(data->GetMapID(n));
  for (int n = 1; n <= 72; ++n) {
    const auto s = data->GetStageData(n);
    EXPECT_EQ(s.m_nStage, n);
    // Six stages per planet, rounded up: stage 6 gives 11 / 6 = 1 and stage 7 gives 12 / 6 = 2.
    EXPECT_EQ(s.m_nPlanetID, (n + 5) / 6) << n;
    EXPECT_EQ(s.m_nSunID, n <= 36 ? 1 : 2) << n;
    EXPECT_EQ(s.m_nCount2, 0) << n;
    EXPECT_EQ(s.m_nCount3, 0) << n;
    EXPECT_LE(s.m_nCount4, 1) << n;
    // Counts 2 and 3 are zero, so one of the other two has to supply something to fight.
    EXPECT_GT(s.m_nCount1 + s.m_nCount4, 0) << n;
    EXPECT_GE(s.m_nMapID, 1) << n;
    EXPECT_LE(s.m_nMapID, 199) << n;
    EXPECT_TRUE(maps.contains(data->GetChangeLODMAP(s.m_nMapID))) << n;
    // Enemies read the stage level, bosses the level + 4; both have a mob kind with ships.
    for (int level : {s.m_nLevel, s.m_nLevel + 4}) {
      const auto mob = data->GetMOBData(level);
      EXPECT_GT(mob.nHp, 0) << n;
      EXPECT_FALSE(data->GetMobFile(false, mob.nMob).empty()) << n;
      EXPECT_FALSE(data->GetMobFile(true, mob.nMob).empty()) << n;
    }
    // Stage 8 is the second of planet 2: index (8 - 1) % 6 = 1.
    EXPECT_EQ(data->GetCubeRoomList(s.m_nPlanetID)[static_cast<std::size_t>((n - 1) % 6)], n);
  }
  EXPECT_TRUE(maps.contains(data->GetChangeLODMAP(ZRGlobal::MULTIMAPID_1)) ||
              data->GetChangeLODMAP(ZRGlobal::MULTIMAPID_1) == ZRGlobal::MULTIMAPID_1);
}

TEST_F(SampleData, ItemsBlocksAndColoursPointAtEachOther) {
  const auto& items = Sheet("QRD_아이템 - 아이템");
  int withBlock = 0;
  for (const auto& [key, cells] : items.m_mkData) {
    const int id = items.GetInt(key, "ID");
    const auto item = data->GetItemData(id);
    EXPECT_EQ(item.nID, id) << key;
    // The way back from name to ID also fails when two items share a name.
    EXPECT_EQ(data->GetItemNumber(item.szname), id) << item.szname;
    if (items.GetString(key, "블록").empty()) continue;
    ++withBlock;
    // Stops the test before a zero or negative number is used as an index below.
    ASSERT_GT(item.nblock, 0) << item.szname;
    EXPECT_EQ(data->m_kBlock[static_cast<std::size_t>(item.nblock)].nID, item.nblock) << item.szname;
  }
  EXPECT_GT(withBlock, 30);
  int blocks = 0;
  for (const auto& b : data->m_kBlock) {
    // The array is indexed by block ID, and slots with ID 0 are unused.
    if (b.nID == 0) continue;
    ++blocks;
    EXPECT_NE(b.nItemID, 0) << b.name;
    EXPECT_GT(b.HP, 0) << b.name;
  }
  EXPECT_GE(blocks, 40);
  for (const auto& [id, colour] : data->m_kColorDataList) {
    EXPECT_NE(ZREnum::ToInt(colour.m_nColorNumber), 0) << id;
    EXPECT_EQ(data->GetItemData(id).type, "color") << id;
  }
  // Weapons, bombs and ship blocks are items; every bomb has its weapon record (the blast's
  // blocks and the projectile it drops); planets mine ship blocks that exist.
  EXPECT_EQ(data->m_kWeapon.size(), 8u);
  int bombs = 0;
  for (const auto& [id, w] : data->m_kWeapon) {
    const std::string type = data->GetItemData(id).type;
    EXPECT_TRUE(type == "weapon" || type == "폭탄") << id << " " << type;
    bombs += type == "폭탄" ? 1 : 0;
  }
  // Of the eight weapon records five are bombs, which leaves three of type weapon.
  EXPECT_EQ(bombs, 5);
  for (const auto& d : data->m_kGItemdata) {
    if (d.type != "폭탄") continue;
    // The loop above went from records to items; this one finds a bomb item that has no record.
    const ZRStruct::WEAPON w = data->GetWeapon(d.nID);
    EXPECT_EQ(w.nID, d.nID) << d.szname;
    EXPECT_GT(w.Range, 0) << d.szname;
    EXPECT_FALSE(w.szmissile.empty()) << d.szname;
  }
  for (int p = 1; p <= 12; ++p) {
    for (int res : data->GetResBlockList(p)) {
      EXPECT_GT(data->GetItemData(res).nblock, 0) << p;
    }
  }
  EXPECT_NE(data->GetRandomBlock(1, 12), 0);
}

TEST_F(SampleData, EveryTextHasKoreanAndEnglishAndEveryProductThreePrices) {
  const auto& texts = Sheet("Language - new");
  EXPECT_GT(texts.GetCount(), 100);
  std::set<std::string> keys;
  for (const auto& [key, cells] : texts.m_mkData) {
    // Localization stores its keys trimmed and fills no slot for a repeated one, so names that
    // differ by outer spaces would collide.
    const std::string name = engine::text::trim(texts.GetString(key, "name"));
    EXPECT_FALSE(name.empty()) << key;
    EXPECT_TRUE(keys.insert(name).second) << name;
    EXPECT_FALSE(texts.GetString(key, "Korea").empty()) << name;
    EXPECT_FALSE(texts.GetString(key, "English").empty()) << name;
  }
  for (const auto& [pid, coin] : data->m_kCoinData) {
    if (pid.empty()) continue;
    for (const std::string& price : coin.Price) EXPECT_FALSE(price.empty()) << pid;
  }
  EXPECT_GE(data->m_kCoinData.size(), 3u);
}

}  // namespace
