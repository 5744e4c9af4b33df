#pragma once
// ZRTableManager: the table store. Every design sheet (a tab-separated text with a header row,
// rows keyed by the integer in their first cell) is kept under its upper-cased name and looked
// up by sheet, row key and column name. Sheets come from the server's table update reply and
// from the data pack; the authoring tools load them from a folder of text files instead.
// The manager is a component of the game's root and lives as long as the app; its sheets are
// filled once per run and never change afterwards. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/lib/ZROrderedMap.hpp"

class ZRTableManager : public ZRManager<ZRTableManager> {
 public:
  // The version the game already holds of one server sheet; szFile is compared exactly.
  struct CSVVERSION {
    std::int32_t Ver = 0;
    std::string szFile;
  };

  // One sheet. Rows keep their cells untrimmed; numbers are read at lookup time.
  class ZRLoadCSV {
   public:
    // Parses a sheet text: LF ends a line, TAB and CR end a cell, line 0 is the header, cell 0
    // of every other line is the row key (0 when not a number); the first row of a key and the
    // first header cell of a name win. Always true.
    bool Load(std::string_view szfilestring);
    // The same on a text asset's bytes (UTF-8).
    bool Load(const engine::Bytes& asset);
    // Merges rows into the sheet: every line, the first included; key 0 lines are skipped, a
    // stored key gets the new cells, a new key is added.
    void UpdateFile(std::string_view szfilestring);

    // The raw cell; "" for a missing row or column, or a row too short for the column.
    std::string GetString(std::int32_t nKey, std::string_view szColumn) const;
    // The cell with every "," removed, through ZRLib::ConvertInt; 0 when missing.
    std::int32_t GetInt(std::int32_t nKey, std::string_view szColmn) const;
    // The cell with every "," removed, through ZRLib::ConvertFloat; 0 when missing.
    float GetFloat(std::int32_t nKey, std::string_view szColmn) const;

    // Stored rows, row 0 included.
    std::int32_t GetCount() const;
    // The row's cell in the column "NAME"; "" for a missing row.
    std::string FindName(std::int32_t nKey) const;
    // The key the name index holds for the upper-cased name; 0 when absent or empty.
    std::int32_t FindKey(std::string_view szname) const;
    // Key of the first stored row whose cell in the column equals szvalue ignoring ASCII case;
    // 0 when none, and 0 at once for a value shorter than 2 bytes.
    std::int32_t Find(std::string_view szColumn, std::string_view szvalue) const;
    // The szreturn cell of a row drawn uniformly (shared random source) among the rows whose
    // szColumn cell equals szparam exactly; nothing when none matches. A column the sheet
    // lacks counts as column 0.
    std::optional<std::string> RandomTable(std::string_view szColumn, std::string_view szparam,
                                           std::string_view szreturn) const;
    bool FindColume(std::string_view szColumn) const;
    // An array of one object per row (row 0 left out), members named by the upper-cased
    // column names in header order, each a text ("" when the row lacks the cell).
    engine::Json ConvertJson() const;
    // The same rows inside an object whose only member "List" holds them.
    engine::Json ConvertJsonOld() const;

    // Row key -> cells, in the order rows were stored.
    ZROrderedMap<std::int32_t, std::vector<std::string>> m_mkData;
    // Trimmed, upper-cased column name -> 0-based index, in header order.
    ZROrderedMap<std::string, std::int32_t> m_mkColumn;
    // Upper-cased, untrimmed cell 1 -> row key; first wins.
    ZROrderedMap<std::string, std::int32_t> m_mkName;

   private:
    // The cell of a row for a column name given in any case; null when missing.
    const std::string* Cell(std::int32_t nKey, std::string_view szColumn) const;
  };

  // The data pack's table index while the tables load: sheet name -> offset of its text in
  // the "csvfile" entry, and a read stream over that entry.
  class CSVFile {
   public:
    CSVFile();
    // Reads "csvfileheader" into m_kData and opens "csvfile" as m_kFile. A missing pack or
    // entry gives an empty index (and no m_kFile). Throws ZRDataError for a header cut short.
    void Create();
    // Writes m_kData back as the pack's "csvfileheader" entry (in memory); nothing without
    // m_kFile.
    void SaveHeader();
    // The sheet texts are never written by the game.
    void Packing() {}
    // The StringLong at the sheet's offset. Throws ZRDataError for an offset outside the
    // entry or a text cut short; nothing for a name the index lacks or without m_kFile.
    std::optional<std::string> ReadText(std::string_view name);

