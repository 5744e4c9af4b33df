// The world chat: the kept lines, their markup and the chat panel's rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "FakeSocketTransport.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/ChattingWindow.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::ui::Text;

// Follows a chat line from its arrival to the rows of the panel. The manager wraps name and text
// in colour tags, keeps a limited list and cuts overlong input; the window copies the newest lines
// into its rows at intervals, not at once. Some tests call the manager directly, and the last
// sends pushes through the socket manager with a fake transport. Shown reads the rows without
// their markup, so expected texts are plain.
struct Chat : ::testing::Test {
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  Ref<SceneObject> root = SceneObject::create("ZRMainGame");
  ZRChattingManager& chat = SceneObject::create("ZRChattingManager", root.get())->addComponent<ZRChattingManager>();
  Ref<SceneObject> panel = SceneObject::create("ChatPanel");
  std::vector<Text*> rows;

  // A window of `n` rows; each row keeps its text one level down, and starts with stale text.
  ChattingWindow& Window(int n) {
    SceneObject* grid = SceneObject::create("Grid", panel.get()).get();
    for (int i = 0; i < n; ++i) {
      SceneObject* row = SceneObject::create("Row" + std::to_string(i), grid).get();
      Text& t = SceneObject::create("Label", row)->addComponent<Text>();
      t.setText("stale");
      rows.push_back(&t);
    }
    ChattingWindow& w = panel->addComponent<ChattingWindow>();
    // The window finds its rows through this grid, so it is set before any frame runs.
    w.m_Grid = Ref<SceneObject>(grid);
    return w;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const Text* t : rows) out.push_back(t->visibleText());
    return out;
  }
};

TEST_F(Chat, LinesAreColouredAndThe101stDropsTheFirst) {
  chat.AddChatt("kim", "hello");
  chat.SystemMessage("ReceiveKill!!");
  EXPECT_EQ(chat.GetData(0), (std::list<std::string>{"<color=#ffff00>kim</color><color=#ffffff>hello</color> ",
                                                     "<color=#00ffff>ReceiveKill!!</color>"}));
  // Two lines exist already and 98 more make exactly 100, the most the list keeps, so nothing has
  // been dropped yet.
  for (int i = 2; i < 100; ++i) chat.SystemMessage(std::to_string(i));
  EXPECT_EQ(chat.m_kList.size(), 100u);
  chat.SystemMessage("last");
  ASSERT_EQ(chat.m_kList.size(), 100u);
  // The line of kim, the oldest, has gone, and the second line has moved to the front.
  EXPECT_EQ(chat.m_kList.front(), "<color=#00ffff>ReceiveKill!!</color>");
  EXPECT_EQ(chat.m_kList.back(), "<color=#00ffff>last</color>");
}

TEST_F(Chat, OtherPlayersMarkupShowsAsTypedAndOverlongTextsAreCut) {
  // Both the name and the text carry tags. They are escaped before the manager adds its own
  // colours, so the reader sees them as letters.
  chat.AddChatt("<color=#ff0000>x", "a<b>&amp;</b>");
  Text shown;
  shown.setText(chat.m_kList.back());
  EXPECT_EQ(shown.visibleText(), "<color=#ff0000>xa<b>&amp;</b> ");
  const std::vector<engine::ui::richText::Run> runs = engine::ui::richText::parse(chat.m_kList.back());
  // The three runs are the name, the text and the closing space. A tag taken from the player's
  // input would change the split or the colour of the first run.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "<color=#ff0000>x");
  EXPECT_EQ(runs[0].color, engine::Color(1, 1, 0, 1));

  // A cut never splits a character: 600 two-byte characters keep 256 of them.
  std::string longText;
  // Each of these characters takes two bytes, so the text has 1200 bytes and the cut at 512 bytes
  // leaves 256 whole characters.
  for (int i = 0; i < 600; ++i) longText += "\xC3\xA9";
  chat.AddChatt(std::string(100, 'n'), longText);
  shown.setText(chat.m_kList.back());
  EXPECT_EQ(shown.visibleText(), std::string(ZRChattingManager::kMaxName, 'n') + longText.substr(0, 512) + " ");
  // One warning for the name and one for the text, as both were too long.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "is cut to"), 2);
}

TEST_F(Chat, FiveRowsShowTheFiveNewestWithTheNewestAtTheBottom) {
  ChattingWindow& w = Window(5);
  // Long enough for one refresh, which must also overwrite the stale text the rows were made with.
  h.stepSeconds(0.25f);
  EXPECT_EQ(Shown(), std::vector<std::string>(5, "")) << "an empty list clears every row";

  for (int i = 1; i <= 3; ++i) chat.SystemMessage("line" + std::to_string(i));
  h.stepSeconds(0.2f);
  // With fewer lines than rows the list is aligned to the bottom and the upper rows are blank.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", "line1", "line2", "line3"}));
  for (int i = 4; i <= 7; ++i) chat.SystemMessage("line" + std::to_string(i));
  EXPECT_EQ(Shown()[4], "line3") << "shown at the next refresh only";
  h.stepSeconds(0.2f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"line3", "line4", "line5", "line6", "line7"}));

  // Disabled, the window stops; enabled again, it refreshes again.
  w.setEnabled(false);
  // The manager goes on keeping lines while the window is disabled; only the display stands still.
  chat.SystemMessage("line8");
  h.stepSeconds(0.5f);
  EXPECT_EQ(Shown()[4], "line7");
  w.setEnabled(true);
  h.stepSeconds(0.2f);
  EXPECT_EQ(Shown()[4], "line8");
}

TEST_F(Chat, TheChattingMsgPushAddsTheLineAndDropsOneWithoutTexts) {
  auto wire = std::make_shared<FakeSocketTransport>();
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  link.SetTransport(wire);
  link.OnReceive(Frame(Json{{"Msg", "ChattingMsg"}, {"Name", "<b>lee"}, {"Chatt", "hi"}}));
  // A number as the name and, in the next push, a missing text are both refused with a warning.
  // Neither leaves a half-filled line in the list.
  link.OnReceive(Frame(Json{{"Msg", "ChattingMsg"}, {"Name", 5}, {"Chatt", "hi"}}));
  link.OnReceive(Frame(Json{{"Msg", "ChattingMsg"}, {"Name", "park"}}));
  // Received pushes are handled in later frames, so three frames are run for the three pushes.
  h.step(3);
  EXPECT_EQ(chat.GetData(5), (std::list<std::string>{"<color=#ffff00>&lt;b&gt;lee</color><color=#ffffff>hi</color> "}));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "\"ChattingMsg\" carries no text"), 2);
}

}  // namespace
