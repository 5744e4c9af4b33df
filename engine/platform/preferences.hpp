#pragma once
// Typed key-value preferences kept in one JSON file under the persistent data folder.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::platform {

// The game's small settings ("LOBBY" = 4, "L_Type" = "Guest"), in `{folder}/prefs.json`:
//   {"format": "prefs/1", "entries": {"LOBBY": {"i": 4}, "L_Type": {"s": "Guest"}, "Cam": {"f": 0.5}}}
// Owned by the runtime (one per persistent folder); main thread only. Loaded once at
// construction; with write-through on (the default) every change is saved at once by writing a
// temporary and renaming it over the file. A file that cannot be read as preferences starts
// them empty with one warning; it stays untouched until the next change or save(), which first
// renames it to "prefs.json.corrupt" so its bytes are kept. A write-through set flushes the
// file and its folder: about 0.6 ms on an ext4 disk, so batches of sets may turn it off and save().
class Preferences {
 public:
  static constexpr std::size_t kMaxFileBytes = 4u << 20;  // a larger file counts as corrupt
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kFormat = "prefs/1";

  explicit Preferences(std::filesystem::path folder);

  // A missing key or one holding another type gives `fallback`.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;

  // Replaces the key's value and type. A non-finite float is refused with a warning.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool has(std::string_view key) const;
  void remove(std::string_view key);
  void clear();

  // Writes the file if anything changed since the last write (the runtime calls this at pause
  // and quit). True when the file holds what memory holds.
  bool save();

  bool writeThrough() const { return writeThrough_; }
  void setWriteThrough(bool on) { writeThrough_ = on; }

  const std::filesystem::path& file() const { return file_; }
  std::size_t count() const { return entries_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  void load();
  void changed();

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> entries_;
  bool writeThrough_ = true;
  bool dirty_ = false;
  bool keepAside_ = false;  // the file on disk is corrupt: rename it away before replacing it
};

}  // namespace engine::platform
