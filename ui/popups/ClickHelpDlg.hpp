#pragma once
// ClickHelpDlg: the tutorial pointer that sits on a target and waits for a tap. What stands so
// far is its close, which every page's opening and close calls; showing it on a target and the
// tap come with the help windows. A popup reached through Instance(); main thread only.

#include "engine/scene/ref.hpp"
#include "ui/framework/MessageWindow.hpp"

class ClickHelpDlg : public MessageWindow<ClickHelpDlg> {
 public:
  engine::Ref<engine::SceneObject> m_gTarget;  // the object pointed at
  CBFunction m_kClickFunc;                     // run by a tap on the pointer

  // Forgets the target, then the window's close.
  void Close() override {
    m_gTarget = nullptr;
    MessageWindow<ClickHelpDlg>::Close();
  }
};
