/*
 * Drives the player's ship through its public methods and checks the state and outgoing calls that
 * result: weapons, following, copied cells, hull records, damage, death, bombs and burners. The
 * tests share one fixture, which builds a ship either from a document or cell by cell and
 * registers it with the profile. Services are replaced by lambdas that count or record calls, so a
 * check can tell local effects from what would be sent out. Time moves on when a test steps the
 * harness, so routines and delayed destruction need a step before they show. Play mode and service
 * tables are static, so the fixture sets them before a test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "world/effects/ZREffectManager.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/Buster.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using namespace shiptest;

// Statics such as g_bSingleGame outlive a test, so both the constructor and the destructor put
// them into a known state. Single play is the default, and tests of network behaviour switch it
// off after building their ship.
struct Hero : Ship {
  Hero() {
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bStopAIAttack = false;
    ZRGlobal::g_bSingleGame = true;
    ZRHero::g_kServices = {};
    BombSlot::g_kServices = {};
    profile = &Make<ZRHeroManager>("Profile");
    // One row per upgrade level, with the columns damage, speed, range and missile name. The
    // numbers differ from row to row, so a level read from the wrong row or column shows up in the
    // weapon test.
    Put("무기업그레이드 - 시트1", SheetText({{"key", "데미지", "속도", "범위", "missile"},
                                              {"1", "5", "30", "1", "weapon_1"},
                                              {"2", "8", "40", "2", "weapon_2"},
                                              {"3", "13", "50", "4", "weapon_3"}}));
    store->ReceiveCSV(Json::object());
    data->m_kGItemdata[BUSTER_BLANK].type = "Buster ";
  }
  // The lambdas installed by the tests capture local variables by reference, and those are gone
  // once the test body ends. Clearing the hooks here, before the base fixture's destructor runs,
  // keeps a late call from writing to them.
  ~Hero() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
    ZRGlobal::g_kServices.UpdateUser = nullptr;
    ZRObject::g_kServices = {};
    ZRFaceMap::g_kServices.GetWType = nullptr;
    ZRHero::g_kServices = {};
    BombSlot::g_kServices = {};
  }

  // The profile's ship, loaded from a document with the given cells (key -> item).
  ZRHero& Loaded(const std::map<int, int>& items) {
    // The map key is the packed cell key and not a coordinate. The two values after the item stay
    // 0, as these tests depend on the item alone.
    std::map<int, ZRStruct::BlockData> cells;
    for (const auto& [key, item] : items) cells[key] = {static_cast<std::uint16_t>(item), 0, 0};
    ZRHero& hero = Make<ZRHero>("Hero");
    // The buffer must be in place before Create, which builds the ship from it.
    hero.SetBuffer(*ZRShipDocument::Make(cells, 32, 0.0f, {}, std::nullopt, {}).ToArray());
    hero.Create(7);
    // Callers read the weapon list and the mesh count straight after this returns, so the frames a
    // loaded ship needs are stepped here.
    h.step(3);
    // Replaces any earlier ship, so a test that loads one per loop pass leaves the profile
    // pointing at the newest.
    profile->m_gHero = &hero;
    return hero;
  }

  // The profile's ship with cells set directly, at full HP.
  ZRHero& Built(const std::vector<std::array<int, 4>>& cells) {
    // Unlike Loaded, this steps no frame: the ship's routines have not advanced when it returns,
    // and a test that wants them must step the harness itself.
    ZRHero& hero = Make<ZRHero>("Hero");
    hero.SELLWIDTH = 32;
    hero.CreatePower();
    hero.BodyCreate();
    for (const auto& c : cells) hero.SetBlock(c[0], c[1], c[2], c[3], 0, 0);
    // Has to follow the SetBlock calls, because maximum HP is summed from the cells present: one
    // HULL2 cell gives 10, two give 20. The rate is then set to 1 so that current HP equals that
    // maximum.
    hero.CalPower();
    hero.KPower()->fhpRate = 1.0f;
    profile->m_gHero = &hero;
    return hero;
  }

  // 100 hull cells of hp 10 on a 10 x 10 sheet.
  ZRHero& Hundred() {
    std::vector<std::array<int, 4>> cells;
    for (int x = 0; x < 10; ++x) {
      // Both axes run from 11 to 20, which surrounds column 16, the spot nearest the damage centre
      // in the zero HP test.
      for (int z = 0; z < 10; ++z) cells.push_back({x + 11, 4, z + 11, HULL2});
    }
    return Built(cells);
  }

  // Measured in cell coordinates, not world units. The hull record tests use it to check that
  // cells are lost from the outside inwards.
  static float Dist(const ZRHero& s, int key) {
    return Vec3::distance(Vec3{static_cast<float>(s.GetSellX(key)), static_cast<float>(s.GetSellY(key)),
                               static_cast<float>(s.GetSellZ(key))},
                          ZRAirObject::kDamageCenter);
  }

  ZRHeroManager* profile = nullptr;
};

// --- Weapons ----------------------------------------------------------------------------------------

TEST_F(Hero, WeaponSettingNumbersThePartsAndTakesEachSlotsLevels) {
  // Each triple holds the levels for damage, speed and range in that order, and the first triple
  // belongs to slot 1. Mixed levels prove that the three are looked up independently.
  profile->m_kWeaponSlot = {{3, 1, 2}, {1, 2, 3}};
  ZRHero& hero = Loaded({{10, BLASTER}, {11, BLASTER}});
  ASSERT_EQ(hero.m_kWeapon.size(), 2u);
  hero.WeaponSetting();
  const ZRItemObject& a = *hero.m_kWeapon[0];
  const ZRItemObject& b = *hero.m_kWeapon[1];
  EXPECT_EQ(a.m_nSlot, 1);
  EXPECT_EQ(b.m_nSlot, 2);
  // Slot 1: damage level 3, speed level 1, range level 2.
  EXPECT_EQ(a.m_nDamage, 13);
  EXPECT_FLOAT_EQ(a.m_fSpeed, 30.0f);
  // The missile name follows the damage level, not the speed or range level: damage level 3 gives
  // weapon_3 here, and damage level 1 gives weapon_1 for the other part.
  EXPECT_EQ(a.m_szMissile, "weapon_3");
  EXPECT_EQ(a.m_nBlockCount, 2);
  // Slot 2: damage level 1, speed level 2, range level 3.
  EXPECT_EQ(b.m_nDamage, 5);
  EXPECT_FLOAT_EQ(b.m_fSpeed, 40.0f);
  EXPECT_EQ(b.m_szMissile, "weapon_1");
  EXPECT_EQ(b.m_nBlockCount, 4);
  // The ship's damage is the sum over its parts, 13 + 5. Its movement speed comes from the profile
  // and is unrelated to the parts' shot speeds.
  EXPECT_EQ(hero.KPower()->m_nDamage, 18);
  EXPECT_FLOAT_EQ(hero.KPower()->fSpeed, profile->GetSpeed());
}

TEST_F(Hero, DeleteFileFreesTheMeshAndTheChildrenOnceAndTheShipGoesWithoutASecondCount) {
  ZRHero& hero = Loaded({{10, HULL}, {11, HULL}});
  ASSERT_EQ(ZRMakeMesh::G_MeshCount(), 1);
  ASSERT_NE(hero.m_gBody.get(), nullptr);
  ASSERT_NE(hero.m_gItemBody.get(), nullptr);
  hero.DeleteFile();
  // The mesh count drops inside the call, while the child objects are checked after a step because
  // their destruction is deferred to the frame.
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
  EXPECT_TRUE(hero.GetData().empty());
  h.step();
  EXPECT_EQ(hero.m_gBody.get(), nullptr);
  EXPECT_EQ(hero.m_gItemBody.get(), nullptr);
  engine::destroy(&hero.object());
  h.step();
  // The mesh was already given back by DeleteFile. If the ship's own destruction counted it again,
  // the total would fall below 0.
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 0);
}

TEST_F(Hero, TheShipIsNotDestroyedByItsDeath) {
  ZRHero& hero = Loaded({{10, HULL}, {11, HULL}});
  ASSERT_EQ(ZRMakeMesh::G_MeshCount(), 1);
  hero.SetDie();
  // Waits long enough for a delayed removal to show itself. Cells, body and mesh must survive,
  // since a dead ship can be revived with ResetHP.
  h.stepSeconds(3.0f);
  ASSERT_NE(profile->m_gHero.get(), nullptr);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_EQ(hero.GetData().size(), 2u);
  EXPECT_NE(hero.m_gBody.get(), nullptr);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
}

TEST_F(Hero, ChangeNextWeaponPicksTheNextTypeOnBoard) {
  struct Case {
    std::vector<int> types;
    int selected;
    bool result;
    int after;
  };
  // Columns are the types on board, the selected type, the return value and the selection
  // afterwards. From 2 in {0, 2} the choice wraps to 0. A lone type selects itself and still
  // returns true, while a ship without weapons returns false and keeps its selection.
  const std::vector<Case> cases{
      {{0, 2}, 0, true, 2}, {{0, 2}, 2, true, 0}, {{1}, 1, true, 1}, {{3, 1}, 3, true, 1}, {{}, 2, false, 2}};
  for (const Case& c : cases) {
    std::map<int, int> items;
    // One blaster per wanted type gives the ship enough weapon parts; their types are then
    // overwritten directly, so the item itself does not matter.
    for (std::size_t i = 0; i < c.types.size(); ++i) items[10 + static_cast<int>(i)] = BLASTER;
    ZRHero& hero = Loaded(items);
    ASSERT_EQ(hero.m_kWeapon.size(), c.types.size());
    for (std::size_t i = 0; i < c.types.size(); ++i) hero.m_kWeapon[i]->m_nWeaponType = c.types[i];
    hero.m_nSelectWeaponType = c.selected;
    EXPECT_EQ(hero.ChangeNextWeapon(), c.result) << "selected " << c.selected;
    EXPECT_EQ(hero.m_nSelectWeaponType, c.after) << "selected " << c.selected;
  }
}

TEST_F(Hero, ShootCountsAndReportsOnlyWhileAlive) {
  ZRHero& hero = Loaded({{10, BLASTER}});
  std::vector<std::pair<Vec3, int>> reports;
  ZRHero::g_kServices.SendShootPOS = [&](int, const Vec3& v, int t) { reports.emplace_back(v, t); };
  hero.Shoot(false, {5, 6, 7}, nullptr);
  EXPECT_EQ(hero.m_nShootCount, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, (Vec3{5, 6, 7}));
  EXPECT_EQ(shots.size(), 1u);
  // Sets the flag alone instead of calling SetDie, so the refusal to shoot is tied to the flag and
  // not to other effects of dying. Count, report and missile must all stay at one.
  hero.m_bDieFlag = true;
  hero.Shoot(false, {5, 6, 7}, nullptr);
  EXPECT_EQ(hero.m_nShootCount, 1);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(shots.size(), 1u);
}

// --- Farming, following, distance -----------------------------------------------------------------

TEST_F(Hero, FarmingLevelTable) {
  // Each row is level, cooldown and speed. From level 2 to 8 the cooldown shrinks while the speed
  // grows; level 1 has the same values as level 8.
  const std::vector<std::array<float, 3>> rows{{1, 0.0f, 280}, {2, 0.6f, 40},  {3, 0.4f, 80},  {4, 0.3f, 100},
                                               {5, 0.2f, 140}, {6, 0.1f, 160}, {7, 0.05f, 200}, {8, 0.0f, 280}};
  for (const auto& r : rows) {
    const int n = static_cast<int>(r[0]);
    EXPECT_FLOAT_EQ(ZRHero::GetAutoCooltime(n), r[1]) << "level " << n;
    EXPECT_FLOAT_EQ(ZRHero::GetAutoSpeed(n), r[2]) << "level " << n;
  }
}

TEST_F(Hero, FollowStopsWithinEightUnitsAndMovesBeyond) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  ZRAction& mover = hero.object().addComponent<ZRAction>();
  ZRAirObject& target = NewShip("Target");
  hero.SetFollow(&target);
  // Exactly 8 units away.
  target.transform().setPosition({0, 0, 8.0f});
  // The mover is set going sideways first, so that the stop is a visible change and not just its
  // initial state. A distance of exactly 8 still counts as close enough.
  mover.DirectionMove({1, 0, 0});
  hero.FollowStep();
  EXPECT_TRUE(mover.m_bStop);
  EXPECT_EQ(mover.m_vDir, Vec3::zero());

  target.transform().setPosition({0, 0, 8.01f});
  hero.FollowStep();
  EXPECT_FALSE(mover.m_bStop);
  // The direction is a unit vector: an offset of (0, 0, 8.01) becomes (0, 0, 1), so distance does
  // not affect the mover's input.
  EXPECT_EQ(mover.m_vDir, (Vec3{0, 0, 1}));

  // Without a target the routine leaves the mover alone.
  hero.SetFollow(nullptr);
  mover.DirectionMove({1, 0, 0});
  hero.FollowStep();
  EXPECT_EQ(mover.m_vDir, (Vec3{1, 0, 0}));
}

TEST_F(Hero, FollowRoutineRunsWhileEnabled) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  ZRAction& mover = hero.object().addComponent<ZRAction>();
  ZRAirObject& target = NewShip("Target");
  target.transform().setPosition({0, 0, 20.0f});
  hero.SetFollow(&target);
  // FollowStep is not called by hand here, so a moving mover proves that the ship's own routine
  // ran it.
  h.stepSeconds(0.3f);
  EXPECT_FALSE(mover.m_bStop);
  // Disable first, then stop. The target is still 20 units away, so a routine that kept running
  // would start the mover again within the half second.
  hero.setEnabled(false);
  mover.Stop();
  h.stepSeconds(0.5f);
  EXPECT_TRUE(mover.m_bStop);
}

TEST_F(Hero, RefreshRoutineRebuildsOnceWithinATenthOfASecond) {
  ZRHero& hero = Loaded({{10, BLASTER}});
  // Zero serves as a marker: part numbers start at 1, so finding 1 later shows that the rebuild
  // renumbered the weapon.
  hero.m_kWeapon[0]->m_nSlot = 0;
  // Two changes in one period: one rebuild, which renumbers the parts.
  hero.SetBlock(3, 0, 3, HULL2, 0, 0);
  hero.SetBlock(4, 0, 3, HULL2, 0, 0);
  ASSERT_TRUE(hero.m_bUpdated());
  // Just over the tenth of a second, so one refresh period is sure to have passed and cleared the
  // update flag.
  h.stepSeconds(0.12f);
  EXPECT_FALSE(hero.m_bUpdated());
  ASSERT_EQ(hero.m_kWeapon.size(), 1u);
  EXPECT_EQ(hero.m_kWeapon[0]->m_nSlot, 1);
}

TEST_F(Hero, IsFarDistBeyond128InTheXZPlaneInNetworkPlayOnly) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  hero.transform().setPosition({10, 0, 10});
  // Switched after the ship is built. With the ship at x 10 and z 10, x 138 is exactly 128 away
  // and not yet far, x 138.01 is, and z -118.5 is 128.5 away. The effect manager must agree with
  // the ship's own check.
  ZRGlobal::g_bSingleGame = false;
  EXPECT_FALSE(ZRHero::IsFarDist({138, 500, 10}));  // 128 away, height ignored
  EXPECT_TRUE(ZRHero::IsFarDist({138.01f, 0, 10}));
  EXPECT_TRUE(ZRHero::IsFarDist({10, 0, -118.5f}));
  EXPECT_TRUE(ZREffectManager::IsFarDist({10, 0, -118.5f}));
  ZRGlobal::g_bSingleGame = true;
  EXPECT_FALSE(ZRHero::IsFarDist({5000, 0, 5000}));
}

// --- Ship content -----------------------------------------------------------------------------------

TEST_F(Hero, CopyUserAirReturnsOldItemsOnceAndTurnsHullIntoItemOne) {
  ZRHero& hero = Built({{1, 0, 1, HULL}, {2, 0, 1, HULL2}, {3, 0, 1, HULL}, {4, 0, 1, BLASTER}});
  std::map<int, int> returned;
  // Counts are added up per item, so the test accepts one call for two hulls as well as two calls
  // for one each. What matters is that no cell is returned twice.
  ZRObject::g_kServices.AddInvenItem = [&](int item, int count, int type) {
    EXPECT_EQ(type, 0);
    returned[item] += count;
  };
  ZRAirObject& bought = NewShip("Bought");
  bought.SetBlock(5, 1, 5, HULL, 3, 7);
  bought.SetBlock(6, 1, 5, HULL2, 26, 2);
  bought.SetBlock(7, 1, 5, HULL, 0, 1);
  bought.SetBlock(8, 1, 5, ROCKET, 0, 0);
  hero.CopyUserAir(bought);
  EXPECT_EQ(returned, (std::map<int, int>{{HULL, 2}, {HULL2, 1}, {BLASTER, 1}}));
  // The old cells are gone and the bought ones keep their positions. HULL and HULL2 both turn into
  // item 1 with their other two values kept, for example {HULL2, 26, 2} becomes {1, 26, 2}, while
  // the rocket keeps its own item.
  EXPECT_EQ(CellsOf(hero),
            (Cells{{{5, 1, 5}, {1, 3, 7}}, {{6, 1, 5}, {1, 26, 2}}, {{7, 1, 5}, {1, 0, 1}}, {{8, 1, 5}, {ROCKET, 0, 0}}}));
  EXPECT_TRUE(hero.m_bUpdated());
}

TEST_F(Hero, CheckEquipSendsOnlyCountsThatRose) {
  ZRHero& hero = Built({{1, 0, 1, BLASTER}, {2, 0, 1, BLASTER}, {3, 0, 1, ROCKET}, {4, 0, 1, BUSTER}});
  // The ship carries three weapons, two blasters and a rocket, against a stored 2, so 3 is sent.
  // It has one booster against a stored 5, so nothing is sent and the 5 stays. The second call
  // finds 3 equal to 3 and sends nothing.
  profile->m_nWeaponCount = 2;
  profile->m_nBusterCount = 5;
  std::vector<std::pair<std::string, std::string>> sent;
  ZRGlobal::g_kServices.UpdateUser = [&](const std::string& c, const std::string& v) { sent.emplace_back(c, v); };
  hero.CheckEquip();
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"WeaponCount", "3"}}));
  EXPECT_EQ(profile->m_nWeaponCount, 3);
  EXPECT_EQ(profile->m_nBusterCount, 5);
  hero.CheckEquip();
  EXPECT_EQ(sent.size(), 1u);
}

// --- Hull HP records --------------------------------------------------------------------------------

TEST_F(Hero, HundredHullCellsGiveNinetyRecordsAllWholeAtFullHP) {
  ZRHero& hero = Hundred();
  ASSERT_EQ(hero.GetMaxHP(), 1000);
  hero.MakeHPBlock();
  // Ten cells fewer than the ship has: the outermost ten get no record and therefore cannot vanish
  // through HP loss.
  EXPECT_EQ(hero.m_kHPBlock.size(), 90u);
  for (const auto& [key, block] : hero.m_kHPBlock) {
    EXPECT_EQ(block.m_nHP, 10);
    EXPECT_EQ(block.m_nMaxHP, 10);
    EXPECT_FALSE(block.IsRepair());
  }
  // IsDelFile takes coordinates, so the packed key is split again. The loop covers all 100 cells,
  // including those without a record.
  for (const auto& [key, cell] : hero.GetData()) EXPECT_FALSE(hero.IsDelFile(hero.GetSellX(key), hero.GetSellY(key), hero.GetSellZ(key)));
}

TEST_F(Hero, AtHalfHPTheOuterTrackedCellsVanish) {
  ZRHero& hero = Hundred();
  hero.SetHPRate(0.5f);  // the HP event rebuilds the records
  ASSERT_EQ(hero.GetHP(), 500.0f);
  ASSERT_EQ(hero.m_kHPBlock.size(), 90u);
  // The distances are sorted into three groups so that their ranges can be compared at the end:
  // whole cells innermost, then vanished ones, then untracked ones.
  std::vector<float> whole;
  std::vector<float> gone;
  std::vector<float> untracked;
  for (const auto& [key, cell] : hero.GetData()) {
    const auto it = hero.m_kHPBlock.find(key);
    const bool del = hero.IsDelFile(hero.GetSellX(key), hero.GetSellY(key), hero.GetSellZ(key));
    if (it == hero.m_kHPBlock.end()) {
      EXPECT_FALSE(del);
      untracked.push_back(Dist(hero, key));
    } else if (it->second.IsDestroy()) {
      EXPECT_TRUE(del);
      EXPECT_EQ(it->second.m_nHP, 0);
      gone.push_back(Dist(hero, key));
    } else {
      EXPECT_FALSE(del);
      EXPECT_EQ(it->second.m_nHP, 10);
      whole.push_back(Dist(hero, key));
    }
  }
  // Walking outwards at 10 HP a cell, 49 cells use up 490 of the 500 HP left. The 50th brings the
  // sum to exactly 500 and is already counted as lost.
  EXPECT_EQ(whole.size(), 49u);
  EXPECT_EQ(gone.size(), 41u);  // the 50th cell and cells 51 to 90
  EXPECT_EQ(untracked.size(), 10u);
  // Less-or-equal is needed because cells on a square sheet can share a distance, and such a tie
  // may fall on both sides of a border.
  EXPECT_LE(*std::max_element(whole.begin(), whole.end()), *std::min_element(gone.begin(), gone.end()));
  EXPECT_LE(*std::max_element(gone.begin(), gone.end()), *std::min_element(untracked.begin(), untracked.end()));
  // Lost cells change the ship's shape, so the update flag must be up for the refresh routine. No
  // frame has been stepped, so it cannot have been cleared yet.
  EXPECT_TRUE(hero.m_bUpdated());
}

TEST_F(Hero, AtZeroHPOnlyTheNearestHullCellStaysAndPartsAreNotTracked) {
  std::vector<std::array<int, 4>> cells;
  for (int x = 0; x < 24; ++x) cells.push_back({x + 4, 4, 16, HULL2});
  // The weapons sit in a corner away from the hull row. They count towards the 28 cells from which
  // ten are left out, giving 18, although they get no records themselves; the 24 hull cells alone
  // would give 14.
  for (int x = 0; x < 4; ++x) cells.push_back({x, 0, 0, BLASTER});
  ZRHero& hero = Built(cells);
  // Writing the rate directly does not raise the HP event that SetHPRate does, so the records have
  // to be built by hand.
  hero.KPower()->fhpRate = 0.0f;
  hero.MakeHPBlock();
  // 28 cells: the walk stops with 18 records; weapon cells get none.
  ASSERT_EQ(hero.m_kHPBlock.size(), 18u);
  const int nearest = hero.GetKey(16, 4, 16);
  ASSERT_TRUE(hero.m_kHPBlock.count(nearest));
  // The innermost cell keeps its full 10 HP even at rate 0, so a ship is not stripped of its whole
  // hull.
  EXPECT_EQ(hero.m_kHPBlock.at(nearest).m_nHP, 10);
  for (const auto& [key, block] : hero.m_kHPBlock) {
    if (key != nearest) {
      EXPECT_TRUE(block.IsDestroy()) << key;
    }
    EXPECT_NE(hero.GetItem(key), BLASTER);
  }
}

// --- Hits, death and revival ------------------------------------------------------------------------

TEST_F(Hero, RammingAt455Costs45) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  hero.KPower()->m_nHp = 455;
  ZRGlobal::g_bSingleGame = false;
  std::vector<int> sent;
  ZRObject::g_kServices.SendUserDamage = [&](int, int, int n, auto) { sent.push_back(n); };
  hero.OnMapDetect();
  // A tenth of 455 is 45.5, and the fraction is dropped.
  EXPECT_EQ(sent, (std::vector<int>{45}));
  // Network play applies nothing locally.
  EXPECT_EQ(hero.GetHP(), 455.0f);
  EXPECT_FALSE(hero.IsDie());
}

TEST_F(Hero, HitsWhileInvincibleOrDeadChangeNothing) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}, {17, 4, 16, HULL2}});
  ZRDebugManager& debug = Make<ZRDebugManager>("Debug");
  int sent = 0;
  ZRObject::g_kServices.SendUserDamage = [&](int, int, int, auto) { ++sent; };
  // Both modes are tried because damage takes a different path in each: single play lowers HP at
  // once, network play sends the damage out. Hence HP and the send counter are both checked.
  for (bool single : {true, false}) {
    ZRGlobal::g_bSingleGame = single;
    debug.m_bMusuk = true;
    hero.OnHit(15);
    hero.OnMapDetect();
    debug.m_bMusuk = false;
    // Only the flag is raised, so the ship can be brought back for the next pass without a real
    // death and its side effects.
    hero.m_bDieFlag = true;
    hero.OnHit(15);
    hero.m_bDieFlag = false;
    EXPECT_EQ(hero.GetHP(), 20.0f);
    EXPECT_EQ(sent, 0);
  }
}

TEST_F(Hero, AHitWithoutAKnownKillerStillLetsLaterHitsReact) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  // With no killer to react towards, the reaction must still start and later release its flag. A
  // flag left up would block the reactions to later hits.
  hero.m_gKiller = nullptr;
  hero.HitReAction();
  EXPECT_TRUE(hero.m_bHitReAction);
  h.stepSeconds(2.1f);
  EXPECT_FALSE(hero.m_bHitReAction);
}

TEST_F(Hero, SecondDeathIsIgnoredAndResetHPMakesTheShipHittableAgain) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  int bags = 0;
  // The bag is emptied once per death, which makes this counter a way to count deaths.
  ZRHero::g_kServices.ClearInven = [&] { ++bags; };
  // One HULL2 cell gives 10 HP, so this hit takes exactly all of it and must kill.
  hero.OnHit(10);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_EQ(bags, 1);
  hero.SetDie();
  EXPECT_EQ(bags, 1);
  hero.OnHit(10);  // dead: ignored
  EXPECT_EQ(bags, 1);
  // The ship object stays.
  h.step(2);
  ASSERT_TRUE(profile->m_gHero.get() != nullptr);

  // Revival has to undo the death flag, the HP rate and the list of lost cells together. The hits
  // after it, 10 - 4 = 6 and then 6, show that damage and death work again and that a second death
  // empties the bag once more.
  hero.ResetHP();
  EXPECT_FALSE(hero.IsDie());
  EXPECT_EQ(hero.GetHpRate(), 1.0f);
  EXPECT_TRUE(hero.m_kDelFile.empty());
  hero.OnHit(4);
  EXPECT_EQ(hero.GetHP(), 6.0f);
  hero.OnHit(6);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_EQ(bags, 2);
}

TEST_F(Hero, DeathBySinglePlayOrNetworkAndMode) {
  struct Case {
    bool single;
    int wtype;
    int network;  // dialog, leave request and kill count reset
    int toast;
  };
  // Single play gives no dialog, leave request or reset in either mode tried. In network play
  // those three happen in every listed mode, while the notice about the lost items appears in mode
  // 2 alone.
  const std::vector<Case> cases{{true, 0, 0, 0}, {true, 1, 0, 0}, {false, 2, 1, 1}, {false, 3, 1, 0}, {false, 0, 1, 0}};
  for (const Case& c : cases) {
    // Every row needs a fresh ship, because a second SetDie on a dead one is ignored.
    ZRHero& hero = Built({{16, 4, 16, HULL2}});
    ZRAirObject& killer = NewShip("Killer");
    hero.m_gKiller = &killer;
    // Added before the death so that SetDie has a mover to switch off; a dead ship must not keep
    // moving.
    ZRAction& mover = hero.object().addComponent<ZRAction>();
    int dialogs = 0, closes = 0, resets = 0, toasts = 0, bags = 0;
    std::string named;
    ZRHero::g_kServices.ShowDieMessage = [&](const std::string& n) {
      ++dialogs;
      named = n;
    };
    ZRHero::g_kServices.SendWorldClose = [&] { ++closes; };
    ZRHero::g_kServices.CloseMultiMap = [&] { ++resets; };
    ZRHero::g_kServices.ClearInven = [&] { ++bags; };
    ZRGlobal::g_kServices.ShowNotice = [&](const std::string& text) {
      EXPECT_EQ(text, "채집인벤을 모두 잃어버렸습니다!");
      ++toasts;
    };
    ZRFaceMap::g_kServices.GetWType = [&] { return c.wtype; };
    ZRGlobal::g_bSingleGame = c.single;
    hero.SetDie();
    const std::string row = std::string(c.single ? "single" : "network") + " mode " + std::to_string(c.wtype);
    EXPECT_EQ(dialogs, c.network) << row;
    EXPECT_EQ(closes, c.network) << row;
    EXPECT_EQ(resets, c.network) << row;
    if (c.network == 1) {
      EXPECT_EQ(named, "Killer") << row;
    }
    EXPECT_EQ(toasts, c.toast) << row;
    EXPECT_EQ(bags, 1) << row;
    EXPECT_FALSE(mover.enabled()) << row;
    // Back to single play before the next pass builds its ship, so that building happens under the
    // same conditions in every row.
    ZRGlobal::g_bSingleGame = true;
  }
}

TEST_F(Hero, NetworkHitKillsOnlyAShipAlreadyWithoutHP) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  ZRGlobal::g_bSingleGame = false;
  // Ten times the ship's HP, yet it survives: in network play a local hit does not lower HP, so
  // the ship dies from a hit once the HP it was given is already zero.
  hero.OnHit(100);
  EXPECT_FALSE(hero.IsDie());
  hero.SetDamage(0, 10, 0.0f);  // the server's push leaves no HP
  hero.OnHit(1);
  EXPECT_TRUE(hero.IsDie());
}

// --- Bomb slots and booster exhausts ----------------------------------------------------------------

TEST_F(Hero, TwoBombTapsWithinTheCooldownDropOnce) {
  constexpr int BOMB = 60;
  ZRStruct::WEAPON bomb;
  bomb.nID = BOMB;
  bomb.Range = 6;
  bomb.szmissile = "weapon_3";
  // The bomb needs a weapon record of its own, and its Range of 6 is what later arrives as the
  // shot's block count. The assertion guards against the id being taken already.
  ASSERT_TRUE(data->m_kWeapon.tryAdd(BOMB, bomb));
  // A weapon part is required here, since the bomb is launched through one.
  ZRHero& hero = Loaded({{10, BLASTER}});
  hero.object().setTag("Hero");
  ZRGlobal::COOLTIME = 0.4f;
  std::vector<int> used;
  BombSlot::g_kServices.DelItem = [&](int item, int n) {
    EXPECT_EQ(n, 1);
    used.push_back(item);
  };
  BombSlot& slot = Make<BombSlot>("Bomb");
  auto item = std::make_shared<ZRStruct::SLOTITEM>();
  item->SetItem(0, BOMB, 3);
  slot.UpdateData(item);
  h.stepSeconds(0.5f);  // past the cooldown counted from the start
  // Compared as a difference, so shots recorded earlier do not disturb the check.
  const std::size_t before = shots.size();
  slot.OnBomb({1, 2, 3});
  h.stepSeconds(0.3f);
  slot.OnBomb({1, 2, 3});
  ASSERT_EQ(shots.size(), before + 1);
  EXPECT_EQ(shots.back().blocks, 6);
  EXPECT_EQ(shots.back().tag, "Hero");
  EXPECT_EQ(used, (std::vector<int>{BOMB}));
  // Now 0.5 seconds after the first drop but only 0.2 after the refused tap. With a cooldown of
  // 0.4, the drop succeeds only because a refused tap does not restart the wait.
  h.stepSeconds(0.2f);
  slot.OnBomb({1, 2, 3});
  EXPECT_EQ(used.size(), 2u);
}

TEST_F(Hero, BombWithoutWeaponPartUsesNoItem) {
  constexpr int BOMB = 60;
  // A ship of hull alone has no part to launch from. The tap must then leave the item count
  // untouched, or the player would lose a bomb without a shot.
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  (void)hero;
  int used = 0;
  BombSlot::g_kServices.DelItem = [&](int, int) { ++used; };
  BombSlot& slot = Make<BombSlot>("Bomb");
  auto item = std::make_shared<ZRStruct::SLOTITEM>();
  item->SetItem(0, BOMB, 3);
  slot.UpdateData(item);
  h.stepSeconds(0.5f);
  slot.OnBomb({1, 2, 3});
  EXPECT_EQ(used, 0);
  EXPECT_TRUE(slot.IsBombCooltime());
}

TEST_F(Hero, BombSlotIsBombNeedsSelectionItemAndCount) {
  BombSlot& slot = Make<BombSlot>("Bomb");
  // Selection is shown through this marker object, so the slot needs one before it can be selected
  // or unselected.
  Ref<SceneObject> marker = SceneObject::create("Select", &slot.object());
  slot.m_gSelect = marker.get();
  auto item = std::make_shared<ZRStruct::SLOTITEM>();
  item->SetItem(0, 60, 2);
  slot.UpdateData(item);
  slot.UnSelect();
  EXPECT_FALSE(slot.IsBomb());
  slot.SelectBomb();
  EXPECT_TRUE(slot.IsBomb());
  // The test and the slot share the same item, so the change is seen without another UpdateData.
  item->NCount(0);  // count 0 also empties the item
  EXPECT_FALSE(slot.IsBomb());
  slot.UpdateData(nullptr);
  EXPECT_FALSE(slot.object().activeSelf());
}

TEST_F(Hero, BusterShowsTheBurnerOfTheDirectionAndRestartsParticlesOncePerStop) {
  Buster& b = Make<Buster>("Booster");
  Ref<SceneObject> fwd = SceneObject::create("Forward", &b.object());
  Ref<SceneObject> back = SceneObject::create("Back", &b.object());
  b.m_kfowardBurner = fwd.get();
  b.m_kBackBurner = back.get();
  // Zero counts as forward; a negative value is needed for the back burner. The two are exclusive,
  // and Stop hides both and clears the particle flag so that a later Begin can start the particles
  // again.
  b.Begin(0.0f);
  EXPECT_TRUE(fwd->activeSelf());
  EXPECT_FALSE(back->activeSelf());
  EXPECT_TRUE(b.m_bParticlePlay);
  b.Begin(-0.5f);  // a backward move shows the back burner
  EXPECT_FALSE(fwd->activeSelf());
  EXPECT_TRUE(back->activeSelf());
  b.Stop();
  EXPECT_FALSE(fwd->activeSelf());
  EXPECT_FALSE(back->activeSelf());
  EXPECT_FALSE(b.m_bParticlePlay);
}

// --- Profile ----------------------------------------------------------------------------------------

TEST_F(Hero, LoginWithTutorialPendingAllowsHoming) {
  ZRHero& hero = Built({{16, 4, 16, HULL2}});
  // Announced before UpdateData, so that the one error it logs does not fail the test.
  h.expectErrors(1);  // the record carries no ship and the fixture has no starter ship
  profile->UpdateData(Json{{"IsTuto", 0}});
  EXPECT_TRUE(hero.m_bYudotan);
}

}  // namespace
