/*
 * Funnels each analytics call into one list of records tagged by kind, which stays bounded by
 * giving up its oldest entry. The public calls only choose the kind and shape the parameters;
 * record() does the storing.
 */
#include "engine/services/analytics.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace engine::services {

void RecordingAnalytics::record(Kind kind, std::string_view name, AnalyticsParams params) {
  if (name.empty()) log::warn("Analytics: an event with an empty name");
  if (records_.size() >= kMaxRecords) {
    // Erasing the front keeps the order oldest first. With 4096 records held, the next call
    // removes the first one, adds one to dropped_, and the size stays 4096.
    records_.erase(records_.begin());
    ++dropped_;
  }
  records_.push_back({kind, std::string(name), std::move(params)});
}

void RecordingAnalytics::levelStart(std::string_view level, const AnalyticsParams& params) {
  record(Kind::LevelStart, level, params);
}

void RecordingAnalytics::levelEnd(std::string_view level, const AnalyticsParams& params) {
  record(Kind::LevelEnd, level, params);
}

void RecordingAnalytics::selectContent(std::string_view contentType, std::string_view itemId) {
  record(Kind::SelectContent, contentType, {{"item_id", std::string(itemId)}});
}

void RecordingAnalytics::currency(CurrencyFlow flow, std::string_view currencyName, const AnalyticsParams& params) {
  record(flow == CurrencyFlow::Earn ? Kind::EarnCurrency : Kind::SpendCurrency, currencyName, params);
}

void RecordingAnalytics::event(std::string_view name, const AnalyticsParams& params) {
  record(Kind::Event, name, params);
}

}  // namespace engine::services
