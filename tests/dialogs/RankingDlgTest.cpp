// The rankings page on the server link's test transport: the first request of each tab and the
// batches that follow every 4 s until the server has no more rows, the player's own ranking, the
// beginner ranking built on the device (its draws forced), the likes, the preview zoom; the season
// list's pages and the grade chart's marker.
#include "dialogs/ranking/RankingDlg.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ranking/SeasonDlg.hpp"
#include "dialogs/ranking/TearInfoDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/Space_Map.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// The player's own id. Rows standing for other users take different ids, so a row with 31 is
// always the player's.
constexpr int kPlayer = 31;
// Shared by the grade tabs and the beginner rows: the "Grade" field tells them apart, 1 to 7 for
// the tabs and 0 for the beginners.
constexpr const char* kGradeFile = "./file/RankingReceive2";

// One row as the server sends it. The rank points are a fixed 7, so any other score seen in the
// list came from the page itself.
Json Row(int nID, int nLike = 0, const std::string& szName = "user") {
  return Json{{"Id", nID}, {"Name", szName}, {"RankPoint", 7}, {"Grade", 0}, {"Like", nLike}, {"Price", 100}};
}

// Ids run on from nFirstID: Rows(30, 100) holds 100 to 129, which keeps it apart from a second
// batch starting at 200.
Json Rows(int nCount, int nFirstID) {
  Json rows = Json::array();
  for (int i = 0; i < nCount; ++i) rows.push_back(Row(nFirstID + i));
  return rows;
}

// The page, the profile, the link and the preview box are wired here once. Tests set the player's
// grade before they open the page, because the grade decides which tab it opens on.
struct Rankings : dialogtest::Dialogs {
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager", true);
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager", true);
  ZRCaptureBox* box = &Make<ZRCaptureBox>("ZRCaptureBox", true);
  ZRObject* hero = &Make<ZRObject>("파일럿", true);
  ZRShowAirObject* showcase = nullptr;
  Space_Map* map = &ContentWindow<Space_Map>("Space_Map");
  RankingDlg* page = &ContentWindow<RankingDlg>("RankingDlg");
  ScrollListUI* list = nullptr;
  engine::ui::Slider* slider = nullptr;

  Rankings() {
    Connect(*link);
    link->m_fTimeOut = 1000.0f;  // replies the tests leave unanswered do not time out
    ZRSocketManager::g_GetMyID = [] { return kPlayer; };
    hero->m_nID = kPlayer;
    hero->m_nPrice = 4000;  // 10 at the price scale
    profile->m_gHero = Ref<ZRObject>(hero);
    Ref<SceneObject> airDir = SceneObject::create("AirDir", &box->object(), true);
    box->m_gAirDir = airDir;
    showcase = &SceneObject::create("Showcase", airDir.get(), true)->addComponent<ZRShowAirObject>();
    box->m_gAirObject = Ref<ZRShowAirObject>(showcase);

    SceneObject& content = *page->m_visible[0];
    // The order matters: the page's group type is one more than the index here, so grades are 1,
    // likes 2 and prices 3.
    for (const char* name : {"Grades", "Likes", "Prices"})
      page->m_gGroup.push_back(SceneObject::create(name, &content));
    slider = &SceneObject::create("Zoom", &content, true)->addComponent<engine::ui::Slider>();
    page->m_kSlider = Ref<engine::ui::Slider>(slider);
    list = &dialogtest::RowList(content);
    page->m_gScrollList = Ref<ScrollListUI>(list);
    h.step();
  }
  // The documents sent to that file since the last call; the wire is cleared.
  std::vector<Json> Sent(const char* szFile) { return TakeSent(szFile, 6); }
  static Json List(Json rows) { return Json{{"Result", "ok"}, {"List", std::move(rows)}}; }
  // The beginner data as the server's reply brings it.
  void ChoboData(Json rows) { page->ReceiveChoboData(List(std::move(rows))); }
  // Reads one column from top to bottom in the order the list shows, so comparing it checks the
  // sorting as well as the values.
  std::vector<int> Column(const char* szColumn) const {
    std::vector<int> out;
    for (int r = 0; r < list->GetCount(); ++r) out.push_back(list->GetInt(r, szColumn));
    return out;
  }
};

