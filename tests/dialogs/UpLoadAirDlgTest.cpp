// The ship upload on the server link's test transport: the icon captured at the first
// registration and reused after, the registration request with the ship and a 32 x 32 PNG icon,
// the free upload's toast and quest only when the request goes out, the paid upload registering
// only on "ok", and the capture box's camera and the player's ship restored on close.
#include "dialogs/ships/UpLoadAirDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/codec/image.hpp"
#include "engine/core/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_input.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/world/ShipFixture.hpp"
#include "world/object/ZRShipDocument.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

using engine::Color32;
using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::render::Camera;
using engine::render::CameraClear;
using shiptest::HULL;

constexpr int kPlayer = 77;
constexpr int kPrice = 100;  // the paid upload's gems in these tests
constexpr int kSide = 64;
// Fully transparent black serves as the ship camera's background and as the colour returned for an
// icon that does not decode, so neither can be mistaken for the red or green ship.
const Color32 kKey{0, 0, 0, 0};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};

// Puts one hull block at each given x, so {1, 2, 3} makes a three-block ship. The same cell in the
// list twice still counts once, because the blocks are gathered in a map.
engine::Bytes HullDoc(std::initializer_list<int> xs) {
  std::map<int, ZRStruct::BlockData> map;
  for (int x : xs) map[x] = {static_cast<std::uint16_t>(HULL), 0, 0};
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

engine::Bytes BytesOf(const Json& j) {
  // A value that is not binary gives empty bytes instead of throwing, so a request with a
  // malformed field fails a comparison and the test can go on.
  return j.is_binary() ? engine::Bytes(j.get_binary().begin(), j.get_binary().end()) : engine::Bytes{};
}

struct ShipUpload : shiptest::Ship {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  // The saved globals are read by member initialisers, which run before the constructor body
  // replaces them. Moving these reads below the replacements would make the destructor restore the
  // test's own values.
  const std::function<int()> savedID = ZRSocketManager::g_GetMyID;
  const int savedCash = ZRGlobal::UPLOADCASH;
  decltype(ZRGlobal::g_kServices.ShowNotice) savedNotice = ZRGlobal::g_kServices.ShowNotice;
  ZRHeroManager* profile = &Add<ZRHeroManager>("ZRHeroManager");
  ZRSocketManager* link = &Add<ZRSocketManager>("ZRSocketManager");
  ZRCoinManager* wallet = &Add<ZRCoinManager>("ZRCoinManager");
  ZRQuestManager* quests = &Add<ZRQuestManager>("ZRQuestManager");
  ZRHero* hero = nullptr;
  ZRCaptureBox* box = nullptr;
  SceneObject* airDir = nullptr;
  Camera* airCam = nullptr;
  Ref<SceneObject> ui = SceneObject::create("UI Root", nullptr, true);
  UpLoadAirDlg* dlg = nullptr;
  engine::ui::TextInput* name = nullptr;
  std::vector<std::string> toasts;
  Color32 paint = kRed;  // what the ship camera "draws" in the middle of its picture

  ShipUpload() {
    link->SetTransport(wire);
    link->m_bLogined = true;
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    ZRGlobal::UPLOADCASH = kPrice;
    // This callback holds a pointer to the fixture, so the destructor must put the old one back
    // before the fixture is gone.
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
    quests->Create();
    Put("퀘스트 - 업적", "key\tID\ttitle\tsubtitle\treward\tItemID\tCount\tIcon\n1\t" +
                             std::to_string(UpLoadAirDlg::kQuest) + "\tUpload\thelp\t1\t40\t3\ticon");
    quests->LoadCSV();

    // The player's ship uses width 32, the same as the document from HullDoc and the showcase ship
    // below. Its body is created before CopyBuffer fills it with the three blocks.
    hero = &Make<ZRHero>("MyShip");
    hero->SELLWIDTH = 32;
    hero->CreatePower();
    hero->BodyCreate();
    hero->m_nID = kPlayer;
    profile->m_gHero = hero;
    hero->CopyBuffer(HullDoc({1, 2, 3}));

    // The capture box: the ship stand with its showcase ship and a camera drawing into a target.
    Ref<SceneObject> boxObject = SceneObject::create("CaptureBox", root.get());
    box = &boxObject->addComponent<ZRCaptureBox>();
    airDir = SceneObject::create("AirDir", boxObject.get()).get();
    // The stand starts switched off, so a test can tell that opening the dialog turned it on and
    // closing it turned it off again.
    airDir->setActive(false);
    airCam = &SceneObject::create("AirCam", airDir)->addComponent<Camera>();
    airCam->background = kKey.toColor();
    airCam->target = std::make_shared<engine::render::RenderTarget>(kSide, kSide);
    ZRShowAirObject& showcase = SceneObject::create("AirObject", airDir)->addComponent<ZRShowAirObject>();
    showcase.SELLWIDTH = 32;
    showcase.CreatePower();
    showcase.BodyCreate();
    box->m_gAirDir = Ref<SceneObject>(airDir);
    box->m_gAirObject = Ref<ZRShowAirObject>(&showcase);
    box->m_kAirCam = Ref<Camera>(airCam);
    box->m_gObjectBox = SceneObject::create("ObjectBox", boxObject.get());
    // Stands in for real drawing and acts only for the ship camera with a target. It fills x 10 to
    // 29 and y 20 to 35 of the 64 x 64 picture. Simply halving the picture would take icon pixel
    // (16, 16) from about (32, 32), right of the painted area, so the colour checks also require
    // the capture to frame the ship.
    h.rt.render().nullBackend()->paintHook = [this](const Camera& cam, engine::render::RenderTarget* target) {
      if (&cam != airCam || target == nullptr) return;
      for (int y = 20; y < 36; ++y) {
        for (int x = 10; x < 30; ++x) target->cpuPixels()[static_cast<std::size_t>(y) * kSide + x] = paint;
      }
    };

    dlg = &SceneObject::create("UpLoadAirDlg", ui.get(), true)->addComponent<UpLoadAirDlg>();
    Ref<SceneObject> group = SceneObject::create("Group", &dlg->object(), true);
    dlg->m_visible = {group};
    dlg->m_kIcon = Ref<engine::ui::TextureImage>(
        &SceneObject::create("Icon", group.get(), true)->addComponent<engine::ui::TextureImage>());
    name = &SceneObject::create("Name", group.get(), true)->addComponent<engine::ui::TextInput>();
    dlg->m_szName = Ref<engine::ui::TextInput>(name);
    name->setText("Star Hopper");
    // Twice the price covers a paid upload and makes a wrong balance visible: 200 means untouched,
    // while a successful reply sets its own number.
    Gems(kPrice * 2);
    h.step();
  }
  ~ShipUpload() override {
    // The hook also refers to this fixture and to its camera. The render backend must not call it
    // once they are destroyed, so it is removed first.
    h.rt.render().nullBackend()->paintHook = nullptr;
    ZRSocketManager::g_GetMyID = savedID;
    ZRGlobal::UPLOADCASH = savedCash;
    ZRGlobal::g_kServices.ShowNotice = savedNotice;
    BaseUI::g_kOpenList.clear();
  }

  template <class T>
  T& Add(const char* n) {
    return SceneObject::create(n, root.get())->addComponent<T>();
  }
  void Gems(int n) {
    const Json coins = Json::array({0, 0, n, 0});
    wallet->SetData(&coins);
  }
  // The dialog opened and one frame drawn, so the ship camera's picture holds the ship.
  void OpenDrawn() {
    dlg->Open();
    h.step();
  }
  std::vector<Json> Sent(const char* file) {
    h.step(5);  // the link sends one request a frame
    return SentTo(*wire, file);
  }
  void Reply(const Json& request, Json doc) {
    // The reply repeats the request's Func, which is how the link finds the callback waiting for
    // it. Without the same name the answer would belong to no request.
    doc["Func"] = request["Func"];
    link->OnReceive(Frame(doc));
    h.step(2);
  }
  int Quest() const { return quests->GetQuestByID(UpLoadAirDlg::kQuest)->m_nCount; }
  // The colour of the middle pixel of a request's icon, after checking it decodes to 32 x 32.
  static Color32 IconColour(const Json& request) {
    const std::optional<engine::Image> icon = engine::image::decodeImage(BytesOf(request["Icon"]));
    if (!icon) {
      // A fatal assertion cannot be used in a function that returns a value, so the failure is
      // recorded and a colour that matches no ship is returned.
      ADD_FAILURE() << "the icon does not decode";
      return kKey;
    }
    EXPECT_EQ(icon->width, UpLoadAirDlg::kIconSize);
    EXPECT_EQ(icon->height, UpLoadAirDlg::kIconSize);
    // Pixels are stored row by row, so row 16, column 16 of a 32-wide icon is 16 * 32 + 16 = 528.
    return icon->pixels[static_cast<std::size_t>(16 * icon->width + 16)];
  }
};

TEST_F(ShipUpload, TheFirstRegistrationCapturesTheIconAndLaterOnesReuseItUntilTheCaptureButton) {
  OpenDrawn();
  EXPECT_FALSE(dlg->m_bCapture);
  dlg->OnRegAir();
  EXPECT_TRUE(dlg->m_bCapture) << "registering without a capture captures then";
  EXPECT_FALSE(dlg->IsShow());
  std::vector<Json> sent = Sent("./file/MgrUserGoods");
  ASSERT_EQ(sent.size(), 1u);
  const Json& goods = sent[0];
  EXPECT_EQ(goods["CT"], 1);
  EXPECT_EQ(goods["UserID"], kPlayer);
  EXPECT_EQ(goods["Name"], "Star Hopper");
  EXPECT_EQ(goods["BlockCount"], 3);
  EXPECT_TRUE(goods.contains("HP") && goods.contains("Price"));
  EXPECT_EQ(BytesOf(goods["BlockData"]), hero->GetBuffer());
  EXPECT_EQ(IconColour(goods), kRed);
  // This must be a copy: goods refers into sent, and the next assignment to sent replaces what it
  // points at.
  const engine::Bytes firstIcon = BytesOf(goods["Icon"]);

  // The ship now looks different; the next registration still sends the first icon.
  paint = kGreen;
  wire->sent.clear();
  OpenDrawn();
  dlg->OnRegAir();
  sent = Sent("./file/MgrUserGoods");
  ASSERT_EQ(sent.size(), 1u);
  // The camera has drawn a green ship by now, so identical bytes can only come from the stored
  // icon.
  EXPECT_EQ(BytesOf(sent[0]["Icon"]), firstIcon);

  // The capture button takes the ship as it looks now.
  wire->sent.clear();
  OpenDrawn();
  dlg->OnCapture();
  dlg->OnRegAir();
  sent = Sent("./file/MgrUserGoods");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(IconColour(sent[0]), kGreen);
}

TEST_F(ShipUpload, TheFreeUploadToastsAndCountsItsQuestOnlyWhenTheRequestGoesOut) {
  struct Case {
    const char* name;
    bool logged;
  };
  for (const Case& c : {Case{"logged out", false}, Case{"logged in", true}}) {
    SCOPED_TRACE(c.name);
    link->m_bLogined = c.logged;
    toasts.clear();
    wire->sent.clear();
    // The quest's count carries over between rounds, so the expected value is relative: unchanged
    // when logged out and one higher when logged in.
    const int before = Quest();
    OpenDrawn();
    dlg->OnRegAir();
    EXPECT_FALSE(dlg->IsShow()) << "the dialog closes either way";
    EXPECT_EQ(Sent("./file/MgrUserGoods").size(), c.logged ? 1u : 0u);
    EXPECT_EQ(toasts, c.logged ? std::vector<std::string>{UpLoadAirDlg::kSaved} : std::vector<std::string>{});
    EXPECT_EQ(Quest(), before + (c.logged ? 1 : 0));
  }
}

TEST_F(ShipUpload, APaidUploadTheWalletCannotCoverSendsNothingAndKeepsTheDialog) {
  struct Case {
    const char* name;
    int gems;
    int price;
  };
  h.expectErrors(1);  // the negative price
  // The first case is one gem short, 99 against 100. The second needs a check of its own: 100 gems
  // would cover a price of -5, and its negated amount would be a gain of 5.
  for (const Case& c : {Case{"gems short", kPrice - 1, kPrice}, Case{"a negative price", kPrice, -5}}) {
    SCOPED_TRACE(c.name);
    Gems(c.gems);
    ZRGlobal::UPLOADCASH = c.price;
    wire->sent.clear();
    OpenDrawn();
    dlg->OnRegAirDontFree();
    EXPECT_TRUE(Sent("./file/UseCoin").empty());
    // SentTo reads what has already left. The call to Sent just above ran the frames, so a
    // registration queued by the press would be visible by now.
    EXPECT_TRUE(SentTo(*wire, "./file/MgrUserGoods").empty());
    EXPECT_TRUE(dlg->IsShow());
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), c.gems);
    dlg->Close();
  }
}

