#pragma once
// ZRValueFile: the document and the file of a small per-device value store (the day values and
// the user values). Each setter writes the whole file before it returns; there is no batching.
// A part of the manager that holds it and lives as long as that manager. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"

class ZRValueFile {
 public:
  // The store's document; an empty object until a file loads.
  ZRJSon m_kJson;
  // The local file name in the persistent data folder.
  std::string m_szName;

  // The device id the file names carry: the stored id the start step makes before the managers'
  // create steps ("GUESTUNIQ"). Empty, with a warning, when no id has been made yet.
  static std::string DeviceID();

  // Loads m_szName into the document. False for a missing file, and for a damaged one, which is
  // kept aside as "{name}.corrupt" (with a warning) so the next write does not destroy its bytes;
  // the document stays empty then.
  bool LoadFile();

  // 0, 0 and "" for a missing key.
  std::int32_t GetInt(std::string_view key) const { return m_kJson.GetInt(key); }
  float GetFloat(std::string_view key) const { return m_kJson.GetFloat(key); }
  std::string GetString(std::string_view key) const { return m_kJson.GetString(key); }

  // Set or add the member, then write the whole file.
  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // The member becomes an array of the list's elements in order (integers stay integers); then
  // the whole file is written.
  template <class E>
  void SetArray(const std::string& key, const std::vector<E>& list) {
    Set(key, engine::Json(list));
  }

  // Nothing for a missing key; otherwise a new list of the array's elements. Throws ZRDataError
  // for a member that holds no array, or elements of another kind.
  template <class E>
  std::optional<std::vector<E>> GetArray(std::string_view key) const {
    const engine::Json* member = m_kJson.GetJson(key);
    if (member == nullptr) return std::nullopt;
    if (!member->is_array()) ThrowNotArray(key);
    try {
      return member->get<std::vector<E>>();
    } catch (const std::exception&) {
      ThrowNotArray(key);
    }
  }

 protected:
  // Empties the document (a new empty object).
  void Clear() { m_kJson.Close(); }

 private:
  void Set(const std::string& key, engine::Json value);
  [[noreturn]] void ThrowNotArray(std::string_view key) const;
};
