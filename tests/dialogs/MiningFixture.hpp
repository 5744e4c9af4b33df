/*
 * Builds a complete mining scene for the bag tests and the run tests: managers, hero ship, item
 * prices, running quests and the windows, each wired by hand to the texts and lists it fills.
 * Tests put units in with Add, act on a window, and read the slots back with Held. Requests to the
 * server are collected with Sent and answered with Answer, so a test decides when a sale or grant
 * succeeds or fails. The managers are made before the windows, and a step is run at the end so a
 * test starts with the scene already updated once.
 */
#pragma once
// The mining bag and the mining run's windows over the managers they use, the connection
// manager on the test transport: the bag with its list and titles, the item information, the
// start popup, the end window, the automatic-mining windows and the message box.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "dialogs/AskAutoParmingDlg.hpp"
#include "dialogs/ParmingStartDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "tests/dialogs/DialogFixture.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace miningtest {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Items the windows tell apart.
constexpr int kTicket = 106;
constexpr int kGem = 40;
constexpr int kJewel = 38;
constexpr int kBomb = 63;
constexpr int kBigHull = 12;  // a ship block of level 12
constexpr int kHull = 3;      // sells for 10
constexpr int kColor = 70;    // sells for 7
// The minerals the quests count.
constexpr int kMineral37 = 37;
constexpr int kMineral16 = 16;
constexpr int kMineral18 = 18;
constexpr int kMineral24 = 24;
constexpr int kMineral22 = 22;

// The managers are made by the member initialisers, which can use Make because the base fixture is
// already built by then. The window pointers start as null and are set in the constructor body,
// after the item data and quests are in place.
struct Mining : dialogtest::Dialogs {
  ZRArrayManager* data = &Make<ZRArrayManager>("ZRArrayManager");
  ZRResourceManager* res = &Make<ZRResourceManager>("ZRResourceManager");
  ZRSocketManager* link = &Make<ZRSocketManager>("ZRSocketManager");
  ZRHeroManager* profile = &Make<ZRHeroManager>("ZRHeroManager");
  ZRCoinManager* wallet = &Make<ZRCoinManager>("ZRCoinManager");
  ZRInvenManager* inven = &Make<ZRInvenManager>("ZRInvenManager");
  ZRQuestManager* quests = &Make<ZRQuestManager>("ZRQuestManager");
  ZRBuildObject* ship = &SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  TempInvenDlg* bag = nullptr;
  ScrollListUI* bagList = nullptr;
  ItemInfoDlg* info = nullptr;
  ParmingEndDlg* end = nullptr;
  ScrollListUI* endList = nullptr;
  ParmingStartDlg* start = nullptr;
  MessageBoxDlg* box = nullptr;

