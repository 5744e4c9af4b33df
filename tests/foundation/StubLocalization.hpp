#pragma once
// A localization stand-in for tests: installs a fixed key-to-text table as ZRLib's
// translation for its lifetime, and removes it when it goes.

#include <map>
#include <string>
#include <utility>

#include "foundation/lib/ZRLib.hpp"

class StubLocalization {
 public:
  explicit StubLocalization(std::map<std::string, std::string> table) : table_(std::move(table)) {
    ZRVexalLib::ZRLib::SetLocalize([this](const std::string& key) {
      auto it = table_.find(key);
      return it == table_.end() ? key : it->second;
    });
  }
  ~StubLocalization() { ZRVexalLib::ZRLib::SetLocalize({}); }
  StubLocalization(const StubLocalization&) = delete;
  StubLocalization& operator=(const StubLocalization&) = delete;

 private:
  std::map<std::string, std::string> table_;
};