TEST_F(Rankings, EachTabAsksItsFirstBatchAndThenPagesEvery4sUntilTheServerHasNoMore) {
  struct Case {
    void (RankingDlg::*tab)();
    const char* file;
    int group;
    const char* param;
  };
  // The first request of each tab has no "Sort"; only the grade tabs add a "Grade". The text is
  // compared letter for letter, spaces included.
  const Case cases[] = {
      {&RankingDlg::OnRank_bronze, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 1 }"},
      {&RankingDlg::OnRank_silver, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 2 }"},
      {&RankingDlg::OnRank_gold, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 3 }"},
      {&RankingDlg::OnRank_Platinum, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 4 }"},
      {&RankingDlg::OnRank_Diamond, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 5 }"},
      {&RankingDlg::OnRank_Master, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 6 }"},
      {&RankingDlg::OnRank_GrandMaster, kGradeFile, 1, "{Limit:30,Start: 0,Grade: 7 }"},
      {&RankingDlg::OnPriceRanking, "./file/PriceRankingReceive", 3, "{Limit:30,Start: 0 }"},
      {&RankingDlg::OnLikeRanking, "./file/LikeRankingReceive", 2, "{Limit:30,Start: 0 }"},
  };
  profile->m_nGrade = 3;
  page->Open();
  ASSERT_TRUE(page->IsShow());
  EXPECT_EQ(page->m_kUIType, ZREnum::UITYPE::RANKING);
  EXPECT_EQ(BaseUI::g_kOpenList.back(), 6);
  EXPECT_FALSE(hero->object().activeSelf()) << "the player's ship is hidden while the page is open";
  EXPECT_EQ(list->m_szDBParam, "{Limit:30,Start: 0,Grade: 3 }") << "the page opens on the player's grade";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    // Drops what the opening or the previous grade tab sent, so the count of 1 below belongs to
    // this press alone.
    Sent(kGradeFile);
    (page->*c.tab)();
    EXPECT_EQ(page->m_nGroupType, c.group);
    // Exactly one group shows. For the price tab, group 3, that is index 2, while indices 0 and 1
    // are hidden.
    for (int g = 0; g < 3; ++g) EXPECT_EQ(page->m_gGroup[g]->activeSelf(), g == c.group - 1);
    EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::DB);
    EXPECT_EQ(list->m_szDBParam, c.param);
    const std::vector<Json> sent = Sent(c.file);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["Limit"], 30);
    EXPECT_EQ(sent[0]["Start"], 0);
    EXPECT_EQ(sent[0].contains("Grade"), c.group == 1);
  }

  // The like list's first batch has not come yet: the paging waits for it.
  h.stepSeconds(4.1f);
  EXPECT_TRUE(Sent("./file/LikeRankingReceive").empty());
  // Pressed again because the loop above has already taken the earlier request off the wire, and a
  // reply needs a request to answer.
  page->OnLikeRanking();
  std::vector<Json> sent = Sent("./file/LikeRankingReceive");
  ASSERT_EQ(sent.size(), 1u);
  Reply(sent[0], List(Rows(30, 100)));
  // The request for 30 gets a second full batch, ids 200 to 229; the one for 60 gets an empty
  // list, which is the server's sign that there is no more.
  for (int nStart : {30, 60}) {
    SCOPED_TRACE(nStart);
    h.stepSeconds(4.0f);
    // Later batches differ from the first: the start moves on by 30 and a "Sort" is added.
    EXPECT_EQ(list->m_szDBParam, "{Limit:30,Start: " + std::to_string(nStart) + " ,Sort :{Ranking : 1}}");
    sent = Sent("./file/LikeRankingReceive");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["Start"], nStart);
    EXPECT_EQ(sent[0]["Sort"], (Json{{"Ranking", 1}}));
    Reply(sent[0], List(nStart == 30 ? Rows(30, 200) : Json::array()));
  }
  // 30 rows from the first reply, 30 from the second and none from the third; batches are
  // appended, not put in place of the old rows.
  EXPECT_EQ(list->GetCount(), 60);
  // Three paging intervals, long enough for another request to go out if the paging were still
  // running.
  h.stepSeconds(12.0f);
  EXPECT_TRUE(Sent("./file/LikeRankingReceive").empty()) << "an empty batch ends the paging";

  page->Close();
  EXPECT_TRUE(hero->object().activeSelf());
}

