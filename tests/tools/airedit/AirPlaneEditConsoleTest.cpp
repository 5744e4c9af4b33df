// The aircraft scene's console line and its selection box, driven through Submit on a scene of
// the component, its ship, its copy preview, the marker, the box and the console line.

#include <gtest/gtest.h>

#include <string>

#include "app/game_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/test/harness.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "tools/airedit/AirPlaneEdit.hpp"
#include "tools/register_types.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;

struct AirConsole : ::testing::Test {
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  AirPlaneEdit* edit = nullptr;
  ZRAirObject* air = nullptr;
  ZRAirObject* preview = nullptr;
  SceneObject* box = nullptr;
  SceneObject* marker = nullptr;
  engine::ui::kit2::TextInput* input = nullptr;
  engine::ui::kit2::Label* info = nullptr;

  // The objects are held by plain pointers, as the scene keeps them alive. The component's
  // references are filled before the step, because its start reads them to choose the edited ship
  // and hide the preview.
  void SetUp() override {
    air = &SceneObject::create("Air")->addComponent<ZRAirObject>();
    preview = &SceneObject::create("CopyBuild")->addComponent<ZRAirObject>();
    box = SceneObject::create("SelectBox").get();
    // An inactive box means no selection, and several commands act differently then.
    box->setActive(false);
    marker = SceneObject::create("Select").get();
    input = &SceneObject::create("Input")->addComponent<engine::ui::kit2::TextInput>();
    info = &SceneObject::create("Info")->addComponent<engine::ui::kit2::Label>();
    edit = &SceneObject::create("AirPlaneEdit")->addComponent<AirPlaneEdit>();
    edit->m_kAir = air;
    edit->m_kCopyBuild = preview;
    edit->m_gSelectBox = box;
    edit->m_gSelect = marker;
    edit->m_kInput = input;
    edit->m_kInfo = info;
    h.step();
  }

  // Submit acts at once, so the result can be checked without a step.
  void Run(const std::string& line) {
    input->setText(line);
    edit->Submit();
  }
  // The box of cells [x0, x0 + n) on each axis, in world units of the centred ship.
  void Box(int x0, int y0, int z0, int n) {
    box->setActive(true);
    // Cell 16 starts at world 0 on x and z, while y is not shifted. Box(16, 5, 16, 2) has its
    // centre at 1, 6, 1 and a scale of 2, which covers cells 16 and 17 on x and z and 5 and 6 on
    // y.
    const float half = n * 0.5f;
    box->transform().setPosition({x0 - 16 + half, y0 + half, z0 - 16 + half});
    box->transform().setLocalScale({static_cast<float>(n), static_cast<float>(n), static_cast<float>(n)});
  }
  // Puts key, item, shape and colour of every cell in one string, so that two states of a ship can
  // be compared whole.
  static std::string Cells(const ZRBuildObject& o) {
    std::string out;
    for (const auto& [k, c] : o.GetData())
      out += std::to_string(k) + ":" + std::to_string(c.nBlock) + "/" + std::to_string(c.nShape) + "/" +
             std::to_string(c.nColor) + " ";
    return out;
  }
  int Warnings(const std::string& part) { return h.log().countContaining(engine::log::Level::Warning, part); }
};

TEST_F(AirConsole, ChangeFromZeroFillsTheEmptyCellsOfTheBox) {
  air->SetBlock(16, 5, 16, 2, 0, 0);
  air->SetBlock(17, 6, 17, 9, 26, 3);
  air->SetBlock(20, 5, 16, 9, 0, 0);  // outside the box
  Box(16, 5, 16, 2);
  Run("cg 0 5");
  int fives = 0;
  for (int z = 16; z < 18; ++z)
    for (int y = 5; y < 7; ++y)
      for (int x = 16; x < 18; ++x) {
        if (air->GetBlock(x, y, z) != 5) continue;
        ++fives;
        EXPECT_EQ(air->GetShape(x, y, z), 0);
        EXPECT_EQ(air->GetColor(x, y, z), 0);
      }
  // The box holds 2 x 2 x 2 = 8 cells and two were taken, which leaves 6 to fill. With those two
  // and the cell outside, the ship has 9.
  EXPECT_EQ(fives, 6);
  EXPECT_EQ(air->GetBlock(16, 5, 16), 2);
  EXPECT_EQ(air->GetShape(17, 6, 17), 26);
  EXPECT_EQ(air->GetBlockCount(), 9);
  EXPECT_EQ(info->text(), "바꿈 0");
}

