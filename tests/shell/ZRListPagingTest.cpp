// A server list paged against the loopback game server over real TCP on 127.0.0.1: each batch
// appends its rows until the source runs out. The clock is stepped; each frame also waits a
// millisecond of wall time for the server's answers.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackShell.hpp"
#include "engine/ui/grid_layout.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace {

using namespace shelltest;

struct Paging : LoopbackShell {
};

TEST_F(Paging, ServerListBatchesAppendRowsUntilTheSourceRunsOut) {
  ASSERT_TRUE(servers);
  Build();
  ASSERT_TRUE(StepUntil([&] { return link->m_bLogined; }));
  Ref<SceneObject> lo = SceneObject::create("List", ui.get(), true);
  ScrollListUI& list = lo->addComponent<ScrollListUI>();
  Ref<SceneObject> grid = SceneObject::create("Grid", lo.get(), true);
  grid->addComponent<engine::ui::GridLayout>();
  SceneObject::create("Row", grid.get(), true)->addComponent<SlotItemUI>();
  list.m_Type = ScrollListUI::TYPE::DB;
  list.m_szValues = "FixtureList";
  list.m_szDBParam = "{Limit: 10, Start: 0}";
  list.UpdateData(nullptr);
  ASSERT_FALSE(list.IsSendOK());
  ASSERT_TRUE(StepUntil([&] { return list.IsSendOK(); }));
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_FALSE(list.m_bDbError);
  int batches = 1;
  for (int start = 10; start < 100; start += 10) {
    list.m_szDBParam = "{Limit: 10, Start: " + std::to_string(start) + "}";
    if (!list.AskDBList()) break;
    ++batches;
    ASSERT_TRUE(StepUntil([&] { return list.IsSendOK(); }));
  }
  EXPECT_EQ(batches, 4) << "three full or partial batches, then the empty one that ends the list";
  EXPECT_EQ(list.GetCount(), 25);
  EXPECT_TRUE(list.m_bDBEndTask);
  EXPECT_EQ(list.GetInt(24, "Number"), 24);
  const int language = ZRPrefsManager::Instance()->GetLanguage();
  EXPECT_EQ(list.GetString(3, "Title"), language == 0 ? "항목 3" : "Item 3");
  int shown = 0;
  for (SlotItemUI* row : grid->getComponentsInChildren<SlotItemUI>(true)) shown += row->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 25);
}

}  // namespace
