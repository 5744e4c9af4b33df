// The capture box, the ship catalogue, the uploaded ship's purchase window, the ship upload and the
// starter ship offer on their shipped templates (content/ui, content/templates) in the composed
// game scene: each wakes as its class's instance with its content hidden and its references set,
// its captions are keys of the language sheet, and presses through the event router reach their
// handlers: a catalogue row previews its ship in the capture box and a drag on the preview turns
// it, the editor's catalogue button opens the page on its packages, the server tabs ask for their
// lists and show their panels, and the lost stage's beginner help ends in the starter offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/AirShopDlg.hpp"
#include "dialogs/FailStageDlg.hpp"
#include "dialogs/ships/BeginerAirDlg.hpp"
#include "dialogs/ships/UpLoadAirDlg.hpp"
#include "dialogs/ships/UserGoodsBuyDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/core/text.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/event_trigger.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/dialogs/ShippedWindows.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

namespace fs = std::filesystem;
using dialogtest::Find;
using dialogtest::Of;
using dialogtest::RowOf;
using dialogtest::Window;
using engine::Json;
using engine::SceneObject;

constexpr const char* kAirSheet = "비행기 리스트 - 일반";
constexpr const char* kPackageSheet = "비행기 리스트 - 패키지";
constexpr const char* kBeginerSheet = "비행기 리스트 - 초보";

// A catalogue row shows its ship's picture, name and price.
bool CatalogueRowShowsItsColumns(const ScrollListUI* list) {
  const SlotItemUI* row = RowOf<SlotItemUI>(list);
  return row != nullptr && list->m_Type == ScrollListUI::TYPE::TABLE && list->m_szValues == kAirSheet &&
         Find(row->object(), "IconImage") != nullptr && Find(row->object(), "Name") != nullptr &&
         Find(row->object(), "Price") != nullptr && Find(row->object(), "icon_coin") != nullptr;
}

const std::vector<Window>& Windows() {
  static const std::vector<Window> kWindows = {
      Of<AirShopDlg>("AirShopDlg",
                     [](AirShopDlg& w) {
                       return w.m_bCoinInfo && w.m_gHelpTip1 && w.m_gHelpTip2 && w.m_kBlockLvInfo &&
                              w.m_kBlockLvInfo2 && w.m_gInfoType && CatalogueRowShowsItsColumns(w.m_gScrollList.get());
                     }),
      Of<UserGoodsBuyDlg>("UserGoodsBuyDlg", [](UserGoodsBuyDlg& w) { return static_cast<bool>(w.m_kCost); }),
      Of<UpLoadAirDlg>("UpLoadAirDlg", [](UpLoadAirDlg& w) { return w.m_kIcon && w.m_szName; }),
      Of<BeginerAirDlg>("BeginerAirDlg",
                        [](BeginerAirDlg& w) {
                          const BeginerSlot* row = RowOf<BeginerSlot>(w.m_gScrollList.get());
                          return row != nullptr && row->m_gUse && w.m_gScrollList->m_szValues == kBeginerSheet;
                        }),
  };
  return kWindows;
}

// The editor gained the catalogue button.
const std::vector<Window>& Hosts() {
  static const std::vector<Window> kHosts = {Of<GameEdit>("GameEdit")};
  return kHosts;
}

