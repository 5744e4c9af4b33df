/*
 * Runs the title page from login wait to space map, and fills the login notice popup. Opening the
 * page resets it and starts a routine that polls the connection each frame; once logged in, it
 * raises m_bFlag, which OnPlay requires. A press then goes to the space map directly or, with a
 * notice stored by ShowNotice, through NoticeBox, which receives the map's opening as its
 * callback. Each branch where the box cannot show still runs that callback or opens the map
 * itself, so a missing scene object does not block play.
 */
#include "shell/GameTitle.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/Space_Map.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "shell/ZRMainGame.hpp"
#include "ui/popups/MessageBoxDlg.hpp"

namespace {

// The space map in the multiplayer planet's view.
void ShowSpaceMap() {
  if (Space_Map* map = Space_Map::Instance()) {
    map->Show(4);
  } else {
    engine::log::warn("GameTitle: no space map page in the scene; play stays on the title");
  }
}

}  // namespace

void GameTitle::Open() {
  if (engine::SceneObject* button = m_kClickBtn.get()) button->setActive(false);
  // Cleared before the routine starts, so a reopened page waits for the login check again.
  m_bFlag = false;
  // A fade still running from an earlier opening would raise the alpha again after it is zeroed
  // below.
  m_kFade.Kill();
  if (engine::ui::Text* text = m_gButton.get()) text->color.a = 0.0f;
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->OnTitleMap();
  PageUI<GameTitle>::Open();
  // The routine is started only on an active object; under an inactive parent the page stays in
  // its reset state.
  if (object().activeInHierarchy()) startRoutine(IRun(), "IRun");
}

engine::Routine GameTitle::IRun() {
  while (true) {
    // Looked up anew each pass, so a manager that appears later is still found. The test comes
    // before the wait, so an existing login passes without losing a frame.
    const ZRSocketManager* link = ZRSocketManager::Instance();
    if (link != nullptr && link->m_bLogined) break;
    co_await engine::nextFrame();
  }
  m_bFlag = true;
  FadeIn();
  if (engine::SceneObject* button = m_kClickBtn.get()) button->setActive(true);
}

void GameTitle::play() {
  m_bFlag = true;
  FadeIn();
}

void GameTitle::FadeIn() {
  m_kFade.Kill();
  // The handle is kept in m_kFade so that the next Open or FadeIn can stop this tween.
  if (engine::ui::Text* text = m_gButton.get()) m_kFade.p = engine::tween::fade(*text, 1.0f, 1.0f);
}

void GameTitle::ShowNotice(int nType, const std::string& szTitle, const std::string& sztext,
                           const std::string& szDate, int Reward) {
  m_nType = nType;
  m_szTitle = szTitle;
  m_szText = sztext;
  m_szDate = szDate;
  m_nReward = Reward;
  // A later notice overwrites the stored one; there is no queue.
  m_bNotice = true;
}

void GameTitle::OnPlay() {
  if (!m_bFlag) return;
  if (!m_bNotice) {
    ShowSpaceMap();
    return;
  }
  NoticeBox* box = NoticeBox::Instance();
  if (box == nullptr) {
    engine::log::warn("GameTitle: no notice box in the scene; the notice \"" + m_szTitle + "\" is skipped");
    ShowSpaceMap();
    return;
  }
  box->Show(m_nType, m_szTitle, m_szText, m_szDate, m_nReward, [] { ShowSpaceMap(); });
}

void GameTitle::OnEscKey() {
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("GameTitle: no message box for the exit question");
    return;
  }
  box->Show([] { ZRMainGame::Quit(); }, nullptr, "종료", "종료하시겠습니까?");
}

void NoticeBox::Show(int nType, const std::string& szTitle, const std::string& szText, const std::string& szDate,
                     int Reward, CBNotice cbfun) {
  const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
  if (prefs != nullptr && prefs->GetLanguage() > 0) {
    if (cbfun) cbfun();
    return;
  }
  // The kinds are the server's: one without a view shows nothing, and play goes on.
  const bool bView =
      nType >= 0 && nType < static_cast<int>(m_View.size()) && m_View[static_cast<std::size_t>(nType)].get() != nullptr;
  if (!bView) {
    engine::log::warn("NoticeBox: no view for the notice kind " + std::to_string(nType));
    if (cbfun) cbfun();
    return;
  }
  // The view of an earlier notice may still be active, so all are hidden before the chosen one is
  // shown.
  for (auto& view : m_View) {
    if (engine::SceneObject* o = view.get()) o->setActive(false);
  }
  m_View[static_cast<std::size_t>(nType)]->setActive(true);
  // Stored before Open, so the callback is in place by the time the box can be closed.
  CloseFuction = std::move(cbfun);
  ZRSetText(m_kTitle, szTitle);
  ZRSetText(m_kTitle2, szTitle);
  ZRSetText(m_kText, szText);
  ZRSetText(m_kText2, szText);
  ZRSetText(m_kDate, szDate);
  ZRSetText(m_kDate2, szDate);
  ZRSetText(m_kGem, std::to_string(Reward));
  Open();
}
