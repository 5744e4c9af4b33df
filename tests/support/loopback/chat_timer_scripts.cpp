// The game server's world chat and multiplayer entry period.
//   "./file/Chatting"        {"IDX", "Name", "Chatt"}: pushed to every logged-in connection,
//                            the sender's too, as {"Msg": "ChattingMsg", "IDX", "Name", "Chatt"}
//                            (the push's name is the server's own, whatever the request's "Msg")
//   "./file/MultiCheckTime"  "CT" 0 the period (a new one once the last has run out), 1 one
//                            entry used, 2 a new period; each answered with "Result" "ok",
//                            "MultiCount" and "MultiStartdate" (ISO 8601, UTC)

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "tests/support/loopback/frame.hpp"
#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

namespace {

constexpr std::size_t kMaxChatBytes = 1024;  // of a name or a chat text

struct Period {
  std::chrono::system_clock::time_point start;
  int count = 0;
};

Answer chatting(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  if (ctx.request().user == 0) {
    ctx.refuse("Chatting before a login");
    return Answer::none();
  }
  for (const char* key : {"Name", "Chatt"}) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string() || it->get<std::string>().size() > kMaxChatBytes) {
      ctx.refuse(std::string("Chatting without a \"") + key + "\" text of at most " + std::to_string(kMaxChatBytes) +
                 " bytes");
      return Answer::none();
    }
  }
  ctx.pushToEveryone(Doc{{"Msg", "ChattingMsg"}, {"IDX", ctx.request().user}, {"Name", doc["Name"]}, {"Chatt", doc["Chatt"]}});
  return Answer::none();
}

std::chrono::milliseconds periodLength(const ScriptContext& ctx) {
  const Doc& config = ctx.scenario().login.config;
  const auto it = config.find("MULTI_RESETTIMER");
  const long long ms = it != config.end() && it->is_number_integer() ? it->get<long long>() : 3600000;
  return std::chrono::milliseconds(ms);
}

}  // namespace

void addChatTimerScripts(GameServer& server) {
  server.addScript("Chatting", chatting);
  // Scripts run with the server's state locked, which guards the periods too.
  auto periods = std::make_shared<std::map<int, Period>>();
  server.addScript("MultiCheckTime", [periods](ScriptContext& ctx) {
    const int user = ctx.request().user;
    const std::optional<int> ct = ctx.request().ct;
    if (user == 0 || !ct || *ct < 0 || *ct > 2) {
      ctx.refuse(user == 0 ? "MultiCheckTime before a login" : "MultiCheckTime without a \"CT\" of 0, 1 or 2");
      return Answer::result("fail");
    }
    auto found = periods->find(user);
    if (found == periods->end() || *ct == 2 || ctx.now() - found->second.start >= periodLength(ctx)) {
      found = periods->insert_or_assign(user, Period{ctx.now(), 0}).first;
    }
    Period& period = found->second;
    if (*ct == 1) ++period.count;
    Answer answer = Answer::result("ok");
    answer.fields["MultiCount"] = period.count;
    answer.fields["MultiStartdate"] = isoUtc(period.start);
    return answer;
  });
}

}  // namespace testsupport::loopback
