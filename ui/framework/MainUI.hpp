#pragma once
// The UI's scaffolding components:
// - ZRDlgClose: a close button for whichever window holds it.
// - MainUI: the UI canvas: opens the start window and drops a tap marker where the primary
//   pointer button goes down.
// - ZRMainUI: keeps the UI root alive across scene loads.
// Main thread only.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class BaseUI;

class ZRDlgClose : public engine::Component {
 public:
  // Closes the nearest window among the button's ancestors; nothing without one.
  void OnClick();
};

class MainUI : public ZRSingleton<MainUI> {
 public:
  engine::Ref<BaseUI> m_gStartOpen;                 // opened at start, optional
  engine::Ref<engine::SceneObject> m_gClickCursor;  // the tap marker template, optional
  engine::Ref<engine::SceneObject> m_gTempUI;       // parent of the tap markers

  // Registration; the canvas on this object becomes the one pointer positions convert into.
  void onWake() override;
  void onStart() override;
  void onUpdate() override;
  // A copy of the tap marker under m_gTempUI at the pointer's canvas point; vPos is not used.
  void ClickCursor(const engine::Vec3& vPos);
};

class ZRMainUI : public engine::Component {
 public:
  void onStart() override;
};
