// The ship catalogue on the server link's test transport: the preview and prices of a selected
// row, the block levels, the purchase (its slot save, retry and slot level), the trade-in, the
// hangar slot switch, the exhibition, the trade-in toast of the first opening, and the uploaded
// ship's purchase window (design and ship).
#include "dialogs/AirShopDlg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/register_types.hpp"
#include "dialogs/ships/UserGoodsBuyDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/GameEdit.hpp"
#include "shell/register_types.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "ui/register_types.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using shiptest::BLASTER;
using shiptest::HULL;
using shiptest::HULL2;

// The one player id in these tests: the id hook returns it, the ship carries it, and it comes back
// as IDX in a slot request and as the Name of an exhibited picture.
constexpr int kPlayer = 77;
// The currency numbers as a spend sends them in num1 and as the sheets name them. They are also
// the positions in a Coins array: {0, 9, 7, 0} means 9 gold and 7 gems.
constexpr int kGold = 1;
constexpr int kGem = 2;
// Compared as whole strings with the recorded toasts, so a change of the dialog's wording has to
// be repeated here.
constexpr const char* kSaveFailed = "비행기를 슬롯에 보관하지 못했습니다!";
constexpr const char* kSelectFailed = "비행기를 선택하지 못했습니다!";
// Pure blue, opaque: the colour the ship camera clears to. What Paint() draws must differ from it,
// or a drawn ship could not be told from the empty background.
const engine::Color kKey{0.0f, 0.0f, 1.0f, 1.0f};

