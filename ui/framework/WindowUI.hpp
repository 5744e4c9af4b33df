#pragma once
// WindowUI<T>: the window of class T (T derives WindowUI<T>), one live object per class, reached
// through Instance(). Opening runs Open -> _Open (list focus hand-over) -> OnOpen -> SetShow
// (the opening animation) -> UpdateData; closing runs Close (list focus back) -> BaseClose ->
// _Close, routines stopped, content hidden, m_gWindow back to the page, the close callback once.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/texture.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"

// A tween handle that a copy of its owner does not share.
struct ZRUITween {
  engine::tween::TweenPtr p;
  ZRUITween() = default;
  ZRUITween(const ZRUITween&) {}
  ZRUITween& operator=(const ZRUITween&) { return *this; }
  void Kill() {
    if (p) p->kill();
    p.reset();
  }
};

template <class T>
class WindowUI : public BaseUI {
 public:
  // Fields, in declared order.
  ZREnum::UITYPE m_kUIType = ZREnum::UITYPE::NONE;  // page kind; stored for the shell
  SHOWTYPE m_ShowType = SHOWTYPE::NONE;             // the opening animation
  std::shared_ptr<engine::render::Texture> m_kScreenTexture;  // not used by the framework
  engine::Ref<ScrollListUI> m_gScrollList;      // the window's own list, optional
  engine::Ref<ScrollListUI> m_gPrevScrollList;  // the list focused when this window opened
  int m_nSelectMode = 0;                        // the content group to show
  std::vector<engine::Ref<engine::SceneObject>> m_visible;  // content groups; entries may be empty
  engine::Ref<engine::SceneObject> m_bBkImage;  // background of the BKIMAGE opening, optional
  float m_fIIRunTime = 1.0f;                    // delay of InvokeFunc, seconds

  // The registered window of class T; null until its component has woken.
  static T* Instance() { return _Instance.get(); }

  // Registers the instance, hides every content group, then OnceFunction. Overrides call this
  // first.
  void onWake() override {
    _Instance = engine::Ref<T>(dynamic_cast<T*>(this));
    for (auto& group : m_visible) {
      if (engine::SceneObject* o = group.get()) o->setActive(false);
    }
    OnceFunction();
  }

  void Open() override {
    if (bShow) return;
    bShow = true;
    if (!object().activeInHierarchy()) return;  // marked open, nothing shown
    BaseUI::Open();
    _Open();
    m_gWindow = engine::Ref<BaseUI>(this);
  }

  void Close() override {
    if (ScrollListUI* prev = m_gPrevScrollList.get()) {
      DevLog(engine::text::format("Close prev {0} - {1}", {prev->object().name(), object().name()}));
      ScrollListUI::g_kSelectScrol = engine::Ref<ScrollListUI>(prev);
    }
    BaseClose();
  }

  // Hides every content group; when showing, shows group m_nSelectMode and starts the opening.
  // A new call stops an opening still running, so a closed window is never repainted by it.
  void SetShow(bool bFlag) override {
    m_kShowTween.Kill();
    for (auto& group : m_visible) {
      if (engine::SceneObject* o = group.get()) o->setActive(false);
    }
    if (!bFlag) return;
    if (engine::SceneObject* group = SelectGroup()) group->setActive(true);
    switch (m_ShowType) {
      case SHOWTYPE::SCALE: ShowType1(); break;
      case SHOWTYPE::BKIMAGE: ShowType2(); break;
      default: UpdateData(); break;
    }
  }

  // The one place where a window really closes.
  void BaseClose() override {
    if (!bShow) return;
    bShow = false;
    _Close();
    stopAllRoutines();
    SetShow(false);
    m_gWindow = m_gPrevPage;
    BaseUI::Close();
  }

