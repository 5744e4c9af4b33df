// Projectiles: speeds by age, the contacts along each frame's step, the hit rules by tag, homing
// and its end on pooled objects, misses and their hint toast, a shooter lost in flight. Terrain
// blasts land on a real face map: the cells they remove show where, and the bag that only the
// player's own blast feeds shows whose.
#include "world/weapons/ZRMissile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/world/WorldFixture.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/ship/ZRItemObject.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using MTYPE = ZRMissile::MTYPE;

struct HitRecord {
  ZRBuildObject* target;
  ZRObject* killer;
  Vec3 pos;
  Vec3 exPos;
  int blocks;
  int damage;
  std::string tag;
};

using Cell = std::tuple<int, int, int>;
constexpr int STONE = 4;
constexpr int PARMING = 1;  // a play mode that keeps the blocks a blast takes

// A ship that records the hits it takes instead of losing HP, on the player's side or not.
template <class Base>
class Target : public Base {
 public:
  std::vector<HitRecord>* hits = nullptr;
  bool heroTeam = false;

  bool Hit(ZRObject* kKiller, const Vec3& vPos, const Vec3& /*vNormal*/, const Vec3& vExPos, int fBlockCount,
           float /*fPower*/, float /*fRadius*/, float /*fUpPower*/, int nDamage, const std::string& szTag) override {
    if (hits != nullptr) hits->push_back({this, kKiller, vPos, vExPos, fBlockCount, nDamage, szTag});
    return true;
  }
  bool IsHeroTeam() override { return heroTeam || Base::IsHeroTeam(); }
};
using Unit = Target<ZRAirObject>;
using HeroShip = Target<ZRHero>;

class Missiles : public worldtest::World {
 protected:
  Missiles() {
    ZRMissile::g_kServices = {};
    // The stage map with its face in play, 128 wide and empty until a test lays ground.
    maps = &Make<ZRMapManager>("Map");
    face = &Make<ZRFaceMap>("Face");
    // The face's chunk meshes and their colliders are built far off the flight lines, so shots
    // meet only each test's own boxes; a blast takes the face's cells by their coordinates.
    face->transform().setPosition({0, 0, 10000});
    face->CreateMap(1, 128);
    maps->m_kSelectMap = face;
    auto& faceServices = ZRFaceMap::g_kServices;
    faceServices.GetWType = [] { return PARMING; };
    faceServices.AddItemByBlock = [this](int b) { bag.push_back(b); };
    ZRMissile::m_misscount = 0;
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bSingleGame = true;
    profile = &Make<ZRHeroManager>("Profile");
    hero = &Make<HeroShip>("Hero");
    hero->hits = &hits;
    hero->CreatePower();
    hero->NTeam = 5;
    Solid(hero->object(), "Hero", 12, Vec3(0, 10, -30));
    profile->m_gHero = hero;
  }
  ~Missiles() override {
    ZRMissile::g_kServices = {};
    ZRFaceMap::g_kServices.GetWType = {};
    ZRFaceMap::g_kServices.AddItemByBlock = {};
    ZRMissile::m_misscount = 0;
    ZRGlobal::g_kServices.ShowNotice = {};
    ZRGlobal::g_GameStop = false;
  }

  // Tag, layer, position and a 2-unit box collider (size s) on the object.
  static void Solid(SceneObject& o, const std::string& tag, int layer, const Vec3& pos, const Vec3& size = Vec3(2, 2, 2)) {
    o.setTag(tag);
    o.setLayer(layer);
    o.transform().setPosition(pos);
    o.addComponent<engine::physics::BoxShape>().setSize(size);
  }

  Unit& NewUnit(const std::string& tag, int team, const Vec3& pos, int layer = 10) {
    Unit& u = Make<Unit>(tag + "Unit");
    u.hits = &hits;
    u.NTeam = team;
    Solid(u.object(), tag, layer, pos);
    return u;
  }

  // A projectile launched from the muzzle at `from` toward `aim`.
  ZRMissile& Fire(const std::string& tag, ZRObject* shooter, const Vec3& from, const Vec3& aim, float speed = 60.0f) {
    SceneObject* muzzle = SceneObject::create("Muzzle").get();
    muzzle->transform().setPosition(from);
    ZRMissile& m = Make<ZRMissile>("Missile");
    m.Begin(true, shooter, *muzzle, aim, tag, speed, 3, 7);
    return m;
  }

