#pragma once
// AnalyticsTest: a component left in the scene from analytics trials; it does nothing.

#include "engine/scene/component.hpp"

class AnalyticsTest : public engine::Component {
 public:
  void onStart() override {}
  void onUpdate() override {}
};
