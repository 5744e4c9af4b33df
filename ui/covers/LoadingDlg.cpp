/*
 * Keeps an image opaque while a routine checks the selected map once per frame, then starts the
 * fade and closes the window. Show sets the wait flag before Open starts that routine.
 */
#include "ui/covers/LoadingDlg.hpp"

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/tween/operations.hpp"

namespace {

bool MapLoaded() {
  ZRMapManager* maps = ZRMapManager::Instance();
  ZRFaceMap* map = maps != nullptr ? maps->m_kSelectMap.get() : nullptr;
  return map != nullptr && map->IsLoadEndTask();
}

}  // namespace

void LoadingDlg::Show(bool bMapLoad) {
  LoadingDlg* cover = Instance();
  if (cover == nullptr) return;
  cover->m_bMapLoad = bMapLoad;
  cover->Open();
}

void LoadingDlg::Open() {
  m_kFade.Kill();
  // A cover that is already open starts over too; its old routine would otherwise close it on the
  // earlier schedule.
  stopRoutine("ICover");
  if (canRunRoutines()) startRoutine(ICover(), "ICover");
  if (engine::ui::Image* image = m_kFadeImage.get()) image->color.a = 1.0f;
  WindowUI<LoadingDlg>::Open();
}

void LoadingDlg::BaseClose() {
  m_kFade.Kill();
  WindowUI<LoadingDlg>::BaseClose();
}

engine::Routine LoadingDlg::ICover() {
  // With no map to wait for, the close comes about 0.6 s after opening: 0.1 s here and 0.5 s
  // below.
  co_await engine::seconds(0.1f);
  while (m_bMapLoad && !MapLoaded()) co_await engine::nextFrame();
  if (engine::ui::Image* image = m_kFadeImage.get()) m_kFade.p = engine::tween::fade(*image, 0.0f, 2.0f);
  co_await engine::seconds(0.5f);
  Close();
}
