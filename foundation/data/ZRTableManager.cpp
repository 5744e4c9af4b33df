/*
 * Parses tab-separated sheet texts into tables addressed by sheet name, integer row key and column
 * heading. Texts come from a server reply, from the data pack through CSVFile's name-to-offset
 * index, or from a folder of files. ReceiveCSV takes the server's sheets first, then Load adds
 * pack sheets only under names still free, and the typed data is built last. The manager's lookups
 * find the sheet and delegate to ZRLoadCSV, turning an absent sheet into zero, false, an empty
 * string or no value.
 */
#include "foundation/data/ZRTableManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Sheet names, headings and row names pass through here both when stored and when looked up; doing
// it on one side only would make lookups miss. Only ASCII letters change, so Korean names must
// match exactly.
std::string Upper(std::string_view s) { return engine::text::toUpperAscii(s); }

// Lets a cell written as "1,250" be converted as 1250.
std::string WithoutCommas(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c != ',') out.push_back(c);
  }
  return out;
}

// Calls fn(line) for every LF-separated line, the empty one after a final LF included.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  // "a\nb\n" gives "a", "b" and "", and an empty text gives one empty line, so fn runs at least
  // once.
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      fn(text.substr(start));
      return;
    }
    fn(text.substr(start, lf - start));
    start = lf + 1;
  }
}

// Cells of one line: TAB and CR both end a cell; empty cells are kept.
std::vector<std::string> SplitCells(std::string_view line) {
  // The line "7\tLaser\r" gives "7", "Laser" and "", so a CRLF file adds one empty cell per line.
  // Even an empty line yields one cell, which is why callers may read cells[0] unchecked.
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t' || line[i] == '\r') {
      cells.emplace_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.emplace_back(line.substr(start));
  return cells;
}

// A float cell truncated toward zero; values outside int32 saturate and NaN gives 0, where a
// plain cast would be undefined.
std::int32_t TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2147483648.0f is 2^31, one above the largest int32. That largest value has no exact float, so
  // the test compares with the next power of two. Within range, 2.9 gives 2 and -2.9 gives -2.
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ZRLoadCSV

bool ZRTableManager::ZRLoadCSV::Load(std::string_view szfilestring) {
  // The first line supplies the headings and every later line a row. Nothing is cleared
  // beforehand, so the result is exactly this text only when called on a fresh object, as the
  // callers here do.
  bool header = true;
  ForEachLine(szfilestring, [&](std::string_view line) {
    std::vector<std::string> cells = SplitCells(line);
    if (header) {
      header = false;
      for (std::size_t j = 0; j < cells.size(); ++j) {
        // A blank heading is not registered, but j still counts it, so the headings after it keep
        // their true cell positions.
        if (cells[j].empty()) continue;
        m_mkColumn.tryAdd(Upper(engine::text::trim(cells[j])), static_cast<std::int32_t>(j));
      }
      return;
    }
    const std::int32_t key = ZRLib::ConvertInt(cells[0]);
    // The first row with a key stays and later ones are ignored; UpdateFile does the opposite and
    // lets the newer row replace the old.
    if (m_mkData.contains(key)) return;
    // The second cell serves as the row's name whatever its heading says. It is copied here, and
    // the cell count tested, before cells is moved into the table.
    std::string name = cells.size() > 1 ? Upper(cells[1]) : std::string();
    const bool hasName = cells.size() > 1;
    m_mkData.tryAdd(key, std::move(cells));
    if (hasName) m_mkName.tryAdd(std::move(name), key);
  });
  return true;
}

bool ZRTableManager::ZRLoadCSV::Load(const engine::Bytes& asset) {
  // Parses through a view of the asset's bytes; only the cells are copied.
  return Load(std::string_view(reinterpret_cast<const char*>(asset.data()), asset.size()));
}

