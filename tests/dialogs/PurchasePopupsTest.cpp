// The popups every shop shares: the reward popup (a currency, an item's icon or a turning
// block, the main UI hidden while it shows), the short form of the purchase confirmation, the
// currency bar's shop buttons, and the ad-removal purchase as it reaches the server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/ADShowDlg.hpp"
#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/EventADDELDlg.hpp"
#include "dialogs/NewShopDlg.hpp"
#include "dialogs/TakeItemDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/store.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Ids index the item table directly, so both must stay below the 100 entries the fixture gives it.
constexpr int kBomb = 63;
constexpr int kHull = 5;

// Members are built in declaration order and before the constructor body, so the managers, the app
// and the camera exist by the time the body wires them together.
struct Popups : dialogtest::Dialogs {
  ZRArrayManager* data = &Make<ZRArrayManager>("ZRArrayManager");
  ZRResourceManager* res = &Make<ZRResourceManager>("ZRResourceManager");
  Game_App* app = &SceneObject::create("Game_App")->addComponent<Game_App>();
  engine::render::Camera* effectCam = &SceneObject::create("EffectCamera")->addComponent<engine::render::Camera>();

  Popups() {
    app->m_gUIDir = ui;
    app->m_gEffectCam = Ref<engine::render::Camera>(effectCam);
    // Starts orthographic so that the switch to perspective while a popup shows, and the return on
    // closing, can both be seen.
    effectCam->orthographic = true;
    // Sized once, before the two references below are taken; a later resize could reallocate the
    // table and leave them dangling.
    data->m_kGItemdata.resize(100);
    auto& bomb = data->m_kGItemdata[kBomb];
    bomb.nID = kBomb;
    bomb.type = "폭탄";
    bomb.sziconname = "bomb63";
    bomb.m_szTitle = "Bomb";
    bomb.szInfo = "bomb info";
    auto& hull = data->m_kGItemdata[kHull];
    hull.nID = kHull;
    // The two items differ in type, and this one has no icon name: the bomb is expected as a
    // picture, the hull as a block in the preview.
    hull.type = "shipblock";
    hull.m_szTitle = "Hull";
    hull.szInfo = "hull info";
  }

  engine::render::TexturePtr AddTexture(const std::string& path) {
    // One pixel is enough, since the tests compare the pointer returned here with the one the
    // dialog holds, not the contents.
    auto t = std::make_shared<engine::render::Texture>(1, 1);
    h.rt.resources().add(path, t);
    return t;
  }
  std::shared_ptr<engine::render::Sprite> AddSprite(const std::string& name) {
    auto s = std::make_shared<engine::render::Sprite>();
    s->name = name;
    // Stored under the "Sprite/" prefix while callers pass the bare name; AddTexture takes the
    // full path instead.
    h.rt.resources().add("Sprite/" + name, s);
    return s;
  }
};

// --- The reward popup ----------------------------------------------------------------------------

struct Reward : Popups {
  // The popup lives under the second UI root, which stays shown while the main one hides.
  Ref<SceneObject> secondRoot = SceneObject::create("EUI Root", nullptr, true);
  // Needs secondRoot declared above it, since the initializer uses that object as the parent.
  TakeItemDlg* dlg = &SceneObject::create("TakeItemDlg", secondRoot.get(), true)->addComponent<TakeItemDlg>();
  ZRAirObject* block = nullptr;
  // Raised by each callback made with Counted(), so a popup that reported its closing twice would
  // show as 2.
  int closes = 0;

  Reward() {
    dlg->m_kTitle = Ref<engine::ui::Text>(&Child<engine::ui::Text>(dlg->object(), "Title"));
    dlg->m_kDescription = Ref<engine::ui::Text>(&Child<engine::ui::Text>(dlg->object(), "Description"));
    dlg->m_kImage = Ref<engine::ui::TextureImage>(&Child<engine::ui::TextureImage>(dlg->object(), "Image"));
    block = &SceneObject::create("SelectBlock")->addComponent<ZRAirObject>();
    dlg->m_kSelectBlock = Ref<ZRAirObject>(block);
    dlg->m_gEffectDir = SceneObject::create("Effects");
    dlg->m_gEffectDir->setActive(false);
    h.step();
  }
  BaseUI::CBClose Counted() {
    return [this] { ++closes; };
  }
};

TEST_F(Reward, ACurrencyOtherThanTheThreeKeepsThePreviousTitleAndPicture) {
  const auto gold = AddTexture("Texture/Gold_1");
  // Gold goes first to leave a known title and picture behind; the energy call below is then
  // checked against them.
  dlg->ShowCoin(ZREnum::ToInt(ZREnum::COIN::GOLD), Counted());
  EXPECT_EQ(dlg->m_kTitle->text(), "골드");
  EXPECT_EQ(dlg->m_kImage->texture, gold);
  dlg->Close();
  EXPECT_EQ(closes, 1);

  // Energy sets neither text nor picture, yet the popup still opens, hides the block and reports
  // its closing, which brings the count from 1 to 2.
  dlg->ShowCoin(ZREnum::ToInt(ZREnum::COIN::ENERGY), Counted());
  EXPECT_TRUE(dlg->IsShow());
  EXPECT_EQ(dlg->m_kTitle->text(), "골드");
  EXPECT_EQ(dlg->m_kImage->texture, gold);
  EXPECT_TRUE(dlg->m_kImage->object().activeSelf());
  EXPECT_FALSE(block->object().activeSelf());
  dlg->Close();
  EXPECT_EQ(closes, 2);
}

