/*
 * Runs one timed step of a production as a routine: IRun prepares the scene, starts the text and
 * moves a target from a start pose to an end pose. OnClose, OnFail and OnClick end it by raising
 * m_bExit, which the loop in IRun sees on its next pass. What the page opens, closes, shows, hides
 * or spawns is recorded on the way, and _Close undoes it from those lists. IRun sets m_bRan and
 * _Close clears it, so onDestroy undoes only a page that has run and is not yet undone.
 */
#include "shell/production/ZRProductionPage.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/resources/template.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/Game_App.hpp"
#include "shell/production/ZRProductionRoot.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/framework/MainUI.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TalkMessageDlg.hpp"

using engine::SceneObject;
using ZRVexalLib::ZRLib;

namespace {

SceneObject* TopAncestor(SceneObject& o) {
  SceneObject* top = &o;
  while (top->parent() != nullptr) top = top->parent();
  return top;
}

}  // namespace

// A closed root makes this 0, which ends a running page on its next pass. The argument order of
// std::max matters: 0 compared with NaN is false, so the first argument, 0, is returned.
float ZRProductionPage::Lifttime() const {
  const ZRProductionRoot* root = m_kRoot.get();
  if (root != nullptr && root->m_bClosed) return 0.0f;
  // A negative (or NaN) lifetime ends the page as 0 does, rather than moving it backwards.
  return std::max(0.0f, m_fLifetime);
}

ZRProductionPage* ZRProductionPage::PageOf(const SceneObject& gObject) {
  return gObject.getComponentInParent<ZRProductionPage>(true);
}

// Only flags are set here; the target is snapped and the routine finishes in IRun. If OnFail and
// OnClose both come before the next pass, the later call decides _result.
void ZRProductionPage::OnClose() {
  _result = true;
  m_bExit = true;
}

void ZRProductionPage::OnFail() {
  _result = false;
  m_bExit = true;
}

// OnClose comes after the callbacks, so a tap ends the page with a true result whatever they set.
void ZRProductionPage::OnClick() {
  ClickEventFunction.invoke();
  OnClose();
}

void ZRProductionPage::CloseAll() {
  for (ZRProductionPage* page : object().getComponentsInChildren<ZRProductionPage>()) page->OnClose();
}

// The visual stays hidden until IRun shows it.
void ZRProductionPage::onWake() {
  if (SceneObject* visual = m_visable.get()) visual->setActive(false);
}

void ZRProductionPage::onDestroy() {
  if (m_bRan) _Close();
}

bool ZRProductionPage::RootPaused() const {
  const ZRProductionRoot* root = m_kRoot.get();
  return root != nullptr && root->m_bPause;
}

// ---- The page's run ----