// Document bytes of cells {x, y, z, item} with shape x % 3 and colour x % 5.
engine::Bytes Doc(const std::vector<std::array<int, 4>>& cells) {
  // The key packs a cell into one index for a width of 32: {5, 1, 0} becomes 5 + 32 * 1 = 37. Keep
  // x and y from 0 to 31, otherwise two cells can share a key and the later one replaces the
  // earlier. The width matches the SELLWIDTH given to the ship and the showcase.
  std::map<int, ZRStruct::BlockData> map;
  for (const auto& [x, y, z, item] : cells) {
    map[x + 32 * (y + 32 * z)] = {static_cast<std::uint16_t>(item), static_cast<std::uint8_t>(x % 3),
                                  static_cast<std::uint8_t>(x % 5)};
  }
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

// n hull cells in rows of 32.
engine::Bytes Hull(int n, int item = HULL) {
  std::vector<std::array<int, 4>> cells;
  // Hull(40) fills x 0 to 31 at y 0 and x 0 to 7 at y 1. The block count therefore equals n, which
  // the level tests rely on.
  for (int i = 0; i < n; ++i) cells.push_back({i % 32, i / 32, 0, item});
  return Doc(cells);
}

// Built as a JSON binary value, not an array of numbers, because that is the kind BytesOf()
// accepts on the way back.
Json Binary(const engine::Bytes& bytes) { return Json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

// The bytes of a sent binary value; empty for any other.
engine::Bytes BytesOf(const Json& value) {
  // get_binary() throws on any other kind of value, so the check turns a wrong or absent field
  // into a failed comparison instead of an exception.
  if (!value.is_binary()) return {};
  return engine::Bytes(value.get_binary().begin(), value.get_binary().end());
}

// The fixture puts player, wallet, link, capture box and windows into one scene. A test presses a
// dialog's handler, reads the request from the wire with Sent(), answers it with Reply(), and then
// looks at ship, wallet, slot and toasts. The gap between request and reply is where the tests
// check that nothing has changed too early.
struct AirShop : shiptest::Ship {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  // Member initialisers run before the constructor body, so this and the next member hold the
  // hooks as they were before the body replaces them. The destructor puts them back.
  const std::function<int()> savedID = ZRSocketManager::g_GetMyID;
  decltype(ZRGlobal::g_kServices.ShowNotice) savedNotice = ZRGlobal::g_kServices.ShowNotice;
  ZRHeroManager* profile = nullptr;
  ZRCoinManager* wallet = nullptr;
  ZRSocketManager* link = nullptr;
  ZRHero* hero = nullptr;
  ZRCaptureBox* box = nullptr;
  ZRShowAirObject* showcase = nullptr;
  engine::render::Camera* cam = nullptr;
  // Shared by the camera and the fixture, so Paint() can write pixels straight into what the
  // capture reads.
  std::shared_ptr<engine::render::RenderTarget> target;
  Ref<SceneObject> uiRoot;
  BuyMessageDlg* confirm = nullptr;
  TalkMessageDlg* talk = nullptr;
  UserGoodsBuyDlg* goods = nullptr;
  AirShopDlg* shop = nullptr;
  ScrollListUI* list = nullptr;
  engine::ui::Text* label1 = nullptr;
  engine::ui::Text* label2 = nullptr;
  Ref<SceneObject> tip1, tip2, info;
  std::vector<std::string> toasts;

  AirShop() {
    opponents::registerTypes(h.rt.registry());
    net::registerTypes(h.rt.registry());
    ui::registerTypes(h.rt.registry());
    dialogs::registerTypes(h.rt.registry());
    shell::registerTypes(h.rt.registry());
    profile = &Add<ZRHeroManager>("ZRHeroManager");
    wallet = &Add<ZRCoinManager>("ZRCoinManager");
    link = &Add<ZRSocketManager>("ZRSocketManager");
    // From here the link's requests land in the fake transport's sent list, and a test supplies
    // the replies by hand.
    dialogtest::Connect(*link, wire);
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
    AirShopDlg::g_nCount = 1;  // the first opening's toast has its own test

    hero = &Make<ZRHero>("MyShip");
    hero->SELLWIDTH = 32;
    hero->CreatePower();
    hero->BodyCreate();
    hero->m_nID = kPlayer;
    profile->m_gHero = hero;
    // Three cells is the mark of an unchanged player's ship: many tests read size() == 3 as
    // "nothing happened yet". The catalogue ships have 2 or 40 cells, so a swap with one of them
    // shows in the count.
    hero->CopyBuffer(Hull(3));
    Gems(100, 1000);

    // Two rows that differ in currency and in price: Cheap costs 50 gems, Big costs 300 gold. The
    // second column names the ship's document under AirCraft, written below.
    Put(AirShopDlg::kAirSheet, shiptest::SheetText({{"key", "파일", "Name", "IconImage", "코인유형", "Price"},
                                                    {"1", "cheap", "Cheap", "icon_cheap", "2", "50"},
                                                    {"2", "big", "Big", "icon_big", "1", "300"}}));
    // At 130 gems the package costs more than the 100-gem ship most trade-in tests give the
    // player, so it is the row with a real difference to pay.
    Put(AirShopDlg::kPackageSheet, shiptest::SheetText({{"key", "파일", "Name", "IconImage", "코인유형", "Price"},
                                                        {"1", "pack", "Pack", "icon_pack", "2", "130"}}));
    // Block counts by slot level. A ship is labelled with the first level whose count is above its
    // own, so 30 blocks already belong to level 2, and 70 blocks find no level.
    Put(AirShopDlg::kSlotSheet, shiptest::SheetText({{"key", "개수"}, {"1", "30"}, {"2", "50"}, {"3", "70"}}));
    EXPECT_TRUE(h.content.writeBytes("AirCraft/cheap.bytes", Doc({{1, 0, 0, HULL}, {2, 0, 0, HULL2}})));
    EXPECT_TRUE(h.content.writeBytes("AirCraft/big.bytes", Hull(40, HULL2)));
    // x values 4 and 5 give shapes 1 and 2 and colours 4 and 0, so a preview that mixed up shape
    // and colour would not match.
    EXPECT_TRUE(h.content.writeBytes("AirCraft/pack.bytes", Doc({{4, 0, 0, HULL}, {5, 1, 0, BLASTER}})));

    // The capture box: its ship stand with the showcase and a camera drawing into a target.
    Ref<SceneObject> capture = SceneObject::create("ZRCaptureBox", root.get(), true);
    box = &capture->addComponent<ZRCaptureBox>();
    Ref<SceneObject> airDir = SceneObject::create("AirDir", capture.get(), true);
    box->m_gAirDir = airDir;
    showcase = &SceneObject::create("Showcase", airDir.get(), true)->addComponent<ZRShowAirObject>();
    showcase->SELLWIDTH = 32;
    showcase->CreatePower();
    showcase->BodyCreate();
    box->m_gAirObject = Ref<ZRShowAirObject>(showcase);
    cam = &SceneObject::create("AirCam", airDir.get(), true)->addComponent<engine::render::Camera>();
    target = std::make_shared<engine::render::RenderTarget>(16, 16);
    // Together with the camera's background this keeps an undrawn target in one solid key colour,
    // which is what the empty-capture test depends on.
    target->fill(kKey.toColor32());
    cam->target = target;
    cam->clear = engine::render::CameraClear::SolidColor;
    cam->background = kKey;
    box->m_kAirCam = Ref<engine::render::Camera>(cam);
    box->m_gObjectBox = SceneObject::create("ObjectBox", capture.get(), true);
    box->m_gSelectDir = SceneObject::create("SelectDir", box->m_gObjectBox.get(), true);

    uiRoot = SceneObject::create("UI Root", nullptr, true);
    confirm = &Window<BuyMessageDlg>("BuyMessageDlg");
    talk = &Window<TalkMessageDlg>("TalkMessageDlg");
    goods = &Window<UserGoodsBuyDlg>("UserGoodsBuyDlg");
    goods->m_kCost = Ref<engine::ui::Text>(&Child<engine::ui::Text>(goods->object(), "Cost"));
    shop = &Window<AirShopDlg>("AirShopDlg");
    shop->m_visible = {SceneObject::create("Content", &shop->object(), true)};
    list = &dialogtest::RowList(*shop->m_visible[0]);
    shop->m_gScrollList = Ref<ScrollListUI>(list);
    label1 = &Child<engine::ui::Text>(*shop->m_visible[0], "Lv1");
    label2 = &Child<engine::ui::Text>(*shop->m_visible[0], "Lv2");
    shop->m_kBlockLvInfo = Ref<engine::ui::Text>(label1);
    shop->m_kBlockLvInfo2 = Ref<engine::ui::Text>(label2);
    // Grey, so that it cannot be confused with the red that the labels take when a ship is over
    // the allowance.
    shop->m_kBlockLvColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    tip1 = SceneObject::create("Tip1", shop->m_visible[0].get(), true);
    tip2 = SceneObject::create("Tip2", shop->m_visible[0].get(), true);
    info = SceneObject::create("Info", &shop->object(), false);
    shop->m_gHelpTip1 = tip1;
    shop->m_gHelpTip2 = tip2;
    shop->m_gInfoType = info;
    // Run once the references above are set, so whatever the components do in their first frame
    // finds the scene complete.
    h.step();
  }
  ~AirShop() override {
    ZRSocketManager::g_GetMyID = savedID;
    // The replaced hook captures this fixture and writes to its toasts, so it must not outlive it.
    // The selected object and the open-window list are static too, and would carry over into the
    // next test.
    ZRGlobal::g_kServices.ShowNotice = savedNotice;
    ZRObject::g_kSelectObject = {};
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Add(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  template <class T>
  T& Window(const char* name) {
    return SceneObject::create(name, uiRoot.get(), true)->addComponent<T>();
  }
  template <class T>
  static T& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::create(name, &parent, true)->addComponent<T>();
  }
  // Gems come first in the parameters but gold comes first in the array: Gems(0, 500) is a wallet
  // of 500 gold and no gems.
  void Gems(int nGems, int nGold) {
    const Json coins = Json::array({0, nGold, nGems, 0});
    wallet->SetData(&coins);
  }
  // The player's ship worth nGems gems.
  void HeroPrice(int nGems) { hero->m_nPrice = nGems * 400; }
  // The documents sent to that file so far; Clear() empties the wire.
  std::vector<Json> Sent(const char* file) { return dialogtest::SentAfter(h, *wire, file, 6); }
  // Sent() returns what has piled up for a file since the last Clear(). To count the requests of
  // one step, clear before that step.
  void Clear() { wire->sent.clear(); }
  void Reply(const Json& request, Json doc) { dialogtest::Reply(h, *link, request, std::move(doc)); }
  // The balances differ from the starting wallet of 100 gems and 1000 gold, so a test can tell
  // that the wallet took the reply's numbers and did not subtract the price itself.
  static Json Ok(int nGems = 7, int nGold = 9) {
    return Json{{"Result", "ok"}, {"Coins", Json::array({0, nGold, nGems, 0})}};
  }
  // Opens the catalogue on group nGroup and selects row r.
  void Select(int nGroup, int r) {
    shop->Show(nGroup);
    // A failed ASSERT leaves only this helper, not the calling test, and it needs the helper to
    // return void.
    ASSERT_TRUE(shop->IsShow());
    SlotItemUI* view = list->GetSlot(r);
    ASSERT_NE(view, nullptr);
    view->OnSelect();
  }
  // The hangar list: rows of server keys on the page's list.
  void SlotRows(const Json& rows) {
    // Rows are put straight into the list as server data, with no request for them. This also sets
    // the page's group to the hangar, so a test of another group has to set its own group
    // afterwards.
    shop->m_nGroupType = AirShopDlg::kGroupMyAir;
    list->m_Type = ScrollListUI::TYPE::DB;
    list->m_jsData = rows;
  }
  // What the ship camera drew: a red box on the key colour (the frame loop clears the target).
  void Paint() {
    // An opaque red box 6 pixels wide and 4 high. The index uses the target's width of 16.
    for (int y = 4; y < 8; ++y) {
      for (int x = 3; x < 9; ++x) target->cpuPixels()[static_cast<std::size_t>(y) * 16 + x] = {255, 0, 0, 255};
    }
  }
  std::string TalkText() const {
    // The pages are joined without a separator, so the expected text does not depend on where the
    // window splits it.
    std::string text;
    for (const std::string& page : talk->m_kList) text += page;
    return text;
  }
};

TEST_F(AirShop, SelectingARowPreviewsItsShipAndTakesItsPriceAndTheChangePrice) {
  HeroPrice(100);
  struct Case {
    int group, row;
    Cells preview;
    int cost, change;
  };
  // The change price is the row's price less the worth of the player's ship, and never below zero:
  // 50 - 100 gives 0, 130 - 100 gives 30. HeroPrice(100) stores 40000, at 400 to the gem.
  const Case cases[] = {
      {1, 0, {{{1, 0, 0}, {HULL, 1, 1}}, {{2, 0, 0}, {HULL2, 2, 2}}}, 50, 0},  // cheaper than the player's
      {4, 0, {{{4, 0, 0}, {HULL, 1, 4}}, {{5, 1, 0}, {BLASTER, 2, 0}}}, 130, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    Select(c.group, c.row);
    EXPECT_EQ(CellsOf(*showcase), c.preview);
    // The preview also becomes the selected object, which is where the level check and the
    // purchase window take their ship from in the tests below.
    EXPECT_EQ(ZRObject::g_kSelectObject.get(), showcase);
    EXPECT_EQ(shop->m_nCost, c.cost);
    EXPECT_EQ(shop->m_nChangePrice, c.change);
    EXPECT_TRUE(info->activeSelf()) << "the table lists show the info panel";
  }
}

TEST_F(AirShop, ACheaperShipsTradeInCostsNothingAndIsStillSent) {
  HeroPrice(100);
  Select(1, 0);
  ASSERT_EQ(shop->m_nChangePrice, 0);
  shop->OnChange();
  ASSERT_TRUE(confirm->IsShow());
  EXPECT_EQ(ValueUI::g_szGoodsName, "Cheap");
  EXPECT_EQ(ValueUI::g_szGoodsHelp, "주의 : 모든 블록이 교체가 됩니다.");
  EXPECT_EQ(ValueUI::g_nCoinType, kGem);
  EXPECT_EQ(ValueUI::g_szPrice, "0");
  Clear();
  confirm->ClickOK();
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], kGem);
  // A spend of zero still goes out, because its reply is what sets off the swap of the ship and
  // the upload.
  EXPECT_EQ(spends[0]["Coin1"], 0);
  EXPECT_EQ(CellsOf(*hero).size(), 3u) << "nothing changes before the reply";

  Reply(spends[0], Ok(60));
  EXPECT_EQ(CellsOf(*hero), CellsOf(*showcase));
  // The price was 0 and the wallet held 100, so 60 can only have come from the reply.
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 60);
  const std::vector<Json> ships = Sent("./file/UpdateAirObject");
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(BytesOf(ships[0]["BlockData"]), hero->GetBuffer());
}

TEST_F(AirShop, ARefusedTradeInKeepsShipAndWallet) {
  HeroPrice(100);
  Select(4, 0);
  ASSERT_EQ(shop->m_nChangePrice, 30);
  shop->OnChange();
  Clear();
  confirm->ClickOK();
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["Coin1"], -30);
  Clear();
  // The refusal carries a balance of 1 gem on purpose. The wallet must still show 100 afterwards,
  // so Coins count only in an accepted reply.
  Reply(spends[0], Json{{"Result", "fail"}, {"Coins", Json::array({0, 0, 1, 0})}});
  EXPECT_EQ(CellsOf(*hero).size(), 3u);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 100);
  EXPECT_TRUE(Sent("./file/UpdateAirObject").empty());
}

