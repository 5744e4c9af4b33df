// The upgrade page and its rows: gold steps with their caps and the jewel gate, the jewel steps,
// the row texts and fill bars, locks and unlocks as they reach the server, the commit, the gold
// mission, a configured slot count above ten, the tabs and the beginner's return to battle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/upgrade/SelectEnchantDlg.hpp"
#include "dialogs/upgrade/UpgradeSlot.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/GamePlay.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/galaxy/ZRStar.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::ui::Text;

// The test's sheets: damage 10 L, speed L / 2, range L + 100, gold 10 L + 10 (damage), 20 L
// (speed), 30 L (range); booster speed L / 8 (shown as 10 L), gold 5 L + 5; capacity
// 24 + L blocks for 7 L + 7 gold.
int DamageGold(int L) { return 10 * L + 10; }
// The three gold formulas feed both the sheets and the expected prices. With level 8 they give 90
// for damage, 45 for a booster and 63 for capacity, so a price read from the wrong sheet does not
// match.
int BusterGold(int L) { return 5 * L + 5; }
int SlotGold(int L) { return 7 * L + 7; }

std::string WeaponSheet() {
  std::string s = "key\t데미지\t속도\t범위\t골드1\t골드2\t골드3\ticon\n";
  // The rows go past the damage cap of 500, because the cap test also shows level 501 and needs
  // its values from the sheet.
  for (int L = 0; L <= 520; ++L) {
    // Columns follow the header: level, the three stats, their three prices and the icon. L % 3
    // repeats three icon names, so level 4 gets weapon_1.
    s += engine::text::format("{0}\t{1}\t{2}\t{3}\t{4}\t{5}\t{6}\tweapon_{7}\n",
                              {L, 10 * L, L * 0.5f, L + 100, DamageGold(L), 20 * L, 30 * L, L % 3});
  }
  return s;
}

std::string BusterSheet() {
  std::string s = "key\tspeed\t골드\n";
  for (int L = 0; L <= 120; ++L) s += engine::text::format("{0}\t{1}\t{2}\n", {L, L / 8.0f, BusterGold(L)});
  return s;
}

std::string SlotSheet() {
  std::string s = "key\t개수\t골드\n";
  // Level 0 already carries 24 blocks. Level 6 gives 30 blocks and costs 49 gold, numbers the tab
  // test reads back from the row.
  for (int L = 0; L <= 1010; ++L) s += engine::text::format("{0}\t{1}\t{2}\n", {L, 24 + L, SlotGold(L)});
  return s;
}

// The texts of one upgrade line of a row.
struct LineTexts {
  // lv holds the level, val the stat at that level and val2 the stat one level higher. At damage
  // level 42 they read "Lv. 42", "420" and "430".
  Text* lv;
  Text* val;
  Text* val2;
  Text* price;  // under its own box
};

