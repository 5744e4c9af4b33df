#pragma once
// NoticeMessage: the toast line. A toast scales its text in, stays for its time (3 s unless
// told) and closes itself; a toast asked for while one shows is dropped. A popup reached through
// Instance(); main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"

class NoticeMessage : public MessageWindow<NoticeMessage> {
 public:
  static constexpr float kDefaultTime = 3.0f;

  engine::Ref<engine::ui::Text> m_Message;

  void Show(const std::string& szMessage) { Show(szMessage, kDefaultTime); }
  // Nothing while a toast shows. Else: the text, its vertical scale from 0 to 1 over 0.4 s,
  // Close after ftime seconds, open.
  void Show(const std::string& szMessage, float ftime);
  // Moves the first content group to anchored height h (also while a toast shows), then the
  // form above.
  void Show(float h, const std::string& szMessage, float ftime);
  // The first content group back at (0, 0), then the window's close. A pending timed close is
  // dropped, so it cannot cut a later toast short.
  void Close() override;
};