TEST_F(Rankings, TheOwnRankingIsTakenOnlyFromAnOkReply) {
  struct Case {
    const char* result;
    int ranking;
  };
  profile->m_nGrade = 2;
  page->Open();
  // Also takes the opening's request off the wire, so the loop counts only what each press asks.
  EXPECT_EQ(Sent("./file/MyRanking").size(), 1u) << "asked on opening";
  // The failed reply carries the same 12 as the first one, so only "Result" can explain why it is
  // ignored.
  for (const Case& c : {Case{"ok", 12}, Case{"fail", 12}, Case{"ok", 4}}) {
    SCOPED_TRACE(c.result);
    // 50 matches none of the replies, so a ranking that was kept can be told from one that was
    // taken.
    profile->m_nRanking = 50;
    page->OnRank_silver();
    const std::vector<Json> asked = Sent("./file/MyRanking");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["Grade"], 2);
    Reply(asked[0], Json{{"Result", c.result}, {"Ranking", c.ranking}});
    EXPECT_EQ(profile->m_nRanking, std::string(c.result) == "ok" ? c.ranking : 50);
  }
}

TEST_F(Rankings, TheSlotAsksTheBeginnerRowsOnceAndTheOwnIdIsNotAddedTwice) {
  ASSERT_TRUE(ZRHeroManager::g_kServices.InitChoboData);
  // Called without opening the page: the hook alone sends the request, and the reply fills the
  // page's beginner rows.
  ZRHeroManager::g_kServices.InitChoboData();
  std::vector<Json> sent = Sent(kGradeFile);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Limit"], 30);
  EXPECT_EQ(sent[0]["Start"], 0);
  EXPECT_EQ(sent[0]["Grade"], 0);
  // Differs from the 7 in every reply row, which shows that the player's entry takes its points
  // from the profile.
  profile->m_nRankPoint = 9;
  // The player's row sits in the middle with another name and 5 likes. The checks below find the
  // device's own entry in front instead, with the pilot's name and no likes, followed by 8 and 9
  // in reply order.
  Json rows = Json::array({Row(8, 2, "하나"), Row(kPlayer, 5, "나"), Row(9, 4, "둘")});
  // An entry that is not an object is skipped: four come in, the player's and this one drop out,
  // and the own entry makes three.
  rows.push_back("no row");
  Reply(sent[0], Json{{"Result", "fail"}, {"List", rows}});  // "Result" is not read

  ASSERT_EQ(page->m_kChoboDB.size(), 3u);
  ASSERT_EQ(page->m_kCHODATAByHero, page->m_kChoboDB[0]);
  const RankingDlg::CHODATA& own = *page->m_kCHODATAByHero;
  EXPECT_EQ(own.Id, kPlayer);
  EXPECT_EQ(own.Name, "파일럿");
  EXPECT_EQ(own.RankPoint, 9);
  EXPECT_EQ(own.Price, 10);
  EXPECT_EQ(own.Like, 0);
  EXPECT_EQ(page->m_kChoboDB[1]->Id, 8);
  EXPECT_EQ(page->m_kChoboDB[1]->Name, "하나");
  EXPECT_EQ(page->m_kChoboDB[1]->Like, 2);
  EXPECT_EQ(page->m_kChoboDB[2]->Id, 9);

  ZRHeroManager::g_kServices.InitChoboData();
  EXPECT_TRUE(Sent(kGradeFile).empty()) << "fetched once";
}

TEST_F(Rankings, BeforeTheBeginnerDataTheRankingStays) {
  profile->m_nRanking = 17;
  page->MakeChoboData();
  EXPECT_EQ(profile->m_nRanking, 17);
  // Grade 0 opens the beginner ranking, which is filled on the device; hence the LIST type and,
  // without data, an empty list that leaves the 17 alone.
  profile->m_nGrade = 0;
  page->Open();
  EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::LIST);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(profile->m_nRanking, 17);
}

