// The ship editor page: its shape tables and tap faces, what a tap does (turn, remove, paint,
// place) with its refusals and sounds, the animated placement, removal limits, undo, a new ship,
// the exit question, the save and the revert. The ship and the palette are the real ones; the
// toasts and boxes without a window are read from the log.
#include "shell/GameEdit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tests/world/ShipFixture.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using shiptest::BLASTER;
using shiptest::BUSTER;
using shiptest::ENGINE;
using shiptest::HULL;
using shiptest::HULL2;
using SHAPE = GameEdit::SHAPE;

constexpr int kRed = 41;     // "color": colour 1
// Painting with it stores 0 in the cell, not 8.
constexpr int kEraser = 48;  // "color": colour 8, the eraser
// Normals of the tapped face: front is +z and back is -z. GetFace numbers them back 0, front 1,
// right 2, up 4 and down 5; face 3 is -x, which has no constant here.
constexpr Vec3 kUp{0, 1, 0}, kDown{0, -1, 0}, kFront{0, 0, 1}, kBack{0, 0, -1}, kRight{1, 0, 0};

// Adds the editor, the palette and a message box to the ship fixture. Several tables it changes
// are static and outlive the test, so the constructor sets them and the destructor puts them back
// or clears them.
struct Edit : shiptest::Ship {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  ZRHeroManager* profile = nullptr;
  ZRSocketManager* link = nullptr;
  ZRInvenManager* inven = nullptr;
  ZRAirObject* ship = nullptr;
  ZRAirObject* preview = nullptr;
  EditInvenDlg* palette = nullptr;
  GameEdit* edit = nullptr;
  MessageBoxDlg* box = nullptr;
  Ref<SceneObject> ui, camPos;
  // Copied while the members initialise, before the constructor body replaces one of the
  // callbacks.
  const GamePlay::Services savedPlay = GamePlay::g_kServices;
  std::vector<std::pair<int, int>> quests;

  Edit() {
    profile = &Add<ZRHeroManager>("ZRHeroManager");
    link = &Add<ZRSocketManager>("ZRSocketManager");
    inven = &Add<ZRInvenManager>("ZRInvenManager");
    Add<ZRADManager>("ZRADManager");
    link->SetTransport(wire);
    link->m_bLogined = true;
    // The hull block limit by slot level: 2 at level 0 and 50 at level 1. Level 1 is set below so
    // that the limit stays out of the way of the other tests.
    Put("무기업그레이드 - 비행슬롯", shiptest::SheetText({{"key", "개수"}, {"0", "2"}, {"1", "50"}}));
    profile->NSlotLevel(1);
    for (int id : {kRed, kEraser}) {
      if (data->m_kGItemdata.size() <= static_cast<std::size_t>(id)) data->m_kGItemdata.resize(id + 1);
      data->m_kGItemdata[id].nID = id;
      data->m_kGItemdata[id].type = "color";
    }
    ship = &NewShip("Hero");
    profile->m_gHero = ship;
    // Created but not given to the editor. Without a preview a placement happens within the tap
    // itself; the test of the animated placement attaches it.
    preview = &NewShip("Preview");
    camPos = SceneObject::create("EditCamPos");
    camPos->transform().setPosition({0, 20, 0});

    ui = SceneObject::create("UI Root", nullptr, true);
    // No scroll list is attached, so the tests read the palette's slots directly.
    palette = &SceneObject::create("EditInvenDlg", ui.get(), true)->addComponent<EditInvenDlg>();
    box = &SceneObject::create("MessageBoxDlg", ui.get(), true)->addComponent<MessageBoxDlg>();
    box->m_Title =
        Ref<engine::ui::Text>(&SceneObject::create("T", &box->object(), true)->addComponent<engine::ui::Text>());
    box->m_Message =
        Ref<engine::ui::Text>(&SceneObject::create("M", &box->object(), true)->addComponent<engine::ui::Text>());
    edit = &SceneObject::create("GameEdit", ui.get(), true)->addComponent<GameEdit>();
    edit->m_kAirObject = ship;
    edit->m_gEditCamPos = camPos;
    // The callback captures this fixture and must not outlive it. The destructor body restores the
    // saved services before the quests member is destroyed.
    GamePlay::g_kServices.CheckUpdateData = [this](int q, int n) { quests.emplace_back(q, n); };
    // The tutorial flags are static, so a flag left set by another test would change what a
    // refused tap does.
    ZRShowUI::g_bValueList = {};
    h.step();
  }
  ~Edit() override {
    GamePlay::g_kServices = savedPlay;
    ZRShowUI::g_bValueList = {};
    ZRGlobal::g_bSoundOn = false;
  }

