/*
 * Checks the expression parser, the AES string helpers and the encrypted configuration loader,
 * from plain strings up to components in a running harness. The parts build on each other: the
 * cipher constants that prove the AES helpers also serve as the configuration text, so a failure
 * in the AES tests usually explains one in the configuration tests. The fixture tests capture the
 * log, because refused input is reported by a plain false or empty result plus a log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/lib/ConfigMgr.hpp"
#include "foundation/lib/CryptUtil.hpp"
#include "foundation/lib/ZRParse.hpp"
#include "foundation/register_types.hpp"

namespace {

// The reference cipher text was made with OpenSSL's command line and Python's hashlib,
// not with the code under test.
constexpr const char* kPassword = "pass-가나";
// The key IP has no quotes on purpose: loading this text also proves that the configuration reader
// accepts bare names.
constexpr const char* kPlain = R"({"Type":2,IP:"10.0.0.7","Debug":1})";
// Belongs to exactly this kPlain and kPassword; changing either one needs a new cipher text from
// an outside tool.
constexpr const char* kCipher = "D159OEAAhEaZeoarAIboNCb9fEDGJvfq6Kgw/fvYB1ocSO/+dbv1EWoVM9+gBezC";

// Swaps the global log sink for a capturing one during each test and puts the old one back. The
// fixture is built anew for every test, so counts start at zero.
class QuietLog : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = engine::log::setSink(sink_); }
  void TearDown() override { engine::log::setSink(previous_); }

  std::shared_ptr<engine::log::CaptureSink> sink_ = std::make_shared<engine::log::CaptureSink>();
  std::shared_ptr<engine::log::Sink> previous_;
};

using ZRParseTest = QuietLog;

// The cases pin precedence and grouping: "-2 ^ 2" is -(2 ^ 2) = -4, and "2 ^ 3 ^ 2" groups from
// the right, 2 ^ 9 = 512.
TEST_F(ZRParseTest, EvaluatesArithmeticOverConstants) {
  ZRParse parse;
  parse.AddData("HP", "120");
  parse.AddData("Half", "0.5");
  struct Case {
    const char* expression;
    double value;
  };
  const Case cases[] = {
      {"1 + 2 * 3", 7},      {"(1 + 2) * 3", 9}, {"-2 ^ 2", -4},     {"2 ^ 3 ^ 2", 512},
      {"HP * Half - 60", 0}, {"7 % 4", 3},       {"1.5e1 / 3", 5},   {"--3", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse.m_kParse.Evaluate(c.expression), c.value) << c.expression;
  }
  // IsValue is true for a non-zero result: 120 - 119 = 1 passes, 120 * 0.5 - 60 = 0 does not. The
  // zero is a valid answer, so no warning may follow.
  EXPECT_TRUE(parse.IsValue("HP - 119"));
  EXPECT_FALSE(parse.IsValue("HP * Half - 60"));
  EXPECT_EQ(sink_->count(engine::log::Level::Warning), 0);
}

TEST_F(ZRParseTest, ConstantsAreReadAtEachUse) {
  ZRParse parse;
  parse.AddData("Level", "1");
  EXPECT_TRUE(parse.IsValue("Level"));
  parse.AddData("Level", "0");
  EXPECT_FALSE(parse.IsValue("Level"));
}

TEST_F(ZRParseTest, MalformedExpressionsAreFalseAndLogged) {
  ZRParse parse;
  parse.AddData("Word", "abc");
  const char* bad[] = {"", "1 +", "(1", "1 2", "Missing + 1", "Word * 2", "1 $ 2"};
  for (const char* expression : bad) EXPECT_FALSE(parse.IsValue(expression)) << expression;
  // One warning for each of the seven expressions; this is what tells a malformed expression from
  // one that is truly zero.
  EXPECT_EQ(sink_->count(engine::log::Level::Warning), 7);
  // Deep nesting ends with a refusal, not a stack overflow.
  EXPECT_FALSE(parse.IsValue(std::string(100000, '(') + "1" + std::string(100000, ')')));
  // Signs nest without any bracket, so the depth limit has to cover them as well.
  EXPECT_FALSE(parse.IsValue(std::string(100000, '-') + "1"));
}

using CryptUtilTest = QuietLog;

TEST_F(CryptUtilTest, MatchesAReferenceCipherText) {
  EXPECT_EQ(CryptUtil::AESEncryptString(kPlain, kPassword), kCipher);
  EXPECT_EQ(CryptUtil::AESDecryptString(kCipher, kPassword), kPlain);
}

TEST_F(CryptUtilTest, RoundTripsAndTrimsThePadding) {
  // The lengths matter: nothing at all, less than a block, exactly one 16-byte block, and
  // multi-byte characters.
  for (const char* text : {"", "a", "exactly16bytes!!", "한국어 텍스트"}) {
    EXPECT_EQ(CryptUtil::AESDecryptString(CryptUtil::AESEncryptString(text, "pw"), "pw"), text) << text;
  }
}

TEST_F(CryptUtilTest, BadCipherTextGivesNothing) {
  // Failure and an encrypted empty text both give "", so the warnings counted below are the only
  // sign of the difference.
  EXPECT_EQ(CryptUtil::AESDecryptString("not base64!", kPassword), "");
  EXPECT_EQ(CryptUtil::AESDecryptString("QUJD", kPassword), "");  // 3 bytes: not a whole block
  EXPECT_GE(sink_->count(engine::log::Level::Warning), 2);
}

using ConfigMgrTest = QuietLog;

TEST_F(ConfigMgrTest, ReadsTheFirstLineUnderTheConfiguredKey) {
  ConfigMgr config;
  config._Key = kPassword;
  ASSERT_TRUE(config.LoadConfig(std::string(kCipher) + "\r\nignored second line\n"));
  EXPECT_EQ(config.GetType(), 2);
  EXPECT_EQ(config.GetIP(), "10.0.0.7");
  EXPECT_TRUE(config.IsDebug());
  EXPECT_EQ(config.GetUrl(), "");
}

TEST_F(ConfigMgrTest, RefusesWithoutKeyOrWithTheWrongOneAndKeepsWhatItHad) {
  ConfigMgr config;
  EXPECT_FALSE(config.LoadConfig(kCipher));
  config._Key = kPassword;
  ASSERT_TRUE(config.LoadConfig(kCipher));
  config._Key = "wrong";
  EXPECT_FALSE(config.LoadConfig(kCipher));
  // Encrypted under the key now set, so it decrypts well and is refused for being an array instead
  // of an object.
  EXPECT_FALSE(config.LoadConfig(CryptUtil::AESEncryptString("[1,2]", "wrong")));
  EXPECT_EQ(config.GetIP(), "10.0.0.7");
  EXPECT_GE(sink_->count(engine::log::Level::Error), 3);
}

TEST_F(ConfigMgrTest, ADeeplyNestedConfigurationIsRefusedBeforeItIsParsed) {
  ConfigMgr config;
  config._Key = kPassword;
  ASSERT_TRUE(config.LoadConfig(kCipher));
  // One outer brace plus 100000 nested ones match the 100001 closing braces, so depth is the sole
  // reason for refusal. The different IP would show up if part of the text were loaded.
  std::string deep = "{IP:\"10.0.0.9\",Nest:";
  for (int i = 0; i < 100000; ++i) deep += "{a:";
  deep += "1" + std::string(100001, '}');
  EXPECT_FALSE(config.LoadConfig(CryptUtil::AESEncryptString(deep, kPassword)));
  EXPECT_EQ(config.GetIP(), "10.0.0.7");
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Warning, "nesting deeper than 100 levels"), 1);
  EXPECT_EQ(sink_->countContaining(engine::log::Level::Error, "not a JSON object; nothing loaded"), 1);
}

TEST(ConfigMgrComponent, ReadsItsResourceWithTheKeyFromProtectedStorage) {
  engine::test::Harness h{{{foundation::registerTypes}}};
  engine::Ref<engine::SceneObject> object = engine::SceneObject::create("Config");
  ConfigMgr& config = object->addComponent<ConfigMgr>();
  ZRParse& parse = object->addComponent<ZRParse>();
  EXPECT_EQ(ConfigMgr::Instance(), &config);
  EXPECT_EQ(ZRParse::Instance(), &parse);
  // The create broadcast reaches it through the manager base.
  object->sendMessage("Create");
  EXPECT_TRUE(config.m_bCreated);

  // Missing resource, then no key: both refused with an error line.
  EXPECT_FALSE(config.LoadConfig());
  ASSERT_TRUE(h.content.writeText("Config.txt", std::string(kCipher) + "\n"));
  // The path was looked up before the file existed; forgetting it makes the next load look again.
  h.rt.resources().forget(ConfigMgr::kConfigPath);
  EXPECT_FALSE(config.LoadConfig());
  h.expectErrors(2);

  // _Key is never set by hand here, so success shows that the key came from the secrets.
  ASSERT_TRUE(h.rt.secrets().put(ConfigMgr::kKeySecret, kPassword));
  ASSERT_TRUE(config.LoadConfig());
  EXPECT_EQ(config.GetIP(), "10.0.0.7");
  EXPECT_EQ(config.GetType(), 2);
}

}  // namespace
