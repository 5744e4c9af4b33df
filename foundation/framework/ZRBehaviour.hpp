#pragma once
// ZRBehaviour: the base of in-world components (world objects, the gameplay camera). Once play
// has started (ZRGlobal::g_bGameStart) it asks OnceRun every frame until OnceRun reports done;
// each enabling starts over. Owned by its scene object and dies with it. Main thread only.
//
// BUILDATA: a plain record declared for the build data of world objects.

#include <cstdint>
#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

namespace ZRVexalLib {

class ZRBehaviour : public engine::Component {
 public:
  // The deferred set-up has reported done since the component was last enabled.
  bool g_bOnce = false;

  // Teardown step that owners call before they destroy the object.
  virtual void Close() {}
  // Deferred one-time set-up; true when done. Never called before play has started.
  virtual bool OnceRun() { return true; }

  // Overrides call these base steps.
  void onEnable() override;
  void onDisable() override;

  // The deferred set-up routine, registered as "IRun" and started by name on each enabling. Its
  // first step runs inside the enabling; it ends on the first step after OnceRun reported done
  // and stops with the component's disabling.
  engine::Routine IRun();
};

struct BUILDATA {
  std::string name;
  std::int32_t GNumber = 0;
};

}  // namespace ZRVexalLib