TEST_F(AirShop, BuyingShowsAndChargesTheRowsOwnPriceAndCurrency) {
  HeroPrice(100);
  struct Case {
    int row;
    const char* name;
    int coin;
    int price;
  };
  for (const Case& c : {Case{0, "Cheap", kGem, 50}, Case{1, "Big", kGold, 300}}) {
    SCOPED_TRACE(c.name);
    Select(1, c.row);
    shop->OnBuy();
    ASSERT_TRUE(confirm->IsShow());
    EXPECT_EQ(ValueUI::g_szGoodsName, c.name);
    EXPECT_EQ(ValueUI::g_szGoodsHelp, "주의 : 전 비행기는 슬롯에 보관이 됩니다");
    EXPECT_EQ(ValueUI::g_nCoinType, c.coin == kGem ? 2 : 1);
    EXPECT_EQ(ValueUI::g_szPrice, std::to_string(c.price));
    Clear();
    confirm->ClickOK();
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], c.coin);
    // For Cheap the two prices are far apart: the change price is 0 against a ship worth 100 gems,
    // while buying costs the full 50.
    EXPECT_EQ(spends[0]["Coin1"], -c.price) << "the row's price, not the change price";
    EXPECT_TRUE(Sent("./file/UpdateMySlot").empty()) << "the slot is saved once paid";
  }
}