    ZROrderedMap<std::string, std::int32_t> m_kData;
    std::optional<ZRFile> m_kFile;
  };

  ZRTableManager();

  // Lookups. Sheet and column names are upper-cased (not trimmed); keys are exact.
  ZRLoadCSV* GetTable(std::string_view szTable);
  const ZRLoadCSV* GetTable(std::string_view szTable) const;
  bool IsTable(std::string_view szTable) const;
  std::int32_t GetTableCount(std::string_view szTable) const;
  std::string GetTable(std::string_view szTable, std::string_view szColumn, std::int32_t nKey) const;
  // Commas removed, read as a 32-bit float, truncated toward zero.
  std::int32_t GetTableInt(std::string_view szTable, std::string_view szColumn, std::int32_t nKey) const;
  float GetTableFloat(std::string_view szTable, std::string_view szColumn, std::int32_t nKey) const;
  bool FindColume(std::string_view szTable, std::string_view szColumn) const;
  // Nothing for a missing sheet; "" for a missing row.
  std::optional<std::string> FindName(std::string_view szTable, std::int32_t nKey) const;
  std::int32_t FindKey(std::string_view szTable, std::string_view szname) const;
  // The cell of the row FindKey finds (row 0 for an unknown name); nothing for a missing
  // sheet, "" for a missing column.
  std::optional<std::string> GetString(std::string_view szTable, std::string_view szname,
                                       std::string_view szColumn) const;
  std::int32_t Find(std::string_view szTable, std::string_view szColmun, std::string_view szvalue) const;
  std::optional<std::string> RandomTable(std::string_view szTable, std::string_view szColumn,
                                         std::string_view szparam, std::string_view szreturn) const;
  // Nothing for a missing sheet.
  std::optional<engine::Json> ConvertJson(std::string_view szTable) const;
  std::optional<engine::Json> ConvertJsonOld(std::string_view szTable) const;

  // The reply of "./file/updatecsv": takes the server sheets of "CSVFile" in array order,
  // adds the pack's remaining sheets, then builds the typed data once (not when the pack's
  // sheets could not be read).
  void ReceiveCSV(const engine::Json& jData);
  // Adds the pack's sheets the store does not hold yet. False, with a log line and no sheet
  // of the pack added, when the index or a sheet text cannot be read.
  bool Load();
  // Takes one server sheet ("name.version" and its text) when CheckVersion allows it and no
  // server copy of the same or a newer version is stored already.
  void UpdateFile(std::string_view szname, std::string_view szFile);
  // False when VerionArray holds the base name with a version at least the name's.
  bool CheckVersion(std::string_view szname) const;
  // The text after the last "."; the whole name when there is none or it is the first byte.
  static std::string GetExtString(std::string_view szPath);
  // Authoring mode: every sheet is replaced by the text files of {documents}/CSV.
  void ToolLoad();
  // Reads one text file and stores it under its upper-cased name without extension; false
  // when it cannot be read.
  bool LoadFile(const std::string& szPath, const std::string& szFilename);
  // Called by the map authoring tool; the game writes no sheet.
  void Packing() {}

  std::vector<CSVVERSION> VerionArray;
  // Text assets set in the scene; nothing reads them.
  std::vector<std::shared_ptr<const engine::Bytes>> m_TextAsset;
  // Upper-cased sheet name -> sheet.
  std::unordered_map<std::string, ZRLoadCSV, zr_detail::TextHash, std::equal_to<>> m_mkTable;
  // The server sheets taken this run: stored name -> version.
  const std::unordered_map<std::string, std::int32_t>& ServerVersions() const { return m_kServerVersion; }

 private:
  // Version of each server sheet taken this run, by stored name.
  std::unordered_map<std::string, std::int32_t> m_kServerVersion;
};
