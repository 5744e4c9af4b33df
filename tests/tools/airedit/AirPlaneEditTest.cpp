// The aircraft authoring scene: the placement rules over a block map, placing and replacing
// through the component, undo, saving and the ship reader's conversion callback, the build
// order's replay.
#include "tools/airedit/AirPlaneEdit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "tools/register_types.hpp"
#include "tools/scenes/ToolScenes.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tests/tools/airedit/AirPlaneEditAccess.hpp"
#include "tests/world/ShipFixture.hpp"
#include "tools/airedit/AirPlaceOps.hpp"
#include "tools/authoring/ZRAutoAirFile.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using AirPlaceOps::SHAPE;
using engine::Vec3;
using shiptest::HULL;
using shiptest::HULL2;

// --- The placement rules -------------------------------------------------------------------------

TEST(AirPlaceOps, CalShapeGivesEachFamilysShapePerFace) {
  // Each row gives a brush family and the shape it must place on each face of the clicked cell.
  // Faces outside 0 to 5 fall back to the family's plain shape.
  struct ROW {
    SHAPE kFamily;
    int nFaces[6];  // faces 0..5, the underside with a clicked shape of 0
    int nOutside;   // faces -1 and 6
  };
  const ROW rows[] = {
      {SHAPE::SLANT, {26, 28, 27, 29, 28, 47}, 0}, {SHAPE::HSLANT, {30, 32, 31, 33, 32, 53}, 0},
      {SHAPE::HALF, {3, 3, 3, 3, 3, 21}, 3},       {SHAPE::QURT3, {5, 5, 5, 5, 5, 52}, 5},
      {SHAPE::QURT, {4, 4, 4, 4, 4, 51}, 4},       {SHAPE::STICK, {14, 14, 13, 13, 12, 12}, 12},
      {SHAPE::STAIR, {7, 9, 8, 10, 9, 24}, 0},     {SHAPE::NORMAL, {0, 0, 0, 0, 0, 0}, 0},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kFamily));
    for (int f = 0; f < 6; ++f) EXPECT_EQ(AirPlaceOps::CalShape(r.kFamily, f, 0), r.nFaces[f]) << "face " << f;
    EXPECT_EQ(AirPlaceOps::CalShape(r.kFamily, -1, 0), r.nOutside);
    EXPECT_EQ(AirPlaceOps::CalShape(r.kFamily, 6, 0), r.nOutside);
  }
  // The slants' underside follows the clicked cell.
  const int slant[][2] = {{26, 50}, {27, 49}, {28, 48}, {29, 47}};
  for (const auto& s : slant) EXPECT_EQ(AirPlaceOps::CalShape(SHAPE::SLANT, 5, s[0]), s[1]);
  const int hslant[][2] = {{30, 56}, {31, 55}, {32, 54}, {33, 53}};
  for (const auto& s : hslant) EXPECT_EQ(AirPlaceOps::CalShape(SHAPE::HSLANT, 5, s[0]), s[1]);
}

TEST(AirPlaceOps, FamiliesNextShapeAndNextColor) {
  // Pairs of a shape and the family it belongs to. Shapes 4 and 5 cross over, and the underside
  // slants 47 and 49 belong to no slant family but to 0, so a brush that takes such a shape places
  // plain blocks next.
  const int family[][2] = {{3, 3},  {4, 5},  {5, 4},  {7, 7},  {10, 7}, {11, 0}, {12, 6}, {16, 6},
                           {26, 1}, {29, 1}, {30, 2}, {33, 2}, {47, 0}, {49, 0}, {0, 0}};
  for (const auto& f : family) EXPECT_EQ(static_cast<int>(AirPlaceOps::SelectShape(f[0])), f[1]) << f[0];
  // The R key: shapes outside a family of rotations become 0; the last of a family wraps.
  const int next[][2] = {{0, 0}, {3, 0}, {25, 22}, {22, 23}, {10, 7}, {16, 12}, {29, 26}, {33, 30}, {50, 47}, {56, 53}};
  for (const auto& n : next) EXPECT_EQ(AirPlaceOps::NextShape(n[0]), n[1]) << n[0];
  // The C key: 0 from 15 on.
  const int color[][2] = {{0, 1}, {14, 15}, {15, 0}, {20, 0}};
  for (const auto& c : color) EXPECT_EQ(AirPlaceOps::NextColor(c[0]), c[1]) << c[0];
}

