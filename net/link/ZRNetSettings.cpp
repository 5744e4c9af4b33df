/*
 * Turns the settings resource into a plain value, starting from the defaults and overwriting the
 * members that pass their checks, so one bad member does not spoil the rest. Load fetches and
 * parses the resource on each call and hands it to FromJson; nothing is cached. OperatorPassword
 * works later from the names stored in that value and looks the password up anew each time.
 */
#include "net/link/ZRNetSettings.hpp"

#include <sys/stat.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"

namespace {

// An absent key keeps the default silently; a present but unusable one keeps it with a warning.
void Port(const engine::Json& j, const char* key, std::int32_t& out) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  // Compared in 64 bits before narrowing: 4294974996 would otherwise wrap to 7700 and pass as a
  // port. A fraction such as 7700.5 or a quoted number is refused by the type test.
  if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 65535) {
    engine::log::warn(std::string("ZRNetSettings: \"") + key + "\" is not a port; " + std::to_string(out) + " is used");
    return;
  }
  out = it->get<std::int32_t>();
}

void Text(const engine::Json& j, const char* key, std::string& out) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) {
    engine::log::warn(std::string("ZRNetSettings: \"") + key + "\" is not a text; the default is used");
    return;
  }
  // An empty text is accepted and replaces the default, so an empty "OperatorSecret" switches the
  // protected-store lookup off.
  out = it->get<std::string>();
}

}  // namespace

ZRNetSettings ZRNetSettings::FromJson(const engine::Json& j) {
  ZRNetSettings s;
  if (!j.is_object()) {
    engine::log::warn("ZRNetSettings: the settings are not a JSON object; the defaults are used");
    return s;
  }
  Port(j, "GamePort", s.m_nGamePort);
  Port(j, "AddressPort", s.m_nAddressPort);
  Port(j, "UdpSendPort", s.m_nUdpSendPort);
  Port(j, "UdpReceivePort", s.m_nUdpReceivePort);
  if (const auto it = j.find("FrameCap"); it != j.end()) {
    // Both limits are allowed values: 1024 and 16777216 pass, 1023 is refused and leaves the
    // default of 8388608.
    if (it->is_number_integer() && it->get<std::int64_t>() >= kMinFrameCap && it->get<std::int64_t>() <= kMaxFrameCap) {
      s.m_nFrameCap = it->get<std::uint32_t>();
    } else {
      engine::log::warn("ZRNetSettings: \"FrameCap\" must be a whole number from " + std::to_string(kMinFrameCap) +
                        " to " + std::to_string(kMaxFrameCap) + "; " + std::to_string(s.m_nFrameCap) + " is used");
    }
  }
  Text(j, "StoreUrl", s.m_szStoreUrl);
  Text(j, "OperatorSecret", s.m_szOperatorSecret);
  Text(j, "OperatorPasswordFile", s.m_szOperatorPasswordFile);
  Text(j, "AdGameId", s.m_szAdGameId);
  if (const auto it = j.find("AdTestMode"); it != j.end()) {
    if (it->is_boolean()) {
      s.m_bAdTestMode = it->get<bool>();
    } else {
      engine::log::warn("ZRNetSettings: \"AdTestMode\" is not true or false; false is used");
    }
  }
  return s;
}

ZRNetSettings ZRNetSettings::Load() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (rt == nullptr) return {};
  const std::shared_ptr<const engine::Bytes> bytes = rt->resources().bytes(kPath);
  if (!bytes) return {};
  std::string why;
  const std::optional<engine::Json> j =
      engine::json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
  if (!j) {
    engine::log::warn(std::string("ZRNetSettings: ") + kPath + " is not JSON (" + why + "); the defaults are used");
    return {};
  }
  return FromJson(*j);
}

std::optional<std::string> ZRNetSettings::OperatorPassword() const {
  if (engine::Runtime* rt = engine::Runtime::currentOrNull(); rt != nullptr && !m_szOperatorSecret.empty()) {
    // A missing or empty entry is not final; the search goes on to the file.
    if (std::optional<std::string> v = rt->secrets().get(m_szOperatorSecret); v && !v->empty()) return v;
  }
  if (m_szOperatorPasswordFile.empty()) return std::nullopt;
  struct stat st{};
  // Directories, pipes and devices are turned away before any read.
  if (::stat(m_szOperatorPasswordFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Any permission bit for group or others rules the file out: modes 0600 and 0400 pass, 0640 does
  // not.
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    engine::log::warn("ZRNetSettings: the operator password file may be read by others than its owner; not used");
    return std::nullopt;
  }
  const std::optional<engine::Bytes> data = engine::platform::files::readAll(m_szOperatorPasswordFile, 4096);
  if (!data) return std::nullopt;
  std::string text(data->begin(), data->end());
  // Cuts at the first line break of either kind, so a line ending in CR LF leaves no stray
  // character in the password. A file that begins with a line break yields nothing.
  if (const auto end = text.find_first_of("\r\n"); end != std::string::npos) text.resize(end);
  if (text.empty()) return std::nullopt;
  return text;
}
