#pragma once
// EmoticonDlg: the emoticon picker of the multiplayer world, reached through Instance(). Its list
// holds one row per emoticon, each with its value in "key"; a row's button sends the emoticon to
// the world (only there and while logged in), closes the window and shows the emoticon's effect
// over the player's ship. Main thread only.

#include <string>

#include "ui/framework/WindowUI.hpp"

class EmoticonDlg : public WindowUI<EmoticonDlg> {
 public:
  static constexpr float kEffectTime = 2.0f;   // seconds the effect stays
  static constexpr float kEffectRise = 10.0f;  // its height over the ship

  // The row's emoticon to the world, the window closed, its effect shown; then the base.
  void OnButtonClick(int num) override;
  void OnSelect(int num) override { WindowUI<EmoticonDlg>::OnSelect(num); }

  // The owner callbacks of the list: one row per emoticon, in declared order.
  static int GetListCount();
  static std::string GetListValue(int nRow, int nColumn);

 protected:
  // The list wired to the emoticons, then the framework's open.
  void _Open() override;
};