  template <class T>
  T& Add(const char* name) {
    return SceneObject::create(name, root.get())->addComponent<T>();
  }
  // Each cell is x, y, z, item and shape, with colour 0. The cells go straight into the ship, past
  // the editor, so no undo snapshot is taken, no palette unit is used and no change is marked.
  void Place(std::initializer_list<std::array<int, 5>> cells) {
    for (const auto& c : cells) ship->AddBlock(c[0], c[1], c[2], c[3], c[4], 0);
  }
  // Matches the text together with its quotes, so a longer message that contains it does not
  // count. The log keeps growing during a test, so the expected numbers are running totals.
  int Toasts(const std::string& text) {
    return h.log().countContaining(engine::log::Level::Warning, "\"" + text + "\"");
  }
  // A tap with the normal n on cell (x, y, z), placed at once (no preview to fly).
  void Tap(int x, int y, int z, const Vec3& n) { edit->ClickBlock(x, y, z, n, {0, 0, 0}); }
  // Sets the same two fields as choosing a row in the palette, without needing a list.
  void Select(int item) {
    edit->NSelectID(item);
    edit->m_nPreSelect = item;
  }
  // Sound clips preloaded under their names; plays counted by name.
  void Sounds() {
    ZRGlobal::g_bSoundOn = true;
    SceneObject::create("Camera")->addComponent<engine::render::Camera>().object().setTag("MainCamera");
    for (const char* n : {"btt6", "blockdel", "blockadd"}) {
      resources->m_SoundEffect[n] = std::make_shared<engine::audio::SoundClip>(n, 0.1f);
    }
  }
  int Plays(const std::string& name) {
    int n = 0;
    // Events without a clip are skipped before the name is read.
    for (const auto& e : h.rt.audio().recording()->events()) n += e.clip && e.clip->name == name ? 1 : 0;
    return n;
  }
};

// The shape depends on the tool and the tapped face, and for the underside also on the shape of
// the clicked block. With SLANT, face 0 gives 26, while face 5 under a block of shape 0 gives 47.
TEST(GameEditTables, CalShapeByToolAndFace) {
  // Faces 0..5; face 5 with a clicked block of shape 0.
  const std::vector<std::pair<SHAPE, std::array<int, 6>>> kTable = {
      {SHAPE::NORMAL, {0, 0, 0, 0, 0, 0}},       {SHAPE::SLANT, {26, 28, 27, 29, 28, 47}},
      {SHAPE::HSLANT, {30, 32, 31, 33, 32, 53}}, {SHAPE::HALF, {3, 3, 3, 3, 3, 21}},
      {SHAPE::QURT3, {5, 5, 5, 5, 5, 52}},       {SHAPE::QURT, {4, 4, 4, 4, 4, 51}},
      {SHAPE::STICK, {14, 14, 13, 13, 12, 12}},  {SHAPE::STAIR, {7, 9, 8, 10, 9, 24}},
  };
  for (const auto& [tool, shapes] : kTable) {
    for (int f = 0; f < 6; ++f)
      EXPECT_EQ(GameEdit::CalShape(tool, f, 0), shapes[f]) << static_cast<int>(tool) << " face " << f;
  }
  // Face 5 by the clicked block's shape.
  const std::vector<std::array<int, 3>> kUnder = {{1, 26, 50}, {1, 27, 49}, {1, 28, 48}, {1, 3, 47},
                                                  {2, 30, 56}, {2, 31, 55}, {2, 32, 54}, {2, 26, 53}};
  // A clicked shape that the tool has no special answer for gives the same result as shape 0: tool
  // 1 under 3 gives 47 and tool 2 under 26 gives 53.
  for (const auto& [tool, clicked, shape] : kUnder) {
    EXPECT_EQ(GameEdit::CalShape(static_cast<SHAPE>(tool), 5, clicked), shape) << tool << " under " << clicked;
  }
  // The shape of a tool without a tap matches no single column of the table: 26 is the SLANT entry
  // of face 0, 12 the STICK entry of faces 4 and 5.
  EXPECT_EQ(GameEdit::GetNowShape(SHAPE::SLANT), 26);
  EXPECT_EQ(GameEdit::GetNowShape(SHAPE::STICK), 12);
}

