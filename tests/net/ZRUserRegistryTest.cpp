// The registry of players' ships by user id.

#include <gtest/gtest.h>

#include <string>

#include "blockworld/register_types.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Checks the look-up of a ship by user id, with the objects placed into the registry by hand.
// GetUser answers for the player's own ship through the hero manager and for the others through
// m_kList. The member order matters: the harness registers the component types before the objects
// below are created.
struct Registry : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRUserManager& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRHero& hero = Make<ZRHero>("Hero", 7);

  Registry() { profile.m_gHero = &hero; }

  template <class T>
  T& Make(const std::string& name, int nID) {
    T& t = SceneObject::create(name, root.get())->addComponent<T>();
    t.m_nID = nID;
    return t;
  }
};

TEST_F(Registry, GetUserFindsTheOwnShipThenRegisteredShips) {
  ZRObject& remote = Make<ZRObject>("Remote", 8);
  users.m_kList[8] = &remote;
  ZRObject& gone = Make<ZRObject>("Gone", 9);
  // The entry stays in the map while its object is destroyed, so the look-up must give null for a
  // key that is still present.
  users.m_kList[9] = &gone;
  engine::destroy(&gone.object());
  h.step(1);
  hero.m_nID = 7;
  EXPECT_EQ(users.GetUser(7), &hero);
  EXPECT_EQ(users.GetUser(8), &remote);
  EXPECT_EQ(users.GetUser(9), nullptr);
  EXPECT_EQ(users.GetUser(10), nullptr);
  // Id 0 stands for no user and finds nothing.
  EXPECT_EQ(users.GetUser(0), nullptr);
  // The objects' own look-up goes through the registry.
  EXPECT_EQ(ZRObject::g_kServices.GetUser(8), &remote);
  profile.m_gHero = nullptr;
  // The own ship was never in m_kList, so without the profile's hero its id finds nothing.
  EXPECT_EQ(users.GetUser(7), nullptr);
}

}  // namespace
