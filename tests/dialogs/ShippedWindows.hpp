#pragma once
// The shipped-window tests' helpers: a table of windows, the lookup of an object by a path of
// child names, a press through the event router, the check that each window of a table woke in
// place, the check of the windows' fixed captions against the language sheet, the shipped sheets,
// and a fixture of the game scene on the shipped content with its link on a test transport.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/ZRGameScene.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/shell/ComposedGame.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"

namespace dialogtest {

// One window of a table: its name, its instance once woken, its content groups, and whether the
// objects its code works with are set.
struct Window {
  const char* name;
  std::function<BaseUI*()> instance;
  std::function<std::vector<engine::Ref<engine::SceneObject>>()> groups;
  std::function<bool()> refs;
};

// The row of window class T; refs checks the objects its code works with (none when null).
template <class T>
Window Of(const char* name, std::function<bool(T&)> refs = nullptr) {
  return {name, [] { return static_cast<BaseUI*>(T::Instance()); }, [] { return T::Instance()->m_visible; },
          [refs] { return !refs || refs(*T::Instance()); }};
}

// True when there is at least one reference and every one is set.
template <class T>
bool AllSet(const std::vector<engine::Ref<T>>& refs) {
  for (const auto& r : refs)
    if (!r) return false;
  return !refs.empty();
}

// The descendant at a "/"-separated path of child names; null when there is none.
inline engine::SceneObject* Find(engine::SceneObject& from, const std::string& path) {
  engine::SceneObject* o = &from;
  for (const std::string& part : engine::text::split(path, '/')) {
    engine::SceneObject* next = nullptr;
    for (int i = 0; o != nullptr && i < o->childCount() && next == nullptr; ++i)
      if (o->child(i)->name() == part) next = o->child(i);
    o = next;
  }
  return o;
}

// The row template of a window's list, as its row class; null when there is none.
template <class Row>
Row* RowOf(const ScrollListUI* list) {
  return list != nullptr ? dynamic_cast<Row*>(list->m_kSlotTemplate.get()) : nullptr;
}

// Presses the object at path under from through the event router; a failure when there is none.
inline bool Press(engine::test::Harness& h, engine::SceneObject& from, const std::string& path) {
  engine::SceneObject* o = Find(from, path);
  if (o == nullptr) {
    ADD_FAILURE() << "no " << path << " under " << from.name();
    return false;
  }
  return h.rt.ui().router().click(*o);
}
inline bool Press(engine::test::Harness& h, BaseUI& window, const std::string& path) {
  return Press(h, window.object(), path);
}

// Each window of the table is its class's one instance on an active object of its name, its
// content groups set and hidden while it is not shown, and the objects its code works with set.
inline void ExpectWindowsInPlace(const std::vector<Window>& windows) {
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    BaseUI* ui = w.instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->object().name(), w.name);
    EXPECT_TRUE(ui->object().activeSelf()) << "the window's own object stays active";
    const std::vector<engine::Ref<engine::SceneObject>> groups = w.groups();
    const bool set = AllSet(groups);
    EXPECT_TRUE(set) << "content groups: none, or one not set";
    if (set && !ui->IsShow()) {
      for (const auto& g : groups) EXPECT_FALSE(g->activeSelf()) << "content group " << g->name() << " waits hidden";
    }
    EXPECT_TRUE(w.refs()) << "an object the window's code works with is missing";
  }
}

#if defined(ZR_CONTENT_UI)
// The text keys of the shipped language sheet (its "name" column).
inline std::set<std::string> LanguageKeys() {
  std::set<std::string> keys;
  std::ifstream sheet(std::filesystem::path(ZR_CONTENT_UI).parent_path() / "sheets" / "Language - new.tsv");
  for (std::string line; std::getline(sheet, line);) {
    const std::vector<std::string> cells = engine::text::split(line, '\t');
    if (cells.size() > 1) keys.insert(cells[1]);
  }
  return keys;
}

// The shipped sheet of that name as the table store reads it.
inline std::string SheetText(const std::string& szName) {
  std::ifstream in(std::filesystem::path(ZR_CONTENT_UI).parent_path() / "sheets" / (szName + ".tsv"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Those shipped sheets read into the table store.
inline void LoadSheets(ZRTableManager& tables, std::initializer_list<const char*> sheets) {
  for (const char* sheet : sheets) tables.m_mkTable[engine::text::toUpperAscii(sheet)].Load(SheetText(sheet));
}
#endif

// Expects every fixed caption under the table's windows to be one of keys; the number of captions.
inline int ExpectCaptionsAreKeys(const std::vector<Window>& windows, const std::set<std::string>& keys) {
  int captions = 0;
  for (const Window& w : windows) {
    for (const ZRText* t : w.instance()->object().getComponentsInChildren<ZRText>(true)) {
      if (t->m_kTextType != ZRText::TEXTTYPE::TRANSTEXT) continue;
      ++captions;
      EXPECT_TRUE(keys.count(t->m_szLocalText)) << w.name << "/" << t->object().name() << ": " << t->m_szLocalText;
    }
  }
  return captions;
}

#if defined(ZR_CONTENT_TEMPLATES) && defined(ZR_CONTENT_UI)
// The game scene on the shipped content; the play flag is given back afterwards.
struct ShippedGame : ::testing::Test {
  engine::test::Harness h{shelltest::AllTypes()};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  const bool savedStart = ZRGlobal::g_bGameStart;

  ShippedGame() { shelltest::RegisterGameScene(h); }
  ~ShippedGame() override { ZRGlobal::g_bGameStart = savedStart; }

  // The game scene loaded and woken.
  void LoadGame() {
    EXPECT_TRUE(h.rt.scenes().loadImmediately(ZRGameScene::kGameScene));
    h.step(2);
  }
  void Connect(ZRSocketManager& link) { dialogtest::Connect(link, wire); }
  bool Press(engine::SceneObject& from, const std::string& path) { return dialogtest::Press(h, from, path); }
  bool Press(BaseUI& w, const std::string& path) { return dialogtest::Press(h, w, path); }
  // The rows the list shows, in row order.
  static std::vector<SlotItemUI*> Rows(const ScrollListUI& list) {
    std::vector<SlotItemUI*> rows;
    for (int i = 0; list.GetSlot(i) != nullptr; ++i) rows.push_back(list.GetSlot(i));
    return rows;
  }
};
#endif

}  // namespace dialogtest