TEST(AirPlaceOps, PlacingPastTheGridStoresNothing) {
  // The rules work on a bare map here, with no ship or scene behind it.
  AirPlaceOps::BlockMap map;
  AirPlaceOps::BRUSH brush{HULL, 0, 3};
  ASSERT_TRUE(AirPlaceOps::SetCell(map, 31, 5, 5, HULL, 0, 0));
  // The target would be x 32, outside 0 to 31. The call must report failure and leave the map as
  // it was, since the caller can't tell from the key alone.
  EXPECT_FALSE(AirPlaceOps::PlaceBlock(map, brush, 31, 5, 5, Vec3{1, 0, 0}));
  EXPECT_EQ(map.size(), 1u);
  // The opposite face of the same cell leads to x 30, which is inside, and the new cell takes the
  // brush's colour 3.
  EXPECT_TRUE(AirPlaceOps::PlaceBlock(map, brush, 31, 5, 5, Vec3{-1, 0, 0}));
  ASSERT_EQ(map.count(AirPlaceOps::Key(30, 5, 5)), 1u);
  EXPECT_EQ(map.at(AirPlaceOps::Key(30, 5, 5)).nColor, 3);
  // The later axis wins when a normal names two.
  EXPECT_EQ(AirPlaceOps::PlaceFace(Vec3{1, 0, -1}).nFace, 0);
  // A normal of 0.5 names no axis and gives face 0, while -1.0005 still counts as -1, so small
  // errors from the ray cast are tolerated.
  EXPECT_EQ(AirPlaceOps::PlaceFace(Vec3{0.5f, 0, 0}).nFace, 0);
  EXPECT_EQ(AirPlaceOps::PlaceFace(Vec3{0, -1.0005f, 0}).nFace, 5);
}

TEST(AirPlaceOps, UndoKeepsTheLatestSnapshots) {
  AirPlaceOps::AirUndo undo;
  AirPlaceOps::BlockMap map;
  // Five snapshots more than the limit are added. Each holds one cell at a position made from its
  // number, so a restored map tells which snapshot it was.
  for (int i = 0; i < static_cast<int>(AirPlaceOps::AirUndo::MAXUNDO) + 5; ++i) {
    map.clear();
    AirPlaceOps::SetCell(map, i % 32, i / 32, 0, HULL, 0, 0);
    undo.Add(map);
  }
  EXPECT_EQ(undo.Count(), AirPlaceOps::AirUndo::MAXUNDO);
  int restored = 0;
  while (undo.Undo(map)) ++restored;
  // Undo returns false once nothing is left and leaves the map alone, so after the loop the map
  // still holds the last snapshot restored.
  EXPECT_EQ(restored, static_cast<int>(AirPlaceOps::AirUndo::MAXUNDO));
  // The oldest kept is the sixth added.
  EXPECT_EQ(map.begin()->first, AirPlaceOps::Key(5, 0, 0));
}

// --- The component ---------------------------------------------------------------------------------

class AirEdit : public shiptest::Ship {
 protected:
  // Edit mode is a global and must be set before the component starts. The ships are assigned
  // before the step for the same reason: the start step takes them up as the edited ship and the
  // preview.
  void SetUp() override {
    ZRGlobal::g_bEditmode = true;
    tool = &Make<AirPlaneEdit>("AirPlaneEdit");
    air = &NewShip("Air");
    copy = &NewShip("Copy");
    tool->m_kAir = engine::Ref<ZRAirObject>(air);
    tool->m_kCopyBuild = engine::Ref<ZRAirObject>(copy);
    h.step();  // the start step
  }
  // The global outlives the fixture, so it is put back for the tests that follow.
  void TearDown() override { ZRGlobal::g_bEditmode = false; }
  // Holds the ship the tool works on, which is set by the start step and can't be used before it.
  ZRAirObject& Edited() { return *tool->m_kAirObject.get(); }
  std::filesystem::path ShipFile(const std::string& name) const {
    return h.contentRoot() / "AirCraft" / (name + ".bytes");
  }

