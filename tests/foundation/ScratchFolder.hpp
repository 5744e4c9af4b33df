#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything
// in it when the test ends. It also becomes the app's data and persistent folders.

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/lib/ZRLib.hpp"

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zr_found_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "persistent");
    ZRVexalLib::ZRLib::SetAppFolders(path_ / "app" / "Data", path_ / "persistent");
  }
  ~ScratchFolder() {
    ZRVexalLib::ZRLib::SetAppFolders({}, {});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path persistent() const { return path_ / "persistent"; }

 private:
  std::filesystem::path path_;
};
