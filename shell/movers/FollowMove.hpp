#pragma once
// FollowMove: keeps an object (the target) trailing another (the follow object): on a physics step
// where the target is farther than m_fMindist from the follow object and no catch-up runs, a
// position tween of m_fSec seconds takes it to where the follow object is then. Owned by its
// object and living as long as it; main thread only.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class SceneObject;
}

class FollowMove : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gFollowObject;
  engine::Ref<engine::SceneObject> m_gTargetObject;  // none: the own object
  // Names looked up until the follow object is found; a found one replaces the object above.
  std::string m_szFollowObject;
  std::string m_szTargetObject;
  float m_fSec = 2.0f;      // length of each catch-up tween
  float m_fMindist = 5.0f;  // no catch-up within this distance
  float m_fSpeed = 20.0f;   // not used
  bool m_bOnce = false;     // objects resolved; cleared on enable
  bool m_bflag = false;     // a catch-up tween runs

  void onEnable() override;
  void onFixedUpdate() override;

 private:
  engine::tween::TweenPtr m_kTween;  // the running catch-up
};
