// The game server's records of store purchases and watched adverts. Neither is answered.

#include <string>

#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

namespace {

constexpr std::size_t kMaxShopId = 64;  // bytes of a product id kept

// "./file/UseShop": the product id of a completed purchase.
Answer useShop(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  const auto it = doc.find("ShopID");
  if (it == doc.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().size() > kMaxShopId) {
    ctx.refuse("UseShop without a \"ShopID\" text of 1.." + std::to_string(kMaxShopId) + " bytes");
    return Answer::none();
  }
  ctx.record(Doc{{"File", "UseShop"}, {"User", ctx.request().user}, {"ShopID", *it}});
  return Answer::none();
}

// "./file/UseADLog": a watched advert.
Answer useADLog(ScriptContext& ctx) {
  ctx.record(Doc{{"File", "UseADLog"}, {"User", ctx.request().user}});
  return Answer::none();
}

}  // namespace

void addStoreScripts(GameServer& server) {
  server.addScript("UseShop", useShop);
  server.addScript("UseADLog", useADLog);
}

}  // namespace testsupport::loopback