  // Solid ground cells x0..x1, y0..y1, z0..z1 in place of the last ground, and an empty bag.
  void Ground(int x0, int x1, int y0, int y1, int z0, int z1) {
    Fill(0);
    ground = {x0, x1, y0, y1, z0, z1};
    Fill(STONE);
    bag.clear();
  }
  void Fill(int b) {
    for (int x = ground[0]; x <= ground[1]; ++x)
      for (int y = ground[2]; y <= ground[3]; ++y)
        for (int z = ground[4]; z <= ground[5]; ++z) face->SetBlock(x, y, z, b);
  }
  // The ground cells a blast has removed.
  std::vector<Cell> Removed() const {
    std::vector<Cell> removed;
    for (int x = ground[0]; x <= ground[1]; ++x)
      for (int y = ground[2]; y <= ground[3]; ++y)
        for (int z = ground[4]; z <= ground[5]; ++z)
          if (face->GetBlock(x, y, z) == 0) removed.emplace_back(x, y, z);
    return removed;
  }
  // A 3-block blast centred on p: the cell of p and two of its neighbours, nothing else; the
  // player's own (myhit) puts the three blocks in the bag, any other gives nothing.
  void ExpectBlast(const Vec3& p, bool myhit) {
    const Cell at{static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y)), static_cast<int>(std::trunc(p.z))};
    const std::vector<Cell> removed = Removed();
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_NE(std::find(removed.begin(), removed.end(), at), removed.end()) << "no blast at " << p;
    for (const auto& [x, y, z] : removed) {
      const int d = std::abs(x - std::get<0>(at)) + std::abs(y - std::get<1>(at)) + std::abs(z - std::get<2>(at));
      EXPECT_LE(d, 1) << "cell " << x << "," << y << "," << z << " taken by a blast at " << p;
    }
    EXPECT_EQ(bag, myhit ? std::vector<int>(3, STONE) : std::vector<int>{});
  }
  void ExpectNoBlast() {
    EXPECT_TRUE(Removed().empty());
    EXPECT_TRUE(bag.empty());
  }

  ZRHeroManager* profile = nullptr;
  HeroShip* hero = nullptr;
  ZRMapManager* maps = nullptr;
  ZRFaceMap* face = nullptr;
  std::array<int, 6> ground{0, -1, 0, -1, 0, -1};
  std::vector<HitRecord> hits;
  std::vector<int> bag;  // blocks the player's own blasts took
};

TEST_F(Missiles, ANormalShotGoesFromHalfToDoubleItsBaseSpeedOverTwoSeconds) {
  ZRMissile& m = Fire("Hero", hero, Vec3(0, 50, 0), Vec3(0, 50, 1000), 30.0f);
  EXPECT_EQ(m.m_vDir, Vec3(0, 0, 1));
  EXPECT_EQ(m.object().tag(), "Hero");
  // Units per second over the frame that starts at each age.
  struct Case {
    int frames;  // frames flown before the measured one
    float speed;
  };
  int flown = 0;
  for (const Case c : {Case{0, 15.0f}, Case{60, 37.5f}, Case{120, 60.0f}, Case{180, 60.0f}}) {
    h.step(c.frames - flown);
    const float z = m.transform().position().z;
    h.step();
    flown = c.frames + 1;
    EXPECT_NEAR((m.transform().position().z - z) * 60.0f, c.speed, 1e-2f) << "after " << c.frames << " frames";
  }

  // Paused play neither moves it nor launches another.
  ZRGlobal::g_GameStop = true;
  const Vec3 at = m.transform().position();
  h.step(5);
  EXPECT_EQ(m.transform().position(), at);
  SceneObject* muzzle = SceneObject::create("Muzzle2").get();
  m.Begin(true, hero, *muzzle, Vec3(5, 5, 5), "AI", 10, 1, 1);
  EXPECT_EQ(m.object().tag(), "Hero");
  EXPECT_EQ(m.m_vTarget, Vec3(0, 50, 1000));
}

