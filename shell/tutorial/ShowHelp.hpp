#pragma once
// ShowHelp: one tutorial step in the scene, inside a group of a UI condition switch (ZRShowUI)
// that asks it to run while the group is shown. What stands so far is that call: an active step
// shows its objects and marks itself shown once. The help bubble with its stage hold, the child
// step and the closing script come with the tutorial. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ShowHelp : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gVisible;  // shown while the step is active
  bool m_bShowed = false;                       // the bubble was shown

  // The step runs when due: false while its object is inactive; otherwise m_gVisible shows and
  // the answer is true the first time only.
  bool Show();
};