  AirPlaneEdit* tool = nullptr;
  ZRAirObject* air = nullptr;
  ZRAirObject* copy = nullptr;
};

TEST_F(AirEdit, StartEditsTheShipAndHidesThePreview) {
  ASSERT_NE(tool->m_kAirObject.get(), nullptr);
  EXPECT_EQ(tool->m_kAirObject.get(), air);
  // The ship must be 32 cells wide, the range that the placement rules count on.
  EXPECT_EQ(air->SELLWIDTH, 32);
  EXPECT_FALSE(copy->object().activeSelf());
}

TEST_F(AirEdit, SlantUndersideOfShape27PlacesShape49ThenTheBrushIsNormal) {
  // With this flag off, a click adds a cell beside the clicked one. With it on, the clicked cell
  // itself is rewritten.
  tool->m_bChange = false;
  tool->m_Shape = ZREnum::BLOCKSHAPE::SLANT_1;
  tool->m_kSelectItem = static_cast<ZREnum::GITEM>(HULL);
  Edited().SetBlock(10, 10, 10, HULL, 27, 0);
  // A normal of -1 on y is the underside, so the new cell goes to y 9. The clicked shape 27 gives
  // 76 - 27 = 49.
  tool->ClickBlock(10, 10, 10, Vec3{0, -1, 0});
  EXPECT_EQ(Edited().GetBlock(10, 9, 10), HULL);
  EXPECT_EQ(Edited().GetShape(10, 9, 10), 49);
  // The brush takes over the shape just placed. Shape 49 belongs to family 0, so the next click
  // places shape 0.
  EXPECT_EQ(tool->m_Shape, ZREnum::BLOCKSHAPE::SLANT_7);
  tool->ClickBlock(10, 9, 10, Vec3{0, -1, 0});
  EXPECT_EQ(Edited().GetBlock(10, 8, 10), HULL);
  EXPECT_EQ(Edited().GetShape(10, 8, 10), 0);
}

TEST_F(AirEdit, ReplaceModeOnlyRewritesTheClickedCell) {
  ASSERT_TRUE(tool->m_bChange);
  Edited().SetBlock(10, 10, 10, HULL, 3, 4);
  tool->m_kSelectItem = static_cast<ZREnum::GITEM>(HULL2);
  tool->m_Color = ZREnum::COLORNUMBER::RED;
  tool->m_Shape = ZREnum::BLOCKSHAPE::HALF;
  // No flag: the cell is set again as it was.
  for (const Vec3& n : {Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 1}}) tool->ClickBlock(10, 10, 10, n);
  EXPECT_EQ(CellsOf(Edited()), (Cells{{{10, 10, 10}, {HULL, 3, 4}}}));
  tool->m_bColor = true;
  tool->ClickBlock(10, 10, 10, Vec3{1, 0, 0});
  // Just the colour flag is on, so 4 becomes 1 and the item and shape stay.
  EXPECT_EQ(CellsOf(Edited()), (Cells{{{10, 10, 10}, {HULL, 3, 1}}}));
  tool->m_bBlock = true;
  tool->m_bShape = true;
  tool->ClickBlock(10, 10, 10, Vec3{1, 0, 0});
  // The half brush gives shape 3 on this side face, the same as before, so the item is what
  // visibly changes.
  EXPECT_EQ(CellsOf(Edited()), (Cells{{{10, 10, 10}, {HULL2, 3, 1}}}));
}

TEST_F(AirEdit, PlacingOnPlusXAtTheLastColumnStoresNothing) {
  tool->m_bChange = false;
  tool->m_kSelectItem = static_cast<ZREnum::GITEM>(HULL);
  Edited().SetBlock(31, 5, 5, HULL, 0, 0);
  // Position 32, 5, 5 would share its key with 0, 6, 5, so a missing range check would put a block
  // on the far side of the ship. That cell is looked at below.
  tool->ClickBlock(31, 5, 5, Vec3{1, 0, 0});
  EXPECT_EQ(Edited().GetBlockCount(), 1);
  EXPECT_EQ(Edited().GetBlock(0, 6, 5), 0);  // no aliasing key
}

