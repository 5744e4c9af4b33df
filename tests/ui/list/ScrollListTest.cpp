// The list widget: its sources, the condition filter, the grid sizing, selection and the
// server-list reply, on a window with one row template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListFixture.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/ui/scroll_view.hpp"

namespace {

using namespace listtest;

TEST_F(ListWorld, ATableListOverAMissingSheetShowsNothingAndNoEmptyBox) {
  list->m_Type = ScrollListUI::TYPE::TABLE;
  // No sheet of this name was loaded. The box stays hidden although the list is empty, unlike an
  // empty first reply from the server.
  list->m_szValues = "없는 시트";
  list->UpdateData(nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(ActiveSlots(), 0);
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(ListWorld, ATableListKeepsTheSheetRowsUnderUpperCaseKeys) {
  tables->UpdateFile("상점.1", "ID\tLevel\tName\n1\t2\tA\n2\t5\tB");
  list->m_Type = ScrollListUI::TYPE::TABLE;
  list->m_szValues = "상점";
  // Level 2 fails and 5 passes, so the sheet's second row becomes row 0 of the list. Neither the
  // condition nor the lookup of "name" depends on case.
  list->m_szCondition = "level>=3";
  list->UpdateData(nullptr);
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetString(0, "name"), "B");
  EXPECT_EQ(ActiveSlots(), 1);
}

TEST_F(ListWorld, AnEmptyListSourceHidesEveryRowAndLeavesTheEmptyBox) {
  columns = {"Name"};
  rows = {{"a"}, {"b"}, {"c"}};
  list->UpdateData(nullptr);
  EXPECT_EQ(ActiveSlots(), 3);
  // Switched on by hand after the first fill, so finding it on at the end shows that an empty LIST
  // fill does not hide it.
  box->setActive(true);
  rows.clear();
  list->UpdateData(nullptr);
  EXPECT_EQ(ActiveSlots(), 0);
  // Unused views are hidden and kept, ready for a later fill.
  EXPECT_EQ(Slots().size(), 3u) << "row views are never destroyed";
  EXPECT_TRUE(box->activeSelf());
}

TEST_F(ListWorld, AnEmptyFirstServerBatchShowsTheEmptyBoxAndEndsTheList) {
  list->m_Type = ScrollListUI::TYPE::DB;
  list->m_szValues = "FixtureList";
  list->UpdateData(nullptr);  // no link: nothing sent, the request stays pending
  EXPECT_FALSE(list->IsSendOK());
  int received = 0;
  list->CBReceivfunc = [&] { ++received; };
  list->DlgReceive(Json{{"Result", "ok"}, {"List", Json::array()}});
  EXPECT_TRUE(box->activeSelf());
  // The error flag is set although the result is "ok": an empty first batch counts as both an
  // error and the end of the list. The request itself is done, so IsSendOK is true again.
  EXPECT_TRUE(list->m_bDbError);
  EXPECT_TRUE(list->m_bDBEndTask);
  EXPECT_TRUE(list->IsSendOK());
  EXPECT_EQ(dlg->calls, std::vector<std::string>{"ReceiveDB ok"});
  EXPECT_EQ(received, 1);
  // The end flag stops further requests, even with none pending.
  EXPECT_FALSE(list->AskDBList());
}

TEST_F(ListWorld, AFailedReplyKeepsTheRequestPending) {
  list->m_Type = ScrollListUI::TYPE::DB;
  list->m_szValues = "FixtureList";
  list->UpdateData(nullptr);
  list->DlgReceive(Json{{"Result", "fail"}});
  EXPECT_TRUE(list->m_bDbError);
  EXPECT_TRUE(list->AskDBList()) << "pending";
  EXPECT_FALSE(list->IsSendOK());
  // The window is not told about a failed reply; neither ReceiveDB nor a selection reaches it.
  EXPECT_TRUE(dlg->calls.empty());
}

TEST_F(ListWorld, UnparsableParametersSendNothingAndLeaveNoPendingFlag) {
  list->m_Type = ScrollListUI::TYPE::DB;
  list->m_szValues = "FixtureList";
  list->m_szDBParam = "{Limit: 30, Start:";
  w.h.expectErrors(2);
  list->UpdateData(nullptr);
  // Checked after both calls, because a pending flag left behind would make the list wait for a
  // reply to a request that was not sent.
  EXPECT_TRUE(list->IsSendOK());
  EXPECT_FALSE(list->AskDBList());
  EXPECT_TRUE(list->IsSendOK());
}

// The page size is the Limit when that is a positive number, and kMaxReplyRows otherwise: a
// missing Limit, a 0 and the text "6" all fall back to it. With a Limit of 30, 30 rows raise no
// warning, while 31 keep 30 and raise one.
TEST_F(ListWorld, AServerReplyAddsAtMostItsPageOfRows) {
  struct Case {
    const char* param;
    int rows;      // in the reply
    int kept;      // rows and row views after it
    int lines;     // warnings about it
  };
  const int most = ScrollListUI::kMaxReplyRows;
  const Case cases[] = {
      {"{Limit: 6, Start: 0}", 5000, 6, 1}, {"{Limit: 30}", 30, 30, 0}, {"{Limit: 30}", 31, 30, 1},
      {"{Start: 0}", 5000, most, 1},      {"", most, most, 0},          {"{Limit: 0}", 5000, most, 1},
      {"{Limit: \"6\"}", 5000, most, 1},
  };
  list->m_Type = ScrollListUI::TYPE::DB;
  list->m_szValues = "FixtureList";
  // A running total, since the log is counted over the whole test and not per case.
  int lines = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.param) + " with " + std::to_string(c.rows) + " rows");
    list->m_szDBParam = c.param;
    list->UpdateData(nullptr);
    Json rowsOf = Json::array();
    for (int i = 0; i < c.rows; ++i) rowsOf.push_back(Json{{"Number", i}});
    list->DlgReceive(Json{{"Result", "ok"}, {"List", rowsOf}});
    EXPECT_EQ(list->GetCount(), c.kept);
    // With 30 rows kept, row 29 must hold the number 29, which rules out keeping the end of the
    // reply instead of its start.
    EXPECT_EQ(list->GetInt(c.kept - 1, "Number"), c.kept - 1) << "the page's first rows are kept, in order";
    EXPECT_EQ(ActiveSlots(), c.kept);
    // The views are reused across the cases, so even replies of 5000 rows do not push their number
    // past the cap.
    EXPECT_LE(Slots().size(), static_cast<std::size_t>(most));
    lines += c.lines;
    EXPECT_EQ(w.h.log().countContaining(engine::log::Level::Warning, "more than its page"), lines);
  }

  // The next batch appends one more page.
  list->m_szDBParam = "{Limit: 6, Start: 6}";
  list->UpdateData(nullptr);
  Json flood = Json::array();
  for (int i = 0; i < 1000; ++i) flood.push_back(Json{{"Number", i}});
  list->DlgReceive(Json{{"Result", "ok"}, {"List", flood}});
  // Asks for the next page, so the second reply is added to the first: 6 + 6 = 12.
  ASSERT_TRUE(list->AskDBList());
  list->DlgReceive(Json{{"Result", "ok"}, {"List", flood}});
  EXPECT_EQ(list->GetCount(), 12);
  // A reply cut down to its page still counts as a full page, so the list has not ended.
  EXPECT_FALSE(list->m_bDBEndTask);
}