// Merges rows into an already loaded sheet. There is no header handling, so the cells must follow
// the column order set by Load.
void ZRTableManager::ZRLoadCSV::UpdateFile(std::string_view szfilestring) {
  ForEachLine(szfilestring, [&](std::string_view line) {
    std::vector<std::string> cells = SplitCells(line);
    const std::int32_t key = ZRLib::ConvertInt(cells[0]);
    // Key 0 means "no row" to FindKey and Find, so lines whose first cell converts to 0 are not
    // merged.
    if (key == 0) return;
    // A known key has its whole row replaced, not merged cell by cell; columns missing from a
    // shorter line then read as absent.
    if (std::vector<std::string>* stored = m_mkData.find(key)) {
      *stored = std::move(cells);
      return;
    }
    std::string name = cells.size() > 1 ? Upper(cells[1]) : std::string();
    const bool hasName = cells.size() > 1;
    m_mkData.tryAdd(key, std::move(cells));
    if (hasName) m_mkName.tryAdd(std::move(name), key);
  });
}

// Shared by the typed getters. Null covers an unknown row, an unknown heading and a row shorter
// than the header: with cells "7" and "Laser", a column at index 2 gives null, and GetInt turns
// that into 0. The pointer refers to the stored cell, so it must not be kept across a change to
// the sheet.
const std::string* ZRTableManager::ZRLoadCSV::Cell(std::int32_t nKey, std::string_view szColumn) const {
  const std::vector<std::string>* row = m_mkData.find(nKey);
  if (row == nullptr) return nullptr;
  const std::int32_t* column = m_mkColumn.find(Upper(szColumn));
  if (column == nullptr || *column < 0 || static_cast<std::size_t>(*column) >= row->size()) return nullptr;
  return &(*row)[static_cast<std::size_t>(*column)];
}

std::string ZRTableManager::ZRLoadCSV::GetString(std::int32_t nKey, std::string_view szColumn) const {
  const std::string* cell = Cell(nKey, szColumn);
  return cell ? *cell : std::string();
}

std::int32_t ZRTableManager::ZRLoadCSV::GetInt(std::int32_t nKey, std::string_view szColmn) const {
  const std::string* cell = Cell(nKey, szColmn);
  return cell ? ZRLib::ConvertInt(WithoutCommas(*cell)) : 0;
}

float ZRTableManager::ZRLoadCSV::GetFloat(std::int32_t nKey, std::string_view szColmn) const {
  const std::string* cell = Cell(nKey, szColmn);
  return cell ? ZRLib::ConvertFloat(WithoutCommas(*cell)) : 0.0f;
}

std::int32_t ZRTableManager::ZRLoadCSV::GetCount() const { return static_cast<std::int32_t>(m_mkData.size()); }

// Reads the column headed NAME, whereas FindKey searches the second cell of each row; the two
// agree only where NAME is the second column.
std::string ZRTableManager::ZRLoadCSV::FindName(std::int32_t nKey) const { return GetString(nKey, "NAME"); }

std::int32_t ZRTableManager::ZRLoadCSV::FindKey(std::string_view szname) const {
  // 0 is the answer for an empty or unknown name, so callers cannot tell it from a row whose key
  // is 0.
  if (szname.empty()) return 0;
  const std::int32_t* key = m_mkName.find(Upper(szname));
  return key ? *key : 0;
}

std::int32_t ZRTableManager::ZRLoadCSV::Find(std::string_view szColumn, std::string_view szvalue) const {
  // Characters as the sheets' authors count them (UTF-16 units): one Korean syllable is short.
  if (engine::text::utf16Length(szvalue) < 2) return 0;
  const std::int32_t* column = m_mkColumn.find(Upper(szColumn));
  if (column == nullptr || *column < 0) return 0;
  const auto j = static_cast<std::size_t>(*column);
  // A linear scan that returns the first match in table order. Rows too short to have the column
  // are passed over, and case is ignored for ASCII letters only.
  for (const auto& [key, cells] : m_mkData) {
    if (j < cells.size() && engine::text::equalsIgnoreCaseAscii(cells[j], szvalue)) return key;
  }
  return 0;
}

