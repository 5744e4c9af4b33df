/*
 * Keeps small named values either as files in one owner-only folder or in a map in memory. Each
 * get, put and remove first passes the name through validName(), which lets the file store join it
 * to folder_ as one plain path component: '/' is not an allowed character, and refusing a leading
 * '.' rules out "..". Before writing, put() also checks the size and, for files, prepares the
 * folder again, so a folder deleted after construction is made anew. Refused names and sizes are
 * logged and come back as false or nullopt.
 */
#include "engine/platform/secret_store.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

bool nameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-';
}

bool valueFits(std::string_view value) {
  if (value.size() <= SecretStore::kMaxValueBytes) return true;
  log::warn("SecretStore::put: refused a value over " + std::to_string(SecretStore::kMaxValueBytes) + " bytes");
  return false;
}

}  // namespace

bool SecretStore::validName(std::string_view name) {
  const char* problem = nullptr;
  if (name.empty()) {
    problem = "an empty name";
  } else if (name.size() > kMaxNameLength) {
    problem = "a name over the length limit";
  } else if (name.front() == '.') {
    problem = "a name starting with '.'";
  } else {
    for (char c : name) {
      if (!nameChar(c)) {
        problem = "a name with characters outside [A-Za-z0-9_.-]";
        break;
      }
    }
  }
  if (!problem) return true;
  log::warn(std::string("SecretStore: refused ") + problem);
  return false;
}

// The result is ignored because put() calls ensureFolder() again and reports a failure then.
FileSecretStore::FileSecretStore(fs::path folder) : folder_(std::move(folder)) { ensureFolder(); }

bool FileSecretStore::ensureFolder() const {
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) {
    if (folder_.has_parent_path() && !files::makeDir(folder_.parent_path())) return false;
    // EEXIST is let through: something may have appeared at the path since the check above, and
    // the lstat below decides whether it is a folder.
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
      log::warn("FileSecretStore: cannot make " + folder_.string() + ": " +
                std::error_code(errno, std::generic_category()).message());
      return false;
    }
  }
  // lstat does not follow links, so a symbolic link to a folder is refused here even though
  // fs::is_directory, which follows them, accepted it.
  struct stat st {};
  if (::lstat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    log::warn("FileSecretStore: " + folder_.string() + " is not a folder");
    return false;
  }
  // An existing folder may be wider than 0700; make it exactly owner-only.
  if ((st.st_mode & 07777) != 0700 && ::chmod(folder_.c_str(), 0700) != 0) {
    log::warn("FileSecretStore: cannot narrow " + folder_.string() + " to 0700");
    return false;
  }
  return true;
}

std::optional<std::string> FileSecretStore::get(std::string_view name) const {
  if (!validName(name)) return std::nullopt;
  return files::readText(folder_ / std::string(name), kMaxValueBytes);
}

bool FileSecretStore::put(std::string_view name, std::string_view value) {
  if (!validName(name) || !valueFits(value) || !ensureFolder()) return false;
  return files::writeText(folder_ / std::string(name), value, {.atomic = true, .ownerOnly = true});
}

bool FileSecretStore::remove(std::string_view name) {
  if (!validName(name)) return false;
  return files::removeFile(folder_ / std::string(name));
}

std::optional<std::string> MemorySecretStore::get(std::string_view name) const {
  if (!validName(name)) return std::nullopt;
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemorySecretStore::put(std::string_view name, std::string_view value) {
  if (!validName(name) || !valueFits(value)) return false;
  values_.insert_or_assign(std::string(name), std::string(value));
  return true;
}

bool MemorySecretStore::remove(std::string_view name) {
  if (!validName(name)) return false;
  // Erasing an absent name does nothing and still gives true, as the interface promises. erase()
  // needs a real std::string, while find() in get() takes the view directly through std::less<>.
  values_.erase(std::string(name));
  return true;
}

}  // namespace engine::platform
