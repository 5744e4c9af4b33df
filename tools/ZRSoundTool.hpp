#pragma once
// ZRSoundTool: the "sound" sub-command of zrtool, which synthesises a sample clip from a small
// text description into a 16-bit mono PCM WAV. Each call is independent and keeps nothing.
//
// One statement per line; a word starting with '#' begins a comment. Times and lengths in seconds.
//   rate <hz>                       8000..48000, default 22050
//   tempo <bpm>                     beats per minute for seq, default 120
//   gain <g>                        master gain 0..4, default 1
//   tone <start> <length> <wave> <from hz> <to hz> <amp> [attack] [release]
//   noise <start> <length> <amp> [attack] [release]
//   seq <start beat> <step beats> <wave> <amp> <note>...   notes "C4", "F#3", "Bb5"; "-" rests
// Waves: sine, square, triangle, saw. A tone glides from its first to its second frequency; the
// envelope rises linearly over attack and falls linearly over release (seq notes take a tenth
// of a step each). The clip lasts until the last sound ends, at most 60 s; the sum is clipped.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"

namespace ZRSoundTool {

// The WAV bytes of a description; nothing, with "line N: why" in error, for an unknown
// statement, a missing or out-of-range number, an unknown wave or note, or no sound at all.
std::optional<engine::Bytes> Synthesise(std::string_view text, std::string& error);

// zrtool sound <description file> <output file>
int RunSound(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRSoundTool
