// The registry spawning its units: ids handed out, duplicate and out-of-range ids refused before
// anything is made, spawning by AI type, the turret section's round trip, removal and clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/units/ZRAIStage.hpp"
#include "opponents/units/ZRTurret.hpp"
#include "tests/opponents/UnitFixture.hpp"

namespace {

using aitest::Units;
using engine::SceneObject;
using engine::Vec3;
using ZREnum::AIOBJECTTYPE;

// These tests drive the turret registry and compare two views of it: the entries in m_kTurretlist
// and the scene objects standing under the registry's own object. The two can differ, since an
// entry may have no object (AddTurret registers without spawning, a dead station keeps its entry)
// and an object may have no entry. Units enter through AddDrone or LoadList, which refuse a bad id
// before an object is made. The face and the selected map come from the base fixture and decide
// whether Clear acts.
class Registry : public Units {
 protected:
  // Keys come in the list's own iteration order, so a comparison checks the order of registration
  // as well as which ids are present.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& entry : units.m_kTurretlist) ids.push_back(entry.first);
    return ids;
  }
  // Counts every direct child of the registry's object, registered or not, which is how a refused
  // spawn or a leftover object shows up.
  int Spawned() const { return units.object().childCount(); }
};

// Id 0 asks for the next free id: the first unit gets 10000000, the second 10000001. The last
// three arguments are 7, 8 and 9 so that swapped parent, target and stage ids would be noticed.
TEST_F(Registry, IdZeroTakesTheNextIds) {
  units.AddDrone(0, "A", {1, 2, 3}, 45, AIOBJECTTYPE::DRONE, 2, 7, 8, 9);
  units.AddDrone(0, "B", {}, 0, AIOBJECTTYPE::DRONE4, 1, 0, 0, 0);
  EXPECT_EQ(Ids(), (std::vector<int>{10000000, 10000001}));
  const ZRTurretManager::TURRETINFO* a = units.m_kTurretlist.find(10000000);
  EXPECT_EQ(a->m_nParent, 7);
  EXPECT_EQ(a->m_nTargetId, 8);
  EXPECT_EQ(a->m_nStageId, 9);
  ZRObject* drone = units.GetObject(10000000);
  ASSERT_NE(dynamic_cast<ZRDrone*>(drone), nullptr);
  EXPECT_EQ(drone->m_nID, 10000000);
  EXPECT_EQ(drone->NTeam, 1);
  EXPECT_EQ(drone->object().name(), "A");
  EXPECT_EQ(drone->NLevel(), 2);
  EXPECT_EQ(drone->GetPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(drone->GetYaw(), 45, 0.01);
  EXPECT_EQ(drone->UserType(), ZREnum::USERTYPE::DRONE);
  EXPECT_EQ(drone->m_AIType, AIOBJECTTYPE::DRONE);
  // A given id past the next one moves the next one on.
  units.AddDrone(10000050, "C", {}, 0, AIOBJECTTYPE::DRONE, 1, 0, 0, 0);
  EXPECT_EQ(units.m_nLastNumber, 10000051);
}

// A refusal must leave no trace: the result is null, the child count stays at 1, and the first
// holder of the id keeps its object and name.
TEST_F(Registry, DuplicateOrForeignIdSpawnsNothing) {
  ASSERT_NE(units.AddDrone(10000003, "A", {}, 0, AIOBJECTTYPE::DRONE, 1, 0, 0, 0), nullptr);
  ZRObject* first = units.GetObject(10000003);
  EXPECT_EQ(units.AddDrone(10000003, "B", {}, 0, AIOBJECTTYPE::DRONE, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "왜 같은키가 있는지 검사 :10000003"), 1);
  EXPECT_EQ(Spawned(), 1);
  EXPECT_EQ(units.GetObject(10000003), first);
  EXPECT_EQ(first->object().name(), "A");

  // The next id taken already: CreateDrone gives none and the next id stays for a retry.
  units.m_nLastNumber = 10000003;
  EXPECT_EQ(units.CreateDrone({}, "C", 1, AIOBJECTTYPE::GROUPAI), nullptr);
  EXPECT_EQ(Spawned(), 1);

  // Player ids and ids above the computer's range are refused.
  for (const int id : {7, 9999999, 20000000}) {
    // 9999999 is one below the first id the registry hands out, so the lower bound is tested right
    // at its edge.
    EXPECT_EQ(units.AddDrone(id, "X", {}, 0, AIOBJECTTYPE::DRONE, 1, 0, 0, 0), nullptr);
  }
  units.LoadList({{"T", 5, 1, 0, {}}, {"U", 10000001, 1, 0, {}}});
  EXPECT_EQ(Ids(), (std::vector<int>{10000001}));
  // The log adds up over the whole test: three refusals from the loop and one for id 5 in the list
  // make 4. The valid entry after the refused one is still registered.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside the computer's range"), 4);
}

// The fourth field of a map entry picks what is made: 0 a turret, 5 a station, 6 a building and 1
// a drone.
TEST_F(Registry, MapEntriesSpawnByType) {
  units.LoadList({{"T", 10000001, 2, 0, {5, 0, 5}},
                  {"S", 10000002, 3, 5, {9, 0, 9}},
                  {"B", 10000003, 4, 6, {}},
                  {"D", 10000004, 5, 1, {}}});
  auto* turret = dynamic_cast<ZRTurret*>(units.GetObject(10000001));
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->object().tag(), "AI");
  EXPECT_EQ(turret->UserType(), ZREnum::USERTYPE::TURRET);
  EXPECT_EQ(turret->NTeam, 1);
  EXPECT_EQ(turret->GetPosition(), (Vec3{5, 0, 5}));
  auto* station = dynamic_cast<ZRAIStage*>(units.GetObject(10000002));
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->m_AIType, AIOBJECTTYPE::STAGE);
  EXPECT_EQ(station->GetHitEffect(), "pf_ultima");

  // Type 6 becomes a drone whose script never starts.
  auto* building = dynamic_cast<ZRDrone*>(units.GetObject(10000003));
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->m_AIType, AIOBJECTTYPE::BUILDING);
  // The same call that sets m_bCreated on the ordinary drone further down must leave it false
  // here, with no routine running.
  building->CalPower();
  const ZRAIEntity* idle = building->object().getComponent<ZRAIEntity>();
  ASSERT_NE(idle, nullptr);
  EXPECT_FALSE(idle->m_bCreated);
  EXPECT_EQ(idle->runningRoutineCount(), 0);
  auto* drone = dynamic_cast<ZRDrone*>(units.GetObject(10000004));
  ASSERT_NE(drone, nullptr);
  drone->CalPower();
  EXPECT_TRUE(drone->object().getComponent<ZRAIEntity>()->m_bCreated);
  EXPECT_EQ(drone->KPower()->m_nHp, 105);  // mob level 5

  EXPECT_TRUE(units.FindType(AIOBJECTTYPE::STAGE));
  EXPECT_FALSE(units.FindType(AIOBJECTTYPE::BOSS));
  // Height plays no part: the point is 30 above the turret but 4 away on the ground. Range 6 gives
  // a limit of 5, which 4 is under; range 5 gives a limit of 4, and a unit exactly on the limit is
  // not found.
  EXPECT_EQ(units.Search(AIOBJECTTYPE::TURRET, {5, 30, 9}, 6), turret);
  EXPECT_EQ(units.Search(AIOBJECTTYPE::TURRET, {5, 30, 9}, 5), nullptr);  // 4 away, within 5 - 1 only
  EXPECT_EQ(units.GetKillCount(), 0);
  // Delete is called on the entry and does not take it off the list: the kill count goes from 0 to
  // 1 while the challenge count still gives 4, the number loaded.
  units.m_kTurretlist.find(10000002)->Delete();
  EXPECT_EQ(units.GetKillCount(), 1);
  EXPECT_EQ(units.GetDroneCountForChallenge(), 4);
}

