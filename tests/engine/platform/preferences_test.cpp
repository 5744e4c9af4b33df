/*
 * Exercises the typed key-value store kept in prefs.json: its round trip, its file format, and its
 * behaviour on damaged files, refused values and unusable folders. A Preferences object reads the
 * file when it is built and, unless write-through is turned off, saves on every change. The tests
 * therefore check the disk by building a second Preferences on the same folder. A damaged file is
 * left alone until the first write, which then keeps the old content as prefs.json.corrupt.
 */
#include "engine/platform/preferences.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.hpp"
#include "tests/engine/platform/platform_test_util.hpp"

namespace {

using engine::platform::Preferences;
namespace files = engine::platform::files;
using platformtest::ScopedLogCapture;
using platformtest::TempFolder;

TEST(PreferencesTest, ValuesSurviveAReload) {
  TempFolder dir;
  {
    // The nested folder does not exist yet, so storing a value has to create it. The inner scope
    // ends this object's life before the reload.
    Preferences prefs(dir.path() / "nested");
    prefs.setInt("LOBBY", 4);
    // The smallest 32-bit integer, written as a subtraction because the literal 2147483648 does
    // not fit in an int.
    prefs.setInt("Min", -2147483647 - 1);
    prefs.setFloat("CameraCtrl", 0.1f);
    prefs.setString("L_Type", "Guest");
    // Quotes, a newline, a backslash and non-ASCII UTF-8 bytes all need correct escaping or
    // pass-through in the JSON text.
    prefs.setString("Quote", "a \"b\"\n\\ \xED\x95\x9C");
    prefs.setString("Gone", "x");
    prefs.remove("Gone");
  }
  Preferences again(dir.path() / "nested");
  EXPECT_EQ(again.getInt("LOBBY"), 4);
  EXPECT_EQ(again.getInt("Min"), -2147483647 - 1);
  EXPECT_EQ(again.getFloat("CameraCtrl"), 0.1f);  // bit-exact after the text round trip
  EXPECT_EQ(again.getString("L_Type"), "Guest");
  EXPECT_EQ(again.getString("Quote"), "a \"b\"\n\\ \xED\x95\x9C");
  EXPECT_FALSE(again.has("Gone"));
  EXPECT_EQ(again.count(), 5u);

  // A clear reaches the disk as well, so a newly built store finds nothing.
  again.clear();
  EXPECT_EQ(Preferences(dir.path() / "nested").count(), 0u);
}

// Each entry is an object whose single key is the type tag: s, i or f. Comparing parsed documents
// keeps the test independent of key order and white space.
TEST(PreferencesTest, FileHasTheTypedEntryFormat) {
  TempFolder dir;
  Preferences prefs(dir.path());
  prefs.setString("L_Type", "Guest");
  prefs.setInt("LOBBY", 4);
  prefs.setFloat("CameraCtrl", 0.5f);

  auto text = files::readText(dir / "prefs.json");
  ASSERT_TRUE(text);
  auto doc = nlohmann::json::parse(*text);
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"format": "prefs/1", "entries": {
      "L_Type": {"s": "Guest"}, "LOBBY": {"i": 4}, "CameraCtrl": {"f": 0.5}}})"));
}

TEST(PreferencesTest, WrongTypeReadGivesTheDefault) {
  TempFolder dir;
  // A file written by hand, as another build might leave it.
  ASSERT_TRUE(files::writeText(dir / "prefs.json", R"({"format": "prefs/1", "entries": {
      "I": {"i": 7}, "F": {"f": 2.5}, "S": {"s": "seven"}}})"));
  Preferences prefs(dir.path());
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  const Case cases[] = {
      {"I", 7, -1.0f, "def"},
      {"F", -1, 2.5f, "def"},
      {"S", -1, -1.0f, "seven"},
      {"Missing", -1, -1.0f, "def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(prefs.getFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(prefs.getString(c.key, "def"), c.asString);
  }
  // A set of another type replaces the type too.
  prefs.setString("I", "now text");
  // A key holds one type at a time, so the old integer 7 is gone and the default comes back.
  EXPECT_EQ(prefs.getInt("I", -1), -1);
  EXPECT_EQ(Preferences(dir.path()).getString("I"), "now text");
}