TEST_F(AirConsole, FourTurnsWithoutABoxAreTheIdentityAndABoxDropsTheRestWithOneLine) {
  // One turn takes x to z and z to 32 - x, so 3, 1, 5 goes to 5, 1, 29, and 16, 16 stays where it
  // is. The cells chosen keep x and z at 1 or more, so 32 - x stays inside the grid through all
  // four turns.
  air->SetBlock(3, 1, 5, 9, 27, 4);
  air->SetBlock(16, 5, 16, 2, 0, 0);
  air->SetBlock(30, 7, 2, 9, 8, 1);
  air->SetBlock(10, 2, 20, 9, 13, 1);
  const std::string before = Cells(*air);
  Run("rr");
  // The shape turns with the cell: 27 becomes 26.
  EXPECT_EQ(air->GetShape(5, 1, 29), 26);
  EXPECT_NE(Cells(*air), before);
  Run("Rotate");
  Run("rr");
  Run("Rotate");
  EXPECT_EQ(Cells(*air), before);

  // Cells 0 to 7 on each axis hold just the cell at 3, 1, 5. It is turned about the ship's middle
  // and lands outside the box, while the other three cells are dropped and reported together.
  Box(0, 0, 0, 8);
  Run("Rotate");
  EXPECT_EQ(air->GetBlockCount(), 1);
  EXPECT_EQ(air->GetBlock(5, 1, 29), 9);
  EXPECT_EQ(Warnings("3 cells lay outside the box"), 1);
}

TEST_F(AirConsole, MovingAlongXKeepsTheCoreAndTakesTwoUndoSteps) {
  air->SetBlock(16, 5, 16, 2, 0, 0);
  air->SetBlock(16, 5, 17, 9, 0, 0);
  air->SetBlock(31, 5, 17, 9, 0, 0);
  const std::string before = Cells(*air);
  // Counted from the present depth, as the start may have stored steps of its own.
  const std::size_t undo = edit->m_kUndo.Count();
  Run("x+");
  EXPECT_EQ(edit->m_kUndo.Count(), undo + 2);
  EXPECT_EQ(air->GetBlock(16, 5, 16), 2);
  // The core at 16, 5, 16 stays, its neighbour goes from 16 to 17, and the cell at 31 has no
  // column 32 to go to and is lost with a warning.
  EXPECT_EQ(air->GetBlock(17, 5, 17), 9);
  EXPECT_EQ(air->GetBlockCount(), 2);
  EXPECT_EQ(Warnings("1 cells would leave the 32-wide grid"), 1);
  Run("x--");
  // The doubled sign moves ten cells, from 17 to 7.
  EXPECT_EQ(air->GetBlock(7, 5, 17), 9);
  EXPECT_EQ(air->GetBlock(16, 5, 16), 2);
}

TEST_F(AirConsole, CutWithoutABoxChangesNothing) {
  air->SetBlock(16, 5, 16, 2, 0, 0);
  air->SetBlock(4, 4, 4, 9, 26, 2);
  const std::string before = Cells(*air);
  // With no box a cut must not take the whole ship, and the preview stays hidden.
  Run("cx");
  EXPECT_EQ(Cells(*air), before);
  EXPECT_FALSE(preview->object().activeSelf());

  // The box covers 4, 4, 4 but not the core, so one cell moves to the preview and keeps its
  // position.
  Box(0, 0, 0, 8);
  Run("cx");
  EXPECT_EQ(air->GetBlock(4, 4, 4), 0);
  EXPECT_EQ(air->GetBlockCount(), 1);
  EXPECT_EQ(preview->GetBlock(4, 4, 4), 9);
}

