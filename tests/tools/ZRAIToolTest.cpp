// The behaviour-script compiler: the document bytes, kept member order, and the refusals that
// name their JSON pointer.
#include "tools/ZRAITool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codec/bson.hpp"
#include "engine/codec/zlib.hpp"
#include <nlohmann/json.hpp>

namespace {

TEST(AITool, AnEmptyRootInflatesToItsBsonBytes) {
  std::string error;
  const auto script = ZRAITool::Parse(R"({"AI": {}})", error);
  ASSERT_TRUE(script) << error;
  const auto bytes = ZRAITool::Compile(*script);
  ASSERT_TRUE(bytes);
  const auto plain = engine::zlib::inflate(*bytes);
  ASSERT_TRUE(plain);
  // The outer document is 0x0E = 14 bytes: 4 for its length, 1 for type 0x03 (embedded document),
  // 3 for "AI" and its NUL, 5 for the empty inner document and 1 for the closing zero.
  EXPECT_EQ(*plain, (engine::Bytes{0x0E, 0, 0, 0, 0x03, 0x41, 0x49, 0, 0x05, 0, 0, 0, 0, 0}));
}

TEST(AITool, LabelsAreUtf8AndOrderIsKept) {
  std::string error;
  const auto script = ZRAITool::Parse(R"({"AI": {"확률 50 YES": {}, "시작": {"AI리셋": {}}, "10초 지난후": {}}})", error);
  ASSERT_TRUE(script) << error;
  const auto plain = engine::zlib::inflate(*ZRAITool::Compile(*script));
  ASSERT_TRUE(plain);
  const std::string raw(plain->begin(), plain->end());
  // The length 8 is given because a plain C string would stop at the NUL: 1 type byte, 6 bytes for
  // two Hangul syllables, 1 NUL.
  EXPECT_NE(raw.find(std::string("\x03시작\0", 8)), std::string::npos);  // type, name, NUL
  const engine::Json back = engine::bson::decode(*plain);
  std::vector<std::string> keys;
  for (auto it = back["AI"].begin(); it != back["AI"].end(); ++it) keys.push_back(it.key());
  // Sorted keys would put "10초 지난후" first, so a container that sorts its members fails here.
  EXPECT_EQ(keys, (std::vector<std::string>{"확률 50 YES", "시작", "10초 지난후"}));
}

TEST(AITool, RefusalsNameTheirPointer) {
  struct Case {
    const char* text;
    const char* pointer;
  };
  // In the last case the slash inside the key appears as ~1 in the pointer, and the duplicate is
  // refused though it lies outside "AI".
  const Case cases[] = {
      {R"({"AI": {"시작": {"한번실행": {}, "한번실행": {}}}})", "/AI/시작/한번실행"},
      {R"({"AI": {"시작": {"시작 ": {}}}})", "/AI/시작/시작 "},
      {R"({"AI": {"시작": 5}})", "/AI/시작"},
      {R"({"AI": [1, 2]})", "/AI"},
      {R"({"X": {"a/b": {}, "a/b": {}}, "AI": {}})", "/X/a~1b"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ZRAITool::Parse(c.text, error)) << c.text;
    // Searching backwards from position 0 is a prefix test. The colon ends the pointer, so "/AI"
    // doesn't pass for "/AI/시작".
    EXPECT_EQ(error.rfind(std::string(c.pointer) + ":", 0), 0u) << error;
  }
}

TEST(AITool, TheCommandWritesTheDocumentOrRefusesWithoutTouchingTheOutput) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zraitool_test";
  std::filesystem::create_directories(dir);
  const auto src = dir / "a.json", out = dir / "Gamedata" / "a.bytes";
  { std::ofstream(src) << R"({"AI": {"시작": {}}})"; }
  // The temporary stream above is closed at the end of its statement, so the source is complete on
  // disk. The Gamedata folder isn't made here; the command has to create it.
  std::ostringstream o, e;
  EXPECT_EQ(ZRAITool::RunAI({src.string(), out.string()}, o, e), 0) << e.str();
  const auto size = std::filesystem::file_size(out);
  { std::ofstream(src) << R"({"AI": {"없는노드": {}}})"; }
  EXPECT_EQ(ZRAITool::RunAI({src.string(), out.string()}, o, e), 1);
  EXPECT_EQ(std::filesystem::file_size(out), size);
  std::filesystem::remove_all(dir);
}

}  // namespace