TEST_F(AirShop, APaidShipKeepsTheOldOneInANewSlotAndRaisesTheSlotLevel) {
  struct Case {
    int slotLevel;
    int expectLevel;
  };
  // 40 blocks with a level-1 allowance of 30: level 40 - 30 + 1.
  for (const Case& c : {Case{5, 11}, Case{12, 12}}) {
    SCOPED_TRACE(c.slotLevel);
    // Both cases run on one fixture, and the first leaves a 40-cell ship, a new balance and
    // another slot behind, so these are all set back here.
    hero->CopyBuffer(Hull(3));
    Gems(100, 1000);
    // Emptied so that the second pass, like the first, can expect its one FirstDataUpdate.
    profile->m_bFirstData = {};
    profile->nSlotLevel = c.slotLevel;
    profile->m_nSelectSlot = 0;
    Select(1, 1);
    // Taken before the purchase, to compare with the bytes that go into the slot once the hero's
    // ship is about to be replaced.
    const engine::Bytes old = hero->GetBuffer();
    shop->OnBuy();
    Clear();
    confirm->ClickOK();
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    Clear();
    Reply(spends[0], Ok());
    const std::vector<Json> saves = Sent("./file/UpdateMySlot");
    ASSERT_EQ(saves.size(), 1u);
    // A purchase asks for a new slot for the old ship, while the hangar switch further down sends
    // 0 here and saves into the slot in use.
    EXPECT_EQ(saves[0]["NewSlot"], 1);
    EXPECT_EQ(saves[0]["SlotNumber"], 0);
    EXPECT_EQ(BytesOf(saves[0]["BlockData"]), old) << "the old ship is kept";
    // Payment alone does not change the ship. The swap waits until the server confirms that the
    // old one is stored.
    EXPECT_EQ(CellsOf(*hero).size(), 3u);

    Clear();
    toasts.clear();
    Reply(saves[0], Json{{"Result", "ok"}, {"Selectnumber", 2}});
    EXPECT_EQ(profile->m_nSelectSlot, 2);
    EXPECT_EQ(CellsOf(*hero), CellsOf(*showcase));
    EXPECT_EQ(hero->m_nBlockCount, 40);
    EXPECT_EQ(toasts, std::vector<std::string>{"구입을 완료하였습니다!"});
    EXPECT_EQ(profile->NSlotLevel(), c.expectLevel);
    const std::vector<Json> users = Sent("./file/updateUser");
    // The level is raised but never lowered: 5 becomes 11 and is sent to the server, 12 is already
    // higher and sends nothing. That leaves 11 as the one value to expect below.
    if (c.expectLevel != c.slotLevel) {
      ASSERT_EQ(users.size(), 1u);
      EXPECT_EQ(users[0]["Column"], "SlotLevel");
      EXPECT_EQ(users[0]["Values"], "11");
    } else {
      EXPECT_TRUE(users.empty());
    }
    EXPECT_EQ(Sent("./file/UpdateAirObject").size(), 1u);
    const std::vector<Json> first = Sent("./file/FirstDataUpdate");
    EXPECT_EQ(first.size(), 1u);
  }
}

