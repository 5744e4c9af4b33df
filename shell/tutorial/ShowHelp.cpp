/*
 * Runs a tutorial step through three states, driven by repeated Show calls: not shown, bubble
 * open, closed. Opening gives the bubble a close action, which marks the step closed and hands on
 * to its child or closing script. Show calls on a closed step repeat the hand-over, so one that
 * did not succeed is tried again.
 */
#include "shell/tutorial/ShowHelp.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "shell/Game_App.hpp"
#include "shell/tutorial/TutoClose.hpp"

namespace {

void Hide(engine::SceneObject* o) {
  if (o != nullptr) o->setActive(false);
}

}  // namespace

void ShowHelp::onWake() {
  AllFalse();
  engine::SceneObject* first = object().child(0);
  if (first == nullptr) {
    engine::log::warn("ShowHelp \"" + object().name() + "\": no child object carries the closing script");
    return;
  }
  m_kTutoClose = engine::Ref<TutoClose>(first->getComponent<TutoClose>());
}

bool ShowHelp::Show() {
  if (!object().activeInHierarchy()) return false;
  // A closed step stays silent for the tip banner while it hands on.
  if (!m_bClosed) g_bActive = true;
  if (engine::SceneObject* visible = m_gVisible.get()) visible->setActive(true);
  if (m_bShowed) {
    if (m_bClosed) RunNext();
    return false;
  }
  Game_App* app = Game_App::instance();
  if (app == nullptr) {
    if (!_bNoHubLogged) {
      _bNoHubLogged = true;
      engine::log::warn("ShowHelp \"" + object().name() + "\": no scene hub for the bubble; the step waits");
    }
    // m_bShowed is still false here, so a later call tries again to open the bubble.
    return false;
  }
  m_bShowed = true;
  OpenBubble();
  ZRGlobal::g_GameStop = m_bGameStop;
  _bStopped = m_bGameStop;
  return true;
}

void ShowHelp::OpenBubble() {
  Game_App& app = *Game_App::instance();
  engine::Ref<ShowHelp> self(this);
  BaseUI::CBClose close = [self] {
    if (ShowHelp* step = self.get()) step->Close();
  };
  const engine::SceneObject* pos = m_gPos.get();
  const engine::Vec3 vPos = pos != nullptr ? pos->transform().position() : engine::Vec3::zero();
  switch (m_kType) {
    case STYPE::NORMAL:
      app.Show(m_bBkimage, m_szTalk, 0, close);
      break;
    case STYPE::CURSOR: {
      // Right adds 1 and top adds 2, so both together give 3, the right-top place.
      const int ndir = (m_bCursorRight ? 1 : 0) + (m_bTop ? 2 : 0);
      app.ShowCursor(m_bBkimage, ndir, m_gForcus.get(), m_bClickbtn, vPos, m_szTalk, close);
      break;
    }
    case STYPE::SIMPLECURSOR:
      app.ShowSimpleCursor(m_bCursorRight, m_gForcus.get(), m_bClickbtn, vPos, m_szTalk, close);
      break;
  }
}

void ShowHelp::Close() {
  m_bClosed = true;
  g_bActive = false;
  // A step that set no hold leaves g_GameStop as it is on closing.
  if (_bStopped) {
    _bStopped = false;
    ZRGlobal::g_GameStop = false;
  }
  RunNext();
}

void ShowHelp::RunNext() {
  if (ShowHelp* child = m_gChild.get()) {
    child->object().setActive(true);
    // A child that could not open its bubble yet is kept for the next Show. Once it has opened,
    // the reference is dropped, so the next Show of this closed step falls through to the closing
    // script.
    if (child->Show()) m_gChild = {};
    return;
  }
  if (TutoClose* script = m_kTutoClose.get()) script->Play();
}

void ShowHelp::AllFalse() {
  Hide(m_gVisible.get());
  if (ShowHelp* child = m_gChild.get()) Hide(&child->object());
}
