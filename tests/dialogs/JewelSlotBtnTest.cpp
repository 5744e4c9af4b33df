// The upgrade line's jewel button: the jewels needed and owned, the locks and marker, and a click
// that spends the jewels and raises the level, asks for more, or goes on to the gold button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/inventory/ItemHelpDlg.hpp"
#include "dialogs/register_types.hpp"
#include "dialogs/upgrade/JewelSlotBtn.hpp"
#include "dialogs/upgrade/UpgradeSlot.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// The comparison is exact, so a shade close to pure red does not count as the shortage colour.
bool IsRed(const engine::ui::Text& t) { return t.color.r == 1.0f && t.color.g == 0.0f && t.color.b == 0.0f; }

// The Ref that create returns is dropped here, so the reference handed back relies on the scene to
// keep the text alive.
engine::ui::Text& AddText(SceneObject* parent, const std::string& name) {
  return SceneObject::create(name, parent, true)->addComponent<engine::ui::Text>();
}

// One jewel button wired by hand to its texts, locks, arrow and gold button, over the tables and
// managers it reads. The member initialisers below run in declaration order before the constructor
// body, so each object must be declared after the parent it is created under: line before btn,
// need and arrow, root before the managers.
class Jewel : public ::testing::Test {
 protected:
  Jewel() {
    // Two rows cover the levels up to 16: 3 jewels for the first block and 5 for the second. A
    // higher level finds no row, which the table test uses at level 17.
    tables->m_mkTable[engine::text::toUpperAscii("무기업그레이드 - 보석")].Load("key\t개수\n1\t3\n2\t5");
    // Item 38 is the jewel, so the list has to reach past that index before its title can be set.
    data->m_kGItemdata.resize(100);
    data->m_kGItemdata[38].m_szTitle = "Ruby";
    for (int i = 0; i < 2; ++i) page->m_visible.push_back(SceneObject::create("G", &page->object(), true));
    help->m_visible.push_back(SceneObject::create("G", &help->object(), true));
    help->m_kText1 = &AddText(&help->object(), "Text1");
    help->m_kText2 = &AddText(&help->object(), "Text2");
    help->m_kItemname = &AddText(&help->object(), "Name");
    // The row number and m_nLevel_Damage count from 0 while GetWeaponDamageLevel counts from 1, so
    // index 1 here and argument 2 in the tests mean the same slot.
    row->m_nNumber = 1;  // slot 2
    btn->m_kCounttext = &need;
    btn->m_kJewelCount = &owned;
    btn->m_gArrow = arrow;
    btn->c_gLock = jewelLock;
    btn->j_gLock = goldLock;
    btn->m_Btn = gold;
    // Counting the gold button's clicks shows whether a press on the jewel button was passed on or
    // handled there.
    gold->ClickFunction.addListener([this] { ++goldClicks; });
  }
  // Sets the level of the slot the row stands for and then refreshes, because the button's texts,
  // locks and m_bUpgrade8 are brought in line with the level by UpdateData.
  void Level(int nLevel) {
    page->m_nLevel_Damage[1] = nLevel;
    btn->UpdateData();
  }

  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes, ui::registerTypes, dialogs::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRTableManager* tables = &SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  ZRArrayManager* data = &SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRInvenManager* inven = &SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  UpgradeDlg* page = &SceneObject::create("UpgradeDlg", nullptr, true)->addComponent<UpgradeDlg>();
  ItemHelpDlg* help = &SceneObject::create("ItemHelpDlg", nullptr, true)->addComponent<ItemHelpDlg>();
  UpgradeSlot* row = &SceneObject::create("Row", nullptr, true)->addComponent<UpgradeSlot>();
  // The name of the line's parent matters: under "Damage" the button works on the damage levels,
  // and the last test shows that under another name it spends nothing.
  SceneObject* line = SceneObject::create("Line", SceneObject::create("Damage", &row->object(), true).get(), true).get();
  JewelSlotBtn* btn = &SceneObject::create("Jewel", line, true)->addComponent<JewelSlotBtn>();
  engine::ui::Text& need = AddText(line, "Need");
  engine::ui::Text& owned = AddText(line, "Owned");
  SceneObject* arrow = SceneObject::create("Arrow", line, true).get();
  SceneObject* jewelLock = SceneObject::create("CLock", line, true).get();
  SceneObject* goldLock = SceneObject::create("JLock", line, true).get();
  ZRButton* gold = &SceneObject::create("Gold", line, true)->addComponent<ZRButton>();
  int goldClicks = 0;
};

