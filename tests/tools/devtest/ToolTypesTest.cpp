// The tool types belong to the tools program alone: the game's registry, built as zrgame builds
// it, holds none of them, and only the tools' registration installs the missile-hit switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "engine/scene/type_registry.hpp"
#include "tools/register_types.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

TEST(ToolTypes, TheGamesRegistryHoldsNoneOfTheToolTypes) {
  ZRMissile::g_kServices = {};
  engine::TypeRegistry game;
  app::registerGameTypes(game);
  EXPECT_FALSE(ZRMissile::g_kServices.IsHitOn);

  engine::TypeRegistry tool;
  tools::registerTypes(tool);
  EXPECT_TRUE(ZRMissile::g_kServices.IsHitOn);
  ZRMissile::g_kServices = {};

  const std::vector<std::string> names = tool.classNames();
  for (const char* expected : {"DebugTest",      "ToolMain",
                               "MakeUserTool",   "ConvertJsonFile",
                               "TestGame",       "ProductionTest",
                               "Testalg",        "joyticktest",
                               "jsontest",       "Uitest",
                               "ServiceMain",    "ServiceValue",
                               "ParticleEdit",   "ColorPicker_Material",
                               "TimeCheck",      "MakeMapTool",
                               "MapEditManager", "MapCtrl",
                               "MapMake",        "MapToolClickEvent",
                               "AirPlaneEdit"}) {
    EXPECT_NE(tool.find(expected), nullptr) << expected << " is not a tool type";
  }
  for (const std::string& name : names) EXPECT_EQ(game.find(name), nullptr) << name << " is in the game's registry";
}

}  // namespace
