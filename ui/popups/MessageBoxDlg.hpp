#pragma once
// The message boxes every subsystem shows, each a popup (MessageWindow) reached through its
// Instance(): the yes/no question MessageBoxDlg, the two-line notice MessageBoxDlg2 and the
// one-button box MessageOneBoxDlg. Texts are shown as given; a missing text object or callback
// is skipped. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"

// Sets a text object's text; nothing without one.
void ZRSetText(const engine::Ref<engine::ui::Text>& kText, const std::string& sz);

class MessageBoxDlg : public MessageWindow<MessageBoxDlg> {
 public:
  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_Title;
  engine::Ref<engine::ui::Text> m_Message;
  CBFunction m_OnOk;
  CBFunction m_OnCancel;
  bool m_bOk = false;  // cleared by Show, read nowhere

  // Sets the texts and both callbacks (either may be null) and opens; over an open box it
  // replaces them and the box stays open.
  void Show(CBFunction _OnOk, CBFunction _OnCancel, const std::string& szTitle,
            const std::string& szMessage);
  // Each runs its callback, then closes the box.
  void Click_OK();
  void Click_Cancel();
};

class MessageBoxDlg2 : public MessageWindow<MessageBoxDlg2> {
 public:
  engine::Ref<engine::ui::Text> m_Title;
  engine::Ref<engine::ui::Text> m_Message;
  engine::Ref<engine::ui::Text> m_Message2;
  CBFunction m_OnFinished;

  virtual void Show(const std::string& szTitle, const std::string& szMessage,
                    const std::string& szMessage2, CBFunction _OnFinished);
  // Runs the callback, then closes.
  virtual void Click_Close();
};

class MessageOneBoxDlg : public MessageWindow<MessageOneBoxDlg> {
 public:
  engine::Ref<engine::ui::Text> m_Title;
  engine::Ref<engine::ui::Text> m_Message;
  CBFunction m_OnFinished;

  // Both forms first close an open box (its callback is lost), then open with the new texts;
  // this one without a callback.
  virtual void Show(const std::string& szTitle, const std::string& szMessage);
  virtual void Show(CBFunction _OnFinished, const std::string& szTitle, const std::string& szMessage);
  // Runs the callback, then closes.
  virtual void Click_Close();
};