// Death takes away both objects but only the drone's entry. The station keeps its entry, with
// GetObject giving null, until AddDie is called for its id.
TEST_F(Registry, StationsStayRegisteredAfterDeathAndDronesLeave) {
  units.LoadList({{"S", 10000002, 3, 5, {}}, {"D", 10000004, 5, 1, {}}});
  units.GetObject(10000002)->SetDie();
  units.GetObject(10000004)->SetDie();
  h.step();
  EXPECT_EQ(Ids(), (std::vector<int>{10000002}));
  EXPECT_EQ(units.GetObject(10000002), nullptr);
  units.AddDie(10000002);
  units.AddDie(10000002);
  EXPECT_TRUE(units.m_kTurretlist.empty());
}

// Entries travel from Save through the document's bytes and ReadTurrets into the face's list. The
// middle one does not come through, and the others keep their ids, so the result has a gap:
// 10000000, then 10000002.
TEST_F(Registry, TurretSectionSurvivesTheRoundTrip) {
  units.AddTurret("Turret_1", {1.5f, 2, 3}, 4, AIOBJECTTYPE::TURRET);
  units.AddTurret("", {9, 9, 9}, 1, AIOBJECTTYPE::DRONE);
  units.AddTurret("정거장_2", {-4, 0, 7.25f}, 12, AIOBJECTTYPE::STAGE);
  EXPECT_EQ(Spawned(), 0);  // registered, not spawned
  ZRJSon doc;
  units.Save(doc);
  const std::optional<engine::Bytes> section = doc.GetBytes("Turret");
  ASSERT_TRUE(section);
  std::string error;
  ZRMapFile file;
  file.Turret = ZRMapFile::ReadTurrets(*section, error);
  ASSERT_TRUE(file.Turret) << error;
  face.TurretLoad(file);
  ASSERT_EQ(face.m_kTurretlist.size(), 2u);
  const TURRETINFO& a = face.m_kTurretlist[0];
  const TURRETINFO& b = face.m_kTurretlist[1];
  EXPECT_EQ(a.m_szname, "Turret_1");
  EXPECT_EQ(a.m_nNumber, 10000000);
  EXPECT_EQ(a.nLevel, 4);
  EXPECT_EQ(a.m_AIType, 0);
  EXPECT_EQ(a.m_vPos, (Vec3{1.5f, 2, 3}));
  EXPECT_EQ(b.m_szname, "정거장_2");
  EXPECT_EQ(b.m_nNumber, 10000002);
  EXPECT_EQ(b.nLevel, 12);
  EXPECT_EQ(b.m_AIType, 5);
  EXPECT_TRUE(b.m_vPos == (Vec3{-4, 0, 7.25f}));
}

