#pragma once
// ShowHelp: one tutorial step in the scene, inside a group of a UI condition switch (ZRShowUI)
// that asks it to run while the group is shown. What stands so far is that call: an active step
// marks itself shown once and holds the stage while it shows. The help bubble, the child step
// and the closing script come with the tutorial. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ShowHelp : public engine::Component {
 public:
  static inline bool g_bActive = false;  // a step's bubble is shown

  bool m_bGameStop = false;  // ZRGlobal::g_GameStop while the step shows
  engine::Ref<engine::SceneObject> m_gVisible;  // shown while the step is active
  bool m_bShowed = false;  // the bubble was shown
  bool m_bClosed = false;  // the bubble was closed

  // The step runs when due: false while its object is inactive; otherwise it becomes active
  // (g_bActive, m_gVisible shown) and answers true the first time only.
  bool Show();
};