TEST(GameEditTables, NextShapeFollowsTheFourCycles) {
  // Two cycles are plain runs, 7 to 10 and 22 to 25. The other two join an upright run to an
  // underside run: 29 goes on to 47 and 50 returns to 26, 33 goes on to 53 and 56 returns to 30. A
  // shape outside them is returned unchanged.
  const std::vector<std::pair<int, int>> kTurns = {{7, 8},   {10, 7},  {22, 23}, {25, 22}, {29, 47}, {50, 26},
                                                   {33, 53}, {56, 30}, {3, 3},   {0, 0},   {12, 12}};
  for (const auto& [from, to] : kTurns) EXPECT_EQ(GameEdit::NextShape(from), to) << from;
}

// z is tested before y and y before x, so (1, 1, 0) is the top face and (0, -1, 1) the front. A
// component has to be very close to 1: 0.9995 matches and 0.998 does not. Without a match the
// answer is 0, the same as for the back face.
TEST(GameEditTables, TheFaceOfATapTakesTheFirstMatchingNormalComponent) {
  const std::vector<std::pair<Vec3, int>> kFaces = {
      {kBack, 0},     {kFront, 1},          {kDown, 5},          {kUp, 4},       {{-1, 0, 0}, 3}, {kRight, 2},
      {{0, 0, 0}, 0}, {{0, 0.9995f, 0}, 4}, {{0, 0.998f, 0}, 0}, {{1, 1, 0}, 4}, {{0, -1, 1}, 1}, {{-1, 0, -1}, 0},
  };
  for (const auto& [n, face] : kFaces) EXPECT_EQ(GameEdit::GetFace(n), face) << n.x << "," << n.y << "," << n.z;
}

TEST_F(Edit, RotateComesFirstThenDeleteAndBothSoundAlsoWhenRefused) {
  Sounds();
  Place({{16, 5, 16, ENGINE, 0}, {17, 5, 16, HULL, 50}});
  edit->BDelete(true);
  edit->m_bRotateBlock(true);
  EXPECT_FALSE(edit->BDelete()) << "rotate mode clears delete mode";
  // Shape 50 ends its cycle, so the turn gives 26. The block count below shows that the tap did
  // not delete, although delete mode was switched on first.
  Tap(17, 5, 16, kUp);
  EXPECT_EQ(ship->GetShape(17, 5, 16), 26);
  EXPECT_EQ(ship->GetBlockCount(), 2);
  h.stepSeconds(1.0f);
  Tap(16, 5, 16, kUp);  // shape 0: refused
  EXPECT_EQ(Toasts("모양 블록을 클릭하여야 합니다!"), 1);
  // The snapshot comes from the first tap; the refused turn leaves none. The sound, in contrast,
  // has played for both.
  EXPECT_EQ(edit->m_kUndo.size(), 1u);
  EXPECT_EQ(Plays("btt6"), 2);

  edit->SelectDelete();
  EXPECT_FALSE(edit->m_bRotateBlock());
  h.stepSeconds(1.0f);
  Tap(16, 5, 16, kUp);  // item 2: refused
  EXPECT_EQ(ship->GetBlock(16, 5, 16), ENGINE);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "message box for a refused removal"), 1);
  EXPECT_EQ(Plays("blockdel"), 1);
}

TEST_F(Edit, RotatingAShapeOutsideTheCyclesStillCountsAsAChange) {
  Place({{16, 5, 16, HULL, 3}});
  edit->m_bRotateBlock(true);
  // Shape 3 has no successor and stays 3, yet the tap takes a snapshot and marks a change: the
  // turn is not compared with the shape before it.
  Tap(16, 5, 16, kUp);
  EXPECT_EQ(ship->GetShape(16, 5, 16), 3);
  EXPECT_EQ(edit->m_kUndo.size(), 1u);
  EXPECT_TRUE(edit->m_bUpdated());
}

