#pragma once
// Game analytics events: the interface and a stand-in that records them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::services {

// One named event parameter; a plain value.
struct AnalyticsParam {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

enum class CurrencyFlow { Earn, Spend };

// Fire-and-forget events. One on the runtime; main thread only.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void levelStart(std::string_view level, const AnalyticsParams& params) = 0;
  virtual void levelEnd(std::string_view level, const AnalyticsParams& params) = 0;
  virtual void selectContent(std::string_view contentType, std::string_view itemId) = 0;
  virtual void currency(CurrencyFlow flow, std::string_view currencyName, const AnalyticsParams& params) = 0;
  virtual void event(std::string_view name, const AnalyticsParams& params) = 0;
};

// Keeps the latest kMaxRecords events, oldest first, for tests to read. Owned by whoever made
// it. An empty event or level name is recorded with a warning.
class RecordingAnalytics : public Analytics {
 public:
  static constexpr std::size_t kMaxRecords = 4096;

  enum class Kind { LevelStart, LevelEnd, SelectContent, EarnCurrency, SpendCurrency, Event };
  // One call as recorded; a plain value.
  struct Record {
    Kind kind = Kind::Event;
    std::string name;  // level, content type, currency or event name
    AnalyticsParams params;  // selectContent keeps its item id as "item_id"
  };

  const std::vector<Record>& records() const { return records_; }
  std::size_t dropped() const { return dropped_; }
  void clear() { records_.clear(); dropped_ = 0; }

  void levelStart(std::string_view level, const AnalyticsParams& params) override;
  void levelEnd(std::string_view level, const AnalyticsParams& params) override;
  void selectContent(std::string_view contentType, std::string_view itemId) override;
  void currency(CurrencyFlow flow, std::string_view currencyName, const AnalyticsParams& params) override;
  void event(std::string_view name, const AnalyticsParams& params) override;

 private:
  void record(Kind kind, std::string_view name, AnalyticsParams params);

  std::vector<Record> records_;
  std::size_t dropped_ = 0;
};

}  // namespace engine::services