TEST_F(Missiles, ContactsFollowTheTagsOfBothParties) {
  enum class Shooter { HERO, AI, USER, TEAM };
  enum class Effect { HIT, MAP, HIDE, STOP, FLY };
  struct Case {
    const char* own;
    Shooter shooter;
    const char* other;  // the tag of what lies in the way ("map": terrain)
    int otherTeam;      // the other's team (1 is the computer's)
    bool heroTeam;      // the other is on the player's side
    Effect effect;
    bool myhit;
    bool atAim;  // a terrain blast at the aim point (else at the ray point)
  };
  const Case cases[] = {
      {"Hero", Shooter::HERO, "AI", 1, false, Effect::HIT, false, false},
      {"Hero", Shooter::HERO, "User", 9, false, Effect::HIT, false, false},
      {"Hero", Shooter::HERO, "Build", 1, false, Effect::HIT, false, false},
      {"Hero", Shooter::HERO, "AI", 1, true, Effect::FLY, false, false},  // the player's own structure
      {"Hero", Shooter::HERO, "map", 0, false, Effect::MAP, true, true},
      {"Hero", Shooter::HERO, "Hero", 5, false, Effect::FLY, false, false},
      {"Hero", Shooter::HERO, "Ateam", 2, false, Effect::FLY, false, false},
      {"User", Shooter::USER, "AI", 1, false, Effect::HIDE, false, false},
      {"User", Shooter::USER, "Hero", 5, false, Effect::HIDE, false, false},
      {"User", Shooter::USER, "map", 0, false, Effect::MAP, false, true},
      {"AI", Shooter::AI, "Hero", 5, false, Effect::HIT, false, false},
      {"AI", Shooter::AI, "User", 9, false, Effect::HIT, false, false},
      {"AI", Shooter::AI, "Build", 7, false, Effect::HIT, false, false},
      {"AI", Shooter::AI, "Hero", 1, false, Effect::STOP, false, false},  // no enemy of the shooter
      {"AI", Shooter::AI, "AI", 1, false, Effect::FLY, false, false},
      {"AI", Shooter::AI, "map", 0, false, Effect::MAP, false, false},
      {"Build", Shooter::AI, "Hero", 5, false, Effect::HIT, false, false},
      {"Ateam", Shooter::TEAM, "Bteam", 4, false, Effect::HIT, false, false},
      {"Ateam", Shooter::TEAM, "map", 0, false, Effect::MAP, false, false},
      {"Ateam", Shooter::HERO, "map", 0, false, Effect::MAP, true, false},
      {"Bteam", Shooter::TEAM, "Bteam", 3, false, Effect::FLY, false, false},
      {"Bteam", Shooter::TEAM, "AI", 1, false, Effect::FLY, false, false},
      {"BuildBomb", Shooter::HERO, "map", 0, false, Effect::FLY, false, false},
  };
  Unit& ai = NewUnit("AI", 1, Vec3(100, 10, 0));
  Unit& user = NewUnit("User", 77, Vec3(110, 10, 0));
  Unit& team = NewUnit("Ateam", 3, Vec3(120, 10, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " shot by " + std::to_string(static_cast<int>(c.shooter)) + " at " + c.other);
    hits.clear();
    // Face cells around both the aim point and the entry point of the terrain case.
    Ground(6, 10, 4, 14, 14, 24);
    const std::string other = c.other;
    ZRObject* shooter = c.shooter == Shooter::HERO ? static_cast<ZRObject*>(hero)
                        : c.shooter == Shooter::AI ? static_cast<ZRObject*>(&ai)
                        : c.shooter == Shooter::USER ? static_cast<ZRObject*>(&user)
                                                     : static_cast<ZRObject*>(&team);
    // Terrain: from (8.5, 20.5, 0.5), a 4-unit block whose near face the line to its centre
    // (8.5, 10.5, 20.5) enters at (8.5, 11.5, 18.5), two cells off the centre's. Objects: from
    // (0, 10, 0), a 2-unit box whose near face it enters at (0, 10, 19).
    Unit* target = nullptr;
    SceneObject* obstacle = nullptr;
    Vec3 muzzle(0, 10, 0);
    Vec3 aim;
    if (other == "map") {
      obstacle = SceneObject::create("Terrain").get();
      Solid(*obstacle, "map", 11, Vec3(8.5f, 10.5f, 20.5f), Vec3(4, 4, 4));
      muzzle = Vec3(8.5f, 20.5f, 0.5f);
      aim = Vec3(8.5f, 10.5f, 20.5f);
    } else {
      target = &NewUnit(other, c.otherTeam, Vec3(0, 10, 20), other == "Hero" ? 12 : 10);
      target->heroTeam = c.heroTeam;
      obstacle = &target->object();
      aim = Vec3(0, 10, 20);
    }
    ZRMissile& m = Fire(c.own, shooter, muzzle, aim);
    h.stepSeconds(1.5f);

    switch (c.effect) {
      case Effect::HIT: {
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].target, target);
        EXPECT_EQ(hits[0].killer, shooter);
        EXPECT_EQ(hits[0].pos, Vec3(0, 10, 19));
        EXPECT_EQ(hits[0].exPos, Vec3(0, 10, 19));
        EXPECT_EQ(hits[0].blocks, 3);
        EXPECT_EQ(hits[0].damage, 7);
        EXPECT_EQ(hits[0].tag, c.own);
        ExpectNoBlast();
        EXPECT_TRUE(m.m_bDetected);
        EXPECT_FALSE(m.object().activeSelf());
        break;
      }
      case Effect::MAP: {
        ExpectBlast(c.atAim ? aim : Vec3(8.5f, 11.5f, 18.5f), c.myhit);
        EXPECT_TRUE(hits.empty());
        EXPECT_TRUE(m.m_bDetected);
        EXPECT_FALSE(m.object().activeSelf());
        break;
      }
      case Effect::HIDE:
      case Effect::STOP:
        EXPECT_TRUE(hits.empty());
        ExpectNoBlast();
        EXPECT_FALSE(m.object().activeSelf());
        EXPECT_EQ(m.m_bDetected, c.effect == Effect::HIDE);
        break;
      case Effect::FLY:
        EXPECT_TRUE(hits.empty());
        ExpectNoBlast();
        EXPECT_TRUE(m.object().activeSelf());
        EXPECT_FALSE(m.m_bDetected);
        EXPECT_GT(m.transform().position().z, 25.0f);  // on past the obstacle
        break;
    }
    engine::destroy(obstacle);
    engine::destroy(&m.object());
    h.step();
  }
}

