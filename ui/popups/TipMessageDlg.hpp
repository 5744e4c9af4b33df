#pragma once
// TipMessageDlg: the tip banner. It scales its text in and slides across the screen from local
// x 590 to -1604 over m_fTime seconds, then closes, which runs the caller's callback. No tip
// during the tutorial or while one shows. A popup reached through Instance(); main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"

class TipMessageDlg : public MessageWindow<TipMessageDlg> {
 public:
  static constexpr float kSlideStart = 590.0f;
  static constexpr float kSlideEnd = -1604.0f;

  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_Message;
  float m_fStart = 590.0f;   // not read: the slide uses kSlideStart
  float m_fEnd = -1604.0f;   // not read: the slide uses kSlideEnd
  float m_fTime = 8.0f;      // the slide's duration, seconds

  // Function (may be null) becomes the close callback.
  void Show(const std::string& szMessage, CBClose Function);

 private:
  ZRUITween m_kSlide;  // the slide of the tip shown last
};
