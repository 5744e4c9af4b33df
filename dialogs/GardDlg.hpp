#pragma once
// GardDlg: the overlay of automatic mining (WindowUI), reached through Instance(). It cycles
// the camera views every 8 s, sells the blast boost (the player's bombs remove more blocks) and
// the speed boost (a faster game clock) for tickets, and its exit button asks before the window
// closes, which runs the close action given to Show. Its close puts the engine's time scale
// and fixed step back. Main thread only.

#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class GardDlg : public WindowUI<GardDlg> {
 public:
  static constexpr int kMaxStep = 7;          // steps of either boost
  static constexpr float kCameraTime = 8.0f;  // seconds per camera view
  static constexpr float kFixedStep = 0.02f;  // the fixed step at time scale 1, seconds

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gAutoCamera;             // the camera rig, shown while open
  std::vector<engine::Ref<engine::SceneObject>> m_gCameras;   // the views that are cycled
  std::string m_szMessage;                                    // the exit question
  int m_bBombCount = 0;                                       // blast steps bought
  bool m_bBombflag = false;                                   // a blast purchase is pending
  std::vector<engine::Ref<engine::SceneObject>> m_gBombview;  // one mark per blast step
  engine::Ref<engine::ui::Text> m_kTicketCount;               // price of the next blast step
  engine::Ref<engine::ui::Text> m_kNowBombText;
  engine::Ref<engine::ui::Text> m_kNexBombtext;
  int m_bTimeCount = 0;                                       // speed steps bought
  bool m_bTimerFlag = false;                                  // a speed purchase is pending
  std::vector<engine::Ref<engine::SceneObject>> m_gTimeview;  // one mark per speed step
  engine::Ref<engine::ui::Text> m_kNowTimeText;
  engine::Ref<engine::ui::Text> m_kNexTimetext;

  // The rig shown, the question kept, func made the close action, the cameras cycling, both
  // pending marks cleared, the texts reset, the window opened. The step counts stay.
  void Show(const std::string& szMessage, CBClose func);
  // Price in tickets of the blast step after nBombcount steps.
  static int GetTicketCount(int nBombcount);
  void InitBomb();
  void InitTime();
  // Only view num shown.
  void SetCamera(int num);
  engine::Routine IRun();
  // The boost buttons: one request at a time; the boost follows the server's "ok".
  void OnBomb();
  void OnTime();
  // The exit button: the question; its OK closes the window.
  void OnClick();
  void _OnOK() { Close(); }
  // Normal speed and zero step counts, then the framework's close.
  void Close() override;
  // The rig hidden, then the base steps.
  void _Close() override;

 private:
  void BombBought();
  void TimeBought();
};