TEST_F(Rankings, TheBeginnerRankingDrawsScoresAndSharesEqualRanks) {
  // Four draws of 1..23 first (all rows), then the three others' new draws.
  struct Case {
    // Scores drawn for users 8, 9 and 10, in that order; the player's 80 is not drawn.
    std::vector<float> others;
    std::vector<int> points;  // sorted
    // Equal scores share a rank and the next one skips: 80, 80, 70, 30 gives 1, 1, 3, 4, and 90,
    // 80, 80, 30 gives 1, 2, 2, 4.
    std::vector<int> ranks;
    int own;
  };
  const Case cases[] = {
      {{90, 85, 30}, {90, 85, 80, 30}, {1, 2, 3, 4}, 3}, {{90, 70, 49}, {90, 80, 70, 49}, {1, 2, 3, 4}, 2},
      {{75, 70, 25}, {80, 75, 70, 25}, {1, 2, 3, 4}, 1}, {{80, 70, 30}, {80, 80, 70, 30}, {1, 1, 3, 4}, 1},
      {{90, 80, 30}, {90, 80, 80, 30}, {1, 2, 2, 4}, 2},
  };
  ChoboData(Json::array({Row(8), Row(9), Row(10)}));
  profile->m_nRankPoint = 80;
  profile->m_nGrade = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    // The first four values must be used up but show nowhere in the expected scores, because the
    // second round of draws overwrites them.
    std::vector<float> draws = {5, 5, 5, 5};
    draws.insert(draws.end(), c.others.begin(), c.others.end());
    engine::globalRandom().force(draws);
    page->OnRanking();
    // Nothing left over means that at least the seven forced draws were taken; a missing draw
    // would leave one here and shift the scores.
    EXPECT_EQ(engine::globalRandom().forcedLeft(), 0u);
    EXPECT_EQ(Column("RankPoint"), c.points);
    EXPECT_EQ(Column("Ranking"), c.ranks);
    EXPECT_EQ(profile->m_nRanking, c.own);
  }

  // Unforced: the others keep to their ranges, in their reply order.
  for (int i = 0; i < 50; ++i) {
    page->MakeChoboData();
    for (const auto& row : page->m_kChoboDB) {
      // The last of the three users has a lower range, 25 to 49, than the other two, who get 70 to
      // 119.
      if (row->Id == 10) {
        EXPECT_GE(row->RankPoint, 25);
        EXPECT_LE(row->RankPoint, 49);
      } else if (row->Id != kPlayer) {
        EXPECT_GE(row->RankPoint, 70);
        EXPECT_LE(row->RankPoint, 119);
      }
    }
    // With 80 points the player always beats user 10, so at most two rows can be ahead and the
    // worst possible rank is 3.
    EXPECT_GE(profile->m_nRanking, 1);
    EXPECT_LE(profile->m_nRanking, 3);
  }
}

TEST_F(Rankings, LikingToggles_TheOwnRowNot) {
  profile->m_nGrade = 4;
  page->Open();
  const std::vector<Json> sent = Sent(kGradeFile);
  ASSERT_FALSE(sent.empty());
  Reply(sent.back(), List(Json::array({Row(kPlayer, 5), Row(8, 3)})));
  ASSERT_EQ(list->GetCount(), 2);

  // OnAddLike() works on the row under the cursor. Row 0 is the player's own, so neither its 5
  // likes nor the list of liked users may change.
  list->SetCusor(0);
  page->OnAddLike();
  EXPECT_EQ(Column("Like"), (std::vector<int>{5, 3}));
  EXPECT_TRUE(profile->m_kLikeUser.empty());

  list->SetCusor(1);
  page->OnAddLike();
  EXPECT_EQ(Column("Like"), (std::vector<int>{5, 4}));
  EXPECT_EQ(profile->m_kLikeUser, (std::vector<int>{8}));
  // A second press on the same row takes the like back: 3 became 4 and returns to 3, and id 8
  // leaves the liked list.
  page->OnAddLike();
  EXPECT_EQ(Column("Like"), (std::vector<int>{5, 3}));
  EXPECT_TRUE(profile->m_kLikeUser.empty());
}

