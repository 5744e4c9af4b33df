#pragma once
// Pd_CheckPlay: a production step that ends its page (OnClose) on any frame in which the play
// page is not shown, so a production waiting on a stage goes on once the stage is left. A
// component of production templates; main thread only.

#include "engine/scene/component.hpp"

class Pd_CheckPlay : public engine::Component {
 public:
  void onUpdate() override;
};