// Builds an upgrade page with its list, one row template and the managers it works with. The page
// edits its own copies of levels and gold, so the tests change those copies and then look at the
// profile, the wallet and the sent requests to see what was committed.
struct Upgrade : dialogtest::Dialogs {
  ZRTableManager* tables = &Make<ZRTableManager>("ZRTableManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRQuestManager* quests = &Make<ZRQuestManager>("ZRQuestManager");
  ZRBuildObject* ship = &SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  DayMissionDlg* missions = &Window<DayMissionDlg>("DayMissionDlg");
  UpgradeDlg* page = &Window<UpgradeDlg>("UpgradeDlg");
  ScrollListUI* list = nullptr;
  Text* tip = nullptr;
  // Read before the constructor body runs, so these hold the values from before the test. The
  // tests that change the two globals rely on the destructor to restore them.
  const int savedWeapons = ZRGlobal::MAXWEAPONCOUNT;
  const int savedPrice = ZRGlobal::WEAPONOPENPRICE;

  Upgrade() {
    Connect(*link);
    ship->m_nID = 7;
    profile->m_gHero = ship;
    Sheet("무기업그레이드 - 시트1", WeaponSheet());
    Sheet("무기업그레이드 - 부스터", BusterSheet());
    Sheet("무기업그레이드 - 비행슬롯", SlotSheet());
    // Quests 5, 6, 15 to 18 running.
    int n = 0;
    // The quest IDs have gaps, while the entries must be packed from 0. n gives the position and
    // afterwards the number of filled entries, so quest 15 ends up at index 2.
    for (int id : {5, 6, 15, 16, 17, 18}) {
      auto q = std::make_shared<ZRStruct::QUESTDATA>();
      q->m_nID = id;
      q->m_nMaxCount = 100;
      quests->m_kQuestData[static_cast<std::size_t>(n++)] = q;
    }
    quests->m_nCount = n;
    missions->m_nNowMission = {ZREnum::ToInt(ZREnum::DAYMTYPE::GOLD), -1};
    // The limit is far above the gold these tests spend, so the mission's count can be compared
    // with the exact price.
    missions->m_kMission[0].m_nMaxCount = 1000000;
    // Eight weapon slots start at level 1 but three are owned, so rows 0 to 2 are open and 3 to 7
    // locked. Of the two booster slots the second is locked.
    profile->m_kWeaponSlot.assign(8, ZRStruct::WEAPONSLOT{1, 1, 1});
    profile->m_nWeaponCount = 3;
    profile->m_kBusterSlot.assign(2, 1);
    profile->m_nBusterCount = 1;
    Wallet(5000, 100);

    SceneObject* content = SceneObject::create("Content", &page->object(), true).get();
    page->m_visible = {Ref<SceneObject>(content)};
    tip = &SceneObject::create("Tip", content, true)->addComponent<Text>();
    page->m_kTip = Ref<Text>(tip);
    Ref<SceneObject> lo = SceneObject::create("List", content, true);
    list = &lo->addComponent<ScrollListUI>();
    list->m_bStartClick = false;
    SceneObject* grid = SceneObject::create("Grid", lo.get(), true).get();
    grid->addComponent<engine::ui::GridLayout>();
    list->m_kSlotTemplate = Ref<SlotItemUI>(&MakeRow(*grid));
    page->m_gScrollList = Ref<ScrollListUI>(list);
    KeepToasts();
    h.step();
  }
  ~Upgrade() override {
    ZRGlobal::MAXWEAPONCOUNT = savedWeapons;
    ZRGlobal::WEAPONOPENPRICE = savedPrice;
  }

  void Sheet(const char* name, const std::string& text) {
    // The sheet is loaded straight into the manager's table under its upper-cased name, so no file
    // is read and the numbers are those of the formulas above.
    tables->m_mkTable[engine::text::toUpperAscii(name)].Load(text);
  }
  void Wallet(int gold, int gems) { Coins(0, gold, gems); }
  static Text* AddText(SceneObject& parent, const std::string& name) {
    return &SceneObject::create(name, &parent, true)->addComponent<Text>();
  }
  // The row template: a lock with its price, four content groups, a title, six fills, the
  // weapon picture and the texts of every line, each price under its own box.
  static UpgradeSlot& MakeRow(SceneObject& grid) {
    Ref<SceneObject> o = SceneObject::create("Row", &grid, true);
    UpgradeSlot& row = o->addComponent<UpgradeSlot>();
    row.m_gLock = SceneObject::create("Lock", o.get(), true);
    row.m_kLockPrice = Ref<Text>(AddText(*row.m_gLock, "LockCost"));
    // The order is that of the tabs: weapons, boosters, capacity, inventory. The tab test expects
    // exactly the group at the tab's own index to be visible.
    for (const char* g : {"WeaponInfo", "BusterInfo", "BlockInfo", "InvenInfo"}) {
      row.m_gInfo.push_back(SceneObject::create(g, o.get(), true));
    }
    row.m_ktitle = Ref<Text>(AddText(*o, "Title"));
    for (int i = 0; i < 6; ++i) {
      auto& fill = SceneObject::create("Fill" + std::to_string(i), o.get(), true)->addComponent<engine::ui::Image>();
      fill.type = engine::ui::ImageType::Filled;
      // No level produces -1, so a fill the row forgot to set cannot pass for the 0 that belongs
      // to level 0.
      fill.fillAmount = -1.0f;
      row.m_kSlider.push_back(Ref<engine::ui::Image>(&fill));
    }
    row.m_kWeapon = Ref<engine::ui::TextureImage>(
        &SceneObject::create("Weapon", o.get(), true)->addComponent<engine::ui::TextureImage>());
    // Wires one upgrade line through references to the row's own fields. The price gets a parent
    // box of its own, because a row hides the price by switching that box off.
    auto line = [&](const std::string& kind, engine::Ref<Text>& lv, engine::Ref<Text>& val, engine::Ref<Text>& val2,
                    engine::Ref<Text>& price) {
      lv = Ref<Text>(AddText(*o, kind + "Lv"));
      val = Ref<Text>(AddText(*o, kind + "Val"));
      val2 = Ref<Text>(AddText(*o, kind + "Val2"));
      price = Ref<Text>(AddText(*SceneObject::create(kind + "CostBox", o.get(), true), kind + "Cost"));
    };
    line("Damage", row.m_WeaponDamageLv, row.m_WeaponDamageVal, row.m_WeaponDamageVal2, row.m_WeaponDamagePrice);
    line("Speed", row.m_WeaponSpeedLv, row.m_WeaponSpeedVal, row.m_WeaponSpeedVal2, row.m_WeaponSpeedPrice);
    line("Range", row.m_WeaponRangeLv, row.m_WeaponRangeVal, row.m_WeaponRangeVal2, row.m_WeaponRangePrice);
    line("Buster", row.m_BusterLv, row.m_BusterValue, row.m_BusterValue2, row.m_BusterPrice);
    line("Block", row.m_AirBlockLv, row.m_AirBlockVal, row.m_AirBlockVal2, row.m_AirBlockPrice);
    line("Inven", row.m_InvenSlotLv, row.m_InvenSlotVal, row.m_InvenSlotVal2, row.m_InvenSlotPrice);
    return row;
  }

  UpgradeSlot& Row(int n) {
    auto* row = dynamic_cast<UpgradeSlot*>(list->GetSlot(n));
    EXPECT_NE(row, nullptr) << "row " << n;
    return *row;
  }
  static LineTexts Damage(UpgradeSlot& r) {
    return {r.m_WeaponDamageLv.get(), r.m_WeaponDamageVal.get(), r.m_WeaponDamageVal2.get(),
            r.m_WeaponDamagePrice.get()};
  }
  // Looks at the box around the price and not at the text, since the text object itself stays
  // active while its box is hidden.
  static bool PriceShown(const LineTexts& t) { return t.price->object().parent()->activeSelf(); }
  bool Locked(int n) { return Row(n).m_gLock->activeSelf(); }

  // One packet leaves per frame.
  std::vector<Json> Sent(const char* file) { return TakeSent(file, 12); }
  int Quest(int id) const { return quests->GetQuestByID(id)->m_nCount; }
  int GoldMission() const { return missions->m_kMission[0].m_nCount; }
};

// --- Gold steps ---------------------------------------------------------------------------------

TEST_F(Upgrade, GoldRaisesALevelByOneUpToTheJewelGateOfTheWeaponStats) {
  page->Show(0);
  struct Case {
    const char* name;
    int tab;
    std::vector<int>* levels;  // null: the capacity level
    void (UpgradeSlot::*press)();
    int start, expected, price;
  };
  // Weapon stats at a multiple of eight (8, 16 and 24 here) refuse gold and cost nothing. Below
  // the gate damage 7 costs 80 and damage 15 costs 160. Booster and capacity have no such gate, so
  // level 8 rises to 9 for 45 and 63 gold.
  const Case cases[] = {
      {"damage 7 rises to 8", 0, &page->m_nLevel_Damage, &UpgradeSlot::OnWeaponDamageUP, 7, 8, DamageGold(7)},
      {"damage 8 is a jewel step", 0, &page->m_nLevel_Damage, &UpgradeSlot::OnWeaponDamageUP, 8, 8, 0},
      {"damage 15 rises to 16", 0, &page->m_nLevel_Damage, &UpgradeSlot::OnWeaponDamageUP, 15, 16, DamageGold(15)},
      {"range 16 is a jewel step", 0, &page->m_nLevel_Range, &UpgradeSlot::OnWeaponRangeUP, 16, 16, 0},
      {"speed 24 is a jewel step", 0, &page->m_nLevel_Speed, &UpgradeSlot::OnWeaponSpeedUP, 24, 24, 0},
      {"speed 3 rises to 4", 0, &page->m_nLevel_Speed, &UpgradeSlot::OnWeaponSpeedUP, 3, 4, 60},
      {"booster 8 rises to 9", 1, &page->m_nLevel_Buster, &UpgradeSlot::OnBusterUP, 8, 9, BusterGold(8)},
      {"capacity 8 rises to 9", 2, nullptr, &UpgradeSlot::OnAirSlotUP, 8, 9, SlotGold(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->m_nGroupType = c.tab;
    // The reference points into the page's own copy. Weapon and booster cases use entry 1 and
    // therefore row 1, while capacity has a single level and a single row, number 0.
    int& level = c.levels != nullptr ? (*c.levels)[1] : page->m_nLevel_AirSlot;
    level = c.start;
    page->m_nGold(1000);
    // Read after the gold is set to 1000, so that the difference below covers the button press and
    // nothing from setting up the round.
    const int mission = GoldMission();
    UpgradeSlot& row = Row(c.tab < 2 ? 1 : 0);
    (row.*c.press)();
    EXPECT_EQ(level, c.expected);
    EXPECT_EQ(page->m_nGold(), 1000 - c.price);
    EXPECT_EQ(GoldMission() - mission, c.price);
  }
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(Sent("./file/UpdateWeaponSlot2").empty()) << "gold steps are committed with the page";
}

TEST_F(Upgrade, TooLittleGoldToastsAndChangesNothing) {
  page->Show(0);
  page->m_nLevel_Damage[0] = 4;
  // Level 4 costs 50, so 49 is one short. The second half sets exactly 50 and expects the step to
  // pass and leave 0, which fixes the comparison at "enough" and not "more than enough".
  page->m_nGold(DamageGold(4) - 1);
  Row(0).OnWeaponDamageUP();
  EXPECT_EQ(page->m_nLevel_Damage[0], 4);
  EXPECT_EQ(page->m_nGold(), DamageGold(4) - 1);
  EXPECT_EQ(toasts, std::vector<std::string>{"골드가 모자랍니다."});
  // The quest must not move on a refused step. It counts once, after the press that really raises
  // the level.
  EXPECT_EQ(Quest(5), 0);
  page->m_nGold(DamageGold(4));
  Row(0).OnWeaponDamageUP();
  EXPECT_EQ(page->m_nLevel_Damage[0], 5);
  EXPECT_EQ(page->m_nGold(), 0);
  EXPECT_EQ(Quest(5), 1);
}

TEST_F(Upgrade, TheJewelStepPassesTheGateAndCommitsAtOnce) {
  page->Show(0);
  // Level 8 completes the first block of eight, so gold has to fail here before the jewel step is
  // tried.
  page->m_nLevel_Damage[0] = 8;
  Row(0).OnWeaponDamageUP();
  EXPECT_EQ(page->m_nLevel_Damage[0], 8);
  Row(0).OnWeaponDamageUPbyGem();
  EXPECT_EQ(page->m_nLevel_Damage[0], 9);
  // The jewel step reaches the profile and the server without the page being closed, unlike gold
  // steps, which wait in the page's copies.
  EXPECT_EQ(profile->m_kWeaponSlot[0].DamageLv, 9);
  const std::vector<Json> sent = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["WeaponSlot"][0]["Damage"], 9);
  Row(0).OnWeaponDamageUP();
  EXPECT_EQ(page->m_nLevel_Damage[0], 10) << "gold works again after the gate";
}

TEST_F(Upgrade, EachJewelStepReportsItsQuest) {
  page->Show(0);
  struct Case {
    void (UpgradeSlot::*press)();
    int quest;
  };
  for (const Case& c : {Case{&UpgradeSlot::OnWeaponDamageUPbyGem, 5}, Case{&UpgradeSlot::OnWeaponRangeUPbyGem, 6},
                        Case{&UpgradeSlot::OnWeaponSpeedUPbyGem, 15}}) {
    SCOPED_TRACE(c.quest);
    (Row(2).*c.press)();
    EXPECT_EQ(Quest(c.quest), 1);
  }
  // Rows count from 0 and these getters count weapons from 1, so row 2 is weapon 3. Its three
  // stats each went from 1 to 2.
  EXPECT_EQ(page->GetWeaponDamageLevel(3), 2);
  EXPECT_EQ(page->GetWeaponRangeLevel(3), 2);
  EXPECT_EQ(page->GetWeaponSpeedLevel(3), 2);
  // One commit per jewel step: three presses, three requests, not gathered into one.
  EXPECT_EQ(Sent("./file/UpdateWeaponSlot2").size(), 3u);
}

// --- The row ------------------------------------------------------------------------------------

TEST_F(Upgrade, TheCapShowsMaxAndAboveItThePriceHides) {
  page->Show(0);
  UpgradeSlot& row = Row(0);
  const LineTexts d = Damage(row);
  page->m_nLevel_Damage[0] = 42;
  row.UpdateData();
  EXPECT_EQ(d.lv->text(), "Lv. 42");
  EXPECT_EQ(d.val->text(), "420");
  EXPECT_EQ(d.val2->text(), "430");
  EXPECT_EQ(d.price->text(), std::to_string(DamageGold(42)));
  EXPECT_EQ(row.m_ktitle->text(), "1 슬롯");

  // 500 is the cap and not a jewel gate, since 500 = 62 * 8 + 4. The press is therefore refused by
  // the cap, and silently: plenty of gold is left and no toast appears.
  page->m_nLevel_Damage[0] = 500;
  page->m_nGold(100000);
  row.UpdateData();
  EXPECT_EQ(d.lv->text(), "MAX");
  EXPECT_TRUE(PriceShown(d));
  EXPECT_EQ(d.price->text(), std::to_string(DamageGold(500)));
  row.OnWeaponDamageUP();
  EXPECT_EQ(page->m_nLevel_Damage[0], 500);
  EXPECT_EQ(page->m_nGold(), 100000);
  EXPECT_TRUE(toasts.empty());

  // One above the cap the price box hides and the next value reads MAX. By the rule of eight the
  // fill would be 5 / 8, but past the cap it must show full.
  page->m_nLevel_Damage[0] = 501;
  row.UpdateData();
  EXPECT_FALSE(PriceShown(d));
  EXPECT_EQ(d.lv->text(), "MAX");
  EXPECT_EQ(d.val->text(), "5010");
  EXPECT_EQ(d.val2->text(), "MAX");
  EXPECT_FLOAT_EQ(row.m_kSlider[0]->fillAmount, 1.0f);

  // List rows are reused for other data, so whatever a capped level hid has to be shown again by
  // the next update.
  page->m_nLevel_Damage[0] = 3;
  row.UpdateData();
  EXPECT_TRUE(PriceShown(d)) << "a reused row shows its price again";
}

TEST_F(Upgrade, TheFillsCountTheLevelsOfEachBlockOfEight) {
  page->Show(0);
  UpgradeSlot& row = Row(0);
  struct Case {
    int level;
    float fill;
  };
  // The fill shows the position within the current block of eight. Level 12 is the fourth of its
  // block, 4 / 8 = 0.5. Level 8 is a full block and reads 1, not 0, and level 9 starts the next at
  // 1 / 8. Level 0 stays empty.
  for (const Case& c : {Case{0, 0.0f}, Case{1, 0.125f}, Case{8, 1.0f}, Case{9, 0.125f}, Case{12, 0.5f}}) {
    SCOPED_TRACE(c.level);
    page->m_nLevel_Damage[0] = c.level;
    page->m_nLevel_Range[0] = c.level;
    page->m_nLevel_Speed[0] = c.level;
    row.UpdateData();
    for (int fill : {0, 1, 2}) EXPECT_FLOAT_EQ(row.m_kSlider[static_cast<std::size_t>(fill)]->fillAmount, c.fill);
  }
  // With equal levels a swap of two fills would go unnoticed. Range 2 and speed 3 give 2 / 8 and 3
  // / 8, which tells them apart.
  page->m_nLevel_Range[0] = 2;
  page->m_nLevel_Speed[0] = 3;
  row.UpdateData();
  EXPECT_FLOAT_EQ(row.m_kSlider[1]->fillAmount, 0.25f) << "fill 1 is the range";
  EXPECT_FLOAT_EQ(row.m_kSlider[2]->fillAmount, 0.375f) << "fill 2 is the speed";
  EXPECT_EQ(row.m_WeaponSpeedVal->text(), "1.5");
  EXPECT_EQ(row.m_WeaponRangeVal2->text(), "103");
}

TEST_F(Upgrade, TheTabsPickTheirRowsGroupsAndTips) {
  // The levels are placed in the profile before the page is shown, because the page takes its
  // copies from there.
  profile->m_kBusterSlot = {8, 3};
  profile->nSlotLevel = 6;
  struct Case {
    const char* name;
    void (UpgradeDlg::*press)();
    int rows;
    const char* tip;
    int group;
    const char* title;
  };
  const Case cases[] = {
      {"weapons", &UpgradeDlg::OnWeapon, 8, UpgradeDlg::kTipWeapon, 0, "1 슬롯"},
      {"boosters", &UpgradeDlg::OnBuster, 2, UpgradeDlg::kTipBuster, 1, "1 슬롯"},
      {"capacity", &UpgradeDlg::OnBlockExpend, 1, UpgradeDlg::kTipBlock, 2, "블록장착개수"},
      {"inventory", &UpgradeDlg::OnInvenExpend, 1, UpgradeDlg::kTipInven, 3, nullptr},
  };
  // The list of opened windows is global and keeps older entries. It is emptied so that the
  // comparison sees just the entry this page adds.
  BaseUI::g_kOpenList.clear();
  page->Show(2);
  EXPECT_EQ(tip->text(), UpgradeDlg::kTipBlock);
  EXPECT_EQ(BaseUI::g_kOpenList, std::vector<int>{10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (page->*c.press)();
    EXPECT_EQ(list->GetCount(), c.rows);
    EXPECT_EQ(tip->text(), c.tip);
    UpgradeSlot& row = Row(0);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(row.m_gInfo[static_cast<std::size_t>(g)]->activeSelf(), g == c.group) << g;
    // A null title marks the inventory tab, whose title text is left unchecked.
    if (c.title != nullptr) {
      EXPECT_EQ(row.m_ktitle->text(), c.title);
    }
    EXPECT_FALSE(row.m_gLock->activeSelf());
  }
  page->OnBuster();
  EXPECT_EQ(Row(0).m_BusterLv->text(), "Lv. 8");
  // Level 8 has speed 8 / 8 = 1 in the sheet and is shown as 80, and the next level as 90. The row
  // therefore scales the stored speed by 80 for display.
  EXPECT_EQ(Row(0).m_BusterValue->text(), "80");
  EXPECT_EQ(Row(0).m_BusterValue2->text(), "90");
  EXPECT_EQ(Row(0).m_BusterPrice->text(), std::to_string(BusterGold(8)));
  EXPECT_FLOAT_EQ(Row(0).m_kSlider[3]->fillAmount, 1.0f);
  EXPECT_TRUE(Locked(1)) << "one booster owned";
  page->OnBlockExpend();
  EXPECT_EQ(Row(0).m_AirBlockLv->text(), "Lv. 6");
  EXPECT_EQ(Row(0).m_AirBlockVal->text(), "30");
  EXPECT_EQ(Row(0).m_AirBlockVal2->text(), "31");
  EXPECT_EQ(Row(0).m_AirBlockPrice->text(), std::to_string(SlotGold(6)));
  // The capacity level uses fill 5, and level 6 gives 6 / 8. The booster above uses fill 3, so the
  // index of a fill does not follow the tab number.
  EXPECT_FLOAT_EQ(Row(0).m_kSlider[5]->fillAmount, 0.75f);
}

TEST_F(Upgrade, TheInventoryTabTakesNoGold) {
  page->Show(0);
  page->OnInvenExpend();
  page->m_nGold(1000);
  // The wallet copy has plenty of gold, so an unchanged balance, level, quest and mission show
  // that the button does nothing on this tab, and not that the price was too high.
  Row(0).OnInvenSlotUP();
  EXPECT_EQ(page->m_nGold(), 1000);
  EXPECT_EQ(page->m_nLevel_Inven, 0);
  EXPECT_EQ(Quest(18), 0);
  EXPECT_EQ(GoldMission(), 0);
}

// --- Locks and unlocks --------------------------------------------------------------------------

TEST_F(Upgrade, UnlockingFromTheLastRowOpensTheFirstLockedOneAfterTheCommitAndTheSpend) {
  page->Show(0);
  ASSERT_EQ(list->GetCount(), 8);
  // Three weapons are owned, so the first locked row is index 3, the fourth weapon.
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Locked(r), r >= 3) << "row " << r;
  EXPECT_EQ(Row(5).m_kLockPrice->text(), "30");

  // A failed commit goes no further, nor does one whose "Result" is no text.
  std::vector<Json> commits;
  // The second reply holds a number where text is expected. It has to count as a failure like
  // "fail" does, without starting the spend.
  for (const Json& result : {Json("fail"), Json(1)}) {
    // The press comes from the last row on purpose. Which weapon opens depends on how many are
    // owned, not on the row that was pressed.
    Row(7).OnUnLock();
    commits = Sent("./file/UpdateWeaponSlot2");
    ASSERT_EQ(commits.size(), 1u);
    Reply(commits[0], Json{{"Result", result}});
    EXPECT_TRUE(Sent("./file/UseCoin").empty()) << result;
  }

  Row(7).OnUnLock();
  commits = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_TRUE(SentTo(*wire, "./file/UseCoin").empty()) << "the spend waits for the commit";
  // An unlock takes two round trips: first the page's levels are committed, then the gems are
  // spent. The weapon count rises only after the second "ok".
  Reply(commits[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 5000, 100, 0})}});
  std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
  EXPECT_EQ(spends[0]["Coin1"], -30);
  EXPECT_EQ(profile->m_nWeaponCount, 3);
  // The gems have been requested but not confirmed, so the profile and the row must still show the
  // old state.
  EXPECT_TRUE(Locked(3));

  Reply(spends[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 5000, 70, 0})}});
  EXPECT_EQ(profile->m_nWeaponCount, 4);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 70);
  // Row 3 opened although row 7 was pressed, and the rows after it stay locked: one payment opens
  // one slot.
  EXPECT_FALSE(Locked(3));
  EXPECT_TRUE(Locked(4));
  EXPECT_TRUE(Locked(7));
  EXPECT_EQ(toasts, std::vector<std::string>{"무기가 추가 되었습니다!"});
  // The new count and the shop report are separate packets, and one leaves per frame, so a few
  // frames pass before looking.
  h.step(5);
  const std::vector<Json> columns = SentTo(*wire, "./file/updateUser");
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[0]["Column"], "WeaponCount");
  EXPECT_EQ(columns[0]["Values"], "4");
  const std::vector<Json> shop = SentTo(*wire, "./file/UseGemShop");
  ASSERT_EQ(shop.size(), 1u);
  EXPECT_EQ(shop[0]["Type"], "무기구입");
  EXPECT_EQ(shop[0]["Count"], 1);
}

