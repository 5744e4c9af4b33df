// The tool scenes' roots: which children get "Create", the authoring mode and the tables of the
// "CSV" folder beside the data folder, and the user-maker's one request once a link is logged in.
#include "tools/devtest/ToolMain.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "tests/net/FakeSocketTransport.hpp"
#include "tools/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Shared by tests that change process-wide state: the two global flags and the application folders
// outlive a test, so they are put back when the fixture goes.
class Roots : public ::testing::Test {
 protected:
  ~Roots() override {
    ZRGlobal::g_bEditmode = false;
    ZRGlobal::g_bGameStart = false;
    ZRVexalLib::ZRLib::SetAppFolders({}, {});
  }

  // The data managers a tool root brings up.
  void AddDataManagers(SceneObject& root) {
    tables = &SceneObject::create("ZRTableManager", &root)->addComponent<ZRTableManager>();
    data = &SceneObject::create("ZRArrayManager", &root)->addComponent<ZRArrayManager>();
  }

  // Declared first, so it is built before a test body creates objects. The two pointers below are
  // borrowed from components in the scene and stay null in a test that doesn't call
  // AddDataManagers.
  engine::test::Harness h{{{app::registerGameTypes, tools::registerTypes}}};
  ZRTableManager* tables = nullptr;
  ZRArrayManager* data = nullptr;
};

// Both roots get the same children, one active and one switched off before its manager is added.
// The case then differs only in the root component, so any difference in the results comes from
// that.
TEST_F(Roots, ToolMainCreatesEveryChildAndMakeUserToolOnlyTheActiveOnes) {
  struct Case {
    const char* what;
    bool bToolMain;
    bool inactiveCreated;
  };
  for (const Case& c : {Case{"ToolMain", true, true}, Case{"MakeUserTool", false, false}}) {
    SCOPED_TRACE(c.what);
    Ref<SceneObject> root = SceneObject::create(c.what);
    // Children first: the root's start runs after every child has woken.
    AddDataManagers(*root);
    ZRBaseManager& active = SceneObject::create("Active", root.get())->addComponent<ZRBaseManager>();
    Ref<SceneObject> off = SceneObject::create("Inactive", root.get());
    off->setActive(false);
    ZRBaseManager& inactive = off->addComponent<ZRBaseManager>();
    if (c.bToolMain) {
      root->addComponent<ToolMain>();
    } else {
      root->addComponent<MakeUserTool>();
    }
    h.step();
    EXPECT_TRUE(active.m_bCreated);
    EXPECT_EQ(inactive.m_bCreated, c.inactiveCreated);
    // Only ToolMain turns on the authoring mode and the game-start flag; MakeUserTool must leave
    // both as it found them.
    EXPECT_EQ(ZRGlobal::g_bEditmode, c.bToolMain);
    EXPECT_EQ(ZRGlobal::g_bGameStart, c.bToolMain);
    engine::destroy(root.get());
    h.step();
    // ToolMain leaves both flags true. Without this reset the MakeUserTool case would read the
    // values of the case before it and fail.
    ZRGlobal::g_bEditmode = false;
    ZRGlobal::g_bGameStart = false;
  }
}

TEST_F(Roots, ToolMainReplacesTheTablesByTheCsvFolderBesideTheDataFolderAndBuildsTheTypedData) {
  const std::filesystem::path documents = h.dataPath() / "docs";
  // The data folder is docs/data, so the tables are looked for in its sibling docs/CSV. Only the
  // parent of the data folder matters for that path.
  ZRVexalLib::ZRLib::SetAppFolders(documents / "data", h.persistentPath());
  ASSERT_TRUE(engine::platform::files::makeDir(documents / "CSV"));
  // The literal starts with the three bytes of a UTF-8 byte order mark. The last escape ends at
  // the "k" because that is no hex digit; a key column starting with a letter from a to f would
  // need the literal split.
  ASSERT_TRUE(engine::platform::files::writeText(documents / "CSV" / "Colors.txt", "\xEF\xBB\xBFkey\tName\n7\tRed\n"));
  ASSERT_TRUE(engine::platform::files::writeText(documents / "CSV" / "OldItem.txt", "key\tItem\n1\thull\n"));

  Ref<SceneObject> root = SceneObject::create("ToolMain");
  AddDataManagers(*root);
  // A table with no file in the CSV folder. That it is gone after the start shows the folder's
  // tables replace the old set and are not merged into it.
  tables->m_mkTable["SERVERSHEET"].Load("key\tName\n1\tx");
  root->addComponent<ToolMain>();
  h.step();
  EXPECT_FALSE(tables->IsTable("SERVERSHEET"));
  EXPECT_EQ(tables->GetTable("Colors", "Name", 7), "Red");  // the byte order mark is no part of the header
  EXPECT_EQ(tables->GetTable("OldItem", "Item", 1), "hull");
  EXPECT_TRUE(data->IsInit());
}

TEST_F(Roots, MakeUserToolAsksOnceALoggedInLinkExistsAndEndsWithTheReply) {
  auto wire = std::make_shared<FakeSocketTransport>();
  Ref<SceneObject> root = SceneObject::create("MakeUserTool");
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  link.SetTransport(wire);
  MakeUserTool& maker = root->addComponent<MakeUserTool>();
  // Collects the requests from everything sent so far and clears nothing, so the count at the end
  // covers the whole test and would show a repeated request.
  auto asks = [&] {
    std::vector<Json> out;
    for (const engine::Bytes& f : wire->sent) {
      const Json doc = Unframe(f);
      if (doc.value("File", std::string()) == "./file/AskMakeruser") out.push_back(doc);
    }
    return out;
  };
  h.step(30);
  EXPECT_TRUE(asks().empty());  // connected, not logged in
  // One running routine means the tool is still waiting for the login and hasn't given up.
  EXPECT_EQ(maker.runningRoutineCount(), 1);

  link.m_bLogined = true;
  h.step(5);
  const std::vector<Json> sent = asks();
  ASSERT_EQ(sent.size(), 1u);
  // Must come before the reads of "Func" below: looking up a missing key in a const JSON value is
  // undefined behaviour, not an error the test could report.
  ASSERT_TRUE(sent[0].contains("Func"));
  EXPECT_EQ(maker.runningRoutineCount(), 1);  // waiting for the reply

  // The reply carries back the "Func" value of the request, which ties it to the waiting routine.
  // The result text is arbitrary, since any reply ends the wait.
  link.OnReceive(Frame(Json{{"Func", sent[0]["Func"]}, {"Result", "whatever"}}));
  h.step(3);
  EXPECT_EQ(maker.runningRoutineCount(), 0);
  // The link is still logged in during these frames, so a tool that polled again after its reply
  // would send a second request here.
  h.step(30);
  EXPECT_EQ(asks().size(), 1u);
}

}  // namespace
