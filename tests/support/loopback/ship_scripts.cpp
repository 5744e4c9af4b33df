// The game server's ship slots and uploaded ships: "./file/UpdateMySlot" and
// "./file/SelectMySlot" keep the hangar's ships per slot; "./file/MgrUserGoods" CT 1 registers the
// player's ship as goods and CT 2 deletes one; "./file/ReceiveUserGoods" answers a goods ship;
// "./file/RegFaceimage" keeps the ship picture's size; "./file/GetUploadCount" counts the
// player's goods; "./file/MySlotList" and "./file/UserGoodsList" are the catalogue's server lists.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "tests/support/loopback/game_server.hpp"
#include "tests/support/loopback/script_helpers.hpp"

namespace testsupport::loopback {

namespace {

// Goods a player may have registered, and the longest name and largest icon taken.
constexpr std::size_t kMaxGoods = 100;
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxIconBytes = std::size_t{1} << 20;

bool ShipIn(const Doc& doc, const char* key) {
  const auto it = doc.find(key);
  return it != doc.end() && it->is_binary() && !it->get_binary().empty() && it->get_binary().size() <= kMaxShipBytes;
}

// The lowest hangar slot that is neither `selected` nor used.
std::optional<int> FreeSlot(const Account& account, int selected) {
  for (int s = 0; s < kHangarSlots; ++s) {
    if (s != selected && account.hangar.count(s) == 0) return s;
  }
  return std::nullopt;
}

// "./file/UpdateMySlot" {"SlotNumber", "NewSlot", "BlockData"}: the sent ship kept in the selected
// slot, or with "NewSlot" 1 in the lowest free one (the selected slot then takes the ship the
// player saves next). Answers the selected slot as "Selectnumber".
Answer updateMySlot(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> slot = WholeIn(doc, "SlotNumber", 0, kHangarSlots - 1);
  const std::optional<std::size_t> fresh = WholeIn(doc, "NewSlot", 0, 1);
  if (account == nullptr || !slot || !fresh || !ShipIn(doc, "BlockData")) {
    ctx.refuse("UpdateMySlot without a logged-in user, a \"SlotNumber\" in 0.." + std::to_string(kHangarSlots - 1) +
               ", a \"NewSlot\" of 0 or 1 or a ship document of 1.." + std::to_string(kMaxShipBytes) + " bytes");
    return Answer::result("fail");
  }
  const int selected = static_cast<int>(*slot);
  int keep = selected;
  if (*fresh == 1) {
    const std::optional<int> free = FreeSlot(*account, selected);
    if (!free) {
      ctx.log("user " + std::to_string(account->id) + ": every hangar slot is used");
      return Answer::result("full");
    }
    keep = *free;
  }
  account->hangar[keep] = doc["BlockData"];
  account->profile["SelectSlot"] = selected;
  ctx.count("slotsSaved");
  Answer answer = Answer::result("ok");
  answer.fields["Selectnumber"] = selected;
  return answer;
}

// "./file/SelectMySlot" {"SlotNumber"}: that slot becomes the player's; its ship answered as
// "BlockBuffer" (none for a slot never used).
Answer selectMySlot(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> slot = WholeIn(ctx.request().doc, "SlotNumber", 0, kHangarSlots - 1);
  if (account == nullptr || !slot) {
    ctx.refuse("SelectMySlot without a logged-in user or a \"SlotNumber\" in 0.." + std::to_string(kHangarSlots - 1));
    return Answer::result("fail");
  }
  account->profile["SelectSlot"] = *slot;
  Answer answer = Answer::result("ok");
  if (const auto it = account->hangar.find(static_cast<int>(*slot)); it != account->hangar.end()) {
    answer.fields["BlockBuffer"] = it->second;
    if (!account->shipRecord.is_object()) account->shipRecord = Doc::object();
    account->shipRecord["BlockData"] = it->second;
  }
  ctx.count("slotSelects");
  return answer;
}

// "./file/MgrUserGoods" CT 1 {"Name", "HP", "Price", "BlockCount", "BlockData", "Icon"}: the
// player's ship as goods, numbered account id x 1000 + n. No reply.
Answer registerGoods(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  const auto name = doc.find("Name");
  const auto icon = doc.find("Icon");
  const std::optional<std::size_t> price = WholeIn(doc, "Price", 0, 1'000'000'000);
  const std::optional<std::size_t> count = WholeIn(doc, "BlockCount", 0, 32 * 32 * 32);
  if (account == nullptr || name == doc.end() || !name->is_string() || name->get<std::string>().size() > kMaxName ||
      icon == doc.end() || !icon->is_binary() || icon->get_binary().size() > kMaxIconBytes || !price || !count ||
      !ShipIn(doc, "BlockData") || account->goods.size() >= kMaxGoods) {
    ctx.refuse("MgrUserGoods CT 1 without a logged-in user, a \"Name\" of at most " + std::to_string(kMaxName) +
               " bytes, an \"Icon\" of at most " + std::to_string(kMaxIconBytes) +
               " bytes, whole \"Price\" and \"BlockCount\", a ship document, or with " + std::to_string(kMaxGoods) +
               " goods registered");
    return Answer::none();
  }
  const int id = account->id * 1000 + static_cast<int>(account->goods.size()) + 1;
  account->goods.push_back(Doc{{"_id", id},
                               {"UserID", account->id},
                               {"Name", *name},
                               {"Price", *price},
                               {"BlockCount", *count},
                               {"BlockData", doc["BlockData"]},
                               {"IconBytes", icon->get_binary().size()}});
  ctx.count("goodsRegistered");
  return Answer::none();
}

// "./file/MgrUserGoods" CT 2 {"Id"}: the player's own goods deleted.
Answer deleteGoods(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  const std::optional<std::size_t> id = WholeIn(ctx.request().doc, "Id", 1, 1'000'000'000);
  if (account == nullptr || !id) {
    ctx.refuse("MgrUserGoods CT 2 without a logged-in user or a whole \"Id\"");
    return Answer::result("fail");
  }
  const auto it = std::find_if(account->goods.begin(), account->goods.end(),
                               [&](const Doc& g) { return g["_id"] == static_cast<long long>(*id); });
  if (it == account->goods.end()) return Answer::result("fail");
  account->goods.erase(it);
  ctx.count("goodsDeleted");
  return Answer::result("ok");
}

// "./file/ReceiveUserGoods" {"GoodId"}: the goods ship's record; "fail" for an unknown one.
Answer receiveUserGoods(ScriptContext& ctx) {
  const std::optional<std::size_t> id = WholeIn(ctx.request().doc, "GoodId", 1, 1'000'000'000);
  if (!id) {
    ctx.refuse("ReceiveUserGoods without a whole \"GoodId\"");
    return Answer::result("fail");
  }
  for (const auto& [owner, account] : ctx.accounts().all()) {
    for (const Doc& g : account.goods) {
      if (g["_id"] != static_cast<long long>(*id)) continue;
      Answer answer = Answer::result("ok");
      answer.fields["Name"] = g["Name"];
      answer.fields["BlockData"] = g["BlockData"];
      return answer;
    }
  }
  return Answer::result("fail");
}

// "./file/RegFaceimage" {"Name", "Filedata"}: the ship picture, its size kept in the report.
Answer regFaceImage(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = LoggedIn(ctx);
  const auto data = doc.find("Filedata");
  if (account == nullptr || data == doc.end() || !data->is_binary() || data->get_binary().empty() ||
      data->get_binary().size() > kMaxIconBytes) {
    ctx.refuse("RegFaceimage without a logged-in user or a \"Filedata\" of 1.." + std::to_string(kMaxIconBytes) +
               " bytes");
    return Answer::result("fail");
  }
  account->profile["FaceBytes"] = data->get_binary().size();
  ctx.count("facesRegistered");
  return Answer::result("ok");
}

// "./file/GetUploadCount": the player's registered goods.
Answer getUploadCount(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  if (account == nullptr) {
    ctx.refuse("GetUploadCount without a logged-in user");
    return Answer::result("fail");
  }
  Answer answer = Answer::result("ok");
  answer.fields["Count"] = account->goods.size();
  return answer;
}

// "./file/MySlotList": the player's used hangar slots, {"SlotNumber", "BlockBuffer"} each.
Answer mySlotList(ScriptContext& ctx) {
  Account* account = LoggedIn(ctx);
  if (account == nullptr) {
    ctx.refuse("MySlotList without a logged-in user");
    return Answer::result("fail");
  }
  Doc rows = Doc::array();
  for (const auto& [slot, ship] : account->hangar) rows.push_back(Doc{{"SlotNumber", slot}, {"BlockBuffer", ship}});
  return page(ctx, rows);
}

// "./file/UserGoodsList": every player's goods, {"_id", "UserID", "Name", "Price"} each.
Answer userGoodsList(ScriptContext& ctx) {
  Doc rows = Doc::array();
  for (const auto& [owner, account] : ctx.accounts().all()) {
    for (const Doc& g : account.goods) {
      rows.push_back(Doc{{"_id", g["_id"]}, {"UserID", g["UserID"]}, {"Name", g["Name"]}, {"Price", g["Price"]}});
    }
  }
  return page(ctx, rows);
}

}  // namespace

void addShipScripts(GameServer& server) {
  server.addScript("UpdateMySlot", updateMySlot);
  server.addScript("SelectMySlot", selectMySlot);
  server.addScript("MgrUserGoods:1", registerGoods);
  server.addScript("MgrUserGoods:2", deleteGoods);
  server.addScript("ReceiveUserGoods", receiveUserGoods);
  server.addScript("RegFaceimage", regFaceImage);
  server.addScript("GetUploadCount", getUploadCount);
  server.addScript("MySlotList", mySlotList);
  server.addScript("UserGoodsList", userGoodsList);
}

}  // namespace testsupport::loopback