  Mining() {
    Connect(*link);
    // The profile's hero is this ship with an id of its own, so code that looks up the player's
    // ship finds one.
    ship->m_nID = 7;
    profile->m_gHero = ship;
    KeepToasts();
    // The last two arguments are level and sale price. The run tests rely on these types and on
    // level 12 of kBigHull when they check which rows a check-all leaves out, and on the prices 10
    // and 7 for their gold sums.
    Item(kGem, "아이템", 0, 0);
    Item(kTicket, "Ticket", 0, 0);
    Item(kJewel, "보석", 0, 5);
    Item(kBomb, "폭탄", 0, 9);
    Item(kBigHull, "shipblock", 12, 50);
    Item(kHull, "shipblock", 5, 10);
    Item(kColor, "color", 0, 7);
    for (int id : {kMineral37, kMineral16, kMineral18, kMineral24, kMineral22}) Item(id, "shipblock", 1, 1);
    // Blocks 1 to 9 are items 1 to 9 (kHull among them); block 200 stands for an item past the
    // bag's index.
    for (int b = 1; b < 10; ++b) data->m_kBlock[static_cast<std::size_t>(b)].nItemID = b;
    data->m_kBlock[200].nItemID = TempInvenDlg::kItems;
    // The mineral quests, running with targets far away.
    int at = 0;
    // These quests receive the mineral counts of a move; the high maximum keeps them from
    // completing during a test.
    for (int id : {4, 11, 12, 13, 14}) {
      auto quest = std::make_shared<ZRStruct::QUESTDATA>();
      quest->m_nID = id;
      quest->m_nMaxCount = 1000;
      quests->m_kQuestData[static_cast<std::size_t>(at++)] = quest;
    }
    Wallet(0, 0, 0);

    bag = &Window<TempInvenDlg>("TempInvenDlg");
    bag->m_visible = {SceneObject::create("Content", &bag->object(), true)};
    bagList = &dialogtest::RowList(*bag->m_visible[0]);
    // The list's Ref is assigned by hand, as are the texts after it, because the window is built
    // in code and has no saved scene to fill its fields.
    bag->m_gScrollList = Ref<ScrollListUI>(bagList);
    bag->m_kTitle = Text(*bag->m_visible[0], "Title");
    bag->m_kTotalTitle = Text(*bag->m_visible[0], "TotalTitle");

    info = &Window<ItemInfoDlg>("ItemInfoDlg");
    info->m_visible = {SceneObject::create("Panel", &info->object(), true)};

    end = &Window<ParmingEndDlg>("ParmingEndDlg");
    end->m_visible = {SceneObject::create("Content", &end->object(), true)};
    endList = &dialogtest::RowList(*end->m_visible[0]);
    end->m_gScrollList = Ref<ScrollListUI>(endList);
    end->m_kCount = Text(*end->m_visible[0], "Count");
    end->m_kTicketCount = Text(*end->m_visible[0], "TicketCount");
    // Index 0 is the sign for checked and index 1 the one for unchecked; the check-all test reads
    // them in that order.
    end->m_kCheck = {SceneObject::create("CheckOn", &end->object(), true),
                     SceneObject::create("CheckOff", &end->object(), true)};

    start = &Window<ParmingStartDlg>("ParmingStartDlg");
    start->m_visible = {SceneObject::create("Content", &start->object(), true)};
    start->m_gHide = {SceneObject::create("Wait", start->m_visible[0].get(), true)};
    start->m_tTarget = SceneObject::create("Panel", start->m_visible[0].get(), true);
    // The target position hangs under the window and the panel under its content, so the two have
    // different parents and are comparable by world position, not by local position.
    start->m_tPos = SceneObject::create("Away", &start->object(), true);
    // An offset from the origin is needed, or the panel's move to this spot could not be told from
    // standing still.
    start->m_tPos->transform().setLocalPosition({300.0f, 200.0f, 0.0f});

    box = &Window<MessageBoxDlg>("MessageBoxDlg");
    h.step();
  }
  // Both are static and would outlast the fixture: a notice hook left set could be called after
  // this object is gone, and a raised skip flag would swallow the end window of the next test.
  ~Mining() override {
    ZRGlobal::g_kServices.ShowNotice = nullptr;
    ParmingEndDlg::g_bFlag = false;
  }

  // Grows the list when id lies past its end, so items can be given in no particular order. A
  // later call may grow it again and move the entries, so the returned reference should not be
  // kept across calls.
  ZRStruct::GITEMDATA& Item(int id, const char* type, int level, int pricesell) {
    if (data->m_kGItemdata.size() <= static_cast<std::size_t>(id))
      data->m_kGItemdata.resize(static_cast<std::size_t>(id) + 1);
    ZRStruct::GITEMDATA& item = data->m_kGItemdata[static_cast<std::size_t>(id)];
    item.nID = id;
    item.type = type;
    item.level = level;
    item.pricesell = pricesell;
    return item;
  }
  static Ref<engine::ui::Text> Text(SceneObject& parent, const char* name) {
    return Ref<engine::ui::Text>(&SceneObject::create(name, &parent, true)->addComponent<engine::ui::Text>());
  }
  static std::string TextOf(const Ref<engine::ui::Text>& t) { return t.get() != nullptr ? t->text() : "<none>"; }
  void Wallet(int tickets, int gold, int gems) { Coins(tickets, gold, gems); }
  // Units of item put into the bag one by one.
  void Add(int item, int count) {
    for (int i = 0; i < count; ++i) bag->AddItem(item);
  }
  // The bag's held slots as (item, count), in slot order.
  std::vector<std::pair<int, int>> Held() const {
    // Slots with a count of 0 are left out even if they still name an item, so an index in this
    // list is not a slot number once a slot has been emptied.
    std::vector<std::pair<int, int>> held;
    for (const auto& slot : bag->m_kSlotItem) {
      if (slot.NItem != 0 && slot.NCount != 0) held.emplace_back(slot.NItem, slot.NCount);
    }
    return held;
  }
  // Documents of that file sent since the last call (the link sends one a frame).
  std::vector<Json> Sent(const char* file = "./file/UseCoin") { return TakeSent(file, 20); }
  // The coins are the wallet's new balances in the order tickets, gold, gems and a fourth value
  // that the tests leave at 0; they are not the change made by the request.
  void Answer(const Json& request, const char* result, const Json& coins) {
    Reply(request, dialogtest::CoinsReply(result, coins));
  }
  // Finds the first request for a coin whatever order the requests were sent in, or null when
  // there is none. The pointer leads into the vector passed in, so that vector has to stay alive
  // and unchanged while it is used.
  static const Json* ByCoin(const std::vector<Json>& sent, ZREnum::COIN coin) {
    for (const Json& s : sent) {
      if (s["num1"] == ZREnum::ToInt(coin)) return &s;
    }
    return nullptr;
  }
};

}  // namespace miningtest