TEST_F(Upgrade, ABoosterUnlockCostsTheWeaponOpenPrice) {
  // A price that differs from the usual 30 shows that the booster's label and its spend both
  // follow this global.
  ZRGlobal::WEAPONOPENPRICE = 45;
  page->Show(0);
  page->OnBuster();
  ASSERT_TRUE(Locked(1));
  EXPECT_EQ(Row(1).m_kLockPrice->text(), "45");
  Row(1).OnUnLock();
  std::vector<Json> commits = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(commits.size(), 1u);
  Reply(commits[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 5000, 100, 0})}});
  std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["Coin1"], -45);
  EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind("BusterOnlock", 0), 0u);
  Reply(spends[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 5000, 55, 0})}});
  EXPECT_EQ(profile->m_nBusterCount, 2);
  EXPECT_FALSE(Locked(1));
  EXPECT_EQ(toasts, std::vector<std::string>{"부스터가 추가 되었습니다!"});

  // All owned: a further unlock commits and spends nothing.
  Row(1).OnUnLock();
  commits = Sent("./file/UpdateWeaponSlot2");
  // The commit still goes out when both boosters are owned. It is the spend after it that is
  // dropped, as the empty list below shows.
  ASSERT_EQ(commits.size(), 1u);
  Reply(commits[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 5000, 55, 0})}});
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
}

