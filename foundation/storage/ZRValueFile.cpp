/*
 * Keeps one JSON document in memory and mirrors it to one local file. The owner sets m_szName
 * before LoadFile; after that the getters read the document alone, while each setter goes through
 * Set, which changes the document and rewrites the file. A file that does not hold a JSON object
 * is moved aside instead of being overwritten, and the store goes on empty.
 */
#include "foundation/storage/ZRValueFile.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/lib/ZRLib.hpp"

namespace {

// The preference entry that holds the device id.
constexpr const char* kDeviceIdEntry = "GUESTUNIQ";

}  // namespace

std::string ZRValueFile::DeviceID() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  std::string id = rt != nullptr ? rt->preferences().getString(kDeviceIdEntry) : std::string();
  if (id.empty()) engine::log::warn("value file: no device id is stored yet; the file name carries none");
  return id;
}

bool ZRValueFile::LoadFile() {
  const std::filesystem::path& folder = ZRVexalLib::ZRLib::GetPersistentDataPath();
  // A file of size 0 counts as missing, so it is neither parsed nor set aside.
  const bool present = !folder.empty() && engine::platform::files::isPlainName(m_szName) &&
                       engine::platform::files::size(folder / m_szName).value_or(0) > 0;
  if (!present) return false;  // nothing stored yet: no complaint
  bool loaded = false;
  try {
    loaded = m_kJson.LoadLocal(m_szName);
  } catch (const ZRDataError& e) {
    engine::log::warn(std::string("value file: ") + e.what());
  }
  // Valid JSON that is not an object, such as an array, also counts as damage, because values are
  // stored by key.
  if (loaded && m_kJson.GetObject() && m_kJson.GetObject()->is_object()) return true;

  // The document may hold such a non-object by now, so it is emptied whether or not the rename
  // succeeds.
  Clear();
  const std::filesystem::path file = folder / m_szName;
  std::filesystem::path aside = file;
  aside += ".corrupt";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    engine::log::warn("value file: " + file.string() + " is damaged and could not be moved aside (" +
                      ec.message() + "); the store starts empty");
  } else {
    engine::log::warn("value file: " + file.string() + " is damaged; kept as " + aside.filename().string() +
                      " and the store starts empty");
  }
  return false;
}

void ZRValueFile::SetInt(const std::string& key, std::int32_t value) { Set(key, engine::Json(value)); }

void ZRValueFile::SetFloat(const std::string& key, float value) { Set(key, engine::Json(value)); }

void ZRValueFile::SetString(const std::string& key, const std::string& value) { Set(key, engine::Json(value)); }

void ZRValueFile::Set(const std::string& key, engine::Json value) {
  // The document changes first, since SaveLocal writes it out whole.
  m_kJson.Add(key, std::move(value));
  m_kJson.SaveLocal(m_szName);
}

void ZRValueFile::ThrowNotArray(std::string_view key) const {
  throw ZRDataError("value file " + m_szName + ": member \"" + std::string(key) + "\" holds no array of that kind");
}
