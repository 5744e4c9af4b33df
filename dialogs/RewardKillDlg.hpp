#pragma once
// RewardKillDlg: the popup of a destroyed event mob, reached through Instance(). It shows the
// reward in its item slot, puts one unit of it into the mining bag and closes itself 1.5 s
// later, running its close action. Main thread only.

#include <cstdint>

#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class ItemInfoSlot;

class RewardKillDlg : public WindowUI<RewardKillDlg> {
 public:
  static constexpr float kShowTime = 1.5f;  // seconds before the popup closes itself

  engine::Ref<ItemInfoSlot> m_kInfoSlot;       // the reward and its count
  engine::Ref<engine::SceneObject> m_gTicket;  // the ticket picture, hidden here
  engine::Ref<engine::ui::Text> m_kCount;      // not written

  // The close action := Function; the slot shows nItem x nCount; the bag takes one unit of
  // nItem whatever nCount says; the window opens; Close 1.5 s later.
  void Show(std::int32_t nItem, std::int32_t nCount, CBClose Function);
};
