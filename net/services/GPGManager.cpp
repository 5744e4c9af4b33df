/*
 * Reaches the platform's sign-in through the current runtime and looks the service up again on
 * each use, so a missing runtime or service becomes a failed login rather than a null access.
 */
#include "net/services/GPGManager.hpp"

#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/services/game_services.hpp"

namespace {

engine::services::GameServices* Services() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().gameServices.get() : nullptr;
}

}  // namespace

void GPGManager::onStart() { Activate(); }

void GPGManager::Activate() {
  if (m_bActivated) return;
  if (engine::services::GameServices* gs = Services()) {
    gs->activate();
    // Set only when a service was found, so a later login tries the activation again.
    m_bActivated = true;
  }
}

void GPGManager::TryGoogleLogin(CBLogin fuc) {
  if (!fuc) return;
  Activate();
  engine::services::GameServices* gs = Services();
  if (gs == nullptr) {
    engine::log::warn("GPGManager: no game services on this platform");
    fuc(false, "", "");
    return;
  }
  if (gs->signedIn()) {
    fuc(true, gs->userId(), gs->userName());
    return;
  }
  gs->authenticate([fuc = std::move(fuc)](bool bSuccess) {
    // The answer may come later, so the service is looked up afresh; success also needs signedIn
    // before the id and name are read.
    engine::services::GameServices* now = Services();
    if (bSuccess && now != nullptr && now->signedIn()) {
      fuc(true, now->userId(), now->userName());
    } else {
      fuc(false, "", "");
    }
  });
}

void GPGManager::TryGoogleLogout() {
  if (engine::services::GameServices* gs = Services(); gs != nullptr && gs->signedIn()) gs->signOut();
}
