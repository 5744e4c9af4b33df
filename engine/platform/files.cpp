/*
 * Reads and writes whole files through POSIX descriptors, and handles folders and paths through
 * the error_code forms of std::filesystem. Both readers share one bounded loop that sizes its
 * buffer from the open file and still copes if the file grows. Both writers pass through writeAll,
 * which either truncates the target in place or fills a temporary, flushes it and renames it over
 * the target. Failures come back as false, nullopt or a short list, and errno is read before
 * cleanup calls can change it.
 */
#include "engine/platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::platform::files {
namespace fs = std::filesystem;
namespace {

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Closes a descriptor on every path out of a function.
class FdGuard {
 public:
  // Takes ownership of fd. A negative value from a failed open is allowed and is never closed.
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether close succeeded (it can report a delayed write error).
  bool close() {
    int fd = fd_;
    // Cleared before the call so the destructor cannot close the same number again; by then
    // another thread may have been given it for a different file.
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Out needs resize, size and data over one-byte elements, since offsets into it are used as byte
// counts.
template <typename Out>
std::optional<Out> readBounded(const fs::path& file, std::size_t maxBytes) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for regular files.
  FdGuard fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    int err = errno;
    // ENOTDIR means that a parent in the path is not a folder, so the file is just as absent as
    // with ENOENT. Both stay out of the log because callers probe for optional files.
    if (err != ENOENT && err != ENOTDIR) {
      log::warn("files::readAll: cannot open " + file.string() + ": " + errnoText(err));
    }
    return std::nullopt;
  }
  struct stat st {};
  // Asks the open descriptor rather than the path, so the file checked is the file read even if
  // the path is replaced in between.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    log::warn("files::readAll: " + file.string() + " is not a regular file");
    return std::nullopt;
  }
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    log::warn("files::readAll: " + file.string() + " is " + std::to_string(st.st_size) +
              " bytes, over the limit of " + std::to_string(maxBytes));
    return std::nullopt;
  }
  // Read up to one byte past the cap so a file that grew since fstat is still caught.
  Out out;
  // The spare byte lets an unchanged file finish without growing the buffer. A 100-byte file gets
  // 101 bytes: the first read can return 100, and the next returns 0 for end of file.
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (got > maxBytes) break;
      // Reached only when the file outgrew its first size. With a cap of 10000 and a start of 101,
      // the buffer goes to 4096, 8192, then 10001; filling that last byte proves the file is over
      // the cap.
      out.resize(std::min<std::size_t>(maxBytes + 1, std::max<std::size_t>(got * 2, 4096)));
    }
    ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
    if (n < 0) {
      // A signal interrupted the call before any byte arrived, so the same read is repeated.
      if (errno == EINTR) continue;
      log::warn("files::readAll: reading " + file.string() + " failed: " + errnoText(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) {
    log::warn("files::readAll: " + file.string() + " grew over the limit of " + std::to_string(maxBytes) +
              " bytes while being read");
    return std::nullopt;
  }
  // Cuts off the unused tail, which also covers a file that shrank after fstat.
  out.resize(got);
  return out;
}

// write may accept fewer bytes than asked, so data and n advance by what was taken until nothing
// is left. On false, errno still holds the cause for the caller's message.
bool writeFd(int fd, const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Flushes a folder so a rename inside it survives a power cut. Best effort.
void syncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the working folder.
  FdGuard fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// The temporary sits in the target's own folder because rename cannot cross file systems. The
// process id separates processes and the atomic counter separates threads, giving names such as
// .prefs.json.tmp.1234.1.
fs::path temporaryBeside(const fs::path& file) {
  static std::atomic<std::uint64_t> counter{0};
  std::string name = "." + file.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1) + 1);
  return file.parent_path() / name;
}

// O_TRUNC empties an existing file at open, so a failure after that leaves it empty or partly
// written. Callers that must keep the old content need the atomic option.
bool writeDirect(const fs::path& file, ByteView data, bool ownerOnly) {
  mode_t mode = ownerOnly ? 0600 : 0666;
  FdGuard fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  if (fd.get() < 0) {
    log::warn("files::writeAll: cannot open " + file.string() + ": " + errnoText(errno));
    return false;
  }
  // The mode given to open applies only when the file is created, so an existing file has to be
  // narrowed separately, before data goes in.
  if (ownerOnly && ::fchmod(fd.get(), 0600) != 0) {
    log::warn("files::writeAll: cannot narrow " + file.string() + " to 0600: " + errnoText(errno));
    return false;
  }
  if (!writeFd(fd.get(), data.data(), data.size()) || !fd.close()) {
    log::warn("files::writeAll: writing " + file.string() + " failed: " + errnoText(errno));
    return false;
  }
  return true;
}

