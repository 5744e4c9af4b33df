#pragma once
// The dialog tests' common ground: a fixture with the game's types, a game root for the managers,
// a UI root for the windows, the server link's test transport, the link id and the notice slot
// given back afterwards; and the reading of sent requests and the answering of them, also for
// fixtures on other bases.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/register_types.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace dialogtest {

// A list under parent with a grid and one row template.
inline ScrollListUI& RowList(engine::SceneObject& parent) {
  engine::Ref<engine::SceneObject> lo = engine::SceneObject::create("List", &parent, true);
  ScrollListUI& list = lo->addComponent<ScrollListUI>();
  engine::Ref<engine::SceneObject> grid = engine::SceneObject::create("Grid", lo.get(), true);
  grid->addComponent<engine::ui::GridLayout>();
  SlotItemUI& row = engine::SceneObject::create("Row", grid.get(), true)->addComponent<SlotItemUI>();
  list.m_kSlotTemplate = engine::Ref<SlotItemUI>(&row);
  return list;
}

// Row r's button of list pressed and the question of box answered yes.
inline void Buy(ScrollListUI& list, MessageBoxDlg& box, int r) {
  SlotItemUI* view = list.GetSlot(r);
  ASSERT_NE(view, nullptr);
  view->OnClick();
  ASSERT_TRUE(box.IsShow());
  box.Click_OK();
}

// link on the test transport wire, logged in.
inline void Connect(ZRSocketManager& link, std::shared_ptr<FakeSocketTransport> wire) {
  link.SetTransport(std::move(wire));
  link.m_bLogined = true;
}

// The documents sent to file once the link has had frames frames (it sends one request a frame).
inline std::vector<engine::Json> SentAfter(engine::test::Harness& h, const FakeSocketTransport& wire, const char* file,
                                           int frames) {
  h.step(frames);
  return SentTo(wire, file);
}

// The same, the wire then cleared.
inline std::vector<engine::Json> TakeSent(engine::test::Harness& h, FakeSocketTransport& wire, const char* file,
                                          int frames) {
  std::vector<engine::Json> got = SentAfter(h, wire, file, frames);
  wire.sent.clear();
  return got;
}

// doc taken in by link as the reply to request.
inline void Reply(engine::test::Harness& h, ZRSocketManager& link, const engine::Json& request, engine::Json doc) {
  doc["Func"] = request["Func"];
  link.OnReceive(Frame(doc));
  h.step(2);
}

// A reply of result with the wallet's new coins.
inline engine::Json CoinsReply(const std::string& result, const engine::Json& coins) {
  return engine::Json{{"Result", result}, {"Coins", coins}};
}

struct Dialogs : ::testing::Test {
  engine::test::Harness h{
      {{foundation::registerTypes, blockworld::registerTypes, world::registerTypes, opponents::registerTypes,
        net::registerTypes, ui::registerTypes, dialogs::registerTypes, shell::registerTypes}}};
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  const std::function<int()> savedID = ZRSocketManager::g_GetMyID;
  decltype(ZRGlobal::g_kServices.ShowNotice) savedNotice = ZRGlobal::g_kServices.ShowNotice;
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("ZRMainGame");
  engine::Ref<engine::SceneObject> ui = engine::SceneObject::create("UI Root", nullptr, true);
  std::vector<std::string> toasts;

  ~Dialogs() override {
    ZRSocketManager::g_GetMyID = savedID;
    ZRGlobal::g_kServices.ShowNotice = savedNotice;
    BaseUI::g_kOpenList.clear();
  }

  // A component on a new child of the game root.
  template <class T>
  T& Make(const char* name, bool bUi = false) {
    return engine::SceneObject::create(name, root.get(), bUi)->template addComponent<T>();
  }
  // A window on a new child of the UI root.
  template <class T>
  T& Window(const char* name) {
    return engine::SceneObject::create(name, ui.get(), true)->template addComponent<T>();
  }
  // A window with one content group.
  template <class T>
  T& ContentWindow(const char* name) {
    T& w = Window<T>(name);
    w.m_visible = {engine::SceneObject::create("Content", &w.object(), true)};
    return w;
  }
  template <class T>
  static T& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::create(name, &parent, true)->template addComponent<T>();
  }

  void Connect(ZRSocketManager& link) { dialogtest::Connect(link, wire); }
  // The notices shown from now on are kept in toasts.
  void KeepToasts() {
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
  }
  // The table store's sheet of that name, read anew from text.
  static void Sheet(const std::string& name, const std::string& text) {
    ZRTableManager::ZRLoadCSV& sheet = ZRTableManager::Instance()->m_mkTable[engine::text::toUpperAscii(name)];
    sheet = ZRTableManager::ZRLoadCSV();
    sheet.Load(text);
  }
  static void Coins(int nTickets, int nGold, int nGems) {
    const engine::Json coins = engine::Json::array({nTickets, nGold, nGems, 0});
    ZRCoinManager::Instance()->SetData(&coins);
  }

  std::vector<engine::Json> SentAfter(const char* file, int frames) {
    return dialogtest::SentAfter(h, *wire, file, frames);
  }
  std::vector<engine::Json> TakeSent(const char* file, int frames) {
    return dialogtest::TakeSent(h, *wire, file, frames);
  }
  void Reply(const engine::Json& request, engine::Json doc) {
    dialogtest::Reply(h, *ZRSocketManager::Instance(), request, std::move(doc));
  }
};

}  // namespace dialogtest
