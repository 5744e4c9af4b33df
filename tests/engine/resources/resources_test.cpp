/*
 * Drives a resource store through files written into a harness's content root and checks what
 * lookups answer, what they log and whether they reached the disk. gtest builds a new fixture for
 * every test, so the cache, the warning log and the lookup counter are not shared between tests.
 * Hits and misses are both cached, which makes the order of writing a file and asking for it part
 * of what is tested: a file written after a failed lookup stays unseen until the miss is dropped.
 * Refusals show up as null or empty answers, with warnings counted by a piece of their text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"

namespace {

using engine::Resources;
using Json = nlohmann::ordered_json;

class Store : public ::testing::Test {
 protected:
  engine::test::Harness h;
  // Bound to an object reached through h, so h has to stay declared above it: members are
  // initialised in declaration order.
  Resources& res = h.rt.resources();
  // The tests here do not clear the log, so counts add up over a whole test.
  int warnings(std::string_view needle) {
    return h.log().countContaining(engine::log::Level::Warning, needle);
  }
};

TEST_F(Store, RefusedPathsAnswerEmptyWithAWarningAndNeverTouchTheDisk) {
  h.content.writeText("x.bytes", "outside");  // what "../x" would reach from a sub-folder
  const char* refused[] = {"../x", "/etc/x", "a\\b", "a//b", "", "./x", "a/.", "a/", "x/../x"};
  for (const char* p : refused) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(Resources::validPath(p));
    const std::uint64_t before = res.diskLookups();
    EXPECT_EQ(res.bytes(p), nullptr);
    EXPECT_EQ(res.texture(p), nullptr);
    EXPECT_EQ(res.diskLookups(), before);
  }
  // The length of 3 keeps the NUL inside the string; built from the literal alone it would end
  // after "a".
  std::string withNul("a\0b", 3);
  EXPECT_FALSE(Resources::validPath(withNul));
  EXPECT_EQ(res.bytes(withNul), nullptr);
  // Nine paths, each asked once as bytes and once as a texture, give 18 warnings; the NUL path,
  // asked once as bytes, makes 19. validPath() itself adds none.
  EXPECT_EQ(warnings("refused"), 2 * 9 + 1);
  EXPECT_TRUE(Resources::validPath("AirCraft/chobo_1"));
  // Dots within a longer segment are accepted; the list above has them as whole segments, "." or
  // "..".
  EXPECT_TRUE(Resources::validPath("a.b/c..d"));
}

TEST_F(Store, LinksLeadingOutOfTheRootAreRefusedUnread) {
  namespace fs = std::filesystem;
  const fs::path outside = h.dataPath() / "Outside";
  fs::create_directories(outside);
  { std::ofstream(outside / "secret.bytes") << "secret"; }
  auto px = [](int, int) { return engine::Color32(255, 0, 0); };
  h.content.writePng("Inside/real", 2, 2, px);
  h.content.writeText("Inside/real.bytes", "inside");
  fs::create_directories(h.contentRoot() / "Linked");
  // One link is the file itself, the other a folder above the file, so both the last segment of a
  // path and a parent segment are covered.
  fs::create_symlink(outside / "secret.bytes", h.contentRoot() / "Linked" / "file.bytes");
  fs::create_directory_symlink(outside, h.contentRoot() / "OutFolder");
  // A link that stays inside the root is an ordinary path.
  fs::create_directory_symlink(h.contentRoot() / "Inside", h.contentRoot() / "Alias");

  EXPECT_EQ(res.bytes("Linked/file"), nullptr);
  EXPECT_EQ(res.bytes("OutFolder/secret"), nullptr);
  EXPECT_EQ(res.readContent("OutFolder/secret", ".bytes"), nullptr);
  EXPECT_TRUE(res.loadAll<engine::Bytes>("OutFolder").empty());  // the refusal is a cached miss
  // bytes() warned twice and readContent() once; loadAll() added nothing.
  EXPECT_EQ(warnings("outside the content root"), 3);
  ASSERT_NE(res.bytes("Alias/real"), nullptr);
  EXPECT_NE(res.sprite("Alias/real"), nullptr);
  EXPECT_EQ(warnings("outside the content root"), 3);
}

TEST_F(Store, BytesTryTheirExtensionsInOrderAndAnotherKindCountsAsMissing) {
  h.content.writeText("Gamedata/Config.json", "{\"json\":1}");
  h.content.writeText("Gamedata/Config.txt", "txt");
  h.content.writeText("MapData/Map_1.json", "[1]");
  h.content.writeTemplate("Templates/UnitPanel",
                          Json{{"format", "engine-template/1"}, {"root", {{"name", "UnitPanel"}}}});
  auto config = res.bytes("Gamedata/Config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(std::string(config->begin(), config->end()), "txt");  // .txt before .json
  EXPECT_NE(res.bytes("MapData/Map_1"), nullptr);
  EXPECT_EQ(res.bytes("MapData/map_1"), nullptr);  // case-sensitive
  // A miss for one kind must not hide another: after these three fail, templ() still finds the
  // template at the same path.
  EXPECT_EQ(res.texture("Templates/UnitPanel"), nullptr);
  EXPECT_EQ(res.sprite("Templates/UnitPanel"), nullptr);
  EXPECT_EQ(res.bytes("Templates/UnitPanel"), nullptr);
  ASSERT_NE(res.templ("Templates/UnitPanel"), nullptr);
  EXPECT_EQ(res.templ("Templates/UnitPanel")->name(), "UnitPanel");
}

TEST_F(Store, ARepeatedMissDoesNotTouchTheDiskUntilMissesAreCleared) {
  EXPECT_EQ(res.bytes("Gamedata/Late"), nullptr);
  const std::uint64_t afterFirst = res.diskLookups();
  h.content.writeText("Gamedata/Late.bytes", "now here");
  EXPECT_EQ(res.bytes("Gamedata/Late"), nullptr);
  EXPECT_EQ(res.diskLookups(), afterFirst);
  res.clearMisses();
  ASSERT_NE(res.bytes("Gamedata/Late"), nullptr);
  // A hit is cached too: deleting the file changes nothing until forget().
  ASSERT_TRUE(h.content.remove("Gamedata/Late.bytes"));
  const std::uint64_t afterHit = res.diskLookups();
  EXPECT_NE(res.bytes("Gamedata/Late"), nullptr);
  EXPECT_EQ(res.diskLookups(), afterHit);
  // The file is already deleted, so dropping the cached hit sends the next call back to the disk,
  // where it fails.
  res.forget("Gamedata/Late");
  EXPECT_EQ(res.bytes("Gamedata/Late"), nullptr);
}

TEST_F(Store, LoadAllListsOneFolderSortedByNameAndSkipsOtherKindsAndSubfolders) {
  auto px = [](int, int) { return engine::Color32(255, 0, 0); };
  for (const char* name : {"Particle/b_smoke", "Particle/A_fire", "Particle/a_dust",
                           "Particle/Sub/deep", "Other/x"}) {
    h.content.writePng(name, 2, 2, px);
  }
  h.content.writeText("Particle/notes.txt", "not a texture");
  auto all = res.loadAll<engine::render::Texture>("Particle");
  std::vector<std::string> names;
  for (const auto& t : all) names.push_back(t->name);
  // Capitals sort before small letters, by character code. Ignoring case would put "a_dust" ahead
  // of "A_fire", because d comes before f.
  EXPECT_EQ(names, (std::vector<std::string>{"A_fire", "a_dust", "b_smoke"}));
  // The listing goes through the cache: the same objects as by path.
  EXPECT_EQ(all[0], res.texture("Particle/A_fire"));
  auto bytes = res.loadAll<engine::Bytes>("Particle");
  ASSERT_EQ(bytes.size(), 1u);
  EXPECT_EQ(std::string(bytes[0]->begin(), bytes[0]->end()), "not a texture");
  EXPECT_TRUE(res.loadAll<engine::render::Texture>("Missing").empty());
  // A refused folder path gives the same empty list as a folder that does not exist.
  EXPECT_TRUE(res.loadAll<engine::render::Texture>("../Particle").empty());
}

TEST_F(Store, NamesListWhatLoadAllTriesAddedAssetsIncluded) {
  h.content.writeText("AirCraft/b.bytes", "b");
  h.content.writeText("AirCraft/a.txt", "a");
  h.content.writeText("AirCraft/Sub/deep.txt", "deep");
  // "c" has no file behind it, yet it is listed and loaded together with the two files.
  res.add("AirCraft/c", std::make_shared<const engine::Bytes>(engine::Bytes{1}));
  EXPECT_EQ(res.names<engine::Bytes>("AirCraft"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(res.loadAll<engine::Bytes>("AirCraft").size(), 3u);
  EXPECT_TRUE(res.names<engine::render::Texture>("AirCraft").empty());
  EXPECT_TRUE(res.names<engine::Bytes>("../AirCraft").empty());
}

TEST_F(Store, AddedAssetsAnswerByPathAndLeaveWithForget) {
  auto t = std::make_shared<engine::render::Texture>(4, 4);
  res.add("Texture/made", t);
  EXPECT_EQ(res.texture("Texture/made"), t);
  ASSERT_NE(res.sprite("Texture/made"), nullptr);
  EXPECT_EQ(res.sprite("Texture/made")->texture, t);  // the whole of the added texture
  res.add("../escape", t);
  EXPECT_EQ(warnings("refused"), 1);
  auto made = engine::SceneObject::create("Chunk");
  res.add("Templates/Chunk", engine::Template::fromObject(*made));
  ASSERT_NE(res.templ("Templates/Chunk"), nullptr);
  EXPECT_EQ(res.loadAll<engine::Template>("Templates").size(), 1u);
  res.setRoot(h.contentRoot());  // added assets survive a new root
  EXPECT_EQ(res.texture("Texture/made"), t);
  // No file stands behind this texture, so once forgotten there is nothing to load it from again.
  res.forget("Texture/made");
  EXPECT_EQ(res.texture("Texture/made"), nullptr);
  res.unloadUnused();
  res.unloadUnused();
  EXPECT_EQ(res.unloadUnusedCalls(), 2);
}

}  // namespace