// The end flag belongs to the list object. Were it shared, refreshing the second list would clear
// the first one's end and let it ask again.
TEST_F(ListWorld, TwoServerListsKeepSeparateEndFlags) {
  engine::Ref<SceneObject> other = SceneObject::create("Other", &dlg->object(), true);
  ScrollListUI& second = other->addComponent<ScrollListUI>();
  for (ScrollListUI* l : {list, &second}) {
    l->m_Type = ScrollListUI::TYPE::DB;
    l->m_szValues = "FixtureList";
  }
  list->UpdateData(nullptr);
  list->DlgReceive(Json{{"Result", "ok"}, {"List", Json::array()}});
  ASSERT_TRUE(list->m_bDBEndTask);
  second.UpdateData(nullptr);
  EXPECT_TRUE(list->m_bDBEndTask) << "refreshing one list leaves the other's end";
  EXPECT_FALSE(second.m_bDBEndTask);
  EXPECT_FALSE(list->AskDBList());
  EXPECT_TRUE(second.AskDBList());
}

TEST_F(ListWorld, ServerCellsOfTextsByLanguage) {
  list->m_Type = ScrollListUI::TYPE::DB;
  // The rows are written straight into the list, so only reading is tested, with no request or
  // fill.
  list->m_jsData = Json::array({Json{{"Title", Json::array({"제목", "Title"})}, {"Name", "n"}}});
  prefs->_Language = 1;
  EXPECT_EQ(list->GetString(0, "Title"), "Title");
  EXPECT_EQ(list->GetString(0, "title"), "") << "server keys keep their case";
  prefs->_Language = 4;
  // A cell holding an array is indexed by language: 1 picks the second entry. Language 4 is past
  // the two entries, so the whole array comes back as JSON text.
  EXPECT_EQ(list->GetString(0, "Title"), R"(["제목","Title"])");
  // Rows outside the list, past the end or negative, read as 0 or as empty text.
  EXPECT_EQ(list->GetInt(3, "Title"), 0);
  EXPECT_EQ(list->GetString(-1, "Name"), "");
}