// A repaint that changes something costs one unit, one snapshot and the change mark together. When
// the colour is already there, or the block is a weapon, none of the three happens.
TEST_F(Edit, Painting) {
  struct Case {
    const char* name;
    int clicked, before, selected;
    int after;
    bool changed;
  };
  const Case kCases[] = {
      {"a colour", HULL, 0, kRed, 1, true},
      {"the eraser stores 0", HULL, 1, kEraser, 0, true},
      {"the same colour", HULL, 1, kRed, 1, false},
      {"a weapon", BLASTER, 0, kRed, 0, false},
  };
  for (const Case& c : kCases) {
    ship->ClearBlock();
    edit->m_kUndo.clear();
    edit->m_bUpdated(false);
    ship->AddBlock(16, 5, 16, c.clicked, 0, c.before);
    // Emptied for each case so that slot 0 is the paint under test; otherwise the units left from
    // the first case would still sit there.
    palette->m_nInvenDB.clear();
    palette->AddItem(c.selected, 3);
    Select(c.selected);
    Tap(16, 5, 16, kUp);
    EXPECT_EQ(ship->GetColor(16, 5, 16), c.after) << c.name;
    EXPECT_EQ(edit->m_bUpdated(), c.changed) << c.name;
    EXPECT_EQ(edit->m_kUndo.size(), c.changed ? 1u : 0u) << c.name;
    EXPECT_EQ(palette->m_nInvenDB.at(0)->NCount(), c.changed ? 2 : 3) << c.name;
    EXPECT_EQ(ship->GetBlockCount(), 1) << c.name;
  }
}

TEST_F(Edit, TheHullLimitOfTheSlotLevelRefusesOrMovesTheTutorialOn) {
  profile->NSlotLevel(0);  // "개수" 2
  // Two hull blocks already meet the limit of 2, so a third is refused.
  Place({{16, 5, 16, HULL, 0}, {17, 5, 16, HULL, 0}});
  Select(HULL2);
  Tap(16, 5, 16, kUp);
  EXPECT_EQ(Toasts("추가 하려면 업그레이드 해야합니다!"), 1);
  // Flag 9 stands for a waiting tutorial step: the same refusal now moves on to flag 10 and shows
  // no toast, so the running total stays at 1.
  ZRShowUI::g_bValueList[9] = true;
  Tap(16, 5, 16, kUp);
  EXPECT_EQ(Toasts("추가 하려면 업그레이드 해야합니다!"), 1) << "the tutorial step shows nothing";
  EXPECT_FALSE(ZRShowUI::g_bValueList[9]);
  EXPECT_TRUE(ZRShowUI::g_bValueList[10]);
  EXPECT_EQ(ship->GetBlockCount(), 2);
  // Neither refusal reached the point where a snapshot is taken.
  EXPECT_TRUE(edit->m_kUndo.empty());
  // A weapon is no hull block: the limit does not hold it back.
  Select(BLASTER);
  Tap(16, 5, 16, kUp);
  EXPECT_EQ(ship->GetBlock(16, 6, 16), BLASTER);
}

// Both the clicked block and the selected item can forbid a face: weapons go in front but not
// behind, boosters the other way round, and nothing goes on a weapon's front or a booster's back.
TEST_F(Edit, PlacementFacesAndTheirRefusals) {
  struct Case {
    const char* name;
    int clicked, selected;
    Vec3 normal;
    std::array<int, 3> target;  // where the block lands; x -1 for a refusal
  };
  const Case kCases[] = {
      {"hull on top", HULL, HULL2, kUp, {16, 6, 16}},
      {"hull under, slant tool", HULL, HULL2, kDown, {16, 4, 16}},
      {"weapon in front", HULL, BLASTER, kFront, {16, 5, 17}},
      {"weapon behind", HULL, BLASTER, kBack, {-1}},
      {"booster behind", HULL, BUSTER, kBack, {16, 5, 15}},
      {"booster in front", HULL, BUSTER, kFront, {-1}},
      {"on a weapon's front", BLASTER, HULL2, kFront, {-1}},
      {"on a booster's back", BUSTER, HULL2, kBack, {-1}},
      {"on a weapon's side", BLASTER, HULL2, kRight, {17, 5, 16}},
  };
  edit->SELECT_SHAPE(SHAPE::SLANT);
  int refusals = 0;
  for (const Case& c : kCases) {
    ship->ClearBlock();
    ship->AddBlock(16, 5, 16, c.clicked, 27, 0);
    Select(c.selected);
    // The palette holds none of these items, so a placement does not depend on units being in
    // stock.
    Tap(16, 5, 16, c.normal);
    if (c.target[0] < 0) {
      ++refusals;
      EXPECT_EQ(ship->GetBlockCount(), 1) << c.name;
    } else {
      EXPECT_EQ(ship->GetBlock(c.target[0], c.target[1], c.target[2]), c.selected) << c.name;
    }
    // Checked after successes too, where the total must not have moved.
    EXPECT_EQ(Toasts("배치 할 수 없는 위치입니다"), refusals) << c.name;
  }
  // Under a block of shape 27 a slant block gets 49.
  ship->ClearBlock();
  ship->AddBlock(16, 5, 16, HULL, 27, 0);
  Select(HULL2);
  Tap(16, 5, 16, kDown);
  EXPECT_EQ(ship->GetShape(16, 4, 16), 49);
  // A weapon in front needs the cell beyond its own free.
  ship->AddBlock(16, 5, 18, HULL, 0, 0);
  Select(BLASTER);
  // The target cell at z 17 is free; the hull block at z 18 is what makes this a refusal.
  Tap(16, 5, 16, kFront);
  EXPECT_EQ(ship->GetBlock(16, 5, 17), 0);
  EXPECT_EQ(Toasts("배치 할 수 없는 위치입니다"), refusals + 1);
}

