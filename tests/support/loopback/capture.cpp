/*
 * Saves frames and datagrams as numbered files in one folder. Each kind has its own counter, which
 * write() takes by reference and uses both as the file number and for the limit check.
 */
#include "tests/support/loopback/capture.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace testsupport::loopback {

std::unique_ptr<Capture> Capture::open(const std::filesystem::path& folder, std::size_t maxEach, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    error = "cannot make the capture folder " + folder.string();
    return nullptr;
  }
  return std::unique_ptr<Capture>(new Capture(folder, std::min(maxEach, kMaxEach)));
}

void Capture::write(const char* kind, std::size_t& count, engine::ByteView bytes) {
  std::lock_guard lock(mutex_);
  if (count >= maxEach_) {
    ++skipped_;
    return;
  }
  // The limit of kMaxEach files makes 99999 the highest number, which still fits the five digits.
  char name[48];
  std::snprintf(name, sizeof name, "%s-%05zu.bin", kind, count);
  std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed write leaves the count alone, so the next one reuses that file name and truncates it.
  if (out) {
    ++count;
  } else {
    ++skipped_;
  }
}

Doc Capture::report() const {
  std::lock_guard lock(mutex_);
  return Doc{{"frames", frames_}, {"datagrams", datagrams_}, {"skipped", skipped_}};
}

}  // namespace testsupport::loopback
