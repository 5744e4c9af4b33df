/*
 * Tests the table store from single cells up to whole loads. Sheet text is split into columns and
 * into rows keyed by ID, and names of sheets, columns and rows are looked up without regard to
 * ASCII case. Sheets come in by UpdateFile, a server reply, a pack or a folder. ReceiveCSV takes
 * the reply first, fills in the pack's remaining sheets and then builds the typed data, so the
 * tests add a ZRArrayManager before they call it.
 */
#include "foundation/data/ZRTableManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/test/harness.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/register_types.hpp"
#include "tests/foundation/PackFixture.hpp"
#include "tests/foundation/ScratchFolder.hpp"

namespace {

using Sheet = ZRTableManager::ZRLoadCSV;

// The empty text after the last line break becomes a row of its own with key 0, and 1,200 has a
// thousands comma for the number lookups.
constexpr const char* kItems = "ID\tname\tHP\r\n1\tSword\t10\r\n2\tShield\t1,200\r\n";

// Gives a sheet that is not in a store, for the tests that address the sheet class directly.
Sheet Parse(std::string_view text) {
  Sheet s;
  s.Load(text);
  return s;
}

class TableStoreTest : public ::testing::Test {
 protected:
  engine::test::Harness h{{{foundation::registerTypes}}};
  TableStore store;
};

TEST_F(TableStoreTest, CrLfSheetGivesColumnsRowsAndLookups) {
  // The part after the last dot is the version and does not belong to the sheet's name.
  store.tables->UpdateFile("Items.1", kItems);
  const Sheet* s = store.tables->GetTable("items");
  ASSERT_NE(s, nullptr);
  // Copied to a vector so that the order is checked too: columns keep their place in the file.
  std::vector<std::pair<std::string, std::int32_t>> columns(s->m_mkColumn.begin(), s->m_mkColumn.end());
  EXPECT_EQ(columns, (std::vector<std::pair<std::string, std::int32_t>>{{"ID", 0}, {"NAME", 1}, {"HP", 2}}));
  std::vector<std::int32_t> keys;
  for (const auto& [key, cells] : s->m_mkData) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{1, 2, 0}));     // row 0: the empty last line
  EXPECT_EQ(s->m_mkData.find(1)->back(), "");                 // the cell after the CR
  EXPECT_EQ(store.tables->GetTableCount("ITEMS"), 3);
  EXPECT_EQ(store.tables->GetTableInt("Items", "hp", 2), 1200);
  EXPECT_EQ(store.tables->GetTable("Items", "name", 1), "Sword");
  EXPECT_EQ(store.tables->FindKey("Items", "sword"), 1);
  EXPECT_EQ(store.tables->FindKey("Items", ""), 0);
  EXPECT_EQ(store.tables->FindName("Items", 2), "Shield");
  // A missing row or column in a known sheet reads as the empty string, a missing sheet as no
  // value.
  EXPECT_EQ(store.tables->FindName("Items", 9), "");
  EXPECT_EQ(store.tables->FindName("Nothing", 1), std::nullopt);
  EXPECT_EQ(store.tables->GetString("Items", "SHIELD", "HP"), "1,200");
  EXPECT_EQ(store.tables->GetString("Items", "SHIELD", "Weight"), "");
  EXPECT_EQ(store.tables->GetString("Nothing", "SHIELD", "HP"), std::nullopt);

  const engine::Json json = *store.tables->ConvertJson("Items");
  // Row 0, the empty last line, is left out of the JSON.
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[1], (engine::Json{{"ID", "2"}, {"NAME", "Shield"}, {"HP", "1,200"}}));
  // The object keeps column order; sorted keys would put HP first.
  EXPECT_EQ(json[0].begin().key(), "ID");
  EXPECT_EQ((*store.tables->ConvertJsonOld("Items"))["List"], json);
  EXPECT_EQ(store.tables->ConvertJson("Nothing"), std::nullopt);
}

