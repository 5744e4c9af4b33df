/*
 * Places a text, then lets it rise and fade out. The three Show forms differ in how they set the
 * position, and each ends in Open, which starts both tweens. The running tweens are kept in
 * m_kRise and m_kFade so that a replay can stop them first.
 */
#include "ui/popups/TextEffectDlg.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/widgets/UIOverlayPos.hpp"

void TextEffectDlg::Show(const engine::SceneObject& tObject, const std::string& sztext) {
  if (const engine::UiRect* rect = tObject.rect()) {
    object().makeUi().setAnchoredPosition(rect->anchoredPosition());
  }
  ZRSetText(m_kText, sztext);
  Open();
}

void TextEffectDlg::Show(engine::Vec2 vPos, const std::string& sztext) {
  object().makeUi().setAnchoredPosition(vPos);
  ZRSetText(m_kText, sztext);
  Open();
}

void TextEffectDlg::Show3D(engine::SceneObject& gObject, const std::string& sztext) {
  if (UIOverlayPos* overlay = m_kOverlay.get()) overlay->m_gTarget = engine::Ref<engine::SceneObject>(&gObject);
  ZRSetText(m_kText, sztext);
  Open();
}

void TextEffectDlg::Open() {
  // A replay takes over from the running one, which would otherwise win over its start value.
  m_kRise.Kill();
  m_kFade.Kill();
  if (engine::SceneObject* group = SelectGroup()) {
    m_kRise.p = engine::tween::moveLocalY(group->transform(), 600.0f, 0.6f);
  }
  if (engine::ui::Text* text = m_kText.get()) {
    // The previous fade may have left alpha at 0; without this reset a replay would stay
    // invisible.
    text->color.a = 1.0f;
    m_kFade.p = engine::tween::fade(*text, 0.0f, 0.6f);
  }
  MessageWindow<TextEffectDlg>::Open();
}
