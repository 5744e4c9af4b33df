#pragma once
// Shared helpers of the loopback server tests: servers made in-process, raw clients that have
// read their greeting, and request documents.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/support/loopback/loopback_servers.hpp"
#include "tests/support/loopback/raw_frame_client.hpp"

namespace testsupport::loopback {

inline std::unique_ptr<LoopbackServers> startServers(LoopbackOptions options = {}) {
  std::string error;
  std::unique_ptr<LoopbackServers> servers = LoopbackServers::create(std::move(options), error);
  EXPECT_TRUE(servers) << error;
  return servers;
}

// A client of the game port that has read the greeting.
inline std::unique_ptr<RawFrameClient> greetedClient(std::uint16_t port) {
  auto client = std::make_unique<RawFrameClient>(port);
  EXPECT_TRUE(client->connected());
  const std::optional<Doc> greeting = client->readDoc();
  EXPECT_TRUE(greeting && (*greeting)["Func"] == "Connectok");
  return client;
}

// {"File": "./file/<script>", <fields>..., "Func": func} ("Func" left out when empty).
inline Doc request(const std::string& script, Doc fields = Doc::object(), const std::string& func = "") {
  Doc doc{{"File", "./file/" + script}};
  for (auto& [k, v] : fields.items()) doc[k] = v;
  if (!func.empty()) doc["Func"] = func;
  return doc;
}

inline Doc guestLogin(const std::string& name, const std::string& pass, const std::string& func = "LoginResult2") {
  return request("login",
                 Doc{{"Version", 100}, {"UUID", "Random_1"}, {"Type", "Guest"}, {"ID", ""}, {"Name", name},
                     {"Pass", pass}, {"ReConnect", 0}},
                 func);
}

// Logs `client` in as a guest and returns the reply.
inline Doc loggedIn(RawFrameClient& client, const std::string& name, const std::string& pass) {
  EXPECT_TRUE(client.sendDoc(guestLogin(name, pass)));
  std::optional<Doc> reply = client.readDoc();
  EXPECT_TRUE(reply);
  return reply ? *reply : Doc::object();
}

}  // namespace testsupport::loopback
