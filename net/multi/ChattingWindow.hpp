#pragma once
// ChattingWindow: the world chat panel. While enabled it shows the newest chat lines every
// 0.2 s, one per row of m_Grid (its children, top to bottom; a row shows its line in the first
// text element found in it), the newest in the last row. It sends no chat.

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"

class ChattingWindow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_Grid;

  void onStart() override {}
  void onUpdate() override {}
  // Starts the refresh routine.
  void onEnable() override;
  void OnSendChatt() {}

  engine::Routine IRefresh();
  // Every row cleared, then the newest lines from the last row up; nothing without the chat
  // manager.
  void Display();
};