// Document bytes of n hull cells in a row.
engine::Bytes HullDoc(int n) {
  std::map<int, ZRStruct::BlockData> map;
  for (int x = 0; x < n; ++x) map[x] = {static_cast<std::uint16_t>(shiptest::HULL), 0, 0};
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

struct ShippedShipWindows : dialogtest::ShippedGame {
  // The ship files the sheets name, told apart by their cell counts.
  const std::map<std::string, int> ships = {{"fighter_1", 2}, {"rocket_1", 3},  {"bomber_1", 4},
                                            {"Drone_3", 5},   {"NPC_S_1_4", 6}, {"chobo_1", 7}};

  ShippedShipWindows() {
    for (const auto& [name, cells] : ships)
      EXPECT_TRUE(h.content.writeBytes("AirCraft/" + name + ".bytes", HullDoc(cells)));
    LoadGame();
    ZRSocketManager* link = ZRSocketManager::Instance();
    ZRTableManager* tables = ZRTableManager::Instance();
    if (link == nullptr || tables == nullptr || ZRCoinManager::Instance() == nullptr) {
      ADD_FAILURE() << "the composed game lacks its link, tables or wallet";
      return;
    }
    Connect(*link);
    dialogtest::LoadSheets(*tables, {kAirSheet, kPackageSheet, kBeginerSheet, "무기업그레이드 - 비행슬롯"});
    const Json coins = Json::array({0, 100000, 100, 0});
    ZRCoinManager::Instance()->SetData(&coins);
    ZRGlobal::g_bGameStart = true;  // the value widgets refresh only while play runs
  }
  // The capture box's showcase ship, when it is the selected object.
  static ZRShowAirObject* Shown() {
    ZRCaptureBox* box = ZRCaptureBox::Instance();
    ZRShowAirObject* ship = box != nullptr ? box->m_gAirObject.get() : nullptr;
    return ship != nullptr && ZRObject::g_kSelectObject.get() == ship ? ship : nullptr;
  }
};

TEST_F(ShippedShipWindows, EachWindowWakesAsItsInstanceWithItsReferencesAndItsContentHidden) {
  dialogtest::ExpectWindowsInPlace(Windows());
  for (const Window& w : Windows()) EXPECT_FALSE(w.instance()->IsShow()) << w.name;

  // The capture box: both stands hidden, each camera seeing only its stand's layer, far from the
  // world and from the hangar's stand.
  ZRCaptureBox* box = ZRCaptureBox::Instance();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->m_gAirDir && box->m_gObjectBox && box->m_gAirObject && box->m_kAirCam && box->m_kItemCam &&
              box->m_gSelectDir);
  EXPECT_FALSE(box->m_gAirDir->activeSelf());
  EXPECT_FALSE(box->m_gObjectBox->activeSelf());
  EXPECT_EQ(box->m_gSelectDir->parent(), box->m_gObjectBox.get());
  EXPECT_EQ(box->m_gAirObject->object().parent(), box->m_gAirDir.get());
  EXPECT_EQ(box->m_kAirCam->cullingMask, 1u << ZRCaptureBox::kAirLayer);
  EXPECT_EQ(box->m_kItemCam->cullingMask, 1u << engine::Layers::fromName("ItemBox"));
  SceneObject* hangar = engine::Scene::find("HangarStage");
  ASSERT_NE(hangar, nullptr);
  EXPECT_GT(engine::Vec3::distance(hangar->transform().position(), box->transform().position()),
            4 * box->m_kAirCam->farClip);

  // The catalogue's and the upload's previews show the ship stand's camera.
  for (BaseUI* w : std::initializer_list<BaseUI*>{AirShopDlg::Instance(), UpLoadAirDlg::Instance()}) {
    SceneObject* preview = Find(w->object(), "Group/Preview");
    ASSERT_NE(preview, nullptr) << w->object().name();
    const auto* picture = preview->getComponent<engine::ui::TextureImage>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->camera.get(), box->m_kAirCam.get()) << w->object().name();
  }
}

TEST_F(ShippedShipWindows, EveryFixedCaptionIsAKeyOfTheLanguageSheet) {
  const std::set<std::string> keys = dialogtest::LanguageKeys();
  ASSERT_GT(keys.size(), 100u);
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Windows(), keys), 30);
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Hosts(), keys), 10);
  // The sheets' shown names are keys too.
  for (const char* sheet : {kAirSheet, kPackageSheet, kBeginerSheet}) {
    const Json rows = ZRTableManager::Instance()->m_mkTable[engine::text::toUpperAscii(sheet)].ConvertJson();
    ASSERT_GE(rows.size(), 2u) << sheet;
    for (const Json& row : rows) {
      const std::string name = row.value("NAME", std::string());
      EXPECT_TRUE(keys.count(name)) << sheet << ": " << name;
    }
  }
}

