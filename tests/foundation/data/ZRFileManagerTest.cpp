/*
 * Builds resource packs in memory, loads them through ZRFileManager and reads the sheets back,
 * both through a CSVFile index and through ZRTableManager. A pack holds named entries: a header
 * that lists sheet names with offsets, and a text block those offsets point into. The store's file
 * manager must hold the pack before an index is created or the tables are loaded. Further tests
 * cover reading and replacing single entries, the pack asset on disk and damaged input.
 */
#include "foundation/data/ZRFileManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.hpp"
#include "engine/test/harness.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/PackFixture.hpp"

namespace {

using Index = ZRTableManager::CSVFile;

// The harness is declared first, so it is built before the store and outlives it.
class DataPack : public ::testing::Test {
 protected:
  engine::test::Harness h{{{foundation::registerTypes}}};
  TableStore store;
};

// Sheet A = "hello" at 0 and B = the three-byte "몹" at 9, from the hand-checked image.
TEST_F(DataPack, HandCheckedImageReadsBackEntriesAtTheirOffsets) {
  ASSERT_TRUE(store.files->LoadPack(Deflated(SmallPackImage())));
  Index index;
  index.Create();
  ASSERT_EQ(index.m_kData.size(), 2u);
  EXPECT_EQ(index.m_kData.at(0), (std::pair<std::string, std::int32_t>{"A", 0}));
  // B starts at 9 because the text of A takes a four-byte count and five letters: 4 + 5 = 9.
  EXPECT_EQ(index.m_kData.at(1), (std::pair<std::string, std::int32_t>{"B", 9}));
  EXPECT_EQ(index.ReadText("A"), "hello");
  EXPECT_EQ(index.ReadText("B"), "몹");
  EXPECT_EQ(index.ReadText("B")->size(), 3u);

  ASSERT_TRUE(store.tables->Load());
  EXPECT_TRUE(store.tables->IsTable("a"));
  EXPECT_TRUE(store.tables->IsTable("B"));
}

TEST_F(DataPack, CountZeroGivesAnEmptyIndexAndReadsNoText) {
  // The text entry is garbage; with count 0 nothing may look at it.
  store.SetPack(IndexHeader({}, 0), TextBytes("\xFF\xFF\xFF\x7F"));
  Index index;
  index.Create();
  EXPECT_TRUE(index.m_kData.empty());
  // An empty pack counts as a successful load, unlike a damaged one.
  EXPECT_TRUE(store.tables->Load());
  EXPECT_TRUE(store.tables->m_mkTable.empty());
}

TEST_F(DataPack, EntriesByName) {
  store.files->AddFile("csvfile", TextBytes("abc"));
  store.files->AddFile("csvfile", TextBytes("xy"));  // replaces
  store.files->m_kJSonData.Add("note", engine::Json("text"));

  EXPECT_EQ(store.files->OpenReadByte("csvfile"), TextBytes("xy"));
  std::optional<ZRFile> f = store.files->OpenRead("csvfile");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetByte(), 'x');
  EXPECT_FALSE(store.files->OpenRead("Autofile"));
  EXPECT_FALSE(store.files->OpenRead("note"));  // not bytes: missing, with a warning
  // One warning for two failed reads: the absent Autofile is a plain miss and logs nothing.
  EXPECT_EQ(h.log().count(engine::log::Level::Warning), 1);

  // GetObject adds a missing member and shares it with the pack.
  ZRJSon obj = store.files->GetObject("Tool");
  obj.Add("n", engine::Json(3));
  EXPECT_EQ(store.files->m_kJSonData.GetJson("Tool")->at("n"), 3);

  store.files->Reset();
  EXPECT_FALSE(store.files->OpenReadByte("csvfile"));
}

TEST_F(DataPack, CreateLoadsTheAssetAndSaveWritesNothing) {
  // Missing asset: an empty pack, every entry missing.
  store.files->Create();
  EXPECT_FALSE(store.files->m_kJSonData.IsLoad());
  EXPECT_TRUE(store.files->m_bCreated);

  ASSERT_TRUE(h.content.writeBytes("Gamedata/zrgame.bytes", Deflated(SmallPackImage())));
  // The first Create already asked for this path, so the remembered miss has to go before the new
  // file can be seen.
  h.rt.resources().forget(ZRFileManager::kPackPath);
  store.files->Create();
  // A two-byte sheet count, then per sheet a three-byte name record and a four-byte offset: 2 + 2
  // * (3 + 4) = 16.
  EXPECT_EQ(store.files->OpenReadByte("csvfileheader")->size(), 16u);

  auto listing = [&] {
    std::vector<std::filesystem::path> all;
    for (const auto& root : {h.dataPath(), h.persistentPath()}) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(root)) all.push_back(e.path());
    }
    return all;
  };
  const auto before = listing();
  store.files->AddFile("Autofile", TextBytes("1234"));
  store.files->Save();
  EXPECT_EQ(listing(), before);
}

// A damaged pack or index fails the load as a whole: a log line, no sheet of the pack, and the
// server's sheet already stored stays.
TEST_F(DataPack, DamagedPacksFailCleanly) {
  const engine::Bytes good = Deflated(SmallPackImage());
  struct Case {
    const char* what;
    engine::Bytes pack;  // compressed pack; empty: use header/file entries
    engine::Bytes header;
    engine::Bytes file;
  };
  // The count promises 50 bytes but five follow, so the text would end past the block.
  ZRFile fiveBytesCounted;
  fiveBytesCounted.PutInt32(50);
  fiveBytesCounted.PutBuffer(TextBytes("hello"), 0, 5);
  // The sample texts hold zero bytes, so their length of 9 is given; a plain literal would end
  // after the first byte.
  const std::vector<Case> cases = {
      {"pack cut short", engine::Bytes(good.begin(), good.begin() + good.size() / 2), {}, {}},
      {"pack not zlib", TextBytes("this is no compressed block at all"), {}, {}},
      {"header shorter than its count", {}, IndexHeader({{"A", 0}}, 3), TextBytes(std::string("\5\0\0\0hello", 9))},
      {"offset past the end", {}, IndexHeader({{"A", 400}}, 1), TextBytes(std::string("\5\0\0\0hello", 9))},
      {"negative offset", {}, IndexHeader({{"A", -4}}, 1), TextBytes(std::string("\5\0\0\0hello", 9))},
      {"text count past the end", {}, IndexHeader({{"A", 0}}, 1), fiveBytesCounted.ToArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The harness log runs on through the cases, so each one is measured by its difference.
    const int errorsBefore = h.errorLines();
    TableStore s;
    s.tables->UpdateFile("서버 - 시트.1", "ID\tname\n7\tkept");
    const bool bad_pack = !c.pack.empty();
    if (bad_pack) {
      EXPECT_FALSE(s.files->LoadPack(c.pack));
      EXPECT_FALSE(s.files->m_kJSonData.IsLoad());
      EXPECT_TRUE(s.tables->Load());  // an empty pack: nothing to add
    } else {
      s.SetPack(c.header, c.file);
      EXPECT_FALSE(s.tables->Load());
    }
    EXPECT_EQ(h.errorLines() - errorsBefore, 1);
    // In the case of the short header, entry A itself is readable, yet it must not be stored once
    // the next entry fails.
    EXPECT_EQ(s.tables->m_mkTable.size(), 1u);
    EXPECT_EQ(s.tables->FindKey("서버 - 시트", "KEPT"), 7);
  }
  h.expectErrors(static_cast<int>(cases.size()));
}

}  // namespace
