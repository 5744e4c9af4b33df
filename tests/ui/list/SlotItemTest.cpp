// List rows: binding by child name with the special names, the row of a hidden list, the
// purchase grants by "Result", the column-driven show/hide child, the tap marker and the
// loading cover.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListFixture.hpp"
#include "engine/core/datetime.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/input/input_system.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/framework/MainUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using namespace listtest;

// A cell reaches every child whose object name equals its column. "Missing" has no column, so its
// text survives the update, which shows that unmatched children are left alone rather than
// blanked.
TEST_F(ListWorld, ChildrenNamedAfterColumnsBindTextsThenImagesThenRawImages) {
  auto& name = Child<engine::ui::Text>("Name");
  auto& untouched = Child<engine::ui::Text>("Missing");
  untouched.setText("kept");
  auto& pic = Child<engine::ui::Image>("Pic");
  auto& fill = Child<engine::ui::Image>("Fill");
  // The image type decides how the cell is read: a Filled image takes "0.25" as its fill amount,
  // while "Pic" takes "star" as a sprite name.
  fill.type = engine::ui::ImageType::Filled;
  auto& tex = Child<engine::ui::TextureImage>("Tex");
  auto& emptyTex = Child<engine::ui::TextureImage>("None");
  const auto star = AddSprite("star");
  // The cell holds only the bare name. "moon" is found as "Texture/moon", so the folder is added
  // during binding.
  const auto moon = AddTexture("Texture/moon");
  const auto empty = AddTexture("Texture/Empty");
  columns = {"Name", "Pic", "Fill", "Tex", "None"};
  rows = {{"첫째", "star", "0.25", "moon", ""}};
  list->UpdateData(nullptr);
  EXPECT_EQ(name.text(), "첫째");
  EXPECT_EQ(untouched.text(), "kept");
  EXPECT_EQ(pic.sprite, star);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
  EXPECT_EQ(tex.texture, moon);
  EXPECT_EQ(emptyTex.texture, empty);
}

TEST_F(ListWorld, RefusedPictureNamesShowNothingAndLogOnce) {
  auto& pic = Child<engine::ui::Image>("Pic");
  auto& tex = Child<engine::ui::TextureImage>("Tex");
  // Both pictures start out set, so the null checks below prove that a refused name clears the old
  // picture instead of leaving it in place.
  pic.sprite = AddSprite("old");
  tex.texture = AddTexture("Texture/old");
  columns = {"Pic", "Tex"};
  rows = {{"../Sprite/secret", "../../etc"}};
  list->UpdateData(nullptr);
  // Binds the same cells a second time. The warning count must still be 1, so a refused name is
  // not reported again on each refresh.
  list->UpdateSlot();
  EXPECT_EQ(pic.sprite, nullptr);
  EXPECT_EQ(tex.texture, nullptr);
  EXPECT_EQ(w.h.log().countContaining(engine::log::Level::Warning, "\"../Sprite/secret\" refused"), 1);
}