TEST_F(Missiles, AFastShotMeetsAThinWallOrASingleCellBetweenTwoFrames) {
  struct Case {
    const char* what;
    float speed;  // base speed: half of it at launch
    float depth;  // of the wall along the flight
    float at;     // the wall's centre on the flight line
  };
  // 60 units a second moves 1 unit a frame; 600 moves 10. Face cells lie all along the flight.
  const Vec3 aim(8.5f, 10.5f, 60.5f);
  for (const Case c : {Case{"a tenth-unit wall at 60/s", 120, 0.1f, 10.95f}, Case{"a cell at 600/s", 1200, 1.0f, 26.0f}}) {
    SCOPED_TRACE(c.what);
    Ground(6, 10, 8, 12, 2, 64);
    SceneObject* wall = SceneObject::create("Wall").get();
    Solid(*wall, "map", 11, Vec3(8.5f, 10.5f, c.at), Vec3(4, 4, c.depth));
    ZRMissile& m = Fire("Hero", hero, Vec3(8.5f, 10.5f, 0.5f), aim, c.speed);
    h.step(40);
    ExpectBlast(aim, true);  // the player's blast goes to the aim point
    EXPECT_FALSE(m.object().activeSelf());
    engine::destroy(wall);
  }
}

TEST_F(Missiles, AShooterDestroyedInFlightCausesNothing) {
  Unit& ai = NewUnit("AI", 1, Vec3(50, 10, 0));
  hero->transform().setPosition({0, 10, 20});
  ZRMissile& m = Fire("AI", &ai, Vec3(0, 10, 0), Vec3(0, 10, 20));
  EXPECT_TRUE(m.IsDetect(&hero->object()));
  EXPECT_FALSE(m.IsDetect(&ai.object()));
  h.step(5);
  engine::destroy(&ai.object());
  h.stepSeconds(1.5f);
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(m.object().activeSelf());

  // The switch of the developer panel off: nothing is hit at all.
  ZRMissile::g_kServices.IsHitOn = [] { return false; };
  Unit& enemy = NewUnit("AI", 1, Vec3(0, 10, 20));
  hero->transform().setPosition({0, 10, -30});
  ZRMissile& shot = Fire("Hero", hero, Vec3(0, 10, 0), Vec3(0, 10, 20));
  h.stepSeconds(1.5f);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(shot.object().activeSelf());
  EXPECT_GT(shot.transform().position().z, enemy.GetPosZ());
}