TEST_F(AirConsole, TwoCopiesShowBothInThePreviewAndPasteWritesThem) {
  air->SetBlock(2, 2, 2, 7, 0, 1);
  air->SetBlock(20, 2, 2, 8, 0, 1);
  Run("Copy");
  EXPECT_FALSE(preview->object().activeSelf());  // no box: nothing copied
  Box(0, 0, 0, 4);
  // The first copy stays in the preview when the second is taken from another place, so the two
  // add up.
  Run("Copy");
  Box(18, 0, 0, 4);
  Run("cp");
  EXPECT_TRUE(preview->object().activeSelf());
  EXPECT_EQ(preview->GetBlock(2, 2, 2), 7);
  EXPECT_EQ(preview->GetBlock(20, 2, 2), 8);
  EXPECT_EQ(info->text(), "Copy ");

  // The box still covers cells 18 to 21, so the cell at 20 moves and the one at 2 outside it
  // stays.
  Run("x+");  // the preview is the target now
  EXPECT_EQ(preview->GetBlock(21, 2, 2), 8);
  EXPECT_EQ(preview->GetBlock(2, 2, 2), 7);
  Run("pt");
  EXPECT_FALSE(preview->object().activeSelf());
  EXPECT_EQ(air->GetBlock(21, 2, 2), 8);
  // The source cell at 20 is still in the ship: the paste adds the moved copy at 21 and removes
  // nothing.
  EXPECT_EQ(air->GetBlock(20, 2, 2), 8);
}

TEST_F(AirConsole, ImportPastesAtTheMarkerTruncatedTowardZero) {
  air->SetBlock(16, 5, 16, 9, 26, 3);
  Box(16, 5, 16, 1);
  Run("Copy wing");
  box->setActive(false);
  // The marker gives the offset 3, 0, -1, so 16, 5, 16 lands on 19, 5, 15. Rounding down would
  // turn -1.5 into -2 and end at z 14.
  marker->transform().setLocalPosition({3.7f, 0.2f, -1.5f});
  Run("Import wing");
  EXPECT_EQ(preview->GetBlockCount(), 1);
  EXPECT_EQ(preview->GetBlock(19, 5, 15), 9);
  EXPECT_EQ(preview->GetShape(19, 5, 15), 26);

  // Offsets on the line take the marker's place: 16 + 0, 5 + 1, 16 + 2. The count of 1 shows that
  // an import replaces the preview's content, where a copy adds to it.
  Run("Import wing 0 1 2");
  EXPECT_EQ(preview->GetBlockCount(), 1);
  EXPECT_EQ(preview->GetBlock(16, 6, 18), 9);
  // Without a file the preview only shows again.
  preview->object().setActive(false);
  Run("Import");
  EXPECT_TRUE(preview->object().activeSelf());
  EXPECT_EQ(preview->GetBlock(16, 6, 18), 9);
}

TEST_F(AirConsole, SelectNeedsItsArgumentAndReadsAWordAsZero) {
  // Starts from a value other than 0, so a command that is ignored can be told from one that reads
  // 0.
  edit->m_kSelectItem = ZREnum::GITEM::tree;
  info->setText("-");
  Run("sl");
  EXPECT_EQ(edit->m_kSelectItem, ZREnum::GITEM::tree);
  EXPECT_EQ(info->text(), "-");
  Run("sl wing");
  EXPECT_EQ(static_cast<int>(edit->m_kSelectItem), 0);
  Run("select 62");
  EXPECT_EQ(static_cast<int>(edit->m_kSelectItem), 62);
  EXPECT_EQ(info->text(), "선택 " + std::string(ZREnum::ToName(ZREnum::GITEM{62})));
  Run("sl  5");  // two spaces: the argument is the empty word
  EXPECT_EQ(static_cast<int>(edit->m_kSelectItem), 0);
  // Neither a command short of an argument nor an unknown one may change the selection.
  Run("cg 1");  // missing its second argument
  Run("nothing 1 2");
  EXPECT_EQ(static_cast<int>(edit->m_kSelectItem), 0);
}

TEST_F(AirConsole, LiftsAndColoursWorkOnTheEditedShip) {
  air->SetBlock(16, 0, 16, 2, 0, 1);
  air->SetBlock(16, 3, 16, 9, 0, 1);
  // A lift moves cells up one layer and leaves the bottom layer in place as well, so the cell at y
  // 0 is then at 0 and 1, and the one at 3 is at 4.
  Run("yy+");
  EXPECT_EQ(air->GetBlock(16, 0, 16), 2);
  EXPECT_EQ(air->GetBlock(16, 1, 16), 2);
  EXPECT_EQ(air->GetBlock(16, 4, 16), 9);
  Run("cc 1 6");
  EXPECT_EQ(air->GetColor(16, 4, 16), 6);
  EXPECT_EQ(info->text(), "칼러 바꿈  1 6");
  // Two steps down take y 0 and 1 out of the grid and bring 4 to 2.
  Run("yy-");
  Run("yy-");
  EXPECT_EQ(air->GetBlockCount(), 1);
  EXPECT_EQ(air->GetBlock(16, 2, 16), 9);
}

}  // namespace