TEST_F(AirShop, ARefusedSlotSaveIsRetriedOnceAndTheShipChangesOnlyOnOk) {
  struct Case {
    const char* what;
    std::vector<const char*> results;  // the replies to the saves, in order
    bool changed;
  };
  // Anything other than "ok" counts as a refusal, which is why the last case answers with two
  // different words.
  const Case cases[] = {
      {"ok at once", {"ok"}, true},
      {"ok at the retry", {"fail", "ok"}, true},
      {"refused twice", {"fail", "error"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero->CopyBuffer(Hull(3));
    Gems(100, 1000);
    Select(1, 0);
    shop->OnBuy();
    Clear();
    confirm->ClickOK();
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    Clear();
    Reply(spends[0], Ok());
    toasts.clear();
    int failures = 0;
    for (const char* result : c.results) {
      const std::vector<Json> saves = Sent("./file/UpdateMySlot");
      ASSERT_EQ(saves.size(), 1u);
      // Cleared before the reply, not after it: a refusal makes the shop send its retry, and the
      // next round has to find exactly that one save on the wire.
      Clear();
      if (std::string(result) != "ok") {
        ++failures;
        // The refused reply names slot 4 as well, so the check after the loop shows that the
        // number is ignored unless the save succeeded.
        Reply(saves[0], Json{{"Result", result}, {"Selectnumber", 4}});
        EXPECT_EQ(CellsOf(*hero).size(), 3u);
      } else {
        Reply(saves[0], Json{{"Result", result}, {"Selectnumber", 4}});
      }
    }
    EXPECT_TRUE(Sent("./file/UpdateMySlot").empty()) << "one retry at most";
    EXPECT_EQ(CellsOf(*hero) == CellsOf(*showcase), c.changed);
    EXPECT_EQ(profile->m_nSelectSlot, c.changed ? 4 : 0);
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), kSaveFailed), failures);
    // The slot is the one piece of state the start of the loop does not reset, and the next case
    // expects 0 after a refusal.
    profile->m_nSelectSlot = 0;
  }
}

