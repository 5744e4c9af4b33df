// The item icon list, the icon photographer's run, the curve log, and zrtool icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_types.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "tests/foundation/ScratchFolder.hpp"
#include "tests/support/log_capture.hpp"
#include "tools/ZRTool.hpp"
#include "tools/kit/Make3DIcon.hpp"
#include "tools/kit/MakeAssetAids.hpp"
#include "tools/kit/ZRIconTool.hpp"
#include "tools/register_types.hpp"
#include "world/weapons/ZRMissile.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::log::Level;

// icon_a twice (weapon first), a row without icon, icon_b nested and named in upper case below
// the model folder, icon_c a paint item that has a model all the same.
constexpr const char* kItems =
    "key\tID\ticoname\tType\tfilename\n"
    "1\t10\ticon_a\tweapon\tgun\n"
    "2\t11\ticon_b\tshipblock\thull\n"
    "3\t12\ticon_a\tcolor\tpaint\n"
    "4\t13\t\tweapon\tgun\n"
    "5\t14\ticon_c\tcolor\tpaint\n";

// Files the sheet under the item table's key. insert_or_assign replaces a sheet already there, so
// a second call on the same table swaps the items instead of keeping the first set.
void AddItems(ZRTableManager& tables, std::string_view items = kItems) {
  ZRTableManager::ZRLoadCSV sheet;
  sheet.Load(items);
  tables.m_mkTable.insert_or_assign("QRD_아이템 - 아이템", std::move(sheet));
}

TEST(ZRIconTool, OneEntryPerIconNameWithItsFirstRowsType) {
  engine::test::Harness h;
  ZRTableManager& tables = SceneObject::create("Table")->addComponent<ZRTableManager>();
  // A table manager without the item sheet gives an empty list, not a failure.
  EXPECT_TRUE(ZRIconTool::MakeIconList(tables).empty());
  AddItems(tables);
  const std::vector<ZRIconTool::ICONDATA> list = ZRIconTool::MakeIconList(tables);
  std::vector<std::vector<std::string>> got;
  for (const auto& icon : list) got.push_back({icon.szName, icon.szType, icon.szFile});
  // Five rows come down to three entries in order of first appearance: row 3 names icon_a again,
  // so its color/paint is dropped in favour of row 1's weapon/gun, and row 4 has an empty iconame.
  const std::vector<std::vector<std::string>> want = {
      {"icon_a", "weapon", "gun"}, {"icon_b", "shipblock", "hull"}, {"icon_c", "color", "paint"}};
  EXPECT_EQ(got, want);

  // Names are told apart exactly: a one-letter name, and names that differ in case only.
  AddItems(tables,
           "key\tID\ticoname\tType\tfilename\n1\t10\tx\tcolor\tone\n2\t11\tab\tcolor\tlower\n"
           "3\t12\tAB\tcolor\tupper\n");
  // push_back appends, so the first list has to go before the second sheet's names are collected.
  got.clear();
  for (const auto& icon : ZRIconTool::MakeIconList(tables)) got.push_back({icon.szName, icon.szType, icon.szFile});
  EXPECT_EQ(got, (std::vector<std::vector<std::string>>{
                     {"x", "color", "one"}, {"ab", "color", "lower"}, {"AB", "color", "upper"}}));
}