TEST(PreferencesTest, CorruptFileStartsEmptyAndIsKeptAside) {
  // Well-formed and with the right format tag, so only its size can cause the refusal: the padding
  // alone fills kMaxFileBytes and the rest goes over it.
  const std::string oversized = R"({"format": "prefs/1", "entries": {}, "pad": ")" +
                                std::string(Preferences::kMaxFileBytes, 'x') + "\"}";
  const std::string cases[] = {
      "{\"format\": \"prefs/1\", \"entries\": {",  // cut off
      "not json at all",
      R"({"format": "prefs/2", "entries": {}})",
      R"({"entries": {"A": {"i": 1}}})",
      R"({"format": "prefs/1", "entries": []})",
      R"([1, 2, 3])",
      oversized,
      R"({"format": "prefs/1", "entries": {"A": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
      std::string(R"({"format": "prefs/1", "entries": {}})") + '\0' + "ignored by a parser",
  };
  for (const auto& original : cases) {
    SCOPED_TRACE(original.substr(0, 40));
    TempFolder dir;
    ASSERT_TRUE(files::writeText(dir / "prefs.json", original));
    ScopedLogCapture log;
    Preferences prefs(dir.path());
    // Whatever the damage, the store starts empty and gives exactly one warning, which names the
    // file.
    EXPECT_EQ(prefs.count(), 0u);
    EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
    EXPECT_EQ(log->countContaining(engine::log::Level::Warning, "prefs.json"), 1);

    // Reads and a save of nothing new leave the bad file as it was.
    EXPECT_EQ(prefs.getInt("A", 9), 9);
    // The read bound of 8u << 20, or 8388608 bytes, is passed so that the oversized case can be
    // read back whole.
    EXPECT_EQ(files::readText(dir / "prefs.json", 8u << 20), original);
    EXPECT_FALSE(files::exists(dir / "prefs.json.corrupt"));

    prefs.setInt("A", 1);
    EXPECT_EQ(files::readText(dir / "prefs.json.corrupt", 8u << 20), original);
    EXPECT_EQ(Preferences(dir.path()).getInt("A"), 1);
    // Still the single warning from loading: setting the old file aside adds none, and neither
    // does reading the new one.
    EXPECT_EQ(log->count(engine::log::Level::Warning), 1);
  }
}

// Damage inside single entries costs only those entries. Of seven, Good and Text survive. The five
// skipped are 4294967296, which is 2^32 and too big for an int, an entry with two tags, an unknown
// tag, a number under the string tag, and a bare number.
TEST(PreferencesTest, MalformedEntriesAreSkippedAndTheFileKeptAside) {
  TempFolder dir;
  const std::string original = R"({"format": "prefs/1", "entries": {
      "Good": {"i": 3}, "Big": {"i": 4294967296}, "TwoTags": {"i": 1, "s": "x"},
      "BadTag": {"q": 1}, "WrongKind": {"s": 5}, "Bare": 5, "Text": {"s": "ok"}}})";
  ASSERT_TRUE(files::writeText(dir / "prefs.json", original));
  ScopedLogCapture log;
  Preferences prefs(dir.path());
  EXPECT_EQ(prefs.count(), 2u);
  EXPECT_EQ(prefs.getInt("Good"), 3);
  EXPECT_EQ(prefs.getString("Text"), "ok");
  EXPECT_EQ(log->countContaining(engine::log::Level::Warning, "skipped 5"), 1);

  // Saving would lose the five skipped entries, so the original text is kept aside first, even
  // though no value was set.
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(files::readText(dir / "prefs.json.corrupt"), original);
  EXPECT_EQ(Preferences(dir.path()).count(), 2u);
}

// Twenty changes mean twenty saves over the same file. The exact listing shows that they leave
// neither temporaries nor a .corrupt copy.
TEST(PreferencesTest, WriteThroughLeavesOnlyTheFile) {
  TempFolder dir;
  Preferences prefs(dir.path());
  for (int i = 0; i < 20; ++i) prefs.setInt("K" + std::to_string(i), i);
  EXPECT_EQ(files::listFiles(dir.path()), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(Preferences(dir.path()).getInt("K19"), 19);
}

TEST(PreferencesTest, WithoutWriteThroughOnlySaveWrites) {
  TempFolder dir;
  Preferences prefs(dir.path());
  // From here a set changes memory only. A second store on the folder cannot see the value until
  // save is called.
  prefs.setWriteThrough(false);
  prefs.setString("Beginer", "1");
  EXPECT_FALSE(files::exists(dir / "prefs.json"));
  EXPECT_FALSE(Preferences(dir.path()).has("Beginer"));
  ASSERT_TRUE(prefs.save());
  EXPECT_TRUE(Preferences(dir.path()).has("Beginer"));
  EXPECT_EQ(files::listFiles(dir.path()), std::vector<std::string>{"prefs.json"});
}

// JSON has no form for NaN or infinity, so such a value is refused with a warning and the earlier
// 1.5 stays, in the file too.
TEST(PreferencesTest, NonFiniteFloatIsRefused) {
  TempFolder dir;
  Preferences prefs(dir.path());
  prefs.setFloat("F", 1.5f);
  ScopedLogCapture log;
  prefs.setFloat("F", std::numeric_limits<float>::quiet_NaN());
  prefs.setFloat("F", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log->count(engine::log::Level::Warning), 2);
  EXPECT_EQ(Preferences(dir.path()).getFloat("F"), 1.5f);
}

// The store is pointed at a regular file, so no folder can be made there. Values still work for
// the life of the object, and save reports the failure.
TEST(PreferencesTest, UnwritableFolderKeepsValuesInMemory) {
  TempFolder dir;
  ASSERT_TRUE(files::writeText(dir / "blocker", "a file where the folder should be"));
  ScopedLogCapture log;
  Preferences prefs(dir / "blocker");
  prefs.setInt("A", 1);
  EXPECT_EQ(prefs.getInt("A"), 1);
  EXPECT_FALSE(prefs.save());
  EXPECT_GE(log->count(engine::log::Level::Warning), 1);
}

}  // namespace
