// The map authoring tool: the command table, the selection box and marker, a command as one
// undo group, the Z-click surface fill through a ray on the terrain layer, the brush panel,
// the start-up and the save steps that write nothing.
#include "tools/mapedit/MakeMapTool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/scene/scene.hpp"
#include "tests/tools/mapedit/MapEditFixture.hpp"
#include "tools/scenes/ToolScenes.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using mapedittest::MapEditFixture;
using mapedittest::STONE;
using mapedittest::W;

// Wires by hand the objects the tool works with: its face map, the marker, the selection box and
// the MapCtrl that holds the brush settings. The box starts hidden, so a command covers the whole
// face until a test calls ShowBox.
class Tool : public MapEditFixture {
 protected:
  void SetUp() override {
    MapEditFixture::SetUp();
    Ref<SceneObject> o = SceneObject::create("MakeMapTool", root.get());
    tool = &o->addComponent<MakeMapTool>();
    tool->m_gBlockMap = Ref<MapEditManager>(face);
    tool->m_gSelect = SceneObject::create("Select", o.get());
    tool->m_gSelectBox = SceneObject::create("SelectBox", o.get());
    tool->m_gSelectBox->setActive(false);
    ctrl = &SceneObject::create("MapCtrl", root.get())->addComponent<MapCtrl>();
    ctrl->m_kMapTool = Ref<MakeMapTool>(tool);
    // The list is static so that the recording rows can reach it without a capture. It therefore
    // outlives a test and has to be emptied before the next one.
    g_kCalls.clear();
  }
  // p is the centre and s the full size on each axis, so the box reaches half of s to either side
  // of p.
  void ShowBox(engine::Vec3 p, engine::Vec3 s) {
    tool->m_gSelectBox->transform().setLocalPosition(p);
    tool->m_gSelectBox->transform().setLocalScale(s);
    tool->m_gSelectBox->setActive(true);
  }
  // Rows of the table that record what they were handed: a command of another part of the tool
  // hooks in this way.
  struct CALL {
    std::string szCommand;
    engine::Vec3Int vPos;
  };
  static inline std::vector<CALL> g_kCalls;
  // Only the Run of two existing rows is replaced, so name lookup, short names and the handling of
  // missing arguments still go through the tool's own RunCommand.
  void AddRecordingRows() {
    // The table's own "Full" row records instead of starting a fill.
    auto full = std::find_if(tool->m_kCommands.begin(), tool->m_kCommands.end(),
                             [](const MakeMapTool::MAPCOMMAND& c) { return std::string_view(c.szName) == "Full"; });
    ASSERT_NE(full, tool->m_kCommands.end());
    full->Run = [](MakeMapTool& t, const MapCommandLine&) {
      const engine::Vec3Int m = t.GetMarker();
      // The row itself adds one to y, so a marker in cell (7, 3, 9) is recorded as (7, 4, 9).
      g_kCalls.push_back({"Full", {m.x, m.y + 1, m.z}});
    };
    // So does its "Import" row.
    auto import = std::find_if(tool->m_kCommands.begin(), tool->m_kCommands.end(),
                               [](const MakeMapTool::MAPCOMMAND& c) { return std::string_view(c.szName) == "Import"; });
    ASSERT_NE(import, tool->m_kCommands.end());
    import->Run = [](MakeMapTool & t, const MapCommandLine& l) {
      // Position(2) reads the cell from the third word on; when it gives no value, the marker's
      // cell is used instead.
      g_kCalls.push_back({"Import " + l.Word(1), l.Position(2).value_or(t.GetMarker())});
  };
  }

  MakeMapTool* tool = nullptr;
  MapCtrl* ctrl = nullptr;
};