TEST_F(Edit, TheAddSoundPlaysAlsoForARefusedPlacement) {
  Sounds();
  Place({{16, 5, 16, BLASTER, 0}});
  // With item 0 nothing is selected, and the tapped face is a weapon's front.
  Select(0);
  Tap(16, 5, 16, kFront);
  EXPECT_EQ(Toasts("배치 할 수 없는 위치입니다"), 1);
  EXPECT_EQ(Plays("blockadd"), 1);
  EXPECT_EQ(ship->GetBlockCount(), 1);
}

TEST_F(Edit, APlacementFliesThePreviewAndATapMeanwhileDoesNothing) {
  // Attaching the preview is what makes the placement take time instead of finishing in the tap.
  edit->m_kSelectBlock = preview;
  preview->EmptyCreate();
  Place({{16, 5, 16, HULL, 0}});
  palette->AddItem(HULL2, 2);
  Select(HULL2);
  Tap(16, 5, 16, kUp);
  ASSERT_TRUE(edit->IsMoving());
  EXPECT_EQ(ship->GetBlockCount(), 1);
  Tap(16, 5, 16, kRight);
  // The snapshot and the palette unit wait for the landing, as the block does. Until then there is
  // nothing to roll back.
  EXPECT_TRUE(edit->m_kUndo.empty());
  EXPECT_EQ(palette->m_nInvenDB.at(0)->NCount(), 2);
  h.stepSeconds(GameEdit::kMoveTime + 0.1f);
  EXPECT_FALSE(edit->IsMoving());
  EXPECT_EQ(ship->GetBlock(16, 6, 16), HULL2);
  // The second tap was dropped, not queued: its cell is still empty after the first placement has
  // landed.
  EXPECT_EQ(ship->GetBlock(17, 5, 16), 0);
  EXPECT_EQ(edit->m_kUndo.size(), 1u);
  EXPECT_EQ(palette->m_nInvenDB.at(0)->NCount(), 1);
  EXPECT_TRUE(edit->m_bUpdated());
  // One placement reports to the quest callback once, also at the landing.
  EXPECT_EQ(quests, (std::vector<std::pair<int, int>>{{2, 1}}));
  // The preview returns to its origin, ready for the next flight.
  EXPECT_EQ(preview->m_gCenterObject->transform().localPosition(), Vec3::zero());
}

TEST_F(Edit, RemovalLimits) {
  edit->SelectDelete();
  Place({{16, 5, 16, HULL, 0}});
  Tap(16, 5, 16, kUp);  // the last cell
  EXPECT_EQ(ship->GetBlockCount(), 1);
  Place({{17, 5, 16, ENGINE, 0}, {18, 5, 16, HULL, 0}});
  Tap(17, 5, 16, kUp);  // item 2
  EXPECT_EQ(ship->GetBlock(17, 5, 16), ENGINE);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "message box for a refused removal"), 2);
  EXPECT_TRUE(edit->m_kUndo.empty());
  // The middle cell would split the ship: refused after its snapshot.
  edit->SelectDelete();
  // Turns the middle cell into a hull block, since the rule for item 2 would refuse the removal
  // before the connection is looked at.
  ship->UpdateBlock(17, 5, 16, HULL);
  Tap(17, 5, 16, kUp);
  EXPECT_EQ(Toasts("블록의 연결이 끊어집니다!"), 1);
  EXPECT_EQ(ship->GetBlockCount(), 3);
  // The snapshot is taken before the connection check and stays after the refusal, so the next
  // Undo restores a ship that looks the same. The change mark is not set.
  EXPECT_EQ(edit->m_kUndo.size(), 1u);
  EXPECT_FALSE(edit->m_bUpdated());
  // An end cell goes back to the palette.
  Tap(18, 5, 16, kUp);
  EXPECT_EQ(ship->GetBlock(18, 5, 16), 0);
  ASSERT_FALSE(palette->m_nInvenDB.empty());
  EXPECT_EQ(palette->m_nInvenDB.back()->NItem(), HULL);
  EXPECT_TRUE(edit->m_bUpdated());
  // Delete mode stays on after a removal, so several blocks can be taken in a row.
  EXPECT_TRUE(edit->BDelete());
}

