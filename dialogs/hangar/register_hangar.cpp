/*
 * Registers the hangar page under the name "AircraftDlg" by chaining its fields, messages and one
 * routine onto what registerPage returns. Each name is a literal string written beside its member
 * pointer, so renaming a member in C++ leaves the registered name as it was.
 */
#include "dialogs/hangar/AircraftDlg.hpp"
#include "dialogs/register_parts.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/slider.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/framework/register_window.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace dialogs {

// The hangar page: its slot buttons call OnSlot with their slot number.
void registerHangar(engine::TypeRegistry& r) {
  registerPage<AircraftDlg>(r, "AircraftDlg")
      .field("m_kSlotBtn", &AircraftDlg::m_kSlotBtn)
      .field("m_gAirObject", &AircraftDlg::m_gAirObject)
      .field("m_k3dCam", &AircraftDlg::m_k3dCam)
      .field("m_kSlider", &AircraftDlg::m_kSlider)
      .field("MAX", &AircraftDlg::MAX)
      .field("MIN", &AircraftDlg::MIN)
      .message("Open", &AircraftDlg::Open)
      .message("OnEdit", &AircraftDlg::OnEdit)
      .message("OnEnchant", &AircraftDlg::OnEnchant)
      .message("OnSlot", &AircraftDlg::OnSlot)
      .routine("IRun", &AircraftDlg::IRun);
}

}  // namespace dialogs
