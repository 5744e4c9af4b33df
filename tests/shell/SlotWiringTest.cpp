// Every service slot of the composed game: the libraries registered and the "Game" scene woken
// as app/zrgame builds it. A slot whose owner is built must be installed; the slots whose owner
// is not built yet are listed below, by owner, and must be empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "shell/ZRGameScene.hpp"
#include "world/object/ZRObject.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

// The slots still empty, by owner: the owner is not built yet, or (bPart) it stands but the
// operation behind the slot comes with a later part of it. Installing a slot removes it here.
struct Pending {
  const char* szOwner;
  bool bPart;
  std::set<std::string> kSlots;
};
const Pending kPending[] = {
    // The developer switches live in the tools program only: the game leaves their slot empty.
    {"DebugTest", false, {"ZRMissile::IsHitOn"}},
};

const Pending* PendingOf(const std::string& szOwner) {
  for (const Pending& p : kPending) {
    if (szOwner == p.szOwner) return &p;
  }
  return nullptr;
}

// The libraries registered and the "Game" scene woken, as app/zrgame does.
struct SlotWiring : ::testing::Test {
  SlotWiring() : h{shelltest::AllTypes()} { shelltest::RegisterGameScene(h); }
  void Wake() {
    ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
    h.step(2);
  }
  engine::test::Harness h;
};

TEST_F(SlotWiring, EverySlotWhoseOwnerIsBuiltIsInstalledInTheComposedGame) {
  Wake();
  std::map<std::string, const ZRSlotBase*> slots;
  for (const ZRSlotBase* s : ZRSlotBase::All()) slots.emplace(s->Name(), s);
  ASSERT_GT(slots.size(), 100u);
  std::map<std::string, std::set<std::string>> empty;
  for (const auto& [name, s] : slots) {
    if (!s->IsInstalled()) empty[s->Owner()].insert(name);
  }
  for (const auto& [owner, names] : empty) {
    const Pending* pending = PendingOf(owner);
    for (const std::string& name : names) {
      EXPECT_TRUE(pending != nullptr && pending->kSlots.count(name) != 0)
          << name << " is empty; its owner " << owner << " must install it";
    }
  }
  for (const Pending& p : kPending) {
    const std::string owner = p.szOwner;
    if (p.bPart) {
      EXPECT_NE(h.rt.registry().find(owner), nullptr) << owner << " is not built at all: its line says so";
    } else {
      EXPECT_EQ(h.rt.registry().find(owner), nullptr) << owner << " is built: install its slots and drop its line";
    }
    for (const std::string& name : p.kSlots) {
      const auto it = slots.find(name);
      ASSERT_NE(it, slots.end()) << name << " names no slot";
      EXPECT_EQ(it->second->Owner(), owner) << name;
      EXPECT_FALSE(it->second->IsInstalled()) << name << " is installed: drop it from the pending list";
    }
  }
}

TEST_F(SlotWiring, TheShipTheBombSlotsAndTheFaceReachTheirOwners) {
  Wake();
  // The inventory behind the ship, the bomb slots and the objects that hand items back.
  ZRInvenManager* inven = ZRInvenManager::Instance();
  ASSERT_NE(inven, nullptr);
  inven->AddItem(63, 3, 0);
  EXPECT_EQ(BombSlot::g_kServices.GetItemTotalCount(63), 3);
  BombSlot::g_kServices.DelItem(63, 1);
  ZRHero::g_kServices.DelInvenItem(63, 1);
  EXPECT_EQ(inven->GetItemTotalCount(63), 1);
  ZRObject::g_kServices.AddInvenItem(63, 2, 0);
  EXPECT_EQ(inven->GetItemTotalCount(63), 3);

  // "Target" is the selected object.
  ZRHero* hero = ZRHero::Instance();
  ASSERT_NE(hero, nullptr);
  ZRObject::g_kSelectObject = engine::Ref<ZRObject>(hero);
  EXPECT_EQ(ZRGlobal::GetGloblaObject("Target"), &hero->object());
  ZRObject::g_kSelectObject = {};
  EXPECT_EQ(ZRGlobal::GetGloblaObject("Target"), nullptr);

  // Remote players go with the face.
  ZRUserManager* users = ZRUserManager::Instance();
  ASSERT_NE(users, nullptr);
  ASSERT_NE(users->MakeFakeUser(9001, {10, 60, 10}, 0.0f, 100, 100), nullptr);
  ASSERT_NE(users->GetUser(9001), nullptr);
  ZRFaceMap::g_kServices.ClearUsers();
  EXPECT_EQ(users->GetUser(9001), nullptr);

  // The resource manager's turret objects are computer turrets of their level.
  ZRResourceManager* resources = ZRResourceManager::Instance();
  ASSERT_NE(resources, nullptr);
  const auto turret = resources->GetTurretBuild("Turret_1", 3);
  ASSERT_NE(turret.get(), nullptr);
  const ZRTurret* unit = turret->getComponent<ZRTurret>();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->NLevel(), 3);
}

}  // namespace