TEST_F(Missiles, HomingIsAllowedByTheTutorialOrTheShipsSwitchAndEndsAfterThreeSeconds) {
  SceneObject* target = SceneObject::create("Target").get();
  target->transform().setPosition({40, 10, 10});
  struct Case {
    bool tuto, yudotan;
    bool homes;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(std::to_string(c.tuto) + std::to_string(c.yudotan));
    profile->m_bTuto = c.tuto;
    hero->m_bYudotan = c.yudotan;
    ZRMissile& m = Fire("Hero", hero, Vec3(0, 10, 0), Vec3(0, 10, 100), 4.0f);
    m.SetYudotan(nullptr);
    EXPECT_EQ(m.m_mType, MTYPE::NORMAL);
    m.SetYudotan(target);
    EXPECT_EQ(m.m_mType, c.homes ? MTYPE::YUDO : MTYPE::NORMAL);
    h.step(179);
    if (c.homes) {
      EXPECT_EQ(m.m_mType, MTYPE::YUDO);
      EXPECT_GT(m.m_vDir.x, 0.9f);  // turned toward the target
    } else {
      EXPECT_EQ(m.m_vDir, Vec3(0, 0, 1));
    }
    h.step();
    EXPECT_EQ(m.m_mType, MTYPE::NORMAL);
    EXPECT_FALSE(m.m_gTargetObject);
    engine::destroy(&m.object());
  }
}

TEST_F(Missiles, APooledShotRelaunchesWithItsTemplatesMotionAndNoStaleHomingEnd) {
  hero->m_bYudotan = true;
  SceneObject* target = SceneObject::create("Target").get();
  target->transform().setPosition({40, 10, 10});
  SceneObject* muzzle = SceneObject::create("Muzzle").get();
  ZRMissile& m = Make<ZRMissile>("Pooled");
  m.m_mType = MTYPE::FOLLOW;
  auto launch = [&](SceneObject* homing) {
    m.Begin(true, hero, *muzzle, Vec3(0, 0, 50), "Hero", 7.0f, 1, 1);
    m.SetYudotan(homing);
  };
  launch(target);
  EXPECT_EQ(m.m_mType, MTYPE::YUDO);
  h.stepSeconds(1.0f);
  launch(nullptr);  // the pool hands the same object out again
  EXPECT_EQ(m.m_mType, MTYPE::FOLLOW);
  EXPECT_FALSE(m.m_gTargetObject);
  h.stepSeconds(2.5f);  // past the first flight's end of homing
  EXPECT_EQ(m.m_mType, MTYPE::FOLLOW);
  launch(target);
  h.step(179);
  EXPECT_EQ(m.m_mType, MTYPE::YUDO);
  h.step();
  EXPECT_EQ(m.m_mType, MTYPE::NORMAL);
  launch(nullptr);
  EXPECT_EQ(m.m_mType, MTYPE::FOLLOW);

  // FOLLOW eases toward the aim point: 1 - e^(-speed/7 x t) of the way, here 1 - e^-1 in 1 s.
  h.stepSeconds(1.0f);
  EXPECT_NEAR(m.transform().position().z, 50.0f * (1.0f - std::exp(-1.0f)), 0.05f);

  // A beam template stays at its muzzle.
  SceneObject* beamObject = SceneObject::create("Beam").get();
  beamObject->setActive(false);
  ZRMissile& beam = beamObject->addComponent<ZRMissile>();
  beam.m_szlaser = "Laser_1";
  beamObject->setActive(true);
  EXPECT_EQ(beam.m_mType, MTYPE::LINE);
  muzzle->transform().setPosition({3, 4, 5});
  beam.Begin(true, hero, *muzzle, Vec3(0, 0, 50), "Hero", 7.0f, 1, 1);
  h.step(30);
  EXPECT_EQ(beam.transform().position(), Vec3(3, 4, 5));
}

