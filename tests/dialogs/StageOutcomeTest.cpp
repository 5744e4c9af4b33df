// The windows that close a stage or a life: the won stage's reward and reveal, the planet's
// victory, the quests and the day's mission they count, the lost stage's retry without tickets,
// the death notice through the ship's slot, the ticket for going on in the tutorial and the
// grade-up talk.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/DieMessageDlg.hpp"
#include "dialogs/FailStageDlg.hpp"
#include "dialogs/StageResultDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/ads.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/galaxy/ZRStar.hpp"
#include "shell/spacemap/PlanetWidgets.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

constexpr int kGold = 250;  // planet 1's reward
// Index of the mission that counts finished planets in DayMissionDlg::m_kMission. The fixture also
// lists it in m_nNowMission, so it is running while the won-stage tests read its count.
constexpr int kPlanetMission = 2;

// Shared stage for the outcome windows. Members are built in declaration order before the
// constructor body runs, so the managers exist before the windows, and the body can fill tables
// through these pointers. A derived fixture adds its own windows after all of this.
struct Outcomes : dialogtest::Dialogs {
  ZRArrayManager* data = &Make<ZRArrayManager>("ZRArrayManager");
  ZRResourceManager* res = &Make<ZRResourceManager>("ZRResourceManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRInvenManager* inven = &Make<ZRInvenManager>("ZRInvenManager");
  ZRQuestManager* quests = &Make<ZRQuestManager>("ZRQuestManager");
  ZRADManager* ads = &Make<ZRADManager>("ZRADManager");
  ZRHero* hero = &SceneObject::create("MyShip")->addComponent<ZRHero>();
  GamePlay* play = &Window<GamePlay>("GamePlay");
  Space_Map* map = &Window<Space_Map>("Space_Map");
  DayMissionDlg* missions = &Window<DayMissionDlg>("DayMissionDlg");
  MessageBoxDlg* box = &Window<MessageBoxDlg>("MessageBoxDlg");
  StageResultDlg* result = &Window<StageResultDlg>("StageResultDlg");
  VictoryPlanetDlg* victory = &Window<VictoryPlanetDlg>("VictoryPlanetDlg");
  ZRStar* star = nullptr;
  std::vector<PlanetCheckslot*> faces;
  int mines = 0, nexts = 0;

  Outcomes() {
    Connect(*link);
    data->m_kStageDataList.resize(12);
    // Rows are stored at n - 1, so stage n is found one place lower. Integer division groups the
    // stages by six: stages 1 to 6 give planet 1 (5 / 6 + 1 = 1 for stage 6) and stage 7 gives 6 /
    // 6 + 1 = 2.
    for (int n = 1; n <= 12; ++n) {
      auto& row = data->m_kStageDataList[static_cast<std::size_t>(n - 1)];
      row.m_nStage = n;
      row.m_nPlanetID = (n - 1) / 6 + 1;
    }
    data->m_kPlanetDataList.resize(2);
    data->m_kPlanetDataList[0].m_nGold = kGold;
    // The item table is indexed by the item's own ID, so it must reach past 67 before the loop
    // writes the five bomb rows. The names carry the ID, which lets a test predict the reward text
    // for whichever bomb is drawn.
    data->m_kGItemdata.resize(70);
    for (int bomb = 63; bomb <= 67; ++bomb) {
      data->m_kGItemdata[bomb].nID = bomb;
      data->m_kGItemdata[bomb].type = "폭탄";
      data->m_kGItemdata[bomb].szname = "Bomb" + std::to_string(bomb);
    }
    profile->m_nStageNumber = 1;
    profile->m_gHero = hero;
    for (int i = 0; i < 2; ++i) {
      quests->m_kQuestData[static_cast<std::size_t>(i)] = std::make_shared<ZRStruct::QUESTDATA>();
      // Entry 0 holds quest 1 and entry 1 holds quest 8, so a quest's ID is not its position, and
      // tests look it up with GetQuestByID. The maximum of 100 stays far above the three closes
      // counted in a round.
      quests->m_kQuestData[static_cast<std::size_t>(i)]->m_nID = i == 0 ? 1 : 8;
      quests->m_kQuestData[static_cast<std::size_t>(i)]->m_nMaxCount = 100;
    }
    quests->m_nCount = 2;
    missions->m_nNowMission = {kPlanetMission, 0};
    missions->m_kMission[kPlanetMission].m_nMaxCount = 10;
    missions->m_kMission[0].m_nMaxCount = 10;

    // The space map's selection: planet 1 of solar system 1, face 0 (stage 1).
    ZRGalaxy& galaxy = SceneObject::create("Galaxy", root.get())->addComponent<ZRGalaxy>();
    star = &SceneObject::create("Star", &galaxy.object())->addComponent<ZRStar>();
    galaxy.m_kSelectStar = Ref<ZRStar>(star);
    star->m_nSolaID = 1;
    star->m_nSelectPlanet = 0;

    // The result window's content.
    result->m_tVictoryText = SceneObject::create("Victory", &result->object(), true);
    result->m_tParming = Ref<engine::ui::Image>(&Child<engine::ui::Image>(result->object(), "Badge"));
    // The order matters: index 0 is the badge's picture before its turn and index 1 the one after
    // it. The tests compare against these positions, not against the names.
    for (const char* name : {"before", "after"}) {
      auto s = std::make_shared<engine::render::Sprite>();
      s->name = name;
      result->m_kSprite.push_back(s);
    }
    result->m_gPlnet = SceneObject::create("Faces", &result->object(), true);
    // Face i, its "Done" mark in m_gImage1 and its "Open" mark in m_gImage2 share one index.
    // Adding to one list without the others would pair a face with the wrong marks.
    for (int i = 0; i < StageResultDlg::kFaces; ++i) {
      PlanetCheckslot& slot = Child<PlanetCheckslot>(*result->m_gPlnet, "Face" + std::to_string(i));
      slot.m_fEffect = SceneObject::create("Effect", &slot.object(), true);
      faces.push_back(&slot);
      result->m_gImage1.push_back(SceneObject::create("Done", &result->object(), true));
      result->m_gImage2.push_back(SceneObject::create("Open", &result->object(), true));
    }
    result->m_kBomb = Ref<engine::ui::TextureImage>(&Child<engine::ui::TextureImage>(result->object(), "Bomb"));
    result->m_kGift = SceneObject::create("Gift", &result->object(), true);
    result->m_kGold = Ref<engine::ui::Text>(&Child<engine::ui::Text>(result->object(), "Gold"));
    result->m_kRewordTicket = Ref<engine::ui::Text>(&Child<engine::ui::Text>(result->object(), "Reward"));
    result->m_kTicketCount = Ref<engine::ui::Text>(&Child<engine::ui::Text>(result->object(), "Count"));
    h.step(2);
  }
  // The sound switch is a global that the reveal test turns on. Resetting it here keeps that
  // setting from reaching later tests in the same process, even when an assertion ends the test
  // early.
  ~Outcomes() override { ZRGlobal::g_bSoundOn = false; }

  // Stages 1 .. n of planet 1 finished.
  void Finish(int n) {
    // The leading 0 fills index 0, so stage s sits at index s. Finish(2) builds [0, 1, 1, 0, 0, 0,
    // 0]; without the filler every flag would move down by one stage.
    Json stages = Json::array({0});
    for (int s = 1; s <= 6; ++s) stages.push_back(s <= n ? 1 : 0);
    profile->UpdateStageList(&stages);
  }
  void ShowResult() {
    // The first callback runs when the player chooses mining and the second when the next stage is
    // reached. The counters are not reset between showings, so a test reads running totals.
    result->Show([this] { ++mines; }, [this] { ++nexts; });
  }
  std::vector<Json> Sent(const char* file) { return TakeSent(file, 3); }
  int Quest(int id) const { return quests->GetQuestByID(id)->m_nCount; }
  int Drums() {
    int n = 0;
    // An event may have no clip, so the pointer is tested before the name. The count covers all
    // events recorded so far, which is why the expected numbers in the reveal test only rise.
    for (const engine::audio::PlayEvent& e : h.rt.audio().recording()->events()) n += e.clip && e.clip->name == "drum1";
    return n;
  }
};

// --- The won stage ----------------------------------------------------------------------------

TEST_F(Outcomes, TheGoldIsGrantedAtOnceAndTheBombOnlyAfterTheServersOk) {
  struct Case {
    const char* result;
    int gold, bombs;
  };
  // The failing reply goes first because the wallet and the inventory live on between rounds.
  // After an "ok", the granted bomb would still be there when the next round checks for zero.
  for (const Case& c : {Case{"fail", 0, 0}, Case{"ok", kGold, 1}}) {
    SCOPED_TRACE(c.result);
    wire->sent.clear();
    ShowResult();
    ASSERT_TRUE(result->IsShow());
    // The bomb is drawn from a range, so the test reads the draw and derives the rest from it. A
    // draw of 64, for example, must produce the text for "Bomb64" and one unit of item 64.
    const int bomb = result->m_nBombItem();
    EXPECT_GE(bomb, 63);
    EXPECT_LE(bomb, 67);
    EXPECT_EQ(result->m_kGold->text(), std::to_string(kGold));
    EXPECT_EQ(result->m_kTicketCount->text(), "1");
    EXPECT_EQ(result->m_kRewordTicket->text(), "[Bomb" + std::to_string(bomb) + "] 1개 획득!");
    const std::vector<Json> grants = Sent("./file/UseCoin");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0]["num1"], ZREnum::ToInt(ZREnum::COIN::GOLD));
    EXPECT_EQ(grants[0]["Coin1"], kGold);
    EXPECT_EQ(inven->GetItemTotalCount(bomb), 0) << "before the reply";
    // Coins lists the balances with tickets at index 0, gold at 1 and gems at 2. The gold
    // therefore goes in the second place, and the wallet takes this balance from the reply.
    Reply(grants[0], Json{{"Result", c.result}, {"Coins", Json::array({0, c.gold, 0, 0})}});
    EXPECT_EQ(wallet->GetCoin(ZREnum::COIN::GOLD), c.gold);
    EXPECT_EQ(inven->GetItemTotalCount(bomb), c.bombs);
    EXPECT_FALSE(play->IsShow()) << "the play page hides behind the result";
    result->OnNextStage();
    EXPECT_FALSE(result->IsShow());
  }
  // Both rounds pressed the next button, so a refused gold grant does not stop the player from
  // moving on.
  EXPECT_EQ(nexts, 2);
}

