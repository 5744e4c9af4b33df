/*
 * Renders a line-based sound description into a mono 16-bit WAV file. Synthesise first parses all
 * lines into a list of sounds timed in seconds, then mixes them into one float buffer, and Wav
 * turns that buffer into bytes. Since mixing waits for the last line, the final "rate" and "gain"
 * apply to the whole clip, while "tempo" acts at once and affects only the "seq" lines after it.
 * RunSound wraps this with file reading and writing, and writes only after the rendering has
 * succeeded.
 */
#include "tools/ZRSoundTool.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/ZRToolFiles.hpp"

namespace ZRSoundTool {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Limits single start and length values as well as the whole clip, which keeps the buffer at 60 *
// 48000 = 2,880,000 samples or fewer.
constexpr double kMaxSeconds = 60.0;
constexpr std::size_t kMaxSounds = 10000;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sound ready for mixing, with times in seconds and amp from 0 to 1. The pitch glides from
// fromHz to toHz over the length; equal values hold it steady. The seed matters only for noise.
struct Sound {
  double start = 0.0, length = 0.0;
  Wave wave = Wave::Sine;
  double fromHz = 440.0, toHz = 440.0;
  double amp = 0.5, attack = 0.0, release = 0.0;
  std::uint32_t seed = 1;
};

// Noise is left out because it has its own statement without frequencies, so "noise" as a wave
// name is refused.
std::optional<Wave> WaveNamed(const std::string& s) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "triangle") return Wave::Triangle;
  if (s == "saw") return Wave::Saw;
  return std::nullopt;
}

// "A4" = 440 Hz; letter, optional '#' or 'b', octave 0..8.
std::optional<double> NoteHz(const std::string& s) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (s.size() < 2 || s.size() > 3 || s[0] < 'A' || s[0] > 'G') return std::nullopt;
  int semi = kSemitone[s[0] - 'A'];
  std::size_t at = 1;
  if (s[at] == '#') ++semi, ++at;
  else if (s[at] == 'b') --semi, ++at;
  if (at + 1 != s.size() || s[at] < '0' || s[at] > '8') return std::nullopt;
  // Semitones are counted so that A4 is 69: octave 4 gives 12 * 5, plus 9 for A. C4 comes to 60,
  // about 261.6 Hz. A flat on C may make semi -1, which correctly lands on the B below, so "Cb4"
  // equals "B3".
  const int midi = 12 * (s[at] - '0' + 1) + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The phase counts whole cycles, not radians, and only its fraction is used. Results lie from -1
// to 1; the triangle starts at -1, crosses 0 at a quarter and peaks at a half. Noise ignores the
// phase and advances the caller's state by one step per call, keeping the upper 24 bits, so the
// caller must hold that state from sample to sample.
double Oscillator(Wave w, double phase, std::uint32_t& noise) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2.0 * kPi * p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Saw: return 2.0 * p - 1.0;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
  }
  return 0.0;
}

// Writes the 44-byte header field by field in little-endian order, whatever the machine's own
// order, then the samples. The RIFF size leaves out its own first 8 bytes: 22050 samples make
// 44100 data bytes, a size field of 44136 and a file of 44144 bytes. Clamping happens here because
// overlapping sounds may add up to more than 1, and an unclamped value would wrap to the opposite
// sign.
engine::Bytes Wav(const std::vector<float>& samples, int rate) {
  engine::Bytes b;
  auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto u16 = [&b](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
  auto tag = [&b](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i])); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float s : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  return b;
}

}  // namespace