TEST_F(ShipUpload, APaidUploadRegistersOnlyOnOkWithTheWalletFromCoinsAndTheGemUseReported) {
  OpenDrawn();
  // The failing round must come first. It keeps the dialog open, and the "ok" round presses the
  // button in that same dialog without opening it again.
  for (const char* result : {"fail", "ok"}) {
    SCOPED_TRACE(result);
    const bool ok = std::string(result) == "ok";
    wire->sent.clear();
    dlg->OnRegAirDontFree();
    const std::vector<Json> spends = Sent("./file/UseCoin");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GEM));
    EXPECT_EQ(spends[0]["Coin1"], -kPrice);
    // rfind with position 0 returns 0 only when the text starts with the given name, so the check
    // allows the request to carry something after it.
    EXPECT_EQ(spends[0]["Func"].get<std::string>().rfind(UpLoadAirDlg::kSpendName, 0), 0u);
    EXPECT_TRUE(SentTo(*wire, "./file/MgrUserGoods").empty()) << "nothing registers before the reply";

    wire->sent.clear();
    Reply(spends[0], Json{{"Result", result}, {"Coins", Json::array({0, 0, 7, 0})}});
    // Both replies carry 7 gems, but only "ok" may be believed. After it the wallet holds the
    // server's 7 and not 200 - 100, and after "fail" it keeps its 200.
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GEM), ok ? 7 : kPrice * 2);
    const std::vector<Json> uses = Sent("./file/UseGemShop");
    ASSERT_EQ(uses.size(), ok ? 1u : 0u);
    if (ok) {
      EXPECT_EQ(uses[0]["Type"], UpLoadAirDlg::kGemUse);
      EXPECT_EQ(uses[0]["Count"], kPrice);
    }
    const std::vector<Json> goods = SentTo(*wire, "./file/MgrUserGoods");
    ASSERT_EQ(goods.size(), ok ? 1u : 0u);
    if (ok) {
      EXPECT_EQ(IconColour(goods[0]), kRed);
    }
    EXPECT_EQ(dlg->IsShow(), !ok) << "a failed spend keeps the dialog";
  }
}