TEST_F(AirShop, CheckBlockCountLabelsTheLevelAndTipsAgainstTheAllowance) {
  struct Case {
    int blocks;
    int allowance;
    const char* label;
    bool over;
  };
  // Label and warning are independent. The label follows the slot sheet, the warning compares the
  // blocks with the player's allowance: 40 blocks are labelled Lv.2 yet are over an allowance of
  // 30, while 30 blocks against 30 are still within it.
  const Case cases[] = {
      {10, 24, "Lv.1", false}, {30, 30, "Lv.2", false},  // the level whose count exceeds the blocks
      {40, 30, "Lv.2", true},  {69, 100, "Lv.3", false}, {70, 50, "Lv.0", true},  // no level holds it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    showcase->CopyBuffer(Hull(c.blocks));
    // Set by hand because no row is selected here, and the check reads the selected object.
    ZRObject::g_kSelectObject = Ref<ZRObject>(showcase);
    ASSERT_EQ(showcase->m_nBlockCount, c.blocks);
    profile->m_nAirBlockCount = c.allowance;
    shop->CheckBlockCount();
    EXPECT_EQ(label1->text(), c.label);
    EXPECT_EQ(label2->text(), c.label);
    EXPECT_EQ(tip1->activeSelf(), !c.over);
    EXPECT_EQ(tip2->activeSelf(), c.over);
    const engine::Color colour = c.over ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : shop->m_kBlockLvColor;
    EXPECT_EQ(label1->color, colour);
    EXPECT_EQ(label2->color, colour);
  }
}

TEST_F(AirShop, SelectingTheSelectedHangarSlotSendsNothing) {
  profile->m_nSelectSlot = 1;
  SlotRows(Json::array({Json{{"SlotNumber", 1}, {"BlockBuffer", Binary(Hull(5))}},
                        Json{{"SlotNumber", 2}, {"BlockBuffer", Binary(Hull(7))}}}));
  // Row 0 is slot 1, the slot the player already uses.
  list->SetCusor(0);
  Clear();
  shop->OnSelectMyAir();
  EXPECT_TRUE(Sent("./file/UpdateMySlot").empty());
  EXPECT_TRUE(toasts.empty());

  // Its preview is the player's current ship, another slot's its stored one.
  shop->OnSelect(0);
  // The row stores 5 cells but the player's ship has 3, so equality proves that the stored copy
  // was passed over for the live one.
  EXPECT_EQ(CellsOf(*showcase), CellsOf(*hero));
  shop->OnSelect(1);
  EXPECT_EQ(CellsOf(*showcase).size(), 7u);
}

TEST_F(AirShop, TheSlotSwitchGoesOnOnlyWhenTheSaveIsOk) {
  SlotRows(Json::array({Json{{"SlotNumber", 0}}, Json{{"SlotNumber", 3}, {"BlockBuffer", Binary(Hull(7))}}}));
  list->SetCusor(1);

  // A refused save keeps slot and ship and asks for nothing.
  Clear();
  shop->OnSelectMyAir();
  std::vector<Json> saves = Sent("./file/UpdateMySlot");
  ASSERT_EQ(saves.size(), 1u);
  // No new slot: the ship in use is written back to the slot being left, number 0, before the
  // other one is asked for.
  EXPECT_EQ(saves[0]["NewSlot"], 0);
  EXPECT_EQ(saves[0]["SlotNumber"], 0);
  EXPECT_TRUE(toasts.empty()) << "no success before the reply";
  Clear();
  Reply(saves[0], Json{{"Result", "fail"}});
  EXPECT_TRUE(Sent("./file/SelectMySlot").empty());
  EXPECT_EQ(profile->m_nSelectSlot, 0);
  EXPECT_EQ(toasts, std::vector<std::string>{kSelectFailed});

  // A saved ship switches: the slot asked for and its ship loaded.
  toasts.clear();
  shop->OnSelectMyAir();
  saves = Sent("./file/UpdateMySlot");
  ASSERT_EQ(saves.size(), 1u);
  Clear();
  // An accepted save moves the slot number and shows the success toast at once. The ship itself
  // changes only when the second request, SelectMySlot, is answered.
  Reply(saves[0], Json{{"Result", "ok"}});
  EXPECT_EQ(toasts, std::vector<std::string>{"비행기를 선택하였습니다"});
  EXPECT_EQ(profile->m_nSelectSlot, 3);
  const std::vector<Json> selects = Sent("./file/SelectMySlot");
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0]["SlotNumber"], 3);
  EXPECT_EQ(selects[0]["IDX"], kPlayer);
  Reply(selects[0], Json{{"Result", "ok"}, {"BlockBuffer", Binary(Hull(7, HULL2))}});
  EXPECT_EQ(CellsOf(*hero).size(), 7u);
  EXPECT_EQ(hero->object().name(), "MyShip");
}

