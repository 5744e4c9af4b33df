#pragma once
// GameTitle: the start page, a page (PageUI) reached through Instance(). The galaxy turns behind
// it while the login runs; once the connection is logged in its start text fades in and the play
// button shows, and a press opens the space map, after the login reply's pending notice in
// NoticeBox. The back key asks whether to quit.
// NoticeBox: the login notice popup (MessageWindow), one view per notice kind, each text shown
// in two places.
// Scene objects; main thread only.

#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"
#include "ui/framework/PageUI.hpp"

class GameTitle : public PageUI<GameTitle> {
 public:
  // Fields, in declared order.
  engine::Ref<engine::ui::Text> m_gButton;       // the start text, faded in when the login is done
  engine::Ref<engine::SceneObject> m_kClickBtn;  // the play button, hidden until the login is done
  bool m_bFlag = false;                          // the play button may act
  engine::Color m_kColor;                        // scene values; nothing reads them
  engine::Color m_kEndColor;
  float fspeed = 0.1f;
  engine::Ref<engine::SceneObject> m_gMyPlanet;  // scene value; nothing reads it
  bool m_bNotice = false;                        // a login notice waits; it stays pending until the app ends
  std::string m_szTitle;
  std::string m_szText;
  std::string m_szDate;
  int m_nReward = 0;  // gems, shown as a number
  int m_nType = 0;    // the NoticeBox view to show

  // Play button hidden, m_bFlag false, start text transparent at once, the galaxy in its title
  // view, the page's open, then IRun.
  void Open() override;
  // Each frame until the connection manager reports logged in; then m_bFlag, the start text
  // fades in over 1 s and the play button shows.
  engine::Routine IRun();
  // m_bFlag and the start text's fade-in; nothing calls it.
  void play();
  // Stores the login reply's notice and marks it pending.
  void ShowNotice(int nType, const std::string& szTitle, const std::string& sztext, const std::string& szDate,
                  int Reward);
  // The play button: nothing before the login; the space map in its multiplayer-planet view,
  // behind the pending notice when there is one (shown on every press).
  void OnPlay();
  // The question "종료하시겠습니까?": OK quits, Cancel only closes the box.
  void OnEscKey() override;

 private:
  void FadeIn();
  ZRUITween m_kFade;
};

class NoticeBox : public MessageWindow<NoticeBox> {
 public:
  using CBNotice = std::function<void()>;

  // Fields, in declared order: each text twice, one of each pair per view, and the views.
  engine::Ref<engine::ui::Text> m_kTitle;
  engine::Ref<engine::ui::Text> m_kTitle2;
  engine::Ref<engine::ui::Text> m_kText;
  engine::Ref<engine::ui::Text> m_kText2;
  engine::Ref<engine::ui::Text> m_kDate;
  engine::Ref<engine::ui::Text> m_kDate2;
  engine::Ref<engine::ui::Text> m_kGem;
  std::vector<engine::Ref<engine::SceneObject>> m_View;  // one view per notice kind

  // Outside Korean (stored language above 0), or for a kind with no view, cbfun runs at once and
  // nothing shows. Otherwise view nType alone shows with the texts and the reward, and the box
  // opens; its close runs cbfun once.
  void Show(int nType, const std::string& szTitle, const std::string& szText, const std::string& szDate, int Reward,
            CBNotice cbfun);
};
