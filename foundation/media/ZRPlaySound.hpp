#pragma once
// ZRPlaySound: an effect sound on a scene object, played through the resource manager's clips
// when enabled (m_bAutoflag) or when asked. A UI object's sound is never attenuated. Owned by its
// scene object and dies with it. Main thread only.

#include <string>

#include "engine/scene/component.hpp"

class ZRPlaySound : public engine::Component {
 public:
  std::string m_szFile;     // name of a clip under "EffectSound"
  bool m_bAutoflag = false;  // play on every enabling

  void onEnable() override;
  // Plays m_szFile with this object as the target (none for a UI object); nothing without the
  // resource manager.
  void Play();
};