// The run over the list: a model per icon name on the stand, a capture each, paint items and
// names without a model logged as errors, then the extra models as textures. On a camera that
// draws nothing but the key colour (the null renderer) no capture is written.
TEST(Make3DIcon, CapturesEachModelOnceAndLogsTheItemsWithout) {
  for (const bool draws : {true, false}) {
    SCOPED_TRACE(draws ? "drawing" : "key colour only");
    // A fresh harness per pass starts the scene and the log anew; the counts of exactly one
    // further down depend on it.
    engine::test::Harness h;
    AddItems(SceneObject::create("Table")->addComponent<ZRTableManager>());

    // The same colour serves as the camera's background and as m_kAlpha. The two must match,
    // because a picture that holds nothing but this colour is what counts as empty.
    const engine::Color key{1.0f, 0.0f, 1.0f, 1.0f};
    auto target = std::make_shared<engine::render::RenderTarget>(8, 8);
    Ref<SceneObject> camObject = SceneObject::create("IconCamera");
    auto& cam = camObject->addComponent<engine::render::Camera>();
    cam.target = target;
    cam.clear = engine::render::CameraClear::SolidColor;
    cam.background = key;
    if (draws) {
      // One pixel off the key colour is enough to make a picture worth writing: index 9 in the 8
      // wide target is the second pixel of the second row. The test on t keeps the hook away from
      // other targets.
      h.rt.render().nullBackend()->paintHook = [&](const engine::render::Camera&, engine::render::RenderTarget* t) {
        if (t == target.get()) t->cpuPixels()[9] = engine::Color32(10, 20, 30, 255);
      };
    }

    Ref<SceneObject> maker = SceneObject::create("Make3DIcon");
    Make3DIcon& icon = maker->addComponent<Make3DIcon>();
    icon.m_Camera = Ref<engine::render::Camera>(&cam);
    icon.m_kAlpha = key;
    icon.m_Pan = SceneObject::create("Pan");
    // Stands on the stand before the run starts, to show that the run hides what it finds there.
    Ref<SceneObject> old = SceneObject::create("Old", icon.m_Pan.get());
    icon.m_gBox = SceneObject::create("Box");
    icon.m_gDir = SceneObject::create("Models");
    Ref<SceneObject> a = SceneObject::create("icon_a", icon.m_gDir.get());
    // Found for the sheet's icon_b although it sits one level deeper and differs in case. The
    // picture's path takes the sheet's spelling, ItemIcon/icon_b.png.
    Ref<SceneObject> b = SceneObject::create("ICON_B", SceneObject::create("Group", icon.m_gDir.get()).get());
    // Has a model, but its row's Type is color, so the run must log it as an error and not make
    // it.
    SceneObject::create("icon_c", icon.m_gDir.get());
    // Models under this folder need no row in the sheet: they are captured under their own name,
    // into Texture/ instead of ItemIcon/.
    icon.m_tIconDir = SceneObject::create("Extras");
    Ref<SceneObject> extra = SceneObject::create("extra", icon.m_tIconDir.get());
    std::vector<std::string> written;
    // The writer receives the path and the encoded picture. Collecting the paths in order lets the
    // comparison below check the sequence of captures as well as their names.
    icon.m_kWriter = [&](const std::string& path, const engine::Bytes& png) {
      EXPECT_FALSE(png.empty());
      written.push_back(path);
    };

    // Run is a routine that advances as the harness steps, so nothing can be checked until it has
    // left the running count. The bound of 60 turns a run that never ends into a failure, and the
    // ASSERT keeps the later checks off a half finished scene.
    icon.startRoutine(icon.Run(), "Run");
    ASSERT_TRUE(h.stepUntil([&] { return icon.runningRoutineCount() == 0; }, 60));

    const std::vector<std::string> want =
        draws ? std::vector<std::string>{"ItemIcon/icon_a.png", "ItemIcon/icon_b.png", "Texture/extra.png"}
              : std::vector<std::string>{};
    EXPECT_EQ(written, want);
    // The same lines are due in both passes: a model that draws nothing is still made, it just
    // leaves no picture. The "error" lines are looked for at Info level too, since that is where
    // the run logs them.
    for (const char* line :
         {"begin=> icon_a", "make=> icon_a", "make=> icon_b", "begin=> icon_c", "error icon_c", "End Task!!"}) {
      EXPECT_EQ(h.log().countContaining(Level::Info, line), 1) << line;
    }
    EXPECT_EQ(h.log().countContaining(Level::Info, "make=> icon_c"), 0);
    EXPECT_EQ(h.log().countContaining(Level::Info, "error icon_a"), 0);
    // The models end on the stand, hidden, as does what stood there before.
    for (SceneObject* o : {a.get(), b.get(), extra.get()}) {
      // The run moves a model from its folder to the stand and does not put it back, so the parent
      // is the stand even for icon_b, which started inside Group.
      EXPECT_EQ(o->parent(), icon.m_Pan.get()) << o->name();
      EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    EXPECT_FALSE(old->activeSelf());
    EXPECT_FALSE(icon.m_gDir->activeSelf());
    EXPECT_FALSE(icon.m_gBox->activeSelf());
    // The run sets the camera's depth itself; the test never assigns it.
    EXPECT_EQ(cam.depth, 2.0f);
  }
}

TEST(Make3DIcon, TheAssetSceneTypesAreToolTypes) {
  engine::TypeRegistry tool;
  tools::registerTypes(tool);
  // g_kServices is static and outlives this test, so it is emptied here to keep later tests from
  // seeing what it holds.
  ZRMissile::g_kServices = {};
  for (const char* name :
       {"Make3DIcon", "MakeBlockTile", "MeshDebug", "ChangeMeshValue", "MakeCameraTool", "MakeGraph"}) {
    EXPECT_NE(tool.find(name), nullptr) << name;
  }
}

TEST(MakeGraph, LogsTheCurveAtEachStep) {
  struct Case {
    engine::Curve curve;
    int range;
    const char* text;
  };
  // Sampling starts one step in and includes the end: range 4 reads the curve at 0.25, 0.5, 0.75
  // and 1, so the value at 0 is not logged. With range 2 the falling curve from 3 to 1 gives 2 and
  // 1, with range 1 its end alone.
  const Case cases[] = {
      {engine::Curve::linear(0.0f, 0.0f, 1.0f, 10.0f), 4, "2.5\n5\n7.5\n10\n"},
      {engine::Curve::linear(0.0f, 3.0f, 1.0f, 1.0f), 2, "2\n1\n"},
      {engine::Curve::linear(0.0f, 3.0f, 1.0f, 1.0f), 1, "1\n"},
  };
  for (const Case& c : cases) {
    testsupport::ScopedLogCapture log;
    MakeGraph graph;
    graph.m_kCurve = c.curve;
    graph.Making(c.range);
    // The whole curve is one log entry with a line break after each value, not an entry per step.
    // The ASSERT guards the index below.
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].text, c.text);
  }
}