TEST_F(Upgrade, TooFewGemsLeaveTheSlotCount) {
  // Ten gems are less than the price of 30. The commit is sent all the same, and the shortage is
  // noticed only after its reply.
  Wallet(5000, 10);
  page->Show(0);
  Row(4).OnUnLock();
  std::vector<Json> commits = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(commits.size(), 1u);
  Reply(commits[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 5000, 10, 0})}});
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
  EXPECT_EQ(toasts, std::vector<std::string>{"보석이 모자랍니다."});
  EXPECT_EQ(profile->m_nWeaponCount, 3);
}

// --- Commit, wallet and mission -----------------------------------------------------------------

TEST_F(Upgrade, ClosingThePageCommitsTheCopiesAndTheBalance) {
  page->Show(0);
  // The page's balance differs from the wallet's 5000, so the Gold field in the request shows
  // which of the two was sent.
  page->m_nGold(4000);
  // Each stat changes at a different index and to a different value, so mixed-up fields or slots
  // would show in the request.
  page->m_nLevel_Damage[0] = 12;
  page->m_nLevel_Range[1] = 7;
  page->m_nLevel_Speed[2] = 3;
  page->m_nLevel_Buster[1] = 5;
  page->m_nLevel_AirSlot = 9;
  page->Close();
  h.step(5);
  const std::vector<Json> first = SentTo(*wire, "./file/FirstDataUpdate");
  ASSERT_EQ(first.size(), 1u) << "the page's first use";
  EXPECT_EQ(first[0]["Num"], 4);
  std::vector<Json> sent = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(sent.size(), 1u);
  Json body = sent[0];
  EXPECT_EQ(body["Func"].get<std::string>().rfind("UpdateWeaponSlot", 0), 0u);
  // Func starts with a fixed name but may carry more, so its start is checked and the field
  // removed. The rest is compared as a whole, which also catches an unexpected extra field.
  body.erase("Func");
  Json weapons = Json::array();
  for (int i = 0; i < 8; ++i) {
    weapons.push_back(Json{{"Damage", i == 0 ? 12 : 1}, {"Range", i == 1 ? 7 : 1}, {"Speed", i == 2 ? 3 : 1}});
  }
  EXPECT_EQ(body, (Json{{"File", "./file/UpdateWeaponSlot2"},
                        {"IDX", 7},
                        {"Gold", 4000},
                        {"WeaponSlot", weapons},
                        {"BusterSlot", Json::array({1, 5})},
                        {"SlotLevel", 9}}));
  // The profile's capacity follows the committed level, 24 + 9 = 33, before any reply has arrived.
  EXPECT_EQ(profile->m_nAirBlockCount, 33);

  // The coins in a failed reply are deliberately wrong. Taking them over would leave the wallet
  // with 1 gold.
  Reply(sent[0], Json{{"Result", "fail"}, {"Coins", Json::array({0, 1, 1, 0})}});
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 5000) << "a failed commit keeps the wallet";
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "shop fail!!"), 1);
}

