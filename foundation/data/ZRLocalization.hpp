#pragma once
// ZRLocalization: the texts of the user interface in the player's language. The Korean texts
// are the keys of the translation sheet "Language - new"; SetLanguage builds the key-to-text
// table for one language of the list and has every label that follows the language refresh
// itself. A key the table lacks is its own text, so the game runs in Korean without the sheet.
// A manager on the main game object, alive as long as the app; its create step is the base one.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/system_language.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRLocalization : public ZRManager<ZRLocalization> {
 public:
  using Language = engine::platform::SystemLanguage;

  // Slots of the text table; slot 0 is never filled, so at most kSlotCount - 1 sheet rows.
  static constexpr std::size_t kSlotCount = 2000;
  static constexpr const char* kSheet = "Language - new";

  // What SetLanguage asks of the scene hub, which lives above this library: whether the hub
  // exists (nothing is built before it), and the refresh of every active text label under the
  // hub's two UI roots (main, then second). The hub installs both when it comes up and clears
  // them when it goes; an empty HasHub stands for an absent hub.
  struct Services {
    ZRSlot<bool(), "ZRLocalization::HasHub", "Game_App"> HasHub;  // installed by Game_App (shell)
    ZRSlot<void(), "ZRLocalization::RefreshTexts", "Game_App"> RefreshTexts;  // installed by Game_App (shell)
  };
  static inline Services g_kServices;

  // The languages the player can choose, in their one fixed order: Korean 0, English 1,
  // Japanese 2 (the store prices and the default language rely on it), then Portuguese, Russian.
  static const std::vector<Language>& DefaultLanguageList();

  // Fields, in order.
  std::vector<Language> m_LanguageList = DefaultLanguageList();
  std::int32_t m_nSelect = 0;  // the index the table was last built for
  std::unordered_map<std::string, std::int32_t> m_kData;  // trimmed key -> slot
  std::vector<std::optional<std::string>> m_kList = std::vector<std::optional<std::string>>(kSlotCount);
  bool m_bConvertTrans = true;  // set by callers; read by text widgets

  // Clamps num into the list, saves it in the preferences, rebuilds the table and refreshes the
  // labels. Does nothing before the scene hub exists.
  void SetLanguage(int num);
  // Rebuilds the table for the saved language.
  void MakeTable();

  // The key's text: "" for an empty key; the key trimmed; "{name} Lv.{level}" for a known name
  // followed by "Lv." and a level; otherwise the trimmed key itself.
  std::string GetLanguage(std::string_view szKey) const;
  // The text in slot nKey; nothing for a slot never filled or outside the table.
  std::optional<std::string> GetLanguage(std::int32_t nKey) const;
  // The slot of the key compared exactly (not trimmed); 0 when the table lacks it.
  std::int32_t GetLanguageNumber(std::string_view szKey) const;
  std::int32_t GetDataCount() const { return static_cast<std::int32_t>(m_kData.size()); }
  std::int32_t GetCount() const { return static_cast<std::int32_t>(m_LanguageList.size()); }
  void ConvertTrans(bool bflag) { m_bConvertTrans = bflag; }

  // The sheet column that holds a language's texts; nothing when the key itself is the text.
  static std::optional<std::string_view> LanguageColumn(Language language);
};
