#pragma once
// ZRNetSettings: the server link's values of the game's settings file, the resource
// "Gamedata/Settings" (a JSON object; every member optional):
//   "GamePort", "AddressPort"        the game and address servers' TCP ports
//   "UdpSendPort", "UdpReceivePort"  the position link's ports (relay, own socket)
//   "FrameCap"                       longest frame sent or taken, in bytes
//   "StoreUrl"                       the game's page in the app store
//   "OperatorSecret"                 protected-store entry holding the operator password
//   "OperatorPasswordFile"           else an owner-only file whose first line holds it
//   "AdGameId", "AdTestMode"         the advert network's game id and its test mode
// A plain value read on demand; a missing file gives the defaults, a bad member its default
// with a warning. The operator password itself is never in the settings.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/json.hpp"

struct ZRNetSettings {
  static constexpr const char* kPath = "Gamedata/Settings";
  static constexpr std::uint32_t kMinFrameCap = 1024;
  static constexpr std::uint32_t kMaxFrameCap = 16u << 20;

  std::int32_t m_nGamePort = 7700;
  std::int32_t m_nAddressPort = 7701;
  std::int32_t m_nUdpSendPort = 7702;
  std::int32_t m_nUdpReceivePort = 7703;
  std::uint32_t m_nFrameCap = 8u << 20;
  std::string m_szStoreUrl = "https://play.google.com/store/apps/details?id=com.zrgame.client";
  std::string m_szOperatorSecret = "OperatorPass";
  std::string m_szOperatorPasswordFile;
  std::string m_szAdGameId;    // empty: adverts stay off
  bool m_bAdTestMode = false;

  // The running runtime's settings resource; the defaults without one.
  static ZRNetSettings Load();
  static ZRNetSettings FromJson(const engine::Json& j);
  // The operator password: the protected store's entry, else the first line of the file when
  // only its owner may read it. Nothing when neither holds one. Never logged.
  std::optional<std::string> OperatorPassword() const;
};
