// The game server's player records: "./file/ReceiveUserData" answers with the asked player's
// ship document and stats, from the account's record, under "id" (the id the client reads);
// "./file/FirstDataUpdate", "./file/updateUser" and "./file/UpdateAirObject" keep first-time
// events, profile columns and the ship for the account's next login; "./file/UpdateWeaponSlot2",
// "./file/ShapeUpdate" and "./file/SelectMyAirSlot" keep the upgrade levels, the owned shapes and
// the hangar's slots; "./file/UseGemShop" is listed in the report.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/loopback/fixture_user.hpp"
#include "tests/support/loopback/game_server.hpp"
#include "tests/support/loopback/script_helpers.hpp"

namespace testsupport::loopback {

namespace {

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
constexpr const char* kUserColumns[] = {"IsTuto",  "ADCount",     "AdDel",       "Clan",
                                        "Country", "WeaponCount", "BusterCount", "SafeUser"};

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

// The highest level an upgrade request may name, and the most slots of a kind.
constexpr long long kMaxLevel = 100000;
constexpr std::size_t kMaxSlots = 100;

// A list of at most kMaxSlots elements; each passes `take`, which appends it to `out`.
template <class Take>
bool TakeList(const Doc& doc, const char* key, Doc& out, Take take) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() > kMaxSlots) return false;
  out = Doc::array();
  for (const Doc& e : *it) {
    if (!take(e, out)) return false;
  }
  return true;
}

bool LevelIn(const Doc& v) {
  return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= kMaxLevel;
}

// "./file/UpdateWeaponSlot2" {"Gold", "WeaponSlot", "BusterSlot", "SlotLevel"}: the upgrade page's
// commit. The gold is the page's balance, at most the wallet's; the levels are kept for the next
// login. Answers the wallet.
Answer updateWeaponSlot(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  Doc weapons, boosters;
  const bool weaponsOk = TakeList(doc, "WeaponSlot", weapons, [](const Doc& e, Doc& out) {
    if (!e.is_object()) return false;
    Doc slot = Doc::object();
    for (const char* k : {"Damage", "Speed", "Range"}) {
      const auto v = e.find(k);
      if (v == e.end() || !LevelIn(*v)) return false;
      slot[k] = *v;
    }
    out.push_back(std::move(slot));
    return true;
  });
  const bool boostersOk = TakeList(doc, "BusterSlot", boosters, [](const Doc& e, Doc& out) {
    if (!LevelIn(e)) return false;
    out.push_back(e);
    return true;
  });
  const std::optional<std::size_t> level = WholeIn(doc, "SlotLevel", 0, kMaxLevel);
  const std::optional<std::size_t> gold =
      account != nullptr ? WholeIn(doc, "Gold", 0, account->coins[1]) : std::optional<std::size_t>();
  if (account == nullptr || !weaponsOk || !boostersOk || !level || !gold) {
    ctx.refuse("UpdateWeaponSlot2 without a logged-in user, a \"Gold\" of 0 to the wallet's, levels of 0.." +
               std::to_string(kMaxLevel) + " or at most " + std::to_string(kMaxSlots) + " slots a kind");
    return Answer::result("fail");
  }
  account->coins[1] = static_cast<long long>(*gold);
  account->profile["WeaponSlot"] = std::move(weapons);
  account->profile["BusterSlot"] = std::move(boosters);
  account->profile["SlotLevel"] = *level;
  ctx.count("upgradesSaved");
  Answer answer = Answer::result("ok");
  answer.fields["Coins"] = Doc(account->coins);
  return answer;
}

// The shapes a player may own.
constexpr long long kShapes = 7;

// "./file/ShapeUpdate" {"Number"}: shape Number + 1 owned. Answers the owned list (1 owned, null
// not).
Answer shapeUpdate(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> n = WholeIn(ctx.request().doc, "Number", 0, kShapes - 1);
  if (account == nullptr || !n) {
    ctx.refuse("ShapeUpdate without a logged-in user or a whole \"Number\" in 0.." + std::to_string(kShapes - 1));
    return Answer::result("fail");
  }
  Doc& shapes = account->profile["Shape"];
  if (!shapes.is_array()) shapes = Doc::array();
  while (shapes.size() <= *n) shapes.push_back(nullptr);
  shapes[*n] = 1;
  ctx.count("shapesBought");
  Answer answer = Answer::result("ok");
  answer.fields["Shape"] = shapes;
  return answer;
}

// "./file/SelectMyAirSlot" {"OldSlotNumber", "NewSlotNumber", "BlockData"}: the old slot keeps the
// sent ship; the new one becomes the player's, its ship answered as "BlockBuffer" (none for a slot
// never used).
Answer selectMyAirSlot(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> from = WholeIn(doc, "OldSlotNumber", 0, kHangarSlots - 1);
  const std::optional<std::size_t> to = WholeIn(doc, "NewSlotNumber", 0, kHangarSlots - 1);
  const auto block = doc.find("BlockData");
  if (account == nullptr || !from || !to || block == doc.end() || !block->is_binary() ||
      block->get_binary().size() > kMaxShipBytes) {
    ctx.refuse("SelectMyAirSlot without a logged-in user, slots in 0.." + std::to_string(kHangarSlots - 1) +
               " or a ship document of at most " + std::to_string(kMaxShipBytes) + " bytes");
    return Answer::result("fail");
  }
  account->hangar[static_cast<int>(*from)] = *block;
  Answer answer = Answer::result("ok");
  if (const auto it = account->hangar.find(static_cast<int>(*to)); it != account->hangar.end()) {
    answer.fields["BlockBuffer"] = it->second;
    if (!account->shipRecord.is_object()) account->shipRecord = Doc::object();
    account->shipRecord["BlockData"] = it->second;
  } else if (account->shipRecord.is_object()) {
    account->shipRecord.erase("BlockData");
  }
  account->profile["SelectSlot"] = *to;
  ctx.count("hangarSwitches");
  return answer;
}

// "./file/UseGemShop" {"Type", "Count"}: the gem spend's report, listed as it came.
Answer useGemShop(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  const auto type = doc.find("Type");
  const std::optional<std::size_t> count = WholeIn(doc, "Count", 0, kMaxLevel);
  if (LoggedIn(ctx) == nullptr || type == doc.end() || !type->is_string() || !count) {
    ctx.refuse("UseGemShop without a logged-in user, a text \"Type\" or a whole \"Count\"");
    return Answer::none();
  }
  ctx.list("gemShop", Doc{{"Type", *type}, {"Count", *count}});
  return Answer::none();
}

}  // namespace

void addUserScripts(GameServer& server) {
  server.addScript("ReceiveUserData", receiveUserData);
  server.addScript("UpdateStageList:1", updateStageList);
  server.addScript("FirstDataUpdate", firstDataUpdate);
  server.addScript("updateUser", updateUser);
  server.addScript("UpdateAirObject", updateAirObject);
  server.addScript("UpdateWeaponSlot2", updateWeaponSlot);
  server.addScript("ShapeUpdate", shapeUpdate);
  server.addScript("SelectMyAirSlot", selectMyAirSlot);
  server.addScript("UseGemShop", useGemShop);
}

}  // namespace testsupport::loopback
