#pragma once
// Registration of the audio components.

namespace engine {
class TypeRegistry;
}

namespace engine::audio {

// Registers SoundSource and SoundListener as "engine.audio.<Type>" with their plain fields
// (clips are resource handles, set in code or by templates).
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine::audio
