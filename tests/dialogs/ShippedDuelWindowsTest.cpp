// The duel window, its entry window, the rankings page, the season list and the grade chart on
// their shipped templates (content/ui) in the composed game scene: each wakes as its class's
// instance with every field it works with bound, every button calls the handler it is made for,
// every duel map loads within the duel's limit with room for both ships, the space map's duel
// button leads through the entry window to the rankings and to the duel's search; against the
// loopback servers the rankings page shows the server's ranking rows and the season list pages
// through the server's seasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "dialogs/PVPDlg.hpp"
#include "dialogs/pvp/PVPStartDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "dialogs/ranking/RankingDlg.hpp"
#include "dialogs/ranking/SeasonDlg.hpp"
#include "dialogs/ranking/TearInfoDlg.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocket.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/users/ZRFightUser.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/dialogs/ShippedWindows.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "tests/shell/LoopbackGame.hpp"
#include "tests/support/loopback/bot_accounts.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

namespace fs = std::filesystem;
using dialogtest::AllSet;
using dialogtest::Find;
using dialogtest::Of;
using dialogtest::Window;
using engine::SceneObject;

// The built content: the face maps are build output.
fs::path BuiltResources() { return ZR_BUILT_RESOURCES; }

// Whether o lies under (or is) ancestor.
bool Under(const SceneObject* o, const SceneObject* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

template <class T>
bool AllUnder(const std::vector<engine::Ref<T>>& refs, const SceneObject* ancestor) {
  for (const auto& r : refs)
    if (!r || !Under(&r->object(), ancestor)) return false;
  return true;
}

// The path of o below the window object root ("Group/Result/Close").
std::string PathBelow(const SceneObject& o, const SceneObject& root) {
  std::string path;
  for (const SceneObject* p = &o; p != nullptr && p != &root; p = p->parent())
    path = path.empty() ? p->name() : p->name() + "/" + path;
  return path;
}

// The calls of every button under root, by path, as "Component.Method" texts.
std::map<std::string, std::vector<std::string>> Buttons(SceneObject& root) {
  std::map<std::string, std::vector<std::string>> out;
  const auto add = [&](const SceneObject& o, const engine::CallList& calls) {
    std::vector<std::string>& list = out[PathBelow(o, root)];
    for (const engine::CallList::Entry& e : calls.entries()) list.push_back(e.componentType + "." + e.method);
  };
  for (const engine::ui::Button* b : root.getComponentsInChildren<engine::ui::Button>(true))
    add(b->object(), b->onClick);
  for (const ZRButton* b : root.getComponentsInChildren<ZRButton>(true)) add(b->object(), b->ClickFunction);
  return out;
}

// Every entry of calls names a component its target carries and a message that component has.
void ExpectCallsResolve(const engine::TypeRegistry& registry, const engine::CallList& calls, const std::string& where) {
  for (const engine::CallList::Entry& e : calls.entries()) {
    SCOPED_TRACE(where + " -> " + e.componentType + "." + e.method);
    const SceneObject* target = e.target.get();
    ASSERT_NE(target, nullptr);
    const engine::ClassInfo* type = registry.find(e.componentType);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->findMethod(e.method), nullptr) << "no such message";
    bool carried = false;
    for (engine::Component* c : target->components()) carried = carried || registry.classOf(*c) == type;
    EXPECT_TRUE(carried) << target->name() << " carries no " << e.componentType;
    EXPECT_EQ(target->name(), e.componentType) << "the handler's window";
  }
}

// The texts of the list's row views that show, in row order, at the cell named column.
std::vector<std::string> Column(const ScrollListUI& list, const std::string& column) {
  std::vector<std::string> out;
  for (int i = 0; list.GetSlot(i) != nullptr; ++i) {
    for (const engine::ui::Text* t : list.GetSlot(i)->object().getComponentsInChildren<engine::ui::Text>(false))
      if (t->object().name() == column) out.push_back(t->text());
  }
  return out;
}

// Whether a child of row named cell carries a text (the place cell also has a badge).
bool HasText(const SceneObject& row, const std::string& cell) {
  for (int i = 0; i < row.childCount(); ++i)
    if (row.child(i)->name() == cell && row.child(i)->getComponent<engine::ui::Text>() != nullptr) return true;
  return false;
}

