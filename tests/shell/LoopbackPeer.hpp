#pragma once
// A second player beside the game on a raw connection to the loopback game server.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "tests/support/loopback/raw_frame_client.hpp"

namespace shelltest {

// Reads the greeting and logs a guest in on the peer's raw connection; its user id, or 0.
inline int LoginPeer(testsupport::loopback::RawFrameClient& peer) {
  namespace lb = testsupport::loopback;
  const std::optional<lb::Doc> greeting = peer.readDoc();
  EXPECT_TRUE(greeting && (*greeting)["Func"] == "Connectok");
  EXPECT_TRUE(peer.sendDoc(lb::Doc{{"File", "./file/login"},
                                   {"Version", 100},
                                   {"UUID", "Random_2"},
                                   {"Type", "Guest"},
                                   {"ID", ""},
                                   {"Name", "Guest_peer"},
                                   {"Pass", "pass_peer"},
                                   {"ReConnect", 0},
                                   {"Func", "LoginResult2"}}));
  const std::optional<lb::Doc> reply = peer.readDoc();
  EXPECT_TRUE(reply && (*reply)["Result"] == "ok");
  return reply ? (*reply)["UserData"]["_id"].get<int>() : 0;
}

// The logged-in peer enters room 1 of the world at (10, 60, 50) and reads the reply.
inline bool PeerEntersRoom(testsupport::loopback::RawFrameClient& peer, int peerId) {
  namespace lb = testsupport::loopback;
  return peer.sendDoc(lb::Doc{{"File", "./file/WorldManager"},
                              {"IDX", peerId},
                              {"CT", 1},
                              {"roomnumber", 1},
                              {"HP", 100},
                              {"NHP", 100},
                              {"Grade", 1},
                              {"Name", "peer"},
                              {"X", 10},
                              {"Y", 60},
                              {"Z", 50},
                              {"Func", "ReceiveWorldData2"}}) &&
         peer.readDoc().has_value();
}

// The first of the next `within` documents on the peer's connection whose "Msg" is `msg`.
inline std::optional<testsupport::loopback::Doc> AwaitMsg(testsupport::loopback::RawFrameClient& peer,
                                                          const std::string& msg, int within = 16) {
  for (int i = 0; i < within; ++i) {
    std::optional<testsupport::loopback::Doc> got = peer.readDoc();
    if (!got) return std::nullopt;
    if ((*got)["Msg"] == msg) return got;
  }
  return std::nullopt;
}

}  // namespace shelltest
