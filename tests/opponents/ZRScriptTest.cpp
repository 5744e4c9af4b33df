// The shipped behaviour scripts and the wave content: every key of every script is a label
// whose node exists, the trees keep clear of the interpreter's traps, and the stage and mob
// sheets name paths and ships that ship, with stages that stay winnable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/files.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/ai/ZRAILabels.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const char* const kScripts[] = {"DroneAIData", "MiddleBossAI", "BossAI",   "DroneAIData4", "GroupAIDrone",
                                "TurretUnit",  "AIGroup",      "Parming",  "FakeUser",     "FightUser"};

Json Script(const std::string& name) {
  const auto bytes = engine::platform::files::readAll(fs::path(ZR_BUILT_GAMEDATA) / (name + ".bytes"));
  if (!bytes) return Json();
  ZRJSon doc(*bytes);
  return doc.GetObject() ? *doc.GetObject() : Json();
}

// Visits every node with its label path from the root.
void Walk(const Json& list, std::vector<std::string>& path,
          const std::function<void(const std::string&, const Json&, const std::vector<std::string>&)>& visit) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    visit(it.key(), it.value(), path);
    if (!it.value().is_object()) continue;
    path.push_back(it.key());
    Walk(it.value(), path, visit);
    path.pop_back();
  }
}

std::string Joined(const std::vector<std::string>& path, const std::string& last) {
  std::string s;
  for (const std::string& p : path) s += p + "/";
  return s + last;
}

TEST(ShippedScripts, EveryKeyIsALabelWithANode) {
  for (const char* name : kScripts) {
    const Json doc = Script(name);
    ASSERT_TRUE(doc.is_object() && doc.contains("AI") && doc["AI"].is_object()) << name;
    int nodes = 0;
    std::vector<std::string> path;
    Walk(doc["AI"], path, [&](const std::string& label, const Json& value, const std::vector<std::string>& where) {
      ++nodes;
      EXPECT_TRUE(value.is_object()) << name << ": " << Joined(where, label);
      const ZRAILabel* entry = ZRAIFindLabel(label);
      ASSERT_NE(entry, nullptr) << name << ": unknown label " << Joined(where, label);
      EXPECT_NE(ZRAIEntity::FindNode(entry->m_szNode), nullptr) << name << ": no node for " << Joined(where, label);
    });
    EXPECT_GE(nodes, 5) << name;
  }
}

TEST(ShippedScripts, TreesKeepClearOfTheInterpretersTraps) {
  // Nodes that never write the result: children under them would run on an inherited result.
  const std::set<std::string> passThrough{"약간대기", "패스아이들", "인벤이꽉찾다", "정거장 위에 있다",
                                          "자원지정", "자원 캐다", "터렛을 만든다", "주인공고침"};
  // Flights whose target the stand-off replaces while an enemy is set.
  const std::set<std::string> idleMoves{"아이들", "홈으로 복귀한다", "배틀 중앙 이동", "포기"};
  // Results left as they were on one branch; "배틀시작안했다" answers the flag itself.
  const std::set<std::string> avoided{"1초 기다림", "배틀시작안했다", "현재자원구역-검사-성공", "현재자원구역-검사-실패"};
  for (const char* name : kScripts) {
    std::vector<std::string> path;
    Walk(Script(name)["AI"], path, [&](const std::string& label, const Json& value, const std::vector<std::string>& where) {
      const std::string at = std::string(name) + ": " + Joined(where, label);
      EXPECT_FALSE(avoided.contains(label)) << at;
      if (passThrough.contains(label)) {
        EXPECT_TRUE(value.empty()) << at;
      }
      if (idleMoves.contains(label)) {
        ASSERT_FALSE(where.empty()) << at;
        EXPECT_EQ(where.back(), "적이없다") << at;
      }
    });
  }
}

// The rows of a tab-separated sheet of the content sources, by column name.
std::vector<std::map<std::string, std::string>> Sheet(const std::string& name) {
  std::ifstream in(fs::path(ZR_CONTENT_SOURCES) / "sheets" / (name + ".tsv"));
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::string> header;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    if (line.ends_with('\t')) cells.emplace_back();
    if (header.empty()) {
      header = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : std::string();
    rows.push_back(row);
  }
  return rows;
}

TEST(WaveContent, StagesStayWinnableAndNamePathsThatShip) {
  const auto stages = Sheet("스테이지 - 시트1");
  ASSERT_FALSE(stages.empty());
  const fs::path paths = fs::path(ZR_CONTENT_SOURCES) / "paths";
  for (const auto& row : stages) {
    const std::string key = row.at("key");
    // The wave spawns only class-1 mobs and one boss, and the stage counts every class.
    EXPECT_EQ(row.at("Class_2"), "0") << key;
    EXPECT_EQ(row.at("Class_3"), "0") << key;
    EXPECT_TRUE(row.at("Class_4") == "0" || row.at("Class_4") == "1") << key;
    EXPECT_GT(std::stoi(row.at("Class_1")), 0) << key;
    EXPECT_TRUE(fs::exists(paths / ("NPath_" + row.at("Path") + ".template.json"))) << key;
    if (row.at("Class_4") != "0") {
      EXPECT_TRUE(fs::exists(paths / ("NBoss_" + row.at("BassPath") + ".template.json"))) << key;
    }
  }
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "Event_" + std::to_string(n);
    EXPECT_TRUE(fs::exists(paths / (name + ".template.json"))) << name;
    EXPECT_TRUE(fs::exists(fs::path(ZR_CONTENT_SOURCES) / "ships" / (name + ".json"))) << name;
  }
}

TEST(WaveContent, MobKindsNameShipsAndProjectilesThatShip) {
  const auto kinds = Sheet("몹 - 정보");
  ASSERT_FALSE(kinds.empty());
  const fs::path content = ZR_CONTENT_SOURCES;
  for (const auto& row : kinds) {
    for (const char* column : {"File", "BossFile"}) {
      EXPECT_TRUE(fs::exists(content / "ships" / (row.at(column) + ".json"))) << row.at("key") << " " << column;
    }
    for (const char* column : {"missile", "Bossmissile"}) {
      EXPECT_TRUE(fs::exists(content / "templates" / "Missile" / (row.at(column) + ".template.json")))
          << row.at("key") << " " << column;
    }
  }
}

}  // namespace
