// Duel opponents made from the shipped template with their pilot, their strength tuned to the
// local player, and the dormant collector that starts a duel when shot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/users/ZRCollectUser.hpp"
#include "net/users/ZRFightUser.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/pvp/ZRPVPAI.hpp"
#include "tests/net/UserFixture.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using shiptest::BLASTER;
using shiptest::HULL;
using shiptest::SheetText;
using ZRVexalLib::ZRLib;

// Builds duel opponents the way the game does: the shipped template is copied in and loaded, a
// server record fills the opponent, and its strength is then tuned to the local player. Grade,
// ranking, rank points and the player's stats must therefore be set before Opponent() is called.
struct Duels : usertest::Users {
  Duels() {
    const std::filesystem::path from = ZR_BUILT_RESOURCES;
    for (const char* folder : {"Path", "Templates"}) {
      // The files have to be in the content folder before the template is loaded from it below.
      std::filesystem::copy(from / folder, h.content.root() / folder,
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Speed and projectile by level: speed = level, projectile "M" + level.
    std::vector<std::vector<std::string>> rows{{"key", "데미지", "속도", "범위", "missile"}};
    // Every column follows from the level, so a weapon's values tell which row it was given: level
    // 83 means damage 166, speed 83 and missile "M83". 200 rows cover the highest bonus here, 180,
    // plus the slots' own levels.
    for (int level = 0; level <= 200; ++level) {
      const std::string n = std::to_string(level);
      rows.push_back({n, std::to_string(2 * level), n, "1", "M" + n});
    }
    std::string sheet;
    // The line break goes before every row but the first, so the sheet ends without an empty row.
    for (const auto& r : rows) sheet += (sheet.empty() ? "" : "\n") + SheetText({r});
    Put("무기업그레이드 - 시트1", sheet);
    store->ReceiveCSV(Json::object());
    users->m_gFightUserTemplate = h.rt.resources().templ("Templates/FightUser");
    EXPECT_TRUE(users->m_gFightUserTemplate && users->m_gFightUserTemplate->root());
    ZRFightUser::g_kServices = {};
    ZRFightUser::g_kServices.GetGameEnvDir = [this] { return env.get(); };
    ZRFightUser::g_kServices.GetPVPCount = [this] { return wins; };
    hero->KPower(&hero->object().addComponent<ZRPower>());
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { toasts.push_back(s); };
  }
  // The services are static and their functions hold this fixture's address, so they are reset
  // before it goes.
  ~Duels() override {
    ZRFightUser::g_kServices = {};
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }

  // The player's ship stats.
  void Player(int hp, int damage) {
    hero->KPower()->m_nHp = hp;
    hero->KPower()->SetHP(hp);
    hero->KPower()->m_nDamage = damage;
  }

  // An opponent built from a record with the given "FakeUser", two weapon slots and a ship of
  // eight hull cells and two blasters.
  ZRFightUser& Opponent(int fake) {
    // Each opponent gets an ID of its own, as one test makes several.
    const int nID = ++lastID;
    ZRFightUser* o = users->MakePVPUser(nID);
    EXPECT_NE(o, nullptr);
    Json record = Record(nID);
    // 0 marks a real player's ship, which can keep its own stats; 1 marks one that is tuned to the
    // local player.
    record["FakeUser"] = fake;
    // These are upgrade levels, not stats. Damage 3 reads row 3 and gives damage 6 and missile
    // "M3"; Speed 4 reads row 4 and gives speed 4.
    record["WeaponSlot"] = Json::array({Json{{"Damage", 3}, {"Speed", 2}, {"Range", 1}}, Json{{"Damage", 5}, {"Speed", 4}, {"Range", 1}}});
    record["BlockData"] = Json::binary(usertest::ShipDoc(
        {{1, HULL}, {2, HULL}, {3, HULL}, {4, HULL}, {5, HULL}, {6, HULL}, {7, HULL}, {8, HULL}, {9, BLASTER}, {10, BLASTER}}));
    o->ReceiveUserData(record);
    // The record is taken in over several frames; m_bReceiveEnd tells when the ship and weapons
    // are ready to read.
    h.step(4);
    EXPECT_TRUE(o->m_bReceiveEnd);
    return *o;
  }

  Ref<SceneObject> env = SceneObject::create("Environment", root.get());
  int wins = 0;
  int lastID = 100;
  std::vector<std::string> toasts;
};

TEST_F(Duels, ARealPlayersShipKeepsItsWeaponStatsAndHullAgainstGradeTwoOrMore) {
  for (int grade : {2, 3}) {
    profile->m_nGrade = grade;
    ZRFightUser& o = Opponent(0);
    EXPECT_EQ(o.UserType(), ZREnum::USERTYPE::FIGHTUSER);
    ASSERT_EQ(o.m_kWeapon.size(), 2u);
    EXPECT_EQ(o.m_kWeapon[0]->m_nDamage, 6) << grade;  // the slot's own damage level 3
    EXPECT_EQ(o.m_kWeapon[1]->m_szMissile, "M5") << grade;
    EXPECT_FLOAT_EQ(o.m_kWeapon[1]->m_fSpeed, 4.0f) << grade;
    EXPECT_EQ(o.GetBlock(1, 0, 0), HULL) << grade;
    EXPECT_EQ(o.GetMaxHP(), 500) << grade;  // the record's "MaxHP"
    // Full health whatever the announced share.
    EXPECT_FLOAT_EQ(o.GetHpRate(), 1.0f) << grade;
  }
}

// The bonus is added to each slot's own level. With grade 3 and ranking 7 it is 80, so damage
// level 3 becomes "M83" and speed level 4 becomes 84. Damage does not come from the sheet: the
// opponent's total is halved between its two weapons.
TEST_F(Duels, TheLevelBonusFollowsGradeAndRanking) {
  struct Case {
    int grade;
    int ranking;  // the player's; 0 counts as 100
    int bonus;
  };
  for (const Case& c : {Case{3, 7, 80}, Case{3, 0, 10}, Case{1, 4, 90}, Case{6, 15, 60}, Case{9, 2, 180}}) {
    profile->m_nGrade = c.grade;
    profile->m_nRanking = c.ranking;
    profile->m_nRankPoint = 100;
    Player(100000, 1000);
    ZRFightUser& o = Opponent(1);
    EXPECT_EQ(o.m_nRanking, c.ranking == 0 ? 100 : c.ranking);
    ASSERT_EQ(o.m_kWeapon.size(), 2u);
    EXPECT_EQ(o.m_kWeapon[0]->m_szMissile, "M" + std::to_string(c.bonus + 3)) << c.grade << " " << c.ranking;
    EXPECT_FLOAT_EQ(o.m_kWeapon[1]->m_fSpeed, static_cast<float>(c.bonus + 4)) << c.grade << " " << c.ranking;
    EXPECT_EQ(o.m_kWeapon[0]->m_nSlot, 1);
    EXPECT_EQ(o.m_kWeapon[1]->m_nSlot, 2);
    EXPECT_EQ(o.m_kWeapon[0]->m_nDamage, o.GetDamage() / 2);
  }
}

// The weak opponent is for fewer than 20 rank points: 19 still gets it and 20 gets the ordinary
// ranges, far above it. The values are drawn at random, so several seeds are tried against the
// limits.
TEST_F(Duels, GradeZeroWithFewRankPointsMeetsAWeakOpponent) {
  profile->m_nGrade = 0;
  profile->m_nRankPoint = 19;
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    ZRLib::RandomInit(seed);
    ZRFightUser& o = Opponent(1);
    EXPECT_GE(o.GetDamage(), 3) << seed;
    EXPECT_LE(o.GetDamage(), 9) << seed;
    EXPECT_GE(o.GetMaxHP(), 10) << seed;
    EXPECT_LE(o.GetMaxHP(), 29) << seed;
  }
  profile->m_nRankPoint = 20;
  ZRFightUser& o = Opponent(1);
  EXPECT_GE(o.GetDamage(), 200);
  EXPECT_LE(o.GetDamage(), 449);
  EXPECT_GE(o.GetMaxHP(), 400);
  EXPECT_LE(o.GetMaxHP(), 599);
}

// GetHPByHero returns its results through its two arguments. In the sums a is the player's damage,
// p the player's HP and the first factor the number of duels won.
TEST_F(Duels, GetHPByHeroWorkedByHand) {
  profile->m_nGrade = 1;
  wins = 4;
  ZRFightUser& o = Opponent(1);
  // a = 30, p = 1 so r = 0: hp = int(4 x 0.25 x 30) + 2 x 30 + 0 = 90.
  Player(1, 30);
  o.KPower()->m_nHp = 500;
  // 4 x 100 = 400 is under 500, so the damage becomes 500 / 5 = 100.
  o.KPower()->m_nDamage = 100;  // 4 x 100 < 500: a fifth of its HP
  int hp = 0;
  int damage = 0;
  o.GetHPByHero(hp, damage);
  EXPECT_EQ(hp, 90);
  EXPECT_EQ(damage, 100);
  // 4 x 200 = 800 is not under 500, so the damage is 30 plus 10 to 29, that is 40 to 59.
  o.KPower()->m_nDamage = 200;  // else a + [a / 3, a)
  o.GetHPByHero(hp, damage);
  EXPECT_GE(damage, 40);
  EXPECT_LT(damage, 60);
  // Grade 0 halves the player's HP: p = 201 gives 100 and r from 33 to 99.
  profile->m_nGrade = 0;
  // With no wins the first term falls away, leaving 2 x 30 = 60 plus r, so 93 to 159.
  wins = 0;
  Player(201, 30);
  o.GetHPByHero(hp, damage);
  EXPECT_GE(hp, 60 + 33);
  EXPECT_LT(hp, 60 + 100);
}

// SetPos keeps x and z but puts the opponent at height 60 whatever is asked, and moves the pilot
// along once there is one.
TEST_F(Duels, TheOpponentFliesAtSixtyWithItsPilotWhichDiesWithIt) {
  profile->m_nGrade = 3;
  Player(1000, 10);
  ZRFightUser& o = Opponent(0);
  o.SetPos({30, 5, 40});
  EXPECT_EQ(o.GetPosition(), (Vec3{30, 60, 40}));
  EXPECT_EQ(o.m_vStartPos, (Vec3{30, 60, 40}));
  o.BeginAI();
  ZRPVPAI* pilot = o.m_vPVPAI.get();
  ASSERT_NE(pilot, nullptr);
  // The pilot hangs under the environment, not under the opponent, so the scene tree does not
  // remove it with the opponent.
  EXPECT_EQ(pilot->object().parent(), env.get());
  EXPECT_TRUE(pilot->object().activeInHierarchy());
  EXPECT_EQ(pilot->m_gActor.get(), &o);
  EXPECT_EQ(pilot->m_gTarget.get(), hero);
  EXPECT_EQ(o.object().tag(), "AI");
  o.SetPos({-10, 0, 12});
  EXPECT_EQ(pilot->transform().position(), (Vec3{-10, 60, 12}));
  h.step(30);
  ASSERT_NE(o.m_vPVPAI.get(), nullptr);

  // The pilot's own end check is stopped: only the opponent's end takes it.
  pilot->stopAllRoutines();
  // Taken while the pilot still exists; the Ref turns null when its object is destroyed, which a
  // plain pointer would not show.
  Ref<SceneObject> pilotObject(&pilot->object());
  users->Clear();
  h.step(1);
  EXPECT_EQ(pilotObject.get(), nullptr);
}

// The player's first hit only sets the duel going. Hits before it starts return false and cost no
// health; after half a second the toast appears, the player becomes the enemy and hits count.
TEST_F(Duels, ACollectorsFirstHitByThePlayerStartsTheDuelHalfASecondLater) {
  engine::SceneObject* o = SceneObject::create("Collector", root.get()).get();
  ZRCollectUser& unit = o->addComponent<ZRCollectUser>();
  unit.KPower(&o->addComponent<ZRPower>());
  unit.KPower()->m_nHp = 100;
  unit.KPower()->SetHP(100);
  unit.Create(70);
  EXPECT_EQ(unit.UserType(), ZREnum::USERTYPE::COLLECTUSER);
  unit.ReceiveEnd();
  ZRAIEntity* ai = o->getComponent<ZRAIEntity>();
  ASSERT_NE(ai, nullptr);
  EXPECT_FLOAT_EQ(ai->m_fSightRange, 128.0f);
  EXPECT_FLOAT_EQ(ai->m_Speed, 12.0f);
  EXPECT_FALSE(ai->m_bFirstAttack);

  EXPECT_FALSE(unit.Hit(hero, {}, {}, {}, 1, 0, 0, 0, 30, "Hero"));
  EXPECT_TRUE(unit.m_beginWar);
  // A second hit during the wait is ignored too, and does not start the wait over.
  EXPECT_FALSE(unit.Hit(hero, {}, {}, {}, 1, 0, 0, 0, 30, "Hero"));
  EXPECT_EQ(unit.GetHP(), 100.0f);
  // 0.4 s falls short of the half second and the next 0.2 s passes it.
  h.stepSeconds(0.4f);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(ai->GetEnemy(), nullptr);
  h.stepSeconds(0.2f);
  EXPECT_EQ(toasts, std::vector<std::string>{"전투가 시작 되었습니다!"});
  EXPECT_EQ(ai->GetEnemy(), hero);
  EXPECT_TRUE(unit.Hit(hero, {}, {}, {}, 1, 0, 0, 0, 30, "Hero"));
  EXPECT_EQ(unit.GetHP(), 70.0f);
  // Another's hit is the ordinary one from the start.
  EXPECT_TRUE(unit.Hit(nullptr, {}, {}, {}, 1, 0, 0, 0, 20, ""));
  EXPECT_EQ(unit.GetHP(), 50.0f);
}

// ChangeItem looks for an item of the group "weapon_speed" with the weapon's level and returns the
// given ID when there is none, or when the item is no weapon.
TEST_F(Duels, TheCollectorSwapsWeaponsForTheFastKindOfTheirLevel) {
  // Makes room for index 90 before any entry is written.
  data->m_kGItemdata.resize(100);
  data->m_kGItemdata[BLASTER].level = 3;
  // The copy takes over level 3, so the two weapons match until the blaster's level is raised to 4
  // below.
  data->m_kGItemdata[90] = data->m_kGItemdata[BLASTER];
  data->m_kGItemdata[90].nID = 90;
  data->m_kGItemdata[90].szGroup = "weapon_speed";
  ZRCollectUser& unit = Make<ZRCollectUser>("Collector");
  EXPECT_EQ(unit.ChangeItem(BLASTER), 90);
  EXPECT_EQ(unit.ChangeItem(HULL), HULL);
  data->m_kGItemdata[BLASTER].level = 4;  // no fast kind of that level: kept
  EXPECT_EQ(unit.ChangeItem(BLASTER), BLASTER);
}

}  // namespace