TEST_F(Tool, ShortNamesRunTheirCommandsAndAMissingArgumentDoesNothing) {
  // The two columns differ in height, so the checks at y 9 and y 5 show that uc finds the top of
  // each column by itself.
  Column(3, 3, 0, 9);
  Column(4, 4, 0, 5);
  tool->RunCommand("uc 5");
  const std::vector<std::uint8_t> shortForm = Cells();
  EXPECT_EQ(face->GetBlock(3, 9, 3), 5);
  EXPECT_EQ(face->GetBlock(4, 5, 4), 5);
  // The long name must start from the same cells as the short one, or the comparison of the two
  // results would mean nothing.
  face->ClearBlock();
  Column(3, 3, 0, 9);
  Column(4, 4, 0, 5);
  tool->RunCommand("Upchange 5");
  EXPECT_EQ(Cells(), shortForm);

  AddRecordingRows();
  tool->m_gSelect->transform().setLocalPosition({7.6f, 3.2f, 9.9f});
  tool->RunCommand("Fl");
  tool->RunCommand("Full");
  ASSERT_EQ(g_kCalls.size(), 2u);
  for (const CALL& c : g_kCalls) EXPECT_EQ(c.vPos, (engine::Vec3Int{7, 4, 9}));

  const std::vector<std::uint8_t> before = Cells();
  const std::size_t groups = tool->m_kEdit.m_kUndo.size();
  EXPECT_EQ(groups, 4u);  // one per command that ran, the two that wrote nothing included
  // The lines lack arguments, use the wrong case or name no command. "Fill7" is one unknown word,
  // and the space before " Fill 7" makes the first word empty, so neither finds the Fill row.
  for (const char* line : {"Fill", "uc", "change 4", "Chess 2 2 5", "Line 0 0 0 5 5", "Tree 4", "fill 7", "FILL 7",
                           "Fill7", "", " Fill 7", "unknown 1 2 3"}) {
    tool->RunCommand(line);
    EXPECT_EQ(Cells(), before) << "\"" << line << "\"";
  }
  // A line that does not run opens no undo group, so UndoPlay after a typo still takes back the
  // last command that did run.
  EXPECT_EQ(tool->m_kEdit.m_kUndo.size(), groups);
}

TEST_F(Tool, FillWithAnEmptyWordBeforeTheNumberErases) {
  ShowBox({5, 5, 5}, {4, 4, 4});  // cells 3..7 on each axis
  for (int x = 0; x < 10; ++x) Column(x, 5, 0, 9);
  // The second space puts an empty word where the number belongs. It counts as a given argument
  // and reads as 0, the empty block, whereas a bare "Fill" has no argument and does nothing.
  tool->RunCommand("Fill  7");
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      // Both ends belong to the fill here: centre 5 and size 4 give 3 to 7 on each axis.
      const bool inside = x >= 3 && x <= 7 && y >= 3 && y <= 7;
      EXPECT_EQ(face->GetBlock(x, y, 5), inside ? 0 : STONE) << x << "," << y;
    }
}

TEST_F(Tool, ImportTakesTheMarkerWithFourWordsAndTheGivenCellWithFive) {
  AddRecordingRows();
  // The marker is cut towards zero, so -0.5 becomes cell 0 and not -1.
  tool->m_gSelect->transform().setLocalPosition({12.5f, 30.0f, -0.5f});
  // Four words leave only two numbers after the name, too few for a cell. The bare "Import" two
  // lines on never reaches the row, which is why just two calls are recorded.
  tool->RunCommand("Import house 1 2");
  tool->RunCommand("Import house 1 2 3");
  tool->RunCommand("Import");
  ASSERT_EQ(g_kCalls.size(), 2u);
  EXPECT_EQ(g_kCalls[0].szCommand, "Import house");
  EXPECT_EQ(g_kCalls[0].vPos, (engine::Vec3Int{12, 30, 0}));
  EXPECT_EQ(g_kCalls[1].vPos, (engine::Vec3Int{1, 2, 3}));
}

