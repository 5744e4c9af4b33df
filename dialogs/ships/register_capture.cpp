#include "dialogs/ships/ZRCaptureBox.hpp"
#include "dialogs/register_parts.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/type_registry.hpp"
#include "world/object/ZRObject.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace dialogs {

// The capture box: its stands, cameras and showcase ship come from the scene; the preview area's
// pointer events and the zoom slider call its handlers.
void registerCaptureBox(engine::TypeRegistry& r) {
  r.component<ZRCaptureBox>("ZRCaptureBox")
      .base<ZRBaseManager>()
      .field("m_gSelectBox", &ZRCaptureBox::m_gSelectBox)
      .field("m_gSelectDir", &ZRCaptureBox::m_gSelectDir)
      .field("m_gObjectBox", &ZRCaptureBox::m_gObjectBox)
      .field("m_gAirObject", &ZRCaptureBox::m_gAirObject)
      .field("m_gAirDir", &ZRCaptureBox::m_gAirDir)
      .field("m_kAirCam", &ZRCaptureBox::m_kAirCam)
      .field("m_kItemCam", &ZRCaptureBox::m_kItemCam)
      .field("m_kSelectCam", &ZRCaptureBox::m_kSelectCam)
      .field("m_gCapture", &ZRCaptureBox::m_gCapture)
      .field("m_vPos", &ZRCaptureBox::m_vPos)
      .field("m_fRotSpeed", &ZRCaptureBox::m_fRotSpeed)
      .message("OnCMouseDown", &ZRCaptureBox::OnCMouseDown)
      .message("OnCMouseDrag", &ZRCaptureBox::OnCMouseDrag)
      .message("ZoomCameara", &ZRCaptureBox::ZoomCameara)
      .message("RotateBegin", &ZRCaptureBox::RotateBegin);
}

}  // namespace dialogs
