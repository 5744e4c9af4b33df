#pragma once
// ZRPackBuilder: builds the data pack "Gamedata/zrgame" from sheet texts: the table index
// ("csvfileheader": Int16 count, then String name and Int32 offset per sheet) and the texts
// ("csvfile": one StringLong per sheet, back to back), both as byte entries of one document
// in its binary form (zlib of BSON). The game only reads this form; this builder and the
// zrtool command that writes its bytes exist for the content build. Plain functions over
// values; nothing is kept between calls.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"

namespace ZRPackBuilder {

// One sheet: its name as the table store will know it (before upper-casing) and its text.
struct Sheet {
  std::string name;
  std::string text;
};

// What a build gives: the bytes, or the reason there are none.
struct Result {
  std::optional<engine::Bytes> bytes;
  std::string error;
};

// Extension of the sheet files in a folder.
inline constexpr const char* kSheetExtension = ".tsv";

// The sheets of every "*.tsv" file directly in folder, in byte order of the file names; the
// name is the file name without ".tsv", the text the file's bytes after a leading UTF-8 byte
// order mark. Nothing, with error set, when the folder is missing or a file cannot be read.
std::optional<std::vector<Sheet>> ReadSheetFolder(const std::filesystem::path& folder, std::string& error);

// The two entries, uncompressed: {"csvfileheader", "csvfile"} bytes. Fails for more sheets
// than an Int16 counts, a name longer than a String holds, two equal names, or texts whose
// offsets pass an Int32.
bool BuildIndex(const std::vector<Sheet>& sheets, engine::Bytes& header, engine::Bytes& file, std::string& error);

// The document holding both entries, as BSON (the inflated pack); for checks against a
// hand-made image.
Result BuildInflatedPack(const std::vector<Sheet>& sheets);

// The pack asset's bytes: the compressed block of that BSON.
Result BuildPack(const std::vector<Sheet>& sheets);

}  // namespace ZRPackBuilder