engine::Routine ZRProductionPage::IRun() {
  // This routine runs on the root's object, so the page may be destroyed while it waits: every
  // wait is followed by this check before the page is touched again.
  engine::Ref<ZRProductionPage> self(this);
  // The handlers run before any state is set up and may destroy the page, hence the check right
  // after.
  EventFunction.invoke();
  if (!self) co_return;
  m_kRoot = engine::Ref<ZRProductionRoot>(object().getComponentInParent<ZRProductionRoot>(true));
  m_nCount = 0;
  // Results of an earlier run are cleared, so a repeated page starts from its names again.
  m_gTarget = nullptr;
  m_gStObjPos = nullptr;
  m_gEndObjPos = nullptr;
  m_gLookAt = nullptr;
  m_bExit = false;
  m_bPlay = true;
  // A page that simply runs out its lifetime counts as a success; only OnFail makes this false.
  _result = true;
  m_bRan = true;

  if (SceneObject* visual = m_visable.get()) {
    if (visual->activeSelf()) {
      // Hidden for a frame, so that everything it carries starts again.
      visual->setActive(false);
      co_await engine::nextFrame();
      if (!self) co_return;
      if (SceneObject* again = m_visable.get()) again->setActive(true);
    } else {
      visual->setActive(true);
    }
  }

  if (ZRProductionRoot* root = m_kRoot.get()) root->FadeFunc(static_cast<int>(m_FadeType), Lifttime(), "");
  // Spawning and opening come before the name lookups below, so a name can refer to an object this
  // page has just spawned.
  Spawn();
  OpenList();
  CloseList();

  m_gTarget = ZRGlobal::FindObject(m_szTargetObject);
  m_gStObjPos = ZRGlobal::FindObject(m_szStartObj);
  m_gEndObjPos = ZRGlobal::FindObject(m_szEndObj);
  m_gLookAt = ZRGlobal::FindObject(m_szLookAtObject);
  // Without a start object the move begins at the target's own pose.
  if (!m_gStObjPos && m_gEndObjPos) m_gStObjPos = m_gTarget;

  // The hero replaces any named look-at object, and MoveRun keeps facing it. The turn here also
  // serves pages that do not move; without a target it is the main camera that turns.
  if (m_bHeroLookAt) {
    m_gLookAt = ZRGlobal::FindObject("Hero");
    SceneObject* turned = m_gTarget ? m_gTarget.get() : ZRGlobal::FindObject("MainCamera");
    if (turned != nullptr && m_gLookAt) turned->transform().lookAt(m_gLookAt->transform().position());
  }

  StartText();

  SceneObject* target = m_gTarget.get();
  const bool moves = target != nullptr && m_gStObjPos && m_gEndObjPos;
  // With no time to move in, the target takes the end pose at once, rotation included whatever
  // m_bRotateFlag says. This precedes the pitch below, which keeps the y and z angles it reads
  // from the target.
  if (moves && Lifttime() <= 0.0f) {
    target->transform().setPosition(m_gEndObjPos->transform().position());
    target->transform().setRotation(m_gEndObjPos->transform().rotation());
  }
  if (m_fCameraPitch != 0.0f && target != nullptr) {
    const engine::Vec3 e = target->transform().localEuler();
    engine::tween::rotateLocal(target->transform(), {m_fCameraPitch, e.y, e.z}, Lifttime());
  }

  // Requests to end made during the setup above are dropped; those made from here on count.
  m_bExit = false;
  const float fStart = engine::Time::now();
  if (const ZRProductionRoot* root = m_kRoot.get(); root != nullptr && root->m_bDebug) {
    engine::log::info(engine::text::format("Start {0} 실행 - {1}", {object().name(), root->object().name()}));
  }
  if (Lifttime() <= 0.0f) m_bExit = true;

  m_fProgress = 0.0f;
  // The start pose is copied because the start object may be the target itself. Read again on each
  // pass, it would move along with the target and the blend would no longer be measured from the
  // beginning.
  if (moves) {
    m_vStartPos = m_gStObjPos->transform().position();
    m_qStartRot = m_gStObjPos->transform().rotation();
  }

  if (m_bClickHelp && target != nullptr) {
    if (ClickHelpDlg* help = ClickHelpDlg::Instance()) {
      // The tap holds a reference rather than a bare pointer, so a tap after the page is destroyed
      // does nothing.
      auto tap = [self] {
        if (ZRProductionPage* page = self.get()) page->OnClick();
      };
      // A target under a MainUI is pointed at as interface, any other as an object in the 3D
      // world.
      if (target->getComponentInParent<MainUI>(true) != nullptr) {
        help->Show(target, 0, tap);
      } else {
        help->Show3D(target, tap);
      }
    } else {
      engine::log::warn("ZRProductionPage: '" + object().name() + "' shows no tap pointer: no ClickHelpDlg");
    }
  }

  while (true) {
    // Tested before the pause, so a close request or a closed root ends even a paused page.
    if (m_bExit || Lifttime() <= 0.0f) {
      SnapToEnd();
      m_bPlay = false;
      co_await engine::nextFrame();
      co_return;
    }
    // Paused time counts toward the lifetime: the start time is not moved.
    if (!RootPaused()) {
      // This only raises the flag; the snap to the end follows on the next pass, a frame later.
      if (engine::Time::now() - fStart >= Lifttime()) m_bExit = true;
      // Pages waiting for a tap hold their target still until the final snap.
      if (!m_bClickHelp && m_gTarget && m_gStObjPos && m_gEndObjPos) {
        // Progress grows only while unpaused. With a lifetime of 4 s and a pause from 1 s to 3 s
        // it is near 0.5 when time runs out, and SnapToEnd covers the rest. The test at the top of
        // the pass keeps the divisor above 0.
        m_fProgress += engine::Time::delta() / Lifttime();
        MoveRun(m_fProgress);
      }
    }
    co_await engine::nextFrame();
    if (!self) co_return;
  }
}

