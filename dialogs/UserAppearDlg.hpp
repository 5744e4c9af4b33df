#pragma once
// UserAppearDlg: the banner of another player entering the multiplayer world, reached through
// Instance(). Its content slides in, stays 3 s, slides back out and the window closes. Main
// thread only.

#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class Text;
}

class UserAppearDlg : public WindowUI<UserAppearDlg> {
 public:
  static constexpr float kShownX = -785.0f;  // the content's local x while shown
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kHoldTime = 3.0f;

  engine::Ref<engine::ui::Text> m_kText;

  // The text, then the window opens.
  void Show(const std::string& szText);
  // The content's local x back to 0 at once, then the framework's close.
  void Close() override;

 protected:
  void _Open() override;

 private:
  engine::Routine ISlide();
  ZRUITween m_kSlide;
};
