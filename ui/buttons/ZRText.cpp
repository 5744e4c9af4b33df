/*
 * Changes what a label shows, either as it is read (ZRText::text) or by rewriting it (the
 * add-ons). ZRText keeps two strings: m_szLocalText is the key, and text_ is the stored text that
 * OnChange replaces with a translation.
 */
#include "ui/buttons/ZRText.hpp"

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/label.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

std::string ZRText::text() const {
  switch (m_kTextType) {
    case TEXTTYPE::TRANSTEXT:
      if (const ZRLocalization* loc = ZRLocalization::Instance()) return loc->GetLanguage(text_);
      return text_;
    case TEXTTYPE::NUMBER: {
      const std::int32_t n = ZRLib::ConvertInt(text_);
      // 12345 reads as 12,345, while 999 and negative numbers come back as stored.
      return n >= 1000 ? engine::text::format("{0:0,0}", {n}) : text_;
    }
    case TEXTTYPE::NORMAL:
      break;
  }
  return text_;
}

void ZRText::setText(std::string value) {
  m_szLocalText = value;
  text_ = std::move(value);
}

void ZRText::OnChange() {
  if (m_kTextType != TEXTTYPE::TRANSTEXT) return;
  // Translates from the key, not from text_, which may already hold another language.
  if (const ZRLocalization* loc = ZRLocalization::Instance()) text_ = loc->GetLanguage(m_szLocalText);
}

void ZRText::onEnable() {
  // The key must be saved before OnChange overwrites text_.
  if (m_szLocalText.empty()) m_szLocalText = text_;
  OnChange();
  engine::ui::Text::onEnable();
}

void TransNumber::onEnable() { startRoutine(IRun(), "IRun"); }

engine::Routine TransNumber::IRun() {
  engine::ui::Text* label = object().getComponent<engine::ui::Text>();
  if (label == nullptr) co_return;
  while (true) {
    // m_szOrg holds the last formatted result, so a later enable waits for new text instead of
    // formatting its own output again. The routine ends after one formatting.
    if (label->text() != m_szOrg) {
      UpdateTrans();
      co_return;
    }
    co_await engine::seconds(0.2f);
  }
}

void TransNumber::UpdateTrans() {
  engine::ui::Text* label = object().getComponent<engine::ui::Text>();
  if (label == nullptr) return;
  label->setText(ConvertString(label->text()));
  m_szOrg = label->text();
}

std::string TransNumber::ConvertString(const std::string& szText) const {
  // "999" stays as it is; "1000" becomes "1,000" with the default format.
  if (engine::text::utf16Length(szText) < 4) return szText;
  return engine::text::format(szFormat, {ZRLib::ConvertInt(szText)});
}

void TransText::UpdateTrans() {
  const ZRLocalization* loc = ZRLocalization::Instance();
  engine::ui::Text* label = object().getComponent<engine::ui::Text>();
  if (loc == nullptr || label == nullptr || loc->GetDataCount() == 0) return;
  m_nNumber = loc->GetLanguageNumber(label->text());
  // Text without a slot in the table stays on the label unchanged.
  if (m_nNumber == 0) return;
  if (std::optional<std::string> text = loc->GetLanguage(m_nNumber)) label->setText(*text);
}

void TransMoney::onEnable() {
  auto* label = object().getComponentInChildren<engine::ui::kit2::Label>();
  if (label == nullptr) return;
  // Taken off while the current text is converted by hand, then installed for later texts.
  label->conversion = nullptr;
  label->setText(ZRLib::ConvertMoney(label->text()));
  label->conversion = &TransMoney::ConvertString;
}

std::string TransMoney::ConvertString(const std::string& szText) { return ZRLib::ConvertMoney(szText); }