TEST_F(TableStoreTest, FirstKeyAndFirstHeaderWin) {
  const Sheet s = Parse("ID\tName\tNAME \tHP\n5\tfirst\tx\t1\n5\tsecond\ty\t2\n6\tfirst\n7\n8\tnamed\n");
  // The header NAME with a trailing space trims to the same name as column 1 and is dropped, while
  // HP still reads cell 3.
  EXPECT_EQ(*s.m_mkColumn.find("NAME"), 1);
  EXPECT_EQ(s.GetString(5, "name"), "first");
  EXPECT_EQ(s.GetInt(5, "HP"), 1);
  // A short row reads "" and 0 past its end; key 6 keeps "FIRST" for key 5.
  EXPECT_EQ(s.GetString(6, "HP"), "");
  EXPECT_EQ(s.GetInt(6, "HP"), 0);
  EXPECT_EQ(s.FindKey("first"), 5);
  EXPECT_EQ(s.FindKey("named"), 8);
  EXPECT_EQ(s.GetCount(), 5);  // 5, 6, 7, 8 and the empty last line
}

TEST_F(TableStoreTest, NumbersAreReadAtLookup) {
  store.tables->UpdateFile("N", "ID\tV\n1\t12.5\n2\t16777217\n3\tabc\n4\t1e40\n5\t3e9\n6\t-3e9\n7\t-2.5\n");
  const Sheet* s = store.tables->GetTable("n");
  // The sheet's own GetInt takes whole numbers, so 12.5 gives 0, while GetTableInt below goes
  // through a float and cuts it to 12.
  EXPECT_EQ(s->GetInt(1, "V"), 0);
  struct Case {
    std::int32_t key;
    float asFloat;
    std::int32_t asInt;
  };
  // A 32-bit float holds 24 significant bits, so 16777217 = 2^24 + 1 becomes 2^24. 3e9 fits a
  // float but exceeds INT32_MAX, 2147483647.
  const Case cases[] = {
      {1, 12.5f, 12},
      {2, 16777216.0f, 16777216},  // through a 32-bit float
      {3, 0.0f, 0},
      {4, 0.0f, 0},  // beyond float: no number
      {5, 3e9f, INT32_MAX},  // saturates
      {6, -3e9f, INT32_MIN},
      {7, -2.5f, -2},  // toward zero
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(store.tables->GetTableFloat("N", "V", c.key), c.asFloat) << c.key;
    EXPECT_EQ(store.tables->GetTableInt("N", "V", c.key), c.asInt) << c.key;
  }
  EXPECT_EQ(store.tables->GetTableInt("N", "Missing", 1), 0);
  EXPECT_EQ(store.tables->GetTableInt("Missing", "V", 1), 0);
}

TEST_F(TableStoreTest, NamesCompareUpperCasedAsciiOnly) {
  store.tables->UpdateFile("Language - new.1", "ID\tname\tKorean\n1\tStart\t시작\n");
  store.tables->UpdateFile("QRD_아이템 - 칼러.1", "ID\tname\n1\tRed\n");
  for (const char* name : {"Language - new", "LANGUAGE - NEW", "language - New"}) {
    EXPECT_TRUE(store.tables->IsTable(name)) << name;
  }
  EXPECT_FALSE(store.tables->IsTable(" Language - new"));  // not trimmed
  EXPECT_EQ(store.tables->GetTable("language - new", "korean", 1), "시작");
  EXPECT_TRUE(store.tables->IsTable("qrd_아이템 - 칼러"));
  EXPECT_NE(store.tables->m_mkTable.find("QRD_아이템 - 칼러"), store.tables->m_mkTable.end());
}

