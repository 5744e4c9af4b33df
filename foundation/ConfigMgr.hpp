#pragma once
// ConfigMgr: the enciphered configuration: its key and the members read from it. One per
// game; nothing in the game reads it (the plain configuration document serves the game).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"

class ConfigMgr {
 public:
  // Deciphers the first line of the configuration resource's text under _Key and keeps the
  // JSON object it holds. False, with a log line, when there is no key, the line does not
  // decipher or the text is not a JSON object; the configuration read before then stays.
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

  // The password of the configuration. It comes from the app's settings, never from the
  // code, and is set before LoadConfig.
  std::string _Key;
  // The parsed configuration; an empty object until a load succeeds.
  engine::Json _Data = engine::Json::object();

 private:
  std::string GetText(std::string_view szMember) const;
};
