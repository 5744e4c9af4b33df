/*
 * Enters the GameEdit page in the type registry, with its fields, the handlers reached by name and
 * its two routines, and gives the inventory manager a way to ask whether the editor is shown. The
 * registration describes the class only and needs no live page. The inventory hook is the one
 * lasting change made outside the registry.
 */
#include "engine/scene/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/edit/register_edit.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/register_window.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace shell {

// Besides filling the registry this sets a static hook of ZRInvenManager, so it has to run before
// the inventory relies on IsEditShow. Running it again simply assigns the same function.
void registerEditPage(engine::TypeRegistry& r) {
  // The strings are the names by which buttons and continuations reach the handlers, so changing
  // one cuts off whatever still uses the old name, and the compiler will not notice. IRunStart and
  // IRun are entered with routine and not message, so they cannot simply be moved among the
  // handlers above.
  registerPage<GameEdit>(r, "GameEdit")
      .field("m_kAirObject", &GameEdit::m_kAirObject)
      .field("m_nPreSelect", &GameEdit::m_nPreSelect)
      .field("m_gEditPan", &GameEdit::m_gEditPan)
      .field("m_gCamera", &GameEdit::m_gCamera)
      .field("m_gPos", &GameEdit::m_gPos)
      .field("m_gEditCamPos", &GameEdit::m_gEditCamPos)
      .field("m_kShapeBtn", &GameEdit::m_kShapeBtn)
      .field("m_gColorUI", &GameEdit::m_gColorUI)
      .field("m_gColor", &GameEdit::m_gColor)
      .field("m_gEraser", &GameEdit::m_gEraser)
      .field("m_kColor", &GameEdit::m_kColor)
      .field("m_gDelete", &GameEdit::m_gDelete)
      .field("m_gRotate", &GameEdit::m_gRotate)
      .field("m_gHideObject", &GameEdit::m_gHideObject)
      .field("m_kSelectBlock", &GameEdit::m_kSelectBlock)
      .field("m_vMovePos", &GameEdit::m_vMovePos)
      // Scene buttons.
      .message("Open", &GameEdit::Open)
      .message("BeginerShow", &GameEdit::BeginerShow)
      .message("OnExitEdit", &GameEdit::OnExitEdit)
      .message("OnAirShop", &GameEdit::OnAirShop)
      .message("OnShapeShop", &GameEdit::OnShapeShop)
      .message("OnChange", &GameEdit::OnChange)
      .message("ClickEvent", &GameEdit::ClickEvent)
      .message("OnNormal", &GameEdit::OnNormal)
      .message("OnSamgak", &GameEdit::OnSamgak)
      .message("OnHalfSamgak", &GameEdit::OnHalfSamgak)
      .message("OnHalfSagak", &GameEdit::OnHalfSagak)
      .message("OnQURT3Sagak", &GameEdit::OnQURT3Sagak)
      .message("OnHalf4Sagak", &GameEdit::OnHalf4Sagak)
      .message("OnSteak", &GameEdit::OnSteak)
      .message("OnStair", &GameEdit::OnStair)
      .message("OnBlock", &GameEdit::OnBlock)
      .message("OnDelete", &GameEdit::OnDelete)
      .message("DeleteButton", &GameEdit::DeleteButton)
      .message("SelectDelete", &GameEdit::SelectDelete)
      .message("OnRotateBlock", &GameEdit::OnRotateBlock)
      .message("OnUndo", &GameEdit::OnUndo)
      .message("OnCreate", &GameEdit::OnCreate)
      .message("OnRotateReset", &GameEdit::OnRotateReset)
      .message("CloseAirShop", &GameEdit::CloseAirShop)
      .message("AutoShape", &GameEdit::AutoShape)
      .message("__Help", &GameEdit::__Help)
      .message("RunUpdate", &GameEdit::RunUpdate)
      .message("_LoadAir", &GameEdit::_LoadAir)
      .message("OnLoad", &GameEdit::OnLoad)
      // Continuations the dialogs and boxes run.
      .message("SaveExit", &GameEdit::SaveExit)
      .message("ReBlock", &GameEdit::ReBlock)
      .message("__CloseEdit", &GameEdit::__CloseEdit)
      .message("__BeginGamePlay", &GameEdit::__BeginGamePlay)
      .message("__BeginGamePlay2", &GameEdit::__BeginGamePlay2)
      .routine("IRunStart", &GameEdit::IRunStart)
      .routine("IRun", &GameEdit::IRun);
  // The inventory holds its uploads while the ship editor is shown.
  ZRInvenManager::g_kServices.IsEditShow = [] {
    // The page is looked up at each call and not captured, so the hook can be set before a page
    // exists and follows whichever one Instance gives later.
    const GameEdit* edit = GameEdit::Instance();
    // With no page the answer is false, the same as for a hidden editor; the null test must stay
    // first, as it guards the IsShow call.
    return edit != nullptr && edit->IsShow();
  };
}

}  // namespace shell