TEST_F(Edit, UndoRestoresTheCellsAndAnEmptyListChangesNothing) {
  Place({{16, 5, 16, HULL, 0}});
  edit->Undo();
  EXPECT_EQ(ship->GetBlockCount(), 1);
  // The palette has its own undo list, which an undo with nothing to restore must leave alone.
  EXPECT_TRUE(palette->m_kUndo.empty());
  palette->AddItem(HULL2, 5);
  Select(HULL2);
  Tap(16, 5, 16, kUp);
  Tap(16, 6, 16, kUp);
  EXPECT_EQ(ship->GetBlockCount(), 3);
  // Cleared so that a mark set by Undo itself would be visible.
  edit->m_bUpdated(false);
  edit->Undo();
  EXPECT_EQ(ship->GetBlockCount(), 2);
  EXPECT_EQ(edit->m_kUndo.size(), 1u);
  EXPECT_FALSE(edit->m_bUpdated()) << "undo is no change of its own";
  edit->Undo();
  EXPECT_EQ(shiptest::Ship::CellsOf(*ship), (Cells{{{16, 5, 16}, {HULL, 0, 0}}}));
}

TEST_F(Edit, TheUndoListKeepsTheLatestSnapshots) {
  Place({{16, 5, 16, HULL, 0}});
  // The editor uses the palette's limit for its own list; the three snapshots beyond it push out
  // three others.
  for (std::size_t i = 0; i < EditInvenDlg::kMaxUndo + 3; ++i) edit->AddUndo();
  EXPECT_EQ(edit->m_kUndo.size(), EditInvenDlg::kMaxUndo);
}

TEST_F(Edit, ANewShipGivesBackAllButTheFirstHullBlock) {
  Place({{16, 5, 16, ENGINE, 0}, {17, 5, 16, HULL, 0}, {18, 5, 16, HULL2, 0}, {18, 5, 17, BLASTER, 0}});
  edit->_Create();
  // Four cells go and three units come back: HULL is the one held back, while the new ship starts
  // as a single ENGINE cell.
  EXPECT_EQ(shiptest::Ship::CellsOf(*ship), (Cells{{{16, 5, 16}, {ENGINE, 0, 0}}}));
  std::vector<int> back;
  for (const auto& s : palette->m_nInvenDB) {
    for (int i = 0; i < s->NCount(); ++i) back.push_back(s->NItem());
  }
  // The order in which the cells are given back is not part of the rule, so the units are sorted
  // by id before comparing.
  std::sort(back.begin(), back.end());
  EXPECT_EQ(back, (std::vector<int>{ENGINE, HULL2, BLASTER}));
  // The whole reset is one snapshot, so a single Undo covers it.
  EXPECT_EQ(edit->m_kUndo.size(), 1u);
  EXPECT_FALSE(ship->CheckWeaponItem()) << "the mounted parts went with the cells";
}

// The checks run in a fixed order: weapon, booster, then unsaved changes. With both mounts
// missing, the weapon toast is the one shown.
TEST_F(Edit, LeavingChecksTheMountsAndAsksOnceAfterChanges) {
  Place({{16, 5, 16, HULL, 0}});
  EXPECT_FALSE(edit->CheckExit());
  EXPECT_EQ(Toasts("무기를 장착해야 합니다."), 1);
  Place({{16, 5, 17, BLASTER, 0}});
  EXPECT_FALSE(edit->CheckExit());
  EXPECT_EQ(Toasts("부스터를 장착해야 합니다."), 1);
  Place({{16, 5, 15, BUSTER, 0}});
  EXPECT_TRUE(edit->CheckExit());
  EXPECT_FALSE(box->IsShow());

  edit->m_bUpdated(true);
  EXPECT_FALSE(edit->CheckExit());
  // The mark is cleared when the question is asked, so a second attempt to leave is not held up by
  // it again.
  EXPECT_FALSE(edit->m_bUpdated());
  EXPECT_TRUE(box->IsShow());
  EXPECT_EQ(box->m_Title->text(), "저장");
  EXPECT_EQ(box->m_Message->text(), "저장하시겠습니까?");
}