// Clear needs both a selected map and that map's m_bLoad; with either lacking, entries and objects
// stay. The count of 3 is the two units plus Extra, which has no entry but still goes with the
// rest.
TEST_F(Registry, ClearActsOnlyWithAMapLoadedAndCloseDestroysAll) {
  units.LoadList({{"T", 10000001, 2, 0, {}}, {"D", 10000004, 5, 1, {}}});
  engine::Ref<SceneObject> extra = SceneObject::create("Extra", &units.object());
  face.m_bLoad = false;
  units.Clear();
  EXPECT_EQ(Ids(), (std::vector<int>{10000001, 10000004}));
  EXPECT_EQ(Spawned(), 3);
  face.m_bLoad = true;
  map.m_kSelectMap = nullptr;
  units.Clear();
  EXPECT_EQ(Spawned(), 3);
  map.m_kSelectMap = &face;
  units.Clear();
  EXPECT_TRUE(units.m_kTurretlist.empty());
  EXPECT_EQ(Spawned(), 0);
  EXPECT_FALSE(extra);
}

TEST_F(Registry, ApplayRebuildsFromTheObjectsUnderTheRegistry) {
  units.LoadList({{"T", 10000001, 2, 0, {3, 0, 4}}, {"S", 10000002, 3, 5, {}}});
  // A second object of an id already seen is left out.
  ZRTurret& copy = Make<ZRTurret>("Copy", {}, 1, 10000001);
  copy.object().setParent(&units.object());
  // Only the entries go here; the spawned objects stay, and they are what Applay rebuilds the list
  // from.
  units.m_kTurretlist.clear();
  units.Applay();
  EXPECT_EQ(Ids(), (std::vector<int>{10000001, 10000002}));
  // The position tells which of the two objects with this id was taken: the one spawned from the
  // list, not the copy.
  EXPECT_EQ(units.m_kTurretlist.find(10000001)->m_vPos, (Vec3{3, 0, 4}));
  EXPECT_EQ(units.m_kTurretlist.find(10000002)->m_AIType, AIOBJECTTYPE::STAGE);
  EXPECT_EQ(units.m_nLastNumber, 10000003);
  // The entries' objects are made anew; the left-out copy stays.
  units.AllShow();
  h.step();
  // Two remade objects plus the copy give 3. The copy has a registered id but is not the object
  // that GetObject returns.
  EXPECT_EQ(Spawned(), 3);
  EXPECT_NE(units.GetObject(10000001), &copy);
  EXPECT_EQ(ZRTurretManager::GetGroup(4), 1);
  // 59 and 60 lie on either side of a group boundary.
  EXPECT_EQ(ZRTurretManager::GetGroup(59), 4);
  EXPECT_EQ(ZRTurretManager::GetGroup(60), 5);
}

}  // namespace
