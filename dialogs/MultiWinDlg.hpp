#pragma once
// MultiWinDlg: the reward popup of a destroyed player ship, reached through Instance(). Each
// opening puts one ticket into the mining bag and closes the popup 2 s later; every opening
// keeps its own close action, run once at its own timed close, and the window stays up until the
// last opening's time is over. Its close sends the first-use report 5 once. Main thread only.

#include <deque>

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "ui/framework/WindowUI.hpp"

class MultiWinDlg : public WindowUI<MultiWinDlg> {
 public:
  static constexpr int kTicketItem = 106;  // the reward
  static constexpr float kShowTime = 2.0f;  // seconds from an opening to its close

  engine::Ref<engine::ui::TextureImage> m_kItem;  // the reward's image

  // Function (may be empty) waits for this opening's timed close; the window opens with the
  // ticket's icon; one ticket into the mining bag, which refreshes.
  void Show(CBClose Function);
  // The first-use report 5 unless the profile has it, then the framework's close.
  void Close() override;

 private:
  // The oldest opening's time is over: its action runs, and the window closes with it unless a
  // later opening is still waiting.
  void TimedClose();

  std::deque<CBClose> m_kPending;  // actions of the openings not yet timed out, oldest first
};
