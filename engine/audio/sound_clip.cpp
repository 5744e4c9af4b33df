/*
 * Turns WAV bytes or a small JSON description into a SoundClip, answering bad input with a logged
 * warning and null. fromWav walks the chunks in file order, takes the length from the data size
 * and passes that span to decodeSamples, whose null still leaves a clip with usable timing.
 * fromDescription fills in the facts only, so samples stay null.
 */
#include "engine/audio/sound_clip.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

// Assembled from bytes, so host byte order and alignment do not matter. Unchecked: the caller must
// know that 4 bytes exist from at.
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

// Whole frames of integer PCM (8 bit unsigned, 16/24/32 bit signed) or 32-bit float; null for
// any other layout.
std::shared_ptr<const std::vector<float>> decodeSamples(ByteView data, bool isFloat, unsigned bits,
                                                        unsigned channels, unsigned frameBytes) {
  const unsigned bytes = bits / 8;
  // Frames wider than their samples are accepted and the extra bytes stepped over; in narrower
  // ones the last channel would read past its frame.
  if (bits % 8 != 0 || bytes == 0 || bytes > 4 || frameBytes < channels * bytes) return nullptr;
  if (isFloat && bits != 32) return nullptr;
  // A trailing partial frame is dropped: 10 bytes of 4-byte frames give 2. fromWav divides the
  // same way, so length and samples agree.
  const std::size_t frames = data.size() / frameBytes;
  auto out = std::make_shared<std::vector<float>>();
  out->reserve(frames * channels);
  for (std::size_t f = 0; f < frames; ++f) {
    for (unsigned c = 0; c < channels; ++c) {
      const std::size_t at = f * frameBytes + c * bytes;
      float v = 0.0f;
      if (isFloat) {
        const std::uint32_t u = le32(data, at);
        std::memcpy(&v, &u, 4);
        // NaN passes through std::clamp unchanged, so it must become silence first.
        if (!std::isfinite(v)) v = 0.0f;
        v = std::clamp(v, -1.0f, 1.0f);
      } else if (bytes == 1) {
        // 128 is silence: 0 gives -1, 255 gives about 0.992.
        v = (static_cast<int>(data[at]) - 128) / 128.0f;
      } else {
        std::uint32_t u = 0;
        for (unsigned k = 0; k < bytes; ++k) u |= std::uint32_t{data[at + k]} << (8 * k);
        u <<= 8 * (4 - bytes);  // sign bit to the top
        // With the sample in the top bytes one divisor serves 16, 24 and 32 bits: 16-bit 0x8000
        // becomes 0x80000000, which is exactly -1.
        v = static_cast<float>(static_cast<std::int32_t>(u) / 2147483648.0);
      }
      out->push_back(v);
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::fromWav(ByteView bytes, std::string name) {
  // Holds name by reference, so it must not be called once name is moved into the clip.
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
  std::size_t dataAt = 0;
  bool haveData = false;
  bool extensibleFloat = false, extensiblePcm = false;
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
      // WAVE_FORMAT_EXTENSIBLE: the sub-format GUID starts with the plain format code.
      if (format == 0xFFFE && size >= 40) {
        // The 40 bytes cover this read. format itself stays 0xFFFE; the two flags carry the
        // answer, and another sub-format leaves both false and the clip without samples.
        const std::uint16_t sub = le16(bytes, payload + 24);
        extensiblePcm = sub == 1;
        extensibleFloat = sub == 3;
      }
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      // A writer that never patched the size (streaming) leaves it too large: use what is here.
      dataSize = std::min<std::uint64_t>(size, available);
      dataAt = payload;
      haveData = true;
      // The walk ends at the first data chunk, so the fmt chunk has to come before it.
      break;
    }
    if (size > available) break;
    // An odd size skips one pad byte: size 5 advances 6. This can put at one past the end, which
    // the loop test catches.
    at = payload + size + (size & 1u);
  }
  if (!haveFormat) return refuse("no fmt chunk");
  if (!haveData) return refuse("no data chunk");
  if (channels == 0 || channels > 64 || rate == 0 || rate > 1'000'000) {
    return refuse("bad format: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz");
  }
  std::uint32_t frameBytes = blockAlign;
  // Without a block size it is derived, rounding bits up to whole bytes: 2 channels of 12 bits
  // give 2 * (19 / 8) = 4.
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
  const bool isPcm = format == 1 || extensiblePcm;
  const bool isFloat = format == 3 || extensibleFloat;
  if (isPcm || isFloat) {
    clip->samples = decodeSamples(bytes.subspan(dataAt, static_cast<std::size_t>(dataSize)), isFloat,
                                  bits, channels, frameBytes);
  }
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
  // Optional values never refuse the description: a wrong type or range takes the fallback, so
  // channels of 0 or 2.0 become 1.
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
