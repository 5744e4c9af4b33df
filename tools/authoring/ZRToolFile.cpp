#include "tools/authoring/ZRToolFile.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRToolFile {

std::optional<std::filesystem::path> DocumentFile(std::string_view folder, std::string_view name, bool bMakeFolder) {
  const std::filesystem::path dir =
      std::filesystem::path(ZRVexalLib::ZRLib::pathForDocumentsPath()) / std::string(folder);
  // The name alone is checked: "{name}.bytes" would let ".." through as a plain "...bytes".
  std::optional<std::filesystem::path> file = engine::platform::files::safeJoin(dir, name);
  if (!file) return std::nullopt;
  *file += ".bytes";
  if (bMakeFolder && !engine::platform::files::makeDir(dir))
    engine::log::warn("tool file: cannot make the folder " + dir.string());
  return file;
}

}  // namespace ZRToolFile
