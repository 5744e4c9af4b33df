#pragma once
// FadeInOutDlg: the black cover of the cut scenes. Show(true, t) opens it and fades the cover in
// over t seconds; Show(false, t) fades it out over t seconds and then closes. m_bFlag tells
// whether it is faded in. Main thread only.

#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "ui/framework/WindowUI.hpp"

class FadeInOutDlg : public WindowUI<FadeInOutDlg> {
 public:
  engine::Ref<engine::ui::Image> m_kBkImage;  // the black cover
  bool m_bFlag = false;                        // faded in

  // In: ignored while faded in; else open, cover (0, 0, 0, 0), alpha to 1 over ftime.
  // Out: alpha to 0 over ftime, then close. szText is not shown.
  void Show(bool bFlag, float ftime, const std::string& szText);
  // Clears m_bFlag, then the window's close.
  void Close() override;
  void BaseClose() override;

 private:
  engine::Routine ICloseAfter(float ftime);
  ZRUITween m_kFade;
};
