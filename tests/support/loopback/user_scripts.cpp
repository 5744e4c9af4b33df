// The game server's player records: "./file/ReceiveUserData" answers with the asked player's
// ship document and stats, from the account's record, under "id" (the id the client reads);
// "./file/FirstDataUpdate", "./file/updateUser" and "./file/UpdateAirObject" keep first-time
// events, profile columns and the ship for the account's next login.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/loopback/fixture_user.hpp"
#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

namespace {

// The account of the request's logged-in user; null before a login.
Account* LoggedIn(ScriptContext& ctx) {
  const int id = ctx.request().user;
  return id != 0 ? ctx.accounts().byId(id) : nullptr;
}

// The request's whole number `key` when it lies in lo..hi.
std::optional<std::size_t> WholeIn(const Doc& doc, const char* key, long long lo, long long hi) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it->get<long long>());
}

// Element n of a list of marks set to 1, the list grown with 0s to hold it.
void Mark(Doc& marks, std::size_t n) {
  while (marks.size() <= n) marks.push_back(0);
  marks[n] = 1;
}

// "./file/ReceiveUserData" {"UserID"}: the record of that player; "fail" for an unknown one.
Answer receiveUserData(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  const auto it = doc.find("UserID");
  if (it == doc.end() || !it->is_number_integer()) {
    ctx.refuse("ReceiveUserData without a whole \"UserID\"");
    return Answer::result("fail");
  }
  const Account* account = ctx.accounts().byId(it->get<int>());
  if (account == nullptr) {
    ctx.log("ReceiveUserData for unknown user " + std::to_string(it->get<long long>()));
    return Answer::result("fail");
  }
  const Doc& r = account->shipRecord;
  const engine::Bytes& starter = ctx.options().starterShip;
  Answer answer = Answer::result("ok");
  answer.fields["id"] = account->id;
  answer.fields["Name"] = account->name;
  answer.fields["BlockData"] = r.contains("BlockData") ? r["BlockData"] : Doc::binary(starter.empty() ? placeholderShip() : starter);
  for (const char* key : {"Grade", "RankPoint", "LastRank", "FakeUser", "Damage", "MaxHP"}) {
    answer.fields[key] = r.contains(key) ? r[key] : Doc(0);
  }
  answer.fields["WeaponSlot"] = r.contains("WeaponSlot") ? r["WeaponSlot"] : Doc::array({Doc{{"Damage", 0}, {"Speed", 0}, {"Range", 0}}});
  return answer;
}

// The highest stage a request may name.
constexpr int kMaxStage = 1000;

// "./file/UpdateStageList" CT 1 {"Stage"}: the logged-in player won that stage; the reply holds
// the whole stage list.
Answer updateStageList(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> stage = WholeIn(ctx.request().doc, "Stage", 1, kMaxStage);
  if (account == nullptr || !stage) {
    ctx.refuse("UpdateStageList without a logged-in user or a whole \"Stage\" in 1.." + std::to_string(kMaxStage));
    return Answer::result("fail");
  }
  Mark(account->stages, *stage);
  ctx.count("stagesWon");
  Answer answer = Answer::result("ok");
  answer.fields["StageList"] = account->stages;
  return answer;
}

// The first-time event numbers the client may report.
constexpr int kFirstDataCount = 100;

// "./file/FirstDataUpdate" {"Num"}: the logged-in player has seen first-time event Num.
Answer firstDataUpdate(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> num = WholeIn(ctx.request().doc, "Num", 0, kFirstDataCount - 1);
  if (account == nullptr || !num) {
    ctx.refuse("FirstDataUpdate without a logged-in user or a whole \"Num\" in 0.." +
               std::to_string(kFirstDataCount - 1));
    return Answer::none();
  }
  Mark(account->firstData, *num);
  return Answer::none();
}

// The profile columns a later login answers as "./file/updateUser" left them.
constexpr const char* kUserColumns[] = {"IsTuto", "ADCount", "AdDel", "Clan", "Country"};

// "./file/updateUser" {"Column", "Values"}: one profile column of the logged-in player; other
// columns are taken and not kept.
Answer updateUser(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  const auto column = doc.find("Column");
  const auto values = doc.find("Values");
  if (account == nullptr || column == doc.end() || !column->is_string() || values == doc.end() ||
      !values->is_string()) {
    ctx.refuse("updateUser without a logged-in user, a text \"Column\" or a text \"Values\"");
    return Answer::none();
  }
  const std::string name = column->get<std::string>();
  if (std::find(std::begin(kUserColumns), std::end(kUserColumns), name) != std::end(kUserColumns)) {
    account->columns[name] = *values;
  }
  return Answer::none();
}

// The largest ship document taken (a 32-wide block is 128 KiB before deflating).
constexpr std::size_t kMaxShipBytes = std::size_t{4} << 20;

// "./file/UpdateAirObject" {"BlockData", "MaxHP", "Damage"}: the logged-in player's ship, kept
// for the next login and for "ReceiveUserData".
Answer updateAirObject(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  const auto block = doc.find("BlockData");
  if (account == nullptr || block == doc.end() || !block->is_binary() || block->get_binary().empty() ||
      block->get_binary().size() > kMaxShipBytes) {
    ctx.refuse("UpdateAirObject without a logged-in user or a ship document of 1.." + std::to_string(kMaxShipBytes) +
               " bytes");
    return Answer::none();
  }
  if (!account->shipRecord.is_object()) account->shipRecord = Doc::object();
  account->shipRecord["BlockData"] = *block;
  for (const char* key : {"MaxHP", "Damage"}) {
    if (const auto v = doc.find(key); v != doc.end() && v->is_number()) account->shipRecord[key] = *v;
  }
  ctx.count("shipsSaved");
  return Answer::none();
}

}  // namespace

void addUserScripts(GameServer& server) {
  server.addScript("ReceiveUserData", receiveUserData);
  server.addScript("UpdateStageList:1", updateStageList);
  server.addScript("FirstDataUpdate", firstDataUpdate);
  server.addScript("updateUser", updateUser);
  server.addScript("UpdateAirObject", updateAirObject);
}

}  // namespace testsupport::loopback
