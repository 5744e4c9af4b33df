#pragma once
// ZRCloseEvent: runs its callback when its object is destroyed. Lives on the helper object of
// ZRLib::TimerFuc, which the engine destroys after the delay; dies with that object.

#include <functional>

#include "engine/scene/component.hpp"

namespace ZRVexalLib {

class ZRCloseEvent : public engine::Component {
 public:
  using CallBackFunction = std::function<void()>;
  CallBackFunction CloseEvent;

  void onDestroy() override;
};

}  // namespace ZRVexalLib