TEST_F(Rankings, ASelectedRowIsPreviewedOnceAndTheZoomFollowsTheSlider) {
  std::vector<int> asked;
  auto saved = ZRShowAirObject::g_kServices.AskUserData;
  // Only notes the id and never answers, so the preview stays without data. The hook is static,
  // which is why the old one is saved and put back.
  ZRShowAirObject::g_kServices.AskUserData = [&](int nID, auto, const std::string&) { asked.push_back(nID); };
  profile->m_nGrade = 0;
  ChoboData(Json::array({Row(8), Row(9)}));
  page->Open();  // row 0 selected as if tapped
  ASSERT_EQ(list->GetCount(), 3);
  page->OnSelect(1);
  // The repeat on the same row must not ask again, leaving one request for row 0 and one for row
  // 1.
  page->OnSelect(1);
  // The ids are read from the list because the beginner scores are random here, so which user
  // stands in which row is not known beforehand.
  EXPECT_EQ(asked, (std::vector<int>{list->GetInt(0, "Id"), list->GetInt(1, "Id")}));
  ZRShowAirObject::g_kServices.AskUserData = saved;

  EXPECT_FLOAT_EQ(slider->value, 0.7f);
  page->OnScaleChange();
  // The slider works in reverse: 0.7 gives a scale of 0.5 and 0.2 gives 1.0, both of which fit 1.2
  // minus its value.
  EXPECT_NEAR(showcase->transform().localScale().x, 0.5f, 1e-5f);
  EXPECT_NEAR(showcase->transform().localScale().z, 0.5f, 1e-5f);
  // Set without a notification, so the new scale can only come from the explicit OnScaleChange()
  // call.
  slider->setValueWithoutNotify(0.2f);
  page->OnScaleChange();
  EXPECT_NEAR(showcase->transform().localScale().y, 1.0f, 1e-5f);
}

TEST_F(Rankings, TheSeasonListPagesFromZeroAndShowsTheSeason) {
  SeasonDlg& season = ContentWindow<SeasonDlg>("SeasonDlg");
  ScrollListUI& seasons = dialogtest::RowList(*season.m_visible[0]);
  seasons.m_Type = ScrollListUI::TYPE::DB;
  seasons.m_szValues = "SeasonList";
  season.m_gScrollList = Ref<ScrollListUI>(&seasons);
  engine::ui::Text& number = SceneObject::create("Page", &season.object(), true)->addComponent<engine::ui::Text>();
  engine::ui::Text& name = SceneObject::create("Season", &season.object(), true)->addComponent<engine::ui::Text>();
  season.m_kPage = Ref<engine::ui::Text>(&number);
  season.m_kSeason = Ref<engine::ui::Text>(&name);
  h.step();

  season.Open();
  // Going back from page 0 stays on 0 instead of asking for a negative start.
  season.OnPrev();
  EXPECT_EQ(season.Page(), 0);
  EXPECT_EQ(number.text(), "0");
  EXPECT_EQ(seasons.m_szDBParam, "{Start: 0 }");
  // Throws away the requests made so far, so the one counted below comes from OnNext().
  Sent("./file/SeasonList");
  season.OnNext();
  EXPECT_EQ(season.Page(), 1);
  EXPECT_EQ(number.text(), "1");
  EXPECT_EQ(seasons.m_szDBParam, "{Start: 1 }");
  const std::vector<Json> sent = Sent("./file/SeasonList");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Start"], 1);
  // "Season" stands beside "List" in the reply, not inside a row, and reaches the page's text as
  // "3".
  Reply(sent[0], Json{{"Result", "ok"}, {"Season", 3}, {"List", Json::array({Row(1)})}});
  EXPECT_EQ(name.text(), "3");
}

TEST_F(Rankings, TheGradeChartMarksThePlayersGrade) {
  TearInfoDlg& chart = ContentWindow<TearInfoDlg>("TearInfoDlg");
  for (int i = 0; i < 6; ++i) {
    Ref<SceneObject> pos = SceneObject::create("Pos" + std::to_string(i), &chart.object(), true);
    // The x positions are 0, 10, 20 and so on up to 50, so the marker's x alone tells which place
    // it was put on.
    pos->transform().setLocalPosition({10.0f * static_cast<float>(i), 1.0f, 0.0f});
    chart.m_gPos.push_back(pos);
  }
  chart.m_gMyGrade = SceneObject::create("Mine", &chart.object(), true);
  h.step();
  // Grades 1 to 6 take the place one below their number, so grade 4 stands at index 3, x = 30.
  // Grades 0 and 7 have no place of their own and end up on the first.
  const int kMarker[] = {0, 0, 1, 2, 3, 4, 5, 0};  // grades 0..7
  for (int grade = 0; grade < 8; ++grade) {
    SCOPED_TRACE(grade);
    // Set before Open(), and the chart is closed after each check, so every grade gets a fresh
    // opening.
    profile->m_nGrade = grade;
    chart.Open();
    EXPECT_TRUE(chart.IsShow());
    EXPECT_EQ(chart.m_gMyGrade->transform().localPosition().x, 10.0f * static_cast<float>(kMarker[grade]));
    chart.Close();
  }
}

}  // namespace
