// The game executable. It registers the game's types and its "Game" scene: the main game root
// with the managers that exist so far under it, in start-up order. The root's start step sends
// "Create" to each of them; a report then says what the managers loaded from the content.

#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/app_main.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/register_types.hpp"
#include "shell/ZRMainGame.hpp"
#include "shell/register_types.hpp"
#include "blockworld/register_types.hpp"
#include "world/effects/ZRBombManager.hpp"
#include "world/effects/ZRDemageManager.hpp"
#include "world/effects/ZREffectManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "dialogs/register_types.hpp"
#include "ui/register_types.hpp"

namespace {

// Says, once the managers have been created, what the data pack gave them.
class StartReport : public engine::Component {
 public:
  void onUpdate() override {
    if (reported_ || engine::Time::frameCount() < 2) return;
    reported_ = true;
    ZRTableManager::CSVFile index;
    index.Create();
    engine::log::info("zrgame: the data pack lists " + std::to_string(index.m_kData.size()) +
                      " sheets; the tables and the typed data wait for the server's sheet update");
  }

 private:
  bool reported_ = false;
};

template <class T>
engine::SceneObject& addManager(engine::SceneObject& root, const char* name) {
  auto object = engine::SceneObject::create(name, &root);
  object->addComponent<T>();
  return *object;
}

void setup(engine::Runtime& rt) {
  foundation::registerTypes(rt.registry());
  blockworld::registerTypes(rt.registry());
  world::registerTypes(rt.registry());
  opponents::registerTypes(rt.registry());
  net::registerTypes(rt.registry());
  ui::registerTypes(rt.registry());
  dialogs::registerTypes(rt.registry());
  shell::registerTypes(rt.registry());
  rt.registry().component<StartReport>("StartReport");
  rt.scenes().registerScene("Game", [](engine::Scene&) {
    auto root = engine::SceneObject::create("ZRMainGame");
    root->addComponent<ZRMainGame>();
    addManager<ZRPrefsManager>(*root, "ZRPrefsManager");
    addManager<ZRFileManager>(*root, "ZRFileManager");
    addManager<ZRTableManager>(*root, "ZRTableManager");
    addManager<ZRArrayManager>(*root, "ZRArrayManager");
    addManager<ZRLocalization>(*root, "ZRLocalization");
    addManager<ZRResourceManager>(*root, "ZRResourceManager");
    addManager<ZRPoolManager>(*root, "ZRPoolManager");
    addManager<ZRBgmManager>(*root, "ZRBgmManager").addComponent<engine::audio::SoundSource>();
    addManager<ZRDebugManager>(*root, "ZRDebugManager");
    addManager<ZRHeroManager>(*root, "ZRHeroManager");
    addManager<ZREffectManager>(*root, "ZREffectManager");
    addManager<ZRBombManager>(*root, "ZRBombManager");
    addManager<ZRDemageManager>(*root, "ZRDemageManager");
    addManager<ZRAIOwnerManager>(*root, "ZRAIOwnerManager");
    engine::SceneObject::create("StartReport")->addComponent<StartReport>();
  });
}

}  // namespace

int main(int argc, char** argv) {
  return engine::runApp(argc, argv, setup);
}