TEST_F(Upgrade, AReloadFromALowerWalletCountsNoMissionProgress) {
  page->Show(0);
  EXPECT_EQ(page->m_nGold(), 5000);
  // The balance drops by 3800 without a step on this page. Counting that fall as spending would
  // credit the mission twice for gold spent elsewhere.
  Wallet(1200, 100);
  page->LoadData();
  EXPECT_EQ(page->m_nGold(), 1200);
  EXPECT_EQ(GoldMission(), 0) << "the wallet's own spends were counted where they were made";
  Row(0).OnWeaponDamageUP();
  // Level 1 costs 20, so the page's gold falls from 1200 to 1180 and the mission gains 20. After
  // the reply reloads 1180, the mission must still stand at 20.
  EXPECT_EQ(GoldMission(), DamageGold(1));
  page->ReSetData(nullptr);
  std::vector<Json> sent = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Gold"], 1200 - DamageGold(1));
  Reply(sent[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 1200 - DamageGold(1), 100, 0})}});
  EXPECT_EQ(page->m_nGold(), 1200 - DamageGold(1));
  EXPECT_EQ(GoldMission(), DamageGold(1));
}

TEST_F(Upgrade, AConfiguredWeaponCountAboveTenIsListedLoadedAndCommitted) {
  ZRGlobal::MAXWEAPONCOUNT = 12;
  profile->m_kWeaponSlot.assign(12, ZRStruct::WEAPONSLOT{1, 1, 1});
  // The values stand for damage, speed and range in that order. The commit below therefore carries
  // Speed 2 and Range 3.
  profile->m_kWeaponSlot[11] = {20, 2, 3};
  profile->m_nWeaponCount = 12;
  page->Show(0);
  ASSERT_EQ(list->GetCount(), 12);
  UpgradeSlot& last = Row(11);
  EXPECT_EQ(last.m_ktitle->text(), "12 슬롯");
  EXPECT_EQ(last.m_WeaponDamageLv->text(), "Lv. 20");
  EXPECT_FALSE(last.m_gLock->activeSelf());
  last.OnWeaponDamageUP();
  // Level 20 is no multiple of eight, so gold raises it to 21. Slot index 11 is weapon 12 for the
  // getter.
  EXPECT_EQ(page->GetWeaponDamageLevel(12), 21);
  page->Close();
  const std::vector<Json> sent = Sent("./file/UpdateWeaponSlot2");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0]["WeaponSlot"].size(), 12u);
  EXPECT_EQ(sent[0]["WeaponSlot"][11], (Json{{"Damage", 21}, {"Range", 3}, {"Speed", 2}}));

  // A count the page cannot hold is bounded.
  ZRGlobal::MAXWEAPONCOUNT = 100000;
  // The row count is held between 0 and kMaxRows, so neither a huge nor a negative setting can
  // size the list.
  EXPECT_EQ(UpgradeDlg::GetRowCount(0), UpgradeDlg::kMaxRows);
  ZRGlobal::MAXWEAPONCOUNT = -3;
  EXPECT_EQ(UpgradeDlg::GetRowCount(0), 0);
  int level = 0;
  // Weapon numbers start at 1, so 0 and one more than the number of levels are the nearest values
  // outside. Both calls must refuse and not index the list.
  EXPECT_FALSE(page->AddData_Damage(0, level));
  EXPECT_FALSE(page->AddData_DamagebyGem(static_cast<int>(page->m_nLevel_Damage.size()) + 1, level));
}