std::optional<std::string> ZRTableManager::ZRLoadCSV::RandomTable(std::string_view szColumn,
                                                                  std::string_view szparam,
                                                                  std::string_view szreturn) const {
  const std::int32_t* column = m_mkColumn.find(Upper(szColumn));
  const std::int32_t* ret = m_mkColumn.find(Upper(szreturn));
  // An unknown heading falls back to column 0, the key cell, for both the filter and the result;
  // Find, by contrast, gives up on an unknown column.
  const auto j = static_cast<std::size_t>(column ? std::max(*column, 0) : 0);
  const auto r = static_cast<std::size_t>(ret ? std::max(*ret, 0) : 0);
  std::vector<const std::vector<std::string>*> matches;
  for (const auto& entry : m_mkData) {
    const std::vector<std::string>& cells = entry.second;
    // Compared exactly, case included, unlike Find.
    if (j < cells.size() && cells[j] == szparam) matches.push_back(&cells);
  }
  if (matches.empty()) return std::nullopt;
  const auto pick = static_cast<std::size_t>(ZRLib::Random(0, static_cast<std::int32_t>(matches.size())));
  // The min keeps the index valid even if the draw equals matches.size(); with three matches the
  // highest index used is 2.
  const std::vector<std::string>& row = *matches[std::min(pick, matches.size() - 1)];
  // A matching row too short for the result column gives an empty string, while no matching row at
  // all gives no value.
  return r < row.size() ? row[r] : std::string();
}

bool ZRTableManager::ZRLoadCSV::FindColume(std::string_view szColumn) const {
  return m_mkColumn.contains(Upper(szColumn));
}

