#pragma once
// CDontDestroyOnLoad: keeps its object's root alive across scene loads from its start step on.
// Owned by its scene object; the kept object lives until it is destroyed or the app ends.

#include "engine/scene/component.hpp"

class CDontDestroyOnLoad : public engine::Component {
 public:
  void onStart() override;
};
