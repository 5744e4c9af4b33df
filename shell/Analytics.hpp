#pragma once
// The running game's analytics service, or null when none is installed (tests, tools).

#include "engine/runtime/runtime.hpp"
#include "engine/services/analytics.hpp"

inline engine::services::Analytics* ShellAnalytics() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().analytics.get() : nullptr;
}
