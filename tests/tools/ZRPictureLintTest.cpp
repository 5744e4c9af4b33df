// Every picture name the game looks up resolves in the built content: the names of the lint
// table below through the resource manager's own lookups, the names the code computes (grades,
// price kinds, item and core engine icons) swept over their ranges, and every stand-in of the
// shipped list at its path.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/files.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "tools/ZRPlaceholderTool.hpp"

namespace {

using engine::SceneObject;

enum class Look { Texture, Sprite, Both };

struct Picture {
  Look look;
  const char* name;
};

// The picture names the code and the sheets hand to GetTexture and GetSprite. A renamed picture
// or a new lookup that the content lacks breaks this table, not a run.
constexpr Picture kLint[] = {
    // Slots, rows and popups.
    {Look::Texture, "Empty"},
    {Look::Texture, "Translucent"},
    {Look::Texture, "chobo_1"},
    {Look::Texture, "Gold_1"},
    {Look::Texture, "Dia_1"},
    {Look::Texture, "Ticket_1"},
    {Look::Texture, "New"},
    // Grades.
    {Look::Both, "chobo"},
    {Look::Both, "bronze"},
    {Look::Both, "silver"},
    {Look::Both, "gold"},
    {Look::Both, "platinum"},
    {Look::Both, "diamond"},
    {Look::Both, "master"},
    {Look::Both, "Grandmaster"},
    {Look::Both, "grade_2"},
    {Look::Both, "grade_3"},
    // Currencies and the advert icon.
    {Look::Sprite, "gold"},
    {Look::Sprite, "gem"},
    {Look::Sprite, "ticket"},
    {Look::Sprite, "Icon_Vedio"},
    {Look::Sprite, "Won"},
    {Look::Sprite, "Dollar"},
    {Look::Sprite, "Yen"},
    // Rank badges, the check box, the upgrade page's jewels.
    {Look::Sprite, "icon_rank_gold"},
    {Look::Sprite, "icon_rank_silver"},
    {Look::Sprite, "icon_rank_bronze"},
    {Look::Sprite, "icon_rank_default"},
    {Look::Sprite, "Check"},
    {Look::Sprite, "UnCheck"},
    {Look::Sprite, "gem_2"},
    {Look::Sprite, "gem_4"},
    {Look::Sprite, "gem_5"},
    // Sheet cells shown by list rows and value widgets.
    {Look::Both, "quest_block"},
    {Look::Both, "quest_like"},
    {Look::Both, "quest_metal"},
    {Look::Both, "quest_planet"},
    {Look::Both, "quest_pvp"},
    {Look::Both, "weapon_1"},
    {Look::Both, "weapon_2"},
    {Look::Both, "weapon_3"},
    {Look::Both, "build_battery"},
    {Look::Both, "build_station"},
    {Look::Both, "build_turret"},
    {Look::Both, "build_turret2"},
    {Look::Both, "build_worker"},
};

struct BuiltPictures : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("Managers");
  ZRPrefsManager& prefs = SceneObject::create("ZRPrefsManager", root.get())->addComponent<ZRPrefsManager>();
  ZRFileManager& files = SceneObject::create("ZRFileManager", root.get())->addComponent<ZRFileManager>();
  ZRTableManager& tables = SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRResourceManager& res = SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();

  BuiltPictures() {
    h.rt.resources().setRoot(ZR_BUILT_RESOURCES);
    prefs.LoadPrefs();
    files.Create();
    tables.Load();
    data.InitData();
  }

  void ExpectShown(Look look, const std::string& name, const std::string& why) {
    if (look != Look::Sprite) {
      EXPECT_TRUE(res.GetTexture(name)) << "Texture/" << name << " (" << why << ")";
    }
    if (look != Look::Texture) {
      EXPECT_TRUE(res.GetSprite(name)) << "Sprite/" << name << " (" << why << ")";
    }
  }
};

TEST_F(BuiltPictures, EveryNameOfTheLintTableResolves) {
  for (const Picture& p : kLint) ExpectShown(p.look, p.name, "lint table");
}

TEST_F(BuiltPictures, EveryComputedPictureNameResolves) {
  for (int grade = -1; grade <= 9; ++grade) ExpectShown(Look::Both, ZRGlobal::GetGradeFileName(grade), "grade");
  for (int grade = 0; grade <= 3; ++grade) {
    const std::string name = ZRGlobal::GetGradeLevelFileName(grade);
    ExpectShown(name.empty() ? Look::Texture : Look::Both, name, "grade level");
  }
  for (int language = 0; language <= 2; ++language) {
    prefs.SetLanguage(language);
    for (int kind = 1; kind <= 5; ++kind) ExpectShown(Look::Sprite, ZRGlobal::GetCoinSpriteStr(kind), "price kind");
  }

  // Every item with an icon name, through the loaded item sheet; ticket and gem items included.
  int icons = 0;
  for (const auto& item : data.m_kGItemdata) {
    if (item.nID <= 0 || item.sziconname.empty()) continue;
    EXPECT_TRUE(res.GetItemIcon(item.nID)) << "item " << item.nID << " ItemIcon/" << item.sziconname;
    ++icons;
  }
  EXPECT_GE(icons, 50) << "the item sheet is loaded";
  for (int item : {0, 40, 106}) EXPECT_TRUE(res.GetItemIcon(item)) << "item " << item;
  for (int level = 0; level < 60; ++level) EXPECT_TRUE(res.GetCoreEngineIcon(level)) << "core engine level " << level;
}

TEST_F(BuiltPictures, EveryStandInOfTheShippedListIsBuilt) {
  const std::optional<std::string> text = engine::platform::files::readText(ZR_SAMPLE_PICTURES);
  ASSERT_TRUE(text);
  std::vector<std::string> problems;
  const auto entries = ZRPlaceholderTool::ReadList(*text, problems);
  ASSERT_TRUE(entries);
  for (const ZRPlaceholderTool::Entry& e : *entries) {
    const std::shared_ptr<engine::render::Texture> t = h.rt.resources().texture(e.path);
    ASSERT_TRUE(t) << e.path;
    EXPECT_EQ(t->width(), ZRPlaceholderTool::kSize) << e.path;
  }
  // The real block atlas is not replaced by a stand-in.
  const std::shared_ptr<engine::render::Texture> atlas = h.rt.resources().texture("Texture/terrain");
  ASSERT_TRUE(atlas);
  EXPECT_GT(atlas->width(), ZRPlaceholderTool::kSize);
}

}  // namespace
