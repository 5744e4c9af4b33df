#pragma once
// ClickEventDlg: while open, every press of the primary pointer button spawns a copy of the ring
// at the pointer, which grows from scale 1 to 4 over 0.5 s and is then destroyed. A window
// reached through Instance(); main thread only.

#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

class ClickEventDlg : public WindowUI<ClickEventDlg> {
 public:
  static constexpr float kRingScale = 4.0f;
  static constexpr float kRingTime = 0.5f;

  engine::Ref<engine::SceneObject> m_gRing;  // the ring's template

  void Open() override;

 private:
  engine::Routine Rings();
};