TEST_F(ShippedShipWindows, ACatalogueRowPreviewsItsShipAndADragOnThePreviewTurnsIt) {
  AirShopDlg& page = *AirShopDlg::Instance();
  page.Show(AirShopDlg::kGroupAir);
  h.step(3);
  ASSERT_TRUE(page.IsShow());
  ZRCaptureBox& box = *ZRCaptureBox::Instance();
  EXPECT_TRUE(box.m_gAirDir->activeSelf());
  ScrollListUI& list = *page.m_gScrollList;
  const std::vector<SlotItemUI*> rows = Rows(list);
  ASSERT_EQ(rows.size(), 3u) << "the catalogue sheet's rows";
  // The first row is previewed as the list fills.
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->GetBlockCount(), ships.at("fighter_1"));

  struct Case {
    int row;
    const char* file;
    const char* price;
  };
  for (const Case& c : {Case{1, "rocket_1", "50"}, Case{2, "bomber_1", "120"}, Case{0, "fighter_1", "3000"}}) {
    SCOPED_TRACE(c.file);
    EXPECT_TRUE(h.rt.ui().router().click(rows[static_cast<std::size_t>(c.row)]->object()));
    h.step(2);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetBlockCount(), ships.at(c.file));
    EXPECT_EQ(page.m_nCost, std::stoi(c.price));
    h.stepSeconds(0.5f);
    const auto* price = Find(page.object(), "Group/Info/Price/Value")->getComponent<engine::ui::Text>();
    EXPECT_EQ(price->text(), c.price);
  }
  // Exactly one of the two tips shows.
  EXPECT_NE(page.m_gHelpTip1->activeSelf(), page.m_gHelpTip2->activeSelf());

  // The preview's press and drag reach the capture box: the pointer held to the right of the
  // press point turns the showcase ship.
  SceneObject& preview = *Find(page.object(), "Group/Preview");
  auto& trigger = *preview.getComponent<engine::ui::kit2::EventTrigger>();
  const float before = box.m_gAirObject->transform().localEuler().y;
  engine::input::InputInjector& pointer = h.rt.input().injector();
  const engine::Vec2 centre{static_cast<float>(engine::render::Screen::width()) * 0.5f,
                            static_cast<float>(engine::render::Screen::height()) * 0.5f};
  pointer.mouseMove(centre);
  h.step();
  trigger.onPress.invoke();
  pointer.mouseMove({centre.x + 100.0f, centre.y});
  h.step();
  trigger.onDragging.invoke();
  EXPECT_NE(box.m_gAirObject->transform().localEuler().y, before);

  // The zoom slider sets the ship camera's field of view.
  auto& zoom = *Find(page.object(), "Group/Zoom")->getComponent<engine::ui::Slider>();
  zoom.setValue(1.0f);
  EXPECT_NEAR(box.m_kAirCam->fieldOfView, 110.0f, 0.01f);

  EXPECT_TRUE(Press(page, "Group/Close"));
  EXPECT_FALSE(page.IsShow());
  EXPECT_FALSE(box.m_gAirDir->activeSelf()) << "the capture box closes with the page";
}