bool Shown(const engine::Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

const std::vector<Window>& Windows() {
  static const std::vector<Window> kWindows = {
      Of<PVPDlg>("PVPDlg",
                 [](PVPDlg& w) {
                   return w.m_gObject.size() == 4 && AllSet(w.m_gObject) && w.m_gHide.size() == 5 &&
                          AllSet(w.m_gHide) && !w.MAPARRAY.empty() && w.m_nMAXTime == 100 && w.m_kCount &&
                          w.m_kTimerText && w.m_gPVP && w.m_gInfo && w.m_gPos.size() == 2 && AllSet(w.m_gPos) &&
                          w.m_gCamera.size() == 2 && AllSet(w.m_gCamera) && w.m_gResult.size() == 2 &&
                          AllSet(w.m_gResult) && w.m_kName.size() == 2 && AllSet(w.m_kName) && w.m_kScore.size() == 2 &&
                          AllSet(w.m_kScore) && w.m_kDamage.size() == 2 && AllSet(w.m_kDamage) && w.m_kHP.size() == 2 &&
                          AllSet(w.m_kHP) && w.m_TargetRanking && w.m_gGradeImage.size() == 2 &&
                          AllSet(w.m_gGradeImage) && w.m_kMyHP && w.m_kTgHP && w.m_tGoldPos && w.m_gStarPos &&
                          w.m_tStartStarPos && w.m_gImage && w.m_bCloseBtn;
                 }),
      Of<PVPStartDlg>("PVPStartDlg"),
      Of<RankingDlg>("RankingDlg",
                     [](RankingDlg& w) {
                       const ScrollListUI* list = w.m_gScrollList.get();
                       return w.m_gGroup.size() == 3 && AllSet(w.m_gGroup) && w.m_kSlider && list != nullptr &&
                              list->m_kSlotTemplate && list->m_Type == ScrollListUI::TYPE::DB &&
                              list->m_szValues == RankingDlg::kGradeList;
                     }),
      Of<SeasonDlg>("SeasonDlg",
                    [](SeasonDlg& w) {
                      const ScrollListUI* list = w.m_gScrollList.get();
                      return w.m_kPage && w.m_kSeason && list != nullptr && list->m_kSlotTemplate &&
                             list->m_Type == ScrollListUI::TYPE::DB && list->m_szValues == "SeasonList";
                    }),
      Of<TearInfoDlg>("TearInfoDlg",
                      [](TearInfoDlg& w) { return w.m_gPos.size() == 6 && AllSet(w.m_gPos) && w.m_gMyGrade; }),
  };
  return kWindows;
}

// The game scene on the shipped content, its server link on a test transport, the duel's maps
// beside it.
struct ShippedDuelWindows : dialogtest::ShippedGame {
  ShippedDuelWindows() {
    LoadGame();
    ZRSocketManager* link = ZRSocketManager::Instance();
    if (link == nullptr || PVPDlg::Instance() == nullptr) {
      ADD_FAILURE() << "the composed game lacks its link or its duel window";
      return;
    }
    Connect(*link);
    // The address server's connection goes as its greeting would make it go.
    if (ZRSocket* greeting = ZRSocket::Instance()) engine::destroy(&greeting->object());
  }

  // The built face map of id under the content root.
  void CopyMap(int id) {
    const std::string file = "Map_" + std::to_string(id) + ".bytes";
    fs::create_directories(h.contentRoot() / "MapData");
    fs::copy_file(BuiltResources() / "MapData" / file, h.contentRoot() / "MapData" / file,
                  fs::copy_options::overwrite_existing);
  }
};

TEST_F(ShippedDuelWindows, EachWindowWakesAsItsInstanceWithEveryFieldItWorksWithBound) {
  dialogtest::ExpectWindowsInPlace(Windows());
  EXPECT_GT(dialogtest::ExpectCaptionsAreKeys(Windows(), dialogtest::LanguageKeys()), 40);

  // The duel: the HUD and the introduction panel belong to the fight view, the pictures and the
  // close button to the result view; the HUD, the panel and the cameras wait hidden.
  PVPDlg& duel = *PVPDlg::Instance();
  const SceneObject* fight = duel.m_gObject[PVPDlg::kViewFight].get();
  const SceneObject* result = duel.m_gObject[PVPDlg::kViewResult].get();
  EXPECT_TRUE(Under(duel.m_gPVP.get(), fight));
  EXPECT_TRUE(Under(duel.m_gInfo.get(), fight));
  EXPECT_TRUE(Under(&duel.m_kCount->object(), duel.m_gInfo.get()));
  for (const auto* group : {&duel.m_kName, &duel.m_kScore, &duel.m_kDamage, &duel.m_kHP})
    EXPECT_TRUE(AllUnder(*group, duel.m_gPVP.get()));
  EXPECT_TRUE(AllUnder(duel.m_gGradeImage, duel.m_gPVP.get()));
  for (const SceneObject* o : {&duel.m_kMyHP->object(), &duel.m_kTgHP->object(), &duel.m_kTimerText->object(),
                               &duel.m_TargetRanking->object()})
    EXPECT_TRUE(Under(o, duel.m_gPVP.get())) << o->name();
  EXPECT_TRUE(Under(duel.m_gImage.get(), result));
  for (const auto& picture : duel.m_gResult) EXPECT_TRUE(Under(picture.get(), duel.m_gImage.get()));
  EXPECT_FALSE(Under(duel.m_bCloseBtn.get(), duel.m_gImage.get())) << "the close button does not shake";
  EXPECT_TRUE(Under(duel.m_bCloseBtn.get(), result));
  for (const SceneObject* anchor : {duel.m_tGoldPos.get(), duel.m_gStarPos.get(), duel.m_tStartStarPos.get()})
    EXPECT_TRUE(Under(anchor, duel.m_gResult[0].get())) << anchor->name() << " shows with the win";
  EXPECT_FALSE(duel.m_gPVP->activeSelf());
  EXPECT_FALSE(duel.m_gInfo->activeSelf());
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::render::Camera& cam = *duel.m_gCamera[i];
    EXPECT_FALSE(cam.object().activeSelf()) << i;
    EXPECT_EQ(duel.m_fCamPos[i], cam.transform().position().z) << "the starting z, taken on the first frame";
    EXPECT_EQ(cam.object().getComponent<ZRLookAt>() != nullptr, i == 1) << "camera 1 follows the opponent";
  }
  // Nothing of the fight view takes a pointer, so the play page's controls under it answer.
  for (const engine::ui::Graphic* g : fight->getComponentsInChildren<engine::ui::Graphic>(true))
    EXPECT_FALSE(g->raycastTarget) << g->object().name();
  EXPECT_EQ(duel.m_gObject[PVPDlg::kViewFight]->parent()->getComponent<engine::ui::Graphic>(), nullptr);
  // The objects hidden during a duel are the play page's.
  for (const auto& o : duel.m_gHide) EXPECT_TRUE(Under(o.get(), &GamePlay::Instance()->object())) << o->name();

  // The rankings page: its tab groups, its list's row cells and its preview slider.
  RankingDlg& ranking = *RankingDlg::Instance();
  EXPECT_EQ(ranking.m_gGroup[0]->getComponentsInChildren<ZRButton>(true).size(), 7u) << "the seven grade tabs";
  SceneObject& row = ranking.m_gScrollList->m_kSlotTemplate->object();
  for (const char* cell : {"Ranking", "Name", "RankPoint", "Like", "Price"}) EXPECT_TRUE(HasText(row, cell)) << cell;
  EXPECT_NE(Find(row, "Grade")->getComponent<engine::ui::TextureImage>(), nullptr);
  const engine::ui::Slider& zoom = *ranking.m_kSlider;
  ASSERT_EQ(zoom.onValueChanged.entries().size(), 1u);
  EXPECT_EQ(zoom.onValueChanged.entries()[0].method, "OnScaleChange");
  SceneObject* preview = Find(ranking.object(), "Group/Preview");
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(ZRCaptureBox::Instance(), nullptr);
  EXPECT_EQ(preview->getComponent<engine::ui::TextureImage>()->camera.get(), ZRCaptureBox::Instance()->m_kAirCam.get());

  // The season list's rows.
  SceneObject& season = SeasonDlg::Instance()->m_gScrollList->m_kSlotTemplate->object();
  for (const char* cell : {"Ranking", "Name", "RankPoint"}) EXPECT_TRUE(HasText(season, cell)) << cell;

  // The grade chart: the marker and its positions share a parent, each position stands over its
  // grade's picture.
  TearInfoDlg& chart = *TearInfoDlg::Instance();
  const SceneObject* grades = Find(chart.object(), "Group/Grades");
  ASSERT_NE(grades, nullptr);
  ASSERT_EQ(grades->childCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const SceneObject& pos = *chart.m_gPos[static_cast<std::size_t>(i)];
    EXPECT_EQ(pos.parent(), chart.m_gMyGrade->parent()) << i;
    EXPECT_EQ(pos.transform().localPosition().x, grades->child(i)->transform().localPosition().x) << i;
    EXPECT_GT(pos.transform().localPosition().y, grades->child(i)->transform().localPosition().y) << i;
  }
}

