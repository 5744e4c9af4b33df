#pragma once
// ZRLifetime: shows its object for a while. Begin activates the object and deactivates it after
// the given seconds; a later Begin replaces the pending deactivation. Owned by its object.

#include "engine/scene/component.hpp"

namespace ZRVexalLib {

class ZRLifetime : public engine::Component {
 public:
  void Begin(float fTime);
};

}  // namespace ZRVexalLib