TEST_F(Tool, TheSelectionBoxTruncatesClampsItsStartAndIsTheWholeFaceWhenHidden) {
  struct Case {
    engine::Vec3 p, s;
    MakeMapTool::SELECTBOX box;
  };
  // The centre is truncated first, then half the size is taken off or added and the result
  // truncated again. In the first case z 3.9 becomes 3: 3 - 4.5 gives -1, clamped to 0, and 3 +
  // 4.5 gives 7, where the untruncated centre would give 8. Ends are not clamped, so the second
  // case ends at x -2, before its start, and the third at 260.
  for (const Case& c : {Case{{10.7f, 5.2f, 3.9f}, {4, 3, 9}, {8, 3, 0, 12, 6, 7}},
                        Case{{-3.5f, 0.9f, 100.0f}, {1, 1, 0.5f}, {0, 0, 99, -2, 0, 100}},
                        Case{{200.0f, 63.0f, 255.0f}, {120, 10, 3}, {140, 58, 253, 260, 68, 256}}}) {
    ShowBox(c.p, c.s);
    const MakeMapTool::SELECTBOX b = tool->GetSelectBox();
    EXPECT_EQ((std::array<int, 6>{b.sx, b.sy, b.sz, b.ex, b.ey, b.ez}),
              (std::array<int, 6>{c.box.sx, c.box.sy, c.box.sz, c.box.ex, c.box.ey, c.box.ez}));
  }
  tool->m_gSelectBox->setActive(false);
  // The face is remade 128 wide to show that a hidden box spans a fixed 256 x 64 x 256, whatever
  // the width of the map.
  face->CreateMap(1, 128);
  const MakeMapTool::SELECTBOX b = tool->GetSelectBox();
  EXPECT_EQ((std::array<int, 6>{b.sx, b.sy, b.sz, b.ex, b.ey, b.ez}), (std::array<int, 6>{0, 0, 0, 256, 64, 256}));
}

TEST_F(Tool, ChessWithAGridOfZeroChangesNothingAndSaysSo) {
  Layer(20, 0);
  ShowBox({8, 1, 8}, {16, 2, 16});
  const std::vector<std::uint8_t> before = Cells();
  // The log is emptied so that the count below holds just the warnings of the two lines that
  // follow, one for each.
  h.log().clear();
  tool->RunCommand("Chess 0 4 5 6");
  tool->RunCommand("Chess x 4 5 6");  // a typo reads as 0
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "cannot tile"), 2);
  tool->RunCommand("Chess 4 4 5 6");
  // With a grid of 4 the first tile starts at x 0 and gets block 5; the next starts at x 4 and
  // gets block 6.
  EXPECT_EQ(face->GetBlock(0, 0, 0), 5);
  EXPECT_EQ(face->GetBlock(4, 0, 0), 6);
}

TEST_F(Tool, UndoPlayTakesBackTheLastCommandWhole) {
  Layer(30, 4);
  const std::vector<std::uint8_t> start = Cells();
  tool->RunCommand("all 9");
  const std::vector<std::uint8_t> afterAll = Cells();
  // A height of 0 selects the single layer y 4, since both ends of the box are filled; x and z run
  // from 4 to 6.
  ShowBox({5, 4, 5}, {2, 0, 2});
  tool->RunCommand("Fill 3");
  tool->RunCommand("change 3 8");  // edits the cells the fill wrote
  ASSERT_EQ(face->GetBlock(5, 4, 5), 8);
  // Groups come off newest first. The cell (5, 4, 5) went from 9 to 3 to 8, so taking back the
  // change must give the fill's 3, not the 9 from before it.
  tool->UndoPlay();
  EXPECT_EQ(face->GetBlock(5, 4, 5), 3);
  tool->UndoPlay();
  EXPECT_EQ(Cells(), afterAll);
  tool->UndoPlay();
  EXPECT_EQ(Cells(), start);

  // A command that writes without records is still one group: its replay restores nothing and
  // the command before it stays.
  tool->m_gSelectBox->setActive(false);
  tool->RunCommand("all 2");
  const std::vector<std::uint8_t> afterTwo = Cells();
  tool->RunCommand("UnderFull 6");
  tool->UndoPlay();
  // The first undo uses up UnderFull's empty group, and the cells that command wrote stay. Only
  // the second undo reaches "all 2", which restores the layer at y 4 while the 6 beneath it
  // remains.
  EXPECT_NE(Cells(), afterTwo);
  tool->UndoPlay();
  EXPECT_EQ(face->GetBlock(0, 4, 0), STONE);
  EXPECT_EQ(face->GetBlock(0, 3, 0), 6);
}

