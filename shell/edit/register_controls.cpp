/*
 * Enters the ship editor's input and camera components in the type registry, pairing each name
 * string with a member pointer. Nothing ties the two together at compile time, so a renamed member
 * keeps its old string until that is edited too.
 */
#include "engine/scene/type_registry.hpp"
#include "shell/edit/EditCameras.hpp"
#include "shell/edit/ZREditCtrl.hpp"
#include "shell/edit/register_edit.hpp"

namespace shell {

void registerEditControls(engine::TypeRegistry& r) {
  // Running state such as m_bDrag and m_vPrev is listed beside the tuning values, while constants
  // such as kTapTime and kEditMask are not fields and change only in code.
  r.component<ZREditCtrl>("ZREditCtrl")
      .field("m_bStopUp", &ZREditCtrl::m_bStopUp)
      .field("m_bStopZoom", &ZREditCtrl::m_bStopZoom)
      .field("m_bDrag", &ZREditCtrl::m_bDrag)
      .field("m_kCamera", &ZREditCtrl::m_kCamera)
      .field("m_gActor", &ZREditCtrl::m_gActor)
      .field("m_fDistMax", &ZREditCtrl::m_fDistMax)
      .field("TouchZoomSpeed", &ZREditCtrl::TouchZoomSpeed)
      .field("MouseZoomSpeed", &ZREditCtrl::MouseZoomSpeed)
      .field("m_fspeed", &ZREditCtrl::m_fspeed)
      .field("m_fspeedY", &ZREditCtrl::m_fspeedY)
      .field("MinDelta", &ZREditCtrl::MinDelta)
      .field("VTemp", &ZREditCtrl::VTemp)
      .field("m_vPrev", &ZREditCtrl::m_vPrev)
      .field("m_pivot", &ZREditCtrl::m_pivot)
      .field("m_fStartTime", &ZREditCtrl::m_fStartTime)
      .field("m_vStart", &ZREditCtrl::m_vStart)
      .field("m_vDir", &ZREditCtrl::m_vDir)
      .field("m_fMax", &ZREditCtrl::m_fMax)
      .field("m_fMin", &ZREditCtrl::m_fMin)
      .field("m_fdist", &ZREditCtrl::m_fdist)
      .message("Begin", &ZREditCtrl::Begin)
      .message("OnNGMouseDown", &ZREditCtrl::OnNGMouseDown)
      .message("OnNGMouseUp", &ZREditCtrl::OnNGMouseUp)
      .message("OnNGMouseDrag", &ZREditCtrl::OnNGMouseDrag);
  // Has no fields to list; its trigger handlers are virtual overrides and need no message entries.
  r.component<DetectEditChang>("DetectEditChang");
  r.component<EditCamera>("EditCamera");
  r.component<EditCameraFollow>("EditCameraFollow")
      .field("m_tTarget", &EditCameraFollow::m_tTarget)
      .field("m_Cam", &EditCameraFollow::m_Cam);
  r.component<EditCameraLink>("EditCameraLink");
}

}  // namespace shell