TEST_F(AirShop, ARefusedOrUnreadableSlotKeepsTheShipAndTheOldSlot) {
  // One refusal with a readable ship, one accepted reply whose buffer is a number, and one whose
  // 16 bytes are no ship document. The outcome must be the same for all three.
  const Json cases[] = {
      Json{{"Result", "fail"}, {"BlockBuffer", Binary(Hull(7))}},
      Json{{"Result", "ok"}, {"BlockBuffer", 12}},
      Json{{"Result", "ok"}, {"BlockBuffer", Binary(engine::Bytes(16, 0xEE))}},
  };
  SlotRows(Json::array({Json{{"SlotNumber", 3}}}));
  for (const Json& reply : cases) {
    SCOPED_TRACE(reply.dump());
    profile->m_nSelectSlot = 0;
    list->SetCusor(0);
    shop->OnSelectMyAir();
    const std::vector<Json> saves = Sent("./file/UpdateMySlot");
    ASSERT_EQ(saves.size(), 1u);
    Clear();
    Reply(saves[0], Json{{"Result", "ok"}});
    const std::vector<Json> selects = Sent("./file/SelectMySlot");
    ASSERT_EQ(selects.size(), 1u);
    Clear();
    // The accepted save has just shown its success toast, which would otherwise stand before the
    // failure expected here.
    toasts.clear();
    Reply(selects[0], reply);
    EXPECT_EQ(CellsOf(*hero).size(), 3u);
    // The slot had already moved to 3 when the save was accepted, so this checks that a failed
    // load moves it back.
    EXPECT_EQ(profile->m_nSelectSlot, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{kSelectFailed});
  }
}

TEST_F(AirShop, TheExhibitionUploadsTheCapturedPictureOncePaid) {
  box->ShowHero();
  Paint();
  const engine::Bytes png = box->GetCaptureImage();
  ASSERT_FALSE(png.empty());
  // Exactly the fee in gold and no gems, so the exact amount must be enough to go ahead.
  Gems(0, ZRGlobal::UPLOADCASH);
  Clear();
  shop->OnUpLoadMyAir();
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], kGold);
  EXPECT_EQ(spends[0]["Coin1"], -ZRGlobal::UPLOADCASH);
  Clear();
  Reply(spends[0], Json{{"Result", "fail"}});
  EXPECT_TRUE(Sent("./file/RegFaceimage").empty());

  // The frame loop clears the target as time passes, so the ship has to be drawn again for the
  // second attempt.
  Paint();
  shop->OnUpLoadMyAir();
  const std::vector<Json> again = Sent("./file/UseCoin");
  ASSERT_EQ(again.size(), 1u);
  Clear();
  Reply(again[0], Ok(0, 5));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 5);
  const std::vector<Json> faces = Sent("./file/RegFaceimage");
  ASSERT_EQ(faces.size(), 1u);
  // Equal to the picture captured at the start, so the image that was paid for is the one
  // uploaded.
  EXPECT_EQ(BytesOf(faces[0]["Filedata"]), png);
  EXPECT_EQ(faces[0]["Name"], std::to_string(kPlayer));
  toasts.clear();
  Reply(faces[0], Json{{"Result", "ok"}});
  EXPECT_EQ(toasts, std::vector<std::string>{"이제 자신이 만든 비행기가 전시가 됩니다!"});
}

TEST_F(AirShop, AnEmptyCaptureExhibitsNothingAndCostsNothing) {
  box->ShowHero();
  Clear();
  // Nothing was painted, so the target shows only the key colour. The press stops before the
  // spend, and the player is not charged for a blank picture.
  shop->OnUpLoadMyAir();
  EXPECT_TRUE(Sent("./file/UseCoin").empty());
}

TEST_F(AirShop, TheTradeInToastShowsOnlyOnTheFirstOpeningOfARun) {
  // Undoes the value the fixture sets to silence this toast.
  AirShopDlg::g_nCount = 0;
  const std::string first = "내 비행기 가격으로 멋있는 비행기로 교체 할 수 있어요~";
  shop->Show(1);
  EXPECT_EQ(toasts, std::vector<std::string>{first});
  EXPECT_EQ(BaseUI::g_kOpenList, std::vector<int>{5});
  shop->Close();
  EXPECT_FALSE(box->m_gAirDir->activeSelf()) << "the capture box closes with the page";
  // Another group on purpose: the toast is counted over openings of the page, not per group.
  shop->Show(4);
  shop->Close();
  EXPECT_EQ(toasts, std::vector<std::string>{first});
}

TEST_F(AirShop, TheEditorsShopButtonOpensThePackages) {
  // The fixture does not assign this hook, so it has to be in place from the setup of the scene's
  // own types and windows.
  ASSERT_TRUE(GameEdit::g_kServices.ShowAirShop);
  GameEdit::g_kServices.ShowAirShop(AirShopDlg::kGroupPackage);
  EXPECT_TRUE(shop->IsShow());
  EXPECT_EQ(shop->m_nGroupType, AirShopDlg::kGroupPackage);
  EXPECT_EQ(list->m_szValues, AirShopDlg::kPackageSheet);
}