TEST_F(Tool, TheBrushIsTheEraserThenTheNamedBlockThenTheColour) {
  struct Case {
    bool del;
    MapCtrl::BLOCENUM block;
    ZREnum::COLORBLOC color;
    int expected;
  };
  // The first two rows differ only in DEL, and the next two drop the block and then the colour, so
  // each row shows which setting takes over. With nothing chosen the brush is 0, the same as the
  // eraser.
  for (const Case& c : {Case{true, MapCtrl::BLOCENUM::bricks, ZREnum::COLORBLOC::Red, 0},
                        Case{false, MapCtrl::BLOCENUM::bricks, ZREnum::COLORBLOC::Red, 237},
                        Case{false, MapCtrl::BLOCENUM::None, ZREnum::COLORBLOC::Red, 212},
                        Case{false, MapCtrl::BLOCENUM::None, ZREnum::COLORBLOC::NONE, 0}}) {
    ctrl->DEL = c.del;
    ctrl->BLOCK = c.block;
    ctrl->COLOR = c.color;
    EXPECT_EQ(tool->m_kblock(), c.expected);
  }
}

// Adds what a click needs: a camera looking straight down at the column (50, 50), and a layer with
// colliders for the ray to hit.
class Click : public Tool {
 protected:
  void SetUp() override {
    Tool::SetUp();
    Ref<SceneObject> eye = SceneObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->addComponent<engine::render::Camera>();
    eye->transform().setPosition({50.5f, 40.0f, 50.5f});
    // The up vector is z because the view runs along y, and an up vector parallel to the view
    // would leave the camera's roll undefined.
    eye->transform().lookAt({50.5f, 0.0f, 50.5f}, {0, 0, 1});
    camera = eye;
    Layer(100, 10);
    // The mesh is made after the layer is laid, since cells set later would not be in these
    // colliders.
    face->MakeMesh();  // the chunks' colliders on the terrain layer
    ctrl->BLOCK = MapCtrl::BLOCENUM::gold;
  }
  // A press of the left button in the middle of the screen, the Z key held or not.
  void Press(bool z) {
    engine::input::InputInjector& in = h.rt.input().injector();
    in.mouseMove({engine::render::Screen::width() * 0.5f, engine::render::Screen::height() * 0.5f});
    if (z) in.keyDown(engine::input::Key::Z);
    in.mouseDown(0);
    // The step lets the input system take in the injected events before OnPress looks at the mouse
    // and the Z key.
    h.step();
    tool->OnPress();
    in.mouseUp(0);
    if (z) in.keyUp(engine::input::Key::Z);
    // A second step takes in the releases, so the next Press starts with the button and the key
    // up.
    h.step();
  }
  Ref<SceneObject> camera;
};

