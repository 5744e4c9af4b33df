#include "tools/ZRToolFiles.hpp"

#include <fstream>
#include <system_error>

namespace ZRTool {

bool WriteFileAtomically(const std::filesystem::path& target, const engine::Bytes& bytes, std::string& error) {
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder of \"" + target.string() + "\": " + ec.message();
    return false;
  }
  std::filesystem::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

}  // namespace ZRTool
