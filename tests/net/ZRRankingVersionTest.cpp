// The ranking cache's schedule and list, and the store version check on canned pages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/register_types.hpp"
#include "engine/net/fake_http.hpp"
#include "engine/net/http_transport.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/link/CheckVersion.hpp"
#include "net/economy/ZRRankingManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

struct Ranking : WireLink {
  ZRRankingManager& rank = SceneObject::create("ZRRankingManager", root.get())->addComponent<ZRRankingManager>();

  // Every request sent so far; each awaiting one is answered with an empty list.
  std::vector<Json> Sent() {
    std::vector<Json> got;
    // The first four bytes head the frame and are not part of the document. A frame that cannot be
    // decoded becomes a null Json, so it still counts.
    for (const engine::Bytes& f : wire->sent) got.push_back(ZRLib::ConvertJSon(engine::ByteView(f).subspan(4)).value_or(Json()));
    wire->sent.clear();
    for (const Json& doc : got) {
      // Echoing Func ties the answer to its request, so no reply stays pending over the long waits
      // of the schedule test.
      if (doc.contains("Func")) link.OnReceive(Frame(Json{{"Func", doc["Func"]}, {"Result", "ok"}, {"List", Json::array()}}));
    }
    return got;
  }
};

// Attempts fall 5 s, 105 s and 205 s after Create. The first is lost because the player is logged
// out, and logging in does not bring the next one forward: nothing by 104 s, one request by 106 s,
// one more by 206 s.
TEST_F(Ranking, TheFirstRequestComesFiveSecondsAfterCreateThenEvery100Seconds) {
  rank.Create();
  h.stepSeconds(6.0f);
  EXPECT_TRUE(Sent().empty()) << "not logged in at the first attempt";
  link.m_bLogined = true;
  h.stepSeconds(98.0f);
  EXPECT_TRUE(Sent().empty()) << "before 105 s";
  h.stepSeconds(2.0f);
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["File"], "./file/Rankinglist");
  EXPECT_FALSE(got[0].contains("IDX"));
  h.stepSeconds(100.0f);
  EXPECT_EQ(Sent().size(), 1u);

  // On a fresh cache, logged in from the start: the first request at 5 s.
  SceneObject* other = SceneObject::create("Second", root.get()).get();
  // The first cache is due again at about 305 s, so a request in this window of 5.1 s can come
  // only from the second one.
  ZRRankingManager& second = other->addComponent<ZRRankingManager>();
  second.Create();
  h.stepSeconds(4.9f);
  EXPECT_TRUE(Sent().empty());
  h.stepSeconds(0.2f);
  EXPECT_EQ(Sent().size(), 1u);
}

// GetRankUser goes from rank to id, GetUserName from id to name. A rank without a user gives 0,
// even far out of range, and an unknown id gives an empty name.
TEST_F(Ranking, TheListFillsRanksFromOneAndKeepsTheFirstRankOfARepeatedId) {
  link.m_bLogined = true;
  rank.AskRank();
  h.step(3);
  std::vector<Json> got;
  // Read from the wire directly, since Sent() would answer the request with an empty list before
  // the real one is given.
  for (const engine::Bytes& f : wire->sent) got.push_back(ZRLib::ConvertJSon(engine::ByteView(f).subspan(4)).value_or(Json()));
  ASSERT_EQ(got.size(), 1u);
  const Json list = Json::array({Json{{"_id", 40}, {"Score", 900}, {"Name", "kim"}},
                                 Json{{"_id", 41}, {"Score", 800}, {"Name", "lee"}},
                                 Json{{"_id", 42}, {"Score", 700}, {"Name", "park"}}});
  link.OnReceive(Frame(Json{{"Func", got[0]["Func"]}, {"Result", "ok"}, {"List", list}}));
  h.step();
  EXPECT_EQ(rank.GetRankUser(1), 40);
  EXPECT_EQ(rank.GetRankUser(3), 42);
  EXPECT_EQ(rank.GetRankUser(4), 0);
  EXPECT_EQ(rank.GetRankUser(5000), 0);
  EXPECT_EQ(rank.GetUserName(41), "lee");
  EXPECT_EQ(rank.GetUserName(99), "");

  // The former list is replaced. Id 40 keeps rank 1 and rank 2 is empty, while the record under
  // that id is overwritten by the later entry.
  rank.ReceiveData(Json{{"Result", "ok"}, {"List", Json::array({Json{{"_id", 40}, {"Score", 1}, {"Name", "a"}},
                                                               Json{{"_id", 40}, {"Score", 2}, {"Name", "b"}}})}});
  EXPECT_EQ(rank.GetRankUser(1), 40);
  EXPECT_EQ(rank.GetRankUser(2), 0);
  EXPECT_EQ(rank.m_kData.at(40).szName, "b");
  EXPECT_EQ(rank.m_kData.at(40).nScore, 2);

  // Ids equal ranks here, so id 1099 is the last one kept and id 1100 is not even known by name.
  Json many = Json::array();
  for (int i = 0; i < 1200; ++i) many.push_back(Json{{"_id", i + 1}, {"Score", 0}, {"Name", "n"}});
  rank.ReceiveData(Json{{"Result", "ok"}, {"List", many}});
  EXPECT_EQ(rank.GetRankUser(1099), 1099);
  EXPECT_EQ(rank.GetUserName(1100), "") << "ranks past 1,099 are not kept";

  // A failed reply clears ranks and records instead of leaving the former list.
  rank.ReceiveData(Json{{"Result", "fail"}});
  EXPECT_EQ(rank.GetRankUser(1), 0);
  EXPECT_TRUE(rank.m_kData.empty());
}

