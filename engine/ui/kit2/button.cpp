#include "engine/ui/kit2/button.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::ui::kit2 {

void Button::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (clickSound) {
    if (audio::SoundListener* listener = audio::SoundListener::first()) {
      audio::SoundSource* source = listener->object().getComponent<audio::SoundSource>();
      if (!source) {
        audio::SoundSource quiet;
        quiet.playOnAwake = false;
        source = &listener->object().addComponent<audio::SoundSource>(quiet);
      }
      source->playOneShot(clickSound, volume);
    }
  }
  ui::Button::press();
}

}  // namespace engine::ui::kit2
