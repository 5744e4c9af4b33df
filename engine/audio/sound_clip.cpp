#include "engine/audio/sound_clip.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

std::uint32_t le32(ByteView b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t le16(ByteView b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool tagIs(ByteView b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::fromWav(ByteView bytes, std::string name) {
  auto refuse = [&name](const std::string& why) -> std::shared_ptr<SoundClip> {
    log::warn("SoundClip '" + name + "': " + why);
    return nullptr;
  };
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
    return refuse("not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
  std::uint64_t dataSize = 0;
  bool haveData = false;
  std::size_t at = 12;
  // Chunks: 4-byte tag, 4-byte size, payload padded to an even length.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = le32(bytes, at + 4);
    const std::size_t payload = at + 8;
    const std::size_t available = bytes.size() - payload;
    if (tagIs(bytes, at, "fmt ")) {
      if (size < 16 || size > available) return refuse("fmt chunk of " + std::to_string(size) + " bytes does not fit");
      format = le16(bytes, payload);
      channels = le16(bytes, payload + 2);
      rate = le32(bytes, payload + 4);
      blockAlign = le16(bytes, payload + 12);
      bits = le16(bytes, payload + 14);
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      // A writer that never patched the size (streaming) leaves it too large: use what is here.
      dataSize = std::min<std::uint64_t>(size, available);
      haveData = true;
      break;
    }
    if (size > available) break;
    at = payload + size + (size & 1u);
  }
  if (!haveFormat) return refuse("no fmt chunk");
  if (!haveData) return refuse("no data chunk");
  if (channels == 0 || channels > 64 || rate == 0 || rate > 1'000'000) {
    return refuse("bad format: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz");
  }
  std::uint32_t frameBytes = blockAlign;
  if (frameBytes == 0) frameBytes = channels * ((bits + 7u) / 8u);
  if (frameBytes == 0) return refuse("zero-byte sample frames");
  if (format != 1 && format != 3 && format != 0xFFFE) {
    log::warn("SoundClip '" + name + "': format " + std::to_string(format) +
              " is not PCM; length taken from the data size");
  }
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->frequency = static_cast<int>(rate);
  clip->length = static_cast<float>(static_cast<double>(dataSize / frameBytes) / rate);
  return clip;
}

std::shared_ptr<SoundClip> SoundClip::fromDescription(const nlohmann::ordered_json& d,
                                                      std::string name) {
  const auto* length = d.is_object() && d.contains("length") ? &d["length"] : nullptr;
  if (!length || !length->is_number() || !std::isfinite(length->get<double>()) ||
      length->get<double>() < 0.0) {
    log::warn("SoundClip '" + name + "': description needs a non-negative number \"length\"");
    return nullptr;
  }
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->length = length->get<float>();
  auto readInt = [&d](const char* key, int fallback, int lo, int hi) {
    if (!d.contains(key) || !d[key].is_number_integer()) return fallback;
    const auto v = d[key].get<std::int64_t>();
    return v < lo || v > hi ? fallback : static_cast<int>(v);
  };
  clip->channels = readInt("channels", 1, 1, 64);
  clip->frequency = readInt("frequency", 44100, 1, 1'000'000);
  return clip;
}

}  // namespace engine::audio
