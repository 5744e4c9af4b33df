#include <optional>

#include "engine/scene/type_registry.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "shell/tutorial/register_tutorial.hpp"
#include "ui/framework/BaseUI.hpp"

namespace shell {

void registerTutorialScripts(engine::TypeRegistry& r) {
  r.component<TutoWarPlayCount>("TutoWarPlayCount");
  BaseUI::g_kServices.GetTutoWarPlayCount = []() -> std::optional<int> { return TutoWarPlayCount::g_Count; };
}

}  // namespace shell
