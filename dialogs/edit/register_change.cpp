/*
 * Makes the block swap window known to the type registry and fills the two editor service slots
 * that reach it. registerChangeBlock has to run before the editor uses ShowChangeBlock or
 * SetChangeBlockClose, since the slots get their functions here.
 */
#include <utility>

#include "dialogs/edit/ChangeBlockDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "shell/GameEdit.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/ScrollListUI.hpp"

namespace dialogs {

// The editor's block upgrade swap. Its lists take their callbacks when the window opens; the
// confirm button calls OnChange. The editor opens it and sets its next close action through
// its slots.
void registerChangeBlock(engine::TypeRegistry& r) {
  r.structure<ChangeBlockDlg::TEMPDATA>("TEMPDATA")
      .field("nKey", &ChangeBlockDlg::TEMPDATA::nKey)
      .field("nItem", &ChangeBlockDlg::TEMPDATA::nItem)
      .field("nLevel", &ChangeBlockDlg::TEMPDATA::nLevel)
      .field("nHP", &ChangeBlockDlg::TEMPDATA::nHP);
  // INVENDATA and CHANGBLOC are the element types of the vectors m_kTempInven and m_kChangeList,
  // registered with the window below.
  r.structure<ChangeBlockDlg::INVENDATA>("INVENDATA")
      .field("nItem", &ChangeBlockDlg::INVENDATA::nItem)
      .field("nLevel", &ChangeBlockDlg::INVENDATA::nLevel)
      .field("nHP", &ChangeBlockDlg::INVENDATA::nHP);
  r.structure<ChangeBlockDlg::CHANGBLOC>("CHANGBLOC")
      .field("nKey", &ChangeBlockDlg::CHANGBLOC::nKey)
      .field("nItem", &ChangeBlockDlg::CHANGBLOC::nItem)
      .field("nItem2", &ChangeBlockDlg::CHANGBLOC::nItem2)
      .field("nLevel", &ChangeBlockDlg::CHANGBLOC::nLevel)
      .field("nLevel2", &ChangeBlockDlg::CHANGBLOC::nLevel2);
  // The quoted names are separate from the C++ members, so renaming a member does not rename its
  // registered entry.
  registerWindow<ChangeBlockDlg>(r, "ChangeBlockDlg")
      .field("m_kIncText1", &ChangeBlockDlg::m_kIncText1)
      .field("m_kIncText2", &ChangeBlockDlg::m_kIncText2)
      .field("m_gScrollList2", &ChangeBlockDlg::m_gScrollList2)
      .field("m_nIncHP", &ChangeBlockDlg::m_nIncHP)
      .field("m_kChangeList", &ChangeBlockDlg::m_kChangeList)
      .field("m_kTempInven", &ChangeBlockDlg::m_kTempInven)
      .message("OnChange", &ChangeBlockDlg::OnChange);

  GameEdit::Services& edit = GameEdit::g_kServices;
  // Instance() is asked at each call and no pointer is kept, so the slot can be filled before the
  // window exists and only logs while there is none.
  edit.ShowChangeBlock = [] {
    if (ChangeBlockDlg* dlg = ChangeBlockDlg::Instance()) {
      dlg->Open();
    } else {
      engine::log::warn("GameEdit: no block change dialog (ChangeBlockDlg)");
    }
  };
  edit.SetChangeBlockClose = [](GameEdit::CBFunction kClose) {
    if (ChangeBlockDlg* dlg = ChangeBlockDlg::Instance()) {
      // The new action replaces the one set before; without a window it is dropped with a log
      // line.
      dlg->CloseFuction = std::move(kClose);
    } else {
      engine::log::warn("GameEdit: no block change dialog (ChangeBlockDlg) to take the close action");
    }
  };
}

}  // namespace dialogs
