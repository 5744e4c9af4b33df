// ZRGlobal's tables of colours, grades and names, the bomb roll and objects by name.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/register_types.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"

namespace {

TEST(GlobalColours, ItemsNumbersAndBlocksTieByName) {
  // Colour items 41..56 and 83..105 give colour numbers; everything else 0.
  const std::vector<int> items41 = {1, 5, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24};
  // The numbers do not simply rise with the ids: 83 gives 18, while 95, at index 12, gives 16.
  const std::vector<int> items83 = {18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29,
                                    30, 16, 17, 31, 32, 33, 34, 35, 36, 37, 38, 39};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ZRGlobal::GetColorItem(41 + i), items41[i]) << 41 + i;
  for (int i = 0; i < 23; ++i) EXPECT_EQ(ZRGlobal::GetColorItem(83 + i), items83[i]) << 83 + i;
  // 40, 57, 82 and 106 lie directly outside the two ranges and catch a bound that is off by one.
  for (int id : {0, 1, 40, 57, 63, 82, 106, 4096, -1}) EXPECT_EQ(ZRGlobal::GetColorItem(id), 0) << id;

  const std::vector<int> blocks = {212, 221, 217, 220, 216, 237, 214, 218, 219, 222, 223, 224, 225,
                                   213, 238, 215, 80,  121, 122, 123, 124, 125, 127, 198, 201, 228,
                                   229, 233, 252, 253, 104, 105, 106, 107, 108, 109, 110, 111, 199};
  // Colour numbers start at 1 and the list at 0, so number 17 is compared with blocks[16], which
  // is 80.
  for (int n = 1; n <= 39; ++n) EXPECT_EQ(ZRGlobal::ConvertItemColorBlock(n), blocks[n - 1]) << n;
  for (int n : {0, 40, -3}) EXPECT_EQ(ZRGlobal::ConvertItemColorBlock(n), 4) << n;
  // Both steps in a row: item 56 gives colour number 24, and number 24 gives block 198.
  EXPECT_EQ(ZRGlobal::ConvertItemColorBlock(ZRGlobal::GetColorItem(56)), 198);
}