TEST_F(Outcomes, TheSixthFaceTurnsTheNextButtonIntoThePlanetVictoryWhileMiningStillContinues) {
  // Five of the six faces are finished, one short of the planet, so the next button keeps its
  // plain meaning and the planet mission stays at 0.
  Finish(5);
  ShowResult();
  EXPECT_FALSE(result->m_bVictory);
  result->OnNextStage();
  EXPECT_EQ(nexts, 1);
  EXPECT_FALSE(victory->IsShow());
  EXPECT_EQ(missions->m_kMission[kPlanetMission].m_nCount, 0);

  Finish(6);
  ShowResult();
  EXPECT_TRUE(result->m_bVictory);
  // Showing the window is enough to count the mission, since no button has been pressed yet. The
  // button only decides which window or stage follows.
  EXPECT_EQ(missions->m_kMission[kPlanetMission].m_nCount, 1);
  result->OnNextStage();
  EXPECT_EQ(nexts, 1) << "the next stage is not reached";
  EXPECT_TRUE(victory->IsShow());
  EXPECT_FALSE(map->IsShow());
  victory->OnClickClose();
  EXPECT_FALSE(victory->IsShow());
  EXPECT_TRUE(map->IsShow());

  ShowResult();
  EXPECT_EQ(missions->m_kMission[kPlanetMission].m_nCount, 2) << "once per result shown";
  // The planet is still complete here, yet mining runs its own callback and skips the victory
  // window. Only the next button is redirected.
  result->OnParming();
  EXPECT_EQ(mines, 1);
  EXPECT_FALSE(victory->IsShow());
}