void ZRProductionPage::MoveRun(float t) {
  SceneObject* target = m_gTarget.get();
  SceneObject* end = m_gEndObjPos.get();
  // A step past 1 is skipped and left to SnapToEnd, so the target never overshoots.
  if (t > 1.0f || target == nullptr || end == nullptr) return;
  engine::Transform& tr = target->transform();
  // The end is read live, so the target follows an end object that moves; the start stays as
  // captured.
  if (m_bMoveFlag) tr.setPosition(engine::Vec3::lerp(m_vStartPos, end->transform().position(), t));
  // Facing a look-at object takes precedence over blending the rotation.
  if (SceneObject* look = m_gLookAt.get()) {
    tr.lookAt(look->transform().position());
  } else if (m_bRotateFlag) {
    tr.setRotation(engine::Quat::slerp(m_qStartRot, end->transform().rotation(), t));
  }
}

// A page cut short also lands its target at the end position, as a full run would.
void ZRProductionPage::SnapToEnd() {
  SceneObject* target = m_gTarget.get();
  SceneObject* end = m_gEndObjPos.get();
  if (target == nullptr || end == nullptr) return;
  if (m_bRotateFlag) target->transform().setRotation(end->transform().rotation());
  target->transform().setPosition(end->transform().position());
}

// Text appears only on a page without a fade. Type 0 is a toast lasting the page's lifetime, 1 to
// 4 a plain talk window and 5 the enemy's; other types show nothing.
void ZRProductionPage::StartText() {
  if (m_FadeType != FADETYPE::NODE || m_szTalk.empty()) return;
  if (m_TextType == 0) {
    if (NoticeMessage* toast = NoticeMessage::Instance()) {
      toast->Show(m_szTalk, Lifttime());
    } else {
      engine::log::warn("ZRProductionPage: no NoticeMessage for \"" + m_szTalk + "\"");
    }
    return;
  }
  TalkMessageDlg* talk = TalkMessageDlg::Instance();
  if (talk == nullptr) {
    engine::log::warn("ZRProductionPage: no TalkMessageDlg for \"" + m_szTalk + "\"");
  } else if (m_TextType == 5) {
    talk->Show(1, ZREnum::TALKTYPE::ENEMY, m_szTalk, kEnemyTalkPos, kEnemyTalkUI, 0.0f, 0.0f);
  } else if (m_TextType >= 1 && m_TextType <= 4) {
    talk->Show(m_szTalk, nullptr);
  }
}

void ZRProductionPage::Spawn() {
  const Game_App* app = Game_App::instance();
  SceneObject* parent = app != nullptr ? app->m_gGameEnvDir.get() : nullptr;
  for (const auto& templ : m_gPrefab) {
    if (!templ) continue;
    engine::Ref<SceneObject> o = engine::instantiate(*templ, parent);
    if (!o) continue;
    // The pose saved in the template is replaced, so the object sits at its parent's origin,
    // unscaled and unturned.
    o->transform().setLocalPosition(engine::Vec3::zero());
    o->transform().setLocalScale(engine::Vec3::one());
    o->transform().setLocalRotation(engine::Quat{});
    m_gPrefablist.push_back(o);
  }
}