TEST_F(ListWorld, TheSpecialNames) {
  // Two widgets share the name "Ranking" and are told apart by component type. Rank 2 gives the
  // image the silver sprite; rank 4 gives it the default sprite and writes "4" in the text.
  auto& rankText = Child<engine::ui::Text>("Ranking");
  auto& rankImage = Child<engine::ui::Image>("Ranking");
  auto& end = Child<engine::ui::Text>("Enddate");
  auto& price = Child<engine::ui::Text>("Price");
  auto& check = Child<engine::ui::Image>("Check");
  auto& item = Child<engine::ui::TextureImage>("ItemID");
  auto& isNew = Child<engine::ui::TextureImage>("New");
  const auto silver = AddSprite("icon_rank_silver");
  const auto plain = AddSprite("icon_rank_default");
  const auto on = AddSprite("Check");
  const auto off = AddSprite("UnCheck");
  const auto dia = AddTexture("Texture/Dia_1");
  const auto fresh = AddTexture("Texture/New");
  const auto clear = AddTexture("Texture/Translucent");
  const auto icon57 = AddTexture("ItemIcon/Ship57");
  // The table must be grown before index 57 is written. The entry's nID equals its index, so the
  // item is the same whether it is looked up by position or by id.
  data->m_kGItemdata.resize(60);
  data->m_kGItemdata[57].nID = 57;
  data->m_kGItemdata[57].sziconname = "Ship57";
  // For CoinType 4 the price text comes from this entry, found by the row's PID: the first row
  // shows the first of the three strings and its own "500" is ignored. The second row has CoinType
  // 1 and shows "500".
  data->m_kCoinData.set("gem_100", {{"₩1,200", "$0.99", "¥120"}});
  // End dates are built from the current UTC time, so the test does not age. 301 and 299 days lie
  // on either side of the limit above which the row shows "-" instead of the time left.
  const auto in = [](double days) {
    return (engine::DateTime::utcNow() + engine::TimeSpan::fromDays(days)).format("yyyy-MM-dd HH:mm:ss");
  };
  columns = {"Ranking", "Enddate", "Price", "CoinType", "PID", "Check", "ItemID", "New"};
  // ItemID 1002 only picks the Dia_1 picture and leaves m_nItemID at 0, whereas 57 is looked up in
  // the item table, takes its icon from there and is stored on the row.
  rows = {{"2", in(301), "500", "4", "gem_100", "true", "1002", "1"},
          {"4", in(299), "500", "1", "", "false", "57", "0"}};
  list->m_bStartClick = false;
  list->UpdateData(nullptr);
  // The first row is the template itself, so the references taken before the update still point at
  // its widgets.
  SlotItemUI* first = Slots()[0];
  EXPECT_EQ(rankText.text(), "");
  EXPECT_EQ(rankImage.sprite, silver);
  EXPECT_EQ(end.text(), "-");
  EXPECT_EQ(price.text(), "₩1,200");
  EXPECT_EQ(check.sprite, on);
  EXPECT_EQ(item.texture, dia);
  EXPECT_EQ(first->m_nItemID, 0);
  EXPECT_EQ(isNew.texture, fresh);

  // The second row is a copy of the template: read its own children.
  SlotItemUI* second = Slots()[1];
  // The second argument only carries the component type and is never dereferenced, which is why
  // callers pass a typed null pointer. The type is needed because "Ranking" names both a text and
  // an image.
  auto childOf = [&](const char* n, auto* typeTag) {
    using T = std::remove_pointer_t<decltype(typeTag)>;
    for (T* c : second->object().getComponentsInChildren<T>(true)) {
      if (c->object().name() == n) return c;
    }
    // Both returns must have type T* for the lambda's return type to be deduced; a bare nullptr
    // would not compile beside the return in the loop.
    return static_cast<T*>(nullptr);
  };
  EXPECT_EQ(childOf("Ranking", static_cast<engine::ui::Text*>(nullptr))->text(), "4");
  EXPECT_EQ(childOf("Ranking", static_cast<engine::ui::Image*>(nullptr))->sprite, plain);
  // The exact text depends on the moment the test runs, so it is only checked to be something
  // other than the "-" of a far date.
  const std::string left = childOf("Enddate", static_cast<engine::ui::Text*>(nullptr))->text();
  EXPECT_NE(left, "-");
  EXPECT_FALSE(left.empty());
  EXPECT_EQ(childOf("Price", static_cast<engine::ui::Text*>(nullptr))->text(), "500");
  EXPECT_EQ(childOf("Check", static_cast<engine::ui::Image*>(nullptr))->sprite, off);
  EXPECT_EQ(childOf("ItemID", static_cast<engine::ui::TextureImage*>(nullptr))->texture, icon57);
  EXPECT_EQ(childOf("New", static_cast<engine::ui::TextureImage*>(nullptr))->texture, clear);
  EXPECT_EQ(second->m_nItemID, 57);
  second->OnSelect();
  EXPECT_EQ(ValueUI::g_kSelectItemData.nID, 57) << "a tap selects the row's item";
}

TEST_F(ListWorld, ARowOfAHiddenListIsStoredButNotBound) {
  auto& name = Child<engine::ui::Text>("Name");
  name.setText("before");
  list->m_bStartClick = false;
  columns = {"Name"};
  rows = {{"after"}};
  list->UpdateData(nullptr);
  list->object().setActive(false);
  SlotItemUI* row = Slots()[0];
  // UpdateData has already created this row and bound "after" to it. Clearing the flag and putting
  // "before" back makes it look new, so the checks below see only what Create does while the list
  // is inactive.
  row->m_bCreated = false;
  name.setText("before");
  row->Create(list, 0);
  EXPECT_EQ(row->m_nNumber, 0);
  EXPECT_EQ(row->m_gList.get(), list);
  EXPECT_FALSE(row->IsCreate());
  EXPECT_EQ(name.text(), "before");
}

