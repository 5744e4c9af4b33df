#pragma once
// BaseUI: the root of every page, dialog, popup and toast. A window is a scene component on its
// own scene object, one object per class, supplied by the scene; no code constructs one. The
// statics hold the one current page, the last opened window and the UI usage log that each ping
// reports. Main thread only.
//
// Scene convention: a window's own object stays active; its content lives in the content groups
// (WindowUI::m_visible) that its wake step deactivates. An object that starts inactive never
// wakes, so its window never registers.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
class SceneObject;
}

class BaseUI : public engine::Component {
 public:
  using CBClose = std::function<void()>;
  using CBFunction = std::function<void()>;

  // The opening animations of WindowUI (WindowUI<T>::SHOWTYPE).
  enum class SHOWTYPE : int { NONE = 0, SCALE = 1, BKIMAGE = 2 };

  // What the framework asks of windows that live in the folders above it. Each returns false
  // when its window does not exist (the caller skips it with a warning); an empty entry counts
  // as a missing window.
  struct Services {
    // Opens (true) or closes (false) the currency bar. Installed by CoininfoDlg (dialogs).
    std::function<bool(bool bOpen)> ShowCoinInfo;
    // Closes the mining bag. Installed by TempInvenDlg (dialogs).
    std::function<bool()> CloseTempInven;
    // Opens the space-map page. Installed by Space_Map (shell).
    std::function<bool()> OpenSpaceMap;
  };
  static inline Services g_kServices;

  // The UI usage log: codes appended in order, never cleared, sent whole with every ping. It
  // grows for as long as the app runs; the connection's frame cap bounds what one ping carries.
  static inline std::vector<int> g_kOpenList;
  // The last opened window; every close sets it back to the current page.
  static inline engine::Ref<BaseUI> m_gWindow;
  // The current page; set by a page's Open, never cleared.
  static inline engine::Ref<BaseUI> m_gPrevPage;

  // Fields, in declared order.
  CBClose CloseFuction;    // run once by the next real close, then cleared
  CBFunction m_CBFuction;  // the callback of InvokeFunc
  bool bShow = false;      // the window is open
  int m_nGroupType = 1;    // the row variant this window's list shows

  bool IsShow() const { return bShow; }

  // Virtual steps, in slot order.
  virtual int GetUINumber() { return 0; }
  // Appends GetUINumber() to the usage log when it is above 0.
  virtual void Open();
  virtual void ReceiveDB(const engine::Json& jData) { (void)jData; }
  // Runs the close callback once and clears it.
  virtual void Close();
  virtual void SetShow(bool bFlag) { (void)bFlag; }
  virtual void BaseClose() {}
  virtual void OnSelect(int num) { (void)num; }
  virtual void OnButtonClick(int num) { (void)num; }
  virtual void OnBuy(int num) { (void)num; }
  // The exit question "메세지" / "종료하시겠습니까"; OK runs this window's OnExit.
  virtual void OnEscKey();
  virtual void OnExit() { Close(); }

  // The world position of child minus the window's own position.
  engine::Vec3 GetLocalPos(const engine::SceneObject& child) const;

 protected:
  // The steps every page takes on windows of other classes; a missing one is skipped with a
  // warning.
  static void CloseClickHelp();
  static void ShowCoinInfo(bool bOpen);
  static void CloseTempInven();
  static void OpenSpaceMap();
  // A developer line: the debug manager's log when it exists, else the engine log.
  static void DevLog(const std::string& sz);
};