TEST_F(Reward, ABombShowsItsIconAndAHullBlockTurnsInThePreviewWithTheUIHidden) {
  const auto bombIcon = AddTexture("ItemIcon/bomb63");
  struct Case {
    int item;
    bool preview;
  };
  // The bomb comes again after the hull to prove that the preview is switched off and the icon
  // comes back, not only that a fresh popup starts that way.
  for (const Case c : {Case{kBomb, false}, Case{kHull, true}, Case{kBomb, false}}) {
    SCOPED_TRACE(c.item);
    // Reset for each item, so the check after Close() expects exactly 1 every time round.
    closes = 0;
    dlg->Show(c.item, Counted());
    ASSERT_TRUE(dlg->IsShow());
    EXPECT_EQ(dlg->m_nItem, c.item);
    EXPECT_EQ(dlg->m_kTitle->text(), data->m_kGItemdata[static_cast<std::size_t>(c.item)].m_szTitle);
    EXPECT_EQ(dlg->m_kDescription->text(), data->m_kGItemdata[static_cast<std::size_t>(c.item)].szInfo);
    EXPECT_EQ(block->object().activeSelf(), c.preview);
    EXPECT_EQ(dlg->m_kImage->object().activeSelf(), !c.preview);
    if (c.preview) {
      // This 5 is the scene layer and has nothing to do with kHull, which happens to be the same
      // number.
      EXPECT_EQ(block->object().layer(), 5);
      EXPECT_EQ(block->GetBlock(16, 5, 16), kHull);
      EXPECT_EQ(block->GetBlockCount(), 1) << "one block only";
    } else {
      EXPECT_EQ(dlg->m_kImage->texture, bombIcon);
    }
    // While it shows: the main UI hidden, the effects shown, the effect camera perspective.
    EXPECT_FALSE(ui->activeSelf());
    EXPECT_TRUE(dlg->m_gEffectDir->activeSelf());
    EXPECT_FALSE(effectCam->orthographic);

    // Closing must undo all three changes made by Show(): main UI, effects and camera. The next
    // item starts from that restored state.
    dlg->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_FALSE(dlg->m_gEffectDir->activeSelf());
    EXPECT_TRUE(effectCam->orthographic);
  }
}

// --- The purchase confirmation's short form ------------------------------------------------------

TEST_F(Popups, TheShortConfirmationKeepsTheCallersTextsAndPrefersASprite) {
  BuyMessageDlg& dlg = Window<BuyMessageDlg>("BuyMessageDlg");
  dlg.m_kImage = Ref<engine::ui::TextureImage>(&Child<engine::ui::TextureImage>(dlg.object(), "Image"));
  dlg.m_kSprite = Ref<engine::ui::Image>(&Child<engine::ui::Image>(dlg.object(), "Sprite"));
  h.step();
  // "pack" is registered only as a sprite and "banner" only as a texture, so the name passed to
  // Show() decides which of the two image widgets is active and which is hidden.
  const auto sprite = AddSprite("pack");
  const auto texture = AddTexture("Texture/banner");
  // These are statics the caller fills before opening the window. The short Show() takes only a
  // picture name and a callback, so it has to leave all four as they are.
  ValueUI::g_szGoodsName = "Pack";
  ValueUI::g_szGoodsHelp = "help";
  ValueUI::g_nCoinType = 2;
  ValueUI::g_szPrice = "300";
  int oks = 0;

  dlg.Show("pack", [&] { ++oks; });
  ASSERT_TRUE(dlg.IsShow());
  EXPECT_EQ(dlg.m_kSprite->sprite, sprite);
  EXPECT_TRUE(dlg.m_kSprite->object().activeSelf());
  EXPECT_FALSE(dlg.m_kImage->object().activeSelf());
  EXPECT_EQ(ValueUI::g_szGoodsName, "Pack");
  EXPECT_EQ(ValueUI::g_szGoodsHelp, "help");
  EXPECT_EQ(ValueUI::g_nCoinType, 2);
  EXPECT_EQ(ValueUI::g_szPrice, "300");
  dlg.ClickOK();
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(dlg.IsShow());

  // Adds 10 where the first callback added 1, so a total of 11 means that each ran once and that
  // the second Show() replaced the first callback.
  dlg.Show("banner", [&] { oks += 10; });
  EXPECT_EQ(dlg.m_kImage->texture, texture);
  EXPECT_TRUE(dlg.m_kImage->object().activeSelf());
  EXPECT_FALSE(dlg.m_kSprite->object().activeSelf());
  dlg.ClickOK();
  EXPECT_EQ(oks, 11);
  EXPECT_EQ(ValueUI::g_szGoodsName, "Pack");
}