TEST_F(ShippedDuelWindows, EveryButtonCallsTheHandlerItIsMadeFor) {
  using Calls = std::map<std::string, std::vector<std::string>>;
  const std::map<std::string, Calls> expected = {
      {"PVPDlg",
       {{"Group/Search/Cancel", {"PVPDlg.Close"}},
        {"Group/Prompt/Panel/OK", {"PVPDlg.CloseEnd"}},
        {"Group/Result/Again", {"PVPDlg.OnContinuGame"}},
        {"Group/Result/Close", {"PVPDlg.Close"}}}},
      {"PVPStartDlg",
       {{"Group/Close", {"PVPStartDlg.Close"}},
        {"Group/Ticket", {"PVPStartDlg.OnTicket"}},
        {"Group/AD", {"PVPStartDlg.OnAD"}},
        {"Group/Ranking", {"PVPStartDlg.OnRanking"}}}},
      {"RankingDlg",
       {{"Group/Close", {"RankingDlg.Close"}},
        {"Group/Kinds/Grade", {"RankingDlg.OnRanking"}},
        {"Group/Kinds/Like", {"RankingDlg.OnLikeRanking"}},
        {"Group/Kinds/Price", {"RankingDlg.OnPriceRanking"}},
        {"Group/Tabs/Grade/Bronze", {"RankingDlg.OnRank_bronze"}},
        {"Group/Tabs/Grade/Silver", {"RankingDlg.OnRank_silver"}},
        {"Group/Tabs/Grade/Gold", {"RankingDlg.OnRank_gold"}},
        {"Group/Tabs/Grade/Platinum", {"RankingDlg.OnRank_Platinum"}},
        {"Group/Tabs/Grade/Diamond", {"RankingDlg.OnRank_Diamond"}},
        {"Group/Tabs/Grade/Master", {"RankingDlg.OnRank_Master"}},
        {"Group/Tabs/Grade/GrandMaster", {"RankingDlg.OnRank_GrandMaster"}},
        {"Group/Like", {"RankingDlg.OnAddLike"}},
        {"Group/Season", {"SeasonDlg.Open"}},
        {"Group/GradeChart", {"TearInfoDlg.Open"}}}},
      {"SeasonDlg",
       {{"Group/Close", {"SeasonDlg.Close"}},
        {"Group/Pager/Prev", {"SeasonDlg.OnPrev"}},
        {"Group/Pager/Next", {"SeasonDlg.OnNext"}}}},
      {"TearInfoDlg", {{"Group/Close", {"TearInfoDlg.Close"}}}},
  };
  const engine::TypeRegistry& registry = h.rt.registry();
  for (const Window& w : Windows()) {
    SCOPED_TRACE(w.name);
    SceneObject& root = w.instance()->object();
    EXPECT_EQ(Buttons(root), expected.at(w.name));
    for (const engine::ui::Button* b : root.getComponentsInChildren<engine::ui::Button>(true))
      ExpectCallsResolve(registry, b->onClick, PathBelow(b->object(), root));
    for (const ZRButton* b : root.getComponentsInChildren<ZRButton>(true))
      ExpectCallsResolve(registry, b->ClickFunction, PathBelow(b->object(), root));
  }
  // The space map's duel button, labelled "대전".
  SceneObject* button = Find(Space_Map::Instance()->object(), "Group/MainUI/DuelButton");
  ASSERT_NE(button, nullptr);
  const ZRButton* duel = button->getComponent<ZRButton>();
  ASSERT_NE(duel, nullptr);
  ASSERT_EQ(duel->ClickFunction.entries().size(), 1u);
  EXPECT_EQ(duel->ClickFunction.entries()[0].method, "Open");
  ExpectCallsResolve(registry, duel->ClickFunction, "DuelButton");
  EXPECT_EQ(Find(*button, "Label")->getComponent<ZRText>()->m_szLocalText, "대전");
}

