#pragma once
// Protected storage for credentials (a saved password), kept apart from the preferences.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

// Named secrets. Names are 1..128 characters of [A-Za-z0-9_.-], not starting with '.'; other
// names are refused with a warning that describes the problem and never repeats the name or a
// value. No implementation logs a value. Owned by the runtime; main thread only.
class SecretStore {
 public:
  static constexpr std::size_t kMaxNameLength = 128;
  static constexpr std::size_t kMaxValueBytes = 64u << 10;

  virtual ~SecretStore() = default;
  // The stored value, or nullopt when there is none (or the name is refused).
  virtual std::optional<std::string> get(std::string_view name) const = 0;
  // Stores or replaces a value of at most kMaxValueBytes. False when refused or not stored.
  virtual bool put(std::string_view name, std::string_view value) = 0;
  // True when nothing is stored under `name` afterwards.
  virtual bool remove(std::string_view name) = 0;

  // True for a name the stores accept; logs why when not.
  static bool validName(std::string_view name);
};

// One file per secret in `folder`, which is made (or narrowed to) 0700; each file is 0600
// before its first byte and is replaced atomically. Plain files: weaker than a phone's key
// store, which the headless build has no service for.
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(std::filesystem::path folder);

  std::optional<std::string> get(std::string_view name) const override;
  bool put(std::string_view name, std::string_view value) override;
  bool remove(std::string_view name) override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  bool ensureFolder() const;
  std::filesystem::path folder_;
};

// Secrets held in memory only, for tests and builds with nowhere safe to write.
class MemorySecretStore : public SecretStore {
 public:
  std::optional<std::string> get(std::string_view name) const override;
  bool put(std::string_view name, std::string_view value) override;
  bool remove(std::string_view name) override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine::platform