TEST_F(ShipUpload, OpeningShowsTheShipOnASolidBackgroundAndClosingRestoresTheSkyAndThePlayersShip) {
  // Sky is set beforehand so that the change to a solid colour and the way back are both visible.
  // A camera that was solid from the start would hide a missing restore.
  airCam->clear = CameraClear::Sky;
  dlg->Open();
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_TRUE(airDir->activeSelf());
  EXPECT_EQ(airCam->clear, CameraClear::SolidColor);
  EXPECT_FALSE(hero->object().activeSelf()) << "the stand shows a copy of the player's ship";
  const std::vector<Json> counts = Sent("./file/GetUploadCount");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0]["IDX"], kPlayer);

  dlg->Close();
  EXPECT_FALSE(dlg->IsShow());
  EXPECT_EQ(airCam->clear, CameraClear::Sky);
  EXPECT_FALSE(airDir->activeSelf());
  // The player's ship was hidden while its copy stood on the stand. A close that forgot this would
  // return the player to a scene without a ship.
  EXPECT_TRUE(hero->object().activeSelf());

  // A close of the closed dialog leaves the capture box to whoever shows it now.
  box->ShowHero();
  dlg->Close();
  // The dialog was already closed, so the stand turned on by ShowHero must stay on. The clean-up
  // has to depend on the dialog being open.
  EXPECT_TRUE(airDir->activeSelf());
}

}  // namespace
