#pragma once
// Where the authoring tools keep their own files: "{docs}/{folder}/{name}.bytes", docs being the
// folder that holds the application's data folder. Names are typed by the author, so a name
// that is not one plain file name (empty, "." or "..", a separator, a NUL) is refused.

#include <filesystem>
#include <optional>
#include <string_view>

namespace ZRToolFile {

// The file of name in folder, or nothing (logged) for a refused name. With bMakeFolder the
// folder is made when missing; a failure to make it is logged and the path still returned, so
// the write that follows reports its own failure.
std::optional<std::filesystem::path> DocumentFile(std::string_view folder, std::string_view name, bool bMakeFolder);

}  // namespace ZRToolFile
