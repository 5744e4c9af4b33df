/*
 * Registers the help step, its closing script and the help dialog under text names, then fills the
 * service slots of three UI classes. Those classes ask about or drive a help step through plain
 * functions taking at most a scene object, so their calls need not name the ShowHelp type. The
 * slots are static and shared, so running this again simply assigns them anew.
 */
#include <optional>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "shell/tutorial/ShowHelp.hpp"
#include "shell/tutorial/TutoClose.hpp"
#include "shell/tutorial/TutoHelpDlg.hpp"
#include "shell/tutorial/TutoWarPlayCount.hpp"
#include "shell/tutorial/register_tutorial.hpp"
#include "ui/buttons/ShowTip.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/widgets/ChangeText.hpp"

namespace shell {

void registerTutorialSteps(engine::TypeRegistry& r) {
  // The values are bound by name, with the enumerators themselves supplying the numbers, so
  // reordering STYPE keeps each name on its own value. A new enumerator needs its own entry here
  // to have a name.
  r.enumeration<ShowHelp::STYPE>("ShowHelp.STYPE", {{"NORMAL", ShowHelp::STYPE::NORMAL},
                                                    {"CURSOR", ShowHelp::STYPE::CURSOR},
                                                    {"SIMPLECURSOR", ShowHelp::STYPE::SIMPLECURSOR}});
  r.component<ShowHelp>("ShowHelp")
      .field("m_bCursorRight", &ShowHelp::m_bCursorRight)
      .field("m_bTop", &ShowHelp::m_bTop)
      .field("m_bGameStop", &ShowHelp::m_bGameStop)
      .field("m_bBkimage", &ShowHelp::m_bBkimage)
      .field("m_kType", &ShowHelp::m_kType)
      .field("m_bClickbtn", &ShowHelp::m_bClickbtn)
      .field("m_gForcus", &ShowHelp::m_gForcus)
      .field("m_gPos", &ShowHelp::m_gPos)
      .field("m_nNumber", &ShowHelp::m_nNumber)
      .field("m_szTalk", &ShowHelp::m_szTalk)
      .field("m_gVisible", &ShowHelp::m_gVisible)
      .field("m_gChild", &ShowHelp::m_gChild)
      .field("m_kTutoClose", &ShowHelp::m_kTutoClose)
      .field("m_bShowed", &ShowHelp::m_bShowed)
      .field("m_bClosed", &ShowHelp::m_bClosed)
      .message("Close", &ShowHelp::Close)
      .message("AllFalse", &ShowHelp::AllFalse);
  r.component<TutoClose>("TutoClose")
      .field("m_nNumber", &TutoClose::m_nNumber)
      .field("m_nValueNumber", &TutoClose::m_nValueNumber)
      .field("m_bSetValue", &TutoClose::m_bSetValue)
      .message("Play", &TutoClose::Play);
  // The dialog names BaseUI as its base, and the list below holds only what is registered for
  // TutoHelpDlg itself.
  r.component<TutoHelpDlg>("TutoHelpDlg")
      .base<BaseUI>()
      .field("m_kText", &TutoHelpDlg::m_kText)
      .field("m_kList", &TutoHelpDlg::m_kList)
      .field("m_bClickButton", &TutoHelpDlg::m_bClickButton)
      .field("m_tParentDir", &TutoHelpDlg::m_tParentDir)
      .field("m_tDontClick", &TutoHelpDlg::m_tDontClick)
      .field("m_gCursor", &TutoHelpDlg::m_gCursor)
      .field("m_gCursor1", &TutoHelpDlg::m_gCursor1)
      .field("m_gCursor2", &TutoHelpDlg::m_gCursor2)
      .field("m_gNormalTalkDir", &TutoHelpDlg::m_gNormalTalkDir)
      .field("m_gBkImage", &TutoHelpDlg::m_gBkImage)
      .field("m_gTalkDir", &TutoHelpDlg::m_gTalkDir)
      .field("m_gSimpleTalkDir", &TutoHelpDlg::m_gSimpleTalkDir)
      .field("m_gSimpleCursor", &TutoHelpDlg::m_gSimpleCursor)
      .field("m_gSimpleCursor1", &TutoHelpDlg::m_gSimpleCursor1)
      .field("m_gSimpleCursor2", &TutoHelpDlg::m_gSimpleCursor2)
      .field("m_tTarget", &TutoHelpDlg::m_tTarget)
      .field("m_tParent", &TutoHelpDlg::m_tParent)
      .field("m_bClick", &TutoHelpDlg::m_bClick)
      .field("m_visible", &TutoHelpDlg::m_visible)
      .field("m_nSelectMode", &TutoHelpDlg::m_nSelectMode)
      .field("szTemp", &TutoHelpDlg::szTemp)
      .message("OnClick", &TutoHelpDlg::OnClick)
      .message("Close", &TutoHelpDlg::Close)
      .routine("ITalk", &TutoHelpDlg::ITalk);

  BaseUI::Services& s = BaseUI::g_kServices;
  // Lets a caller tell an object without a step from one whose step was asked to show, since the
  // ShowHelp slot returns nothing.
  s.HasShowHelp = [](engine::SceneObject& gObject) { return gObject.getComponent<ShowHelp>() != nullptr; };
  s.ShowHelp = [](engine::SceneObject& gObject) {
    // Shows one step, the one getComponent finds, and does nothing on an object without any. The
    // hiding slot below differs in that it goes through all the steps.
    if (ShowHelp* step = gObject.getComponent<ShowHelp>()) step->Show();
  };
  // The page authoring aid hides every tutorial step's objects.
  ChangeText::g_kServices.HideShowHelp = [](engine::SceneObject& gObject) {
    // An object may carry several steps, and each hides its own objects, so stopping at the first
    // would leave the others' visible. With no step the loop does not run.
    for (ShowHelp* step : gObject.getComponents<ShowHelp>()) step->AllFalse();
  };
  // The tip banner stays silent while a step's bubble is shown.
  ShowTip::g_kServices.IsHelpActive = [] { return ShowHelp::g_bActive; };
}

}  // namespace shell