TEST_F(ShippedDuelWindows, EveryDuelMapLoadsWithinTheDuelsLimitWithRoomForBothShipsAndCameras) {
  PVPDlg& duel = *PVPDlg::Instance();
  ZRMapManager* maps = ZRMapManager::Instance();
  ASSERT_NE(maps, nullptr);
  ZRFaceMap* face = ZRMapManager::SelectMap();
  ASSERT_NE(face, nullptr);
  const engine::Vec3 me = duel.m_gPos[0]->transform().position();
  engine::Vec3 target = duel.m_gPos[1]->transform().position();
  EXPECT_EQ(target.y, ZRFightUser::kDuelHeight) << "the opponent's own placement keeps it there";
  target.y = ZRFightUser::kDuelHeight;
  // The two ships face each other.
  EXPECT_NEAR(std::fabs(duel.m_gPos[0]->transform().euler().y - duel.m_gPos[1]->transform().euler().y), 180.0f, 0.01f);
  struct Clearance {
    const char* what;
    engine::Vec3 at;
    int radius;  // columns around it that must stay under it
  };
  // The opponent's pilot flies its paths within 24 of its centre.
  std::vector<Clearance> clear = {{"player", me, 8}, {"opponent", target, 26}};
  for (std::size_t i = 0; i < 2; ++i) {
    engine::Vec3 end = duel.m_gCamera[i]->transform().position();
    clear.push_back({"camera start", end, 2});
    end.z += i == 0 ? -PVPDlg::kCameraMove : PVPDlg::kCameraMove;
    clear.push_back({"camera end", end, 2});
  }
  constexpr int kShipHalf = 6;  // cells from a ship's centre to its bottom, and to spare
  const int frames = static_cast<int>(std::ceil(PVPDlg::kMapTimeout * 60.0f));

  std::set<int> ids(duel.MAPARRAY.begin(), duel.MAPARRAY.end());
  EXPECT_EQ(ids.size(), duel.MAPARRAY.size()) << "each map once";
  for (const int id : duel.MAPARRAY) {
    SCOPED_TRACE("map " + std::to_string(id));
    CopyMap(id);
    maps->LoadMap(id);
    int taken = 0;
    while (!face->IsLoadEndTask() && !face->IsLoadFailed() && taken < frames) {
      h.step();
      ++taken;
    }
    ASSERT_TRUE(face->IsLoadEndTask()) << "not loaded after " << taken << " frames";
    EXPECT_FALSE(face->IsLoadFailed());
    for (const Clearance& c : clear) {
      int highest = 0;
      for (int dx = -c.radius; dx <= c.radius; ++dx) {
        for (int dz = -c.radius; dz <= c.radius; ++dz) {
          if (dx * dx + dz * dz > c.radius * c.radius) continue;
          highest = std::max(highest, face->GetHeight(static_cast<int>(c.at.x) + dx, static_cast<int>(c.at.z) + dz));
        }
      }
      EXPECT_GT(highest, 0) << c.what << ": the face lies under it";
      EXPECT_LT(highest + kShipHalf, c.at.y) << c.what << ": the ground within " << c.radius;
    }
  }
}

