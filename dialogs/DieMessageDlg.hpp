#pragma once
// DieMessageDlg: the notice of the player's ship destroyed in the multiplayer world, naming the
// killer; its close returns to the space map and closes the mining bag. GradeUpDlg: a grade-up
// celebration (nothing in the game opens it); closed at grade 1 the talk window follows. Each
// reached through Instance(); main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"
#include "ui/framework/WindowUI.hpp"

class DieMessageDlg : public WindowUI<DieMessageDlg> {
 public:
  // Fields, in declared order; the scene sets them.
  engine::Ref<engine::ui::Text> m_kName;

  // The killer's object name; empty or the player ship's own name reads as a block collision.
  void Show(const std::string& szname);
  // The space map, the mining bag closed, then the framework's close.
  void Close() override;
};

class GradeUpDlg : public EffectUIDlg<GradeUpDlg> {
 public:
  static constexpr float kTalkDelay = 2.0f;

  void Open() override { EffectUIDlg<GradeUpDlg>::Open(); }
  // At grade 1 BeginTalk follows kTalkDelay later; then the framework's close.
  void Close() override;
  void BeginTalk();
};