// Each row becomes an object with every heading as a member, in upper case, and every value as a
// string. Short rows are padded with empty strings, so all rows have the same members. Rows with
// key 0 are left out.
engine::Json ZRTableManager::ZRLoadCSV::ConvertJson() const {
  engine::Json rows = engine::Json::array();
  for (const auto& [key, cells] : m_mkData) {
    if (key == 0) continue;
    engine::Json row = engine::Json::object();
    for (const auto& [name, index] : m_mkColumn) {
      const auto j = static_cast<std::size_t>(index);
      row[name] = j < cells.size() ? cells[j] : std::string();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

engine::Json ZRTableManager::ZRLoadCSV::ConvertJsonOld() const {
  engine::Json list = engine::Json::object();
  list["List"] = ConvertJson();
  return list;
}

// ---------------------------------------------------------------------------------------------
// CSVFile

ZRTableManager::CSVFile::CSVFile() = default;

// Reads the index in the layout SaveHeader writes: a 16-bit count, then a name and a 32-bit offset
// per sheet. The reads are sequential, so both methods must change together. The texts stay unread
// in m_kFile until ReadText asks for one.
void ZRTableManager::CSVFile::Create() {
  m_kData.clear();
  m_kFile.reset();
  ZRFileManager* pack = ZRFileManager::Instance();
  if (pack == nullptr) return;
  if (std::optional<ZRFile> header = pack->OpenRead("csvfileheader")) {
    const std::int16_t count = header->GetInt16();
    if (count < 0) engine::log::warn("data pack: the index counts " + std::to_string(count) + " sheets; none is read");
    // A negative count runs no iteration, leaving the index empty.
    for (std::int32_t i = 0; i < count; ++i) {
      std::string name = header->GetString();
      const std::int32_t offset = header->GetInt32();
      if (!m_kData.tryAdd(name, offset)) {
        engine::log::warn("data pack: sheet \"" + name + "\" is listed twice in the index; the first entry is kept");
      }
    }
  }
  m_kFile = pack->OpenRead("csvfile");
}

void ZRTableManager::CSVFile::SaveHeader() {
  ZRFileManager* pack = ZRFileManager::Instance();
  // Without the sheet texts the offsets have nothing to refer to, so the pack's index entry is
  // left as it is.
  if (!m_kFile || pack == nullptr) return;
  ZRFile header;
  header.PutInt16(static_cast<std::int16_t>(m_kData.size() & 0xFFFF));
  for (const auto& [name, offset] : m_kData) {
    header.PutString(name);
    header.PutInt32(offset);
  }
  pack->AddFile("csvfileheader", header.ToArray());
}

// Fetches one sheet, stored as a 32-bit byte count followed by its text. An unlisted name or an
// absent "csvfile" gives no value; a position or count that does not fit throws, and Load catches
// it. The name must be spelled as in the index, not upper-cased.
std::optional<std::string> ZRTableManager::CSVFile::ReadText(std::string_view name) {
  const std::int32_t* offset = m_kData.find(name);
  if (offset == nullptr || !m_kFile) return std::nullopt;
  const std::size_t size = m_kFile->GetStream()->Length();
  // The count itself must fit after the offset.
  if (*offset < 0 || static_cast<std::size_t>(*offset) + 4 > size) {
    throw ZRDataError("data pack: sheet \"" + std::string(name) + "\" stands at offset " + std::to_string(*offset) +
                      ", outside the " + std::to_string(size) + " bytes of \"csvfile\"");
  }
  // The stream pads a text cut short with NULs; a sheet cut short is a damaged pack instead.
  m_kFile->Seek(static_cast<std::size_t>(*offset));
  const std::int32_t count = m_kFile->GetInt32();
  // The bytes after the count: with a size of 100 and an offset of 90, 6 remain, so a count of 6
  // passes and 7 throws. The check above ensures the subtraction cannot wrap.
  const std::size_t left = size - static_cast<std::size_t>(*offset) - 4;
  if (count < 0 || static_cast<std::size_t>(count) > left) {
    throw ZRDataError("data pack: sheet \"" + std::string(name) + "\" counts " + std::to_string(count) +
                      " bytes, but only " + std::to_string(left) + " follow in \"csvfile\"");
  }
  // Back to the count, because GetStringLong reads the count itself before the text.
  m_kFile->Seek(static_cast<std::size_t>(*offset));
  return m_kFile->GetStringLong();
}

// ---------------------------------------------------------------------------------------------
// ZRTableManager

ZRTableManager::ZRTableManager() : VerionArray{CSVVERSION{3, "스테이지 - 몹"}} {}

// Null when no sheet has the name. The pointer leads into m_mkTable, so it must not be held across
// ToolLoad, which clears the map.
ZRTableManager::ZRLoadCSV* ZRTableManager::GetTable(std::string_view szTable) {
  auto it = m_mkTable.find(Upper(szTable));
  return it == m_mkTable.end() ? nullptr : &it->second;
}

const ZRTableManager::ZRLoadCSV* ZRTableManager::GetTable(std::string_view szTable) const {
  auto it = m_mkTable.find(Upper(szTable));
  return it == m_mkTable.end() ? nullptr : &it->second;
}

bool ZRTableManager::IsTable(std::string_view szTable) const { return GetTable(szTable) != nullptr; }

std::int32_t ZRTableManager::GetTableCount(std::string_view szTable) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  return sheet ? sheet->GetCount() : 0;
}

std::string ZRTableManager::GetTable(std::string_view szTable, std::string_view szColumn, std::int32_t nKey) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  return sheet ? sheet->GetString(nKey, szColumn) : std::string();
}

std::int32_t ZRTableManager::GetTableInt(std::string_view szTable, std::string_view szColumn,
                                         std::int32_t nKey) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  // Goes through GetFloat rather than the sheet's GetInt, so a cell "2.9" gives 2. Whole numbers
  // above 16777216 carry float precision: 16777217 comes back as 16777216.
  return sheet ? TruncateToInt(sheet->GetFloat(nKey, szColumn)) : 0;
}

float ZRTableManager::GetTableFloat(std::string_view szTable, std::string_view szColumn, std::int32_t nKey) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  return sheet ? sheet->GetFloat(nKey, szColumn) : 0.0f;
}

bool ZRTableManager::FindColume(std::string_view szTable, std::string_view szColumn) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  return sheet != nullptr && sheet->FindColume(szColumn);
}

