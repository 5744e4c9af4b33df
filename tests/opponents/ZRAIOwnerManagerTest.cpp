// The multiplayer ownership table: first owner wins, a player's units leave with the player, and
// giving a unit up tells the server and forgets it at once.
#include "opponents/ZRAIOwnerManager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/register_types.hpp"

namespace {

using engine::SceneObject;

// Ownership here hangs on one number: the player's ship has id 7, so an entry with owner 7 belongs
// to this client, while 8 and 9 stand for other players. Removals meant for the server end up in
// `sent`.
class Owners : public ::testing::Test {
 protected:
  Owners() {
    ZRAIOwnerManager::g_kServices.SendRemoveOwner = [this](std::int32_t id) { sent.push_back(id); };
    hero.m_nID = 7;
    profile.m_gHero = &hero;
  }
  // The hook is static and captures `this`, so it must be emptied before the fixture's members are
  // gone.
  ~Owners() override { ZRAIOwnerManager::g_kServices = {}; }

  // Declared first, so it is built before the scene objects below and destroyed after them.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes}}};
  engine::Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRObject& hero = SceneObject::create("Hero")->addComponent<ZRObject>();
  std::vector<std::int32_t> sent;
};

TEST_F(Owners, TheFirstOwnerStaysAndAPlayersUnitsLeaveWithThePlayer) {
  owners.AddOwnerList(10000001, 7);
  owners.AddOwnerList(10000001, 8);  // a later claim is ignored
  owners.AddOwnerList(10000002, 8);
  owners.AddOwnerList(10000003, 8);
  owners.AddOwnerList(10000004, 8);
  EXPECT_TRUE(owners.IsMyOwner(10000001));
  EXPECT_FALSE(owners.IsMyOwner(10000002));
  EXPECT_FALSE(owners.IsMyOwner(10000009));  // no entry
  // Three neighbouring entries belong to 8; an erase loop that skipped the entry after each
  // removal would leave one behind and break the size check.
  owners.DeleteOWnerID(8);
  EXPECT_EQ(owners.m_kOwnerList.size(), 1u);
  EXPECT_EQ(owners.GetOwner(10000001), 7);

  profile.m_gHero = nullptr;  // no ship: nothing is this client's
  EXPECT_FALSE(owners.IsMyOwner(10000001));
}

TEST_F(Owners, WorldEntryPairsWithAnOwnerAreAddedAndTheLocalClaimReplaces) {
  // Ids and owners pair by index. 10000001 gets 8 and 10000003 gets 9; 10000002 drops out for
  // owner 0, "x" is no id, and 10000005 has no partner.
  owners.AddWorldOwners(engine::Json::parse("[10000001, 10000002, 10000003, \"x\", 10000005]"),
                        engine::Json::parse("[8, 0, 9, 9]"));
  EXPECT_EQ(owners.m_kOwnerList, (std::map<std::int32_t, std::int32_t>{{10000001, 8}, {10000003, 9}}));
  owners.AddWorldOwners(engine::Json::parse("{}"), engine::Json::parse("[1]"));  // not arrays
  EXPECT_EQ(owners.m_kOwnerList.size(), 2u);
  // Unlike AddOwnerList, this overwrites the existing owner 8 with the player's 7.
  owners.SetMyOwner(10000001);
  EXPECT_TRUE(owners.IsMyOwner(10000001));
}

TEST_F(Owners, WorldEntryIdsMayComeAsText) {
  // Digits in quotes count as numbers, even with spaces around them. 1.5 is refused and accounts
  // for the single warning; the last pair drops out because its owner reads as 0.
  owners.AddWorldOwners(engine::Json::parse(R"(["10000006", 10000007, " 10000008 ", 1.5, "10000010"])"),
                        engine::Json::parse(R"(["8", 9, 9, 9, "0"])"));
  EXPECT_EQ(owners.m_kOwnerList,
            (std::map<std::int32_t, std::int32_t>{{10000006, 8}, {10000007, 9}, {10000008, 9}}));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "1 world entry unit id(s)"), 1);
}

TEST_F(Owners, ADyingUnitIsGivenUpOnlyWhenThisClientOwnsIt) {
  owners.AddOwnerList(10000001, 7);
  owners.AddOwnerList(10000002, 8);
  // One unit is owned by 7, one by 8 and one has no entry, so just the first may be reported and
  // forgotten.
  for (int id : {10000001, 10000002, 10000003}) {
    ZRObject& unit = SceneObject::create("Drone")->addComponent<ZRObject>();
    unit.m_nID = id;
    unit.SetDie();
  }
  EXPECT_EQ(sent, std::vector<std::int32_t>{10000001});
  EXPECT_TRUE(owners.IsEmpty(10000001));
  EXPECT_FALSE(owners.IsEmpty(10000002));
}

}  // namespace
