#pragma once
// GPGManager: the platform game-services sign-in (the runtime's GameServices). Activated when
// the component starts; TryGoogleLogin reports once: (true, account id, user name) on success,
// (false, "", "") on failure, and at once for a player already signed in. One component, found
// through Instance(); main thread only.

#include <functional>
#include <string>

#include "foundation/framework/ZRBaseManager.hpp"

class GPGManager : public ZRSingleton<GPGManager> {
 public:
  using CBLogin = std::function<void(bool bSuccess, const std::string& szID, const std::string& szName)>;

  void onStart() override;
  void TryGoogleLogin(CBLogin fuc);
  void TryGoogleLogout();

 private:
  void Activate();
  bool m_bActivated = false;
};
