#pragma once
// ZRText: a text label that localizes itself (TRANSTEXT) or shows large numbers with thousands
// separators (NUMBER) when read for drawing, and re-localizes on a language change (OnChange).
// TransNumber, TransText and TransMoney: add-ons that format or translate the label beside them
// (TransMoney: the second toolkit's label at or below) when enabled. Scene components on UI
// objects. Main thread only.

#include <cstdint>
#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"

class ZRText : public engine::ui::Text {
 public:
  // A font choice for the authoring tools; not read at run time.
  enum class FONTTYPE : int { NORMAL = 0, NUMBER = 1, HIGHWAY = 2 };
  enum class TEXTTYPE : int { NORMAL = 0, NUMBER = 1, TRANSTEXT = 2 };

  FONTTYPE m_kFontType = FONTTYPE::NORMAL;
  TEXTTYPE m_kTextType = TEXTTYPE::NORMAL;
  std::string m_szLocalText;  // the localization key

  // TRANSTEXT: the stored text localized; NUMBER: "{0:0,0}" from 1000 up; else the stored text.
  std::string text() const override;
  // Stores the text and makes it the key.
  void setText(std::string value) override;
  // TRANSTEXT: the stored text becomes the key's localization.
  void OnChange();
  void onEnable() override;
};

class TransNumber : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  std::string m_szOrg;               // the label's text after the last formatting
  std::string szFormat = "{0:0,0}";  // filled with the text read as an integer

  void onEnable() override;
  // Formats the label at the first change seen, checking every 0.2 s.
  engine::Routine IRun();
  void UpdateTrans();
  // Fewer than 4 characters: unchanged; else szFormat with the text as an integer.
  std::string ConvertString(const std::string& szText) const;
};

class TransText : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  std::int32_t m_nNumber = 0;  // the label text's slot in the localization table; 0: none

  void onEnable() override { UpdateTrans(); }
  void UpdateTrans();
};

class TransMoney : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;

  // Converts the label's text once and installs ConvertString as its conversion.
  void onEnable() override;
  static std::string ConvertString(const std::string& szText);
};
