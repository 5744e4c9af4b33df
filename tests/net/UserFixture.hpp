#pragma once
// Test fixture for remote players: the ship fixture (item table, resources, pools) with the
// computer units' and the server link's types, the user registry with a remote player's ship
// template, the player profile with the player's own ship (id 7), a starter ship asset and
// helpers that make ship documents and player records.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/register_types.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/register_types.hpp"
#include "tests/world/ShipFixture.hpp"
#include "world/object/ZRPower.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace usertest {

using engine::Json;

// Document bytes of cells (x, 0, 0) of the given items.
inline engine::Bytes ShipDoc(std::initializer_list<std::pair<int, int>> cells) {
  std::map<int, ZRStruct::BlockData> map;
  for (const auto& [x, item] : cells) map[x] = {static_cast<std::uint16_t>(item), 0, 0};
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

class Users : public shiptest::Ship {
 protected:
  static constexpr int kOwnID = 7;

  Users() {
    opponents::registerTypes(h.rt.registry());
    net::registerTypes(h.rt.registry());
    ZRUser::g_kServices = {};
    users = &engine::SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
    profile = &engine::SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    engine::SceneObject* heroObject = engine::SceneObject::create("Hero", root.get()).get();
    hero = &heroObject->addComponent<ZRHero>();
    hero->m_nID = kOwnID;
    profile->m_gHero = hero;
    engine::SceneObject* prototype = engine::SceneObject::create("User", root.get()).get();
    prototype->addComponent<ZRUser>();
    prototype->addComponent<ZRPower>();
    prototype->setActive(false);
    users->m_gUserTemplate = engine::Template::fromObject(*prototype);
    EXPECT_TRUE(h.content.writeBytes("AirCraft/" + ZRGlobal::g_StartAir + ".bytes",
                                     ShipDoc({{1, shiptest::HULL}, {2, shiptest::HULL}, {3, shiptest::HULL}})));
  }
  ~Users() override { ZRUser::g_kServices = {}; }

  // A player's record for id nID with a ship of one hull cell.
  static Json Record(int nID) {
    return Json{{"Result", "ok"},  {"id", nID},        {"Name", "Pilot"}, {"BlockData", Json::binary(ShipDoc({{5, shiptest::HULL}}))},
                {"Grade", 3},      {"RankPoint", 40},  {"LastRank", 12},  {"FakeUser", 0},
                {"Damage", 9},     {"MaxHP", 500},     {"WeaponSlot", Json::array()}};
  }

  ZRUserManager* users = nullptr;
  ZRHeroManager* profile = nullptr;
  ZRHero* hero = nullptr;
};

}  // namespace usertest
