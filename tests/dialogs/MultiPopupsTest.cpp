// The popups of the multiplayer world and of kills on the stepped clock: the kill reward's ticket
// in the mining bag and quest 10 counted at each popup's own close, the event mob's reward, the
// ranking and item rewards, and the emoticon picker in and out of the world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/EmoticonDlg.hpp"
#include "dialogs/MultiRewardDlg.hpp"
#include "dialogs/MultiWinDlg.hpp"
#include "dialogs/RewardItemDlg.hpp"
#include "dialogs/RewardKillDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// The id of the quest that the closing kill popup advances.
constexpr int kKillQuest = 10;

// As in any class, the members are built in declaration order, so the harness with its type
// registration must stay first, and the managers must stand before the popups and the play page
// that use them.
struct MultiPopups : ::testing::Test {
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRSocketManager* link = &SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRHeroManager* profile = &SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRResourceManager* resources =
      &SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZRPoolManager* pools = &SceneObject::create("ZRPoolManager", root.get())->addComponent<ZRPoolManager>();
  ZRQuestManager* quests = &SceneObject::create("ZRQuestManager", root.get())->addComponent<ZRQuestManager>();
  ZRBuildObject* ship = &SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  TempInvenDlg* bag = &SceneObject::create("TempInvenDlg", ui.get(), true)->addComponent<TempInvenDlg>();
  MultiWinDlg* win = &SceneObject::create("MultiWinDlg", ui.get(), true)->addComponent<MultiWinDlg>();
  GamePlay* page = &SceneObject::create("GamePlay")->addComponent<GamePlay>();

  MultiPopups() {
    link->SetTransport(wire);
    link->m_bLogined = true;
    profile->m_gHero = ship;
    quests->Create();
    // The quest is put straight into the first record, without a sheet. The count of 1 has to be
    // set along with it so that the manager takes the record as loaded. The target of 50 keeps the
    // quest running through all the kills of a test.
    auto quest = std::make_shared<ZRStruct::QUESTDATA>();
    quest->m_nID = kKillQuest;
    quest->m_nMaxCount = 50;
    quests->m_kQuestData[0] = quest;
    quests->m_nCount = 1;
    h.step();
  }
  // The flag is static, so a test that entered the world would otherwise leave it false for the
  // next one.
  ~MultiPopups() override { ZRGlobal::g_bSingleGame = true; }

  // Relies on the record the constructor placed; without it GetQuestByID would have nothing to
  // return.
  int Kills() const { return quests->GetQuestByID(kKillQuest)->m_nCount; }
  // Steps three frames so that pending requests go out, then empties the wire, so that a second
  // call reports only newer requests.
  std::vector<Json> Sent(const char* file) {
    h.step(3);
    std::vector<Json> got = SentTo(*wire, file);
    wire->sent.clear();
    return got;
  }
};

// The clock runs as follows: the first kill comes at 0 s and the second at 1 s, the first close is
// due at 2 s and the second at 3 s. The checks at 2.1 s and 3.1 s each fall just after a close. A
// single shared timer, restarted by the second kill, would count only once.
TEST_F(MultiPopups, TwoKillsWithinTwoSecondsEachBringATicketAndCountQuestTenAtTheirOwnClose) {
  page->MultiKill(1);
  h.stepSeconds(1.0f);
  // The second kill comes as the server's push.
  ZRSocketManager::g_kWorldServices.MultiKill(1);
  // Tickets enter the bag when a kill is reported, while the quest waits for the close. So the bag
  // already holds 2 when the quest still stands at 0.
  EXPECT_EQ(bag->ExportData(), (Json::array({Json{{"Item", 106}, {"Count", 2}}})));
  EXPECT_EQ(Kills(), 0);
  h.stepSeconds(1.1f);
  EXPECT_EQ(Kills(), 1);
  // The first close must not hide the window, because the second kill's time is still running.
  EXPECT_TRUE(win->IsShow());
  h.stepSeconds(1.0f);
  EXPECT_EQ(Kills(), 2);
  EXPECT_FALSE(win->IsShow());
  // Waits a whole popup time more to show that no leftover timer counts a third kill.
  h.stepSeconds(2.0f);
  EXPECT_EQ(Kills(), 2);
  EXPECT_EQ(page->m_nMultiCount(), 2);
}