TEST_F(ListWorld, ServerCellsThatAreNotUtf8ReadWithoutThrowing) {
  list->m_Type = ScrollListUI::TYPE::DB;
  // None of these is valid UTF-8: FF and FE can't occur in it, C3 lacks its second byte, and 80 is
  // a continuation byte with nothing before it.
  list->m_jsData = Json::array({Json{{"Title", Json::array({"\xFF\xFE", "T\xC3"})}, {"Name", "n\x80"}}});
  prefs->_Language = 1;
  EXPECT_EQ(list->GetString(0, "Title"), "T\xC3");  // a text cell is its own bytes
  EXPECT_EQ(list->GetString(0, "Name"), "n\x80");
  // Without the language's entry the list prints as JSON, its invalid bytes as U+FFFD.
  prefs->_Language = 4;
  // The JSON library's default dump throws on such bytes, so printing has to ask for replacement.
  // FF and FE give one U+FFFD each, and the cut-off C3 gives one.
  EXPECT_EQ(list->GetString(0, "Title"), "[\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"T\xEF\xBF\xBD\"]");
  EXPECT_EQ(list->GetInt(0, "Title"), 0);
}

struct ConditionCase {
  const char* condition;
  const char* cell;  // null: the row lacks the column
  bool pass;
};

TEST_F(ListWorld, TheConditionTable) {
  // Ordering works on whole numbers: 10 passes ">= 3", though as text it would sort first, and
  // "2.5" fails "> 2". A single "=" compares texts without regard to case, so "2.5" equals 2.5 and
  // "ABC" equals abc. A condition without an operator or a value lets the row pass, while a
  // missing or empty cell fails "=3". The older ZRBridgeList differs: it compares floats and reads
  // a missing cell as 0.
  const ConditionCase cases[] = {
      {"LEVEL>=3", "3", true},      {"LEVEL>=3", "4", true},    {"LEVEL>=3", "2", false},
      {"level >= 3", "10", true},   {"Level<=3", "3", true},    {"LEVEL==3", "3", true},
      {"LEVEL<3", "2", true},       {"LEVEL>3", "3", false},    {"LEVEL=3", "1,000", false},
      {"NAME=abc", "ABC", true},    {"NAME=abc", "abd", false}, {"NAME>abc", "abd", false},
      {"LEVEL>2", "2.5", false},    {"LEVEL=2.5", "2.5", true}, {"LEVEL,3", "3", false},
      {"X", "1", true},             {"LEVEL=3", nullptr, false}, {"LEVEL=3", "", false},
      {"LEVEL", "1", true},         {"LEVEL=", "1", true},
  };
  for (const ConditionCase& c : cases) {
    list->m_szCondition = c.condition;
    Json row = Json::object();
    if (c.cell != nullptr) {
      // The same text goes under both columns, so one table can serve conditions on either.
      row["LEVEL"] = c.cell;
      row["NAME"] = c.cell;
    }
    EXPECT_EQ(list->Check(row), c.pass) << c.condition << " on " << (c.cell ? c.cell : "(none)");
  }
  list->m_szCondition.clear();
  // A null row fails even with no condition to check.
  EXPECT_FALSE(list->Check(Json()));
  // With the condition cleared, the owner's callback decides, so the empty object now fails for
  // lack of "OK".
  list->CBCheckData = [](const Json& row) { return row.contains("OK"); };
  EXPECT_FALSE(list->Check(Json::object()));
  EXPECT_TRUE(list->Check(Json{{"OK", 1}}));
}

