/*
 * Runs a per-frame loop while the window is open that turns each primary press into a short-lived,
 * growing ring.
 */
#include "ui/popups/ClickEventDlg.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/lib/ZRMath.hpp"

void ClickEventDlg::Open() {
  WindowUI<ClickEventDlg>::Open();
  // The base Open can leave the window unshown, in which case no loop starts. Stopping "Rings"
  // first prevents reopening from spawning two rings per press.
  if (!bShow) return;
  stopRoutine("Rings");
  startRoutine(Rings(), "Rings");
}

engine::Routine ClickEventDlg::Rings() {
  while (true) {
    if (engine::input::Input::mouseButtonDown(0) && m_gRing) {
      engine::Ref<engine::SceneObject> ring = engine::instantiate(m_gRing.get(), &object());
      if (engine::SceneObject* r = ring.get()) {
        r->setActive(true);
        r->transform().setLocalPosition(ZRVexalLib::ZRMath::ConvertByMousePos());
        r->transform().setLocalScale(engine::Vec3::one());
        engine::tween::scale(r->transform(), kRingScale, kRingTime);
        // The delay equals the tween time, so the ring disappears as it reaches full scale.
        engine::destroy(r, kRingTime);
      }
    }
    co_await engine::nextFrame();
  }
}
