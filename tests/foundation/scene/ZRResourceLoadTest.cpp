// Loads through the running runtime: app folders, "Gamedata/" assets, data-pack entries and
// raw files shipped with the app.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/codec/zlib.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/TestBytes.hpp"

namespace {

using ZRVexalLib::ZRLib;

// Each test gets a runtime with its own content and folders, so the assets it reads are the ones
// it wrote.
class ResourceLoads : public ::testing::Test {
 protected:
  engine::test::Harness h{{{foundation::registerTypes}}};

  // A document's binary form at "Gamedata/{name}".
  void WriteDocument(const std::string& name, const engine::Json& object) {
    ZRJSon doc(std::make_shared<engine::Json>(object));
    // A failed ASSERT in a helper leaves the helper, not the calling test, which would then go on
    // without its asset.
    ASSERT_TRUE(h.content.writeBytes("Gamedata/" + name + ".bytes", *doc.ToArray()));
  }
};

TEST_F(ResourceLoads, AppFoldersComeFromTheRuntimeUnlessSet) {
  const engine::platform::Application& app = h.rt.application();
  EXPECT_EQ(ZRLib::GetDataPath(), app.dataPath());
  EXPECT_EQ(ZRLib::GetPersistentDataPath(), app.persistentDataPath());

  // Local documents land in the runtime's persistent folder with nothing set at start-up.
  ZRJSon doc;
  doc.Add("Now", engine::Json("2024_3_7"));
  doc.SaveLocal("day");
  EXPECT_TRUE(std::filesystem::is_regular_file(app.persistentDataPath() / "day"));

  // Folders set by hand win over those of the runtime, and setting empty paths gives the choice
  // back. Without that last call the scratch folder would stay set for later tests.
  const std::filesystem::path scratch = app.persistentDataPath() / "other";
  ZRLib::SetAppFolders(scratch, scratch);
  EXPECT_EQ(ZRLib::GetPersistentDataPath(), scratch);
  ZRLib::SetAppFolders({}, {});
  EXPECT_EQ(ZRLib::GetPersistentDataPath(), app.persistentDataPath());
}

// Load() and LoadGamedata() take the full path and return the object; LoadFile() takes the bare
// name and returns a bool.
TEST_F(ResourceLoads, DocumentAssetsByPathAndByName) {
  WriteDocument("ship", {{"Name", "Hawk"}, {"Level", 3}});

  ZRJSon doc;
  std::shared_ptr<engine::Json> object = doc.Load("Gamedata/ship");
  ASSERT_NE(object, nullptr);
  // The returned pointer is the object the document itself holds, not a copy, so changes through
  // it show in the document.
  EXPECT_EQ(object, doc.GetObject());
  EXPECT_EQ(doc.GetString("Name"), "Hawk");

  ZRJSon byName;
  EXPECT_TRUE(byName.LoadFile("ship"));
  EXPECT_EQ(byName.GetInt("Level"), 3);
  ZRJSon byGamedata;
  ASSERT_NE(byGamedata.LoadGamedata("Gamedata/ship"), nullptr);
  EXPECT_EQ(byGamedata.GetInt("Level"), 3);
}

// Three outcomes to keep apart: a missing asset is reported quietly, a corrupt one throws, and an
// empty one counts as found but leaves no object. In the first two the earlier members survive.
TEST_F(ResourceLoads, MissingEmptyAndCorruptDocumentAssets) {
  ZRJSon doc;
  doc.Add("Keep", engine::Json(1));

  // Missing: nothing, and the members stay.
  EXPECT_EQ(doc.Load("Gamedata/none"), nullptr);
  EXPECT_FALSE(doc.LoadFile("none"));
  EXPECT_FALSE(doc.LoadFile("../Gamedata/none"));  // refused by the resources
  EXPECT_EQ(doc.GetInt("Keep"), 1);

  // BSON that does not decode ends the load; the members stay.
  ASSERT_TRUE(h.content.writeBytes("Gamedata/bad.bytes", engine::zlib::deflate(HexBytes("05 00 00 00 01"))));
  EXPECT_THROW(doc.LoadFile("bad"), ZRDataError);
  EXPECT_EQ(doc.GetInt("Keep"), 1);

  // An empty asset exists but decodes to no object.
  ASSERT_TRUE(h.content.writeBytes("Gamedata/empty.bytes", {}));
  // True means that the asset was found; whether it held an object has to be asked with IsLoad().
  // Load() returns null in both situations.
  EXPECT_TRUE(doc.LoadFile("empty"));
  EXPECT_FALSE(doc.IsLoad());
  ZRJSon other;
  EXPECT_EQ(other.Load("Gamedata/empty"), nullptr);
}

TEST_F(ResourceLoads, ByteStreamFromAGamedataBlock) {
  ASSERT_TRUE(h.content.writeBytes("Gamedata/turrets.bytes", engine::zlib::deflate(HexBytes("01 00 00 00 2A"))));
  ASSERT_TRUE(h.content.writeBytes("Gamedata/short.bytes", HexBytes("78 9C 03 00 00 00 00 01 00")));  // 9 bytes
  // The asset itself is not empty, but it inflates to nothing, and that is refused like a missing
  // one.
  ASSERT_TRUE(h.content.writeBytes("Gamedata/nothing.bytes", engine::zlib::deflate({})));

  ZRFile file;
  ASSERT_TRUE(file.LoadGamedata("turrets"));
  EXPECT_EQ(file.GetInt32(), 1);
  EXPECT_EQ(file.GetByte(), 0x2A);
  file.PutByte(7);  // the inflated stream grows
  // Four bytes of integer, the byte 0x2A and the appended 7 make six.
  EXPECT_EQ(file.ToArray().size(), 6u);

  // Starts with one byte so that a failed load which cleared or replaced the content would be
  // noticed.
  ZRFile kept(HexBytes("AA"));
  for (const char* name : {"missing", "short", "nothing"}) {
    EXPECT_FALSE(kept.LoadGamedata(name)) << name;
  }
  EXPECT_EQ(kept.ToArray(), HexBytes("AA"));
}

TEST_F(ResourceLoads, DataPackEntriesWithoutExtensions) {
  ZRFile none;
  // Without a ZRFileManager in the scene, loading reports false and saving does nothing, but
  // neither one throws.
  EXPECT_FALSE(none.LoadResources("csvfile"));  // no pack manager yet
  none.SaveResources("csvfile");

  engine::Ref<engine::SceneObject> managers = engine::SceneObject::create("Managers");
  ZRFileManager& pack = managers->addComponent<ZRFileManager>();

  ZRFile out;
  out.PutString("abc");
  out.SaveResources("blocks.group.bytes");  // the last extension is cut
  out.SaveResources(".hidden");             // a leading dot is no extension
  // A string is stored as a two-byte length, low byte first, followed by its characters: 03 00,
  // then "abc".
  EXPECT_EQ(pack.OpenReadByte("blocks.group"), HexBytes("03 00 61 62 63"));
  EXPECT_TRUE(pack.OpenReadByte(".hidden").has_value());

  ZRFile in;
  // Finds the entry saved as "blocks.group.bytes": both names lose their last extension and meet
  // at "blocks.group".
  ASSERT_TRUE(in.LoadResources("blocks.group.txt"));
  EXPECT_EQ(in.GetString(), "abc");
  EXPECT_FALSE(in.LoadResources("absent.bytes"));
}

// Written and read as raw memory, 8 bytes in all, so the order and types of the fields are the
// file format.
struct RawRecord {
  std::int32_t nId;
  float fValue;
};

TEST_F(ResourceLoads, RawFilesShippedWithTheApp) {
  const std::filesystem::path folder = h.dataPath() / ZRLib::kStreamAssetsFolder / "Records";
  ASSERT_TRUE(engine::platform::files::makeDir(folder));
  const RawRecord record{42, 1.5f};
  ASSERT_TRUE(engine::platform::files::writeAll(folder / "one.bin", ZRLib::RawSerializeEx(record)));
  // Three bytes cannot fill the 8-byte record; the read must give nothing instead of a half-filled
  // one.
  ASSERT_TRUE(engine::platform::files::writeAll(folder / "short.bin", HexBytes("01 02 03")));
  ASSERT_TRUE(engine::platform::files::writeAll(folder / "empty.bin", {}));

  std::optional<RawRecord> read = ZRLib::GetStreamAssetsFile<RawRecord>("Records/one.bin");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->nId, 42);
  EXPECT_EQ(read->fValue, 1.5f);
  // A link inside the folder that leads out of it is not followed.
  const std::filesystem::path outside = h.dataPath() / "outside";
  ASSERT_TRUE(engine::platform::files::makeDir(outside));
  ASSERT_TRUE(engine::platform::files::writeAll(outside / "one.bin", ZRLib::RawSerializeEx(record)));
  std::filesystem::create_directory_symlink(outside, folder / "away");
  // The last name leads to a complete record outside the folder, so only the rule about links can
  // refuse it. The "../" and absolute names are refused as well, since a name has to stay below
  // the streaming folder.
  for (const char* name : {"Records/missing.bin", "Records/short.bin", "Records/empty.bin", "../Records/one.bin",
                           "/etc/passwd", "Records/away/one.bin"}) {
    EXPECT_FALSE(ZRLib::GetStreamAssetsFile<RawRecord>(name).has_value()) << name;
  }
}

}  // namespace
