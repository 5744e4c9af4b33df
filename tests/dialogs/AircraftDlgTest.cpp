// The hangar page: the slot switch through the server (its request, the ship a reply gives the
// slot, a refused or unreadable reply), the showcase, the slot button, the zoom slider, the way
// to the editor and the upgrade page, and the lost stage's way into the hangar.
#include "dialogs/hangar/AircraftDlg.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/FailStageDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using shiptest::HULL;
using shiptest::HULL2;

constexpr int kPlayer = 77;
constexpr const char* kRefused = "슬롯 변경에 실패하였습니다!";

// Document bytes of hull cells of item `item` at (x, 0, 0).
engine::Bytes HullDoc(std::initializer_list<int> xs, int item = HULL) {
  // Each number is a cell's x position; y and z stay 0, so HullDoc({9}) later reads back as the
  // single cell (9, 0, 0). The map is keyed by x, so a repeated number gives one cell, not two.
  std::map<int, ZRStruct::BlockData> map;
  for (int x : xs) map[x] = {static_cast<std::uint16_t>(item), 0, 0};
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

// Json::binary keeps the bytes as a binary value. A plain byte vector would turn into an array of
// numbers, which is a different JSON type from the one the request check below insists on.
Json Binary(const engine::Bytes& bytes) { return Json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

// The members are built in the order they stand here, before the constructor body runs, and
// several initialisers use earlier members or the base fixture. Moving one up can make it read
// something not yet built.
struct Hangar : shiptest::Ship {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  // Copied before the constructor body replaces the static function, so the destructor can put the
  // former one back.
  const std::function<int()> savedID = ZRSocketManager::g_GetMyID;
  ZRHeroManager* profile = &Add<ZRHeroManager>("ZRHeroManager");
  ZRSocketManager* link = &Add<ZRSocketManager>("ZRSocketManager");
  ZRHero* hero = &NewHero();
  ZRShowAirObject* showcase = nullptr;
  engine::render::Camera* cam = nullptr;
  engine::ui::Slider* slider = nullptr;
  std::vector<ZRButton*> buttons;
  // Has to stand before toast and dlg, because Window() hangs each new page under this object.
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  NoticeMessage* toast = &Window<NoticeMessage>("NoticeMessage");
  AircraftDlg* dlg = &Window<AircraftDlg>("AircraftDlg");

  Hangar() {
    dialogtest::Connect(*link, wire);
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    profile->m_gHero = hero;
    hero->m_nID = kPlayer;
    // The starter ship: cells 5 and 6 of HULL2. It shares neither position nor item with the
    // hero's cells 1, 2, 3 of HULL, so a test can tell which of the two ships it is looking at.
    EXPECT_TRUE(h.content.writeBytes("AirCraft/chobo_1.bytes", HullDoc({5, 6}, HULL2)));
    hero->CopyBuffer(HullDoc({1, 2, 3}));

    toast->m_Message = Ref<engine::ui::Text>(&Child<engine::ui::Text>(toast->object(), "Message"));
    showcase = &Make<ZRShowAirObject>("Showcase");
    showcase->SELLWIDTH = 32;
    showcase->CreatePower();
    showcase->BodyCreate();
    dlg->m_gAirObject = Ref<ZRShowAirObject>(showcase);
    cam = &Make<engine::render::Camera>("ShowCam");
    dlg->m_k3dCam = Ref<engine::render::Camera>(cam);
    slider = &Child<engine::ui::Slider>(dlg->object(), "Zoom");
    dlg->m_kSlider = Ref<engine::ui::Slider>(slider);
    Ref<SceneObject> slots = SceneObject::create("Slots", &dlg->object(), true);
    // Three buttons mean slots 0 to 2, which makes 3 the first number outside the hangar.
    for (int i = 0; i < 3; ++i) {
      buttons.push_back(&Child<ZRButton>(*slots, "Slot" + std::to_string(i)));
      // Both lists are filled in slot order, so entry i of Selected() speaks for slot i.
      dlg->m_kSlotBtn.push_back(Ref<ZRButton>(buttons.back()));
    }
    // Stepped only after the dialog's references are set, so that whatever runs in the first frame
    // finds them.
    h.step();
  }
  ~Hangar() override {
    // The id function and the list of open pages are static and outlive the fixture. A page left
    // in the list would upset the test that compares the whole list after Open.
    ZRSocketManager::g_GetMyID = savedID;
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Add(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  template <class T>
  T& Window(const char* name) {
    return SceneObject::create(name, ui.get(), true)->addComponent<T>();
  }
  template <class T>
  static T& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::create(name, &parent, true)->addComponent<T>();
  }
  ZRHero& NewHero() {
    ZRHero& s = Make<ZRHero>("MyShip");
    s.SELLWIDTH = 32;
    s.CreatePower();
    s.BodyCreate();
    return s;
  }
  std::vector<Json> Switches() { return dialogtest::TakeSent(h, *wire, "./file/SelectMyAirSlot", 3); }
  void Reply(const Json& request, Json doc) { dialogtest::Reply(h, *link, request, std::move(doc)); }
  // The toast's text, the toast closed; "" when none shows.
  std::string Toast() {
    // Reads the text first and closes afterwards, so each case of a loop sees only the toast it
    // raised itself.
    const std::string text = toast->IsShow() ? toast->m_Message->text() : "";
    toast->Close();
    return text;
  }
  std::vector<bool> Selected() const {
    std::vector<bool> out;
    for (const ZRButton* b : buttons) out.push_back(b->m_bShow());
    return out;
  }
};

TEST_F(Hangar, TheSelectedSlotOrOneOutsideTheHangarSendsNothingAndShowsNothing) {
  // The selected slot is 1, so the three numbers cover the selected slot and the nearest one
  // beyond each end of 0 to 2.
  profile->m_nSelectSlot = 1;
  for (int slot : {1, -1, 3}) {
    dlg->OnSlot(slot);
    EXPECT_TRUE(Switches().empty()) << slot;
  }
  EXPECT_EQ(Toast(), "");
  EXPECT_EQ(profile->m_nSelectSlot, 1);
}

TEST_F(Hangar, TheSwitchAsksWithBothSlotsAndTheCurrentShipAndWaitsForTheReply) {
  // Taken before the tap, so the request is compared with the ship as it stood at that moment.
  const engine::Bytes ship = hero->GetBuffer();
  dlg->OnSlot(2);
  const std::vector<Json> sent = Switches();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["IDX"], kPlayer);
  EXPECT_EQ(sent[0]["OldSlotNumber"], 0);
  EXPECT_EQ(sent[0]["NewSlotNumber"], 2);
  // Checked with ASSERT because get_binary() throws on a value of another type.
  ASSERT_TRUE(sent[0]["BlockData"].is_binary());
  EXPECT_EQ(engine::Bytes(sent[0]["BlockData"].get_binary().begin(), sent[0]["BlockData"].get_binary().end()), ship);
  EXPECT_EQ(profile->m_nSelectSlot, 0) << "nothing changes before the reply";
  EXPECT_EQ(CellsOf(*hero).size(), 3u);
}

TEST_F(Hangar, TheReplysShipOrElseTheStarterShipGoesIntoTheNewSlotAndTheShowcase) {
  struct Case {
    const char* what;
    Json reply;
    Cells ship;
  };
  const Cells starter = {{{5, 0, 0}, {HULL2, 0, 0}}, {{6, 0, 0}, {HULL2, 0, 0}}};
  const Cells stored = {{{9, 0, 0}, {HULL, 0, 0}}};
  // The first five replies are different ways of saying that the slot holds no ship, and each one
  // leads to the starter file. The second also shows that a reply without a "Result" counts as
  // accepted.
  const Case cases[] = {
      {"no ship data", Json{{"Result", "ok"}}, starter},
      {"no result, no ship data", Json::object(), starter},
      {"empty bytes", Json{{"Result", "ok"}, {"BlockBuffer", Binary({})}}, starter},
      {"empty text", Json{{"Result", "ok"}, {"BlockBuffer", ""}}, starter},
      {"null", Json{{"Result", "ok"}, {"BlockBuffer", nullptr}}, starter},
      {"a ship", Json{{"Result", "ok"}, {"BlockBuffer", Binary(HullDoc({9}))}}, stored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left slot 1 selected, and a tap on the selected slot sends nothing, so
    // without this reset the second case would find no request.
    profile->m_nSelectSlot = 0;
    // Brings back the three-cell ship; otherwise a starter ship left by the case before would
    // satisfy the check even if nothing had been loaded.
    hero->CopyBuffer(HullDoc({1, 2, 3}));
    dlg->OnSlot(1);
    const std::vector<Json> sent = Switches();
    ASSERT_EQ(sent.size(), 1u);
    Reply(sent[0], c.reply);
    EXPECT_EQ(profile->m_nSelectSlot, 1);
    EXPECT_EQ(CellsOf(*hero), c.ship);
    EXPECT_EQ(hero->object().name(), "MyShip") << "the ship keeps its name";
    EXPECT_EQ(CellsOf(*showcase), c.ship);
    // Slots count from 0 in the code and from 1 in the message, so slot 1 reads "Slot 2".
    EXPECT_EQ(Toast(), "Slot 2를 선택하였습니다!");
  }
}

TEST_F(Hangar, ARefusedOrUnreadableReplyKeepsTheSlotAndTheShip) {
  struct Case {
    const char* what;
    Json reply;
  };
  // A readable ship, so the refusals that carry it can only come from "Result".
  const Json ship = Binary(HullDoc({9}));
  // The first three cases fail by their "Result", the last three by their ship data despite an
  // "ok". Text is the fine line: an empty one means no ship and brings the starter ship, while
  // "ship" refuses the switch.
  const Case cases[] = {
      {"refused with a ship", Json{{"Result", "fail"}, {"BlockBuffer", ship}}},
      {"refused without one", Json{{"Result", "error"}}},
      {"a result that is no text", Json{{"Result", 1}, {"BlockBuffer", ship}}},
      {"ship data that is a number", Json{{"Result", "ok"}, {"BlockBuffer", 12}}},
      {"ship data that is text", Json{{"Result", "ok"}, {"BlockBuffer", "ship"}}},
      {"bytes that are no document", Json{{"Result", "ok"}, {"BlockBuffer", Binary(engine::Bytes(16, 0xEE))}}},
  };
  // Read once before the loop, since no case may change the ship; a change in one case would show
  // in the later ones as well.
  const Cells kept = CellsOf(*hero);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buttons[0]->SetTapSelect();
    dlg->OnSlot(2);
    // OnSlot is called directly, so the button's own part of the tap is played here. Without it
    // the selection set on button 0 would still stand, and the check below would pass even if the
    // dialog restored nothing.
    buttons[2]->SetTapSelect();  // the tapped button shows itself selected
    const std::vector<Json> sent = Switches();
    ASSERT_EQ(sent.size(), 1u);
    Reply(sent[0], c.reply);
    EXPECT_EQ(profile->m_nSelectSlot, 0);
    EXPECT_EQ(CellsOf(*hero), kept);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false})) << "the kept slot's button again";
    EXPECT_EQ(Toast(), kRefused);
  }
  // A later switch to a never-used slot still reads the starter ship's file.
  dlg->OnSlot(1);
  const std::vector<Json> sent = Switches();
  ASSERT_EQ(sent.size(), 1u);
  // The refusals left slot 0 selected, so this tap on slot 1 is a real switch. Its reply has no
  // ship data, which leads to cells 5 and 6 of the starter file.
  Reply(sent[0], Json{{"Result", "ok"}});
  EXPECT_EQ(CellsOf(*hero), (Cells{{{5, 0, 0}, {HULL2, 0, 0}}, {{6, 0, 0}, {HULL2, 0, 0}}}));
}