TEST_F(ShippedShipWindows, TheEditorsCatalogueButtonOpensThePageOnItsPackages) {
  // The editor lets go of a ship with a weapon, a booster and hull blocks only.
  ZRTableManager& tables = *ZRTableManager::Instance();
  dialogtest::LoadSheets(tables, {"QRD_아이템 - 아이템", "QRD_아이템 - 무기", "QRD_블록 - 시트1"});
  ZRArrayManager::Instance()->InitData();
  std::map<int, ZRStruct::BlockData> cells;
  for (const auto& [x, item] : std::map<int, int>{{0, 110}, {1, 110}, {2, 107}, {3, 61}}) {
    cells[x] = {static_cast<std::uint16_t>(item), 0, 0};
  }
  GameEdit& edit = *GameEdit::Instance();
  ASSERT_TRUE(edit.m_kAirObject);
  edit.m_kAirObject->CopyBuffer(*ZRShipDocument::Make(cells, 32, 0.0f, {}, std::nullopt, {}).ToArray());
  edit.Open();
  h.step(3);
  ASSERT_TRUE(edit.IsShow());
  EXPECT_TRUE(Press(*edit.m_gEditPan, "AirShop"));
  h.step(3);
  AirShopDlg& page = *AirShopDlg::Instance();
  ASSERT_TRUE(page.IsShow());
  EXPECT_EQ(page.m_nGroupType, AirShopDlg::kGroupPackage);
  EXPECT_EQ(page.m_gScrollList->m_szValues, kPackageSheet);
  EXPECT_EQ(Rows(*page.m_gScrollList).size(), 2u);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->GetBlockCount(), ships.at("Drone_3"));
  // The catalogue tab goes back to the catalogue ships.
  EXPECT_TRUE(Press(page, "Group/Tabs/Air"));
  h.step(2);
  EXPECT_EQ(page.m_nGroupType, AirShopDlg::kGroupAir);
  EXPECT_EQ(Rows(*page.m_gScrollList).size(), 3u);
  page.Close();
}

