// The upgrade page, the hangar, the enchant choice, the block upgrade swap and the shape shop on
// their shipped templates (content/ui) in the composed game scene: each wakes as its class's
// instance with its content hidden and its references set, its captions are keys of the language
// sheet, and presses through the event router reach their handlers: the upgrade tabs and a
// weapon line's gold and jewel buttons, the hangar's button and zoom slider, the editor's change
// button and shape locks, and the failed stage's way to the enchant choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/FailStageDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/edit/ChangeBlockDlg.hpp"
#include "dialogs/edit/ShapeShopDlg.hpp"
#include "dialogs/edit/ShapeShopSlot.hpp"
#include "dialogs/edit/ShapeSlot.hpp"
#include "dialogs/hangar/AircraftDlg.hpp"
#include "dialogs/upgrade/JewelSlotBtn.hpp"
#include "dialogs/upgrade/SelectEnchantDlg.hpp"
#include "dialogs/upgrade/UpgradeSlot.hpp"
#include "engine/core/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/dialogs/ShippedWindows.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

namespace fs = std::filesystem;
using dialogtest::AllSet;
using dialogtest::Find;
using dialogtest::Of;
using dialogtest::RowOf;
using dialogtest::Window;
using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// n references, every one set.
template <class T>
bool All(const std::vector<Ref<T>>& refs, std::size_t n) {
  // The size is compared as well, since a list wired with too few entries could still have every
  // one of them set.
  return refs.size() == n && AllSet(refs);
}

// Both lists of the swap window share this check. The list is read only after a row has been had
// from it.
bool ChangeRowShowsItsColumns(const ScrollListUI* list) {
  const SlotItemUI* row = RowOf<SlotItemUI>(list);
  return row != nullptr && list->m_Type == ScrollListUI::TYPE::LIST && Find(row->object(), "Slot") != nullptr &&
         Find(row->object(), "ItemID") != nullptr && Find(row->object(), "Grade") != nullptr;
}

// Every reference of the upgrade row, and a jewel button with all its references on each of the
// three weapon lines, named as the button reads its kind.
bool UpgradeRowInPlace(const UpgradeSlot& r) {
  // The list must have six places, yet index 4 is passed over, so a null there does not fail the
  // check as it would with AllSet.
  const bool fills =
      r.m_kSlider.size() == 6 && r.m_kSlider[0] && r.m_kSlider[1] && r.m_kSlider[2] && r.m_kSlider[3] && r.m_kSlider[5];
  const bool texts = r.m_WeaponDamageLv && r.m_WeaponDamageVal && r.m_WeaponDamageVal2 && r.m_WeaponDamagePrice &&
                     r.m_WeaponSpeedLv && r.m_WeaponSpeedVal && r.m_WeaponSpeedVal2 && r.m_WeaponSpeedPrice &&
                     r.m_WeaponRangeLv && r.m_WeaponRangeVal && r.m_WeaponRangeVal2 && r.m_WeaponRangePrice &&
                     r.m_AirBlockLv && r.m_AirBlockVal && r.m_AirBlockVal2 && r.m_AirBlockPrice && r.m_BusterLv &&
                     r.m_BusterValue && r.m_BusterValue2 && r.m_BusterPrice && r.m_kLockPrice;
  // Collects the name two levels above each jewel button, which tells its line: for
  // Weapon/Damage/Line/Jewel the parent is Line and the name above it Damage. The comparison at
  // the end fails for a line without a button and for an unknown name.
  std::set<std::string> kinds;
  for (const JewelSlotBtn* j : r.object().getComponentsInChildren<JewelSlotBtn>(true)) {
    if (!(j->m_kJwImage && j->m_kCounttext && j->m_kJewelCount && j->m_gArrow && j->m_Btn && j->c_gLock && j->j_gLock))
      return false;
    kinds.insert(j->object().parent()->parent()->name());
  }
  // m_gInfo has one content group per upgrade tab, in the order Weapon, Buster, Block, Inven, as
  // the group numbers in the tab test show.
  return r.m_gLock && All(r.m_gInfo, 4) && r.m_ktitle && fills && r.m_kWeapon && texts &&
         kinds == std::set<std::string>{"Damage", "Range", "Speed"};
}

