#pragma once
// MultiRewardDlg: the ranking-point reward popup of the multiplayer world, reached through
// Instance(). It puts one ticket into the mining bag, flies a star to its end point and closes
// itself about 2.3 s after opening, running its close action; the background fades out over 4 s.
// Main thread only.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/MessageWindow.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class MultiRewardDlg : public EffectUIDlg<MultiRewardDlg> {
 public:
  static constexpr int kTicketItem = 106;   // the reward
  static constexpr float kFadeTime = 4.0f;  // the background's fade

  // Fields, in declared order.
  std::vector<engine::Ref<engine::SceneObject>> m_gStar;                 // each holds a particle system
  std::vector<engine::Ref<engine::SceneObject>> m_gStarEndPos;           // their destinations
  engine::Ref<engine::SceneObject> m_kItem;                              // the item image, hidden here
  std::vector<engine::Vec3> m_vStartPos = std::vector<engine::Vec3>(4);  // the stars' start positions
  engine::Ref<engine::SceneObject> m_gStarImage;                         // the star picture
  int m_nCount = 1;
  engine::Ref<engine::ui::Image> m_bkImage;  // the background
  engine::Ref<engine::ui::Text> m_kResultText;
  engine::Ref<engine::ui::Text> m_kResultText2;
  bool m_bBomb = false;

  // The texts, stars hidden, the close action := Function, one ticket into the bag, the window
  // opened, IRun started and the background faded from 1 to 0.
  void Show(CBClose Function);
  // The star fly effect, star 1 unless m_bBomb, then the window closes.
  engine::Routine IRun();
  // Star num flies from its start position to its end point and hides.
  engine::Routine IMoveStar(int num);

 private:
  engine::SceneObject* Star(int num) const;
  ZRUITween m_kFade;
  ZRUITween m_kStarScale;
};
