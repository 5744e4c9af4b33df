// The translation sheet from the server or the pack ("Language - new"), built into the text
// table for a language the input picks (ZRLocalization::MakeTable), then looked up.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

// The first byte picks the language and the rest is the sheet, fed to managers built anew for each
// input. Preferences and sheet are loaded before MakeTable builds the table that the lookups read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Rt();
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // This hook is global and outlives the managers, so it is reset at the end.
  ZRLocalization::g_kServices.HasHub = [] { return true; };
  engine::Ref<engine::SceneObject> root = engine::SceneObject::create("Managers");
  auto& tables = root->addComponent<ZRTableManager>();
  auto& prefs = root->addComponent<ZRPrefsManager>();
  auto& loc = root->addComponent<ZRLocalization>();
  prefs.LoadPrefs();
  tables.UpdateFile(std::string(ZRLocalization::kSheet) + ".1", text);
  // Maps the byte to -1 through 5: 0 gives -1, and 9 gives 9 % 7 - 1 = 1. The range takes in a
  // negative language.
  loc.SetLanguage(static_cast<int>(data[0] % 7) - 1);
  loc.MakeTable();
  (void)loc.GetLanguage(text.substr(0, std::min<std::size_t>(12, text.size())));
  (void)loc.GetLanguage("시작 Lv.3");
  for (std::int32_t k : {0, 1, 1999, 2000}) (void)loc.GetLanguage(k);
  engine::destroy(root.get());
  fuzz::Rt().stepFrames(1);
  ZRLocalization::g_kServices = {};
  return 0;
}
