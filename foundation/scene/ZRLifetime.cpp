#include "foundation/scene/ZRLifetime.hpp"

#include "engine/scene/scene_object.hpp"

namespace ZRVexalLib {

void ZRLifetime::Begin(float fTime) {
  object().setActive(true);
  cancelCalls("Lifetime");
  // Delayed calls outlive the deactivation they cause, so the next Begin can cancel it.
  callLater([this] { object().setActive(false); }, fTime, "Lifetime");
}

}  // namespace ZRVexalLib
