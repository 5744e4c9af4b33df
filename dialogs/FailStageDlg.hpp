#pragma once
// The windows of a lost play, each reached through Instance(): FailStageDlg after a lost war
// stage (retry for a ticket or after a rewarded advert, the hangar, home, the beginner help) and
// ContinueDlg, a ticket for going on (nothing in the game opens it). Main thread only.

#include "engine/scene/ref.hpp"
#include "ui/framework/MessageWindow.hpp"
#include "ui/framework/WindowUI.hpp"

class FailStageDlg : public WindowUI<FailStageDlg> {
 public:
  static constexpr float kShakeTime = 2.0f;
  static constexpr float kShakeStrength = 60.0f;
  static constexpr int kShakeVibrato = 20;
  static constexpr float kShakeRandomness = 90.0f;

  // Fields, in declared order; the scene sets them.
  engine::Ref<engine::SceneObject> m_gImage;  // the picture that shakes

  // The ship revived, the close action := kClose, the window opened.
  void Show(CBClose kClose);
  // The picture shakes for kShakeTime, then the base refresh.
  void UpdateData() override;

  // The buttons.
  // Closes without the close action; a ticket restarts at once (its spend is sent), none
  // offers the advert (OK) or home (Cancel).
  void OnEnter();
  // Closes without the close action and opens the hangar.
  void OnEnchant();
  void BeginerFunc();
  void OnClickClose() { Close(); }

  // The rewarded advert; its completion restarts.
  void ShowAD();
  // The ship revived and the war stage set up again.
  void _RunMap();
  // The space map, then the window closed.
  void MainHome();
  // The starter-ships window; the close action cleared.
  void _CBClose();

 private:
  ZRUITween m_kShake;
};

class ContinueDlg : public MessageWindow<ContinueDlg> {
 public:
  // Fields, in declared order.
  CBFunction m_CBFuction2;  // the give-up action

  // In the tutorial cbClose runs at once and nothing shows; otherwise fFunc (continue) and
  // cbClose (give up) are kept and the window opens.
  void Show(CBFunction fFunc, CBFunction cbClose);
  // One ticket spent; fFunc runs on the accepted reply, cbClose at once when nothing was sent.
  void OnOK();
  void OnCancel();
};