// The checks reach through RowOf into a list's row as well as into the window itself, so a
// reference lost in a row is reported under the window's name. SelectEnchantDlg brings no
// predicate and gets just the common checks.
const std::vector<Window>& Windows() {
  static const std::vector<Window> kWindows = {
      Of<UpgradeDlg>("UpgradeDlg",
                     [](UpgradeDlg& w) {
                       const UpgradeSlot* row = RowOf<UpgradeSlot>(w.m_gScrollList.get());
                       return w.m_bCoinInfo && w.m_kTip && w.m_gScrollList->m_Type == ScrollListUI::TYPE::LIST &&
                              row != nullptr && UpgradeRowInPlace(*row);
                     }),
      Of<AircraftDlg>("AircraftDlg",
                      [](AircraftDlg& w) {
                        const engine::render::Camera* cam = w.m_k3dCam.get();
                        // The mask must equal the single bit of the stand's layer, not merely
                        // contain it: for layer 5 that would be 1 << 5, or 32. With one more bit
                        // the hangar's picture could show other objects too. The null test on cam
                        // has to come before target and cullingMask are read.
                        return All(w.m_kSlotBtn, 4) && w.m_gAirObject && cam != nullptr && w.m_kSlider &&
                               cam->target != nullptr && cam->cullingMask == (1u << w.m_gAirObject->object().layer());
                      }),
      Of<SelectEnchantDlg>("SelectEnchantDlg"),
      Of<ChangeBlockDlg>("ChangeBlockDlg",
                         [](ChangeBlockDlg& w) {
                           return w.m_kIncText1 && w.m_kIncText2 && ChangeRowShowsItsColumns(w.m_gScrollList.get()) &&
                                  ChangeRowShowsItsColumns(w.m_gScrollList2.get());
                         }),
      Of<ShapeShopDlg>("ShapeShopDlg",
                       [](ShapeShopDlg& w) {
                         // The sheet name compared below is the same one the fixture passes to
                         // LoadSheets; the two have to be changed together.
                         const ShapeShopSlot* row = RowOf<ShapeShopSlot>(w.m_gScrollList.get());
                         return row != nullptr && All(row->m_gObject, 2) &&
                                w.m_gScrollList->m_szValues == "QRD_아이템 - 모양";
                       }),
  };
  return kWindows;
}

// The windows whose templates gained buttons for these windows, for their captions.
const std::vector<Window>& Hosts() {
  // Used for captions alone, so the entries carry no predicate.
  static const std::vector<Window> kHosts = {Of<GameEdit>("GameEdit"), Of<Space_Map>("Space_Map"),
                                             Of<FailStageDlg>("FailStageDlg")};
  return kHosts;
}

// The base class supplies the harness, LoadGame, Connect, Press and Rows. profile is borrowed from
// the loaded game and stays null until the constructor has found it.
struct ShippedUpgradeWindows : dialogtest::ShippedGame {
  ZRHeroManager* profile = nullptr;

  // The order matters: the game is loaded first, as the singletons are looked up in it, then come
  // the link and the sheets, and last the levels and coins the tests count on.
  ShippedUpgradeWindows() {
    LoadGame();
    profile = ZRHeroManager::Instance();
    ZRSocketManager* link = ZRSocketManager::Instance();
    ZRTableManager* tables = ZRTableManager::Instance();
    // Leaves before a null is dereferenced; ASSERT cannot be used in a constructor.
    if (profile == nullptr || link == nullptr || tables == nullptr) {
      ADD_FAILURE() << "the composed game lacks its profile, link or tables";
      return;
    }
    Connect(*link);
    dialogtest::LoadSheets(*tables, {"무기업그레이드 - 시트1", "무기업그레이드 - 부스터", "무기업그레이드 - 비행슬롯",
                                     "무기업그레이드 - 보석", "QRD_아이템 - 모양"});
    // Eight slots get the same levels 3, 2 and 5, of which the tab test reads 3 as damage and 5 as
    // range. The count below says how many are owned: rows 0 to 2 are open and row 3 is the first
    // locked one.
    profile->m_kWeaponSlot.assign(8, ZRStruct::WEAPONSLOT{3, 2, 5});
    profile->m_nWeaponCount = 3;
    profile->m_kBusterSlot.assign(2, 1);
    profile->m_nBusterCount = 1;
    // The amounts have to cover the two upgrades bought in the tab test, one for damage and one
    // for range.
    const Json coins = Json::array({0, 100000, 100, 0});
    ZRCoinManager::Instance()->SetData(&coins);
  }

  // Returns a marker text when the path or its Text component is missing, so the comparison fails
  // readably instead of crashing.
  static std::string TextAt(SceneObject& from, const std::string& path) {
    SceneObject* o = Find(from, path);
    const engine::ui::Text* t = o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
    return t != nullptr ? t->text() : std::string("<none>");
  }
};