TEST_F(Click, AZClickOnTheTerrainFillsItsSurfaceAndOneThatMissesFillsNothing) {
  Press(false);
  EXPECT_EQ(CountInLayer(10, 55), 0);
  // A plain click still remembers the cell it hit, in layer 10 under the camera, although it fills
  // nothing.
  EXPECT_EQ(tool->m_vPrevPos, (engine::Vec3Int{50, 10, 50}));

  camera->transform().lookAt({50.5f, 80.0f, 50.5f}, {0, 0, 1});  // at the sky
  Press(true);
  EXPECT_EQ(CountInLayer(10, 55), 0);
  // A click that hits nothing opens no undo group either.
  EXPECT_TRUE(tool->m_kEdit.m_kUndo.empty());

  camera->transform().lookAt({50.5f, 0.0f, 50.5f}, {0, 0, 1});
  Press(true);
  // The layer has 100 x 100 = 10000 cells, so the fill stops well before it runs out of connected
  // surface. One UndoPlay then takes back the whole fill.
  EXPECT_EQ(CountInLayer(10, 55), 3001);
  EXPECT_FALSE(tool->m_bDrag);
  tool->UndoPlay();
  EXPECT_EQ(CountInLayer(10, 55), 0);
}

TEST_F(Click, ABuildStageClickPlacesTheBuildingUprightAboveTheHit) {
  Ref<SceneObject> prefab = SceneObject::create("Tower");
  prefab->setActive(false);
  tool->m_gBuildPrefab = prefab;
  tool->m_bBuildStage = true;
  // Z is held on purpose: the same press would fill the surface if the build stage did not come
  // first.
  Press(true);
  EXPECT_EQ(CountInLayer(10, 55), 0);  // the click places, it does not fill
  SceneObject* dir = face->m_ObjectDir.get();
  ASSERT_NE(dir, nullptr);
  ASSERT_EQ(dir->childCount(), 1);
  const SceneObject* placed = dir->child(0);
  EXPECT_EQ(placed->name(), "Tower");
  // The block hit is in layer 10 and the building stands at height 12, clear of that block.
  EXPECT_NEAR(placed->transform().position().y, 12.0f, 1e-3f);
  EXPECT_TRUE(placed->transform().localRotation() == engine::Quat{});
}

