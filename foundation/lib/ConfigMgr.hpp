#pragma once
// ConfigMgr: the enciphered configuration: its key and the members read from it. A manager
// on the game's root, owned by its object; nothing in the game reads it (the plain
// configuration document serves the game). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ConfigMgr : public ZRManager<ConfigMgr> {
 public:
  // Resource path of the enciphered configuration text.
  static constexpr const char* kConfigPath = "Config";
  // Name of the key's entry in the runtime's protected storage.
  static constexpr const char* kKeySecret = "ConfigKey";

  // Reads the text resource "Config" and loads it as below. False, with a log line, when the
  // resource is missing.
  bool LoadConfig();
  // Deciphers the first line of the configuration text under _Key and keeps the JSON object
  // it holds. An empty _Key is first taken from the protected storage entry kKeySecret. False,
  // with a log line, when there is no key, the line does not decipher or the text is not a
  // JSON object; the configuration read before then stays.
  bool LoadConfig(std::string_view szResourceText);

  std::int32_t GetType() const;
  std::string GetIP() const;
  std::string GetUrl() const;
  std::string GetVexalAD() const;
  std::string GetADColony() const;
  std::string GetZoneString() const;
  std::string GetOneStore() const;
  bool IsDebug() const;
  std::string GetWebUrl() const;
  std::string GetPublicKey() const;

  // The password of the configuration. It is a setting (the protected storage entry
  // kKeySecret, or set by the caller), never a value in code or scene data.
  std::string _Key;
  // The parsed configuration; an empty object until a load succeeds.
  engine::Json _Data = engine::Json::object();

 private:
  std::string GetText(std::string_view szMember) const;
};
