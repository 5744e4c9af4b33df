// The game server's scripts for the start of a session: login, the table update, the ping, the
// mail check and the time-out change. Other scripts answer by the server's default.

#include <optional>
#include <cstdlib>
#include <string>

#include "tests/support/loopback/fixture_user.hpp"
#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

namespace {

constexpr const char* kOperatorName = "ToolManager";

std::optional<std::string> text(const Doc& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// "./file/login": guest accounts are made on first use and kept for the run; a known guest
// name needs its password. Google and Facebook accounts are keyed by their sign-in id. The user
// record's "Inven" is the account's inventory.
Answer login(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  const std::optional<std::string> name = text(doc, "Name");
  const std::optional<std::string> pass = text(doc, "Pass");
  if (!name || name->empty()) {
    ctx.refuse("login without a text \"Name\"");
    return Answer::result("fail");
  }
  if (*name == kOperatorName) {
    const std::optional<std::string>& expected = ctx.options().operatorPassword;
    if (!expected || !pass || *pass != *expected) {
      ctx.refuse("operator login with a wrong password");
      return Answer::result("fail");
    }
    ctx.logInOperator();
    return Answer::result("ok");
  }

  ctx.count("loginRequests");
  const LoginRule& rule = ctx.scenario().login;
  if (rule.result != "ok") return Answer::result(rule.result);

  const std::string type = text(doc, "Type").value_or("Guest");
  if (type != "Guest" && type != "Google" && type != "Facebook") {
    ctx.refuse("login of unknown type \"" + type + "\"");
    return Answer::result("fail");
  }
  const bool guest = type == "Guest";
  const std::string key = guest ? *name : text(doc, "ID").value_or("");
  if (key.empty() || (guest && !pass)) {
    ctx.refuse(guest ? "guest login without a text \"Pass\"" : "login without a text \"ID\"");
    return Answer::result("fail");
  }
  Account* account = ctx.accounts().find(type, key);
  if (account && guest && account->pass != *pass) {
    ctx.refuse("wrong password for \"" + *name + "\"");
    return Answer::result("fail");
  }
  if (!account) {
    account = &ctx.accounts().create(type, key, *name, pass.value_or(""));
    // A new account starts with the scenario's inventory, slot n from entry n.
    if (const auto inven = rule.userData.find("Inven"); inven != rule.userData.end() && inven->is_array()) {
      account->inventory = *inven;
    }
    if (guest) ctx.count("guestsMade");
    ctx.log("new " + type + " account \"" + *name + "\" with id " + std::to_string(account->id));
  }
  if (ctx.userHasOtherConnection(account->id)) {
    ctx.log("user " + std::to_string(account->id) + " is logged in on another connection");
    return Answer::result("Overlap");
  }
  ++account->logins;
  ctx.count("logins");
  ctx.logIn(account->id);

  const engine::Bytes& ship = ctx.options().starterShip;
  Doc user = fixtureUserData(*account, ship.empty() ? placeholderShip() : ship);
  for (const auto& [k, v] : rule.userData.items()) user[k] = v;
  // The inventory is the account's, as its uploads left it; a scenario "Inven" that is no array
  // goes out as it stands.
  if (user["Inven"].is_array()) user["Inven"] = account->inventory;
  if (!account->stages.empty()) user["StageList"] = account->stages;
  if (!account->firstData.empty()) user["FirstData"] = account->firstData;
  if (const auto saved = account->shipRecord.find("BlockData"); saved != account->shipRecord.end()) {
    user["BlockData"] = *saved;
  }
  for (const auto& [k, v] : account->profile.items()) user[k] = v;
  for (const auto& [column, text] : account->columns.items()) {
    const std::string v = text.get<std::string>();
    char* end = nullptr;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    user[column] = !v.empty() && *end == '\0' ? Doc(n) : Doc(v);
  }
  Doc config = defaultConfig(ctx.now());
  for (const auto& [k, v] : rule.config.items()) config[k] = v;

  Answer answer = Answer::result("ok");
  answer.fields["Ranking"] = rule.ranking;
  answer.fields["Todaycheck"] = account->logins == 1 ? 1 : 0;
  answer.fields["UserData"] = std::move(user);
  if (rule.notice) {
    Doc notice = *rule.notice;
    if (!notice.contains("Regdate")) notice["Regdate"] = isoUtc(ctx.now());
    answer.fields["Notice"] = std::move(notice);
  }
  answer.fields["Config"] = std::move(config);
  ctx.fire(Trigger::Login);
  return answer;
}

// "./file/updatecsv": the sheets of the run's folder.
Answer updateCsv(ScriptContext& ctx) {
  ctx.count("tableRequests");
  Doc files = Doc::array();
  for (const Sheet& sheet : ctx.options().sheets) {
    files.push_back(Doc{{"Name", sheet.name + "." + std::to_string(sheet.version)}, {"Filedata", sheet.text}});
  }
  Answer answer = Answer::result("ok");
  answer.fields["CSVFile"] = std::move(files);
  return answer;
}

}  // namespace

void addBaseScripts(GameServer& server) {
  server.addScript("login", login);
  server.addScript("updatecsv", updateCsv);
  server.addScript("PingLog", [](ScriptContext&) { return Answer::result("ok"); });
  // "ok" would mean unread mail; a new account has none.
  server.addScript("CheckMail", [](ScriptContext&) { return Answer::result("nomail"); });
  server.addScript("Timedelay", [](ScriptContext&) { return Answer::none(); });
}

}  // namespace testsupport::loopback