TEST_F(ShippedShipWindows, TheServerTabsAskForTheirListsAndShowTheirPanels) {
  AirShopDlg& page = *AirShopDlg::Instance();
  page.Show(AirShopDlg::kGroupAir);
  h.step(3);
  ASSERT_TRUE(page.IsShow());
  ScrollListUI& list = *page.m_gScrollList;
  SceneObject* info = Find(page.object(), "Group/Info");
  SceneObject* user = Find(page.object(), "Group/UserPanel");
  SceneObject* mine = Find(page.object(), "Group/MyAirPanel");
  ASSERT_TRUE(info && user && mine);
  // Which of the three panels shows.
  const auto panels = [&] { return std::vector<bool>{info->activeSelf(), user->activeSelf(), mine->activeSelf()}; };
  EXPECT_EQ(panels(), (std::vector<bool>{true, false, false}));
  ZRHeroManager::Instance()->m_nSelectSlot = 0;
  // A logged-in player's id for this case only.
  struct PlayerId {
    std::function<int()> saved = ZRSocketManager::g_GetMyID;
    ~PlayerId() { ZRSocketManager::g_GetMyID = saved; }
  } id;
  ZRSocketManager::g_GetMyID = [] { return 7; };

  // The player's ships: group 3 asks the server for the hangar slots; a saved slot's ship shows.
  EXPECT_TRUE(Press(page, "Group/Tabs/MyAir"));
  h.step(6);  // the link sends one request a frame
  EXPECT_EQ(page.m_nGroupType, AirShopDlg::kGroupMyAir);
  EXPECT_EQ(panels(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(list.m_Type, ScrollListUI::TYPE::DB);
  std::vector<Json> asked = SentTo(*wire, "./file/MySlotList");
  ASSERT_EQ(asked.size(), 1u);
  const engine::Bytes saved = HullDoc(ships.at("bomber_1"));
  ZRSocketManager::Instance()->OnReceive(
      Frame(Json{{"Func", asked[0]["Func"]},
                 {"Result", "ok"},
                 {"List", Json::array({Json{{"SlotNumber", 2}, {"BlockBuffer", Json::binary(saved)}}})}}));
  h.step(2);
  ASSERT_EQ(Rows(list).size(), 1u) << "the sheet's rows are gone";
  EXPECT_EQ(list.GetInt(0, "SlotNumber"), 2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->GetBlockCount(), ships.at("bomber_1"));
  EXPECT_TRUE(Press(page, "Group/MyAirPanel/Select"));
  h.step(6);
  const std::vector<Json> saves = SentTo(*wire, "./file/UpdateMySlot");
  ASSERT_EQ(saves.size(), 1u) << "the select button saves the current slot first";
  EXPECT_EQ(saves[0].value("SlotNumber", -1), 0);

  // The uploaded ships: group 2 with its page of rows and its own panel.
  EXPECT_TRUE(Press(page, "Group/Tabs/User"));
  h.step(6);
  EXPECT_EQ(page.m_nGroupType, AirShopDlg::kGroupUser);
  EXPECT_EQ(panels(), (std::vector<bool>{false, true, false}));
  asked = SentTo(*wire, "./file/UserGoodsList");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("Limit", 0), 30);
  EXPECT_EQ(Rows(list).size(), 0u);
  // Another tab before the reply: the late reply of the uploaded ships is not that tab's rows.
  EXPECT_TRUE(Press(page, "Group/Tabs/MyAir"));
  h.step(6);
  ZRSocketManager::Instance()->OnReceive(Frame(
      Json{{"Func", asked[0]["Func"]}, {"Result", "ok"}, {"List", Json::array({Json{{"_id", 7001}, {"UserID", 7}}})}}));
  h.step(2);
  EXPECT_EQ(Rows(list).size(), 0u) << "the late reply is dropped";
  EXPECT_TRUE(Press(page, "Group/Tabs/User"));
  h.step(6);
  EXPECT_TRUE(Press(page, "Group/UserPanel/Buy"));
  EXPECT_TRUE(UserGoodsBuyDlg::Instance()->IsShow()) << "the buy button opens the purchase window";
  UserGoodsBuyDlg::Instance()->Close();

  // A table tab hides the server groups' panels again.
  EXPECT_TRUE(Press(page, "Group/Tabs/Package"));
  h.step(2);
  EXPECT_EQ(page.m_nGroupType, AirShopDlg::kGroupPackage);
  EXPECT_EQ(panels(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(list.m_Type, ScrollListUI::TYPE::TABLE);
  EXPECT_EQ(Rows(list).size(), 2u);
  page.Close();
  h.step(2);

  // The upload dialog's catalogue button opens the page on the player's ships.
  wire->sent.clear();
  UpLoadAirDlg& upload = *UpLoadAirDlg::Instance();
  upload.Open();
  h.step(3);
  ASSERT_TRUE(upload.IsShow());
  EXPECT_TRUE(Press(upload, "Group/AirShop"));
  h.step(6);
  ASSERT_TRUE(page.IsShow());
  EXPECT_EQ(page.m_nGroupType, AirShopDlg::kGroupMyAir);
  EXPECT_EQ(panels(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(SentTo(*wire, "./file/MySlotList").size(), 1u);
  page.Close();
}

TEST_F(ShippedShipWindows, TheLostStagesBeginnerHelpEndsInTheStarterOffer) {
  FailStageDlg& fail = *FailStageDlg::Instance();
  fail.Show([] {});
  h.step(2);
  EXPECT_TRUE(Press(fail, "Group/Beginner"));
  EXPECT_FALSE(fail.IsShow());
  // The help's sequence runs for seconds; its end step opens the offer.
  fail._CBClose();
  BeginerAirDlg& offer = *BeginerAirDlg::Instance();
  ASSERT_TRUE(offer.IsShow()) << "the beginner help's sequence ends in the offer";
  h.stepSeconds(0.5f);
  const std::vector<SlotItemUI*> rows = Rows(*offer.m_gScrollList);
  ASSERT_EQ(rows.size(), 3u) << "the starter sheet's rows";
  // No stronger block in the inventory: the block row is marked used. Ship rows offer their
  // purchase, the block row the editor.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& slot = dynamic_cast<BeginerSlot&>(*rows[i]);
    EXPECT_EQ(slot.m_gUse->activeSelf(), i == 0);
    EXPECT_EQ(Find(rows[i]->object(), "BuySwitch/Buy")->activeSelf(), i != 0);
    EXPECT_EQ(Find(rows[i]->object(), "EditSwitch/Edit")->activeSelf(), i == 0);
  }
  EXPECT_TRUE(Press(offer, "Group/Close"));
  EXPECT_FALSE(offer.IsShow());
}

}  // namespace
