// The computer units' shots through the connection (CT 8 and 9 of "WorldManager"), and the
// user search that their scripts reach through the interpreter's hook.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "blockworld/register_types.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/users/ZRUserManager.hpp"
#include "net/register_types.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRLib;

// Drives a computer unit's attack and search routines frame by frame and checks what leaves the
// connection or which target is chosen. The base WireLink supplies the scene root, the harness,
// the link and the recording transport, and the fixture adds a face, the own ship and one armed
// unit with its interpreter. A shot test sets the global play mode and the login flag, starts a
// node, then lets Sent step the clock and decode the frames. The search test calls the user
// manager directly first and then goes through the interpreter.
struct Shots : WireLink {
  ZRUserManager& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRMapManager& map = SceneObject::create("ZRMapManager", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
  ZRHero& hero = Make<ZRHero>("Hero", 7, 7, {0, 0, 0});
  ZRObject& unit = Make<ZRObject>("Unit", 10000001, 1, {0, 0, 0});
  // Declared after unit because members initialise in order and the interpreter is attached to the
  // unit's own scene object.
  ZRAIEntity& ai = unit.object().addComponent<ZRAIEntity>();

  Shots() {
    profile.m_gHero = &hero;
    map.m_kSelectMap = &face;
    face.CreateMap(1, 128);
    ai.m_gParent = &unit;
  }
  // The mode flag is global and outlives the fixture, so a test that switched it off would
  // otherwise leak into the next one.
  ~Shots() override { ZRGlobal::g_bSingleGame = true; }

  template <class T>
  T& Make(const std::string& name, int nID, int nTeam, const Vec3& vPos) {
    SceneObject* o = SceneObject::create(name, root.get()).get();
    T& t = o->addComponent<T>();
    // Hit points are attached before SetPos because an object needs them for its position to be
    // set.
    ZRPower& power = o->addComponent<ZRPower>();
    power.m_nHp = 100;
    power.SetHP(100);
    t.KPower(&power);
    t.m_nID = nID;
    t.NTeam = nTeam;
    t.SetPos(vPos);
    return t;
  }

  // Steps six frames first so that a freshly started routine can fire and the link can flush, then
  // drains the record, so each call returns only what was sent since the previous one.
  std::vector<Json> Sent() {
    h.step(6);
    std::vector<Json> got;
    for (const engine::Bytes& frame : wire->sent) got.push_back(Unframe(frame));
    wire->sent.clear();
    return got;
  }
};

TEST_F(Shots, AnAttackUnderWayAnnouncesTwoShotsOnlyInTheMultiplayerWorld) {
  ZRObject& enemy = Make<ZRObject>("Enemy", 7001, 9, {10, 0, 0});
  const Json shot{{"File", "./file/WorldManager"}, {"CT", 8}, {"Shooter", 10000001}, {"Hitter", 7001}, {"SelectWeapon", 0}};
  struct Case {
    bool single;
    bool logged;
    std::size_t sent;
  };
  for (const Case& c : {Case{false, true, 2}, Case{true, true, 0}, Case{false, false, 0}}) {
    ZRGlobal::g_bSingleGame = c.single;
    link.m_bLogined = c.logged;
    // Target and moved flag are set again on every pass, so no case depends on what the previous
    // attack left in the unit.
    ai.m_gEnemy = &enemy;
    ai.m_bMoved = true;
    ai.startRoutine(ai.Func_Attack(), "Node");
    // The count constructor gives two equal shots for the first case and an empty list for the
    // others, so any extra message also fails.
    EXPECT_EQ(Sent(), std::vector<Json>(c.sent, shot)) << c.single << c.logged;
  }
}

TEST_F(Shots, ABlockShotAnnouncesTheCellAsDoubles) {
  ZRGlobal::g_bSingleGame = false;
  link.m_bLogined = true;
  ai.m_vTargetBlockPos = {12, 30.5f, 40};
  ai.startRoutine(ai.Func_BlockAttack(), "Node");
  // JSON comparison treats 12 and 12.0 as equal, so Y is the value that proves the fraction
  // survives; 30.5 is exact in a float.
  EXPECT_EQ(Sent(), (std::vector<Json>{Json{{"File", "./file/WorldManager"}, {"CT", 9}, {"Shooter", 10000001},
                                             {"X", 12.0}, {"Y", 30.5}, {"Z", 40.0}, {"SelectWeapon", 0}}}));
}

TEST_F(Shots, TheUserSearchIsBoundedByTheOwnShipAndSkipsRestingShips) {
  ZRObject& remote = Make<ZRObject>("Remote", 8, 8, {0, 0, 30});
  users.m_kList[8] = &remote;
  struct Case {
    int team;  // the searcher's
    Vec3 ship;
    int shipRest;
    int remoteRest;
    // The limit is sight less one, inclusive: the remote at 30 is found with 31 (limit 30) but not
    // with 30.9 (limit 29.9).
    float sight;
    // Null also covers the case where the nearer own ship belongs to the searcher's team: it is no
    // target itself, yet at 29 it still hides the remote at 30.
    ZRObject* found;
  };
  const Case cases[] = {
      {7, {0, 0, 29}, 0, 0, 64, nullptr},   // own ship of the searcher's team in sight, the remote farther
      {1, {0, 0, 29}, 0, 0, 64, &hero},     // a hostile own ship nearer
      {1, {0, 0, 31}, 0, 0, 64, &remote},   // the remote nearer
      {1, {0, 0, 29}, 1, 0, 64, &remote},   // a resting ship does not count
      {1, {0, 0, 90}, 0, 1, 64, nullptr},   // resting remote, ship out of sight
      {1, {0, 0, 90}, 0, 0, 31, &remote},   // 30 within sight less one
      {1, {0, 0, 90}, 0, 0, 30.9f, nullptr},
      {8, {0, 0, 90}, 0, 0, 64, nullptr},   // the remote on the searcher's team
  };
  for (const Case& c : cases) {
    hero.SetPos(c.ship);
    hero.m_nRest = c.shipRest;
    remote.m_nRest = c.remoteRest;
    EXPECT_EQ(users.Search(c.team, {0, 0, 0}, c.sight), c.found) << c.team << " " << c.ship.z << " " << c.sight;
  }
  // The units reach it through the interpreter's hook.
  hero.SetPos({0, 0, 90});
  remote.m_nRest = 0;
  // A sight of 64 covers the remote at 30 but not the own ship at 90, so only the remote can be
  // the answer for this team 1 unit.
  ai.m_fSightRange = 64;
  ai.startRoutine(ai.Func_SearchUser(), "Node");
  h.step();
  EXPECT_EQ(ai.GetEnemy(), &remote);
  EXPECT_EQ(ai.m_vTarget, remote.GetPosition());
}

}  // namespace
