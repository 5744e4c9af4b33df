#pragma once
// AircraftDlg: the hangar page (PageUI), reached through Instance(). It shows the player's ship
// on a showcase stand under a zoom slider, switches between the saved ship slots through the
// server, and leads to the ship editor and the upgrade page. Main thread only.

#include <vector>

#include "engine/codec/json.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
namespace render {
class Camera;
}  // namespace render
namespace ui {
class Slider;
}  // namespace ui
}  // namespace engine
class ZRButton;
class ZRShowAirObject;

class AircraftDlg : public PageUI<AircraftDlg> {
 public:
  // The ship a never-used slot starts with.
  static constexpr const char* kStarterShip = "chobo_1";

  // Fields, in declared order; the scene sets the references.
  std::vector<engine::Ref<ZRButton>> m_kSlotBtn;  // one per hangar slot, index = slot number (0-based)
  engine::Ref<ZRShowAirObject> m_gAirObject;      // the showcase ship
  engine::Ref<engine::render::Camera> m_k3dCam;   // the showcase camera
  engine::Ref<engine::ui::Slider> m_kSlider;      // zoom, value 0..1
  float MAX = 30.0f;                              // field-of-view range of the slider
  float MIN = 45.0f;                              // field of view at the slider's top

  // Usage-log code of the hangar.
  int GetUINumber() override { return 11; }
  // The showcase copies the player's ship, the selected slot's button is selected, the page's
  // open, then IRun starts.
  void Open() override;
  // Every frame until the page's routines stop: field of view := MIN + MAX * (1 - slider).
  engine::Routine IRun();

  // The buttons.
  // The page closes and the ship editor opens.
  void OnEdit();
  // The page closes and the upgrade page opens.
  void OnEnchant();
  // Switches to hangar slot nSlot (0-based) through the server; nothing for the selected slot,
  // and a slot without a button is refused with a log line.
  void OnSlot(int nSlot);

 private:
  // The switch's reply for nSlot. A "Result" other than "ok", or ship data that is no ship
  // document, keeps the slot and the ship; else the slot is selected and the player's ship takes
  // the reply's "BlockBuffer", or the starter ship when it holds none; then the showcase copies
  // it. The profile and the ship take the reply also when the page (null) is gone.
  static void ReceiveSlot(AircraftDlg* page, int nSlot, const engine::Json& jData);
  // The showcase copies the player's ship; nothing without either.
  void ShowHero();
  // The button of slot nSlot becomes the selected one among its siblings.
  void SelectSlotButton(int nSlot);
};
