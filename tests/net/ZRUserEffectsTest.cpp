// What a remote ship shows: its emoticons, its death, the arrival banner and its panel's marks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "tests/net/UserFixture.hpp"
#include "world/effects/ZREffectManager.hpp"

namespace {

using engine::Json;
using engine::Vec3;

// Drives a remote ship through the calls that players see the result of and checks what comes out.
// Emoticons and explosions are looked up by template name in the pools of their managers, so those
// tests write the template first and then read the pooled object. The banner and panel tests
// instead replace the hooks in ZRUser::g_kServices with recorders and compare the recorded calls.
// Made places its ship at (10, 20, 30), the point the expected positions are derived from.
struct Effects : usertest::Users {
  ZRUser& Made(int nID) { return *users->MakeUser(nID, {10, 20, 30}, 0.0f, 100, 100); }
};

TEST_F(Effects, AnEmoticonIsThePooledParticleOfItsNameSixUnitsAboveForTwoSeconds) {
  EXPECT_TRUE(h.content.writeTemplate("Particle/EmojiSmile", Json{{"format", "engine-template/1"}, {"root", {{"name", "EmojiSmile"}}}}));
  ZRUser& u = Made(50);
  u.SetEmoticon(ZREnum::Emoticon::EmojiSmile);
  ASSERT_TRUE(pools->m_Pool.contains("EmojiSmile"));
  ASSERT_EQ(pools->m_Pool.at("EmojiSmile")->m_List.size(), 1u);
  // The pool still holds the object after the emoticon ends, so this pointer can be read again
  // after the two seconds: the particle is switched off, not destroyed.
  engine::SceneObject* shown = pools->m_Pool.at("EmojiSmile")->m_List.front().get();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeSelf());
  // The ship stands at height 20, and 20 + 6 gives 26; x and z are the ship's own.
  EXPECT_EQ(shown->transform().position(), (Vec3{10, 26, 30}));
  h.stepSeconds(2.1f);
  EXPECT_FALSE(shown->activeSelf());
  // A value no emoticon has shows nothing.
  u.SetEmoticon(static_cast<ZREnum::Emoticon>(99));
  EXPECT_EQ(pools->m_Pool.size(), 1u);
}

TEST_F(Effects, DeathUnregistersAndDestroysTheShipWithAnExplosionAtItsHitPoint) {
  EXPECT_TRUE(h.content.writeTemplate(
      "Effect/Ef_ExplosionParticle_01",
      Json{{"format", "engine-template/1"}, {"root", {{"name", "Ef_ExplosionParticle_01"}, {"components", Json::array({Json{{"type", "ZREffect"}}})}}}}));
  ZREffectManager& effects = engine::SceneObject::create("Effects", root.get())->addComponent<ZREffectManager>();
  ZRUser& u = Made(51);
  // A Ref reads null once its object is destroyed. After SetDie the reference u must not be used,
  // so the check goes through this handle.
  engine::Ref<engine::SceneObject> ship(&u.object());
  u.SetDie();
  EXPECT_EQ(users->GetUser(51), nullptr);
  EXPECT_EQ(ship.get(), nullptr);
  ASSERT_TRUE(effects.m_Pool.contains("Ef_ExplosionParticle_01"));
  const auto& made = effects.m_Pool.at("Ef_ExplosionParticle_01").m_List;
  ASSERT_EQ(made.size(), 1u);
  ASSERT_NE(made.front().get(), nullptr);
  EXPECT_TRUE(made.front()->activeSelf());
  EXPECT_EQ(made.front()->transform().position(), (Vec3{10, 20, 30}));
}

TEST_F(Effects, TheArrivalBannerShowsOnlyForPlayers) {
  std::vector<std::string> banners;
  ZRUser::g_kServices.ShowUserAppear = [&](const std::string& s) { banners.push_back(s); };
  ZRUser& u = Made(52);
  u.ReceiveUserData(Record(52));
  ASSERT_EQ(banners, std::vector<std::string>{"Pilot님이 접속하였습니다"});
  EXPECT_EQ(u.NTeam, 52);
  // ReceiveEnd is called directly for the three kinds that are no players. The single banner from
  // the record above must remain the only one.
  for (ZREnum::USERTYPE t : {ZREnum::USERTYPE::FAKEUSER, ZREnum::USERTYPE::FIGHTUSER, ZREnum::USERTYPE::BATTLEAI}) {
    u.UserType(t);
    u.ReceiveEnd();
  }
  EXPECT_EQ(banners.size(), 1u);
}

TEST_F(Effects, TheDuelStartAndTheInvulnerabilityBarGoToThePanel) {
  std::vector<std::string> calls;
  ZRUser::g_kServices.SetWarmode = [&](ZRObject& o) { calls.push_back("war " + std::to_string(o.m_nID)); };
  ZRUser::g_kServices.SetMusukBar = [&](ZRObject& o, int s) { calls.push_back("musuk " + std::to_string(o.m_nID) + " " + std::to_string(s)); };
  ZRUser& u = Made(53);
  u.PVPStart();
  u.SetMusukBar(1);
  u.SetMusukBar(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"war 53", "musuk 53 1", "musuk 53 0"}));
  EXPECT_EQ(u.GetUI(), "UserUI");
}

}  // namespace
