/*
 * Turns a folder and a typed name into a path under the documents folder, and saves or loads a
 * stream there. Save and Load both take their path from DocumentFile, so a refused name stops them
 * before they touch the disk.
 */
#include "tools/authoring/ZRToolFile.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRToolFile {

namespace {

std::filesystem::path Folder(std::string_view folder) {
  return std::filesystem::path(ZRVexalLib::ZRLib::pathForDocumentsPath()) / std::string(folder);
}

}  // namespace

std::optional<std::filesystem::path> DocumentFile(std::string_view folder, std::string_view name) {
  // The name alone is checked: "{name}.bytes" would let ".." through as a plain "...bytes".
  std::optional<std::filesystem::path> file = engine::platform::files::safeJoin(Folder(folder), name);
  // This appends plain text and replaces no extension: "v1.2" becomes "v1.2.bytes".
  if (file) *file += ".bytes";
  return file;
}

void Save(std::string_view folder, std::string_view name, ZRFile cf) {
  const std::optional<std::filesystem::path> path = DocumentFile(folder, name);
  if (!path) return;
  if (!engine::platform::files::makeDir(path->parent_path()))
    engine::log::warn("tool file: cannot make the folder " + path->parent_path().string());
  cf.Save(path->string());
}

std::optional<ZRFile> Load(std::string_view folder, std::string_view name) {
  const std::optional<std::filesystem::path> path = DocumentFile(folder, name);
  if (!path) return std::nullopt;
  ZRFile cf;
  if (!cf.Load(path->string())) return std::nullopt;
  // Callers parse from the start; ZRBlockGroup::Read also subtracts the position from the length.
  cf.Seek(0);
  return cf;
}

}  // namespace ZRToolFile
