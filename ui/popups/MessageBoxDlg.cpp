/*
 * Fills a box's text objects, keeps the caller's callbacks and opens the window; a click handler
 * later runs the kept callback and closes. Texts and callbacks are in place before Open, so the
 * box appears with its new content. ZRSetText is shared with the text effect popup.
 */
#include "ui/popups/MessageBoxDlg.hpp"

#include <utility>

void ZRSetText(const engine::Ref<engine::ui::Text>& kText, const std::string& sz) {
  if (engine::ui::Text* t = kText.get()) t->setText(sz);
}

void MessageBoxDlg::Show(CBFunction _OnOk, CBFunction _OnCancel, const std::string& szTitle,
                         const std::string& szMessage) {
  m_bOk = false;
  ZRSetText(m_Title, szTitle);
  ZRSetText(m_Message, szMessage);
  m_OnOk = std::move(_OnOk);
  m_OnCancel = std::move(_OnCancel);
  Open();
}

void MessageBoxDlg::Click_OK() {
  // A local copy is run because the callback may show this box again, which reassigns m_OnOk while
  // the function is still executing.
  CBFunction fn = m_OnOk;
  if (fn) fn();
  Close();
}

void MessageBoxDlg::Click_Cancel() {
  CBFunction fn = m_OnCancel;
  if (fn) fn();
  Close();
}

void MessageBoxDlg2::Show(const std::string& szTitle, const std::string& szMessage,
                          const std::string& szMessage2, CBFunction _OnFinished) {
  ZRSetText(m_Title, szTitle);
  ZRSetText(m_Message, szMessage);
  ZRSetText(m_Message2, szMessage2);
  m_OnFinished = std::move(_OnFinished);
  Open();
}

void MessageBoxDlg2::Click_Close() {
  CBFunction fn = m_OnFinished;
  if (fn) fn();
  Close();
}

void MessageOneBoxDlg::Show(const std::string& szTitle, const std::string& szMessage) {
  Show(nullptr, szTitle, szMessage);
}

void MessageOneBoxDlg::Show(CBFunction _OnFinished, const std::string& szTitle,
                            const std::string& szMessage) {
  // Closing first makes a repeated Show a fresh open, where the other two boxes swap their content
  // without a close.
  Close();
  m_OnFinished = std::move(_OnFinished);
  ZRSetText(m_Title, szTitle);
  ZRSetText(m_Message, szMessage);
  Open();
}

void MessageOneBoxDlg::Click_Close() {
  CBFunction fn = m_OnFinished;
  if (fn) fn();
  Close();
}
