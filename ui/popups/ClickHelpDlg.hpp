#pragma once
// ClickHelpDlg: the tutorial pointer that sits on a target and waits for a tap: a UI target whose
// position the shown group takes each frame, or a 3D target followed through the overlay. Every
// page's opening and close closes it. A popup reached through Instance(); main thread only.

#include "engine/scene/ref.hpp"
#include "ui/framework/MessageWindow.hpp"

class ClickHelpDlg : public MessageWindow<ClickHelpDlg> {
 public:
  engine::Ref<engine::SceneObject> m_gTarget;  // the object pointed at
  CBFunction m_kClickFunc;                     // run by a tap on the pointer

  // Points content group nSelect at a UI target.
  void Show(engine::SceneObject* gTarget, int nSelect, CBFunction kClickFunc);
  // Points content group 0 at a scene object through the overlay inside the window.
  void Show3D(engine::SceneObject* gTarget, CBFunction kClickFunc);
  // Runs the callback, then closes.
  void OnClickBtn();
  // Forgets the target, then the window's close.
  void Close() override {
    m_gTarget = nullptr;
    MessageWindow<ClickHelpDlg>::Close();
  }

  void onUpdate() override;

 private:
  bool m_b3D = false;  // the target is followed by the overlay, not copied
};
