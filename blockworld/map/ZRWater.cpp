/*
 * Moves the water plane only when the ship enters another step, comparing both positions after
 * rounding.
 */
#include "blockworld/map/ZRWater.hpp"

#include <optional>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/scene/scene_object.hpp"

// 1240 gives 1000 and -730 gives -500; everything between -500 and 500 gives 0, so the step around
// zero is twice as wide.
int ZRWater::Step(float v) { return engine::math::truncToInt(v) / kStep * kStep; }

void ZRWater::onUpdate() {
  const auto& services = ZRFaceMap::g_kServices;
  const std::optional<engine::Vec3> hero = services.GetHeroPosition ? services.GetHeroPosition() : std::nullopt;
  if (!hero) return;  // no profile
  engine::Transform& tr = object().transform();
  const engine::Vec3 water = tr.position();
  const int sx = Step(hero->x), sz = Step(hero->z);
  if (sx == Step(water.x) && sz == Step(water.z)) return;
  tr.setPosition({static_cast<float>(sx), water.y, static_cast<float>(sz)});
}