TEST_F(ShippedDuelWindows, TheSpaceMapsDuelButtonLeadsToTheRankingsAndToTheDuelsSearch) {
  ZRGlobal::g_bGameStart = true;
  Space_Map& map = *Space_Map::Instance();
  map.Show(0);  // the face view, where the map's buttons are
  h.stepSeconds(0.7f);
  ASSERT_TRUE(map.IsShow());
  PVPStartDlg& entry = *PVPStartDlg::Instance();
  ASSERT_TRUE(dialogtest::Press(h, map.object(), "Group/MainUI/DuelButton"));
  h.stepSeconds(0.5f);
  ASSERT_TRUE(entry.IsShow());

  // The rankings, their season list and grade chart; closing the rankings reopens the entry.
  RankingDlg& ranking = *RankingDlg::Instance();
  EXPECT_TRUE(Press(entry, "Group/Ranking"));
  h.stepSeconds(0.5f);
  EXPECT_FALSE(entry.IsShow());
  ASSERT_TRUE(ranking.IsShow());
  EXPECT_FALSE(map.IsShow()) << "the rankings page closes the space map";
  struct Popup {
    const char* button;
    BaseUI* window;
  };
  for (const Popup p :
       {Popup{"Group/Season", SeasonDlg::Instance()}, Popup{"Group/GradeChart", TearInfoDlg::Instance()}}) {
    SCOPED_TRACE(p.button);
    EXPECT_TRUE(Press(ranking, p.button));
    h.stepSeconds(0.5f);
    ASSERT_TRUE(p.window->IsShow());
    EXPECT_TRUE(Press(*p.window, "Group/Close"));
    EXPECT_FALSE(p.window->IsShow());
  }
  EXPECT_TRUE(Press(ranking, "Group/Close"));
  h.stepSeconds(0.5f);
  EXPECT_FALSE(ranking.IsShow());
  ASSERT_TRUE(entry.IsShow()) << "the entry window's close action";

  // The entry: the duel opens on its search, the play screen's own parts hidden, and asks the
  // server for an opponent.
  PVPDlg& duel = *PVPDlg::Instance();
  EXPECT_TRUE(Press(entry, "Group/Ticket"));
  EXPECT_FALSE(entry.IsShow());
  ASSERT_TRUE(duel.IsShow());
  h.stepSeconds(0.6f);
  for (std::size_t v = 0; v < duel.m_gObject.size(); ++v)
    EXPECT_EQ(Shown(duel.m_gObject[v]), v == PVPDlg::kViewSearch) << "view " << v;
  EXPECT_FALSE(Shown(duel.m_gPVP));
  EXPECT_FALSE(duel.m_bCloseBtn->activeSelf());
  for (const auto& o : duel.m_gHide) EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_EQ(SentTo(*wire, "./file/FindPVPUser").size(), 1u);

  // Cancelling the search returns to the space map with the play screen's parts back.
  EXPECT_TRUE(Press(duel, "Group/Search/Cancel"));
  EXPECT_FALSE(duel.IsShow());
  for (const auto& o : duel.m_gHide) EXPECT_TRUE(o->activeSelf()) << o->name();
  h.stepSeconds(0.5f);
  EXPECT_TRUE(map.IsShow());
}