TEST_F(Missiles, TheThirdMissOfTheBeginnerPeriodStillShowsTheHintAndTheFourthDoesNot) {
  std::vector<std::string> toasts;
  std::vector<std::pair<float, float>> places;  // (toast height, seconds shown)
  ZRMissile::g_kServices.ShowNotice = [&](float fHeight, const std::string& text, float fTime) {
    toasts.push_back(text);
    places.emplace_back(fHeight, fTime);
  };
  ZRGlobal::g_kServices.GetMyStageCount = [] { return 3; };
  ZRMissile::g_kServices.IsGamePlay = [] { return true; };
  const Vec3 from(0, 80, 0);
  const Vec3 away(0, 80, 1000);
  for (int miss = 1; miss <= 4; ++miss) {
    SCOPED_TRACE(miss);
    ZRMissile& m = Fire("Hero", hero, from, away);
    h.stepSeconds(ZRGlobal::g_fShootTime - 0.1f);
    EXPECT_EQ(ZRMissile::m_misscount, miss - 1);
    h.stepSeconds(0.2f);
    EXPECT_EQ(ZRMissile::m_misscount, miss);
    EXPECT_EQ(toasts.size(), static_cast<std::size_t>(std::min(miss, 3)));
    engine::destroy(&m.object());
  }
  ASSERT_EQ(toasts.size(), 3u);
  for (std::size_t i = 0; i < toasts.size(); ++i) {
    EXPECT_EQ(toasts[i], "가까이 가서 공격하세요!");
    EXPECT_EQ(places[i], (std::pair<float, float>{193.0f, 3.0f}));
  }

  // A shot that hits shows no miss; a computer unit's shot is not watched.
  ZRMissile::m_misscount = 0;
  toasts.clear();
  NewUnit("AI", 1, Vec3(0, 80, 20));
  Fire("Hero", hero, from, Vec3(0, 80, 20));
  Unit& ai = NewUnit("AI", 1, Vec3(300, 80, 0));
  Fire("AI", &ai, Vec3(300, 80, 0), Vec3(300, 80, 1000));
  h.stepSeconds(ZRGlobal::g_fShootTime + 0.5f);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(ZRMissile::m_misscount, 0);
  EXPECT_TRUE(toasts.empty());

  // After the beginner period misses are not counted.
  ZRGlobal::g_kServices.GetMyStageCount = [] { return 7; };
  Fire("Hero", hero, from, away);
  h.stepSeconds(ZRGlobal::g_fShootTime + 0.1f);
  EXPECT_EQ(ZRMissile::m_misscount, 0);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(Missiles, AWeaponPartLaunchesAPooledShotThatHomesOnItsTarget) {
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
  ZRPoolManager& pools = SceneObject::create("Pools", root.get())->addComponent<ZRPoolManager>();
  ASSERT_TRUE(h.content.writeTemplate("Particle/pf_smoke", engine::Json{{"format", "engine-template/1"}, {"root", {{"name", "pf_smoke"}}}}));
  ASSERT_TRUE(h.content.writeTemplate(
      "Missile/Shell", engine::Json{{"format", "engine-template/1"},
                                    {"root", {{"name", "Shell"}, {"components", engine::Json::array({{{"type", "ZRMissile"}}})}}}}));
  Unit& enemy = NewUnit("AI", 1, Vec3(30, 10, 20));
  hero->m_bYudotan = true;
  SceneObject* gun = SceneObject::create("Gun", &hero->object()).get();
  gun->setTag("Hero");
  SceneObject::create("dummy", gun)->transform().setPosition({0, 10, 0});
  ZRItemObject& part = gun->addComponent<ZRItemObject>();
  part.m_szMissile = "Shell";
  part.m_fSpeed = 40.0f;
  part.m_nDamage = 4;
  part.m_nBlockCount = 2;
  // Aimed straight ahead, the shot turns onto the enemy off to the side.
  part.Shoot(hero, true, Vec3(0, 10, 20), &enemy.object());
  ASSERT_TRUE(h.stepUntil([this] { return !hits.empty(); }, 170));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].target, &enemy);
  EXPECT_EQ(hits[0].killer, hero);
  EXPECT_EQ(hits[0].damage, 4);
  EXPECT_EQ(hits[0].blocks, 2);
  EXPECT_EQ(hits[0].tag, "Hero");
  // The target's own hit particle plays where the aim ray meets it.
  ASSERT_EQ(pools.m_Pool.count("pf_smoke"), 1u);
  const SceneObject* smoke = pools.m_Pool["pf_smoke"]->m_List.front().get();
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->activeSelf());
  EXPECT_EQ(smoke->transform().position(), hits[0].pos);
}

}  // namespace
