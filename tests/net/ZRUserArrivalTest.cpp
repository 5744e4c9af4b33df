// Arrivals of other players' ships announced by the server: the registry's bound on a flood of
// "AddUser" pushes, and the players' id range that every maker keeps.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FakeSocketTransport.hpp"
#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "tests/net/UserFixture.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;

// Feeds server pushes through a logged-in connection into the user registry and checks which ships
// it takes. Each push is received and then handled in the frame that follows, so a flood reaches
// the registry one arrival at a time. Other tests call the registry's makers directly to compare
// them with the pushes. The service hooks changed here are static, so the destructor clears them.
struct Arrivals : usertest::Users {
  std::shared_ptr<FakeSocketTransport> wire = std::make_shared<FakeSocketTransport>();
  ZRSocketManager& link = SceneObject::create("ZRSocketManager", root.get())->addComponent<ZRSocketManager>();
  ZRMapManager& map = SceneObject::create("Map", root.get())->addComponent<ZRMapManager>();
  ZRFaceMap& face = SceneObject::create("Face", root.get())->addComponent<ZRFaceMap>();

  Arrivals() {
    link.SetTransport(wire);
    link.m_bLogined = true;
    ZRSocketManager::g_kServices.IsMultiPlay = [] { return true; };
    SceneObject* prototype = SceneObject::create("FakeUser", root.get()).get();
    prototype->addComponent<ZRFakeUser>();
    prototype->addComponent<ZRPower>();
    // The prototype only serves as the pattern for the bots' template, so it must not act as a
    // ship itself.
    prototype->setActive(false);
    users->m_gFakeUserTemplate = engine::Template::fromObject(*prototype);
    map.m_kSelectMap = &face;
    face.CreateMap(1, 128);
    ZRFakeUser::g_kServices = {};
  }
  ~Arrivals() override {
    ZRSocketManager::g_kServices.IsMultiPlay = nullptr;
    ZRFakeUser::g_kServices = {};
  }

  // One push through the connection, handled in the next frame.
  void Push(const Json& doc) {
    // Receiving alone does not make a ship; the frame stepped next handles the message.
    link.OnReceive(Frame(doc));
    h.step();
  }
  // Describes a ship at full health; "AddUserFacker" as the message announces a bot in place of a
  // player.
  static Json Arrival(std::int64_t nID, const char* msg = "AddUser") {
    return Json{{"Msg", msg}, {"Id", nID}, {"HP", 100}, {"NHP", 100}, {"X", 20.0}, {"Y", 40.0}, {"Z", 20.0}};
  }
  int Lines(const char* needle) { return h.log().countContaining(engine::log::Level::Warning, needle); }
};

constexpr int kBound = static_cast<int>(ZRUserManager::kMaxUsers);
constexpr const char* kFull = "ships are registered";

TEST_F(Arrivals, AFloodOfArrivalsStopsAtTheBoundWithOneLine) {
  // Four times the bound, with distinct ids from 100 up, so the first quarter is registered and
  // the rest is refused.
  for (int i = 0; i < 4 * kBound; ++i) Push(Arrival(100 + i));
  EXPECT_EQ(users->m_kList.size(), ZRUserManager::kMaxUsers);
  EXPECT_NE(users->GetUser(100 + kBound - 1), nullptr);
  EXPECT_EQ(users->GetUser(100 + kBound), nullptr) << "later arrivals are refused";
  Push(Arrival(9000, "AddUserFacker"));
  EXPECT_EQ(users->GetUser(9000), nullptr) << "bots count against the same bound";
  EXPECT_EQ(Lines(kFull), 1);

  // A registered player announced again is still replaced at the bound.
  Ref<SceneObject> old(&users->GetUser(100)->object());
  Push(Arrival(100));
  h.step();
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_NE(users->GetUser(100), nullptr);

  // A player who leaves, and a ship destroyed under the registry, each make room for one arrival.
  Push({{"Msg", "WorldOut"}, {"id", 101}});
  // Destroyed without telling the registry, which must notice by itself that the place is free.
  engine::destroy(&users->GetUser(102)->object());
  h.step();
  // Three arrivals for two free places, so 9003 is refused, and without a second log line.
  for (int id : {9001, 9002, 9003}) Push(Arrival(id));
  EXPECT_NE(users->GetUser(9001), nullptr);
  EXPECT_NE(users->GetUser(9002), nullptr);
  EXPECT_EQ(users->GetUser(9003), nullptr);
  EXPECT_EQ(users->m_kList.size(), ZRUserManager::kMaxUsers);
  EXPECT_EQ(Lines(kFull), 1);

  // A cleared registry (a map load) takes a room again, and a second flood logs its own line.
  users->Clear();
  h.step();
  for (int i = 0; i < 2 * kBound; ++i) Push(Arrival(20000 + i));
  EXPECT_EQ(users->m_kList.size(), ZRUserManager::kMaxUsers);
  // Clearing also lets the line be logged again, once for the new flood.
  EXPECT_EQ(Lines(kFull), 2);
}

TEST_F(Arrivals, IdsOutsideThePlayersRangeAreRefusedByEveryMaker) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Takes both ends of the 32-bit range and values on either side of 10000000 and 20000000.
  for (const std::int32_t id : {-1, kMin, 10000000, 10000001, 19999999, 20000000, kMax}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(users->MakeUser(id, {}, 0.0f, 100, 100), nullptr);
    EXPECT_EQ(users->MakeFakeUser(id, {}, 0.0f, 100, 100), nullptr);
    EXPECT_EQ(users->MakePVPUser(id), nullptr) << "refused before the missing duel template is looked at";
    users->RegUser(id, 0, {}, 100, 100);
    users->RegUser(id, 1, {}, 100, 100);
    Push(Arrival(id));
    Push(Arrival(id, "AddUserFacker"));
    EXPECT_EQ(users->GetUser(id), nullptr);
  }
  EXPECT_TRUE(users->m_kList.empty());
  // Seven ids through seven calls each are 49 refusals, but one line.
  EXPECT_EQ(Lines("outside the players' ids"), 1) << "one line for the whole flood";

  // The range's own ends are players.
  EXPECT_NE(users->MakeUser(1, {}, 0.0f, 100, 100), nullptr);
  EXPECT_NE(users->MakeFakeUser(ZRUserManager::kLastUserID, {}, 0.0f, 100, 100), nullptr);
  EXPECT_EQ(users->m_kList.size(), 2u);
  // Empties the list and rearms the log line, so the next refusal is the second to be logged.
  users->Clear();
  EXPECT_EQ(users->MakeUser(10000005, {}, 0.0f, 100, 100), nullptr);
  EXPECT_EQ(Lines("outside the players' ids"), 2) << "logged again after the registry was cleared";
}

}  // namespace
