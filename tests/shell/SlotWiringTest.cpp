// Every service slot of the composed game: the libraries registered and the "Game" scene woken
// as app/zrgame builds it. A slot whose owner is built must be installed; the slots whose owner
// is not built yet are listed below, by owner, and must be empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace {

// The slots still empty, by owner: the owner is not built yet, or (bPart) it stands but the
// operation behind the slot comes with a later part of it. Installing a slot removes it here.
struct Pending {
  const char* szOwner;
  bool bPart;
  std::set<std::string> kSlots;
};
const Pending kPending[] = {
    {"CoinShopDlg", false, {"Coinfinfo::ShowCoinShop"}},
    {"DebugTest", false, {"ZRMissile::IsHitOn"}},
    {"DieMessageDlg", false, {"ZRHero::ShowDieMessage"}},
    {"RankingDlg", false, {"ZRHeroManager::InitChoboData"}},
    {"ZRProductionRoot", false, {"ZRMobManager::PlayProduction", "ZRResourceManager::BeginProduction"}},
    // The stage run: its clock, the bomb selection and the tap target.
    {"GamePlay", true,
     {"BombSlot::NSelectBomb", "ZRFaceMap::IsGamePlay", "ZRMissile::IsGamePlay", "ZRRotateCtrl::ShootClickTarget"}},
    // The title page's opening.
    {"GameTitle", true, {"OptionDlg::OpenGameTitle"}},
    // The hub's UI parent and its language refresh.
    {"Game_App", true, {"ZRGlobal::GetUIRoot", "ZRLocalization::RefreshTexts"}},
    // The tutorial's help bubble.
    {"ShowHelp", true, {"ShowTip::IsHelpActive"}},
    // The space map's views and entry.
    {"Space_Map", true, {"ZRSocketManager::ShowSpaceMap"}},
    // The mining bag's slots, totals and hand-over.
    {"TempInvenDlg", true,
     {"ZRBombManager::GetNewBlock", "ZRBombManager::IsShow", "ZRBombManager::UpdateData", "ZRFaceMap::AddItemByBlock",
      "ZRHero::ClearInven", "ZRSocketManager::ExportTempInven", "ZRSocketManager::TakeInven"}},
    // The galaxy model's solar systems.
    {"ZRGalaxy", true, {"ZRHeroManager::SelectSola"}},
};

const Pending* PendingOf(const std::string& szOwner) {
  for (const Pending& p : kPending) {
    if (szOwner == p.szOwner) return &p;
  }
  return nullptr;
}

TEST(SlotWiring, EverySlotWhoseOwnerIsBuiltIsInstalledInTheComposedGame) {
  engine::test::HarnessOptions options;
  options.registrations = {foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                           opponents::registerTypes,  net::registerTypes,        ui::registerTypes,
                           dialogs::registerTypes,    shell::registerTypes};
  engine::test::Harness h{std::move(options)};
  namespace fs = std::filesystem;
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(ZR_CONTENT_TEMPLATES, h.contentRoot(), copy);
  fs::create_directories(h.contentRoot() / "UI");
  fs::copy(ZR_CONTENT_UI, h.contentRoot() / "UI", copy);
  ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
  h.rt.scenes().registerScene("Game", ZRGameScene::Build);
  ASSERT_TRUE(h.rt.scenes().loadImmediately("Game"));
  h.step(2);

  std::map<std::string, const ZRSlotBase*> slots;
  for (const ZRSlotBase* s : ZRSlotBase::All()) slots.emplace(s->Name(), s);
  ASSERT_GT(slots.size(), 100u);
  std::map<std::string, std::set<std::string>> empty;
  for (const auto& [name, s] : slots) {
    if (!s->IsInstalled()) empty[s->Owner()].insert(name);
  }
  for (const auto& [owner, names] : empty) {
    const Pending* pending = PendingOf(owner);
    for (const std::string& name : names) {
      EXPECT_TRUE(pending != nullptr && pending->kSlots.count(name) != 0)
          << name << " is empty; its owner " << owner << " must install it";
    }
  }
  for (const Pending& p : kPending) {
    const std::string owner = p.szOwner;
    if (p.bPart) {
      EXPECT_NE(h.rt.registry().find(owner), nullptr) << owner << " is not built at all: its line says so";
    } else {
      EXPECT_EQ(h.rt.registry().find(owner), nullptr) << owner << " is built: install its slots and drop its line";
    }
    for (const std::string& name : p.kSlots) {
      const auto it = slots.find(name);
      ASSERT_NE(it, slots.end()) << name << " names no slot";
      EXPECT_EQ(it->second->Owner(), owner) << name;
      EXPECT_FALSE(it->second->IsInstalled()) << name << " is installed: drop it from the pending list";
    }
  }
}

}  // namespace
