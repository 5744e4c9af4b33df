#include "shell/ZRMainGame.hpp"

void ZRMainGame::onStart() {
  // Before the broadcast come the device check, the device preferences, the "Config" asset,
  // the sound and vibration switches and the device id; every manager is registered by now.
  ZRBaseManager::SendCreate(object());
  // After it comes the server connection.
}
