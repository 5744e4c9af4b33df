/*
 * Shows a message page by page with a typewriter effect, then closes itself. Show and Show2 set
 * the callbacks and choose the button, Start resets the text routine and opens the window, and
 * both the routine's end and OnOK go through Close, which fires the finish callback.
 */
#include "ui/popups/HelpMessageDlg.hpp"

#include <utility>

#include "engine/scene/scene_object.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/TalkMessageDlg.hpp"

void HelpMessageDlg::Show(const std::string& szMessage, CBFunction _OnFinished, float fTime) {
  m_OnFinished = std::move(_OnFinished);
  Start(szMessage, 0, fTime);
}

void HelpMessageDlg::Show2(const std::string& szMessage, CBFunction _OnOK, float fTime) {
  m_OnFinished = nullptr;
  m_OnOK = std::move(_OnOK);
  Start(szMessage, 1, fTime);
}

void HelpMessageDlg::Start(const std::string& szMessage, int nButton, float fTime) {
  for (auto& b : m_gButtons) {
    if (engine::SceneObject* o = b.get()) o->setActive(false);
  }
  if (nButton < static_cast<int>(m_gButtons.size())) {
    if (engine::SceneObject* o = m_gButtons[static_cast<std::size_t>(nButton)].get()) o->setActive(true);
  }
  m_fLifetime = fTime;
  // The game's own text: a system line, not escaped.
  if (ZRChattingManager* chat = ZRChattingManager::Instance()) chat->SystemMessage(szMessage);
  m_kList = ZRSplitPages(szMessage, false);
  // A routine from an earlier message must stop first, or two of them would write to the same
  // text.
  stopRoutine("ShowText");
  startRoutine(ShowText(0), "ShowText");
  Open();
}

engine::Routine HelpMessageDlg::ShowText(std::size_t nPage) {
  for (std::size_t k = nPage; k < m_kList.size(); ++k) {
    const std::string page = m_kList[k];
    ZRSetText(m_Message, "");
    co_await engine::seconds(kStartWait);
    std::string shown;
    int nIndex = 0;
    for (std::size_t i = 0; i < page.size(); ++nIndex) {
      // Plays the sound at characters 0, 10, 20 and so on, counted in characters rather than
      // bytes.
      if (nIndex % 10 == 0) {
        if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound(m_szSound, nullptr, 1.0f);
      }
      // Advances by a whole UTF-8 character by taking in continuation bytes, those of the form
      // 10xxxxxx. "가" is three bytes, so n becomes 3 and no partial character is shown.
      std::size_t n = 1;
      while (i + n < page.size() && (static_cast<unsigned char>(page[i + n]) & 0xC0) == 0x80) ++n;
      shown += page.substr(i, n);
      i += n;
      ZRSetText(m_Message, shown);
      co_await engine::seconds(kCharTime);
    }
    ZRSetText(m_Message, page);
    co_await engine::seconds(kPageWait);
  }
  co_await engine::seconds(m_fLifetime);
  Close();
}

void HelpMessageDlg::OnOK() {
  CBFunction fn = m_OnOK;
  if (fn) fn();
  Close();
}

void HelpMessageDlg::Close() {
  if (engine::SceneObject* o = m_gRenderDir.get()) o->setActive(false);
  // The callback is moved out and cleared before it runs, so a nested Close from inside it cannot
  // fire it twice.
  CBFunction fn = std::move(m_OnFinished);
  m_OnFinished = nullptr;
  if (fn) fn();
  WindowUI<HelpMessageDlg>::Close();
}

void HelpMessageDlg::_Open() {
  if (engine::SceneObject* o = m_gRenderDir.get()) o->setActive(true);
  WindowUI<HelpMessageDlg>::_Open();
}