TEST_F(Hangar, OpeningShowsTheShipSelectsTheSlotsButtonAndTheSliderZooms) {
  profile->m_nSelectSlot = 1;
  dlg->Open();
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(BaseUI::g_kOpenList, std::vector<int>{11});
  EXPECT_EQ(CellsOf(*showcase), CellsOf(*hero));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  // The field of view falls evenly from 75 to 45 as the slider rises: 75 - 30 * 0.5 = 60. The
  // value 1.0 comes last, so the page closes with the camera at 45.
  for (const auto& [value, fov] : std::vector<std::pair<float, float>>{{0.5f, 60.0f}, {0.0f, 75.0f}, {1.0f, 45.0f}}) {
    slider->value = value;
    h.step();
    EXPECT_FLOAT_EQ(cam->fieldOfView, fov) << value;
  }
  dlg->Close();
  // On an open page this value would give 60, so a camera still at 45 shows that the slider is no
  // longer followed.
  slider->value = 0.5f;
  h.step(2);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 45.0f) << "the zoom stops with the page";
}

TEST_F(Hangar, TheEditAndUpgradeButtonsCloseThePageAndOpenTheirPages) {
  GameEdit* edit = &Window<GameEdit>("GameEdit");
  UpgradeDlg* upgrade = &Window<UpgradeDlg>("UpgradeDlg");
  h.step();
  dlg->Open();
  dlg->OnEdit();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_TRUE(edit->IsShow());
  edit->Close();

  // OnEdit closed the page, so it is opened again to give OnEnchant something to close.
  dlg->Open();
  dlg->OnEnchant();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_TRUE(upgrade->IsShow());
}

TEST_F(Hangar, TheLostStagesUpgradeButtonOpensTheHangarWithoutTheCloseAction) {
  FailStageDlg* fail = &Window<FailStageDlg>("FailStageDlg");
  h.step();
  int closes = 0;
  // The counter stands for the action the lost stage would run on closing. It has to stay 0,
  // because going to the hangar closes that page without running it.
  fail->Show([&closes] { ++closes; });
  fail->OnEnchant();
  EXPECT_FALSE(fail->IsShow());
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(dlg->IsShow());
}

}  // namespace