TEST_F(TableStoreTest, FindAndRandomTable) {
  store.tables->UpdateFile("B", "ID\tName\tGroup\tNum\n1\t0\tgun\t10\n2\tStone\tgun\t20\n3\t돌\trock\t30\n4\tx\tGun\n");
  struct Case {
    const char* column;
    const char* value;
    std::int32_t key;
  };
  // Find ignores case, wants at least two characters and returns the first matching row: GUN fits
  // rows 1, 2 and 4 and gives 1. Characters are counted, not bytes, so 돌 with its three UTF-8
  // bytes is too short.
  for (const Case& c : std::vector<Case>{{"Name", "stone", 2},
                                         {"name", "STONE", 2},
                                         {"Name", "0", 0},  // too short: never matches
                                         {"Name", "", 0},
                                         {"Name", "돌", 0},  // one character
                                         {"Group", "GUN", 1},
                                         {"Num", "30", 3},
                                         {"Missing", "stone", 0}}) {
    EXPECT_EQ(store.tables->Find("B", c.column, c.value), c.key) << c.column << " " << c.value;
  }
  // Exact, case-sensitive match; rows 1 and 2 only.
  std::set<std::string> seen;
  // If both rows are equally likely, 64 draws miss one of them with a chance of 2^-63.
  for (int i = 0; i < 64; ++i) seen.insert(*store.tables->RandomTable("B", "Group", "gun", "Num"));
  EXPECT_EQ(seen, (std::set<std::string>{"10", "20"}));
  EXPECT_EQ(store.tables->RandomTable("B", "Group", "Gun", "Num"), "");  // row 4 has no Num cell
  EXPECT_EQ(store.tables->RandomTable("B", "Group", "none", "Num"), std::nullopt);
  // An unknown column falls back to column 0, the ID, so 3 picks row 3; Find gives 0 for such a
  // column instead.
  EXPECT_EQ(store.tables->RandomTable("B", "Missing", "3", "Group"), "rock");  // column 0
  EXPECT_EQ(store.tables->RandomTable("Nothing", "Group", "gun", "Num"), std::nullopt);
}

// The server's reply merged over the pack: ".3" ignored (the pack's copy stays), ".4" taken,
// unlisted sheets always taken; then the pack's remaining sheets; then the typed data once.
TEST_F(TableStoreTest, ReplyVersionsAndPackMerge) {
  auto& data = store.object->addComponent<ZRArrayManager>();
  const std::string mob = "스테이지 - 몹";
  ZRFile texts;
  ZRFile head;
  head.PutInt16(2);
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {mob, "ID\tname\n1\tpack\n"}, {"몹 - 정보", "ID\tname\n1\tpack\n"}}) {
    head.PutString(name);
    // The offset is taken before the text is written, so it points at the text's count.
    head.PutInt32(static_cast<std::int32_t>(texts.GetPosition()));
    texts.PutStringLong(text);
  }
  store.SetPack(head.ToArray(), texts.ToArray());

  auto reply = [](std::vector<std::pair<std::string, std::string>> files) {
    engine::Json j = engine::Json::object();
    j["CSVFile"] = engine::Json::array();
    for (auto& [name, text] : files) j["CSVFile"].push_back({{"Name", name}, {"Filedata", text}});
    return j;
  };
  store.tables->ReceiveCSV(
      reply({{mob + ".3", "ID\tname\n1\tserver3\n"}, {"몹 - 정보.1", "ID\tname\n1\tserver\n"}}));
  EXPECT_EQ(store.tables->FindName(mob, 1), "pack");
  EXPECT_EQ(store.tables->FindName("몹 - 정보", 1), "server");
  EXPECT_TRUE(data.IsInit());

  // Another run's store over the same pack; a sheet listed twice keeps its newest copy.
  auto other = engine::SceneObject::create("Other");
  auto& s = other->addComponent<ZRTableManager>();
  // Version 4 is accepted, 5 replaces it, and the second 4 is older than the copy held and is
  // dropped.
  s.ReceiveCSV(reply({{mob + ".4", "ID\tname\n1\tserver4\n"},
                      {mob + ".5", "ID\tname\n1\tserver5\n"},
                      {mob + ".4", "ID\tname\n1\tolder again\n"}}));
  EXPECT_EQ(s.FindName(mob, 1), "server5");
  EXPECT_EQ(s.FindName("몹 - 정보", 1), "pack");
  EXPECT_FALSE(ZRTableManager::ZRLoadCSV().FindColume("x"));
  EXPECT_EQ(ZRTableManager::GetExtString("a.b.12"), "12");
  // A dot in first place is no separator, and a name without a dot comes back whole.
  EXPECT_EQ(ZRTableManager::GetExtString(".hidden"), ".hidden");
  EXPECT_EQ(ZRTableManager::GetExtString("plain"), "plain");
}