TEST_F(AirShop, TheDesignPurchaseTurnsEveryHullCellIntoTheDesignBlock) {
  // An uploaded ship on the showcase: hull cells of two items and a weapon.
  SlotRows(Json::array({Json{{"_id", 5}, {"Name", "Falcon"}}}));
  // SlotRows() has just set the hangar group, so the group of uploaded ships must be chosen after
  // it.
  shop->m_nGroupType = AirShopDlg::kGroupUser;
  showcase->CopyBuffer(Doc({{1, 0, 0, HULL}, {2, 1, 3, HULL2}, {4, 0, 0, BLASTER}}));
  ZRObject::g_kSelectObject = Ref<ZRObject>(showcase);
  Gems(0, ZRGlobal::OnlyBuyDesign);
  goods->Open();
  Clear();
  goods->OnBuy();
  EXPECT_FALSE(goods->IsShow());
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], kGold);
  EXPECT_EQ(spends[0]["Coin1"], -ZRGlobal::OnlyBuyDesign);
  // rfind with position 0 is a test for a prefix: the name sent must begin with kSpendName, and
  // more may follow it.
  EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind(UserGoodsBuyDlg::kSpendName, 0), 0u);

  Clear();
  Reply(spends[0], Json{{"Result", "fail"}});
  EXPECT_EQ(CellsOf(*hero).size(), 3u);
  EXPECT_TRUE(Sent("./file/UpdateAirObject").empty());

  // The window closed at the first press, and the handler is called again without reopening it.
  // The refused spend must not block a second try.
  goods->OnBuy();
  const std::vector<Json> again = Sent("./file/UseCoin");
  ASSERT_EQ(again.size(), 1u);
  Clear();
  Reply(again[0], Ok(3, 4));
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), 4);
  // Both hull items turn into the same design block, each cell keeping its place, shape and
  // colour: x = 2 stays shape 2, colour 2. The weapon cell is left as it was.
  const Cells design = {{{1, 0, 0}, {AirShopDlg::kDesignBlock, 1, 1}},
                        {{2, 1, 3}, {AirShopDlg::kDesignBlock, 2, 2}},
                        {{4, 0, 0}, {BLASTER, 1, 4}}};
  EXPECT_EQ(CellsOf(*hero), design);
  const std::vector<Json> ships = Sent("./file/UpdateAirObject");
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(BytesOf(ships[0]["BlockData"]), hero->GetBuffer());
  EXPECT_EQ(TalkText(), "Falcon의 설계도를 구입했습니다. 블록으로 교체해서 사용해야 합니다");
}

TEST_F(AirShop, TheShipPurchaseReportsTheGemUseOnlyOnceTheSpendIsOk) {
  showcase->CopyBuffer(Doc({{1, 0, 0, HULL}, {2, 0, 0, HULL2}, {4, 0, 0, BLASTER}}));
  // 8000 at 400 to the gem is the 20 that the window shows and the spend takes.
  showcase->m_nPrice = 20 * 400;
  ZRObject::g_kSelectObject = Ref<ZRObject>(showcase);
  goods->Open();
  EXPECT_EQ(goods->m_kCost->text(), "20");
  Clear();
  goods->OnBuy2();
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], kGem);
  EXPECT_EQ(spends[0]["Coin1"], -20);
  EXPECT_TRUE(SentTo(*wire, "./file/UseGemShop").empty()) << "nothing reported before the reply";

  Clear();
  Reply(spends[0], Json{{"Result", "fail"}});
  EXPECT_TRUE(Sent("./file/UseGemShop").empty());
  EXPECT_EQ(CellsOf(*hero).size(), 3u);

  goods->OnBuy2();
  const std::vector<Json> again = Sent("./file/UseCoin");
  ASSERT_EQ(again.size(), 1u);
  Clear();
  Reply(again[0], Ok(80));
  const std::vector<Json> uses = Sent("./file/UseGemShop");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0]["Type"], "비행기구입");
  // The report gives the gems used as a positive count, where the spend carried -20.
  EXPECT_EQ(uses[0]["Count"], 20);
  EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), 80);
  // Hull cells become the plain hull block; the weapon stays.
  const Cells bought = {{{1, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {1, 2, 2}}, {{4, 0, 0}, {BLASTER, 1, 4}}};
  EXPECT_EQ(CellsOf(*hero), bought);
  EXPECT_EQ(Sent("./file/UpdateAirObject").size(), 1u);
  EXPECT_EQ(TalkText(), "설계도의 모형으로 모두 바꿨습니다!");
}

}  // namespace
