#include "shell/ZRMainGame.hpp"

#include "engine/input/input.hpp"
#include "ui/framework/BaseUI.hpp"

void ZRMainGame::onStart() {
  // Every manager has registered itself by now. The start step only sends "Create" to each
  // active direct child, in child order. The device check, the loading of the device
  // preferences, the "Config" asset, the sound and vibration switches, the device id and the
  // server connection are not run yet.
  ZRBaseManager::SendCreate(object());
}

void ZRMainGame::onUpdate() {
  if (engine::input::Input::key(engine::input::Key::Escape)) OnExit();
}

void ZRMainGame::OnExit() {
  if (BaseUI* page = BaseUI::m_gPrevPage.get()) page->OnEscKey();
}
