/*
 * Pairs an alpha tween on the image with a routine that closes the window after the same time; a
 * Show that takes effect cancels both before starting anew.
 */
#include "ui/covers/FadeInOutDlg.hpp"

#include "engine/tween/ease.hpp"
#include "engine/tween/operations.hpp"

void FadeInOutDlg::Show(bool bFlag, float ftime, const std::string& szText) {
  (void)szText;
  if (bFlag) {
    if (m_bFlag) return;
    stopRoutine("ICloseAfter");
    m_kFade.Kill();
    // Does nothing while a fade-out is still running, as the window is then open; the cover still
    // restarts from alpha 0.
    Open();
    if (engine::ui::Image* image = m_kBkImage.get()) {
      image->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
      m_kFade.p = engine::tween::fade(*image, 1.0f, ftime)->ease(engine::tween::Ease::Linear);
    }
  } else {
    m_kFade.Kill();
    if (engine::ui::Image* image = m_kBkImage.get()) m_kFade.p = engine::tween::fade(*image, 0.0f, ftime)->ease(engine::tween::Ease::Linear);
    stopRoutine("ICloseAfter");
    // Without routines nothing can wait out the fade, so the window closes at once and BaseClose
    // kills the tween just started.
    if (canRunRoutines()) {
      startRoutine(ICloseAfter(ftime), "ICloseAfter");
    } else {
      Close();
    }
  }
  m_bFlag = bFlag;
}

engine::Routine FadeInOutDlg::ICloseAfter(float ftime) {
  co_await engine::seconds(ftime);
  m_kFade.Kill();
  if (engine::ui::Image* image = m_kBkImage.get()) image->color.a = 0.0f;
  Close();
}

void FadeInOutDlg::Close() {
  m_bFlag = false;
  WindowUI<FadeInOutDlg>::Close();
}

void FadeInOutDlg::BaseClose() {
  m_kFade.Kill();
  WindowUI<FadeInOutDlg>::BaseClose();
}
