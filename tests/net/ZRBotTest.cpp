// Bots: the registry's makers, their strength from the announcement, their height above the
// face, and the tutorial's hit and death steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "tests/net/UserFixture.hpp"

namespace {

using engine::Json;
using engine::Vec3;
using shiptest::BLASTER;
using shiptest::HULL;

struct Bots : usertest::Users {
  Bots() {
    engine::SceneObject* prototype = engine::SceneObject::create("FakeUser", root.get()).get();
    prototype->addComponent<ZRFakeUser>();
    prototype->addComponent<ZRPower>();
    prototype->setActive(false);
    users->m_gFakeUserTemplate = engine::Template::fromObject(*prototype);
    map.m_kSelectMap = &face;
    face.CreateMap(1, 128);
    ZRFakeUser::g_kServices = {};
  }
  ~Bots() override { ZRFakeUser::g_kServices = {}; }

  // A bot announced with maxHP, built from a record whose ship has the given cells.
  ZRFakeUser& Built(int nID, int maxHP, std::initializer_list<std::pair<int, int>> cells) {
    ZRFakeUser* bot = users->MakeFakeUser(nID, {10, 30, 10}, 0.0f, maxHP, maxHP);
    EXPECT_NE(bot, nullptr);
    Json record = Record(nID);
    record["BlockData"] = Json::binary(usertest::ShipDoc(cells));
    bot->ReceiveUserData(record);
    h.step(4);
    EXPECT_TRUE(bot->IsReceiveEndTask());
    return *bot;
  }

