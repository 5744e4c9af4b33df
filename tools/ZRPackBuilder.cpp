/*
 * Turns a folder of sheet files into the bytes of a pack, in stages that each build on the one
 * before: BuildPack calls BuildInflatedPack, which calls BuildIndex, and compresses what comes
 * back. BuildIndex fills two buffers side by side, and a sheet's entry in the first holds the
 * position of its text in the second. ReadSheetFolder is called by none of them; it yields the
 * list they take. A failure travels as a reason string beside an absent value or false, and no
 * stage goes on after one.
 */
#include "tools/ZRPackBuilder.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRPackBuilder {

namespace {

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::optional<std::vector<Sheet>> ReadSheetFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "sheet folder \"" + folder.string() + "\" does not exist";
    return std::nullopt;
  }
  std::vector<std::filesystem::path> files;
  // A failed step sets ec and ends the loop, and the test after it turns the partial listing into
  // an error. typeError is kept apart, so an entry whose type cannot be told is passed over
  // without ending the listing.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (it->path().extension() != kSheetExtension) continue;
    files.push_back(it->path());
  }
  if (ec) {
    error = "sheet folder \"" + folder.string() + "\" cannot be listed: " + ec.message();
    return std::nullopt;
  }
  // Byte order of the UTF-8 names, so the pack is the same on every machine.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  std::vector<Sheet> sheets;
  for (const auto& file : files) {
    Sheet sheet;
    sheet.name = file.stem().string();
    if (!ReadWholeFile(file, sheet.text)) {
      error = "sheet file \"" + file.string() + "\" cannot be read";
      return std::nullopt;
    }
    // Text editors may start a UTF-8 file with a byte order mark; it is no part of the text.
    if (sheet.text.starts_with("\xEF\xBB\xBF")) sheet.text.erase(0, 3);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

bool BuildIndex(const std::vector<Sheet>& sheets, engine::Bytes& header, engine::Bytes& file, std::string& error) {
  if (sheets.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    error = std::to_string(sheets.size()) + " sheets are more than the index counts (32767)";
    return false;
  }
  std::set<std::string> names;
  ZRFile head;
  ZRFile texts;
  head.PutInt16(static_cast<std::int16_t>(sheets.size()));
  for (const Sheet& sheet : sheets) {
    if (sheet.name.size() > ZRFile::kMaxStringBytes) {
      error = "sheet name \"" + sheet.name.substr(0, 40) + "...\" is longer than 32767 bytes";
      return false;
    }
    if (!names.insert(sheet.name).second) {
      error = "sheet \"" + sheet.name + "\" is given twice";
      return false;
    }
    const std::size_t offset = texts.GetPosition();
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // The text needs 4 bytes besides its own, so offset + 4 + size may not pass kMax. The test
    // subtracts instead of adding, and the min keeps the unsigned subtraction from wrapping: at
    // offset kMax - 4 only an empty text still passes.
    if (offset > kMax || sheet.text.size() > kMax - 4 - std::min(offset, kMax - 4)) {
      error = "sheet \"" + sheet.name + "\" would end past the 2 GiB an Int32 offset reaches";
      return false;
    }
    head.PutString(sheet.name);
    head.PutInt32(static_cast<std::int32_t>(offset));
    texts.PutStringLong(sheet.text);
  }
  // Both outputs are assigned only here, after every sheet has passed, so a failed call leaves the
  // caller's buffers as they were.
  header = head.ToArray();
  file = texts.ToArray();
  return true;
}

Result BuildInflatedPack(const std::vector<Sheet>& sheets) {
  Result result;
  engine::Bytes header;
  engine::Bytes file;
  if (!BuildIndex(sheets, header, file, result.error)) return result;
  ZRJSon pack;
  pack.Add("csvfileheader", header);
  pack.Add("csvfile", file);
  try {
    result.bytes = engine::bson::encode(*pack.m_jData, engine::bson::IntWidth::Int32WhenFits);
  } catch (const engine::bson::Error& e) {
    result.error = std::string("the pack document has no BSON form: ") + e.what();
  }
  return result;
}

Result BuildPack(const std::vector<Sheet>& sheets) {
  Result inflated = BuildInflatedPack(sheets);
  // The failed result is handed on whole, so its reason reaches the caller; past this line bytes
  // holds a value and may be dereferenced.
  if (!inflated.bytes) return inflated;
  Result result;
  result.bytes = ZRVexalLib::ZRLib::compressByte(*inflated.bytes);
  return result;
}

}  // namespace ZRPackBuilder
