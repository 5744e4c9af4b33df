// The names the code resolves at run time, in one table: each must resolve against the shipped
// content, so a renamed or missing template breaks this test, not a run. A change that adds a
// name the code looks up adds its row here.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "shell/register_types.hpp"
#include "tests/shell/SceneContent.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/MoveCoinUI.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/effects/ZREffect.hpp"
#include "world/register_types.hpp"

namespace {

using engine::SceneObject;

// Each kind stands for one getter of ZRResourceManager, chosen in Resolve; a new kind needs a case
// there as well.
enum class Lookup { Prefab, Production, Particle, Effect };

// What the caller relies on in the instance; empty when it only needs the object.
using Needs = std::function<bool(SceneObject&)>;

// Both strings are literals in the table, so the raw pointers stay valid for the whole run; szWho
// serves only the failure trace.
struct Named {
  Lookup kind;
  const char* szName;
  const char* szWho;  // who asks for it
  Needs needs;
};

// Makes a check that passes when a T is found in the instance. Only presence is tested, not how
// the component is set up.
template <class T>
Needs Has() {
  return [](SceneObject& o) { return o.getComponentInChildren<T>(true) != nullptr; };
}

// The MoveGem row, for instance, leads to GetPrefab("MoveGem") and then to a search of the result
// for a MoveCoinUI. Rows with nullptr carry an empty function, and for them a non-null object is
// enough.
const std::vector<Named>& Table() {
  static const std::vector<Named> table = {
      {Lookup::Prefab, "HPbar", "ZRAirObject::BeginHPBar", nullptr},
      {Lookup::Prefab, "InfoUI", "ZRAirObject::GetUI", nullptr},
      {Lookup::Prefab, "DroneUI", "ZRDrone::GetUI", nullptr},
      {Lookup::Prefab, "UserUI", "ZRUser::GetUI", nullptr},
      {Lookup::Prefab, "StageUI", "ZRUserBuild::GetUI", nullptr},
      {Lookup::Prefab, "MoveTicket", "ZRResourceManager::MoveCoin", Has<MoveCoinUI>()},
      {Lookup::Prefab, "MoveGold", "ZRResourceManager::MoveCoin", Has<MoveCoinUI>()},
      {Lookup::Prefab, "MoveGem", "ZRResourceManager::MoveCoin", Has<MoveCoinUI>()},
      {Lookup::Prefab, "MoveStar", "ZRResourceManager::MoveObjectStar", Has<MoveCoinUI>()},
      {Lookup::Prefab, "SelectBlock", "the capture box's item showcase (ZRLib::UpdateUV)",
       Has<engine::render::Renderer>()},
      {Lookup::Prefab, "OilEffect", "MakeMapTool's resource batch", nullptr},
      {Lookup::Prefab, "DamageText", "ZRDemageManager::m_gDamageInfo", Has<engine::ui::Text>()},
      {Lookup::Prefab, "HPText", "ZRDemageManager::m_gHPTextInfo", Has<engine::ui::Text>()},
      {Lookup::Prefab, "NumText", "ZRDemageManager::m_gNumTextInfo", Has<engine::ui::Text>()},
      {Lookup::Production, "GamePlay", "GamePlay::PlayIntro", Has<ZRProductionRoot>()},
      {Lookup::Production, "ParmingPlay", "GamePlay::PlayIntro", Has<ZRProductionRoot>()},
      {Lookup::Production, "MultiPlay", "GamePlay::PlayIntro", Has<ZRProductionRoot>()},
      {Lookup::Production, "NextMap", "GamePlay::PlayIntro", Has<ZRProductionRoot>()},
      {Lookup::Production, "GameBegner", "FailStageDlg::BeginerFunc", Has<ZRProductionRoot>()},
      {Lookup::Production, "HeroDie", "ZRHero::SetDie", Has<ZRProductionRoot>()},
      {Lookup::Production, "HeroRound", "ZRHero::CameraAround", Has<ZRProductionRoot>()},
      {Lookup::Production, "TargetView", "ZRMobManager's first wave", Has<ZRProductionRoot>()},
      {Lookup::Production, "MakingStage", "ZRStageBuild", Has<ZRProductionRoot>()},
      {Lookup::Production, "TutoEnemyView", "the tutorial's first fight", Has<ZRProductionRoot>()},
      {Lookup::Particle, "smogBlast", "ZRAction's ramming", nullptr},
      {Lookup::Effect, "BlockEffect", "ZREffectManager", Has<ZREffect>()},
      {Lookup::Effect, "Explosion2", "ZRObject's death", Has<ZREffect>()},
      {Lookup::Effect, "Ef_ExplosionParticle_01", "ZRAirObject's and ZRUser's deaths", Has<ZREffect>()},
      {Lookup::Effect, "ShipSmoke", "ZRDieAction", Has<ZREffect>()},
  };
  return table;
}

struct NamedContent : ::testing::Test {
  // The types are registered while the members are initialised, before the constructor body copies
  // content or a template is asked for.
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  // Borrowed from the component on holder's object, so it may be used only while that object
  // lives.
  ZRResourceManager* resources = nullptr;
  engine::Ref<SceneObject> holder;
  NamedContent() {
    shelltest::CopySceneContent(h);
    holder = SceneObject::create("ZRResourceManager");
    resources = &holder->addComponent<ZRResourceManager>();
    // No scene is loaded here to supply this object, so the fixture sets it before a production is
    // requested.
    resources->m_gProductiondir = SceneObject::create("Productiondir");
  }
  engine::Ref<SceneObject> Resolve(Lookup kind, const std::string& szName) {
    switch (kind) {
      case Lookup::Prefab:
        return resources->GetPrefab(szName);
      case Lookup::Production:
        return resources->GetProduction(szName);
      case Lookup::Particle:
        return resources->GetParticle(szName);
      case Lookup::Effect:
        return resources->GetEffect(szName);
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn of an unhandled kind, and the empty reference would fail the caller's assertion.
    return {};
  }
};

TEST_F(NamedContent, EveryNameTheCodeResolvesShipsWithWhatItsCallerUses) {
  for (const Named& n : Table()) {
    // Names the row in a failure, for example "HPbar for ZRAirObject::BeginHPBar".
    SCOPED_TRACE(std::string(n.szName) + " for " + n.szWho);
    engine::Ref<SceneObject> o = Resolve(n.kind, n.szName);
    // Fatal because the check below dereferences o. The test ends at the first name that does not
    // resolve, while a missing component still lets the later rows run.
    ASSERT_TRUE(o);
    // An empty std::function throws when called, so rows without a requirement must be skipped.
    if (n.needs) {
      EXPECT_TRUE(n.needs(*o));
    }
  }
}

// The names come from the enum itself, so a new emoticon is covered without a table row and needs
// a particle named as ToName gives it.
TEST_F(NamedContent, EveryEmoticonHasTheParticleOfItsName) {
  // Without this an empty member list would run the loop zero times and pass.
  ASSERT_FALSE(ZREnum::Members<ZREnum::Emoticon>().empty());
  for (const auto& m : ZREnum::Members<ZREnum::Emoticon>()) {
    SCOPED_TRACE(std::string(m.name));
    EXPECT_TRUE(resources->GetParticle(ZREnum::ToName(m.value)));
  }
}

}  // namespace
