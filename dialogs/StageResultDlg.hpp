#pragma once
// StageResultDlg: the result window of a won war stage, reached through Instance(). It grants
// the planet's gold (the bomb follows the server's "ok"), reveals the planet's conquered faces
// and offers mining this face, the next stage or the space map; with the planet's sixth face
// conquered the next-stage button leads to VictoryPlanetDlg, whose close shows the space map.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class StageResultDlg : public WindowUI<StageResultDlg> {
 public:
  // Waits of the reveal, seconds of the game clock, in order.
  static constexpr float kWaitHide = 0.5f;
  static constexpr float kWaitCaption = 1.0f;
  static constexpr float kWaitFaces = 0.5f;
  static constexpr float kWaitBadge = 0.5f;
  static constexpr float kWaitBomb = 0.5f;
  static constexpr float kWaitGift = 1.0f;
  static constexpr float kPopScale = 4.0f;
  static constexpr float kPopTime = 0.3f;
  static constexpr float kFlipTime = 0.4f;
  static constexpr int kFaces = 6;

  // Fields, in declared order; the scene sets the objects.
  CBClose m_CBClose1;                                              // mine this face
  CBClose m_CBClose2;                                              // the next stage
  bool m_bVictory = false;                                         // the planet's six faces are finished
  engine::Ref<engine::SceneObject> m_tVictoryText;                 // the victory caption
  engine::Ref<engine::ui::Image> m_tParming;                       // the mine-this-face badge
  std::vector<std::shared_ptr<engine::render::Sprite>> m_kSprite;  // the badge before and after
  engine::Ref<engine::SceneObject> m_gPlnet;                       // the six face icons, each with a PlanetCheckslot
  std::vector<engine::Ref<engine::SceneObject>> m_gImage1;         // per face: finished
  std::vector<engine::Ref<engine::SceneObject>> m_gImage2;         // per face: not finished
  engine::Ref<engine::ui::TextureImage> m_kBomb;                   // the reward bomb's icon
  engine::Ref<engine::SceneObject> m_kGift;                        // the gift picture
  engine::Ref<engine::ui::Text> m_kGold;
  engine::Ref<engine::ui::Text> m_kRewordTicket;
  engine::Ref<engine::ui::Text> m_kTicketCount;

  void onStart() override;

  // The play page hidden, the two actions kept, the window opened; the selected planet fully
  // conquered: the close action opens VictoryPlanetDlg and the day's PLANET mission counts.
  void Show(CBClose kClose1, CBClose kClose2);
  // The reward: gold granted (the bomb added on "ok"), the texts, the face icons, the ship's
  // showcase, the reveal; then the framework's open.
  void Open() override;
  // The framework's close (the close action), then quest 1, and quest 8 with six finished
  // faces; the face icons hidden and the badge back to its first picture.
  void Close() override;
  // The framework's exit, the play page shown and closed; the space map unless the victory
  // dialog took over.
  void OnExit() override;
  void UpdateData() override { WindowUI<StageResultDlg>::UpdateData(); }

  // The buttons.
  void OnParming();
  void OnNextStage();

  // The reveal of the faces, the badge, the bomb and the gift.
  engine::Routine IRun();

  // The bomb drawn by the last opening (0 before one).
  int m_nBombItem() const { return _nBomb; }

 private:
  void SetBadge(std::size_t n);
  void Pop(engine::SceneObject* gObject);

  int _nBomb = 0;
};

class VictoryPlanetDlg : public WindowUI<VictoryPlanetDlg> {
 public:
  void Open() override { WindowUI<VictoryPlanetDlg>::Open(); }
  // The space map shown, then the framework's close.
  void Close() override;
  void OnClickClose() { Close(); }
};
