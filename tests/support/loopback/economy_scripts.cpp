// The game server's wallet, inventory-upload and ranking scripts. The client sends positive
// amounts to add and negative ones to spend; this server applies them to the user's wallet and
// refuses a spend the wallet cannot cover.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

namespace {

constexpr std::size_t kMaxUploads = 1000;  // uploads kept per user
constexpr std::size_t kMaxUploadSlots = 10000;

std::optional<long long> integer(const Doc& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<long long>();
}

Account* user(ScriptContext& ctx) {
  const int id = ctx.request().user;
  return id != 0 ? ctx.accounts().byId(id) : nullptr;
}

// "./file/UseCoin": both pairs applied together, or neither.
Answer useCoin(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = user(ctx);
  if (account == nullptr) {
    ctx.refuse("UseCoin without a logged-in user");
    return Answer::result("fail");
  }
  const auto n1 = integer(doc, "num1"), c1 = integer(doc, "Coin1"), n2 = integer(doc, "num2"),
             c2 = integer(doc, "Coin2");
  if (!n1 || !c1 || !n2 || !c2 || *n1 < 0 || *n1 > 3 || *n2 < 0 || *n2 > 3) {
    ctx.refuse("UseCoin without whole \"num1\", \"Coin1\", \"num2\", \"Coin2\" of currencies 0..3");
    return Answer::result("fail");
  }
  std::array<long long, 4> next = account->coins;
  next[static_cast<std::size_t>(*n1)] += *c1;
  next[static_cast<std::size_t>(*n2)] += *c2;
  if (std::any_of(next.begin(), next.end(), [](long long v) { return v < 0; })) {
    ctx.log("user " + std::to_string(account->id) + ": a spend the wallet cannot cover");
    return Answer::result("fail");
  }
  account->coins = next;
  Answer answer = Answer::result("ok");
  answer.fields["Coins"] = Doc(account->coins);
  return answer;
}

// The upload's entries as inventory slots; nothing unless every entry has whole "Slot" (0 to
// kMaxInventorySlots - 1), "Item" and "Count".
std::optional<std::vector<std::pair<std::size_t, Doc>>> uploadedSlots(const Doc& inven) {
  std::vector<std::pair<std::size_t, Doc>> slots;
  for (const Doc& e : inven) {
    if (!e.is_object()) return std::nullopt;
    const auto slot = integer(e, "Slot"), item = integer(e, "Item"), count = integer(e, "Count");
    if (!slot || !item || !count || *slot < 0 || *slot >= kMaxInventorySlots) return std::nullopt;
    slots.emplace_back(static_cast<std::size_t>(*slot), Doc{{"Item", *item}, {"Count", *count}});
  }
  return slots;
}

// "./file/UpdateInven" and "./file/UpdateInvenAll": recorded per user, no reply. The account's
// inventory takes the uploaded slots ("UpdateInvenAll" replaces it whole); an upload with a
// malformed entry is refused and changes nothing.
Answer recordInven(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* account = user(ctx);
  const auto it = doc.find("inven");
  if (account == nullptr || it == doc.end() || !it->is_array() || it->size() > kMaxUploadSlots) {
    ctx.refuse(ctx.request().script + " without a logged-in user or an \"inven\" array");
    return Answer::none();
  }
  if (account->inventoryUploads.size() < kMaxUploads) {
    account->inventoryUploads.push_back(Doc{{"File", ctx.request().script}, {"inven", *it}});
  }
  const std::optional<std::vector<std::pair<std::size_t, Doc>>> slots = uploadedSlots(*it);
  if (!slots) {
    ctx.refuse(ctx.request().script + " with an entry without whole \"Slot\", \"Item\" and \"Count\"");
    return Answer::none();
  }
  ctx.count("inventoryUploads");
  Doc& inventory = account->inventory;
  if (ctx.request().script == "UpdateInvenAll") inventory = Doc::array();
  for (const auto& [slot, entry] : *slots) {
    while (inventory.size() <= slot) inventory.push_back(Doc{{"Item", 0}, {"Count", 0}});
    inventory[slot] = entry;
  }
  return Answer::none();
}

// "./file/Rankinglist": every account by score, highest first.
Answer rankingList(ScriptContext& ctx) {
  std::vector<const Account*> all;
  for (const auto& [id, account] : ctx.accounts().all()) all.push_back(&account);
  std::stable_sort(all.begin(), all.end(), [](const Account* a, const Account* b) { return a->score > b->score; });
  Doc list = Doc::array();
  for (const Account* a : all) list.push_back(Doc{{"_id", a->id}, {"Score", a->score}, {"Name", a->name}});
  Answer answer = Answer::result("ok");
  answer.fields["List"] = std::move(list);
  return answer;
}

}  // namespace

void addEconomyScripts(GameServer& server) {
  server.addScript("UseCoin", useCoin);
  server.addScript("UpdateInven", recordInven);
  server.addScript("UpdateInvenAll", recordInven);
  server.addScript("Rankinglist", rankingList);
}

}  // namespace testsupport::loopback
