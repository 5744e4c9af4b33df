/*
 * Keeps a pointer on a target until it is tapped. Show and Show3D record the mode, target and
 * callback before opening; onUpdate then follows UI targets, while 3D targets are left to the
 * overlay.
 */
#include "ui/popups/ClickHelpDlg.hpp"

#include <utility>

#include "engine/scene/scene_object.hpp"
#include "ui/widgets/UIOverlayPos.hpp"

void ClickHelpDlg::Show(engine::SceneObject* gTarget, int nSelect, CBFunction kClickFunc) {
  m_nSelectMode = nSelect;
  m_b3D = false;
  m_gTarget = engine::Ref<engine::SceneObject>(gTarget);
  m_kClickFunc = std::move(kClickFunc);
  Open();
}

void ClickHelpDlg::Show3D(engine::SceneObject* gTarget, CBFunction kClickFunc) {
  m_nSelectMode = 0;
  m_b3D = true;
  m_gTarget = engine::Ref<engine::SceneObject>(gTarget);
  m_kClickFunc = std::move(kClickFunc);
  if (UIOverlayPos* overlay = object().getComponentInChildren<UIOverlayPos>(true)) {
    overlay->m_gTarget = m_gTarget;
  } else {
    engine::log::warn("ClickHelpDlg: no UIOverlayPos");
  }
  Open();
}

void ClickHelpDlg::OnClickBtn() {
  // Runs a copy because the callback may call Show and replace m_kClickFunc while it is still
  // executing.
  CBFunction fn = m_kClickFunc;
  if (fn) fn();
  Close();
}

void ClickHelpDlg::onUpdate() {
  engine::SceneObject* target = m_gTarget.get();
  // In 3D mode the overlay positions the pointer, so copying the target's position here would
  // compete with it.
  if (!bShow || m_b3D || target == nullptr) return;
  if (engine::SceneObject* group = SelectGroup()) group->transform().setPosition(target->transform().position());
}
