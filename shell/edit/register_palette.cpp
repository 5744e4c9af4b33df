#include "engine/scene/type_registry.hpp"
#include "shell/edit/EditInvenDlg.hpp"
#include "shell/edit/register_edit.hpp"
#include "ui/framework/register_window.hpp"

namespace shell {

// The palette's list takes its callbacks when the window opens; its two filter buttons call
// OnBlock and OnColor.
void registerEditPalette(engine::TypeRegistry& r) {
  registerWindow<EditInvenDlg>(r, "EditInvenDlg")
      .message("OnBlock", &EditInvenDlg::OnBlock)
      .message("OnColor", &EditInvenDlg::OnColor);
}

}  // namespace shell