bool writeAtomic(const fs::path& file, ByteView data, bool ownerOnly) {
  const fs::path temp = temporaryBeside(file);
  mode_t mode = ownerOnly ? 0600 : 0666;
  // O_EXCL makes the open fail if the name is already taken, so a leftover file or link there is
  // never written through.
  FdGuard fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (fd.get() < 0) {
    log::warn("files::writeAll: cannot create a temporary beside " + file.string() + ": " + errnoText(errno));
    return false;
  }
  // Saves errno first because close and unlink may overwrite it. After a failed close the
  // descriptor is already marked closed, so closing here again does nothing.
  auto fail = [&](const char* what) {
    int err = errno;
    fd.close();
    ::unlink(temp.c_str());
    log::warn(std::string("files::writeAll: ") + what + " " + file.string() + " failed: " + errnoText(err));
    return false;
  };
  // The umask can only narrow 0600; fchmod makes it exact before any byte lands.
  if (ownerOnly && ::fchmod(fd.get(), 0600) != 0) return fail("narrowing the temporary of");
  if (!writeFd(fd.get(), data.data(), data.size())) return fail("writing");
  // Must come before the rename. Otherwise a power cut could leave the target's name on a file
  // whose bytes had not reached the disk.
  if (::fsync(fd.get()) != 0) return fail("flushing");
  if (!fd.close()) return fail("closing");
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    log::warn("files::writeAll: replacing " + file.string() + " failed: " + errnoText(err));
    return false;
  }
  // The new file is already in place, so a failed folder flush does not turn the result into
  // false.
  syncFolder(file.parent_path());
  return true;
}

}  // namespace

std::optional<Bytes> readAll(const fs::path& file, std::size_t maxBytes) {
  return readBounded<Bytes>(file, maxBytes);
}

std::optional<std::string> readText(const fs::path& file, std::size_t maxBytes) {
  return readBounded<std::string>(file, maxBytes);
}

bool writeAll(const fs::path& file, ByteView data, WriteOptions options) {
  // A path ending in a slash has no file name and is refused along with an empty one.
  if (file.empty() || !file.has_filename()) {
    log::warn("files::writeAll: '" + file.string() + "' names no file");
    return false;
  }
  return options.atomic ? writeAtomic(file, data, options.ownerOnly) : writeDirect(file, data, options.ownerOnly);
}

bool writeText(const fs::path& file, std::string_view text, WriteOptions options) {
  return writeAll(file, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

bool exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // something at path.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::uint64_t> size(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  auto n = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  return static_cast<std::uint64_t>(n);
}

std::vector<std::string> listFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    if (ec != std::errc::no_such_file_or_directory) {
      log::warn("files::listFiles: cannot list " + folder.string() + ": " + ec.message());
    }
    return names;
  }
  // On an error, increment sets it to end, so the loop stops and ec keeps the reason. Names
  // gathered so far are still sorted and returned.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // A separate code, so an entry whose type cannot be read is just left out and does not look
    // like a failed listing.
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
  }
  if (ec) log::warn("files::listFiles: listing " + folder.string() + " stopped early: " + ec.message());
  std::sort(names.begin(), names.end());
  return names;
}

bool makeDir(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The state of the disk decides the result, so a folder that already existed, or that another
  // process made meanwhile, counts as success.
  if (fs::is_directory(folder, ec)) return true;
  log::warn("files::makeDir: cannot make " + folder.string() + (ec ? ": " + ec.message() : std::string()));
  return false;
}

bool removeFile(const fs::path& file) {
  std::error_code ec;
  // Does not follow links, so a link to a folder is removed as a link and its target stays.
  auto st = fs::symlink_status(file, ec);
  if (st.type() == fs::file_type::not_found) return true;
  if (st.type() == fs::file_type::directory) {
    log::warn("files::removeFile: " + file.string() + " is a folder; not removed");
    return false;
  }
  // remove returns false without an error when the file vanished after the check above; that still
  // meets the goal of nothing left.
  if (!fs::remove(file, ec) && ec) {
    log::warn("files::removeFile: cannot remove " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool removeTree(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) {
    log::warn("files::removeTree: cannot remove " + path.string() + ": " + ec.message());
    return false;
  }
  return !files::exists(path);
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length of 3 keeps the NUL in the search set; built from the bare literal, the
  // view would end before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool resolvesInside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  // weakly_canonical resolves the part that exists and normalizes the rest, so a path not yet
  // created can still be judged.
  const fs::path realRoot = fs::weakly_canonical(root.empty() ? fs::path(".") : root, ec);
  if (ec) return false;
  const fs::path realPath = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto p = realPath.begin();
  // Compares whole components, so /data2 is not inside /data although the text begins alike. A
  // trailing slash on root yields an empty last component, which ends the comparison.
  for (auto r = realRoot.begin(); r != realRoot.end() && !r->empty(); ++r, ++p) {
    if (p == realPath.end() || *r != *p) return false;
  }
  return true;
}

std::optional<fs::path> safeJoin(const fs::path& root, std::string_view name) {
  if (!isPlainName(name)) {
    log::warn("files::safeJoin: refused a name that is empty, '.', '..' or holds a separator or NUL");
    return std::nullopt;
  }
  return root / fs::path(std::string(name));
}

}  // namespace engine::platform::files
