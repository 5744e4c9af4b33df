/*
 * Brings up a tool scene's managers, then either loads the authoring tables or sends one request
 * over the link once it is connected.
 */
#include "tools/devtest/ToolMain.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"

void ToolMain::onStart() {
  // Set before SendCreate, so that code run by the managers' creation already sees authoring mode.
  ZRGlobal::g_bEditmode = true;
  ZRBaseManager::SendCreate(object(), false);
  ZRGlobal::g_bGameStart = true;
  ZRTableManager* tables = ZRTableManager::Instance();
  ZRArrayManager* data = ZRArrayManager::Instance();
  if (tables == nullptr || data == nullptr) {
    engine::log::error("ToolMain: the tool scene has no table or typed-data manager; no table is loaded");
    return;
  }
  // The tables must be loaded first, since InitData builds from them.
  tables->ToolLoad();
  data->InitData();
}

void MakeUserTool::onStart() {
  ZRBaseManager::SendCreate(object(), true);
  startRoutine("IRun");
}

engine::Routine MakeUserTool::IRun() {
  for (;;) {
    // Looked up again every frame, because the link may not exist yet when the routine starts.
    const ZRSocketManager* link = ZRSocketManager::Instance();
    if (link != nullptr && !link->IsDisconnect()) break;
    co_await engine::nextFrame();
  }
  // Shared with the handler, which the link may keep after this routine has gone.
  auto replied = std::make_shared<bool>(false);
  // Instance() needs no check here: the loop ended on a live link and the routine has not been
  // suspended since.
  ZRSocketManager::Instance()->SendAskMakeruser([replied](const engine::Json&) { *replied = true; });
  while (!*replied) co_await engine::nextFrame();
}
