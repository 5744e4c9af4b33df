/*
 * Slides a banner with the given text in, holds it, slides it out and closes it. The routine
 * drives the timing; Close also serves an early end, stopping the routine and the tween before it
 * resets the position, so neither moves the content afterwards.
 */
#include "dialogs/UserAppearDlg.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/text.hpp"

void UserAppearDlg::Show(const std::string& szText) {
  if (engine::ui::Text* t = m_kText.get()) t->setText(szText);
  Open();
}

void UserAppearDlg::_Open() {
  WindowUI<UserAppearDlg>::_Open();
  stopRoutine("ISlide");
  startRoutine(ISlide(), "ISlide");
}

engine::Routine UserAppearDlg::ISlide() {
  if (engine::SceneObject* group = SelectGroup()) m_kSlide.p = engine::tween::moveLocalX(group->transform(), kShownX, kSlideTime);
  // Counted from the start of the slide: 0.5 + 3.0 = 3.5 s.
  co_await engine::seconds(kSlideTime + kHoldTime);
  if (engine::SceneObject* group = SelectGroup()) m_kSlide.p = engine::tween::moveLocalX(group->transform(), 0.0f, kSlideTime);
  co_await engine::seconds(kSlideTime);
  Close();
}

void UserAppearDlg::Close() {
  stopRoutine("ISlide");
  if (m_kSlide.p) m_kSlide.p->kill();
  m_kSlide.p = nullptr;
  if (engine::SceneObject* group = SelectGroup()) {
    engine::Vec3 p = group->transform().localPosition();
    p.x = 0.0f;
    group->transform().setLocalPosition(p);
  }
  WindowUI<UserAppearDlg>::Close();
}