TEST_F(AirEdit, TheFirstEditCanBeUndone) {
  tool->m_bChange = false;
  tool->m_kSelectItem = static_cast<ZREnum::GITEM>(HULL);
  Edited().SetBlock(10, 10, 10, HULL, 0, 0);
  const Cells before = CellsOf(Edited());
  // A snapshot holds the state before an edit, so it must be taken ahead of each click. Two
  // snapshots then lead from 3 cells to 2 and back to the first state.
  AirPlaneEditAccess::AddUndo(*tool);
  tool->ClickBlock(10, 10, 10, Vec3{0, 1, 0});
  AirPlaneEditAccess::AddUndo(*tool);
  tool->ClickBlock(10, 11, 10, Vec3{0, 1, 0});
  EXPECT_EQ(Edited().GetBlockCount(), 3);
  AirPlaneEditAccess::Undo(*tool);
  EXPECT_EQ(Edited().GetBlockCount(), 2);
  AirPlaneEditAccess::Undo(*tool);
  EXPECT_EQ(CellsOf(Edited()), before);
  AirPlaneEditAccess::Undo(*tool);  // nothing left
  EXPECT_EQ(CellsOf(Edited()), before);
}

TEST_F(AirEdit, ConvertSetBlockShiftsAndKeepsInsideOneToThirty) {
  // Adds 15 to x and z and leaves y alone, then keeps results from 1 to 30. So 15, 5, 0 lands on
  // 30, 5, 15, while -15 gives 0, 16 gives 31, and the third call fails on its y of 0. The kept
  // cell gets item 1.
  tool->Convert_SetBlock(15, 5, 0);
  tool->Convert_SetBlock(-15, 5, 0);
  tool->Convert_SetBlock(0, 0, 0);
  tool->Convert_SetBlock(16, 5, 0);
  EXPECT_EQ(CellsOf(Edited()), (Cells{{{30, 5, 15}, {1, 0, 0}}}));
}

TEST_F(AirEdit, SavingWritesTheShipTheGameLoads) {
  Edited().SetBlock(10, 5, 16, HULL, 3, 4);
  // A hull block is put where the core belongs, to show that saving sets that cell.
  Edited().SetBlock(16, 5, 16, HULL2, 0, 0);
  tool->Save();  // "noname"
  EXPECT_FALSE(std::filesystem::exists(ShipFile("noname")));
  // A name with a slash would lead into a folder, so neither that folder nor a file of the last
  // part may appear.
  tool->m_szName = "a/b";
  tool->Save();
  EXPECT_FALSE(std::filesystem::exists(h.contentRoot() / "AirCraft" / "a"));
  EXPECT_FALSE(std::filesystem::exists(ShipFile("b")));

  tool->m_szName = "x";
  tool->Save();
  ASSERT_TRUE(std::filesystem::exists(ShipFile("x")));
  // Saving writes item 2 into 16, 5, 16 of the edited ship too, so the ship on screen and the file
  // agree.
  EXPECT_EQ(Edited().GetBlockData(16, 5, 16).nBlock, 2);
  ZRAirObject& loaded = NewShip("Loaded");
  loaded.Load("x");
  // The comparison with the edited ship proves the round trip, and the literal cells below prove
  // that both are not wrong in the same way.
  EXPECT_EQ(CellsOf(loaded), CellsOf(Edited()));
  EXPECT_EQ(CellsOf(loaded), (Cells{{{10, 5, 16}, {HULL, 3, 4}}, {{16, 5, 16}, {2, 0, 0}}}));
}

