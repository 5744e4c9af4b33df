#pragma once
// TalkMessageDlg: a speech bubble beside a robot standing in front of the camera. The text is
// split into pages at '&', each localized, and typed a character at a time. The first tap
// completes the page and shows every later page whole; the second tap closes. A popup reached
// through Instance(); main thread only.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "ui/framework/MessageWindow.hpp"

class ZRCharacter;

// Splits szText at '&' and localizes each part; an empty text gives one empty page. bWhole also
// localizes the whole text before splitting.
std::vector<std::string> ZRSplitPages(const std::string& szText, bool bWhole);

class TalkMessageDlg : public MessageWindow<TalkMessageDlg> {
 public:
  static constexpr float kStartWait = 0.3f;
  static constexpr float kCharTime = 0.05f;
  static constexpr float kPageWait = 1.0f;

  // Fields, in declared order.
  int m_nClickCount = 0;  // taps since the talk began
  bool m_bDebug = false;  // not used
  float m_fDist = 10.0f;  // distance of the robot ahead of the camera
  engine::Vec3 m_vDummy;  // offset of the robot from that point
  engine::Ref<engine::render::Camera> m_gCamera;
  engine::Ref<ZRCharacter> m_kFriendActor;
  engine::Ref<ZRCharacter> m_kEnemyActor;
  std::vector<engine::Ref<engine::ui::Text>> m_kText;  // the bubble text of each content group
  engine::Ref<ZRCharacter> m_Actor;                   // the robot of the current talk
  float m_fLifetime = 1.0f;  // seconds the last page stays before the window closes
  std::vector<std::string> m_kList;  // the pages
  std::string m_szSound = "Robots2";

  void Show(const std::string& szText, CBClose CloseFunc);
  void Show(int nWtype, ZREnum::TALKTYPE tType, const std::string& szText2, engine::Vec3 vDummypos,
            engine::Vec2 vUIPos, float fDist, float fDelaytime);
  void OnClick();
  void ShowChar();
  void UpdateChar(float fDist, const engine::Vec3& vDummy);
  void Close() override;

  void onUpdate() override;

 private:
  engine::Routine ShowText(std::size_t nPage);
  engine::Routine DelayClose(float fTime);
  void PlaceActor();
  engine::ui::Text* ShownText() const;
};