// --- The beginner's return ----------------------------------------------------------------------

TEST_F(Upgrade, TheBeginnersDamageStepTalksThenStartsAWarStage) {
  TalkMessageDlg& talk = Window<TalkMessageDlg>("TalkMessageDlg");
  GamePlay& play = Window<GamePlay>("GamePlay");
  ZRGalaxy& galaxy = SceneObject::create("Galaxy", root.get(), true)->addComponent<ZRGalaxy>();
  ZRStar& star = SceneObject::create("Star", &galaxy.object(), true)->addComponent<ZRStar>();
  galaxy.m_kStarList = {Ref<ZRStar>(&star)};
  // Starts in the mining mode, so the check for WAR at the end proves that the return really
  // changed it.
  play.m_nWType = GamePlay::WTYPE::PARMING;
  SelectEnchantDlg& chooser = Window<SelectEnchantDlg>("SelectEnchantDlg");
  h.step();
  chooser.Open();
  chooser.OnAttack();
  EXPECT_FALSE(chooser.IsShow());
  ASSERT_TRUE(page->IsShow());
  EXPECT_TRUE(page->m_bBeginerCheck);
  page->OnWeapon();
  // The range step is tried first and leaves the beginner flag set. The damage step after it
  // clears the flag and starts the wait for the talk.
  Row(0).OnWeaponRangeUP();
  EXPECT_TRUE(page->m_bBeginerCheck) << "only a damage step returns";
  Row(0).OnWeaponDamageUP();
  EXPECT_FALSE(page->m_bBeginerCheck);
  // The two pauses bracket the delay: nothing after 1.2 seconds and the talk window by 1.4.
  h.stepSeconds(1.2f);
  EXPECT_FALSE(talk.IsShow());
  h.stepSeconds(0.2f);
  ASSERT_TRUE(talk.IsShow());
  EXPECT_EQ(talk.m_kList, std::vector<std::string>{"공격력이 올라갔습니다. 다시 전투를 시작합니다!"});
  EXPECT_TRUE(page->IsShow());
  // Emptied before the talk closes, so the single commit counted below comes from the page closing
  // and not from an earlier step.
  wire->sent.clear();
  // Closing the talk drives the rest: the page closes and commits, the galaxy is hidden and the
  // play page switches to WAR. Until then the page stays open.
  talk.Close();
  h.step();
  EXPECT_FALSE(page->IsShow());
  EXPECT_EQ(SentTo(*wire, "./file/UpdateWeaponSlot2").size(), 1u) << "the close commits";
  EXPECT_FALSE(star.object().activeSelf()) << "the galaxy is hidden";
  EXPECT_EQ(play.m_nWType, GamePlay::WTYPE::WAR);
}

TEST_F(Upgrade, TheChoosersHitPointButtonOpensTheEditorsBeginnerPath) {
  GameEdit& edit = Window<GameEdit>("GameEdit");
  SelectEnchantDlg& chooser = Window<SelectEnchantDlg>("SelectEnchantDlg");
  h.step();
  chooser.Open();
  chooser.OnHP();
  EXPECT_FALSE(chooser.IsShow());
  EXPECT_TRUE(edit.IsShow());
  // The chooser's two buttons lead to different windows, so the upgrade page must stay closed when
  // the hit point button is used.
  EXPECT_FALSE(page->IsShow());
}

}  // namespace