TEST_F(ShippedUpgradeWindows, EachWindowWakesAsItsInstanceWithItsReferencesAndItsContentHidden) {
  dialogtest::ExpectWindowsInPlace(Windows());
  for (const Window& w : Windows()) EXPECT_FALSE(w.instance()->IsShow()) << w.name;
  // The showcase stand sees only its own layer, far from the world and from the capture box.
  const AircraftDlg& hangar = *AircraftDlg::Instance();
  const engine::Vec3 stand = hangar.m_gAirObject->transform().position();
  EXPECT_GT(engine::Vec3::distance(stand, engine::Vec3{128, 0, 128}), 2000.0f);
  // Looked up by name in the loaded scene; ASSERT follows because its transform is read next.
  SceneObject* capture = engine::Scene::find("CaptureBox");
  ASSERT_NE(capture, nullptr);
  // Measured in view lengths of the hangar camera: with a farClip of 100 the stand would have to
  // be more than 400 away from the box. Moving either object or raising farClip can break this.
  EXPECT_GT(engine::Vec3::distance(stand, capture->transform().position()), 4 * hangar.m_k3dCam->farClip);
  EXPECT_EQ(hangar.m_k3dCam->object().layer(), engine::Layers::fromName("Edit"));
  // The editor's seven shape tools each guard one shape of the shape sheet behind a lock.
  std::set<int> numbers;
  // The set takes the numbers in whatever order the tools are found; comparing it with 1 to 7
  // catches a missing number and one outside the range. The lock must be a direct child, as the
  // editor test reaches it by paths such as Shapes/Slant/Lock.
  for (const ShapeSlot* s : GameEdit::Instance()->object().getComponentsInChildren<ShapeSlot>(true)) {
    numbers.insert(s->number);
    EXPECT_TRUE(s->m_kLock && s->m_kLock->parent() == &s->object()) << s->object().name();
  }
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ShippedUpgradeWindows, EveryFixedCaptionIsAKeyOfTheLanguageSheet) {
  const std::set<std::string> keys = dialogtest::LanguageKeys();
  ASSERT_GT(keys.size(), 100u);
  // The lower bounds keep the test from passing where few or no captions were found. The hosts are
  // counted apart, so captions lost there are not made up for by the other windows.
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Windows(), keys), 25);
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Hosts(), keys), 20);
}

TEST_F(ShippedUpgradeWindows, TheUpgradeTabsSetTheTipAndTheRowsAndAGoldButtonRaisesItsLine) {
  UpgradeDlg& page = *UpgradeDlg::Instance();
  page.Show(0);
  // Two frames give the list time to build its rows before they are read; the same wait follows
  // the tab presses below.
  h.step(2);
  ScrollListUI& list = *page.m_gScrollList;
  struct Tab {
    const char* button;
    const char* tip;
    int rows;
    int group;  // the content group the rows show
  };
  // Weapon comes last, so the loop leaves the weapon rows on show for the checks after it. The
  // tips are keys for Localize and must match to the letter, including the double blanks and the
  // blank at the end of the Block and Inven tips.
  const Tab tabs[] = {
      {"Group/Header/Tabs/Buster", "업그레이드 할수록 비행기속도가 빨라집니다", ZRGlobal::MAXBUSTERCOUNT, 1},
      {"Group/Header/Tabs/Block", "업그레이드 할수록  많은 블록을 장착을 할 수 있습니다. ", 1, 2},
      {"Group/Header/Tabs/Inven", "업그레이드 할수록  인벤개수가 늘어납니다 ", 1, 3},
      {"Group/Header/Tabs/Weapon", "비행기가 바뀌어도 무기는 변하지 않습니다.", ZRGlobal::MAXWEAPONCOUNT, 0},
  };
  for (const Tab& t : tabs) {
    SCOPED_TRACE(t.button);
    EXPECT_TRUE(Press(page, t.button));
    h.step(2);
    EXPECT_EQ(page.m_kTip->text(), ZRLib::Localize(t.tip));
    const std::vector<SlotItemUI*> rows = Rows(list);
    ASSERT_EQ(static_cast<int>(rows.size()), t.rows);
    // A cast to a reference throws if the row is of another class, so a wrong row fails here
    // instead of being read through null. The first row speaks for the tab: its group is on and
    // the three others are off.
    const auto& groups = dynamic_cast<UpgradeSlot&>(*rows[0]).m_gInfo;
    for (int g = 0; g < 4; ++g) EXPECT_EQ(groups[static_cast<std::size_t>(g)]->activeSelf(), g == t.group) << g;
  }

  // Weapon slot 1 at damage 3 and range 5; three slots owned, so the fourth row is locked.
  UpgradeSlot& row = dynamic_cast<UpgradeSlot&>(*list.GetSlot(0));
  // GetSlot counts from 0 while the page's level getters count from 1, so this row 0 and
  // GetWeaponDamageLevel(1) below mean the same weapon.
  EXPECT_EQ(row.m_WeaponDamageLv->text(), "Lv. 3");
  EXPECT_FALSE(row.m_gLock->activeSelf());
  UpgradeSlot& locked = dynamic_cast<UpgradeSlot&>(*list.GetSlot(3));
  EXPECT_TRUE(locked.m_gLock->activeSelf());
  EXPECT_EQ(locked.m_kLockPrice->text(), std::to_string(ZRGlobal::WEAPONOPENPRICE));

  const int gold = page.GetGold();
  EXPECT_TRUE(Press(row.object(), "Weapon/Damage/Line/Gold"));
  EXPECT_EQ(row.m_WeaponDamageLv->text(), "Lv. 4");
  EXPECT_EQ(page.GetWeaponDamageLevel(1), 4);
  // The price is that of the level left behind, 3, not of the 4 just reached; gold was read before
  // the press to measure it.
  EXPECT_EQ(page.GetGold(), gold - profile->GetWeaponDamageGold(3));
  // The jewel button off a jewel step goes on to its line's gold button.
  h.stepSeconds(0.3f);
  EXPECT_TRUE(Press(row.object(), "Weapon/Range/Line/Jewel"));
  EXPECT_EQ(row.m_WeaponRangeLv->text(), "Lv. 6");
  EXPECT_EQ(page.GetWeaponRangeLevel(1), 6);
  // Still 4 from the gold press, so the jewel button raised the range line and not the damage
  // line.
  EXPECT_EQ(page.GetWeaponDamageLevel(1), 4);
}

