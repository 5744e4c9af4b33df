/*
 * Registers the duel window and its entry window, each through its own registerWindow chain that
 * pairs names with member pointers. The two chains do not depend on each other; the windows meet
 * only at run time, when PVPStartDlg opens PVPDlg through Instance().
 */
#include "dialogs/PVPDlg.hpp"
#include "dialogs/pvp/PVPStartDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "engine/scene/type_registry.hpp"
#include "ui/framework/register_window.hpp"

namespace dialogs {

// The duel window and its entry window.
void registerDuel(engine::TypeRegistry& r) {
  // The names are literal strings spelled like the members, so a renamed member keeps its
  // registered name until the string is edited too. IRun is added with routine, apart from the
  // messages.
  registerWindow<PVPDlg>(r, "PVPDlg")
      .field("m_gHide", &PVPDlg::m_gHide)
      .field("MAPARRAY", &PVPDlg::MAPARRAY)
      .field("m_nMAXTime", &PVPDlg::m_nMAXTime)
      .field("m_gObject", &PVPDlg::m_gObject)
      .field("m_kCount", &PVPDlg::m_kCount)
      .field("m_kTimerText", &PVPDlg::m_kTimerText)
      .field("m_gPVP", &PVPDlg::m_gPVP)
      .field("m_gInfo", &PVPDlg::m_gInfo)
      .field("m_gPos", &PVPDlg::m_gPos)
      .field("m_gCamera", &PVPDlg::m_gCamera)
      .field("m_gResult", &PVPDlg::m_gResult)
      .field("m_kName", &PVPDlg::m_kName)
      .field("m_kScore", &PVPDlg::m_kScore)
      .field("m_kDamage", &PVPDlg::m_kDamage)
      .field("m_kHP", &PVPDlg::m_kHP)
      .field("m_TargetRanking", &PVPDlg::m_TargetRanking)
      .field("m_gGradeImage", &PVPDlg::m_gGradeImage)
      .field("m_kMyHP", &PVPDlg::m_kMyHP)
      .field("m_kTgHP", &PVPDlg::m_kTgHP)
      .field("m_tGoldPos", &PVPDlg::m_tGoldPos)
      .field("m_gStarPos", &PVPDlg::m_gStarPos)
      .field("m_tStartStarPos", &PVPDlg::m_tStartStarPos)
      .field("m_gImage", &PVPDlg::m_gImage)
      .field("m_bCloseBtn", &PVPDlg::m_bCloseBtn)
      .message("Open", &PVPDlg::Open)
      .message("Close", &PVPDlg::Close)
      .message("Show", &PVPDlg::Show)
      .message("OnContinuGame", &PVPDlg::OnContinuGame)
      .message("CloseEnd", &PVPDlg::CloseEnd)
      .message("GoExit", &PVPDlg::GoExit)
      .routine("IRun", &PVPDlg::IRun);
  // This chain has no fields and no Close entry: OnTicket, OnAD and OnRanking call Close
  // themselves.
  registerWindow<PVPStartDlg>(r, "PVPStartDlg")
      .message("Open", &PVPStartDlg::Open)
      .message("OnTicket", &PVPStartDlg::OnTicket)
      .message("OnAD", &PVPStartDlg::OnAD)
      .message("OnRanking", &PVPStartDlg::OnRanking);
}

}  // namespace dialogs
