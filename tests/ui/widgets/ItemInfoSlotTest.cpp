// The item stats panel and the inventory count box.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tests/ui/UiTestWorld.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// Both numbers are rows of m_kGItemdata. WEAPON is also the key of a row in m_kWeapon; BOOSTER has
// none there, and the booster check below depends on that.
constexpr int BOOSTER = 30;
constexpr int WEAPON = 31;

class ItemInfo : public ::testing::Test {
 protected:
  uitest::World w;
  Ref<SceneObject> root = SceneObject::create("Root");
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRResourceManager* resources = nullptr;

  ItemInfo() {
    w.h.content.writePng("Texture/Empty", 2, 2, [](int, int) { return engine::Color32{0, 0, 0, 255}; });
    w.h.content.writePng("ItemIcon/gun", 2, 2, [](int, int) { return engine::Color32{255, 0, 0, 255}; });
    resources = &SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
    // Sized before any row is written, because Item() indexes without a range check. It returns
    // references into this vector, so a later resize could leave booster and weapon dangling.
    data.m_kGItemdata.resize(40);
    ZRStruct::GITEMDATA& booster = Item(BOOSTER);
    booster.nID = BOOSTER;
    booster.type = "Buster";
    booster.hp = 7;
    booster.m_szTitle = "booster";
    ZRStruct::GITEMDATA& weapon = Item(WEAPON);
    weapon.nID = WEAPON;
    weapon.type = "weapon";
    weapon.price = 120;
    weapon.hp = 9;
    weapon.sziconname = "gun";
    weapon.m_szTitle = "gun";
    ZRStruct::WEAPON stats;
    stats.nID = WEAPON;
    stats.Damage = 45;
    stats.Speed = 3;
    stats.Range = 12;
    data.m_kWeapon.tryAdd(WEAPON, stats);
  }
  ZRStruct::GITEMDATA& Item(int n) { return data.m_kGItemdata[static_cast<std::size_t>(n)]; }

  // A panel (inactive until shown) with an optional texture view and texts of the given names.
  template <class C>
  C& Panel(bool bTexture, std::initializer_list<const char*> texts) {
    // The object stays inactive while it is built, so a test can set the component's fields before
    // setActive(true) enables it. Each text starts as "old", which tells a text that was left
    // alone from one that was set to empty.
    auto o = SceneObject::create("Panel", root.get(), true);
    o->setActive(false);
    if (bTexture) SceneObject::create("Icon", o.get(), true)->addComponent<engine::ui::TextureImage>();
    for (const char* name : texts) {
      SceneObject::create(name, o.get(), true)->addComponent<engine::ui::Text>().setText("old");
    }
    return o->addComponent<C>();
  }
  static std::string Text(const engine::Component& c, const std::string& name) {
    for (auto* t : c.object().getComponentsInChildren<engine::ui::Text>(true)) {
      if (t->object().name() == name) return t->text();
    }
    return "<none>";
  }
  static engine::ui::TextureImage* Icon(const engine::Component& c) {
    return c.object().getComponentInChildren<engine::ui::TextureImage>(true);
  }
};

TEST_F(ItemInfo, ItemZeroShowsEmptyAndEmptyTexts) {
  ItemInfoSlot& slot = Panel<ItemInfoSlot>(true, {"Title", "Power"});
  slot.object().setActive(true);  // enabling fills it once
  // Checked first, since two null textures would also compare equal on the next line.
  ASSERT_NE(Icon(slot)->texture, nullptr);
  EXPECT_EQ(Icon(slot)->texture, resources->GetTexture("Empty"));
  EXPECT_EQ(Text(slot, "Title"), "");
  EXPECT_EQ(Text(slot, "Power"), "");

  // Without a texture view nothing is changed.
  ItemInfoSlot& bare = Panel<ItemInfoSlot>(false, {"Title"});
  bare.UpdateData();
  EXPECT_EQ(Text(bare, "Title"), "old");
}

TEST_F(ItemInfo, PowerCaptionAndValueByItemType) {
  // The earlier panel names its child "Title" and this one "TITLE", and both are filled, so letter
  // case in the child names must not matter. "Other" is no known name and keeps its old text.
  ItemInfoSlot& slot = Panel<ItemInfoSlot>(true, {"count", "TITLE", "Damage", "Price", "Powertitle", "Power", "Other"});
  slot.m_nItem = WEAPON;
  slot.m_nCount = 3;
  slot.UpdateData();
  EXPECT_EQ(Icon(slot)->texture, resources->GetItemIcon(WEAPON));
  EXPECT_NE(Icon(slot)->texture, nullptr);
  EXPECT_EQ(Text(slot, "count"), "3");
  EXPECT_EQ(Text(slot, "TITLE"), "gun");
  EXPECT_EQ(Text(slot, "Damage"), "45");
  EXPECT_EQ(Text(slot, "Price"), "120");
  EXPECT_EQ(Text(slot, "Powertitle"), "공격");
  EXPECT_EQ(Text(slot, "Power"), "45");
  EXPECT_EQ(Text(slot, "Other"), "old");

  // A booster reads the weapon table's speed, which has no row for it: no power value.
  slot.m_nItem = BOOSTER;
  slot.UpdateData();
  EXPECT_EQ(Text(slot, "Powertitle"), "속도");
  EXPECT_EQ(Text(slot, "Power"), "");

  struct Case {
    const char* type;
    const char* title;
    int power;
  };
  // Each type picks its own source: shipblock the item's hp of 9, 폭탄 the Range of 12 in the weapon
  // row, and the last two have no caption and a power of 0. Only the type changes, so the row and
  // its stats stay the same throughout.
  for (const Case& c : {Case{"shipblock", "HP", 9}, Case{"폭탄", "범위", 12}, Case{"보석", "", 0}, Case{"color", "", 0}}) {
    Item(WEAPON).type = c.type;
    EXPECT_EQ(ItemInfoSlot::GetPowerTitle(WEAPON), c.title) << c.type;
    EXPECT_EQ(ItemInfoSlot::GetPower(WEAPON), c.power) << c.type;
  }
}

TEST_F(ItemInfo, BoxRefreshesAtOnceAndEverySecondBeforeTheGameStarts) {
  ZRGlobal::g_bGameStart = false;
  ItemInfoBox& box = Panel<ItemInfoBox>(true, {"Title", "Count"});
  box.m_nItemID = WEAPON;
  box.object().setActive(true);
  EXPECT_EQ(Text(box, "Title"), "gun");
  EXPECT_EQ(Text(box, "Count"), "0");  // no inventory
  EXPECT_EQ(Icon(box)->texture, resources->GetItemIcon(WEAPON));
  // Renamed just after the first refresh. At 0.9 s the old title still stands and at 1.05 s the
  // new one is there, which places the next refresh at about one second.
  Item(WEAPON).m_szTitle = "cannon";
  w.h.stepSeconds(0.9f);
  EXPECT_EQ(Text(box, "Title"), "gun");
  w.h.stepSeconds(0.15f);
  EXPECT_EQ(Text(box, "Title"), "cannon");
}

}  // namespace
