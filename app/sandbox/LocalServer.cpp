#include "app/sandbox/LocalServer.hpp"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/net/fake_http.hpp"
#include "engine/net/http_transport.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace sandbox {

namespace {
// The country lookup answers from here while a local server stands in for the outside world;
// the transport it replaced comes back when it goes.
std::shared_ptr<engine::net::FakeHttp> g_kHttp;
std::shared_ptr<engine::net::HttpTransport> g_kPrevious;
}  // namespace

namespace {

constexpr int kPlayerID = 1001;  // the sandbox player's user id

}  // namespace

engine::Json LocalServer::SheetUpdateReply() {
  return engine::Json{{"Result", "ok"}, {"CSVFile", engine::Json::array()}};
}

engine::Json LocalServer::NewPlayerRecord(int nID, const std::string& szName) {
  using engine::Json;
  return Json{
      {"_id", nID},
      {"Name", szName},
      {"Icon", ""},
      {"Stage", 1},
      {"StageList", Json::array()},
      {"Grade", 0},
      {"RankPoint", 1},
      {"SlotLevel", 0},
      {"DayCount", 0},
      {"IsTuto", 0},
      {"WeaponCount", 1},
      {"BusterCount", 2},
      {"WeaponSlot", Json::array({Json{{"Damage", 1}, {"Speed", 1}, {"Range", 1}}})},
      {"BusterSlot", Json::array({1, 1})},
      {"Inven", Json::array()},
      {"LikeList", Json::array()},
      {"Like", 0},
      {"SelectSlot", 0},
  };
}

void LocalServer::onWake() {
  // Every other address fails at once, as a machine without a network would answer.
  g_kHttp = std::make_shared<engine::net::FakeHttp>();
  g_kPrevious = engine::net::setHttpTransport(g_kHttp);
}

void LocalServer::onDestroy() {
  engine::net::setHttpTransport(std::move(g_kPrevious));
  g_kHttp.reset();
}

void LocalServer::onUpdate() {
  if (m_bLoggedIn) return;
  ZRTableManager* tables = ZRTableManager::Instance();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  // The replies come once the connection is up, which is after the create broadcast.
  if (tables == nullptr || profile == nullptr || !profile->m_bCreated) return;
  m_bLoggedIn = true;
  g_kHttp->respond(profile->m_szCountryURL, std::string_view(kCountryReply));
  engine::log::info("local server: sheet update (the bundled sheets stand), then the login of a new player");
  tables->ReceiveCSV(SheetUpdateReply());
  // Not id 1: a player's team is its id, and team 1 is the computer's.
  profile->UpdateData(NewPlayerRecord(kPlayerID, "sandbox"));
}

}  // namespace sandbox
