/*
 * Checks engine::net::resolveIPv4 by its return value, the address it writes and the warnings it
 * logs. The output string starts as "unchanged", so both a write and the lack of one show.
 */
#include "engine/net/resolve.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"

namespace {

TEST(ResolveIPv4, LoopbackNamesAndNumericAddresses) {
  struct Case {
    const char* host;
    const char* expected;
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"localhost", "127.0.0.1"},
      {"10.20.30.40", "10.20.30.40"},
  };
  for (const Case& c : cases) {
    std::string address = "unchanged";
    EXPECT_TRUE(engine::net::resolveIPv4(c.host, address)) << c.host;
    EXPECT_EQ(address, c.expected) << c.host;
  }
}

TEST(ResolveIPv4, FailuresAreLoggedAndLeaveTheAddressAlone) {
  auto capture = std::make_shared<engine::log::CaptureSink>();
  auto previous = engine::log::setSink(capture);
  // The explicit length 8 keeps the zero byte inside the last host; without it the string would
  // end at "bad".
  for (const std::string& host : {std::string("no-such-host.invalid"), std::string(),
                                 std::string(300, 'a'), std::string("bad\0host", 8)}) {
    std::string address = "unchanged";
    EXPECT_FALSE(engine::net::resolveIPv4(host, address)) << host;
    EXPECT_EQ(address, "unchanged");
  }
  engine::log::setSink(previous);
  // One warning for each of the four failing hosts, the empty one included.
  EXPECT_EQ(capture->count(engine::log::Level::Warning), 4);
  EXPECT_EQ(capture->countContaining(engine::log::Level::Warning, "no-such-host.invalid"), 1);
}

}  // namespace