TEST_F(AirEdit, TheSystemConversionDropsPartsOfEveryShipAsset) {
  // Items 61 and 67 are to be dropped by the conversion, while the hull block must come through.
  Edited().SetBlock(10, 5, 16, HULL, 0, 0);
  Edited().SetBlock(11, 5, 16, 61, 0, 0);
  Edited().SetBlock(12, 5, 16, 67, 0, 0);
  tool->m_szName = "conv";
  tool->SaveAs();
  ASSERT_TRUE(std::filesystem::exists(ShipFile("conv")));
  // Loaded assets are cached. The first forget makes the conversion read the file just saved, and
  // the second makes the load below read what the conversion wrote.
  h.rt.resources().forget("AirCraft/conv");
  AirPlaneEditAccess::FixBlockSystem(*tool);
  h.rt.resources().forget("AirCraft/conv");
  ZRAirObject& loaded = NewShip("Loaded");
  loaded.Load("conv");
  EXPECT_EQ(CellsOf(loaded), (Cells{{{10, 5, 16}, {HULL, 0, 0}}}));
  // Later loads read the ships as they are.
  EXPECT_FALSE(Edited()._ChangeBlock);
}

TEST_F(AirEdit, TheTableConversionMapsListedItemsAndMakesTheRestHull) {
  // The sheet lists item 10 twice, with 11 first and 30 later, and has no row for item 2, so the
  // test covers both a duplicate and a missing item.
  Put("변환아이템 - 시트1",
      shiptest::SheetText({{"key", "ID", "New"}, {"1", "10", "11"}, {"2", "50", "20"}, {"3", "10", "30"}}));
  // The shape 3 and colour 4 must survive, as the table changes items alone.
  Edited().SetBlock(10, 5, 16, HULL, 3, 4);
  Edited().SetBlock(11, 5, 16, 50, 0, 0);
  Edited().SetBlock(12, 5, 16, 2, 0, 0);
  tool->m_szName = "table";
  tool->SaveAs();
  h.rt.resources().forget("AirCraft/table");
  AirPlaneEditAccess::ConvertFile(*tool);
  h.rt.resources().forget("AirCraft/table");
  ZRAirObject& loaded = NewShip("Loaded");
  loaded.Load("table");
  // The first row of an id wins; an item the table lacks becomes 1.
  EXPECT_EQ(CellsOf(loaded),
            (Cells{{{10, 5, 16}, {HULL2, 3, 4}}, {{11, 5, 16}, {20, 0, 0}}, {{12, 5, 16}, {1, 0, 0}}}));
}

TEST_F(AirEdit, MakeAllIconVisitsEveryShipAssetAndRefusesASecondStart) {
  Edited().SetBlock(10, 5, 16, HULL, 0, 0);
  // Saved with "b" first, so that visiting "a" first can't come from the order of saving.
  for (const char* name : {"b", "a"}) {
    tool->m_szName = name;
    tool->SaveAs();
  }
  tool->MakeAllIcon();
  // The work goes on over several steps, so a second start would find it half done. It is refused
  // with one warning and the first run carries on.
  ASSERT_TRUE(tool->IsIconRunning());
  tool->MakeAllIcon();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "being made already"), 1);
  EXPECT_EQ(tool->m_szName, "a");  // by name: "a" first
  // The wait is bounded, so a run that does not end fails the test and doesn't hang it.
  EXPECT_TRUE(h.stepUntil([&] { return !tool->IsIconRunning(); }, 10));
  EXPECT_EQ(tool->m_szName, "b");
  EXPECT_EQ(Edited().object().layer(), 12);
}

