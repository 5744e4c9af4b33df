/*
 * Checks how lost HP turn into destroyed cells, death, messages to the server and a health bar.
 * Hull builds a ship at full HP; SetHPRate then decides which cells stand in m_kDelFile, while
 * OnHit applies the damage on the spot or passes it to SendUserDamage, depending on
 * ZRGlobal::g_bSingleGame. That flag and the notice hook are shared with other tests, so the
 * fixture's destructor restores them. Lambdas put in place of the services record the calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/world/ShipFixture.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/stage/UnitHPBar.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/effects/ZREffectManager.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
using shiptest::HULL2;

struct Damage : shiptest::Ship {
  ~Damage() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
  }

  // A ship of hull cells of hp 10 at (x, y, z), at full HP.
  ZRAirObject& Hull(const std::vector<std::array<int, 3>>& cells) {
    ZRAirObject& s = NewShip();
    s.m_nID = 10000002;
    for (const auto& c : cells) s.SetBlock(c[0], c[1], c[2], HULL2, 0, 0);
    // Has to follow the SetBlock calls, because the maximum HP is summed from the cells in the
    // map: ten cells of 10 give 100. The rate is then written directly, without going through
    // SetHPRate.
    s.CalPower();
    s.KPower()->fhpRate = 1.0f;
    return s;
  }

  static std::map<int, int> Keys(const ZRAirObject& s, const std::vector<std::array<int, 3>>& cells) {
    std::map<int, int> out;
    // Same shape as m_kDelFile, cell key to item, so the two maps compare directly. It fits only
    // ships made wholly of HULL2, as Hull makes them.
    for (const auto& c : cells) out[s.GetKey(c[0], c[1], c[2])] = HULL2;
    return out;
  }
};

// Ten cells around the damage centre (16, 4, 16): distances 0, 1, 1.41, 1.73, 2, then 5 far.
// Truncated to whole numbers 1, 1.41 and 1.73 would all compare equal.
const std::vector<std::array<int, 3>> kTen{{17, 5, 17}, {16, 4, 16}, {17, 5, 16}, {17, 4, 16}, {18, 4, 16},
                                           {0, 0, 0},   {31, 0, 0},  {0, 0, 31},  {31, 9, 31}, {5, 20, 5}};

TEST_F(Damage, LostHPDestroyTheCellsNearestTheDamageCentreUntilTheyCoverTheLoss) {
  ZRAirObject& s = Hull(kTen);
  ASSERT_EQ(s.GetMaxHP(), 100);
  s.SetHPRate(0.75f);  // 25 lost: three cells of 10
  // Two cells cover only 20 of the 25, so the third nearest, at distance 1.41, goes as well, and
  // the one at 1.73 stays.
  EXPECT_EQ(s.m_kDelFile, Keys(s, {{16, 4, 16}, {17, 4, 16}, {17, 5, 16}}));
  EXPECT_TRUE(s.m_bUpdated());
  EXPECT_EQ(s.ConvertBlock(17, 5, 16), 0);  // drawn as empty, still in the map
  EXPECT_EQ(s.GetBlock(17, 5, 16), HULL2);
  // This comparison yields 0 for distances 1.73 and 1, yet the set above tells such cells apart,
  // so the choice of cells cannot rest on it alone.
  EXPECT_EQ(s.CampareSort(s.GetKey(17, 5, 17), s.GetKey(17, 4, 16)), 0);

  s.SetHPRate(0.9f);  // healing gives cells back
  // Now 10 are lost, which the centre cell covers alone.
  EXPECT_EQ(s.m_kDelFile, Keys(s, {{16, 4, 16}}));
  s.SetHPRate(1.0f);
  EXPECT_TRUE(s.m_kDelFile.empty());
  s.SetHPRate(0.0f);
  EXPECT_EQ(s.m_kDelFile.size(), 10u);
}

TEST_F(Damage, AnOverkillInSinglePlayLeavesZeroHPAndKillsWithEffectsInTheSameCall) {
  ASSERT_TRUE(h.content.writeTemplate(
      "Effect/Ef_ExplosionParticle_01",
      Json{{"format", "engine-template/1"}, {"root", {{"name", "Boom"}, {"components", Json::array({{{"type", "ZREffect"}}})}}}}));
  ZREffectManager& effects = SceneObject::create("ZREffectManager", root.get())->addComponent<ZREffectManager>();
  SceneObject& bombObject = *SceneObject::create("ZRBombManager", root.get());
  // Kept from starting by itself, so that BPlay() below reports a start made by the death.
  SceneObject::create("PS", &bombObject)->addComponent<engine::render::ParticleEmitter>().main.playOnAwake = false;
  ZRBombManager& bombs = bombObject.addComponent<ZRBombManager>();
  auto box = SceneObject::create("Box");
  // The box is a template taken from a throwaway object, and it is set before Create runs.
  bombs.m_gBombBox = engine::Template::fromObject(*box);
  engine::destroy(box.get());
  bombs.Create();

  std::vector<ZRObject*> enemies;
  ZRObject::g_kServices.SetEnemy = [&](ZRObject&, ZRObject* e) { enemies.push_back(e); };
  ZRAirObject& s = Hull(kTen);
  ZRAirObject& killer = NewShip("Killer");
  s.m_gKiller = &killer;
  // The reference turns empty when the ship is destroyed, which shows that the death does not wait
  // for a later frame.
  engine::Ref<ZRAirObject> ref(&s);
  s.OnHit(1000);
  EXPECT_EQ(s.GetHP(), 0.0f);
  EXPECT_TRUE(s.IsDie());
  EXPECT_FALSE(ref);  // destroyed in the same call
  EXPECT_EQ(enemies, std::vector<ZRObject*>{&killer});
  EXPECT_EQ(effects.m_Pool.at("Ef_ExplosionParticle_01").m_List.size(), 1u);
  EXPECT_TRUE(bombs.BPlay());
  EXPECT_EQ(bombs.m_nCount, 10);

  s.OnHit(10);  // dead: nothing more
  EXPECT_EQ(enemies.size(), 1u);
}

TEST_F(Damage, AHitInNetworkPlayGoesToTheServerAndOnlyAnInvincibleReplyShows) {
  struct Sent {
    int hitter, target, damage;
  };
  std::vector<Sent> sent;
  std::vector<std::function<void(const Json&)>> replies;
  ZRObject::g_kServices.SendUserDamage = [&](int hitter, int target, int damage, std::function<void(const Json&)> fuc) {
    sent.push_back({hitter, target, damage});
    // The reply callback is kept instead of called, so the test itself plays the server and
    // chooses the answers.
    replies.push_back(std::move(fuc));
  };
  std::vector<std::string> toasts;
  ZRGlobal::g_kServices.ShowNotice = [&](const std::string& s) { toasts.push_back(s); };
  ZRGlobal::g_bSingleGame = false;

  ZRAirObject& s = Hull(kTen);
  ZRAirObject& killer = NewShip("Killer");
  killer.m_nID = 42;
  s.OnHit(30);  // no killer known
  s.m_gKiller = &killer;
  s.OnHit(40);
  // Although 30 and 40 were sent, the local HP stay at 100: in network play OnHit does not
  // subtract anything itself.
  EXPECT_EQ(s.GetHP(), 100.0f);
  EXPECT_FALSE(s.IsDie());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].hitter, 0);
  EXPECT_EQ(sent[1].hitter, 42);
  EXPECT_EQ(sent[1].target, 10000002);
  EXPECT_EQ(sent[1].damage, 40);

  // Only the last reply, with Musuk as the number 1, may show the toast. A missing field, a 0 and
  // the string "1" must all pass silently, hence one toast for four replies.
  for (const Json& reply : {Json{{"Result", "ok"}}, Json{{"Musuk", 0}}, Json{{"Musuk", "1"}}, Json{{"Musuk", 1}}}) {
    replies[0](reply);
  }
  EXPECT_EQ(toasts, std::vector<std::string>{"상대는 현재 무적입니다!"});
  EXPECT_EQ(s.GetHP(), 100.0f);
}

TEST_F(Damage, ANewHitKeepsTheHPBarUpForAnotherThirtySeconds) {
  ASSERT_TRUE(h.content.writeTemplate(
      "Templates/HPbar",
      Json{{"format", "engine-template/1"}, {"root", {{"name", "Bar"}, {"components", Json::array({{{"type", "UnitHPBar"}}})}}}}));
  ZRAirObject& s = Hull(kTen);
  s.BeginHPBar();
  h.step();
  UnitHPBar* bar = s.object().getComponentInChildren<UnitHPBar>(true);
  ASSERT_NE(bar, nullptr);
  engine::Ref<SceneObject> kept(&bar->object());
  h.stepSeconds(29.0f);
  // Called at about 29 s, this moves the end from 30 s to 59 s: the bar still stands at 58 s and
  // is gone at 59.1 s. The running bar is extended and no second one is made.
  s.BeginHPBar();
  h.stepSeconds(29.0f);
  EXPECT_TRUE(kept);
  EXPECT_EQ(s.object().getComponentsInChildren<UnitHPBar>(true).size(), 1u);
  h.stepSeconds(1.1f);
  EXPECT_FALSE(kept);
}

}  // namespace