TEST_F(ShippedUpgradeWindows, TheHangarsSliderZoomsItsCameraAndItsButtonsLeadToTheEditorAndTheUpgrades) {
  AircraftDlg& hangar = *AircraftDlg::Instance();
  hangar.Open();
  h.step(2);
  ASSERT_TRUE(hangar.IsShow());
  engine::ui::Slider& zoom = *hangar.m_kSlider;
  struct Case {
    const char* name;
    std::function<void()> move;
    float fov;
  };
  // The camera's angle falls as the slider rises, along 75 - 30 * value: 0 gives 75, the middle
  // 0.5 gives 60 and 1 gives 45. The first case goes through the event router like a real click;
  // the other two set the value directly.
  const Case cases[] = {
      {"pressed at its middle", [&] { EXPECT_TRUE(h.rt.ui().router().click(zoom.object())); }, 60.0f},
      {"at its top", [&] { zoom.setValue(1.0f); }, 45.0f},
      {"at its bottom", [&] { zoom.setValue(0.0f); }, 75.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.move();
    // The angle is read two frames after the move, which gives the hangar time to pass the
    // slider's value on to its camera.
    h.step(2);
    EXPECT_NEAR(hangar.m_k3dCam->fieldOfView, c.fov, 0.01f);
  }
  EXPECT_TRUE(Press(hangar, "Group/Enchant"));
  EXPECT_FALSE(hangar.IsShow());
  EXPECT_TRUE(UpgradeDlg::Instance()->IsShow());
  UpgradeDlg::Instance()->Close();
}

TEST_F(ShippedUpgradeWindows, TheEditorsShapeToolsFoldItsShapeLockOpensTheShapeShopAndItsChangeButtonTheBlockSwap) {
  GameEdit& edit = *GameEdit::Instance();
  edit.Open();
  h.step(3);
  ASSERT_TRUE(edit.IsShow());
  SceneObject& pan = *edit.m_gEditPan;
  ASSERT_TRUE(pan.activeInHierarchy());
  // A shape tool folds the tools away under the shape button, which unfolds them again.
  SceneObject& tools = *Find(pan, "Shapes");
  // The checks below follow a toggle, so they hold only if the tools start unfolded.
  ASSERT_TRUE(tools.activeSelf());
  EXPECT_TRUE(Press(pan, "Shapes/Stair"));
  EXPECT_EQ(edit.SELECT_SHAPE(), GameEdit::SHAPE::STAIR);
  EXPECT_FALSE(tools.activeSelf());
  EXPECT_TRUE(Press(pan, "Shape"));
  // The tools have to be out again here, because a lock beneath them is pressed next.
  EXPECT_TRUE(tools.activeSelf());
  // No shape owned: every shape tool shows its lock.
  for (const char* tool : {"Slant", "HalfSlant", "Half", "Qurt3", "Qurt", "Stick", "Stair"}) {
    EXPECT_TRUE(Find(pan, std::string("Shapes/") + tool + "/Lock")->activeSelf()) << tool;
  }
  EXPECT_TRUE(Press(pan, "Shapes/Slant/Lock"));
  ShapeShopDlg& shop = *ShapeShopDlg::Instance();
  ASSERT_TRUE(shop.IsShow());
  h.step(2);
  const std::vector<SlotItemUI*> rows = Rows(*shop.m_gScrollList);
  // ASSERT, since rows 0 and 2 are read by index right after.
  ASSERT_EQ(rows.size(), 7u) << "the shape sheet's rows";
  EXPECT_EQ(TextAt(rows[0]->object(), "name"), ZRLib::Localize("경사"));
  EXPECT_EQ(TextAt(rows[0]->object(), "Price"), "5");
  EXPECT_EQ(TextAt(rows[2]->object(), "Price"), "20");
  for (SlotItemUI* r : rows) {
    // The two objects show opposite states of a row: with no shape owned, the first is on and the
    // second off in all seven.
    const auto& owned = dynamic_cast<ShapeShopSlot&>(*r).m_gObject;
    EXPECT_TRUE(owned[0]->activeSelf());
    EXPECT_FALSE(owned[1]->activeSelf());
  }
  EXPECT_TRUE(Press(shop, "Group/Close"));
  EXPECT_FALSE(shop.IsShow());
  // The tools were unfolded when the shop opened, so one click on the toggle folds them. Had they
  // been folded, the same click would have brought them out.
  EXPECT_FALSE(tools.activeSelf()) << "the shop's close clicks the shape button";

  // Change lies beside Shapes and not inside it, so the folded tools do not take it away.
  EXPECT_TRUE(Press(pan, "Change"));
  ChangeBlockDlg& swap = *ChangeBlockDlg::Instance();
  ASSERT_TRUE(swap.IsShow());
  // Nothing is planned for a swap, so the placeholder takes 0. The expected text is built from the
  // localized pattern and thus follows the language in use.
  EXPECT_EQ(swap.m_kIncText1->text(), engine::text::format(ZRLib::Localize("총 {0}개 변환"), {0}));
  EXPECT_EQ(swap.m_kIncText2->text(), "+0");
  EXPECT_TRUE(Press(swap, "Group/Footer/OK"));
  EXPECT_FALSE(swap.IsShow()) << "an empty plan only toasts and closes";
  NoticeMessage& toast = *NoticeMessage::Instance();
  EXPECT_TRUE(toast.IsShow());
  EXPECT_EQ(toast.m_Message->text(), ZRLib::Localize("교체할 블록이 없습니다!"));
}

TEST_F(ShippedUpgradeWindows, TheFailedStagesStrongerButtonGoesHomeAndOffersTheEnchantChoice) {
  // As a lost war stage shows it: its close action leaves the stage for the map.
  FailStageDlg& fail = *FailStageDlg::Instance();
  // The flag is a global that outlives the test, so its value is kept here and put back on the
  // last line.
  const bool savedWar = ZRGlobal::g_bWarmode;
  ZRGlobal::g_bWarmode = true;
  int closes = 0;
  // GoStage in this action is what leaves the stage; the counter shows that the press ran the
  // action once and not a second time on closing.
  fail.Show([&closes] {
    ++closes;
    GamePlay::Instance()->GoStage();
  });
  h.step(2);
  EXPECT_TRUE(Press(fail, "Group/Stronger"));
  h.step(2);
  EXPECT_FALSE(fail.IsShow());
  EXPECT_EQ(closes, 1);
  // The recorded page is now the map and no longer the stage, while the enchant choice is open.
  EXPECT_EQ(BaseUI::m_gPrevPage.get(), Space_Map::Instance());
  SelectEnchantDlg& choice = *SelectEnchantDlg::Instance();
  ASSERT_TRUE(choice.IsShow());
  EXPECT_TRUE(choice.m_visible[0]->activeSelf());
  // Attack has to do three things: close the choice, open the upgrade page and leave
  // m_bBeginerCheck raised on it.
  EXPECT_TRUE(Press(choice, "Group/Attack"));
  EXPECT_FALSE(choice.IsShow());
  EXPECT_TRUE(UpgradeDlg::Instance()->IsShow());
  EXPECT_TRUE(UpgradeDlg::Instance()->m_bBeginerCheck);
  ZRGlobal::g_bWarmode = savedWar;
}

}  // namespace
