// ZRLib's app folders and file helpers.

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace ZRVexalLib {

namespace fs = std::filesystem;

namespace {

// Holds the data folder set through SetAppFolders. A function-local static is built on first use,
// so it is ready even for a call made during static initialization. Empty means not set.
fs::path& DataPathSlot() {
  static fs::path path;
  return path;
}

fs::path& PersistentPathSlot() {
  static fs::path path;
  return path;
}

// Regular files directly in the folder, sorted by name so every run sees one order.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that is missing or cannot be read sets ec and ends the loop without throwing or
  // logging, so the caller gets an empty list, or the files found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    // symlink_status looks at the entry itself, so a link to a file is not listed.
    if (it->symlink_status(sec).type() == fs::file_type::regular) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return files;
}

// szdir inside the persistent data folder, or nothing (logged) when it is absolute, has a ".."
// segment or NUL, or reaches outside the folder through a link.
std::optional<fs::path> PersistentFolder(const std::string& szdir, const char* who) {
  const fs::path& root = ZRLib::GetPersistentDataPath();
  // With an empty root the joined path would be relative to the working directory, so the request
  // is refused first.
  if (root.empty()) {
    engine::log::error(std::string("ZRLib::") + who + ": no persistent data folder is known; \"" + szdir +
                       "\" is left alone");
    return std::nullopt;
  }
  const fs::path relative(szdir);
  bool plain = szdir.find('\0') == std::string::npos && !relative.has_root_path();
  // Compares whole segments: "a/../b" is refused while "a..b" is an ordinary name.
  for (const fs::path& part : relative) plain = plain && part != "..";
  const fs::path folder = root / relative;
  // The text test cannot see links on disk, so resolvesInside checks the joined path as well; it
  // runs only when the text has passed.
  if (!plain || !engine::platform::files::resolvesInside(root, folder)) {
    engine::log::error(std::string("ZRLib::") + who + ": \"" + szdir +
                       "\" leads outside the persistent data folder; refused");
    return std::nullopt;
  }
  return folder;
}

}  // namespace

void ZRLib::SetAppFolders(const fs::path& dataPath, const fs::path& persistentDataPath) {
  DataPathSlot() = dataPath;
  PersistentPathSlot() = persistentDataPath;
}

// A folder set by hand wins over the runtime's. The last return hands out the empty slot, not a
// local, so the reference stays valid. It is looked up on each call, so a later SetAppFolders or a
// new runtime takes effect at once.
const fs::path& ZRLib::GetDataPath() {
  if (!DataPathSlot().empty()) return DataPathSlot();
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) return rt->application().dataPath();
  return DataPathSlot();
}

const fs::path& ZRLib::GetPersistentDataPath() {
  if (!PersistentPathSlot().empty()) return PersistentPathSlot();
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) return rt->application().persistentDataPath();
  return PersistentPathSlot();
}

// Checks the text of the path first, then where it leads on disk, and only then reads. An unknown
// data folder and a missing or empty file give nothing without a log line from here.
std::optional<engine::Bytes> ZRLib::ReadStreamAssetsFile(std::string_view szFile) {
  if (!engine::Resources::validPath(szFile)) {
    engine::log::warn("ZRLib::GetStreamAssetsFile: \"" + std::string(szFile) +
                      "\" is not a relative path inside the raw files folder; nothing read");
    return std::nullopt;
  }
  const fs::path& data = GetDataPath();
  if (data.empty()) return std::nullopt;
  const fs::path folder = data / kStreamAssetsFolder;
  const fs::path file = folder / szFile;
  if (!engine::platform::files::resolvesInside(folder, file)) {
    engine::log::warn("ZRLib::GetStreamAssetsFile: \"" + std::string(szFile) +
                      "\" leads out of the raw files folder through a link; nothing read");
    return std::nullopt;
  }
  std::optional<engine::Bytes> bytes = engine::platform::files::readAll(file);
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

std::string ZRLib::pathForDocumentsPath() {
  // generic_string writes forward slashes on every platform, so one search finds the last
  // separator: "/apps/game/Data" gives "/apps/game". A path without a slash comes back whole.
  const std::string path = GetDataPath().generic_string();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

void ZRLib::DirectoryFuction(const std::string& szPath, const CBDirectory& cbfunction) {
  if (!cbfunction) return;
  // FilesIn has finished its listing before the first callback runs, so a callback may add or
  // delete files without disturbing the walk. A file deleted by an earlier callback is still
  // reported.
  for (const fs::path& file : FilesIn(szPath)) cbfunction(file.string(), file.filename().string());
}

void ZRLib::MakeDir(const std::string& szdir) {
  const std::optional<fs::path> resolved = PersistentFolder(szdir, "MakeDir");
  if (!resolved) return;
  const fs::path& folder = *resolved;
  std::error_code ec;
  // An existing folder is success, with no log line.
  if (fs::is_directory(folder, ec)) return;
  fs::create_directories(folder, ec);
  if (ec) engine::log::warn("ZRLib::MakeDir: cannot make " + folder.string() + ": " + ec.message());
}

void ZRLib::DeleteFile(const std::string& szPath, const std::string& szName) {
  // Every name contains the empty text; deleting whichever file sorts first is never meant.
  if (szName.empty()) {
    engine::log::warn("ZRLib::DeleteFile: no name part given for " + szPath + "; nothing deleted");
    return;
  }
  for (const fs::path& file : FilesIn(szPath)) {
    // A case-sensitive match anywhere in the name, extension included: "log" picks "a_log.txt"
    // before "log1.txt".
    if (file.filename().string().find(szName) == std::string::npos) continue;
    std::error_code ec;
    fs::remove(file, ec);
    if (ec) engine::log::warn("ZRLib::DeleteFile: cannot delete " + file.string() + ": " + ec.message());
    // Stops after the first match even when its removal failed, so a second file is never tried in
    // its place.
    return;
  }
}

void ZRLib::DelDir(const std::string& szdir) {
  if (const std::optional<fs::path> folder = PersistentFolder(szdir, "DelDir")) deleteDirs(*folder, false);
}

// Works on dirs as given; DelDir is the caller that confines the path to the persistent data
// folder. One failed removal is logged and the rest goes on.
void ZRLib::deleteDirs(const fs::path& dirs, bool bdirdelete) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (fs::directory_iterator it(dirs, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    // A link to a folder reports as a link here, so it takes the else branch and only the link is
    // removed, not what it points to.
    const fs::file_type type = it->symlink_status(sec).type();
    if (type == fs::file_type::directory) {
      folders.push_back(it->path());
    } else {
      std::error_code rec;
      fs::remove(it->path(), rec);
      if (rec) engine::log::warn("ZRLib::deleteDirs: cannot delete " + it->path().string() + ": " + rec.message());
    }
  }
  // Folders are walked after the listing ends, so the removals above cannot disturb it.
  for (const fs::path& folder : folders) deleteDirs(folder, false);
  // fs::remove takes only an empty folder. The recursion passes false and keeps sub-folders, so a
  // dirs that has any stays and the failure is logged.
  if (bdirdelete) {
    std::error_code rec;
    fs::remove(dirs, rec);
    if (rec) engine::log::warn("ZRLib::deleteDirs: cannot remove the folder " + dirs.string() + ": " + rec.message());
  }
}

}  // namespace ZRVexalLib
