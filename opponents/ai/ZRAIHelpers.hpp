#pragma once
// Small helpers shared by the node files of the interpreter.

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime/time.hpp"

namespace zrai {

// The engine clock the shot time stamps and timers use, in seconds.
inline float Clock() { return engine::Time::now(); }

// Ground height of the selected face under (x, z); 0 without a face.
inline float GroundHeight(float x, float z) {
  ZRFaceMap* map = ZRMapManager::SelectMap();
  return map != nullptr ? static_cast<float>(map->GetHeight(engine::Vec3{x, 0, z})) : 0.0f;
}

// The whole part of a range share (range 32 x 0.7 gives 22), truncated toward zero.
inline float WholePart(float fValue) { return static_cast<float>(static_cast<int>(fValue)); }

}  // namespace zrai