TEST_F(Edit, ASaveSendsTheShipAndThePaletteEvenForABlockedPlayer) {
  profile->m_bBlockUser = true;
  // Both mounts are needed here, or leaving would stop at a toast before the save question.
  Place({{16, 5, 16, HULL, 0}, {16, 5, 17, BLASTER, 0}, {16, 5, 15, BUSTER, 0}});
  palette->AddItem(HULL2, 2);
  edit->m_bUpdated(true);
  EXPECT_FALSE(edit->CheckExit());
  box->Click_OK();
  // The link sends one request a frame, and the ship and the inventory go out as separate
  // requests.
  h.step(20);
  const std::vector<engine::Json> sent = SentTo(*wire, "./file/UpdateAirObject");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0]["BlockData"].is_binary());
  // The palette's units have reached the inventory, so the save writes the palette back as well as
  // sending the ship.
  EXPECT_EQ(inven->GetItemTotalCount(HULL2), 2);
  EXPECT_EQ(SentTo(*wire, "./file/UpdateInvenAll").size(), 1u);
}

TEST_F(Edit, ARevertReloadsTheShipAsItOpened) {
  Place({{16, 5, 16, HULL, 0}, {16, 5, 17, BLASTER, 0}, {16, 5, 15, BUSTER, 0}});
  const Cells opened = shiptest::Ship::CellsOf(*ship);
  // Open fills this buffer when the page is shown; the page is not opened here, so the test fills
  // it by hand.
  edit->m_bBackupBuffer = ship->GetJSonByte();
  Select(HULL2);
  Tap(16, 5, 16, kUp);
  // Without a real change the comparison after the revert would prove nothing.
  ASSERT_NE(shiptest::Ship::CellsOf(*ship), opened);
  EXPECT_FALSE(edit->CheckExit());
  // Cancel on the save question means revert: the ship is loaded again from the buffer and no ship
  // is sent.
  box->Click_Cancel();
  EXPECT_EQ(shiptest::Ship::CellsOf(*ship), opened);
  h.step(20);
  EXPECT_TRUE(SentTo(*wire, "./file/UpdateAirObject").empty());
}

}  // namespace

namespace {

TEST_F(Edit, OpeningHidesTheSceneObjectsSetsTheShipUpAndClosingUndoesIt) {
  EXPECT_EQ(edit->m_kUIType, ZREnum::UITYPE::EDIT);
  Ref<SceneObject> hidden = SceneObject::create("MainUI");
  Ref<SceneObject> stand = SceneObject::create("Stand");
  stand->transform().setPosition({5, 6, 7});
  edit->m_gHideObject = {hidden};
  edit->m_gPos = stand;
  Place({{16, 5, 16, HULL, 0}});
  ship->m_bLoad = true;
  // Two blank snapshots stand in for an earlier session, so the check below shows that opening
  // discards them.
  edit->m_kUndo.resize(2);
  // The list of open pages is static, so it is emptied before the test and again at its end.
  BaseUI::g_kOpenList.clear();
  edit->Open();
  h.step(3);
  EXPECT_TRUE(edit->IsShow());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(edit->m_kUndo.empty());
  EXPECT_FALSE(edit->m_bBackupBuffer.empty());
  EXPECT_EQ(BaseUI::g_kOpenList, (std::vector<int>{3}));
  EXPECT_TRUE(ship->m_bDontProgresbar);
  // The ship is moved to the stand at (5, 6, 7), the position given through m_gPos.
  EXPECT_EQ(ship->object().transform().position(), stand->transform().position());
  EXPECT_NE(ship->m_gEditDir.get(), nullptr);
  edit->Close();
  EXPECT_FALSE(edit->IsShow());
  EXPECT_TRUE(hidden->activeSelf());
  // The direction object lives only while the page is open; closing removes it and shows the
  // hidden objects again.
  EXPECT_EQ(ship->m_gEditDir.get(), nullptr);
  BaseUI::g_kOpenList.clear();
}

}  // namespace
