#pragma once
// Whole-file reads and writes and folder helpers over std::filesystem, without exceptions.
// Every call is safe from any thread; two writers of one path race like any two processes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.hpp"

namespace engine::platform::files {

inline constexpr std::size_t kDefaultMaxRead = 64u << 20;

// How writeAll writes; a plain value.
struct WriteOptions {
  // Write a temporary beside the target, flush it, then rename it over the target, so a reader
  // or a crash sees either the old file or the whole new one, never a part.
  bool atomic = false;
  // The file is 0600 before its first byte is written (and an existing file is narrowed to it).
  bool ownerOnly = false;
};

// The bytes of a regular file, or nullopt: missing (no log), not a regular file, unreadable, or
// longer than `maxBytes` (a warning each).
std::optional<Bytes> readAll(const std::filesystem::path& file, std::size_t maxBytes = kDefaultMaxRead);
std::optional<std::string> readText(const std::filesystem::path& file, std::size_t maxBytes = kDefaultMaxRead);

// Creates or replaces `file` (its folder must exist). False, with a warning, when it fails; an
// atomic write that fails leaves the old file and no temporary behind.
bool writeAll(const std::filesystem::path& file, ByteView data, WriteOptions options = {});
bool writeText(const std::filesystem::path& file, std::string_view text, WriteOptions options = {});

// True when something (file, folder, ...) is at `path`.
bool exists(const std::filesystem::path& path);
// The byte size of a regular file; nullopt when missing or not a regular file.
std::optional<std::uint64_t> size(const std::filesystem::path& file);

// Names (not paths) of the regular files (and links to them) directly in `folder`, sorted by
// byte order of the name. Folders, links to folders and other entries are left out; a missing
// folder gives {}.
std::vector<std::string> listFiles(const std::filesystem::path& folder);

// Makes `folder` and any missing parents. True when the folder exists afterwards.
bool makeDir(const std::filesystem::path& folder);
// Removes one file (never a folder). True when nothing is left at `file` afterwards.
bool removeFile(const std::filesystem::path& file);
// Removes `path` and everything under it. True when nothing is left at `path` afterwards.
bool removeTree(const std::filesystem::path& path);

// True when `name` is one plain path component: not empty, not "." or "..", and without '/',
// '\\' or NUL.
bool isPlainName(std::string_view name);
// True when `path`, with every link on its way resolved (the part that exists), lies at or
// under `root` resolved the same way; false when either cannot be resolved. An empty root is
// the working folder.
bool resolvesInside(const std::filesystem::path& root, const std::filesystem::path& path);
// `root / name` for a caller-supplied name (a tool's file name); nullopt with a warning when
// `name` is not a plain name, so it cannot reach outside `root`.
std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& root, std::string_view name);

}  // namespace engine::platform::files
