#pragma once
// Small helpers shared by the request files of ZRSocketManager.

#include <string>

#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"

namespace zrlink {

// The logged-in player's id, or 0.
inline int MyID() { return ZRSocketManager::g_GetMyID ? ZRSocketManager::g_GetMyID() : 0; }

// A toast, or a log line when no toast is installed.
inline void Notice(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(text);
  } else {
    engine::log::info(text);
  }
}

}  // namespace zrlink