// The sample pack with one item model: the run ends, and the models draw nothing here (an empty
// template on the GL renderer, everything on the null one), so no icon is written.
TEST(ZRIconTool, ZrtoolIconsRunsTheCaptureAndRefusesBadSources) {
  ScratchFolder scratch;
  testsupport::ScopedLogCapture log;
  const std::filesystem::path pack = scratch.path() / "zrgame.bytes";
  const std::filesystem::path root = scratch.path() / "Resources";
  const std::filesystem::path output = scratch.path() / "out";
  std::ostringstream out, err;
  ASSERT_EQ(ZRTool::Run({"pack", ZR_SAMPLE_SHEETS, pack.string()}, out, err), 0) << err.str();
  // Resources does not exist yet, so this has to create both levels.
  ASSERT_TRUE(engine::platform::files::makeDir(root / "ItemObject"));
  ASSERT_TRUE(engine::platform::files::writeAll(
      root / "ItemObject" / "Item_grass.template.json",
      engine::toBytes(R"({"format": "engine-template/1", "root": {"name": "Item_grass"}})")));

  // Drops what the pack command printed, so that the summary is searched in the icons command's
  // output alone.
  out.str("");
  ASSERT_EQ(ZRTool::Run({"icons", pack.string(), root.string(), output.string()}, out, err, app::registerGameTypes), 0)
      << err.str();
  // The leading space keeps a larger count such as "11 models" from matching.
  EXPECT_NE(out.str().find(" 1 models, 0 icons"), std::string::npos) << out.str();
  // The output folder itself must be missing: a run without a picture does not create it.
  EXPECT_FALSE(std::filesystem::exists(output));
  // The template Item_grass serves the icon name icon_grass, while icon_dirt has no template and
  // is logged as an error without stopping the run.
  EXPECT_EQ(log->countContaining(Level::Info, "make=> icon_grass"), 1);
  EXPECT_EQ(log->countContaining(Level::Info, "error icon_dirt"), 1);
  EXPECT_EQ(log->countContaining(Level::Info, "End Task!!"), 1);

  // Each entry spoils one argument and keeps the others valid: a pack that is missing, a model
  // folder that is missing, and a readable file that is no pack.
  const std::vector<std::pair<std::vector<std::string>, const char*>> bad = {
      {{"icons", (scratch.path() / "none.bytes").string(), root.string(), output.string()}, "cannot read"},
      {{"icons", pack.string(), (scratch.path() / "none").string(), output.string()}, "is not a folder"},
      {{"icons", (root / "ItemObject" / "Item_grass.template.json").string(), root.string(), output.string()},
       "does not decode"},
  };
  for (const auto& [args, why] : bad) {
    // Emptied for each case, or a message from the case before could satisfy the search.
    err.str("");
    EXPECT_EQ(ZRTool::Run(args, out, err, app::registerGameTypes), 1) << why;
    EXPECT_NE(err.str().find(why), std::string::npos) << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