TEST_F(Outcomes, EveryCloseCountsQuestOneAndSixFinishedFacesAlsoQuestEight) {
  struct Case {
    int finished;
    int quest8;
  };
  // Each round closes the window three times, once through each button. With six faces quest 8
  // therefore reaches 3 together with quest 1, while with five it stays at 0.
  for (const Case& c : {Case{5, 0}, Case{6, 3}}) {
    SCOPED_TRACE(c.finished);
    quests->GetQuestByID(1)->m_nCount = 0;
    quests->GetQuestByID(8)->m_nCount = 0;
    Finish(c.finished);
    ShowResult();
    result->OnParming();
    ShowResult();
    result->OnNextStage();
    // With six finished faces the next button has opened the victory window. It is closed here so
    // that the third showing does not start with it still open.
    if (victory->IsShow()) victory->Close();
    ShowResult();
    result->OnExit();
    EXPECT_FALSE(result->IsShow());
    EXPECT_EQ(Quest(1), 3);
    EXPECT_EQ(Quest(8), c.quest8);
    EXPECT_FALSE(result->m_gPlnet->activeSelf()) << "the face icons hide on close";
    EXPECT_EQ(result->m_tParming->sprite, result->m_kSprite[0]);
  }
}

TEST_F(Outcomes, TheRevealRunsOnTheGameClockWithItsDrums) {
  ZRGlobal::g_bSoundOn = true;
  Ref<SceneObject> cam = SceneObject::create("Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::render::Camera>();
  res->m_SoundEffect["drum1"] = std::make_shared<engine::audio::SoundClip>("drum1", 0.2f);
  Finish(2);
  map->_Face = 1;  // stage 2 was just won
  ShowResult();
  engine::Transform& caption = result->m_tVictoryText->transform();
  engine::Transform& bomb = result->m_kBomb->transform();
  engine::Transform& gift = result->m_kGift->transform();
  EXPECT_TRUE(result->m_gPlnet->activeSelf());
  for (PlanetCheckslot* f : faces) EXPECT_FALSE(f->m_fEffect->activeSelf());

  // The steps add up to 0.25, 0.6, 1.2, 1.65, 2.25, 2.6, 3.1 and 4.6 seconds. They stop between
  // the reveal's events and not on them, so a frame more or less does not change what is seen.
  h.stepSeconds(0.25f);  // waiting 0.5 s with every mark hidden
  for (const auto& g : result->m_gImage1) EXPECT_FALSE(g->activeSelf());
  for (const auto& g : result->m_gImage2) EXPECT_FALSE(g->activeSelf());
  EXPECT_FLOAT_EQ(caption.localScale().x, 1.0f);
  h.stepSeconds(0.35f);  // 0.6: the caption popped at 4, shrinking over 0.3 s
  EXPECT_GT(caption.localScale().x, 1.5f);
  h.stepSeconds(0.6f);  // 1.2: waiting 1 s, the caption back to 1
  EXPECT_NEAR(caption.localScale().x, 1.0f, 1e-3f);
  EXPECT_FALSE(result->m_gImage1[0]->activeSelf());
  EXPECT_EQ(Drums(), 0);
  h.stepSeconds(0.45f);  // 1.65: the marks and the won face's effect, the first drum
  // Two finished stages mark faces 0 and 1 as done and leave 2 to 5 open. The effect belongs to
  // the face just won alone, which is zero-based index 1 from the map.
  for (int i = 0; i < StageResultDlg::kFaces; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(result->m_gImage1[static_cast<std::size_t>(i)]->activeSelf(), i < 2);
    EXPECT_EQ(result->m_gImage2[static_cast<std::size_t>(i)]->activeSelf(), i >= 2);
    EXPECT_EQ(faces[static_cast<std::size_t>(i)]->m_fEffect->activeSelf(), i == 1);
  }
  EXPECT_EQ(Drums(), 1);
  EXPECT_EQ(result->m_tParming->sprite, result->m_kSprite[0]);
  h.stepSeconds(0.6f);  // 2.25: the badge turning, still its first picture
  // The turn is drawn by narrowing the x scale. The picture may change only once the badge is past
  // its narrow middle, so the first sprite must still be in place here.
  EXPECT_LT(result->m_tParming->transform().localScale().x, 0.9f);
  EXPECT_EQ(result->m_tParming->sprite, result->m_kSprite[0]);
  EXPECT_FLOAT_EQ(bomb.localScale().x, 1.0f);
  EXPECT_EQ(Drums(), 1);
  h.stepSeconds(0.35f);  // 2.6: the badge past its middle shows its second picture; the bomb popped with a drum
  EXPECT_EQ(result->m_tParming->sprite, result->m_kSprite[1]);
  EXPECT_GT(bomb.localScale().x, 1.5f);
  EXPECT_EQ(Drums(), 2);
  EXPECT_FLOAT_EQ(gift.localScale().x, 1.0f);
  h.stepSeconds(0.5f);  // 3.1: the gift popped with a drum
  EXPECT_GT(gift.localScale().x, 1.5f);
  EXPECT_EQ(Drums(), 3);
  EXPECT_NEAR(result->m_tParming->transform().localScale().x, 1.0f, 1e-3f);
  h.stepSeconds(1.5f);  // the routine ended: nothing more
  EXPECT_EQ(Drums(), 3);
  EXPECT_NEAR(gift.localScale().x, 1.0f, 1e-3f);
  // A count of zero shows that the routine has really finished and is not waiting for another
  // step, which unchanged drums and scales alone would not prove.
  EXPECT_EQ(result->runningRoutineCount(), 0);
}

// --- The lost stage ----------------------------------------------------------------------------

struct Lost : Outcomes {
  FailStageDlg* fail = &Window<FailStageDlg>("FailStageDlg");
  int leaves = 0;

  Lost() {
    fail->m_gImage = SceneObject::create("Picture", &fail->object(), true);
    box->m_Title = Ref<engine::ui::Text>(&Child<engine::ui::Text>(box->object(), "Title"));
    box->m_Message = Ref<engine::ui::Text>(&Child<engine::ui::Text>(box->object(), "Message"));
    Ads().initialize("game", true);
    h.step();
  }
  engine::services::FakeAds& Ads() {
    // The cast gives a temporary shared pointer, but the returned reference outlives it because
    // the runtime's services keep the object. It relies on the harness having installed the fake
    // advert service.
    return *std::dynamic_pointer_cast<engine::services::FakeAds>(h.rt.services().ads);
  }
  int Restarts() const {
    int n = 0;
    // A restart is recognised by code 101 in the global list of opened windows. The list keeps
    // earlier entries, so a test with several rounds has to clear it before counting.
    for (int code : BaseUI::g_kOpenList) n += code == 101;
    return n;
  }
};

TEST_F(Lost, WithoutTicketsCancelGoesHomeAndOkRestartsOnlyWhenTheAdvertCompletes) {
  struct Case {
    const char* name;
    bool ok;
    engine::services::ShowResult outcome;
    int restarts;
    bool home;
  };
  const Case cases[] = {
      {"cancel", false, engine::services::ShowResult::Finished, 0, true},
      {"advert skipped", true, engine::services::ShowResult::Skipped, 0, false},
      {"advert finished", true, engine::services::ShowResult::Finished, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseUI::g_kOpenList.clear();
    // The cancel round leaves the map open. Without this close, the next round would see the map
    // shown and take it for a return home.
    if (map->IsShow()) map->BaseClose();
    Ads().setOutcome("rewardedVideo", c.outcome);
    leaves = 0;
    fail->Show([this] { ++leaves; });
    ASSERT_TRUE(fail->IsShow());
    wire->sent.clear();
    fail->OnEnter();
    EXPECT_FALSE(fail->IsShow());
    EXPECT_EQ(leaves, 0) << "the retry drops the way back";
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_Title->text(), "입장권이 없습니다!");
    EXPECT_EQ(box->m_Message->text(), " 광고보고 입장하시겠습니까?");
    // The advert service keeps its history across rounds, so the check compares with the number
    // before the press. Cancelling must add nothing, whatever outcome is configured.
    const std::size_t shown = Ads().shows().size();
    if (c.ok) {
      box->Click_OK();
    } else {
      box->Click_Cancel();
    }
    // The advert drops the connection; the reconnect is greeted again.
    h.stepSeconds(0.6f);
    wire->connected = true;
    link->OnReceive(Frame(Json{{"Func", "Connectok"}}));
    h.step(5);
    EXPECT_EQ(Ads().shows().size(), shown + (c.ok ? 1u : 0u));
    EXPECT_EQ(Restarts(), c.restarts);
    EXPECT_EQ(map->IsShow(), c.home);
    EXPECT_TRUE(Sent("./file/UseCoin").empty()) << "no ticket to spend";
  }
}

TEST_F(Lost, WithATicketTheStageRestartsAtOnceAndTheSpendIsSent) {
  Json coins = Json::array({3, 0, 0, 0});
  wallet->SetData(&coins);
  fail->Show([this] { ++leaves; });
  fail->OnEnter();
  // No reply is given anywhere in this test, so the restart cannot depend on the server's answer
  // to the spend.
  EXPECT_EQ(Restarts(), 1) << "before any reply";
  EXPECT_FALSE(box->IsShow());
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(spends[0]["num1"], ZREnum::ToInt(ZREnum::COIN::TICKET));
  // The amount is a change to the balance and not a new balance: -1 takes one ticket, just as a
  // positive number grants coins after a won stage.
  EXPECT_EQ(spends[0]["Coin1"], -1);
  EXPECT_EQ(leaves, 0);
  fail->Show([this] { ++leaves; });
  fail->OnClickClose();
  EXPECT_EQ(leaves, 1) << "the plain close leaves the stage";
}

// --- The death, the ticket for going on, the grade-up ------------------------------------------

TEST_F(Outcomes, TheDeathNoticeNamesTheKillerAndItsCloseReturnsToTheMap) {
  DieMessageDlg& die = Window<DieMessageDlg>("DieMessageDlg");
  die.m_kName = Ref<engine::ui::Text>(&Child<engine::ui::Text>(die.object(), "Name"));
  h.step();
  struct Case {
    std::string killer, text;
  };
  // An empty killer and the player's own ship name both mean a crash into blocks and share one
  // text. Any other name, such as Pirate, is put into the message in brackets.
  for (const Case& c : {Case{"", "블록 충돌로 파괴되었습니다."}, Case{"MyShip", "블록 충돌로 파괴되었습니다."},
                        Case{"Pirate", "[Pirate]에게 당했습니다!!!"}}) {
    SCOPED_TRACE(c.killer);
    if (map->IsShow()) map->BaseClose();
    // The name is switched off first, so the later check proves that the notice itself turns it
    // on.
    die.m_kName->object().setActive(false);
    // The call goes through the ship's service slot and not straight to the window, so the test
    // also covers the link between the two.
    ZRHero::g_kServices.ShowDieMessage(c.killer);
    ASSERT_TRUE(die.IsShow());
    EXPECT_TRUE(die.m_kName->object().activeSelf());
    EXPECT_EQ(die.m_kName->text(), c.text);
    die.Close();
    EXPECT_TRUE(map->IsShow());
  }
}

TEST_F(Outcomes, TheTicketForGoingOnNeverShowsInTheTutorialAndGivesUpAtOnce) {
  ContinueDlg& cont = Window<ContinueDlg>("ContinueDlg");
  h.step();
  int goes = 0, giveUps = 0;
  profile->m_bTuto = true;
  cont.Show([&] { ++goes; }, [&] { ++giveUps; });
  EXPECT_FALSE(cont.IsShow());
  EXPECT_EQ(giveUps, 1);

  // Out of the tutorial without tickets the spend is not sent: the give-up runs.
  profile->m_bTuto = false;
  cont.Show([&] { ++goes; }, [&] { ++giveUps; });
  // The window opens even with no ticket in the wallet. The shortage shows only when OK is
  // pressed, which closes the window and runs the give-up callback.
  EXPECT_TRUE(cont.IsShow());
  cont.OnOK();
  EXPECT_FALSE(cont.IsShow());
  EXPECT_EQ(giveUps, 2);
  EXPECT_EQ(goes, 0);

  Json coins = Json::array({1, 0, 0, 0});
  wallet->SetData(&coins);
  cont.Show([&] { ++goes; }, [&] { ++giveUps; });
  cont.OnOK();
  const std::vector<Json> spends = Sent("./file/UseCoin");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(goes, 0) << "only after the reply";
  Reply(spends[0], Json{{"Result", "ok"}, {"Coins", Json::array({0, 0, 0, 0})}});
  EXPECT_EQ(goes, 1);
  EXPECT_EQ(giveUps, 2);
}

TEST_F(Outcomes, TheGradeUpAtGradeOneTalksTwoSecondsAfterItsClose) {
  GradeUpDlg& grade = Window<GradeUpDlg>("GradeUpDlg");
  TalkMessageDlg& talk = Window<TalkMessageDlg>("TalkMessageDlg");
  h.step();
  struct Case {
    int grade;
    bool talks;
  };
  // Grade 2 goes first because it must stay silent. Grade 1 leaves the talk window open, and that
  // would break the hidden check of any round after it.
  for (const Case& c : {Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(c.grade);
    profile->m_nGrade = c.grade;
    grade.Open();
    EXPECT_TRUE(grade.IsShow());
    grade.Close();
    // The pauses add up to 1.5 and then 2.5 seconds, one on either side of the two-second delay.
    h.stepSeconds(1.5f);
    EXPECT_FALSE(talk.IsShow());
    h.stepSeconds(1.0f);
    EXPECT_EQ(talk.IsShow(), c.talks);
  }
}

}  // namespace