TEST_F(ShippedDuelWindows, TheGradeChartsMarkerStandsOverThePlayersGrade) {
  ZRHeroManager& profile = *ZRHeroManager::Instance();
  TearInfoDlg& chart = *TearInfoDlg::Instance();
  SceneObject* grades = Find(chart.object(), "Group/Grades");
  ASSERT_NE(grades, nullptr);
  // Grades 0 (beginner) and 7 (grand master) have no picture of their own: the first one.
  const std::vector<std::string> pictures = {"Bronze",   "Bronze",  "Silver", "Gold",
                                             "Platinum", "Diamond", "Master", "Bronze"};
  for (int grade = 0; grade < 8; ++grade) {
    SCOPED_TRACE("grade " + std::to_string(grade));
    profile.m_nGrade = grade;
    chart.Open();
    h.step();
    const SceneObject* picture = Find(*grades, pictures[static_cast<std::size_t>(grade)]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(chart.m_gMyGrade->transform().localPosition().x, picture->transform().localPosition().x);
    chart.Close();
  }
}

// The composed game against the loopback servers, with eight bots ("Bot_0" .. "Bot_7": grade
// n % 4, 10·n rank points) besides the player.
struct ShippedDuelWindowsOnline : shelltest::LoopbackGame {
  static constexpr int kBots = 8;

  void LogIn() {
    ASSERT_TRUE(servers);
    testsupport::loopback::addBotAccounts(servers->game(), kBots);
    ASSERT_TRUE(h.rt.scenes().loadImmediately(0));
    ASSERT_TRUE(StepUntil([] { return LoggedIn() && RankingDlg::Instance() != nullptr; }));
    ZRGlobal::g_bGameStart = true;
  }
};

TEST_F(ShippedDuelWindowsOnline, TheRankingPageShowsTheServersRankingRows) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  RankingDlg& ranking = *RankingDlg::Instance();
  ScrollListUI& list = *ranking.m_gScrollList;
  // A new player is a beginner: the page opens on the beginner ranking, built from the other
  // beginners' rows ("RankingReceive2" of grade 0) the profile asked for at the login.
  ASSERT_TRUE(StepUntil([&] { return ranking.m_kCHODATAByHero != nullptr; }));
  ranking.Open();
  h.stepSeconds(0.5f);
  ASSERT_TRUE(ranking.IsShow());
  EXPECT_EQ(list.m_Type, ScrollListUI::TYPE::LIST);
  std::vector<std::string> names = Column(list, "Name");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Bot_0") + std::count(names.begin(), names.end(), "Bot_4"), 2);
  const auto groupShown = [&ranking] {
    std::vector<bool> shown;
    for (const auto& g : ranking.m_gGroup) shown.push_back(g->activeSelf());
    return shown;
  };
  EXPECT_EQ(groupShown(), (std::vector<bool>{true, false, false}));

  // The bronze tab: the server's grade-1 players by rank points.
  EXPECT_TRUE(dialogtest::Press(h, ranking, "Group/Tabs/Grade/Bronze"));
  ASSERT_TRUE(StepUntil([&] { return list.m_Type == ScrollListUI::TYPE::DB && Column(list, "Name").size() == 2; }));
  EXPECT_EQ(list.m_szValues, "RankingReceive2");
  EXPECT_EQ(Column(list, "Name"), (std::vector<std::string>{"Bot_5", "Bot_1"}));
  EXPECT_EQ(Column(list, "RankPoint"), (std::vector<std::string>{"50", "10"}));
  EXPECT_EQ(Column(list, "Like"), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Column(list, "Ranking"), (std::vector<std::string>{"", ""})) << "the first places show their badges";

  // The likes and price tabs: every player, their own group shown.
  struct Tab {
    const char* button;
    const char* request;
    std::vector<bool> groups;
  };
  for (const Tab& t : {Tab{"Group/Kinds/Like", "LikeRankingReceive", {false, true, false}},
                       Tab{"Group/Kinds/Price", "PriceRankingReceive", {false, false, true}}}) {
    SCOPED_TRACE(t.button);
    EXPECT_TRUE(dialogtest::Press(h, ranking, t.button));
    ASSERT_TRUE(StepUntil([&] { return list.m_szValues == t.request && Column(list, "Name").size() == kBots + 1; }));
    EXPECT_EQ(groupShown(), t.groups);
  }
  EXPECT_TRUE(dialogtest::Press(h, ranking, "Group/Close"));
  EXPECT_FALSE(ranking.IsShow());
}

