/*
 * Builds windows from stacked class templates, with m_bShow as the state that ties opening to
 * closing. WindowSingleton::Open sets it and brings up the content groups, directly or through the
 * effect routine; Close clears it, calls _Close and hides the groups again. BaseWindow uses the
 * _Open and _Close hooks to stop and resume the game. ZRWindowRun replaces Open and Close with its
 * own, without effect or callbacks, and drives OnceRun and Run from onUpdate. ScrollPopup switches
 * and closes its lists along with the window.
 */
#pragma once
// The older window kit, over the second UI toolkit. ZRWindow is the window base; the generic
// layers take T = the concrete class: WindowSingleton (instance, content groups, the open/close
// effect), BaseWindow (game stop), ZRWindowRun (per-frame run), NormalPopup, PageWindow and
// ScrollPopup (a popup owning data-bound lists). No window derives from them yet. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "ui/legacy/DynamicScroll.hpp"

class ZRWindow : public engine::Component {
 public:
  enum class WINDOWTYPE : int { POPUP = 0, WINDOW = 1 };
  using CBClose = std::function<void()>;
  using Returnfuction = std::function<void(int num)>;

  // Fields, in declared order.
  static inline engine::Ref<ZRWindow> g_kPageWindow;  // the last page window opened
  ZRJSon JSonData;                                    // not read
  WINDOWTYPE NWinType = WINDOWTYPE::WINDOW;
  CBClose CloseFuction;
  int m_nSelect = 0;
  bool m_bShow = false;

  virtual void Open(Returnfuction fuc);
  // Runs the close callback once.
  virtual void Close();
  virtual void SelectItem(int num, engine::SceneObject* gSelectObject);
  virtual void SetShow(bool /*bflag*/) {}
  virtual void Exit() { Close(); }
  virtual ZRBridgeList* GetSelectList() { return nullptr; }

  bool IsShow() const { return m_bShow; }
};

// Opens or closes the window effect of a WindowSingleton; shared by every T.
namespace legacywindow {
// The group list is passed by value, so the routine has its own copy while it is suspended. The
// window is passed by reference and has to outlive the routine.
engine::Routine Effect(ZRWindow& window, float fTime, engine::Vec3 vStart, engine::Vec3 vEnd,
                       std::vector<engine::Ref<engine::SceneObject>> visible, bool bOpen);
void SetGroups(const std::vector<engine::Ref<engine::SceneObject>>& visible, bool bFlag);
// Game stop: flag set, turrets closed, every missile object deactivated.
void GameStop(bool bStop);
// The quit question of ZRWindowRun::Exit.
void AskQuit();
}  // namespace legacywindow

template <class T>
class WindowSingleton : public ZRWindow {
 public:
  float m_fEffectTime = 1.0f;
  bool m_bStartEffect = false;
  engine::Vec3 m_vEffectStart;
  engine::Vec3 m_vEffectEnd;
  // One per concrete class, because each T makes a separate WindowSingleton. If two windows of the
  // same T wake, the later one takes the place of the earlier.
  static inline engine::Ref<T> Instance;
  int m_nSelectMode = 0;
  bool m_bSelectFlag = false;
  std::vector<engine::Ref<engine::SceneObject>> Visible;  // content groups; entries may be empty

  void onWake() override {
    // The cast gives null unless the object really is a T, so a concrete window has to name itself
    // as the argument, as in class Shop : public PageWindow<Shop>.
    Instance = engine::Ref<T>(dynamic_cast<T*>(this));
    legacywindow::SetGroups(Visible, false);
  }

  // After SelectOpen, showing means one group: the rest are hidden first, then group m_nSelectMode
  // is switched on. With three groups and mode 2 the last one shows; with mode 3 a warning is
  // logged and the groups stay hidden. Hiding always covers the whole list. Nothing in this class
  // clears m_bSelectFlag, so a later SetShow(true) picks the same group again.
  void SetShow(bool bflag) override {
    if (m_bSelectFlag && bflag) {
      legacywindow::SetGroups(Visible, false);
      if (m_nSelectMode >= 0 && m_nSelectMode < static_cast<int>(Visible.size())) {
        if (engine::SceneObject* o = Visible[static_cast<std::size_t>(m_nSelectMode)].get()) o->setActive(true);
      } else {
        engine::log::warn(object().name() + ": no content group " + std::to_string(m_nSelectMode));
      }
      return;
    }
    legacywindow::SetGroups(Visible, bflag);
  }

  void Open(Returnfuction fuc) override {
    if (m_bShow) return;
    m_bShow = true;
    if (!object().activeInHierarchy()) return;
    if (m_bStartEffect) {
      // Has to come before startRoutine: it ends a closing effect that may still be running, and
      // called afterwards it would stop the new one too.
      stopAllRoutines();
      startRoutine(legacywindow::Effect(*this, m_fEffectTime, m_vEffectStart, m_vEffectEnd, Visible, true), "Effect");
    } else {
      SetShow(true);
    }
    ZRWindow::Open(std::move(fuc));
    _Open();
  }

  // Has no test of m_bShow, so it can also switch groups in a window that is already open. It
  // skips the effect and passes no callback.
  void SelectOpen(int nSelect) {
    m_nSelectMode = nSelect;
    m_bSelectFlag = true;
    m_bShow = true;
    SetShow(true);
    ZRWindow::Open(nullptr);
    _Open();
  }

  // A second call returns at once, so _Close and the close callback are not repeated for one
  // opening. The callback does not wait for the closing effect, which has only been started by
  // then.
  void Close() override {
    if (!m_bShow) return;
    m_bShow = false;
    _Close();
    stopAllRoutines();
    if (m_bStartEffect) {
      startRoutine(legacywindow::Effect(*this, m_fEffectTime, m_vEffectStart, m_vEffectEnd, Visible, false), "Effect");
    } else {
      SetShow(false);
    }
    ZRWindow::Close();
  }

