// The game server's paged lists: "./file/<name>" answers {"Result": "ok", "List": rows} with the
// rows from "Start" (default 0), at most "Limit" of them (default 30, at most 100). A "Start"
// past the end gives an empty "List". Every default row carries "Title", one text per language,
// except the goods shop's ("GoodsList"), which carry the shop's own columns.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback/game_server.hpp"
#include "tests/support/loopback/script_helpers.hpp"

namespace testsupport::loopback {

namespace {

constexpr long long kMaxLimit = 100;
constexpr int kFixtureRows = 25;

Doc Titles(const std::string& ko, const std::string& en) { return Doc::array({ko, en, en}); }

// A ranking list's rows: the accounts by `key` ("RankPoint", "Price" or "Like"), highest first,
// ranked from 1; a list asked with a "Grade" keeps only the accounts of that grade. Each
// row carries the player columns the rankings page reads and the title ranking's "Score".
Doc rankingRows(ScriptContext& ctx, const char* key) {
  const Doc& request = ctx.request().doc;
  const std::optional<std::size_t> grade =
      request.contains("Grade") ? WholeIn(request, "Grade", 0, 100) : std::optional<std::size_t>();
  std::vector<const Account*> all;
  for (const auto& [id, account] : ctx.accounts().all()) {
    if (!grade || RecordNumber(account, "Grade") == static_cast<long long>(*grade)) all.push_back(&account);
  }
  std::stable_sort(all.begin(), all.end(),
                   [key](const Account* a, const Account* b) { return RecordNumber(*a, key) > RecordNumber(*b, key); });
  Doc rows = Doc::array();
  int rank = 0;
  for (const Account* a : all) {
    ++rank;
    rows.push_back(Doc{{"_id", a->id},
                       {"Id", a->id},
                       {"Ranking", rank},
                       {"Name", a->name},
                       {"RankPoint", RecordNumber(*a, "RankPoint")},
                       {"Grade", RecordNumber(*a, "Grade")},
                       {"Like", RecordNumber(*a, "Like")},
                       {"Price", RecordNumber(*a, "Price")},
                       {"Score", a->score},
                       {"Title", Titles(std::to_string(rank) + "위", "Rank " + std::to_string(rank))}});
  }
  return rows;
}

// The goods shop's packages: a beginner bundle, a random ship block for gold, a weapon slot and a
// booster slot for gems, the advert removal as a store product, and one offer that has ended.
Doc goodsRows() {
  constexpr long long kFuture = 4102444800000;  // 2100-01-01
  constexpr long long kPast = 946684800000;     // 2000-01-01
  auto row = [](int id, int type, int coinType, int price, const char* product, const char* image, const char* title,
                const char* description, Doc goods, long long end) {
    return Doc{{"_id", id},
               {"Type", type},
               {"Enddate", Doc{{"$date", end}}},
               {"CoinType", coinType},
               {"Price", price},
               {"ProductId", product},
               {"ItemImage", image},
               {"Title", title},
               {"Description", description},
               {"Goods", std::move(goods)}};
  };
  Doc rows = Doc::array();
  rows.push_back(row(
      101, 0, 2, 10, "", "Gold_1", "초보자 꾸러미", "골드 3000과 폭탄 5개",
      Doc{{"Value", 10},
          {"Array", Doc::array({Doc{{"Value", 0}, {"Count", 3000}}, Doc{{"Value", 3}, {"Item", 63}, {"Count", 5}}})}},
      kFuture));
  rows.push_back(row(102, 1, 1, 300, "", "chobo_1", "무작위 블록", "1~3 단계 블록 2개",
                     Doc{{"Value", 4}, {"Count", 2}, {"MinLevel", 1}, {"MaxLevel", 3}}, kFuture));
  rows.push_back(
      row(103, 1, 2, 20, "", "Dia_1", "무기 슬롯", "무기 슬롯 1개 추가", Doc{{"Value", 5}, {"Count", 1}}, kFuture));
  rows.push_back(
      row(104, 1, 2, 20, "", "Dia_1", "부스터 슬롯", "부스터 슬롯 1개 추가", Doc{{"Value", 6}, {"Count", 1}}, kFuture));
  rows.push_back(
      row(105, 1, 4, 0, "tier3", "Ticket_1", "광고 제거", "광고가 나오지 않습니다", Doc{{"Value", 7}}, kFuture));
  rows.push_back(
      row(106, 1, 1, 100, "", "Gold_1", "지난 행사", "기간이 끝난 상품", Doc{{"Value", 0}, {"Count", 100}}, kPast));
  return rows;
}

Doc fixtureRows() {
  Doc rows = Doc::array();
  for (int i = 0; i < kFixtureRows; ++i) {
    rows.push_back(Doc{{"Number", i}, {"Title", Titles("항목 " + std::to_string(i), "Item " + std::to_string(i))}});
  }
  return rows;
}

}  // namespace

Answer page(ScriptContext& ctx, const Doc& rows) {
  const Doc& doc = ctx.request().doc;
  long long start = 0;
  long long limit = 30;
  for (auto [key, out] : {std::pair<const char*, long long*>{"Start", &start}, {"Limit", &limit}}) {
    const auto it = doc.find(key);
    if (it == doc.end()) continue;
    if (!it->is_number_integer() || it->get<long long>() < 0) {
      ctx.refuse(ctx.request().script + std::string(" with a \"") + key + "\" that is no count");
      return Answer::result("fail");
    }
    *out = it->get<long long>();
  }
  limit = std::min(limit, kMaxLimit);
  Doc list = Doc::array();
  const long long size = static_cast<long long>(rows.size());
  for (long long i = start; i < size && i < start + limit; ++i) list.push_back(rows[static_cast<std::size_t>(i)]);
  Answer answer = Answer::result("ok");
  answer.fields["List"] = std::move(list);
  return answer;
}

void addListScripts(GameServer& server, const GameServerOptions& options) {
  for (const auto& [name, key] : {std::pair{"RankingReceive2", "RankPoint"}, std::pair{"PriceRankingReceive", "Price"},
                                  std::pair{"LikeRankingReceive", "Like"}}) {
    server.addScript(name, [key = key](ScriptContext& ctx) { return page(ctx, rankingRows(ctx, key)); });
  }
  server.addScript("FixtureList", [](ScriptContext& ctx) { return page(ctx, fixtureRows()); });
  server.addScript("GoodsList", [](ScriptContext& ctx) { return page(ctx, goodsRows()); });
  for (const auto& [name, rows] : options.dbLists) {
    server.addScript(name, [name = name](ScriptContext& ctx) {
      const auto it = ctx.options().dbLists.find(name);
      return page(ctx, it != ctx.options().dbLists.end() ? it->second : Doc::array());
    });
  }
}

}  // namespace testsupport::loopback