TEST_F(AirEdit, AutoPlayReplaysTheOrderOneStepEachFifthOfASecond) {
  tool->m_bChange = false;
  tool->m_kSelectItem = static_cast<ZREnum::GITEM>(HULL);
  Edited().SetBlock(10, 10, 10, HULL, 0, 0);
  // Recording starts after the first block is set, so that block is not part of the order and must
  // be missing after the replay.
  tool->AutoStart();
  tool->ClickBlock(10, 10, 10, Vec3{1, 0, 0});
  tool->ClickBlock(11, 10, 10, Vec3{1, 0, 0});
  tool->ClickBlock(12, 10, 10, Vec3{0, 1, 0});
  tool->AutoSave();
  // Drops the cached order, so that the replay reads the one just saved.
  h.rt.resources().forget("Gamedata/Autofile");
  Edited().SetBlock(0, 0, 0, HULL, 0, 0);  // the replay clears the ship first

  tool->AutoPlay();
  ASSERT_TRUE(tool->IsPlayRunning());
  tool->AutoPlay();  // refused while it runs
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "replay is running"), 1);
  h.step();
  // These are the placed cells, not the clicked ones: each lies one step from its click along the
  // normal.
  const std::vector<std::array<int, 3>> order = {{11, 10, 10}, {12, 10, 10}, {12, 11, 10}};
  std::vector<std::array<int, 3>> seen;
  std::vector<int> counts;
  // At most 60 rounds of 0.05 s, 3 s in all, so a replay that doesn't end is caught by the check
  // after the loop.
  for (int i = 0; i < 60 && tool->IsPlayRunning(); ++i) {
    h.stepSeconds(0.05f);
    counts.push_back(Edited().GetBlockCount());
  }
  EXPECT_FALSE(tool->IsPlayRunning());
  for (const auto& [pos, cell] : CellsOf(Edited())) {
    EXPECT_EQ(cell[2], 8);  // white
    seen.push_back(pos);
  }
  // This is read once the replay is over, so it proves which cells were placed. The pace is
  // checked from the counts taken on the way.
  EXPECT_EQ(seen, order);
  // One cell per four steps of 0.05 s: never two at once.
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1);
  // Eight rounds are 0.4 s, so a replay that finished at once would fail here.
  EXPECT_GE(counts.size(), 8u);
}

// The hovered cell under the keys: a camera straight above its pick box, the pointer in the
// middle of the screen.
class Keys : public AirEdit {
 protected:
  void Hover(int x, int y, int z, int item, int shape, int color) {
    Edited().SetBlock(x, y, z, item, shape, color);
    // The pointer finds cells through pick boxes, which must be built after the cell is set. They
    // are children of the edit folder, named by position and item, such as "16,5,16,10" for item
    // 10.
    Edited().CreateColliderBox();
    const engine::SceneObject* box = nullptr;
    const engine::SceneObject* dir = Edited().m_gEditDir.get();
    const std::string name =
        std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "," + std::to_string(item);
    for (int i = 0; dir != nullptr && i < dir->childCount(); ++i) {
      // The scan goes on after a match, so of several boxes with the same name the last one
      // counts.
      if (dir->child(i)->name() == name) box = dir->child(i);
    }
    // A failed assertion leaves this helper alone, and the calling test runs on.
    ASSERT_NE(box, nullptr);
    const Vec3 p = box->transform().position();
    engine::Ref<engine::SceneObject> eye = engine::SceneObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->addComponent<engine::render::Camera>();
    eye->transform().setPosition(p + Vec3{0.0f, 10.0f, 0.0f});
    // The view goes straight down, in line with the y axis, so z has to serve as the up direction.
    eye->transform().lookAt(p, {0, 0, 1});
    // The middle of the screen lies on the camera's line of sight, which passes through the box.
    // The step after it lets the tool notice the cell.
    h.rt.input().injector().mouseMove(
        {engine::render::Screen::width() * 0.5f, engine::render::Screen::height() * 0.5f});
    h.step();
  }
  // The step is needed because the tool reads keys during its update.
  void Tap(engine::input::Key k) {
    h.rt.input().injector().tapKey(k);
    h.step();
  }
};