// Level 8 needs 3 jewels and 2 are owned. The jewel step keeps the jewel lock up, and the click
// must end in the help window without reaching the gold button.
TEST_F(Jewel, TooFewJewelsAtAJewelStepAskForMoreAndSpendNothing) {
  inven->AddItem(38, 2, 0);
  Level(8);
  EXPECT_EQ(need.text(), "3");
  EXPECT_EQ(owned.text(), "2");
  EXPECT_TRUE(IsRed(need));
  EXPECT_TRUE(IsRed(owned));
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_TRUE(jewelLock->activeSelf());
  EXPECT_FALSE(goldLock->activeSelf());
  EXPECT_TRUE(btn->m_bUpgrade8);
  btn->OnClick();
  EXPECT_TRUE(help->IsShow());
  EXPECT_EQ(help->m_kText1->text(), "[Ruby]가 [3] 필요합니다!");
  EXPECT_EQ(help->m_kText2->text(), "멀티맵에서 구할 수 있습니다!");
  EXPECT_EQ(help->m_kItemname->text(), "Ruby");
  EXPECT_EQ(inven->GetItemTotalCount(38), 2);
  EXPECT_EQ(page->GetWeaponDamageLevel(2), 8);
  EXPECT_EQ(goldClicks, 0);
}

TEST_F(Jewel, EnoughJewelsAreSpentAndRaiseTheLevelAndOtherStepsGoToTheGoldButton) {
  inven->AddItem(38, 4, 0);
  Level(8);
  EXPECT_FALSE(IsRed(need));
  EXPECT_FLOAT_EQ(owned.color.g, 1.0f);
  EXPECT_TRUE(arrow->activeSelf());
  btn->OnClick();
  EXPECT_FALSE(help->IsShow());
  EXPECT_EQ(inven->GetItemTotalCount(38), 1);
  EXPECT_EQ(page->GetWeaponDamageLevel(2), 9);
  // Slot 1 stays at 0, so the raise went to the row's own slot.
  EXPECT_EQ(page->GetWeaponDamageLevel(1), 0);

  // With the 1 jewel left this makes 10, well over the 5 that level 9 needs, so a shortage cannot
  // be what hides the arrow below.
  inven->AddItem(38, 9, 0);
  btn->UpdateData();
  EXPECT_FALSE(btn->m_bUpgrade8);
  EXPECT_FALSE(arrow->activeSelf());  // hidden off a jewel step although enough are owned
  EXPECT_FALSE(jewelLock->activeSelf());
  EXPECT_TRUE(goldLock->activeSelf());
  btn->OnClick();
  EXPECT_EQ(goldClicks, 1);
  EXPECT_EQ(inven->GetItemTotalCount(38), 10);
  EXPECT_EQ(page->GetWeaponDamageLevel(2), 9);
}

TEST_F(Jewel, EachBlockOfEightLevelsReadsOneRowOfTheJewelTable) {
  struct Case {
    int level, need;
    bool step;
  };
  // The boundaries sit just after a multiple of eight: level 8 still reads the first row (3) and
  // level 9 the second (5). Level 0 shares the first row but is no jewel step, although it too is
  // a multiple of eight.
  for (const Case c : {Case{0, 3, false}, Case{1, 3, false}, Case{7, 3, false}, Case{8, 3, true}, Case{9, 5, false},
                       Case{16, 5, true}, Case{17, 0, false}}) {
    EXPECT_EQ(JewelSlotBtn::GetNeedCount(c.level), c.need) << c.level;
    EXPECT_EQ(JewelSlotBtn::IsJewelStep(c.level), c.step) << c.level;
  }
}

// Level 8 with 5 jewels would normally pay the 3 needed, so the parent's name is the one thing
// left that can stop the spending.
TEST_F(Jewel, ALineOfAnotherNameSpendsNothing) {
  SceneObject* other = SceneObject::create("Other", &row->object(), true).get();
  line->setParent(other);
  inven->AddItem(38, 5, 0);
  page->m_nLevel_Damage[1] = 8;
  btn->UpdateData();
  // OnJewel is called directly, so the check does not depend on how OnClick chooses between jewels
  // and gold.
  btn->OnJewel();
  EXPECT_EQ(inven->GetItemTotalCount(38), 5);
  EXPECT_EQ(page->GetWeaponDamageLevel(2), 8);
}

}  // namespace
