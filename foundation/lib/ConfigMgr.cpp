/*
 * Turns the enciphered configuration text into a JSON object and serves its members as text,
 * numbers or flags. The resource overload hands its bytes to the text overload, which gets a key,
 * deciphers one line through CryptUtil and parses the result into _Data. The getters all read
 * _Data through GetText, so before a successful load they give empty text, 0 or false.
 */
#include "foundation/lib/ConfigMgr.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/lib/CryptUtil.hpp"
#include "foundation/lib/ZRLib.hpp"

using ZRVexalLib::ZRLib;

bool ConfigMgr::LoadConfig() {
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<const engine::Bytes> text = resources ? resources->bytes(kConfigPath) : nullptr;
  if (text == nullptr) {
    engine::log::error(std::string("ConfigMgr: the text resource \"") + kConfigPath + "\" is missing; nothing loaded");
    return false;
  }
  return LoadConfig(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

bool ConfigMgr::LoadConfig(std::string_view szResourceText) {
  if (_Key.empty()) {
    // A key found here stays in _Key for later loads; one set by the caller beforehand takes
    // precedence over the stored entry.
    if (engine::Runtime* rt = engine::Runtime::currentOrNull()) _Key = rt->secrets().get(kKeySecret).value_or("");
  }
  if (_Key.empty()) {
    engine::log::error("ConfigMgr: no configuration key is set; store it in the protected storage entry \"" + std::string(kKeySecret) + "\" before loading");
    return false;
  }
  // Without a line break, find gives npos and substr keeps the whole text.
  std::string_view line = szResourceText.substr(0, szResourceText.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string plain = CryptUtil::AESDecryptString(line, _Key);
  if (plain.empty()) {
    engine::log::error("ConfigMgr: the configuration does not decipher under the configured key; nothing loaded");
    return false;
  }
  // A wrong key can still yield non-empty garbage, so this parse is also the check on the key.
  std::optional<engine::Json> data = engine::json::parseRelaxed(plain);
  if (!data || !data->is_object()) {
    engine::log::error("ConfigMgr: the deciphered configuration is not a JSON object; nothing loaded");
    return false;
  }
  // Replaced only after every check has passed, which is why a failed load leaves the earlier
  // members readable.
  _Data = std::move(*data);
  return true;
}

std::string ConfigMgr::GetText(std::string_view szMember) const {
  auto it = _Data.find(szMember);
  return it == _Data.end() ? std::string() : engine::json::scalarText(*it);
}

std::int32_t ConfigMgr::GetType() const { return ZRLib::ConvertInt(GetText("Type")); }
std::string ConfigMgr::GetIP() const { return GetText("IP"); }
std::string ConfigMgr::GetUrl() const { return GetText("Url"); }
std::string ConfigMgr::GetVexalAD() const { return GetText("VexalAD"); }
std::string ConfigMgr::GetADColony() const { return GetText("ADColony"); }
std::string ConfigMgr::GetZoneString() const { return GetText("ZoneString"); }
std::string ConfigMgr::GetOneStore() const { return GetText("OneStore"); }
// Only a text that converts to 1 counts; "true" converts to 0 and reads as false.
bool ConfigMgr::IsDebug() const { return ZRLib::ConvertInt(GetText("Debug")) == 1; }
std::string ConfigMgr::GetWebUrl() const { return GetText("WebUrl"); }
std::string ConfigMgr::GetPublicKey() const { return GetText("PublicKey"); }