TEST(GlobalTexts, GradesAndPlacesWithFallbacks) {
  struct Case {
    std::string got, want;
  };
  // The fallback differs from function to function: GetGradestring(7) gives the top grade's text,
  // GetGradeFileName(8) gives "bronze" and GetGradeStr(27) an empty string. Callers cannot rely on
  // one common answer for a bad index.
  const Case cases[] = {
      {ZRGlobal::GetGradestring(0), "초보"},         {ZRGlobal::GetGradestring(6), "마스터"},
      {ZRGlobal::GetGradestring(-1), "그랜드마스터"}, {ZRGlobal::GetGradestring(7), "그랜드마스터"},
      {ZRGlobal::GetGradeFileName(7), "Grandmaster"}, {ZRGlobal::GetGradeFileName(8), "bronze"},
      {ZRGlobal::GetSolaGrade(1), "Bronze"},          {ZRGlobal::GetSolaGrade(0), "Grandmaster"},
      {ZRGlobal::GetGradeLevelFileName(0), ""},       {ZRGlobal::GetGradeLevelFileName(3), "bronze"},
      {ZRGlobal::GetGradeStr(0), ""},                 {ZRGlobal::GetGradeStr(1), "F"},
      {ZRGlobal::GetGradeStr(26), "SS++"},            {ZRGlobal::GetGradeStr(27), ""},
      {ZRGlobal::GetGradeItemName(20), "S등급"},      {ZRGlobal::GetCurrentArea(0), "첫번째 면"},
      {ZRGlobal::GetCurrentArea(6), ""},              {ZRGlobal::GetSolaName(6), "SUN # 06"},
      {ZRGlobal::GetSolaName(7), ""},                 {ZRGlobal::GetPrice(1500, 1, "tier3"), "1500"},
      {ZRGlobal::GetCoinSpriteStr(3), "Icon_Vedio"},  {ZRGlobal::GetCoinSpriteStr(6), ""},
      {std::to_string(ZRGlobal::GetResBlock("Ruby")), "79"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // The lookup is case-sensitive: "Ruby" is 79, but "ruby" matches nothing and gets the fallback
  // 4.
  EXPECT_EQ(ZRGlobal::GetResBlock("ruby"), 4);

  // The store currency follows the preferences' saved language: Won without the manager.
  EXPECT_EQ(ZRGlobal::GetCoinSpriteStr(4), "Won");
  // Created only at this point because the check above has to run while no preferences manager
  // exists.
  engine::test::Harness h{{{foundation::registerTypes}}};
  ZRPrefsManager& prefs = engine::SceneObject::create("Prefs")->addComponent<ZRPrefsManager>();
  // Language 0 follows 2, so its "Won" has to replace "Yen". The unknown language 5 gives an empty
  // name, not the "Won" used without a manager.
  const std::vector<std::pair<int, std::string>> icons = {{1, "Dollar"}, {2, "Yen"}, {0, "Won"}, {5, ""}};
  for (const auto& [language, want] : icons) {
    prefs.SetLanguage(language);
    EXPECT_EQ(ZRGlobal::GetCoinSpriteStr(4), want) << language;
  }
}

// Each roll's bomb, against the roll drawn from the same seed.
TEST(GlobalBomb, RollThresholds) {
  // The first threshold that the roll reaches decides, and each later one lowers the id by one. A
  // roll of 90 gives 67 with bHigh but 66 without it, where 95 is needed for 67; a roll below the
  // last threshold gives 63.
  auto expected = [](bool bHigh, int r) {
    const std::array<int, 4> t = bHigh ? std::array<int, 4>{90, 80, 30, 5} : std::array<int, 4>{95, 90, 60, 20};
    for (int k = 0; k < 4; ++k)
      if (r >= t[static_cast<std::size_t>(k)]) return 67 - k;
    return 63;
  };
  std::set<int> rolls;
  for (int seed = 0; seed < 3000; ++seed) {
    for (bool bHigh : {false, true}) {
      // Seeding twice with the same value repeats the draw: the first shows the roll, the second
      // lets GetRanomBomb use it. An extra draw inside that function ahead of the roll would break
      // the match.
      ZRVexalLib::ZRLib::RandomInit(seed);
      const int r = ZRVexalLib::ZRLib::Random(0, 100);
      ZRVexalLib::ZRLib::RandomInit(seed);
      ASSERT_EQ(ZRGlobal::GetRanomBomb(bHigh), expected(bHigh, r)) << "roll " << r;
      rolls.insert(r);
    }
  }
  // These rolls lie on both sides of the thresholds 5 and 95. Had they not come up, a comparison
  // that is off by one there could pass unnoticed.
  for (int edge : {4, 5, 94, 95}) EXPECT_TRUE(rolls.count(edge)) << "edge roll " << edge << " not drawn";
}

TEST(GlobalObjects, FindObjectByName) {
  engine::test::Harness h;
  auto cam = engine::SceneObject::create("Cam");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>();
  auto ui = engine::SceneObject::create("UIRoot");
  auto button = engine::SceneObject::create("OkButton", ui.get());
  auto app = engine::SceneObject::create("App");
  auto ship = engine::SceneObject::create("Ship", app.get());
  // The lambdas hold references to locals of this test, so g_kServices must be emptied before the
  // test returns.
  ZRGlobal::g_kServices.GetUIRoot = [&] { return ui.get(); };
  ZRGlobal::g_kServices.GetAppObject = [&] { return app.get(); };
  ZRGlobal::g_kServices.GetHero = [&] { return ship.get(); };

  EXPECT_EQ(ZRGlobal::FindObject("123"), nullptr);
  EXPECT_EQ(ZRGlobal::FindObject(""), nullptr);
  EXPECT_EQ(h.log().entries().size(), 0u) << "numbers and empty names are not looked up";
  // The spaces around the name are dropped, and the camera is found although its object is called
  // "Cam"; only its tag reads "MainCamera".
  EXPECT_EQ(ZRGlobal::FindObject(" MainCamera "), cam.get());
  // No object has this name: "Hero" is answered through the GetHero service, whose object is found
  // as "Ship" further down.
  EXPECT_EQ(ZRGlobal::FindObject("Hero"), ship.get());
  EXPECT_EQ(ZRGlobal::FindObject("OkButton"), button.get());
  EXPECT_EQ(ZRGlobal::FindObject("Ship"), ship.get());
  EXPECT_EQ(ZRGlobal::GetGloblaObject("Target"), nullptr);
  EXPECT_EQ(ZRGlobal::FindObject("Nowhere"), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "Nowhere을 못찾았다 "), 1);
  ZRGlobal::g_kServices = {};
}

TEST(GlobalBlocks, CheckBlockCountsTheWatchedBlock) {
  ZRGlobal::g_BlockCount = 0;
  ZRGlobal::CheckBlock(55);
  // The count ends at 1 because the 55 checked after this call is the watched block, while 4 is
  // not.
  ZRGlobal::SetCheckBlock(55, 10);
  ZRGlobal::CheckBlock(55);
  ZRGlobal::CheckBlock(4);
  EXPECT_EQ(ZRGlobal::g_BlockCount, 1);
  // The watched block and the count are process-wide, so both are cleared for the tests that
  // follow.
  ZRGlobal::SetCheckBlock(0, 0);
  ZRGlobal::g_BlockCount = 0;
  ZRStruct::GITEMDATA item;
  item.type = "부스터원소";
  EXPECT_EQ(ZRGlobal::GetItemType(item), 8);
  item.type = "Weapon";
  EXPECT_EQ(ZRGlobal::GetItemType(item), 0);
}

}  // namespace