TEST_F(Tool, StartUpWaitsForTheToolRootThenASecondAndMakesTheFaceWithTheColourTable) {
  engine::platform::Preferences& prefs = h.rt.preferences();
  prefs.setInt("ColorTable", 2);
  // Keys are the colour's index, then the channel counted from 1. Colour 1 sets only its first
  // channel, and the checks at the end show the others read as 0 and alpha as 1.
  prefs.setFloat("0_1", 0.25f);
  prefs.setFloat("0_2", 0.5f);
  prefs.setFloat("0_3", 0.75f);
  prefs.setFloat("1_1", 1.0f);
  Ref<SceneObject> mapObject = SceneObject::create("ZRMapManager");
  ZRMapManager& manager = mapObject->addComponent<ZRMapManager>();
  manager.m_gVisable = SceneObject::create("Planet", mapObject.get());
  ctrl->m_nFile = 7;
  // A width other than the fixture's 256 makes the moment visible when the tool makes its own
  // face.
  tool->m_nWidth = 128;
  ZRMapManager::g_bLight = true;
  // These steps run before g_bGameStart is set: the light goes off and the planet is hidden, but
  // the face is left alone.
  h.step(30);
  EXPECT_FALSE(ZRMapManager::g_bLight);
  EXPECT_FALSE(manager.m_gVisable->activeSelf());
  EXPECT_EQ(face->W(), W);
  ZRGlobal::g_bGameStart = true;
  // The wait is counted from the start flag: 0.9 s is still short of the second, and 0.2 s more
  // passes it.
  h.stepSeconds(0.9f);
  EXPECT_EQ(face->W(), W);
  h.stepSeconds(0.2f);
  EXPECT_TRUE(manager.m_gVisable->activeSelf());
  EXPECT_EQ(face->W(), 128);
  EXPECT_EQ(face->m_nMapID, 7);
  ASSERT_EQ(tool->m_kColorTable.size(), 2u);
  EXPECT_EQ(tool->m_kColorTable[0], (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(tool->m_kColorTable[1], (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(Tool, TheSaveStepsWriteNoFileAndSaySo) {
  Layer(10, 3);
  // Both the data and the persistent folder are listed, so a new file in either would make the
  // lists differ.
  const auto files = [this] {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(h.dataPath())) out.push_back(e.path());
    for (const auto& e : std::filesystem::recursive_directory_iterator(h.persistentPath())) out.push_back(e.path());
    return out;
  };
  const auto before = files();
  h.log().clear();
  ctrl->m_nFile = 12;
  tool->SaveData();
  tool->Packing();
  EXPECT_EQ(files(), before);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "zrtool map"), 2);
  // The map number is still taken over from MapCtrl in memory, although nothing goes to disk.
  EXPECT_EQ(face->m_nMapID, 12);
}

TEST_F(Tool, TheCommandFieldSubmitsItsText) {
  Ref<SceneObject> field = SceneObject::create("Input", root.get(), true);
  engine::ui::TextInput& input = field->addComponent<engine::ui::TextInput>();
  tool->m_kInput = Ref<engine::ui::TextInput>(&input);
  // The call is bound by the names of the component and the method as strings, so renaming either
  // needs the same change wherever it is bound.
  input.onSubmit.add(Ref<SceneObject>(&tool->object()), "MakeMapTool", "Submit");
  Column(2, 2, 0, 4);
  input.setText("uc 9");
  input.submit();
  EXPECT_EQ(face->GetBlock(2, 4, 2), 9);
}

TEST_F(Tool, TheClickForwarderRunsItsBoundCalls) {
  Ref<SceneObject> o = SceneObject::create("ClickEvent", root.get(), true);
  MapToolClickEvent& forwarder = o->addComponent<MapToolClickEvent>();
  int pressed = 0, released = 0;
  forwarder.PressFunction.addListener([&] { ++pressed; });
  forwarder.RelaseFunction.addListener([&] { ++released; });
  // One press and two releases give different counts, so a forwarder that mixed up the two events
  // would fail.
  forwarder.onPointerDown({});
  forwarder.onPointerUp({});
  forwarder.onPointerUp({});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 2);
}

TEST(MakeMapToolScene, TheToolComesUpAfterItsRootWithAnEmptyFaceAndRunsTypedCommands) {
  // The scene builder makes its own root, face and tool, so this test uses a bare harness instead
  // of the fixture.
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  h.rt.scenes().registerScene("MakeMapTool", ToolScenes::BuildMakeMapTool);
  ASSERT_TRUE(h.rt.scenes().loadImmediately("MakeMapTool"));
  // 1.2 s takes the scene past the one-second wait at start-up, after which the face exists.
  h.stepSeconds(1.2f);
  SceneObject* toolObject = engine::Scene::find("MakeMapTool");
  ASSERT_NE(toolObject, nullptr);
  MakeMapTool* tool = toolObject->getComponent<MakeMapTool>();
  ASSERT_NE(tool, nullptr);
  MapEditManager* face = tool->m_gBlockMap.get();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->object().activeInHierarchy());
  EXPECT_EQ(face->W(), 256);
  EXPECT_EQ(face->m_kSellGroup.size(), 4u);
  EXPECT_EQ(ZRMapManager::SelectMap(), face);
  face->SetBlock(3, 0, 3, STONE);
  engine::ui::TextInput* input = tool->m_kInput.get();
  ASSERT_NE(input, nullptr);
  input->setText("uc 9");
  input->submit();
  EXPECT_EQ(face->GetBlock(3, 0, 3), STONE);  // the hidden box's bottom layer is never a top
  // A block at y 1 gives the column a top above the bottom layer, so submitting the same text
  // again now changes it.
  face->SetBlock(3, 1, 3, STONE);
  input->submit();
  EXPECT_EQ(face->GetBlock(3, 1, 3), 9);
  h.log().clear();
  tool->SaveData();
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "zrtool map"), 1);
  // These flags are static and outlive the harness. The fixture resets them in its destructor, but
  // this test has no fixture and must do it here.
  ZRGlobal::g_bEditmode = false;
  ZRGlobal::g_bGameStart = false;
}

}  // namespace
