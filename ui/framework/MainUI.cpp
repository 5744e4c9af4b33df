/*
 * Ties scene start and pointer input to the windows: a close button calls the virtual Close of the
 * window above it, so that window's own closing steps run, and a press puts a marker copy at the
 * pointer when a template is set.
 */
#include "ui/framework/MainUI.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "ui/framework/BaseUI.hpp"

void ZRDlgClose::OnClick() {
  if (BaseUI* window = object().getComponentInParent<BaseUI>(true)) window->Close();
}

void MainUI::onWake() {
  ZRSingleton<MainUI>::onWake();
  if (auto* canvas = object().getComponent<engine::ui::Canvas>()) ZRVexalLib::ZRMath::SetMainCanvas(canvas);
}

void MainUI::onStart() {
  // Left to the start step because a window's onWake hides its content groups, which would undo an
  // earlier open.
  if (BaseUI* start = m_gStartOpen.get()) start->Open();
}

void MainUI::onUpdate() {
  if (m_gClickCursor && engine::input::Input::mouseButtonDown(0)) ClickCursor(engine::input::Input::mousePosition());
}

void MainUI::ClickCursor(const engine::Vec3& vPos) {
  (void)vPos;
  engine::SceneObject* templ = m_gClickCursor.get();
  if (templ == nullptr) return;
  engine::Ref<engine::SceneObject> marker = engine::instantiate(templ, m_gTempUI.get(), false);
  if (!marker) return;
  // Lets the template itself stay inactive in the scene.
  marker->setActive(true);
  marker->transform().setLocalPosition(ZRVexalLib::ZRMath::ConvertByMousePos());
}

void ZRMainUI::onStart() { object().keepAcrossLoads(); }
