// The duels and the rankings that go with them: "./file/FindPVPUser" names an opponent with a
// stored ship, "./file/UpdatePVP" records a duel's result (a win adds "PVP_SCORE" rank points
// and the sent "Gold"), "./file/MyRanking" answers the player's place by rank points,
// "./file/SeasonList" a season's page of the ranking and "./file/AddLike" moves a player's likes.
// Rank points and likes are kept in the account's profile, which the next login answers.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/loopback/game_server.hpp"
#include "tests/support/loopback/script_helpers.hpp"

namespace testsupport::loopback {

namespace {

constexpr long long kMaxScore = 1000000;
constexpr long long kMaxGold = 1000000000;
constexpr int kSeasonRows = 30;

long long RankPoint(const Account& a) { return RecordNumber(a, "RankPoint"); }

// 1 + the accounts with more rank points.
int Ranking(ScriptContext& ctx, const Account& me) {
  const long long mine = RankPoint(me);
  int rank = 1;
  for (const auto& [id, a] : ctx.accounts().all()) {
    if (id != me.id && RankPoint(a) > mine) ++rank;
  }
  return rank;
}

// "./file/FindPVPUser" {"IDX", "Grade"}: the first other account with a stored ship as "id".
Answer findPVPUser(ScriptContext& ctx) {
  const Account* me = LoggedIn(ctx);
  if (me == nullptr) {
    ctx.refuse("FindPVPUser without a logged-in user");
    return Answer::result("fail");
  }
  for (const auto& [id, a] : ctx.accounts().all()) {
    if (id == me->id || !a.shipRecord.contains("BlockData")) continue;
    ctx.count("duelSearches");
    Answer answer = Answer::result("ok");
    answer.fields["id"] = id;
    return answer;
  }
  ctx.log("FindPVPUser: no other player has a stored ship");
  return Answer::result("fail");
}

// "./file/UpdatePVP" {"IDX", "PVP_SCORE", "Win", "Gold", "Ranking", "Grade", "Like", "Price"}.
Answer updatePVP(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  Account* me = LoggedIn(ctx);
  const auto win = WholeIn(doc, "Win", 0, 1);
  const auto score = WholeIn(doc, "PVP_SCORE", 0, kMaxScore);
  const auto gold = WholeIn(doc, "Gold", 0, kMaxGold);
  const auto ranking = WholeIn(doc, "Ranking", 0, kMaxScore);
  if (me == nullptr || !win || !score || !gold || !ranking) {
    ctx.refuse("UpdatePVP without a logged-in user and whole \"Win\" 0..1, \"PVP_SCORE\", \"Gold\", \"Ranking\"");
    return Answer::result("fail");
  }
  if (*win == 1) {
    me->profile["RankPoint"] = RankPoint(*me) + static_cast<long long>(*score);
    me->coins[1] += static_cast<long long>(*gold);
  }
  ctx.list("duels", Doc{{"Win", *win}, {"Ranking", *ranking}});
  Answer answer = Answer::result("ok");
  answer.fields["Coins"] = Doc(me->coins);
  answer.fields["RankPoint"] = RankPoint(*me);
  answer.fields["Ranking"] = Ranking(ctx, *me);
  return answer;
}

// "./file/MyRanking" {"IDX", "Grade"}.
Answer myRanking(ScriptContext& ctx) {
  const Account* me = LoggedIn(ctx);
  if (me == nullptr) {
    ctx.refuse("MyRanking without a logged-in user");
    return Answer::result("fail");
  }
  Answer answer = Answer::result("ok");
  answer.fields["Ranking"] = Ranking(ctx, *me);
  return answer;
}

// "./file/SeasonList" {"Start": page}: "Season" names the page's season; "List" the accounts by
// rank points, {"Ranking", "Name", "RankPoint"} each, at most kSeasonRows.
Answer seasonList(ScriptContext& ctx) {
  const auto pageNo = WholeIn(ctx.request().doc, "Start", 0, 1000);
  if (!pageNo) {
    ctx.refuse("SeasonList without a whole \"Start\" page 0..1000");
    return Answer::result("fail");
  }
  std::vector<const Account*> all;
  for (const auto& [id, a] : ctx.accounts().all()) all.push_back(&a);
  std::stable_sort(all.begin(), all.end(),
                   [](const Account* a, const Account* b) { return RankPoint(*a) > RankPoint(*b); });
  Doc rows = Doc::array();
  for (std::size_t i = 0; i < all.size() && i < kSeasonRows; ++i) {
    rows.push_back(Doc{{"Ranking", i + 1}, {"Name", all[i]->name}, {"RankPoint", RankPoint(*all[i])}});
  }
  Answer answer = Answer::result("ok");
  answer.fields["Season"] = "시즌 " + std::to_string(*pageNo + 1);
  answer.fields["List"] = std::move(rows);
  return answer;
}

// "./file/AddLike" {"IDX", "LikeUser", "Value" (1 a like, -1 one taken back), "LikeList"}: the
// liked account's "Like" moves by "Value", never below 0.
Answer addLike(ScriptContext& ctx) {
  const Doc& doc = ctx.request().doc;
  const auto user = WholeIn(doc, "LikeUser", 1, std::numeric_limits<int>::max());
  const auto it = doc.find("Value");
  const bool valueOk = it != doc.end() && it->is_number_integer() && (*it == 1 || *it == -1);
  Account* liked = user ? ctx.accounts().byId(static_cast<int>(*user)) : nullptr;
  if (LoggedIn(ctx) == nullptr || liked == nullptr || !valueOk) {
    ctx.refuse("AddLike without a logged-in user, a known \"LikeUser\" and \"Value\" 1 or -1");
    return Answer::result("fail");
  }
  liked->profile["Like"] = std::max<long long>(0, RecordNumber(*liked, "Like") + it->get<long long>());
  ctx.list("likes", Doc{{"LikeUser", liked->id}, {"Value", *it}});
  return Answer::result("ok");
}

}  // namespace

void addDuelScripts(GameServer& server) {
  server.addScript("FindPVPUser", findPVPUser);
  server.addScript("UpdatePVP", updatePVP);
  server.addScript("MyRanking", myRanking);
  server.addScript("SeasonList", seasonList);
  server.addScript("AddLike", addLike);
}

}  // namespace testsupport::loopback
