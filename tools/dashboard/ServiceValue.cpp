/*
 * Turns a widget's label into text by looking it up in a fixed table of labels and member
 * pointers, then reading that member from the live dashboard page. Nothing is cached here, so the
 * text follows whatever the page last stored.
 */
#include "tools/dashboard/ServiceValue.hpp"

#include <cstdint>
#include <utility>

#include "tools/dashboard/ServiceMain.hpp"

namespace {

using Field = std::int32_t ServiceMain::*;

// Label -> the statistic it shows. TodayRegUser and AllBuiling have none.
constexpr std::pair<std::string_view, Field> kLabels[] = {
    {"현재접속유저", &ServiceMain::NowCount}, {"오늘 접속 수", &ServiceMain::TodayPlayUser},
    {"누적 유저 수", &ServiceMain::AllCount}, {"오늘 광고 수", &ServiceMain::TodayAD},
    {"누적 광고수", &ServiceMain::AllAD},     {"오늘 현금 상점", &ServiceMain::TodayBuiling},
    {"10이상 출석", &ServiceMain::Day10},     {"2일 출석", &ServiceMain::Day2},
    {"3일 출석", &ServiceMain::Day3},
};

}  // namespace

std::string ServiceValue::GetValueString(std::string_view szValue) {
  const ServiceMain* page = ServiceMain::Instance();
  if (page == nullptr) return "";
  // Labels match byte for byte, so a label in the scene data must repeat the table's spelling and
  // spaces.
  for (const auto& [label, field] : kLabels) {
    if (label == szValue) return std::to_string(page->*field);
  }
  return "";
}
