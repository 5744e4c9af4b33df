/*
 * Makes the sound source and listener known to the type registry under their engine.audio names.
 * The strings are the lookup keys and are independent of the C++ spelling.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::audio {

void registerAudioTypes(TypeRegistry& r) {
  // The type of SoundSource's rolloff field, with a name for each of its values.
  r.enumeration<Rolloff>("engine.audio.Rolloff",
                         {{"Logarithmic", Rolloff::Logarithmic}, {"Linear", Rolloff::Linear}});
  // The message names are capitalised while the methods are not: "Play" reaches play.
  r.component<SoundSource>("engine.audio.SoundSource")
      .field("volume", &SoundSource::volume)
      .field("pitch", &SoundSource::pitch)
      .field("loop", &SoundSource::loop)
      .field("mute", &SoundSource::mute)
      .field("playOnAwake", &SoundSource::playOnAwake)
      .field("priority", &SoundSource::priority)
      .field("spatialBlend", &SoundSource::spatialBlend)
      .field("minDistance", &SoundSource::minDistance)
      .field("maxDistance", &SoundSource::maxDistance)
      .field("rolloff", &SoundSource::rolloff)
      .message("Play", &SoundSource::play)
      .message("Stop", &SoundSource::stop);
  r.component<SoundListener>("engine.audio.SoundListener")
      .field("masterVolume", &SoundListener::masterVolume);
}

}  // namespace engine::audio