TEST_F(MultiPopups, TheEventMobsRewardShowsItsCountButTheBagTakesOneUnit) {
  RewardKillDlg* dlg = &SceneObject::create("RewardKillDlg", ui.get(), true)->addComponent<RewardKillDlg>();
  Ref<SceneObject> slotObject = SceneObject::create("Slot", &dlg->object(), false);
  ItemInfoSlot& slot = slotObject->addComponent<ItemInfoSlot>();
  dlg->m_kInfoSlot = Ref<ItemInfoSlot>(&slot);
  dlg->m_gTicket = SceneObject::create("Ticket", &dlg->object(), true);
  h.step();
  struct Case {
    int nItem;
    int nCount;
    int nBag;  // units of the item in the bag afterwards
  };
  // Item 37 is shown first with 5 and then with 1, and the bag goes to 1 and then to 2: the shown
  // count never reaches the bag. Item 16 then starts its own entry at 1.
  const Case cases[] = {{37, 5, 1}, {37, 1, 2}, {16, 3, 1}};
  for (const Case& c : cases) {
    int closes = 0;
    dlg->Show(c.nItem, c.nCount, [&] { ++closes; });
    EXPECT_TRUE(dlg->IsShow());
    EXPECT_EQ(slot.m_nItem, c.nItem);
    EXPECT_EQ(slot.m_nCount, c.nCount);
    EXPECT_TRUE(slotObject->activeSelf());
    EXPECT_FALSE(dlg->m_gTicket->activeSelf());
    // Stays 0 when the bag has no entry for the item, so a missing reward fails the check below.
    int held = 0;
    for (const Json& e : bag->ExportData()) {
      if (e["Item"] == c.nItem) held = e["Count"].get<int>();
    }
    EXPECT_EQ(held, c.nBag) << c.nItem << " x" << c.nCount;
    // The two steps bracket the closing time: still open at 1.4 s, closed at 1.6 s, with the
    // action run exactly once.
    h.stepSeconds(1.4f);
    EXPECT_EQ(closes, 0);
    h.stepSeconds(0.2f);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dlg->IsShow());
  }
  // The destroyed event mob's own route.
  ASSERT_TRUE(ZRMobManager::g_kServices.ShowRewardKill);
  // Goes through the slot the mob manager calls. Item 63 is new to the bag, so its entry is the
  // last one, again with one unit although 4 are shown.
  ZRMobManager::g_kServices.ShowRewardKill(63, 4);
  EXPECT_EQ(slot.m_nCount, 4);
  EXPECT_EQ(bag->ExportData().back(), (Json{{"Item", 63}, {"Count", 1}}));
}