std::optional<engine::Bytes> Synthesise(std::string_view text, std::string& error) {
  int rate = 22050;
  double tempo = 120.0, gain = 1.0;
  std::vector<Sound> sounds;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) -> std::optional<engine::Bytes> {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // A comment starts at a word that begins with '#' (so "F#3" stays a note).
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
      if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
        line.resize(at);
        break;
      }
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // Numbers in [lo, hi]; an absent optional one keeps its default.
    std::string bad;
    // A failure is noted in bad and the fallback returned, so a statement can read all its numbers
    // in a row; bad must be tested before the values are relied on. Trailing characters, as in
    // "12x", make the word invalid.
    auto num = [&](std::size_t i, double lo, double hi, double fallback, bool optional) {
      if (i >= w.size()) {
        if (!optional) bad = "\"" + w[0] + "\" needs more numbers";
        return fallback;
      }
      char* end = nullptr;
      const double v = std::strtod(w[i].c_str(), &end);
      if (end == w[i].c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
        bad = "\"" + w[i] + "\" is not a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return fallback;
      }
      return v;
    };
    const std::string& op = w[0];
    Sound s;
    // Multiplying by an odd number keeps seeds of different lines different, and the same
    // description always renders the same noise.
    s.seed = static_cast<std::uint32_t>(number) * 2654435761u;
    if (op == "rate") {
      rate = static_cast<int>(num(1, 8000, 48000, 22050, false));
    } else if (op == "tempo") {
      tempo = num(1, 10, 1000, 120, false);
    } else if (op == "gain") {
      gain = num(1, 0, 4, 1, false);
    } else if (op == "tone" || op == "noise") {
      std::size_t i = 1;
      s.start = num(i++, 0, kMaxSeconds, 0, false);
      s.length = num(i++, 0, kMaxSeconds, 0, false);
      if (op == "tone") {
        if (w.size() <= i) return fail("\"tone\" needs a wave");
        const auto wave = WaveNamed(w[i++]);
        if (!wave) return fail("unknown wave \"" + w[i - 1] + "\"");
        s.wave = *wave;
        s.fromHz = num(i++, 20, 20000, 440, false);
        s.toHz = num(i++, 20, 20000, 440, false);
      } else {
        s.wave = Wave::Noise;
      }
      s.amp = num(i++, 0, 1, 0.5, false);
      s.attack = num(i++, 0, kMaxSeconds, 0, true);
      s.release = num(i++, 0, kMaxSeconds, 0, true);
      if (w.size() > i) return fail("too many values for \"" + op + "\"");
      if (bad.empty()) sounds.push_back(s);
    } else if (op == "seq") {
      const double startBeat = num(1, 0, 10000, 0, false);
      const double step = num(2, 1.0 / 64, 64, 1, false);
      if (w.size() < 5) return fail("\"seq\" needs a start, a step, a wave, an amplitude and notes");
      const auto wave = WaveNamed(w[3]);
      if (!wave) return fail("unknown wave \"" + w[3] + "\"");
      const double amp = num(4, 0, 1, 0.5, false);
      const double beat = 60.0 / tempo;
      for (std::size_t i = 5; i < w.size() && bad.empty(); ++i) {
        // A rest adds no sound, but i still moves on, so the following notes keep their places.
        // Rests at the end therefore do not lengthen the clip.
        if (w[i] == "-") continue;
        const auto hz = NoteHz(w[i]);
        if (!hz) return fail("unknown note \"" + w[i] + "\"");
        Sound n;
        // Beats become seconds here. At tempo 120 a beat is 0.5 s; with start 2 and step 0.5, the
        // third note begins at (2 + 0.5 * 2) * 0.5 = 1.5 s and lasts 0.25 s, with fades of 0.025 s
        // at both ends.
        n.start = (startBeat + step * static_cast<double>(i - 5)) * beat;
        n.length = step * beat;
        n.wave = *wave;
        n.fromHz = n.toHz = *hz;
        n.amp = amp;
        n.attack = n.release = n.length / 10.0;
        sounds.push_back(n);
      }
    } else {
      return fail("unknown statement \"" + op + "\"");
    }
    if (!bad.empty()) return fail(bad);
    if (sounds.size() > kMaxSounds) return fail("more than " + std::to_string(kMaxSounds) + " sounds");
  }
  number = 0;
  double end = 0.0;
  for (const Sound& s : sounds) end = std::max(end, s.start + s.length);
  if (sounds.empty() || end <= 0.0) return fail("no sound in the description");
  // Needed although single values are limited: a start and a length of 60 each reach 120 s, and a
  // "seq" start counts in beats. It must come before the buffer is sized from end.
  if (end > kMaxSeconds) return fail("the clip would last " + std::to_string(end) + " s, more than 60");

  std::vector<float> out(static_cast<std::size_t>(std::ceil(end * rate)), 0.0f);
  for (const Sound& s : sounds) {
    const auto first = static_cast<std::size_t>(s.start * rate);
    const auto count = static_cast<std::size_t>(s.length * rate);
    double phase = 0.0;
    std::uint32_t noise = s.seed;
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
      const double t = static_cast<double>(k) / rate;
      const double u = s.length > 0.0 ? t / s.length : 0.0;
      double env = 1.0;
      if (s.attack > 0.0 && t < s.attack) env = t / s.attack;
      // Where attack and release overlap, the smaller one wins. With length 1, attack 0.8 and
      // release 0.5, the attack gives 0.875 at 0.7 s but the release gives 0.6, so 0.6 is used.
      if (s.release > 0.0 && s.length - t < s.release) env = std::min(env, (s.length - t) / s.release);
      out[first + k] += static_cast<float>(gain * s.amp * env * Oscillator(s.wave, phase, noise));
      // The phase is summed sample by sample because the frequency may change along the way;
      // working it out from t and the current frequency alone would bend the glide.
      phase += (s.fromHz + (s.toHz - s.fromHz) * u) / rate;  // a linear glide
    }
  }
  return Wav(out, rate);
}

int RunSound(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    err << "zrtool sound: cannot read \"" << args[0] << "\"\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<engine::Bytes> bytes = Synthesise(text.str(), error);
  if (!bytes) {
    err << "zrtool sound: " << args[0] << ": " << error << "\n";
    return 1;
  }
  std::string writeError;
  if (!ZRTool::WriteFileAtomically(args[1], *bytes, writeError)) {
    err << "zrtool sound: " << writeError << "\n";
    return 1;
  }
  out << "zrtool sound: " << bytes->size() << " bytes -> " << args[1] << "\n";
  return 0;
}

}  // namespace ZRSoundTool
