#include "shell/tutorial/TutoHelpDlg.hpp"

#include <utility>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"

void TutoHelpDlg::Show(bool bBkimage, const std::string& szTitle, int nSelect, CBClose cbfuc) {
  (void)bBkimage;
  szTemp = szTitle;
  m_bClickButton = false;
  m_tTarget = {};
  CloseFuction = std::move(cbfuc);
  m_nSelectMode = nSelect;
  Open();
}

void TutoHelpDlg::ShowCursor(bool bBkimage, int ndir, engine::SceneObject* tTarget, bool bClickBtn,
                             const engine::Vec3& pos, const std::string& szTitle, CBClose cbfuc) {
  (void)ndir;
  (void)pos;
  Show(bBkimage, szTitle, 1, std::move(cbfuc));
  m_tTarget = engine::Ref<engine::SceneObject>(tTarget);
  m_bClickButton = bClickBtn;
}

void TutoHelpDlg::ShowSimpleCursor(bool bRight, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                                   const std::string& szTitle, CBClose cbfuc) {
  (void)bRight;
  (void)pos;
  Show(false, szTitle, 2, std::move(cbfuc));
  m_tTarget = engine::Ref<engine::SceneObject>(tTarget);
  m_bClickButton = bClickBtn;
}

void TutoHelpDlg::Open() {
  bShow = true;
  for (auto& view : m_visible) {
    if (engine::SceneObject* o = view.get()) o->setActive(false);
  }
  if (m_nSelectMode >= 0 && m_nSelectMode < static_cast<int>(m_visible.size())) {
    if (engine::SceneObject* o = m_visible[static_cast<std::size_t>(m_nSelectMode)].get()) o->setActive(true);
  }
}

void TutoHelpDlg::Close() {
  bShow = false;
  BaseUI::Close();
  engine::destroy(&object());
}