// --- The currency bar's buttons ------------------------------------------------------------------

TEST_F(Popups, TheBarsButtonsDoNothingDuringAStageOrOnTheUpgradePage) {
  CoininfoDlg& bar = Window<CoininfoDlg>("CoininfoDlg");
  NewShopDlg& shop = Window<NewShopDlg>("NewShopDlg");
  ADTicketDlg& ad = Window<ADTicketDlg>("ADTicketDlg");
  UpgradeDlg& upgrade = Window<UpgradeDlg>("UpgradeDlg");
  GamePlay& play = Window<GamePlay>("GamePlay");
  h.step();
  // Tab 1 is the starting selection, so a 1 in the table below means that the press left the
  // shop's tab alone.
  EXPECT_EQ(shop.m_nSelect, 1);

  struct Case {
    const char* name;
    BaseUI* page;  // shown before the press; null for none
    void (CoininfoDlg::*press)();
    bool shop;
    // The tab expected after the press: 4 for gold, 3 for gems, and 1 wherever the shop must not
    // open.
    int tab;
    bool ad;
  };
  const Case cases[] = {
      {"gold", nullptr, &CoininfoDlg::OnGold, true, 4, false},
      {"gem", nullptr, &CoininfoDlg::OnGem, true, 3, false},
      {"ticket", nullptr, &CoininfoDlg::OnTicket, false, 1, true},
      {"gold in a stage", &play, &CoininfoDlg::OnGold, false, 1, false},
      {"gem in a stage", &play, &CoininfoDlg::OnGem, false, 1, false},
      {"ticket in a stage", &play, &CoininfoDlg::OnTicket, false, 1, false},
      {"gold on the upgrade page", &upgrade, &CoininfoDlg::OnGold, false, 1, false},
      {"ticket on the upgrade page", &upgrade, &CoininfoDlg::OnTicket, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put back by hand, because the shop keeps the tab chosen by an earlier case.
    shop.m_nSelect = 1;
    if (c.page != nullptr) c.page->Open();
    // Cleared after the page has opened, so that whatever is left in the list was added by the
    // press alone.
    BaseUI::g_kOpenList.clear();
    (bar.*c.press)();
    EXPECT_EQ(shop.IsShow(), c.shop);
    EXPECT_EQ(shop.m_nSelect, c.tab);
    EXPECT_EQ(ad.IsShow(), c.ad);
    if (c.shop) {
      EXPECT_EQ(BaseUI::m_gPrevPage.get(), &shop);
      EXPECT_EQ(BaseUI::g_kOpenList, std::vector<int>{4}) << "the goods shop's usage code";
    }
    // Every window is closed again, since a stage or upgrade page left open would block the next
    // press, and an open shop or ticket window would look like the result of it.
    for (BaseUI* w : std::initializer_list<BaseUI*>{&shop, &ad, &play, &upgrade}) {
      if (w->IsShow()) w->Close();
    }
  }
}

// --- The ad-removal purchase on the wire ---------------------------------------------------------

TEST_F(Popups, TheAdRemovalPurchaseSendsTheProfileColumnToTheServer) {
  ZRSocketManager& link = Make<ZRSocketManager>("ZRSocketManager");
  ZRHeroManager& hero = Make<ZRHeroManager>("ZRHeroManager");
  Make<ZRCashManager>("ZRCashManager");
  EventADDELDlg& offer = Window<EventADDELDlg>("EventADDELDlg");
  Connect(link);
  // The id the server request must carry as "IDX"; the hook is static, so it is cleared at the end
  // for the tests that follow.
  ZRSocketManager::g_GetMyID = [] { return 4242; };
  h.step(3);  // the store registers its products

  int closes = 0;
  offer.Show([&] { ++closes; });
  offer.OnBuy();
  // Checked with no step in between: the offer reports its closing inside OnBuy(), before the
  // server has answered anything.
  EXPECT_EQ(closes, 1);
  // The purchase closes the connection; the reconnect is greeted again.
  h.stepSeconds(0.6f);
  // The transport is marked connected before the greeting is delivered, and the steps after it
  // give the link time to send what is waiting.
  wire->connected = true;
  link.OnReceive(Frame(Json{{"Func", "Connectok"}}));
  h.step(5);
  std::vector<Json> updates;
  // Goes through everything sent since the start, before and after the reconnect, so a count of 1
  // also rules out the same update being sent twice.
  for (const engine::Bytes& f : wire->sent) {
    const Json doc = Unframe(f);
    // The default of "" lets documents without a "File" key be passed over instead of throwing.
    if (doc.value("File", "") == "./file/updateUser") updates.push_back(doc);
  }
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["IDX"], 4242);
  EXPECT_EQ(updates[0]["Column"], "AdDel");
  // The value travels as text; a JSON number 1 would not compare equal to it.
  EXPECT_EQ(updates[0]["Values"], "1");
  EXPECT_TRUE(hero.m_bAdDel);
  ZRSocketManager::g_GetMyID = nullptr;
}

}  // namespace