TEST_F(TableStoreTest, ReplyWithoutSheetsStillBuildsFromThePack) {
  auto& data = store.object->addComponent<ZRArrayManager>();
  ASSERT_TRUE(store.files->LoadPack(Deflated(SmallPackImage())));
  store.tables->ReceiveCSV(engine::Json::object());
  // The text of A is the single word hello, a header without rows, and that is enough to register
  // the sheet.
  EXPECT_TRUE(store.tables->IsTable("A"));
  EXPECT_TRUE(data.IsInit());
}

TEST_F(TableStoreTest, BrokenPackLeavesTheTypedDataUnbuilt) {
  h.expectErrors(1);
  auto& data = store.object->addComponent<ZRArrayManager>();
  store.SetPack(IndexHeader({{"A", 0}}, 2), TextBytes(std::string("\5\0\0\0hello", 9)));
  // The reply's sheet is stored although the pack fails. The pack's index promises two sheets and
  // holds one, so A is not taken and the typed data is not built.
  store.tables->ReceiveCSV(engine::Json{{"CSVFile", {{{"Name", "S.1"}, {"Filedata", "ID\n1"}}}}});
  EXPECT_TRUE(store.tables->IsTable("S"));
  EXPECT_FALSE(store.tables->IsTable("A"));
  EXPECT_FALSE(data.IsInit());
}

TEST_F(TableStoreTest, ToolLoadReplacesEverySheetByTheFolderFiles) {
  ScratchFolder scratch;
  const std::filesystem::path folder = std::filesystem::path(ZRVexalLib::ZRLib::pathForDocumentsPath()) / "CSV";
  std::filesystem::create_directories(folder);
  // Binary mode writes line ends and the byte order mark unchanged.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  };
  write("무기업그레이드 - 부스터.txt", "ID\tname\n1\t부스터\n");
  write("Items.tsv", std::string("\xEF\xBB\xBF") + kItems);  // a byte order mark is no part of the text
  // Has the same sheet name as Items.tsv once the extension is dropped, so three files give two
  // sheets.
  write("Items.txt", "ID\tname\n1\tsecond file\n");
  store.tables->UpdateFile("Old.1", "ID\n1");

  store.tables->ToolLoad();
  EXPECT_FALSE(store.tables->IsTable("Old"));
  EXPECT_EQ(store.tables->m_mkTable.size(), 2u);
  EXPECT_EQ(store.tables->FindKey("무기업그레이드 - 부스터", "부스터"), 1);
  EXPECT_EQ(store.tables->FindName("items", 1), "Sword");  // first file listed wins
  EXPECT_TRUE(store.tables->FindColume("ITEMS", "id"));
}

TEST_F(TableStoreTest, MergingRowsIntoASheet) {
  Sheet s = Parse("ID\tname\n1\tOne\n2\tTwo\n");
  // Merge text has no header: its first line is already a row. A known ID replaces that row, a new
  // one is added, and a line whose ID is no number is skipped.
  s.UpdateFile("1\tUno\n3\tThree\nx\tskipped\n");
  EXPECT_EQ(s.GetString(1, "name"), "Uno");
  EXPECT_EQ(s.FindKey("one"), 1);  // the name index keeps the old name
  EXPECT_EQ(s.FindKey("three"), 3);
  EXPECT_EQ(s.GetCount(), 4);  // 1, 2, the header's empty last line as 0, and 3
}

}  // namespace
