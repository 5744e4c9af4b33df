#pragma once
// File output shared by the content tools.

#include <filesystem>
#include <string>

#include "engine/core/bytes.hpp"

namespace ZRTool {

// Writes next to the target and renames over it, so a failed step leaves the old file whole.
// False with the reason in error.
bool WriteFileAtomically(const std::filesystem::path& target, const engine::Bytes& bytes, std::string& error);

// A new empty folder "{prefix}-{process id}-{n}" in the system's temporary folder, removed with
// everything in it when this goes. Its path is empty when no such folder could be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ZRTool