std::optional<std::string> ZRTableManager::FindName(std::string_view szTable, std::int32_t nKey) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  if (sheet == nullptr) return std::nullopt;
  // No value means the sheet is absent; an empty string means the row or its NAME cell is.
  return sheet->FindName(nKey);
}

std::int32_t ZRTableManager::FindKey(std::string_view szTable, std::string_view szname) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  return sheet ? sheet->FindKey(szname) : 0;
}

std::optional<std::string> ZRTableManager::GetString(std::string_view szTable, std::string_view szname,
                                                     std::string_view szColumn) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  if (sheet == nullptr) return std::nullopt;
  // An unknown name becomes key 0, so the answer is then whatever row 0 holds, or an empty string
  // without one.
  return sheet->GetString(sheet->FindKey(szname), szColumn);
}

std::int32_t ZRTableManager::Find(std::string_view szTable, std::string_view szColmun,
                                  std::string_view szvalue) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  return sheet ? sheet->Find(szColmun, szvalue) : 0;
}

std::optional<std::string> ZRTableManager::RandomTable(std::string_view szTable, std::string_view szColumn,
                                                       std::string_view szparam, std::string_view szreturn) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  if (sheet == nullptr) return std::nullopt;
  // The caller gets no value both for an absent sheet and for a sheet without a matching row.
  return sheet->RandomTable(szColumn, szparam, szreturn);
}

std::optional<engine::Json> ZRTableManager::ConvertJson(std::string_view szTable) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  if (sheet == nullptr) return std::nullopt;
  return sheet->ConvertJson();
}

std::optional<engine::Json> ZRTableManager::ConvertJsonOld(std::string_view szTable) const {
  const ZRLoadCSV* sheet = GetTable(szTable);
  if (sheet == nullptr) return std::nullopt;
  return sheet->ConvertJsonOld();
}

// A reply that is not an object, or has no "CSVFile", still goes on to load the pack and build the
// typed data, so the pack alone is enough to run on.
void ZRTableManager::ReceiveCSV(const engine::Json& jData) {
  const auto files = jData.is_object() ? jData.find("CSVFile") : jData.end();
  if (jData.is_object() && files != jData.end()) {
    if (!files->is_array()) {
      engine::log::warn("table update: \"CSVFile\" is not an array; no server sheet is taken");
    } else {
      for (const engine::Json& element : *files) {
        const std::string name = element.is_object() ? ZRJSon::GetString(&element, "Name") : std::string();
        if (name.empty()) {
          engine::log::warn("table update: a sheet without a \"Name\" is skipped");
          // Only this element is dropped; the sheets after it are still taken.
          continue;
        }
        // Must happen before Load below, which skips names already in m_mkTable; in the reverse
        // order the pack would fill the names first.
        UpdateFile(name, ZRJSon::GetString(&element, "Filedata"));
      }
    }
  }
  if (!Load()) return;  // the pack's sheets could not be read: the typed data is not built
  if (ZRArrayManager* data = ZRArrayManager::Instance()) data->InitData();
}

// Reads every sheet into a local list and adds them to m_mkTable only at the end, so a damaged
// entry halfway leaves the tables as they were. True also covers a pack without sheet texts,
// letting ReceiveCSV continue with the server's sheets alone.
bool ZRTableManager::Load() {
  CSVFile index;
  std::vector<std::pair<std::string, ZRLoadCSV>> added;
  std::unordered_set<std::string> addedNames;
  try {
    index.Create();
    if (!index.m_kFile) return true;  // no sheet texts: the index contributes nothing
    for (const auto& entry : index.m_kData) {
      std::string key = Upper(entry.first);
      // Keeps the server's copy, or one from an earlier Load, and avoids reading the pack text for
      // it.
      if (m_mkTable.contains(key)) continue;
      // Index names that differ only in ASCII case, such as "Stage" and "STAGE", share one key;
      // the first is used.
      if (!addedNames.insert(key).second) continue;
      std::optional<std::string> text = index.ReadText(entry.first);
      ZRLoadCSV sheet;
      sheet.Load(text.value_or(std::string()));
      added.emplace_back(std::move(key), std::move(sheet));
    }
  } catch (const std::exception& e) {
    engine::log::error(std::string("data pack: the sheets could not be read, none of them is used: ") + e.what());
    return false;
  }
  for (auto& [key, sheet] : added) m_mkTable.emplace(std::move(key), std::move(sheet));
  return true;
}

