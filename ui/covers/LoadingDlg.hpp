#pragma once
// LoadingDlg: the loading cover shown while a map loads or a server list is fetched. It closes
// itself once nothing is awaited (bMapLoad clear) or the selected map reports that its load has
// ended, fading out over 2 s and closing half a second into the fade. Main thread only.

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "ui/framework/WindowUI.hpp"

class LoadingDlg : public WindowUI<LoadingDlg> {
 public:
  bool m_bMapLoad = false;                   // wait for the selected map's load
  engine::Ref<engine::ui::Image> m_kFadeImage;  // the cover

  // Shows the cover on the instance; nothing without one.
  static void Show(bool bMapLoad);
  // Starts the cover routine, the cover at full alpha at once, then the window's open.
  void Open() override;
  void BaseClose() override;

  engine::Routine ICover();

 private:
  ZRUITween m_kFade;
};