TEST_F(ListWorld, VariantsFollowTheWindowGroupType) {
  SceneObject* a = SceneObject::create("A", &templ->object(), true).get();
  SceneObject* b = SceneObject::create("B", &templ->object(), true).get();
  // The window's group type counts from 1 while this list counts from 0: type 2 shows b, at index
  // 1. Type 3 points past the two entries, so both are hidden.
  templ->m_gGroupType = {a->ref(), b->ref()};
  columns = {"Name"};
  rows = {{"x"}};
  dlg->m_nGroupType = 2;
  list->UpdateData(nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  dlg->m_nGroupType = 3;
  // Changing the window's type does nothing by itself to rows already built; the rows are
  // refreshed here before the new type is checked.
  list->UpdateSlot();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

// A purchase row with a server link on a transport double; gold prices of 0 pay at once.
struct Purchase : ListWorld {
  // Shared with the link, so the test can still read and clear the sent frames after handing the
  // transport over.
  std::shared_ptr<FakeSocketTransport> transport = std::make_shared<FakeSocketTransport>();
  ZRSocketManager* link = nullptr;
  ZRInvenManager* inven = nullptr;
  ZRHeroManager* hero = nullptr;
  std::vector<std::string> shown;

  Purchase() {
    link = &SceneObject::create("ZRSocketManager", w.root.get())->addComponent<ZRSocketManager>();
    inven = &SceneObject::create("ZRInvenManager", w.root.get())->addComponent<ZRInvenManager>();
    hero = &SceneObject::create("ZRHeroManager", w.root.get())->addComponent<ZRHeroManager>();
    link->SetTransport(transport);
    link->m_bLogined = true;
    ZRSocketManager::g_GetMyID = [] { return 1001; };
    SlotItemUI::g_kServices.ShowBuyMessage = [this](const std::string& goods, const std::string& help,
                                                    const std::string&, int, int, const std::string& price,
                                                    std::function<void()> ok) {
      shown.push_back("buy " + goods + " / " + help + " / " + price);
      ok();
    };
    SlotItemUI::g_kServices.ShowTakeCoin = [this](int coin) { shown.push_back("coin " + std::to_string(coin)); };
    SlotItemUI::g_kServices.ShowTakeItem = [this](int item) { shown.push_back("item " + std::to_string(item)); };
    SlotItemUI::g_kServices.ShowTakeImage = [this](const std::string& image, const std::string& title,
                                                   const std::string& text) {
      shown.push_back("image " + image + " " + title + " " + text);
    };
    // The rows passed to Buy list their ten cells in exactly this order; a column added or moved
    // here means changing every Buy call.
    columns = {"CoinType", "Price", "Value", "Result", "Item", "Count", "title", "Help", "Icon", "ItemArray"};
    list->m_bStartClick = false;
  }
  // The id hook is static and outlives the fixture, so it is cleared for the tests that follow.
  ~Purchase() override { ZRSocketManager::g_GetMyID = nullptr; }

  // Replaces the whole data with a single row, binds it again and presses buy on row 0, so a test
  // can call it several times in sequence.
  void Buy(std::vector<std::string> row) {
    rows = {std::move(row)};
    list->UpdateData(nullptr);
    Slots()[0]->OnBuy();
  }
  // Runs two frames before reading, to give the link time to send. The transport is not emptied
  // here, so a test that counts messages clears it between purchases.
  std::vector<Json> Sent() {
    w.h.step(2);
    std::vector<Json> out;
    for (const auto& f : transport->sent) out.push_back(Unframe(f));
    return out;
  }
};

TEST_F(Purchase, CurrencyGrantsSendAPositiveSpendThenShowThePopup) {
  // Result selects the currency that num1 carries: "1" gives 1, "2" gives 2, but "4" gives 0.
  const struct {
    const char* result;
    int coin;
  } cases[] = {{"1", 1}, {"2", 2}, {"4", 0}};
  for (const auto& c : cases) {
    transport->sent.clear();
    shown.clear();
    // Value is 5 and Count is 10. The request carries 10, and the same 10 replaces {0} in the help
    // text, giving "10 골드".
    Buy({"1", "0", "5", c.result, "0", "10", "골드", "{0} 골드", "", ""});
    const std::vector<Json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.result;
    EXPECT_EQ(sent[0]["File"], "./file/UseCoin");
    EXPECT_EQ(sent[0]["num1"], c.coin);
    EXPECT_EQ(sent[0]["Coin1"], 10) << "Count overrides Value";
    EXPECT_EQ(shown, std::vector<std::string>{"buy 골드 / 10 골드 / 0"});
    // Up to here only the question has been shown. The coin popup appears after this reply, which
    // repeats the request's Func.
    link->OnReceive(Frame(Json{{"Func", sent[0]["Func"]}, {"Result", "ok"}, {"Coins", Json::array({1, 2, 3, 4})}}));
    w.h.step(2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "coin " + std::to_string(c.coin));
  }
}

TEST_F(Purchase, ItemAndBundleGrantsGoToTheInventory) {
  Buy({"1", "0", "5", "3", "11", "3", "블록", "", "", ""});
  EXPECT_EQ(inven->GetItemTotalCount(11), 3);
  EXPECT_EQ(shown.back(), "item 11");
  // A bundle adds Count of each id in ItemArray: item 11 goes from 3 to 5, and item 12 starts at
  // 2.
  Buy({"1", "0", "5", "6", "0", "2", "묶음", "도움말 {0}", "Pack", "11,12"});
  EXPECT_EQ(inven->GetItemTotalCount(11), 5);
  EXPECT_EQ(inven->GetItemTotalCount(12), 2);
  EXPECT_EQ(shown.back(), "image Pack 묶음 도움말 {0}") << "the bundle popup shows the help unformatted";
}

TEST_F(Purchase, ResultZeroGoesToTheWindowAndFiveRemovesAdverts) {
  Buy({"1", "0", "5", "0", "0", "0", "창", "", "", ""});
  EXPECT_EQ(dlg->calls.back(), "OnBuy 0");
  // Drops whatever the first purchase sent, so the single message counted below belongs to the
  // advert purchase.
  transport->sent.clear();
  Buy({"1", "0", "5", "5", "0", "0", "광고", "", "", ""});
  EXPECT_TRUE(hero->m_bAdDel);
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["File"], "./file/updateUser");
  EXPECT_EQ(sent[0]["Column"], "AdDel");
  EXPECT_EQ(sent[0]["Values"], "1");
}

TEST_F(ListWorld, ShowHideSlotPollsEveryThreeTenths) {
  SceneObject* mark = SceneObject::create("Mark", &templ->object(), true).get();
  auto& watcher = Child<ShowHideSlot>("Watch");
  watcher.m_szColumn = "Flag";
  watcher.m_gvisible = mark->ref();
  columns = {"Flag"};
  rows = {{"0"}};
  list->UpdateData(nullptr);
  EXPECT_TRUE(mark->activeSelf());
  // No poll has happened by 0.25 s, so the "0" has no effect yet. The next step reaches 0.35 s,
  // past the first poll at 0.3 s, and the mark is hidden.
  w.h.stepSeconds(0.25f);
  EXPECT_TRUE(mark->activeSelf());
  w.h.stepSeconds(0.1f);
  EXPECT_FALSE(mark->activeSelf());
  // Changes only the stored cell, without refreshing the list. The clock then goes from 0.35 s to
  // 0.65 s, which takes in the next poll at 0.6 s.
  list->SetString(0, "Flag", "1");
  w.h.stepSeconds(0.3f);
  EXPECT_TRUE(mark->activeSelf());
}

TEST_F(ListWorld, MainUIPlacesATapMarkerAtThePointer) {
  engine::Ref<SceneObject> canvasObj = SceneObject::create("Canvas", nullptr, true);
  canvasObj->addComponent<engine::ui::Canvas>();
  SceneObject* temp = SceneObject::create("Temp", canvasObj.get(), true).get();
  SceneObject* marker = SceneObject::create("Marker", canvasObj.get(), true).get();
  marker->setActive(false);
  MainUI& main = canvasObj->addComponent<MainUI>();
  main.m_gClickCursor = marker->ref();
  main.m_gTempUI = temp->ref();
  w.h.step();
  // The expected position is read before the press; the pointer does not move afterwards, so the
  // marker's local position can be compared exactly.
  const engine::Vec3 at = ZRVexalLib::ZRMath::ConvertByMousePos();
  w.h.rt.input().injector().mouseDown(0);
  w.h.step();
  ASSERT_EQ(temp->childCount(), 1);
  EXPECT_TRUE(temp->child(0)->activeSelf());
  EXPECT_EQ(temp->child(0)->transform().localPosition(), at);
  // The button is still held, since no release was injected. A marker made for every held frame
  // would give a second child here.
  w.h.step();
  EXPECT_EQ(temp->childCount(), 1) << "only the frame the button goes down";
}

TEST_F(ListWorld, TheLoadingCoverOfALoadedMapClosesSixTenthsAfterShow) {
  engine::Ref<SceneObject> holder = SceneObject::create("LoadingDlg", w.root.get(), true);
  holder->addComponent<LoadingDlg>().m_visible.push_back(SceneObject::create("Group0", holder.get(), true));
  ZRMapManager& maps = SceneObject::create("ZRMapManager", w.root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", w.root.get())->addComponent<ZRFaceMap>();
  // The cover closes by itself here because the selected map already reports its load as ended.
  // The checks at 0.55 s and 0.65 s enclose the 0.6 s delay.
  face.m_bLoadEndTask = true;
  maps.m_kSelectMap = engine::Ref<ZRFaceMap>(&face);
  ASSERT_NE(LoadingDlg::Instance(), nullptr);
  LoadingDlg::Show(true);
  EXPECT_TRUE(LoadingDlg::Instance()->IsShow());
  w.h.stepSeconds(0.55f);
  EXPECT_TRUE(LoadingDlg::Instance()->IsShow());
  w.h.stepSeconds(0.1f);
  EXPECT_FALSE(LoadingDlg::Instance()->IsShow());
}

}  // namespace
