#pragma once
// Where the authoring tools keep their own files: "{docs}/{folder}/{name}.bytes", docs being the
// folder that holds the application's data folder, each file one compressed ZRFile stream.
// Names are typed by the author, so a name that is not one plain file name (empty, "." or "..",
// a separator, a NUL) is refused: nothing is read or written.

#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/storage/ZRFile.hpp"

namespace ZRToolFile {

// The file of name in folder, or nothing (logged) for a refused name.
std::optional<std::filesystem::path> DocumentFile(std::string_view folder, std::string_view name);
// Writes cf's whole stream as the file, making the folder when missing (a failure is logged;
// the write then reports its own).
void Save(std::string_view folder, std::string_view name, ZRFile cf);
// The file's inflated stream at 0; nothing when the name is refused or the file is missing,
// empty or does not inflate.
std::optional<ZRFile> Load(std::string_view folder, std::string_view name);

}  // namespace ZRToolFile