// A duel entered from the entry window against a bot's stored ship: the views follow one
// another, the introduction shows both cameras and the ships' data, the destroyed opponent is a
// win whose report brings the close button.
TEST_F(ShippedDuelWindowsOnline, ADuelGoesThroughItsViewsToTheReportedWin) {
  // The built data pack, the duel's faces, the pilot's paths and the opponent's templates.
  const fs::path built = BuiltResources();
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  for (const char* folder : {"MapData", "Path", "Templates"}) {
    fs::create_directories(h.contentRoot() / folder);
    fs::copy(built / folder, h.contentRoot() / folder, copy);
  }
  fs::copy(built / "Gamedata" / "zrgame.bytes", h.contentRoot() / "Gamedata" / "zrgame.bytes", copy);
  ASSERT_NO_FATAL_FAILURE(LogIn());
  PVPStartDlg& entry = *PVPStartDlg::Instance();
  PVPDlg& duel = *PVPDlg::Instance();
  const auto view = [&duel] {
    int shown = -1;
    for (std::size_t v = 0; v < duel.m_gObject.size(); ++v)
      if (duel.m_gObject[v]->activeSelf()) shown = shown == -1 ? static_cast<int>(v) : -2;
    return shown;
  };
  entry.Open();
  h.stepSeconds(0.5f);
  ASSERT_TRUE(dialogtest::Press(h, entry, "Group/Ticket"));
  ASSERT_TRUE(duel.IsShow());
  EXPECT_EQ(view(), PVPDlg::kViewSearch);

  // The opponent found and its face loaded, the introduction: both cameras, the info panel, the
  // HUD with the two ships' names.
  ASSERT_TRUE(StepUntil([&] { return duel.m_gInfo->activeInHierarchy(); }));
  EXPECT_EQ(view(), PVPDlg::kViewFight);
  EXPECT_TRUE(duel.m_gPVP->activeInHierarchy());
  for (const auto& cam : duel.m_gCamera) EXPECT_TRUE(cam->object().activeInHierarchy());
  ZRFightUser* target = duel.m_gTarget.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(duel.m_kName[1]->text(), target->GetName());
  EXPECT_EQ(duel.m_kName[1]->text().rfind("Bot_", 0), 0u) << duel.m_kName[1]->text();
  EXPECT_FALSE(duel.m_kName[0]->text().empty());
  EXPECT_EQ(target->transform().position().y, ZRFightUser::kDuelHeight);
  ASSERT_TRUE(StepUntil([&] { return !duel.m_gInfo->activeSelf(); }));
  for (const auto& cam : duel.m_gCamera) EXPECT_FALSE(cam->object().activeSelf());

  // The opponent destroyed: the prompt, then the win and the report.
  target->SetDie();
  ASSERT_TRUE(StepUntil([&] { return view() == PVPDlg::kViewPrompt; }));
  EXPECT_FALSE(duel.m_bCloseBtn->activeSelf());
  ASSERT_TRUE(dialogtest::Press(h, duel, "Group/Prompt/Panel/OK"));
  ASSERT_TRUE(StepUntil([&] { return duel.m_bCloseBtn->activeSelf(); }));
  EXPECT_EQ(view(), PVPDlg::kViewResult);
  EXPECT_TRUE(duel.m_bResult);
  EXPECT_TRUE(duel.m_gResult[0]->activeSelf());
  EXPECT_FALSE(duel.m_gResult[1]->activeSelf());
  ASSERT_TRUE(dialogtest::Press(h, duel, "Group/Result/Close"));
  EXPECT_FALSE(duel.IsShow());
  EXPECT_TRUE(StepUntil([] { return Space_Map::Instance()->IsShow(); }));
}

