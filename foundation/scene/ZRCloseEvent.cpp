#include "foundation/scene/ZRCloseEvent.hpp"

#include <utility>

namespace ZRVexalLib {

void ZRCloseEvent::onDestroy() {
  // Taken out first: the callback runs once even if it destroys things in turn.
  CallBackFunction fn = std::move(CloseEvent);
  CloseEvent = nullptr;
  if (fn) fn();
}

}  // namespace ZRVexalLib