  ZRMapManager& map = engine::SceneObject::create("Map", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = engine::SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();
};

TEST_F(Bots, TheMakersChooseByTheBotFlagAndRefuseIdZeroOrTheOwnId) {
  users->RegUser(30, 1, {5, 0, 5}, 100, 100);
  users->RegUser(31, 0, {5, 0, 5}, 100, 100);
  auto* bot = dynamic_cast<ZRFakeUser*>(users->GetUser(30));
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(users->GetUser(31), nullptr);
  EXPECT_EQ(dynamic_cast<ZRFakeUser*>(users->GetUser(31)), nullptr);
  EXPECT_EQ(bot->UserType(), ZREnum::USERTYPE::FAKEUSER);
  EXPECT_EQ(bot->object().parent(), &users->object());
  EXPECT_EQ(bot->object().tag(), "AI");
  ZRAIEntity* ai = bot->object().getComponent<ZRAIEntity>();
  ASSERT_NE(ai, nullptr);
  EXPECT_FLOAT_EQ(ai->m_fCooltime, 1.0f);
  EXPECT_FLOAT_EQ(ai->m_fThinktime, 0.5f);
  EXPECT_FLOAT_EQ(ai->m_fSightRange, 64.0f);
  EXPECT_FLOAT_EQ(ai->m_Range, 64.0f);
  EXPECT_FLOAT_EQ(ai->m_Speed, 32.0f);
  EXPECT_TRUE(ai->m_bFirstAttack);
  EXPECT_EQ(ai->m_szEnmeyTag, "Hero");
  EXPECT_EQ(ai->m_AITYPE, ZREnum::AITYPE::ACTIVE);
  EXPECT_GE(bot->m_fHeight, 32.0f);
  EXPECT_LE(bot->m_fHeight, 49.0f);
  bot->SetTeam();
  EXPECT_EQ(bot->NTeam, 1);

  // A bot under a registered id replaces the old ship.
  engine::Ref<engine::SceneObject> old(&bot->object());
  ZRFakeUser* again = users->MakeFakeUser(30, {}, 0.0f, 100, 100);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(users->GetUser(30), again);
  const std::size_t registered = users->m_kList.size();
  EXPECT_EQ(users->MakeFakeUser(0, {}, 0.0f, 100, 100), nullptr);
  EXPECT_EQ(users->MakeFakeUser(kOwnID, {}, 0.0f, 100, 100), nullptr);
  EXPECT_EQ(users->MakePVPUser(0), nullptr);
  EXPECT_EQ(users->m_kList.size(), registered);
  EXPECT_EQ(users->GetUser(kOwnID), hero);
}

TEST_F(Bots, TheAnnouncedStrengthHalvesTheDamageForGradeZero) {
  struct Case {
    int grade;
    int damage;
  };
  int id = 40;
  for (const Case& c : {Case{0, 50}, Case{1, 100}}) {
    profile->m_nGrade = c.grade;
    ZRFakeUser& bot = Built(++id, 200, {{5, HULL}, {6, BLASTER}, {7, BLASTER}});
    EXPECT_TRUE(bot.m_bFakeFlag);
    EXPECT_EQ(bot.m_nHP, 200) << c.grade;
    EXPECT_EQ(bot.GetMaxHP(), 200) << c.grade;
    EXPECT_EQ(bot.KPower()->m_nDamage, c.damage) << c.grade;
    ASSERT_EQ(bot.m_kWeapon.size(), 2u);
    for (const auto& part : bot.m_kWeapon) EXPECT_EQ(part->m_nDamage, c.damage / 2) << c.grade;
  }
}

TEST_F(Bots, ABotWithoutWeaponPartsKeepsItsDamageStat) {
  profile->m_nGrade = 0;
  ZRFakeUser& bot = Built(50, 200, {{5, HULL}, {6, HULL}});
  EXPECT_TRUE(bot.m_kWeapon.empty());
  EXPECT_EQ(bot.KPower()->m_nDamage, 50);
  EXPECT_EQ(bot.GetMaxHP(), 200);
}

TEST_F(Bots, EveryPlacementRampsToTwentyAboveTheFlightHeightOverTenSeconds) {
  ZRFakeUser* bot = users->MakeFakeUser(60, {}, 0.0f, 100, 100);
  ASSERT_NE(bot, nullptr);
  const float G = face.CalHeightByAI({40, 0, 40});
  struct Case {
    float at;  // app time
    float y;   // the height asked for
  };
  for (const Case& c : {Case{0.0f, 100.0f}, Case{5.0f, 100.0f}, Case{5.0f, 0.0f}, Case{10.0f, 100.0f},
                        Case{25.0f, 7.0f}}) {
    h.stepUntil([&] { return engine::Time::now() >= c.at; }, 60 * 30);
    const float t = std::min(engine::Time::now() / 10.0f, 1.0f);
    bot->SetPos({40, c.y, 40});
    EXPECT_NEAR(bot->GetPosition().y, c.y + (G + 20.0f - c.y) * t, 1e-3f) << c.at;
    EXPECT_FLOAT_EQ(bot->GetPosition().x, 40.0f);
    if (c.at >= 10.0f) {
      EXPECT_NEAR(bot->GetPosition().y, G + 20.0f, 1e-3f) << c.at;
    }
  }
  // A ship with no hit points is still placed.
  bot->KPower()->SetHP(0);
  bot->SetPos({41, 0, 41});
  EXPECT_FLOAT_EQ(bot->GetPosition().x, 41.0f);
}

TEST_F(Bots, InTheTutorialAHitFirstStartsBattleModeAndADeathFirstOpensTheRewardPopup) {
  for (bool tuto : {true, false}) {
    profile->m_bTuto = tuto;
    ZRFakeUser& bot = Built(70, 200, {{5, HULL}});
    std::vector<std::string> steps;
    ZRUser::g_kServices.SetWarmode = [&](ZRObject& o) {
      steps.push_back(o.GetHP() == 200.0f ? "war at full HP" : "war after the hit");
    };
    ZRFakeUser::g_kServices.ShowMultiWin = [&](const std::function<void()>&) {
      steps.push_back(users->GetUser(70) == &bot ? "reward while registered" : "reward after closing");
    };
    EXPECT_TRUE(bot.Hit(hero, {}, {}, {}, 1, 0, 0, 0, 30, "Hero"));
    EXPECT_EQ(bot.GetHP(), 170.0f) << tuto;
    bot.SetDie();
    EXPECT_EQ(users->GetUser(70), nullptr);
    const std::vector<std::string> expected =
        tuto ? std::vector<std::string>{"war at full HP", "reward while registered"} : std::vector<std::string>{};
    EXPECT_EQ(steps, expected) << tuto;
    h.step(1);
  }
}

}  // namespace