TEST_F(MultiPopups, TheRankingRewardBagsATicketAndClosesWithItsActionOnceTheStarHasFlown) {
  MultiRewardDlg* dlg = &SceneObject::create("MultiRewardDlg", ui.get(), true)->addComponent<MultiRewardDlg>();
  auto text = [&](const char* name) {
    return Ref<engine::ui::Text>(&SceneObject::create(name, &dlg->object(), true)->addComponent<engine::ui::Text>());
  };
  dlg->m_kResultText = text("Result");
  dlg->m_kResultText2 = text("Result2");
  dlg->m_bkImage =
      Ref<engine::ui::Image>(&SceneObject::create("Bk", &dlg->object(), true)->addComponent<engine::ui::Image>());
  for (int i = 0; i < 2; ++i) {
    dlg->m_gStar.push_back(SceneObject::create("Star" + std::to_string(i), &dlg->object(), true));
    dlg->m_gStarEndPos.push_back(SceneObject::create("End" + std::to_string(i), &dlg->object(), true));
  }
  // Only star 1 gets an end away from the origin, which gives it a real distance to fly.
  dlg->m_gStarEndPos[1]->transform().setPosition({3, 0, 0});
  h.step();
  int closes = 0;
  dlg->Show([&] { ++closes; });
  EXPECT_EQ(dlg->m_kResultText->text(), "1개의 랭킹포인트와 입장교환권 획득!");
  EXPECT_EQ(dlg->m_kResultText2->text(), "입장권으로 교환해서 사용하세요!");
  // The ticket is in the bag as soon as the popup opens, before the star flies and before the
  // action runs.
  EXPECT_EQ(bag->ExportData(), (Json::array({Json{{"Item", 106}, {"Count", 1}}})));
  // Hidden at first; it appears only when its flight begins, within the next half second.
  EXPECT_FALSE(dlg->m_gStar[1]->activeSelf());
  h.stepSeconds(0.5f);
  EXPECT_TRUE(dlg->m_gStar[1]->activeSelf());  // star 1 leaves its start
  EXPECT_EQ(closes, 0);
  // Now 2.5 s after Show: the window has closed, but the fade of 4 s is only partly done, so the
  // alpha checked below must lie strictly between its ends.
  h.stepSeconds(2.0f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(dlg->IsShow());
  // The 4-s fade runs on.
  EXPECT_GT(dlg->m_bkImage->color.a, 0.0f);
  EXPECT_LT(dlg->m_bkImage->color.a, 1.0f);
}

TEST_F(MultiPopups, TheItemRewardGrowsItsIconAndClosesAfterItsTime) {
  RewardItemDlg* dlg = &SceneObject::create("RewardItemDlg", ui.get(), true)->addComponent<RewardItemDlg>();
  dlg->m_kName =
      Ref<engine::ui::Text>(&SceneObject::create("Name", &dlg->object(), true)->addComponent<engine::ui::Text>());
  dlg->m_kImage = Ref<engine::ui::TextureImage>(
      &SceneObject::create("Image", &dlg->object(), true)->addComponent<engine::ui::TextureImage>());
  h.step();
  dlg->Show(63);
  EXPECT_TRUE(dlg->IsShow());
  // The growth is over by 0.6 s, so the scale must be exactly the final one and not a value on the
  // way.
  h.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(dlg->m_kImage->transform().localScale().x, RewardItemDlg::kGrowScale);
  // Now at 1.1 s the popup is still open; the next step takes it to 1.3 s, past its closing time.
  h.stepSeconds(0.5f);
  EXPECT_TRUE(dlg->IsShow());
  h.stepSeconds(0.2f);
  EXPECT_FALSE(dlg->IsShow());
}

// The picker with a list of its rows.
struct Emoticons : MultiPopups {
  EmoticonDlg* dlg = &SceneObject::create("EmoticonDlg", ui.get(), true)->addComponent<EmoticonDlg>();
  ScrollListUI* list = nullptr;

  Emoticons() {
    // The effect is created from a template of this name. A bare root object is enough, because
    // the tests look only at its position and whether it is active.
    EXPECT_TRUE(h.content.writeTemplate("Particle/EmojiSmile",
                                        Json{{"format", "engine-template/1"}, {"root", {{"name", "EmojiSmile"}}}}));
    dlg->m_visible = {SceneObject::create("Content", &dlg->object(), true)};
    Ref<SceneObject> lo = SceneObject::create("List", dlg->m_visible[0].get(), true);
    list = &lo->addComponent<ScrollListUI>();
    dlg->m_gScrollList = Ref<ScrollListUI>(list);
    Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
    grid->addComponent<engine::ui::GridLayout>();
    list->m_kSlotTemplate = Ref<SlotItemUI>(&SceneObject::create("Row", grid.get(), true)->addComponent<SlotItemUI>());
    // Distinct values on each axis, so that a mixed-up or missing coordinate shows in the effect's
    // position.
    ship->transform().setPosition({5, 20, 7});
    h.step();
  }
  // The row of EmojiSmile (2) pressed.
  void PressSmile() {
    // The steps after Open let the list fill before its rows are read. Row 1 is the second row and
    // holds key 2. A failed assert leaves only this helper, not the test that called it.
    dlg->Open();
    h.step(2);
    ASSERT_EQ(list->GetCount(), 23);
    ASSERT_EQ(list->GetInt(1, "key"), 2);
    dlg->OnButtonClick(1);
  }
  // Finds the effect through the pool under its template name and returns the first object there,
  // or null if none was ever made. The lookup uses find, so that asking does not create an empty
  // pool entry.
  SceneObject* Shown() {
    const auto it = pools->m_Pool.find("EmojiSmile");
    if (it == pools->m_Pool.end() || it->second->m_List.empty()) return nullptr;
    return it->second->m_List.front().get();
  }
};

TEST_F(Emoticons, OutsideTheWorldTheWindowClosesAndTheEffectShowsWithoutARequest) {
  ZRGlobal::g_bSingleGame = true;
  PressSmile();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_TRUE(Sent("./file/WorldManager").empty());
  SceneObject* shown = Shown();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeSelf());
  // The effect stands 10 units above the ship: the ship is at (5, 20, 7), so the effect is at (5,
  // 30, 7).
  EXPECT_EQ(shown->transform().position(), (engine::Vec3{5, 30, 7}));
  // After its 2 s the effect is switched off but not destroyed, so the pointer taken earlier can
  // still be read.
  h.stepSeconds(2.1f);
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(Emoticons, InTheWorldTheEmoticonGoesToTheRoomToo) {
  // The only difference from the test before: with this flag false the same press also sends a
  // request.
  ZRGlobal::g_bSingleGame = false;
  PressSmile();
  EXPECT_FALSE(dlg->IsShow());
  const std::vector<Json> sent = Sent("./file/WorldManager");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["CT"], 7);
  EXPECT_EQ(sent[0]["Etype"], 2);
  // The player's own copy is shown locally, without waiting for an answer from the room.
  ASSERT_NE(Shown(), nullptr);
}

}  // namespace
