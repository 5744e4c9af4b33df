#pragma once
// HelpMessageDlg: a help speech with a rendered character and a close or OK button. Its pages
// are typed like the talk's, without taps; the raw message is echoed into the world chat as a
// system line. A window reached through Instance(); main thread only.

#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class HelpMessageDlg : public WindowUI<HelpMessageDlg> {
 public:
  static constexpr float kStartWait = 0.3f;
  static constexpr float kCharTime = 0.1f;
  static constexpr float kPageWait = 1.0f;

  // Fields, in declared order.
  std::vector<std::string> m_kList;             // the pages
  engine::Ref<engine::SceneObject> m_gRenderDir;  // shows the rendered character
  engine::Ref<engine::ui::Text> m_Message;
  CBFunction m_OnFinished;  // run once by the close
  CBFunction m_OnOK;        // run by the OK button
  std::string m_szSound = "Robots2";
  float m_fLifetime = 0.5f;  // seconds the last page stays
  std::vector<engine::Ref<engine::SceneObject>> m_gButtons;  // 0 close, 1 OK

  void Show(const std::string& szMessage, CBFunction _OnFinished, float fTime);
  void Show2(const std::string& szMessage, CBFunction _OnOK, float fTime);
  void OnOK();
  void Close() override;
  void _Open() override;

 private:
  void Start(const std::string& szMessage, int nButton, float fTime);
  engine::Routine ShowText(std::size_t nPage);
};
