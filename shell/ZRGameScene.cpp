#include "shell/ZRGameScene.hpp"

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/template_file.hpp"

namespace {

// The atlas is drawn texel for texel: no tile blends into its neighbour, near or far. Done before
// the materials over it load.
void PrepareAtlas(engine::Resources& resources) {
  std::shared_ptr<engine::render::Texture> atlas = resources.texture(ZRGameScene::kAtlasTexture);
  if (!atlas) {
    engine::log::warn(std::string("game scene: no block atlas \"") + ZRGameScene::kAtlasTexture +
                      "\"; the terrain and the ships are drawn in their cell colours only");
    return;
  }
  atlas->filter = engine::render::FilterMode::Point;
  atlas->wrap = engine::render::WrapMode::Clamp;
}

void Load(const char* file) {
  engine::Resources* resources = engine::Resources::current();
  if (resources == nullptr || !engine::loadSceneFile(*resources, file)) {
    engine::log::error(std::string("game scene: the scene file \"") + file + "\" could not be loaded");
  }
}

}  // namespace

void ZRGameScene::Build(engine::Scene&) {
  if (engine::Resources* resources = engine::Resources::current()) PrepareAtlas(*resources);
  Load(kGameFile);
}

void ZRGameScene::BuildStart(engine::Scene&) { Load(kStartFile); }