TEST_F(ListWorld, GridSizeByConstraint) {
  grid->cellSize = {100.0f, 50.0f};
  grid->spacing = {10.0f, 5.0f};
  grid->padding.left = 7;
  grid->padding.top = 3;
  grid->constraintCount = 3;
  grid->constraint = engine::ui::GridConstraint::FixedColumns;
  grid->startAxis = engine::ui::Axis::Vertical;
  // Ten items in threes need 4 lines, as the last one is partly filled. Each line takes 50 + 5 =
  // 55, the spacing after the last line included, so the height is 220 + 3 = 223.
  EXPECT_FLOAT_EQ(ScrollListUI::GridSize(grid, 10).y, 55.0f * 4 + 3) << "3 columns: 4 lines";
  grid->constraint = engine::ui::GridConstraint::FixedRows;
  grid->startAxis = engine::ui::Axis::Horizontal;
  EXPECT_FLOAT_EQ(ScrollListUI::GridSize(grid, 10).x, 110.0f * 4 + 7) << "3 rows: 4 columns";
  // Just the growing direction is computed; the other is left at 0, which a caller must not take
  // for a real size.
  EXPECT_FLOAT_EQ(ScrollListUI::GridSize(grid, 10).y, 0.0f);
  EXPECT_EQ(ScrollListUI::GridSize(nullptr, 10), engine::Vec2(0.0f, 0.0f));

  grid->constraint = engine::ui::GridConstraint::FixedColumns;
  grid->startAxis = engine::ui::Axis::Vertical;
  columns = {"Name"};
  rows.assign(10, {"x"});
  // GridSize gives no width for this layout, so the fill has to write the height alone: 640 stays,
  // and 10 becomes 223.
  grid->object().rect()->setSizeDelta({640.0f, 10.0f});
  list->UpdateData(nullptr);
  EXPECT_EQ(grid->object().rect()->sizeDelta(), engine::Vec2(640.0f, 55.0f * 4 + 3)) << "the width is kept";
}

TEST_F(ListWorld, TheStartClickSelectsRowNAndTellsTheWindow) {
  SceneObject* hl = SceneObject::create("Select", &templ->object(), true).get();
  hl->setActive(false);
  // The reference points at the template's own child. Each copy has to point at its own instead;
  // with a shared box, row 0 would show as highlighted together with row 2.
  templ->m_gSelectBox = hl->ref();
  columns = {"Name"};
  rows = {{"a"}, {"b"}, {"c"}, {"d"}};
  // Set before the fill, which then selects row 2 by itself and reports it to the window.
  list->m_nSelect = 2;
  list->UpdateData(nullptr);
  ASSERT_EQ(Slots().size(), 4u);
  EXPECT_EQ(dlg->calls, std::vector<std::string>{"OnSelect 2"});
  EXPECT_EQ(list->m_kSelect.get(), Slots()[2]);
  EXPECT_TRUE(Slots()[2]->m_gSelectBox->activeSelf()) << "copies keep their own highlight";
  EXPECT_FALSE(Slots()[0]->m_gSelectBox->activeSelf());
  Slots()[1]->OnSelect();
  // Selecting row 1 has to clear the highlight of the row selected before it.
  EXPECT_FALSE(Slots()[2]->m_gSelectBox->activeSelf());
  EXPECT_EQ(list->m_nSelect, 1);
}

