// The table store's sheet parse: a sheet text as the server or the pack sends it, merged into a
// second copy of itself, then the lookups every game table uses.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "foundation/data/ZRTableManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ZRTableManager::ZRLoadCSV sheet;
  sheet.Load(text);
  const std::size_t half = text.size() / 2;
  sheet.UpdateFile(text.substr(half));
  for (std::int32_t key : {0, 1, 2, -1, sheet.GetCount()}) {
    (void)sheet.GetString(key, "NAME");
    (void)sheet.GetInt(key, "ID");
    (void)sheet.GetFloat(key, "VALUE");
    (void)sheet.FindName(key);
  }
  (void)sheet.FindKey(text.substr(0, std::min<std::size_t>(8, text.size())));
  (void)sheet.Find("NAME", text.substr(0, std::min<std::size_t>(4, text.size())));
  (void)sheet.ConvertJson();
  (void)sheet.ConvertJsonOld();
  return 0;
}