TEST_F(ShippedDuelWindowsOnline, TheSeasonListPagesThroughTheServersSeasons) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  SeasonDlg& season = *SeasonDlg::Instance();
  season.Open();
  ASSERT_TRUE(StepUntil([&] { return season.m_kSeason->text() == "시즌 1"; }));
  ScrollListUI& list = *season.m_gScrollList;
  ASSERT_TRUE(StepUntil([&] { return Column(list, "Name").size() == kBots + 1; }));
  EXPECT_EQ(Column(list, "Name")[0], "Bot_7") << "the most rank points first";
  EXPECT_EQ(Column(list, "RankPoint")[0], "70");
  EXPECT_EQ(season.m_kPage->text(), "0");

  struct Step {
    const char* button;
    const char* page;
    const char* season;
  };
  for (const Step s : {Step{"Group/Pager/Next", "1", "시즌 2"}, Step{"Group/Pager/Prev", "0", "시즌 1"},
                       Step{"Group/Pager/Prev", "0", "시즌 1"}}) {
    SCOPED_TRACE(s.button);
    EXPECT_TRUE(dialogtest::Press(h, season, s.button));
    EXPECT_EQ(season.m_kPage->text(), s.page);
    ASSERT_TRUE(StepUntil([&] { return season.m_kSeason->text() == s.season && list.IsSendOK(); }));
  }
  EXPECT_TRUE(dialogtest::Press(h, season, "Group/Close"));
  EXPECT_FALSE(season.IsShow());
}

}  // namespace