TEST_F(ListWorld, TheTwoClickRunsTheButtonThenTheSelection) {
  columns = {"Name"};
  rows = {{"a"}, {"b"}};
  // Without this the fill would select a row by itself and put an extra entry in the log.
  list->m_bStartClick = false;
  list->m_bTwoClick = true;
  list->UpdateData(nullptr);
  Slots()[1]->OnSelect();
  Slots()[1]->OnSelect();
  // The first click just selects. The second finds the row already selected, so it runs the button
  // and then selects again.
  EXPECT_EQ(dlg->calls, (std::vector<std::string>{"OnSelect 1", "OnButtonClick 1", "OnSelect 1"}));
  list->m_bTwoClick = false;
  Slots()[1]->OnSelect();
  EXPECT_EQ(dlg->calls.back(), "OnSelect 1");
  // With the option off, a click on the selected row adds one OnSelect and no button: 3 + 1 = 4
  // entries.
  EXPECT_EQ(dlg->calls.size(), 4u);
}

TEST_F(ListWorld, TheScrollResetGoesToTopAndLeftOneFrameLater) {
  auto& view = list->object().addComponent<engine::ui::ScrollView>();
  view.content = grid->object().ref();
  view.verticalBar = SceneObject::create("Bar", &list->object(), true);
  list->object().rect()->setSizeDelta({100.0f, 100.0f});
  grid->constraint = engine::ui::GridConstraint::FixedColumns;
  grid->constraintCount = 1;
  grid->startAxis = engine::ui::Axis::Vertical;
  columns = {"Name"};
  rows.assign(10, {"x"});
  list->UpdateData(nullptr);
  // Starts at the bottom: in the normalized position, y is 0 at the bottom and 1 at the top.
  view.setNormalizedPosition({0.0f, 0.0f});
  list->ResetPostion();
  // Still at the bottom right after the call; the move happens in the next frame step.
  EXPECT_FLOAT_EQ(view.normalizedPosition().y, 0.0f);
  w.h.step();
  EXPECT_FLOAT_EQ(view.normalizedPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(view.normalizedPosition().x, 0.0f);
}

TEST_F(ListWorld, NextAndPrevMoveByTheScrolledLine) {
  grid->cellSize = {100.0f, 50.0f};
  grid->padding.top = 10;
  grid->constraint = engine::ui::GridConstraint::FixedColumns;
  grid->constraintCount = 1;
  grid->startAxis = engine::ui::Axis::Horizontal;
  columns = {"Name"};
  rows.assign(4, {"x"});
  list->m_bFixMove = true;
  list->UpdateData(nullptr);
  // The line comes from the scroll offset less the top padding: (130 - 10) / 50 = 2.4. Next goes
  // to 3. Prev then gives 1, not 2, because it too starts from the scrolled line and not from the
  // cursor.
  grid->object().rect()->setAnchoredPosition({0.0f, 130.0f});  // line 2.4
  list->OnNext();
  EXPECT_EQ(list->NCursor(), 3);
  list->OnPrev();
  EXPECT_EQ(list->NCursor(), 1);
  // (400 - 10) / 50 = 7.8 lies beyond the four rows, so the cursor stops at 4, the row count and
  // not the last index.
  grid->object().rect()->setAnchoredPosition({0.0f, 400.0f});
  list->OnNext();
  EXPECT_EQ(list->NCursor(), 4) << "at most the row count";
  // At the very top Prev has nowhere to go, and the cursor stays at 0 instead of turning negative.
  grid->object().rect()->setAnchoredPosition({0.0f, 0.0f});
  list->OnPrev();
  EXPECT_EQ(list->NCursor(), 0);
}

TEST_F(ListWorld, FirstRowsOfTheOwnerComeFirstOnce) {
  columns = {"Name"};
  rows = {{"b"}};
  // The callback gets the row array before the owner's own rows are added, so what it pushes comes
  // first. The key is in upper case, and the lookup of "Name" finds it.
  list->UpdateData([](Json& js) { js.push_back(Json{{"NAME", "a"}}); });
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetString(0, "Name"), "a");
  // Each fill builds the rows anew, so without the callback only the owner's single row remains.
  list->UpdateData(nullptr);
  EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(ListWorld, NoRowTemplateIsAnError) {
  // Taken out of the grid before the first fill, so there is nothing to copy row views from.
  templ->object().setParent(nullptr);
  columns = {"Name"};
  rows = {{"a"}};
  w.h.expectErrors(1);
  list->UpdateData(nullptr);
  // The data is still read; GetCount counts rows, not the views that show them.
  EXPECT_EQ(list->GetCount(), 1);
}

}  // namespace
