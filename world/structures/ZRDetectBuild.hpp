#pragma once
// ZRDetectBuild: a detector structure. While a building ("Build"-tagged object carrying a world
// object) stands in its trigger box, m_bDetectd is set and that object is tinted red; it turns
// white again when it leaves. A component owned by its scene object; main thread only.

#include "world/structures/ZRUserBuild.hpp"

namespace engine::physics {
class Collider;
}

class ZRDetectBuild : public ZRUserBuild {
 public:
  bool m_bDetectd = false;

  // The base children; the body draws with the material "DetectBuild".
  void BodyCreate() override;
  void FixCenter() override { ZRObject::FixCenter(); }
  // The structure's load end, then: not detecting, the box collider fitted to the bounds, tag
  // "Hero".
  void OnLoadEnd() override;
  void MakeProgressBar() override {}

  void onTriggerStay(engine::physics::Collider& other) override;
  void onTriggerExit(engine::physics::Collider& other) override;

 private:
  // The world object of a "Build"-tagged collider; null for anything else.
  static ZRObject* BuildOf(engine::physics::Collider& other);
};