  virtual void _Open() {}
  virtual void _Close() {}
};

template <class T>
class BaseWindow : public WindowSingleton<T> {
 public:
  bool bGameStop = false;
  bool m_bPopUp = false;  // not read

  void Open(ZRWindow::Returnfuction fuc) override {
    WindowSingleton<T>::Open(std::move(fuc));
    _Open();
  }
  void Close() override { WindowSingleton<T>::Close(); }
  // bGameStop has to keep its value while the window is open: if it were cleared in between,
  // _Close would skip GameStop(false) and the game would stay stopped.
  void _Open() override {
    if (!bGameStop) return;
    legacywindow::GameStop(true);
  }
  void _Close() override {
    if (bGameStop) legacywindow::GameStop(false);
  }
};

template <class T>
class ZRWindowRun : public BaseWindow<T> {
 public:
  bool g_bOnce = false;

  void Open(ZRWindow::Returnfuction /*fuc*/) override {
    if (this->m_bShow) return;
    this->m_bShow = true;
    this->SetShow(true);
    _Open();
  }
  // CloseFuction is not run on this path, since ZRWindow::Close is not called.
  void Close() override {
    if (!this->m_bShow) return;
    this->m_bShow = false;
    g_bOnce = false;
    this->_Close();
    this->SetShow(false);
    this->stopAllRoutines();
  }
  void Exit() override { legacywindow::AskQuit(); }
  void _Open() override {
    g_bOnce = false;
    BaseWindow<T>::_Open();
  }
  virtual bool OnceRun() { return true; }
  virtual void Run() {}

  // OnceRun is tried again each frame until it returns true, and Run starts on the frame after
  // that. If OnceRun gives false, false, true, the first Run comes on the fourth frame. Frames
  // before the game has started do not count.
  void onUpdate() override {
    if (!this->m_bShow || !ZRGlobal::g_bGameStart) return;
    if (!g_bOnce) {
      g_bOnce = OnceRun();
      return;
    }
    Run();
  }
  void onEnable() override {
    if (ZRGlobal::g_bGameStart) g_bOnce = false;
  }
  // Makes OnceRun run again after the object is switched off and on while the window counts as
  // shown.
  void onDisable() override { g_bOnce = false; }
};

template <class T>
class NormalPopup : public BaseWindow<T> {
 public:
  void Open(ZRWindow::Returnfuction fuc) override {
    BaseWindow<T>::Open(std::move(fuc));
    // Set after the base has opened, so _Open and SetShow still see the default WINDOW during the
    // first opening.
    this->NWinType = ZRWindow::WINDOWTYPE::POPUP;
  }
};

template <class T>
class PageWindow : public BaseWindow<T> {
 public:
  void Open(ZRWindow::Returnfuction fuc) override {
    ZRWindow::g_kPageWindow = engine::Ref<ZRWindow>(this);
    BaseWindow<T>::Open(std::move(fuc));
  }
};

template <class T>
class ScrollPopup : public NormalPopup<T> {
 public:
  std::vector<engine::Ref<ZRBridgeList>> m_DynamicScroll;
  int m_nSelectList = 0;

  void Open(ZRWindow::Returnfuction fuc) override {
    // Passed as a copy, not moved, because each list below is given the same callback.
    NormalPopup<T>::Open(fuc);
    for (auto& ref : m_DynamicScroll) {
      if (ZRBridgeList* list = ref.get()) {
        // Needed even though SetShow switches the lists too: with m_bStartEffect set, Open starts
        // the effect instead of calling SetShow.
        list->object().setActive(true);
        list->Create(this, fuc);
      }
    }
  }
  void SetShow(bool bflag) override {
    WindowSingleton<T>::SetShow(bflag);
    for (auto& ref : m_DynamicScroll) {
      if (ZRBridgeList* list = ref.get()) list->object().setActive(bflag);
    }
  }
  void Close() override {
    // The lists are closed before the base tests m_bShow, so they get Close even when the window
    // is not open.
    for (auto& ref : m_DynamicScroll) {
      if (ZRBridgeList* list = ref.get()) list->Close();
    }
    BaseWindow<T>::Close();
  }
  ZRBridgeList* GetSelectList() override {
    if (m_nSelectList < 0 || m_nSelectList >= static_cast<int>(m_DynamicScroll.size())) return nullptr;
    return m_DynamicScroll[static_cast<std::size_t>(m_nSelectList)].get();
  }
  // Stores the number unchecked; an index out of range gives null here and from GetSelectList
  // until another list is chosen.
  ZRBridgeList* SelectList(int num) {
    m_nSelectList = num;
    return GetSelectList();
  }
  void UpdateData() {
    for (auto& ref : m_DynamicScroll) {
      if (ZRBridgeList* list = ref.get()) list->UpdateData();
    }
  }
  void SetCursor(int num) {
    if (ZRBridgeList* list = First()) list->SetCursor(num);
  }
  void PositionReset() {
    if (ZRBridgeList* list = First()) list->PositionReset();
  }
  void SetCursorCapture() {
    if (ZRBridgeList* list = First()) list->SetCursorCapture();
  }
  void BackupCursorCapture() {
    if (ZRBridgeList* list = First()) list->BackupCursorCapture();
  }

 private:
  // The cursor methods above act on the first list, whatever m_nSelectList says, and do nothing
  // when there is none or its entry is empty.
  ZRBridgeList* First() { return m_DynamicScroll.empty() ? nullptr : m_DynamicScroll.front().get(); }
};
