#include <optional>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "shell/tutorial/TutoHelpDlg.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "shell/tutorial/register_tutorial.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/widgets/ChangeText.hpp"

namespace shell {

void registerTutorialSteps(engine::TypeRegistry& r) {
  r.component<ShowHelp>("ShowHelp").field("m_gVisible", &ShowHelp::m_gVisible);
  r.component<TutoHelpDlg>("TutoHelpDlg")
      .base<BaseUI>()
      .field("m_tTarget", &TutoHelpDlg::m_tTarget)
      .field("m_visible", &TutoHelpDlg::m_visible)
      .field("m_nSelectMode", &TutoHelpDlg::m_nSelectMode)
      .message("OnClick", &TutoHelpDlg::OnClick)
      .message("Close", &TutoHelpDlg::Close);

  BaseUI::Services& s = BaseUI::g_kServices;
  s.HasShowHelp = [](engine::SceneObject& gObject) { return gObject.getComponent<ShowHelp>() != nullptr; };
  s.ShowHelp = [](engine::SceneObject& gObject) {
    if (ShowHelp* step = gObject.getComponent<ShowHelp>()) step->Show();
  };
  // The page authoring aid hides every tutorial step's objects.
  ChangeText::g_kServices.HideShowHelp = [](engine::SceneObject& gObject) {
    for (ShowHelp* step : gObject.getComponents<ShowHelp>()) {
      if (engine::SceneObject* shown = step->m_gVisible.get()) shown->setActive(false);
    }
  };
}

}  // namespace shell
