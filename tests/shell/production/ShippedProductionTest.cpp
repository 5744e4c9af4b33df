// The shipped productions (content/templates/Production): every one the game plays by name runs
// to its end on the stepped clock over a stub map and hands over to its close action, and every
// text a page shows is a key of the translation sheet.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "blockworld/map/ZRMapManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tests/shell/SceneContent.hpp"
#include "tests/shell/production/ProductionFixture.hpp"

namespace prodtest {
namespace {

namespace fs = std::filesystem;

// Every production name the game passes to the player.
constexpr const char* kPlayed[] = {"GamePlay", "ParmingPlay", "MultiPlay",  "NextMap",     "GameBegner",
                                   "HeroDie",  "HeroRound",   "TargetView", "MakingStage", "TutoEnemyView"};

struct ShippedProduction : Production {
  ShippedProduction() {
    shelltest::CopySceneContent(h);
    // The stub map: a map holder with no face, so a map load shows the cover and loads nothing.
    map = SceneObject::create("ZRMapManager");
    map->addComponent<ZRMapManager>();
  }
  Ref<SceneObject> map;
};

TEST_F(ShippedProduction, EveryPlayedProductionRunsToItsEndAndThenItsCloseAction) {
  for (const char* name : kPlayed) {
    SCOPED_TRACE(name);
    ZRGlobal::g_bStopHeroCamera = false;
    int closed = 0;
    ZRProductionRoot::Play(name, [&] { ++closed; });
    ASSERT_EQ(ZRProductionRoot::g_kLists.size(), 1u) << "it loads and begins";
    Ref<ZRProductionRoot> root = ZRProductionRoot::g_kLists.back();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->object().parent(), productionDir.get());
    // Ten seconds of frames at most.
    EXPECT_TRUE(h.stepUntil([&] { return closed > 0; }, 600));
    EXPECT_EQ(closed, 1);
    h.step();
    EXPECT_FALSE(root) << "its object goes with its end";
    EXPECT_TRUE(ZRProductionRoot::g_kLists.empty());
    EXPECT_FALSE(ZRGlobal::g_bStopHeroCamera);
    EXPECT_FALSE(ZRGlobal::g_bStopAIAttack);
    ZRProductionRoot::g_kLists.clear();
  }
}

// The "name" column of the translation sheet.
std::set<std::string> SheetKeys() {
  std::set<std::string> keys;
  std::ifstream in(fs::path(ZR_CONTENT_SHEETS) / "Language - new.tsv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string key;
    std::string name;
    std::getline(cells, key, '\t');
    std::getline(cells, name, '\t');
    keys.insert(name);
  }
  return keys;
}

TEST(ShippedProductionTexts, EveryPageTextIsAKeyOfTheTranslationSheet) {
  const std::set<std::string> keys = SheetKeys();
  ASSERT_FALSE(keys.empty());
  int texts = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZR_CONTENT_TEMPLATES) / "Production")) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      if (j.is_object()) {
        if (j.contains("type") && j["type"] == "ZRProductionPage" && j.contains("m_szTalk")) {
          const std::string talk = j["m_szTalk"];
          if (!talk.empty()) {
            ++texts;
            EXPECT_TRUE(keys.count(talk)) << talk;
          }
        }
      }
      if (j.is_object() || j.is_array()) {
        for (const auto& v : j) walk(v);
      }
    };
    walk(doc);
  }
  EXPECT_GT(texts, 0);
}

}  // namespace
}  // namespace prodtest
