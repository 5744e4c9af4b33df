#pragma once
// kit2::Button: a Button that plays clickSound through the first listener's sound source (made
// on the listener's object when it has none) before running its call list. A component owned by
// its object; the clip is a shared resource.

#include "engine/audio/sound_clip.hpp"
#include "engine/ui/button.hpp"

namespace engine::ui::kit2 {

class Button : public ui::Button {
 public:
  audio::SoundClipPtr clickSound;
  float volume = 1.0f;

  void press() override;
};

}  // namespace engine::ui::kit2
