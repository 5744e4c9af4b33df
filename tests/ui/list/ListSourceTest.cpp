// The tab helper that points a list at another source: the owner's group, the panels it hides and
// shows, and a server list that starts again from its first page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListFixture.hpp"
#include "ui/list/ListSource.hpp"

namespace {

using namespace listtest;

// The base constructor has already woken the world, so the tab and its panels join a running
// scene. The tab starts with an owner but no list; PointAtServer or the test itself adds one.
struct ListSourceWorld : ListWorld {
  ListSource* tab = nullptr;
  SceneObject* shown = nullptr;
  SceneObject* hidden = nullptr;

  ListSourceWorld() {
    tab = &SceneObject::create("Tab", &dlg->object(), true)->addComponent<ListSource>();
    shown = SceneObject::create("UserPanel", &dlg->object(), true).get();
    hidden = SceneObject::create("Info", &dlg->object(), true).get();
    shown->setActive(false);
    tab->m_kOwner = engine::Ref<BaseUI>(dlg);
    // The empty second entry stands for an unset panel, which a click has to step over.
    tab->m_gShow = {shown->ref(), engine::Ref<SceneObject>()};
    tab->m_gHide = {hidden->ref()};
  }
  // Changes the tab alone; the list takes over these values when the tab is clicked.
  void PointAtServer(const std::string& szScript, const std::string& szParam) {
    tab->m_kList = engine::Ref<ScrollListUI>(list);
    tab->m_nGroupType = 2;
    tab->m_Type = ScrollListUI::TYPE::DB;
    tab->m_szValues = szScript;
    tab->m_szDBParam = szParam;
  }
  // Ids start at 100 so that they can't be mistaken for row numbers or for the ids 1 to 3 of the
  // sheet.
  static Json Page(int nRows) {
    Json rows = Json::array();
    for (int i = 0; i < nRows; ++i) rows.push_back(Json{{"_id", 100 + i}, {"UserID", 7}});
    return Json{{"Result", "ok"}, {"List", rows}};
  }
};

TEST_F(ListSourceWorld, ATabWithoutAListSwitchesOnlyTheGroupAndThePanels) {
  columns = {"Name"};
  rows = {{"a"}, {"b"}};
  list->UpdateData(nullptr);
  tab->m_nGroupType = 4;
  tab->OnClick();
  EXPECT_EQ(dlg->m_nGroupType, 4);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::LIST);
  EXPECT_EQ(list->GetCount(), 2) << "the list is left alone";

  // Without an owner no window's group changes; a panel in both lists ends shown.
  tab->m_kOwner = {};
  // A group other than the 4 already set, so an unchanged 4 proves that the window was not
  // touched.
  tab->m_nGroupType = 3;
  // The panel ends shown only if the hide list is worked through before the show list; the other
  // order would leave it hidden.
  tab->m_gHide.push_back(shown->ref());
  tab->OnClick();
  EXPECT_EQ(dlg->m_nGroupType, 4);
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(ListSourceWorld, AServerTabReplacesATableListAndFillsFromTheFirstRow) {
  tables->UpdateFile("상점.1", "ID\tName\n1\tA\n2\tB\n3\tC");
  list->m_Type = ScrollListUI::TYPE::TABLE;
  list->m_szValues = "상점";
  // Row 2 exists in the sheet but not in the two-row reply that follows. The tab has to put the
  // selection back to 0, which the log confirms.
  list->m_nSelect = 2;
  list->UpdateData(nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  dlg->calls.clear();

  PointAtServer("UserGoodsList", "{\"Limit\": 30}");
  tab->OnClick();
  EXPECT_EQ(dlg->m_nGroupType, 2);
  EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::DB);
  EXPECT_EQ(list->m_szValues, "UserGoodsList");
  EXPECT_EQ(list->m_szDBParam, "{\"Limit\": 30}");
  // The old rows go at the click, not when the reply comes, so rows of one source are not shown
  // under another.
  EXPECT_EQ(list->GetCount(), 0) << "the sheet's rows are gone";
  EXPECT_EQ(ActiveSlots(), 0);
  EXPECT_FALSE(list->IsSendOK()) << "the first page is asked for";

  list->DlgReceive(Page(2));
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetInt(0, "_id"), 100) << "server rows keep the server's keys";
  // The order matters: the rows are in place and the first one is selected before the window hears
  // of the reply.
  EXPECT_EQ(dlg->calls, (std::vector<std::string>{"OnSelect 0", "ReceiveDB ok"}))
      << "the first row of the new source is selected";
}

TEST_F(ListSourceWorld, AServerListThatHadEndedOrPagedOnStartsAgain) {
  struct Case {
    const char* before;  // the parameters the list paged with
    bool ended;
    const char* tab;  // the tab's parameters
  };
  // The cases are a list paged on to row 12, one that had reached its end, and one whose
  // parameters lack the closing brace. The tab's text replaces the old one whole, so nothing of it
  // may carry over.
  for (const Case& c : {Case{"{Limit: 6, Start: 12}", false, "{}"}, Case{"{Limit: 6, Start: 6}", true, ""},
                        Case{"{Limit: 6", false, "{Limit: 6, Start: 0}"}}) {
    SCOPED_TRACE(c.before);
    list->m_Type = ScrollListUI::TYPE::DB;
    list->m_szValues = "MySlotList";
    list->m_szDBParam = c.before;
    list->m_bDBEndTask = c.ended;
    // If this flag held back the tab's request, the new source would not load.
    list->_sendflag = true;  // a request of the old source still pending
    PointAtServer("MySlotList", c.tab);
    tab->OnClick();
    EXPECT_EQ(list->m_szDBParam, c.tab);
    EXPECT_FALSE(list->m_bDBEndTask);
    EXPECT_FALSE(list->IsSendOK());
    list->DlgReceive(Page(6));
    // The list keeps its rows from one case to the next, so a count of 6 in each also shows that
    // the reply starts afresh; adding would give 12 in the second.
    EXPECT_EQ(list->GetCount(), 6);
    EXPECT_TRUE(list->AskDBList()) << "a further page may be asked for";
  }
}

TEST_F(ListSourceWorld, AListInAHiddenPanelIsShownBeforeItFills) {
  tables->UpdateFile("상점.1", "ID\tName\n1\tA");
  // The list itself is the hidden panel here, so the tab has to work through its show list before
  // it fills the list.
  list->object().setActive(false);
  tab->m_gShow = {list->object().ref()};
  tab->m_kList = engine::Ref<ScrollListUI>(list);
  tab->m_Type = ScrollListUI::TYPE::TABLE;
  tab->m_szValues = "상점";
  tab->OnClick();
  EXPECT_TRUE(list->object().activeSelf());
  EXPECT_EQ(list->GetCount(), 1);
}

}  // namespace