TEST_F(Keys, RTurnsTheShapeAndCTheColourOfTheHoveredCell) {
  struct CASE {
    engine::input::Key kKey;
    int nShape, nColor;
    int nWantShape, nWantColor;
  };
  // Each row has the key, the shape and colour before, and those wanted after. R must leave the
  // colour alone and C the shape. Shape 0 has no rotations and stays, and a colour above the
  // range, such as 20, returns to 0.
  const CASE cases[] = {
      {engine::input::Key::R, 0, 4, 0, 4},   {engine::input::Key::R, 25, 4, 22, 4},
      {engine::input::Key::R, 29, 4, 26, 4}, {engine::input::Key::C, 3, 15, 3, 0},
      {engine::input::Key::C, 3, 20, 3, 0},  {engine::input::Key::C, 3, 7, 3, 8},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.nShape) + "/" + std::to_string(c.nColor));
    // The ship is emptied between rounds, so the comparison sees just the hovered cell.
    Edited().Clear();
    Hover(16, 5, 16, HULL, c.nShape, c.nColor);
    Tap(c.kKey);
    EXPECT_EQ(CellsOf(Edited()), (Cells{{{16, 5, 16}, {HULL, c.nWantShape, c.nWantColor}}}));
  }
}

TEST_F(Keys, ReturnTakesTheHoveredItemAndWAndBTheParts) {
  Hover(16, 5, 16, HULL2, 0, 0);
  Tap(engine::input::Key::Return);
  EXPECT_EQ(static_cast<int>(tool->m_kSelectItem), HULL2);
  // Taking the item also records the position of the hovered cell.
  EXPECT_EQ(tool->m_vMouse, (engine::Vec3Int{16, 5, 16}));
  Tap(engine::input::Key::W);
  EXPECT_EQ(tool->m_kSelectItem, ZREnum::GITEM::weapon);
  Tap(engine::input::Key::B);
  EXPECT_EQ(tool->m_kSelectItem, ZREnum::GITEM::Buster);
}

TEST_F(Keys, DeleteRemovesTheHoveredCellAndBackspaceBringsItBack) {
  // A neighbour shows that Delete takes the hovered cell alone and that Backspace leaves the rest
  // as it was.
  Edited().SetBlock(15, 5, 16, HULL, 0, 0);
  Hover(16, 5, 16, HULL, 0, 0);
  Tap(engine::input::Key::Delete);
  EXPECT_EQ(CellsOf(Edited()), (Cells{{{15, 5, 16}, {HULL, 0, 0}}}));
  // Backspace is the undo key, so Delete must have stored a snapshot before it removed the cell.
  Tap(engine::input::Key::Backspace);
  EXPECT_EQ(CellsOf(Edited()), (Cells{{{15, 5, 16}, {HULL, 0, 0}}, {{16, 5, 16}, {HULL, 0, 0}}}));
}

TEST(AirPlaneEditScene, TheSceneEditsAnEmptyShipWithTheKeysAndTheConsoleWired) {
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  h.rt.scenes().registerScene("AirPlaneEdit", ToolScenes::BuildAirPlaneEdit);
  ASSERT_TRUE(h.rt.scenes().loadImmediately("AirPlaneEdit"));
  h.step(2);
  // The scene names its actions for the controls, and this warning would tell of one that could
  // not be connected.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no action"), 0);
  engine::SceneObject* o = engine::Scene::find("AirPlaneEdit");
  ASSERT_NE(o, nullptr);
  AirPlaneEdit* tool = o->getComponent<AirPlaneEdit>();
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(tool->m_kAirObject.get(), nullptr);
  EXPECT_EQ(tool->m_kAirObject.get(), tool->m_kAir.get());
  EXPECT_EQ(tool->m_kAirObject->SELLWIDTH, 32);
  EXPECT_FALSE(tool->m_kCopyBuild->object().activeSelf());
  ASSERT_NE(tool->m_kInput.get(), nullptr);
  // One listener exactly: with none the console would be dead, and with two each line would run
  // twice.
  EXPECT_EQ(tool->m_kInput->onSubmit.entries().size(), 1u);
  tool->NewFile();
  h.step();
  // A new file is not empty but holds the core engine at 16, 5, 16, the cell that saving also
  // sets.
  EXPECT_EQ(tool->m_kAirObject->GetBlock(16, 5, 16), static_cast<int>(ZREnum::GITEM::CoreEngine));
  // This test has no fixture to restore the globals, so it clears them itself for the tests after
  // it.
  ZRGlobal::g_bEditmode = false;
  ZRGlobal::g_bGameStart = false;
}

}  // namespace