// The name carries the version as its extension: "Stage.5" is version 5 of the table "STAGE". The
// copy must pass the minimum in CheckVersion and be newer than the last one taken. It then
// replaces the whole sheet, with no merging of rows.
void ZRTableManager::UpdateFile(std::string_view szname, std::string_view szFile) {
  if (!CheckVersion(szname)) return;
  const std::int32_t version = ZRLib::ConvertInt(GetExtString(szname));
  std::string key = Upper(ZRLib::DelExtString(szname));
  // A reply that lists a sheet twice keeps the newer copy.
  auto taken = m_kServerVersion.find(key);
  // After version 5, a further 5 or a 4 is refused and a 6 is taken. The record outlasts a single
  // reply, so it also holds for later ones.
  if (taken != m_kServerVersion.end() && taken->second >= version) {
    engine::log::warn("table update: \"" + std::string(szname) + "\" is not newer than the copy already taken");
    return;
  }
  ZRLoadCSV sheet;
  sheet.Load(szFile);
  // Recorded before the next line, which moves key away.
  m_kServerVersion[key] = version;
  m_mkTable.insert_or_assign(std::move(key), std::move(sheet));
}

// Refuses a server copy no newer than the version listed for that sheet in VerionArray. The
// constructor lists one sheet at version 3, so for that sheet 3 is refused and 4 accepted;
// unlisted sheets pass with any version. The name comparison is exact, before any upper-casing.
bool ZRTableManager::CheckVersion(std::string_view szname) const {
  const std::int32_t version = ZRLib::ConvertInt(GetExtString(szname));
  const std::string base = ZRLib::DelExtString(szname);
  for (const CSVVERSION& held : VerionArray) {
    if (held.szFile == base && held.Ver >= version) return false;
  }
  return true;
}

std::string ZRTableManager::GetExtString(std::string_view szPath) {
  const std::size_t dot = szPath.rfind('.');
  // "a.b.7" gives "7" and "Stage." gives an empty string. With no dot, or only a leading one, the
  // whole input comes back, so "Stage" gives "Stage".
  if (dot == std::string_view::npos || dot == 0) return std::string(szPath);
  return std::string(szPath.substr(dot + 1));
}

void ZRTableManager::ToolLoad() {
  m_mkTable.clear();
  // Cleared together with the tables; otherwise a later server sheet could be refused as not newer
  // than a copy that is no longer held.
  m_kServerVersion.clear();
  const std::string folder = ZRLib::pathForDocumentsPath() + "/CSV";
  ZRLib::DirectoryFuction(folder, [this](const std::string& szFullPath, const std::string& szFileName) {
    LoadFile(szFullPath, szFileName);
  });
}

bool ZRTableManager::LoadFile(const std::string& szPath, const std::string& szFilename) {
  // Binary mode keeps the bytes unchanged on every platform; SplitCells deals with the CR of CRLF
  // files.
  std::ifstream in(std::filesystem::path(szPath), std::ios::binary);
  if (!in) {
    engine::log::warn("sheet file \"" + szPath + "\" cannot be read");
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Read as text: a UTF-8 byte order mark is no part of the sheet.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::string key = Upper(ZRLib::DelExtString(szFilename));
  // Files whose names differ only in ASCII case collide here. The first one visited stays, whereas
  // UpdateFile decides by version.
  if (m_mkTable.contains(key)) {
    engine::log::warn("sheet file \"" + szFilename + "\" names a sheet already loaded; the first file is kept");
    return false;
  }
  ZRLoadCSV sheet;
  sheet.Load(text);
  m_mkTable.emplace(std::move(key), std::move(sheet));
  return true;
}