  // Virtual steps, in slot order after BaseUI's.
  virtual void OnOpen() {}
  // Refreshes the window's list and focuses it again; windows repaint their own content.
  virtual void UpdateData() {
    if (ScrollListUI* list = m_gScrollList.get()) {
      list->UpdateData(nullptr);
      ScrollListUI::g_kSelectScrol = engine::Ref<ScrollListUI>(list);
    }
  }
  virtual void OnceFunction() {}
  // SCALE: vertical scale 0 at once, to 1 over 0.2 s, then UpdateData.
  virtual void ShowType1() {
    engine::Transform& tr = transform();
    engine::Vec3 s = tr.localScale();
    s.y = 0.0f;
    tr.setLocalScale(s);
    engine::Ref<WindowUI> self(this);
    m_kShowTween.p = engine::tween::scaleY(tr, 1.0f, 0.2f)->onComplete([self] {
      if (WindowUI* w = self.get()) w->UpdateData();
    });
  }
  // BKIMAGE: the background (m_bBkImage, else the shown group's child "bkimage") grows from 0
  // to 1 over 0.3 s while the group's other children wait hidden; then they show and
  // UpdateData runs. Without a background the content stays hidden.
  virtual void ShowType2() {
    engine::SceneObject* group = SelectGroup();
    engine::SceneObject* bk = m_bBkImage.get();
    if (bk == nullptr && group != nullptr) {
      for (int i = 0; i < group->childCount(); ++i) {
        engine::SceneObject* c = group->child(i);
        if (c != nullptr && c->name() == "bkimage") {
          bk = c;
          break;
        }
      }
    }
    if (group != nullptr) {
      for (int i = 0; i < group->childCount(); ++i) {
        engine::SceneObject* c = group->child(i);
        if (c != nullptr && c != bk) c->setActive(false);
      }
    }
    if (bk == nullptr) {
      engine::log::error("배경그림이 없단다! " + object().name());
      return;
    }
    bk->setActive(true);
    bk->transform().setLocalScale(engine::Vec3::zero());
    engine::Ref<WindowUI> self(this);
    engine::Ref<engine::SceneObject> shown(group);
    m_kShowTween.p = engine::tween::scale(bk->transform(), 1.0f, 0.3f)->onComplete([self, shown] {
      if (engine::SceneObject* g = shown.get()) {
        for (int i = 0; i < g->childCount(); ++i) {
          if (engine::SceneObject* c = g->child(i)) c->setActive(true);
        }
      }
      if (WindowUI* w = self.get()) w->UpdateData();
    });
  }
  // List focus hand-over, OnOpen, SetShow(true).
  virtual void _Open() {
    if (ScrollListUI* list = m_gScrollList.get()) {
      list->object().setName(object().name());
      m_gPrevScrollList = ScrollListUI::g_kSelectScrol;
      ScrollListUI::g_kSelectScrol = engine::Ref<ScrollListUI>(list);
      if (ScrollListUI* prev = m_gPrevScrollList.get()) {
        DevLog(engine::text::format("OPen prev {0} - {1}", {prev->object().name(), object().name()}));
      }
    }
    OnOpen();
    SetShow(true);
  }
  virtual void _Close() {}

  // Shows or hides content group m_nSelectMode only.
  void SetVisible(bool bFlag) {
    if (engine::SceneObject* group = SelectGroup()) group->setActive(bFlag);
  }
  void Refresh() {
    Close();
    Open();
  }
  // Runs callback once, fSeconds from now, unless the window closes first.
  void InvokeFunc(float fSeconds, CBFunction callback) {
    m_fIIRunTime = fSeconds;
    m_CBFuction = std::move(callback);
    startRoutine(IIRun(), "IIRun");
  }
  engine::Routine IIRun() {
    co_await engine::seconds(m_fIIRunTime);
    CBFunction fn = m_CBFuction;
    if (fn) fn();
  }

 protected:
  // Content group m_nSelectMode; null when that entry is empty or out of range (with a warning).
  engine::SceneObject* SelectGroup() const {
    if (m_nSelectMode < 0 || m_nSelectMode >= static_cast<int>(m_visible.size())) {
      if (!m_visible.empty()) {
        engine::log::warn(engine::text::format("{0}: no content group {1} of {2}",
                                               {object().name(), m_nSelectMode, static_cast<int>(m_visible.size())}));
      }
      return nullptr;
    }
    return m_visible[static_cast<std::size_t>(m_nSelectMode)].get();
  }

  ZRUITween m_kShowTween;  // the opening animation running now

 private:
  static inline engine::Ref<T> _Instance;
};
