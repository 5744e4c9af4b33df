/*
 * Writes output files through a temporary neighbour and provides throwaway folders. Both use the
 * error_code forms of the filesystem calls, so a failure there shows up as a false result or an
 * empty path instead of a filesystem exception.
 */
#include "tools/ZRToolFiles.hpp"

#include <fstream>
#include <system_error>

#include <unistd.h>

namespace ZRTool {

bool WriteFileAtomically(const std::filesystem::path& target, const engine::Bytes& bytes, std::string& error) {
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder of \"" + target.string() + "\": " + ec.message();
    return false;
  }
  std::filesystem::path temp = target;
  // The temporary file must share the target's folder, since a rename cannot cross file systems.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check because buffered data may fail to reach the disk only at this point.
    out.close();
    if (!out) {
      error = "cannot write \"" + temp.string() + "\"";
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = "cannot replace \"" + target.string() + "\": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  // An existing folder makes create_directory return false with no error, so the next number is
  // tried; a real error ends the loop and leaves path_ empty.
  for (int i = 0; i < 100 && !ec && path_.empty(); ++i) {
    std::filesystem::path dir = temp / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (std::filesystem::create_directory(dir, ec)) path_ = dir;
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace ZRTool
