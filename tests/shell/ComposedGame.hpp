#pragma once
// The composed game for tests: every library registered and the game scene built as app/zrgame
// builds them, on the test content.

#include "blockworld/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "shell/ZRGameScene.hpp"
#include "shell/register_types.hpp"
#include "tests/shell/SceneContent.hpp"
#include "ui/register_types.hpp"
#include "world/register_types.hpp"

namespace shelltest {

// Every library's types, in the order app/zrgame registers them.
inline engine::test::HarnessOptions AllTypes() {
  engine::test::HarnessOptions options;
  options.registrations = {foundation::registerTypes, blockworld::registerTypes, world::registerTypes,
                           opponents::registerTypes,  net::registerTypes,        ui::registerTypes,
                           dialogs::registerTypes,    shell::registerTypes};
  return options;
}

#if defined(ZR_CONTENT_TEMPLATES) && defined(ZR_CONTENT_UI)
// The game scene on the test content at the best quality; load it with
// h.rt.scenes().loadImmediately(ZRGameScene::kGameScene).
inline void RegisterGameScene(engine::test::Harness& h) {
  CopySceneContent(h);
  ZRGlobal::g_SystemState = ZRGlobal::SYSTEMSTATE::BEST;
  h.rt.scenes().registerScene(ZRGameScene::kGameScene, ZRGameScene::Build);
}
#endif

}  // namespace shelltest