void ZRProductionPage::OpenList() {
  for (const std::string& name : m_szOpenList) {
    SceneObject* o = ZRGlobal::FindObject(name);
    if (o == nullptr) continue;
    if (BaseUI* window = o->getComponent<BaseUI>()) {
      // Only windows not yet showing are opened and recorded, so _Close leaves alone those that
      // were open before the page.
      if (!window->IsShow()) {
        window->Open();
        m_kOpenWindow.emplace_back(window);
      }
    } else {
      // The state must be read before setActive, which would make every object look already
      // active.
      if (!o->activeSelf()) m_kOpenObject.emplace_back(o);
      o->setActive(true);
    }
  }
}

void ZRProductionPage::CloseList() {
  // Names are searched from the topmost ancestor down, so only objects in the page's own hierarchy
  // can be closed.
  SceneObject* top = TopAncestor(object());
  for (const std::string& name : m_szCloseList) {
    SceneObject* o = ZRLib::FindChild(top, name);
    if (o == nullptr) continue;
    if (BaseUI* window = o->getComponent<BaseUI>()) {
      if (window->IsShow()) m_kCloseWindow.emplace_back(window);
      window->Close();
    } else {
      if (o->activeSelf()) m_kCloseObject.emplace_back(o);
      o->setActive(false);
    }
  }
}

// Puts the scene back as the page found it, as far as the lists recorded it. A second call finds
// the lists empty.
void ZRProductionPage::_Close() {
  if (SceneObject* visual = m_visable.get()) visual->setActive(false);
  stopAllRoutines();
  // Each list is taken before it is walked: opening or closing a window runs its callbacks.
  std::vector<engine::Ref<BaseUI>> opened = std::move(m_kOpenWindow);
  std::vector<engine::Ref<BaseUI>> closed = std::move(m_kCloseWindow);
  std::vector<engine::Ref<SceneObject>> shown = std::move(m_kOpenObject);
  std::vector<engine::Ref<SceneObject>> hidden = std::move(m_kCloseObject);
  std::vector<engine::Ref<SceneObject>> spawned = std::move(m_gPrefablist);
  // A moved-from vector has no guaranteed content, so each is emptied explicitly before callbacks
  // can run.
  m_kOpenWindow.clear();
  m_kCloseWindow.clear();
  m_kOpenObject.clear();
  m_kCloseObject.clear();
  m_gPrefablist.clear();
  for (const auto& w : opened) {
    if (BaseUI* window = w.get()) window->Close();
  }
  for (const auto& w : closed) {
    if (BaseUI* window = w.get()) window->Open();
  }
  for (const auto& o : shown) {
    if (SceneObject* obj = o.get()) obj->setActive(false);
  }
  for (const auto& o : hidden) {
    if (SceneObject* obj = o.get()) obj->setActive(true);
  }
  for (const auto& o : spawned) {
    if (SceneObject* obj = o.get()) engine::destroy(obj);
  }
  // The tap pointer goes with its page, so a later tap cannot reach a finished page.
  if (m_bRan && m_bClickHelp) {
    ClickHelpDlg* help = ClickHelpDlg::Instance();
    // The pointer is closed only while it still points at this page's target, since another page
    // may have taken it over. The null test keeps two missing targets from counting as a match.
    if (help != nullptr && help->IsShow() && help->m_gTarget.get() != nullptr &&
        help->m_gTarget.get() == m_gTarget.get()) {
      help->Close();
    }
  }
  // Type 0 used the toast, which was given its own duration, so only the talk window needs
  // closing.
  if (m_TextType != 0) {
    if (TalkMessageDlg* talk = TalkMessageDlg::Instance()) talk->Close();
  }
  m_bRan = false;
}
