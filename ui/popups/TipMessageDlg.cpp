/*
 * Shows a tip and ties its lifetime to a slide tween: completing the slide closes the window, and
 * a new tip kills the old slide first.
 */
#include "ui/popups/TipMessageDlg.hpp"

#include <utility>

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "world/profile/ZRHeroManager.hpp"

void TipMessageDlg::Show(const std::string& szMessage, CBClose Function) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Returns before Function is stored, so a dropped tip leaves the current callback alone.
  if ((profile != nullptr && profile->m_bTuto) || bShow) return;
  CloseFuction = std::move(Function);
  if (engine::ui::Text* text = m_Message.get()) {
    text->setText(szMessage);
    text->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    engine::tween::scaleY(text->transform(), 1.0f, 0.4f);
  }
  Open();
  engine::Transform& tr = transform();
  engine::Vec3 p = tr.localPosition();
  p.x = kSlideStart;
  tr.setLocalPosition(p);
  // A slide left over from a tip closed early must not close this one.
  m_kSlide.Kill();
  engine::Ref<TipMessageDlg> self(this);
  // With the default 8 s the banner covers 590 + 1604 = 2194 units, about 274 a second.
  m_kSlide.p = engine::tween::moveLocalX(tr, kSlideEnd, m_fTime)->onComplete([self] {
    if (TipMessageDlg* tip = self.get()) tip->Close();
  });
}