// --- Store version check -------------------------------------------------------------------------

struct Version : ::testing::Test {
  // The harness is the first member, so it is built before the scene objects and outlives them.
  engine::test::Harness h{{{foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                             opponents::registerTypes, net::registerTypes}}};
  std::shared_ptr<engine::net::FakeHttp> fake = std::make_shared<engine::net::FakeHttp>();
  Ref<SceneObject> parent = SceneObject::create("PopupParent");
  Ref<SceneObject> popup = SceneObject::create("UpdatePopup");
  static constexpr const char* kUrl = "https://store.example/app";

  Version() {
    // The transport is global, so the destructor takes the fake out again for the tests that
    // follow.
    engine::net::setHttpTransport(fake);
    h.rt.application().setVersion("1.0.4");
    popup->setActive(false);
  }
  ~Version() override { engine::net::setHttpTransport(nullptr); }

  CheckVersion& Start(bool test = false) {
    auto& check = SceneObject::create("VersionCheckManager")->addComponent<CheckVersion>();
    check.url = kUrl;
    check.isTestMode = test;
    check.m_gPopupParent = parent;
    check.m_gPopupTemplate = popup;
    // The component starts its check by itself within these steps, so the address, the mode and
    // the popup objects have to be set before.
    h.step(5);
    return check;
  }
  int Popups() const { return parent->childCount(); }
};

// Blanks around the number are ignored. 1.0.5 differs from the app's 1.0.4 and opens one popup; on
// the second page the versions match, so the flag turns true and the count stays at the popup
// already open.
TEST_F(Version, ADifferentStoreVersionOpensThePopupAndTheSameSetsTheFlag) {
  fake->respond(kUrl, R"(<div itemprop="softwareVersion"> 1.0.5  </div><p>more text of the page</p>)");
  CheckVersion& newer = Start();
  EXPECT_FALSE(newer.isSamePlayStoreVersion);
  EXPECT_EQ(Popups(), 1);

  fake->respond(kUrl, R"(<div itemprop="softwareVersion"> 1.0.4  </div><p>more text of the page</p>)");
  newer.Call_PlayStoreVersionCheck();
  h.step(5);
  EXPECT_TRUE(newer.isSamePlayStoreVersion);
  EXPECT_EQ(Popups(), 1);
}

// Each case has to end with the flag false and no popup; the four cases together leave the four
// warnings counted after the loop.
TEST_F(Version, AnUnreadablePageLeavesTheVersionUnknownWithoutAPopup) {
  struct Case {
    const char* name;
    std::string page;
    bool fail;
  };
  for (const Case& c : {Case{"no marker", "<html>nothing here at all, nothing</html>", false},
                        Case{"marker 10 characters before the end", std::string(100, 'x') + "softwareVersion\">1.",
                             false},
                        Case{"no '>' after the marker", "softwareVersion = 1.0.5 and more text follows", false},
                        Case{"download error", "", true}}) {
    SCOPED_TRACE(c.name);
    if (c.fail) {
      fake->fail(kUrl, "could not connect");
    } else {
      fake->respond(kUrl, c.page);
    }
    CheckVersion& check = Start();
    EXPECT_FALSE(check.isSamePlayStoreVersion);
    EXPECT_EQ(Popups(), 0);
    engine::destroy(&check.object());
    h.step();
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "CheckVersion"), 4);
}

// GetInstance gives null and a warning while the scene holds no such component, and finds it once
// it exists. Test mode sets the flag without a download.
TEST_F(Version, TestModeSkipsTheCheckAndTheInstanceIsFoundInTheScene) {
  EXPECT_EQ(CheckVersion::GetInstance(), nullptr);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "There needs to be one active CheckVersion"), 1);
  CheckVersion& check = Start(true);
  EXPECT_TRUE(check.isSamePlayStoreVersion);
  EXPECT_TRUE(fake->calls().empty());
  EXPECT_EQ(CheckVersion::GetInstance(), &check);
}

}  // namespace
